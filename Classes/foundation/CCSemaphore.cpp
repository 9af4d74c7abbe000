#include "CCSemaphore.h"

#include <cerrno>

void CCSemaphore::Wait() {
    // A signal interrupting the wait is not a post.
    while (sem_wait(&m_sem) != 0 && errno == EINTR) {
    }
}

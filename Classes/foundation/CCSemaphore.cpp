#include "CCSemaphore.h"

#include <sched.h>

#include <cerrno>
#include <chrono>

void CCSemaphore::Wait() {
    // A signal interrupting the wait is not a post.
    while (sem_wait(&m_sem) != 0 && errno == EINTR) {
    }
}

void CCSemaphore::WaitSpinning(uint32_t spinUs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spinUs);
    do {
        if (sem_trywait(&m_sem) == 0) return;
        sched_yield();  // others that share the core run meanwhile
    } while (std::chrono::steady_clock::now() < until);
    Wait();
}

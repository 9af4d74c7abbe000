// A counting semaphore private to the process, starting at 0.
#pragma once
#include <semaphore.h>

#include <cstdint>

class CCSemaphore {
public:
    CCSemaphore() { sem_init(&m_sem, 0, 0); }
    ~CCSemaphore() { sem_destroy(&m_sem); }
    CCSemaphore(const CCSemaphore&) = delete;
    CCSemaphore& operator=(const CCSemaphore&) = delete;
    void Wait();  // blocks while the count is 0, then decrements
    // The same, but first looks again and again for up to `spinUs` microseconds: a post expected soon is
    // taken without the thread being put to sleep and woken.
    void WaitSpinning(uint32_t spinUs);
    void Post() { sem_post(&m_sem); }

private:
    sem_t m_sem;
};

// A plain (non-recursive) mutex: a thread that locks it twice deadlocks.
#pragma once
#include <pthread.h>

class CCLockEx {
public:
    CCLockEx() { pthread_mutex_init(&m_mutex, nullptr); }
    ~CCLockEx() { pthread_mutex_destroy(&m_mutex); }
    CCLockEx(const CCLockEx&) = delete;
    CCLockEx& operator=(const CCLockEx&) = delete;
    void Lock() { pthread_mutex_lock(&m_mutex); }
    void UnLock() { pthread_mutex_unlock(&m_mutex); }

private:
    pthread_mutex_t m_mutex;
};

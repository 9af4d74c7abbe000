/*
 * Hands out one manager, created on first use and never deleted.
 */
#include "menu/LockManager.h"

LockManager* LockManager::Instance() {
    static LockManager* instance = new LockManager();
    return instance;
}

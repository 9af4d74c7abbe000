#include "LoginManager.h"

int8_t LoginManager::s_cChangeScene = 0;

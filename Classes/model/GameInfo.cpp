#include "GameInfo.h"

GameInfo GameInfo::s_gameInfo;

#include "GameInfo.h"

GameInfo GameInfo::s_gameInfo;
CCLanguageInfo CCLanguageInfo::s_languageInfo;

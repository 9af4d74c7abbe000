/*
 * Defines the one shared language object, constructed during static initialisation.
 */
#include "foundation/CCLanguageInfo.h"

CCLanguageInfo CCLanguageInfo::s_languageInfo;

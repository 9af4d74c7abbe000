// The client model: the player record and every piece of client state that outlives a scene.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/CCAudioEx.h"
#include "foundation/CCGameConfig.h"
#include "foundation/CCGameDirtyWord.h"
#include "model/GameServerInit.h"

class GameInfo {
public:
    GameInfo() = default;
    virtual ~GameInfo() = default;

    GameServerInit m_gameServerInit;
    int16_t m_sBattleResult = 0;  // scene-entry type: the first menu of the main-menu scene
    CCAudioEx m_audio;
    CCGameConfig m_gameConfig;
    CCGameDirtyWord m_dirtyWord;

    static GameInfo s_gameInfo;
};

// The language value and the font name every label of the game uses.
class CCLanguageInfo {
public:
    virtual ~CCLanguageInfo() = default;
    int32_t m_nLanguage = 0;
    std::string m_strFontName = "ArialRoundedMTBold";

    static CCLanguageInfo s_languageInfo;
};

// The client model: the player record and every piece of client state that outlives a scene.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/CCAudioEx.h"
#include "foundation/CCGameConfig.h"
#include "foundation/CCGameDirtyWord.h"
#include "model/GameServerInit.h"
#include "net/CCLogicClient.h"

class GameInfo {
public:
    GameInfo() = default;
    virtual ~GameInfo();
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    GameServerInit m_gameServerInit;
    int16_t m_sBattleResult = 0;  // scene-entry type: the first menu of the main-menu scene
    CCAudioEx m_audio;
    CCGameConfig m_gameConfig;
    CCGameDirtyWord m_dirtyWord;
    uint8_t m_bChanged =
        0;  // the player record changed outside a menu; the menu manager refreshes and clears it

    // The game connection and the dormant resource connection: created on first use; their callback,
    // parameter and server address are kept when the client is deleted and given to the next one.
    CCLogicClient* GetClient();
    void DeleteLogicClient();
    CCLogicClient* GetClientRes();
    void DeleteLogicClientRes();

    // The user-info answer (command 18) and the re-login answer: a u32 section mask, then the sections.
    void UpdateUserInfo(SocketPacket* packet);

    // Re-login hooks of the game client: a reconnect holds the packet behind a re-login when an account is
    // saved; the re-login answer refreshes the player record.
    static int SendWaitPack(CCSocketClient* client, SocketPacket* packet);
    static void WaitUpdateInfo(SocketPacket* packet);

    static GameInfo s_gameInfo;

private:
    struct ClientSlot {
        CCLogicClient* client = nullptr;
        CCLogicClient::PacketCallBack callBack = nullptr;
        void* para = nullptr;
        sockaddr_in addr{};
    };
    CCLogicClient* GetClient(ClientSlot& slot, bool game);
    static void DeleteClient(ClientSlot& slot);
    ClientSlot m_game;
    ClientSlot m_res;
};

// The language value and the font name every label of the game uses.
class CCLanguageInfo {
public:
    virtual ~CCLanguageInfo() = default;
    int32_t m_nLanguage = 0;
    std::string m_strFontName = "ArialRoundedMTBold";

    static CCLanguageInfo s_languageInfo;
};

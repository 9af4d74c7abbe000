// The client model: the player record and every piece of client state that outlives a scene.
#pragma once
#include <sys/time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CCAudioEx.h"
#include "foundation/CCGameConfig.h"
#include "foundation/CCGameDirtyWord.h"
#include "foundation/CCLanguageInfo.h"
#include "model/GameServerInit.h"
#include "model/GeneralBuilder.h"
#include "model/RecordCodec.h"
#include "model/SGameUserInfo.h"
#include "net/CCLogicClient.h"

class BattleCheck;
class CCPlatformManager;
class CSoldierInfoTable;
class SProductInfoBase;

// What the server answered to battle clear (command 7).
struct SBattleClearInfo {
    uint8_t m_byResult = 0;
    unsigned int m_unBaseGold = 0;
    unsigned int m_unBaseExp = 0;
    float m_fGoldMultiplier = 0;
    float m_fExpMultiplier = 0;
    unsigned int m_unFirstClear = 0;
    unsigned int m_unPremiumBonus = 0;
    unsigned int m_unPowerAfter = 0;
    uint8_t m_byGrade = 0;
    std::vector<std::string> m_vecText;
    std::vector<SDropRewardItem> m_vecDrop;
    // An answer kept here for the result screen to apply later (CCBattleClearMenu::OnBattleClear), besides
    // the values above; applied once.
    bool m_bKept = false;
    uint8_t m_byProgressFlag = 0;  // 0: the stage number may raise the stage progress
    uint16_t m_usStage = 0;
    bool m_bFirstClear = false;
    uint32_t m_unPowerCD = 0;
    bool m_bSale = false;
    std::string m_strSaleId;
    uint16_t m_usSalePrice = 0;
    uint32_t m_unSaleGeneral = 0;
};

// A pending purchase callback: a target object and one of its member functions.
class CCPurchaseTarget {
public:
    virtual ~CCPurchaseTarget() = default;
};
using PurchaseCallBack = void (CCPurchaseTarget::*)(void*);

struct SProductInfoKorvath {
    std::string m_strText1, m_strText2, m_strText3;
    uint8_t m_bPending = 0;
    CCPurchaseTarget* m_pTarget = nullptr;
    PurchaseCallBack m_pCallBack = nullptr;
};

// The receiver of the social-platform binding result: the friends hub registers one of its members here.
class CCBindingReceiver {
public:
    virtual ~CCBindingReceiver() = default;
};
using BindingCallBack = void (CCBindingReceiver::*)();

// The other-reward listener that push 52 calls.
class CCOtherRewardListener {
public:
    virtual ~CCOtherRewardListener() = default;
};
using OtherRewardCallBack = void (CCOtherRewardListener::*)();

class GameInfo {
public:
    static constexpr const char* kProtocolVersion = "1.1.15";
    // Sections of the user-info refresh mask.
    static constexpr unsigned int kMaskBase = 0x0000000F;
    static constexpr unsigned int kMaskBag = 0x000000F0;
    static constexpr unsigned int kMaskSoldiers = 0x00000F00;
    static constexpr unsigned int kMaskMaps = 0x0000F000;
    static constexpr unsigned int kMaskFriends = 0x000F0000;
    static constexpr unsigned int kMaskRequests = 0x0F000000;
    static constexpr unsigned int kMaskFragments = 0xF0000000;  // what GetRewardBase answers for fragments
    static constexpr unsigned int kMaskAll =
        kMaskBase | kMaskBag | kMaskSoldiers | kMaskMaps | kMaskFriends | kMaskRequests;
    static constexpr uint16_t kCmdUserInfo = 18;

    GameInfo();
    virtual ~GameInfo();
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // The login answer (after its status byte) and the user-info answer (command 18, and the re-login
    // answer).
    // Each answer is read into a fresh record first and applied only when every section it announced was
    // read whole; a short answer is logged and leaves the record as it was. False then: the login has failed,
    // or the refresh must be asked for again.
    bool LoadUserInfo(SocketPacket* packet);
    bool UpdateUserInfo(SocketPacket* packet);
    // Writers of the same two layouts, for the local server and tests.
    static void WriteLoginInfo(const SGameUserInfo& user, ByteBuffer& out);
    static void WriteUserInfo(const SGameUserInfo& user, unsigned int mask, ByteBuffer& out);

    // Pushes (the packet stands at its body). Each is applied only when it is whole; false, with nothing
    // changed, when it is cut short.
    bool RecvUpdateOtherReward(SocketPacket* packet);  // 52
    bool RecvAddBagGeneral(SocketPacket* packet);      // 54
    bool RecvNiceFragment(SocketPacket* packet);       // 57
    bool RecvUpdateMailInfo(SocketPacket* packet);     // 59
    bool RecvUpdateRmb(SocketPacket* packet);          // 72
    bool RecvUpdateMissionInfo(SocketPacket* packet);  // 78

    // Model operations.
    static unsigned int GetRewardBase(SGameUserInfo* user, int type, int id, int count);
    // Takes the entry; false (and the entry deleted) without a general or when its bag id is there already.
    bool AddGeneralToBag(SUserBagGeneralInfo* entry);
    SUserStoreInfo* CheckStore(const std::string& id);
    bool EnoughRMB(int amount) const { return m_userInfo.m_dPremium >= amount; }
    SUserBigMapInfo* FindBigMapInfo(const std::string& id) { return m_userInfo.m_mapInfo.FindBigMapInfo(id); }
    SUserSmallMapInfo* FindSmallMapInfo(const std::string& id) {
        return m_userInfo.m_mapInfo.FindSmallMapInfo(id);
    }
    int GetEvaluate(const std::string& stageId);
    bool SetEvaluate(const std::string& stageId, int grade);
    void AddSmallMapInfo(const std::string& stageId);
    bool IsFrind(unsigned int userId) { return GetFriendInfo(userId) != nullptr; }
    SOtherUserInfo* GetFriendInfo(unsigned int userId);
    bool IsFriendForAccount(const std::string& account) {
        return GetFriendInfoForAccount(account) != nullptr;
    }
    SOtherUserInfo* GetFriendInfoForAccount(const std::string& account);
    void DelRequestFriend(unsigned int userId);
    void AddUseFriend(unsigned int userId);
    void LoadUseFriend() {}
    bool IsUseGeneral(int bagId);
    int CheckGeneralBoard(int board, int bagId);

    // Builders of generals and soldiers from the data tables (model/GeneralBuilder.h).
    static bool CreateGeneralInfo(SUserGeneralInfo* general, bool evolve) {
        return GeneralBuilder::CreateGeneralInfo(general, evolve);
    }
    static SUserGeneralInfo* TestCreateGeneralInfo(const std::string& generalId, bool evolve) {
        return GeneralBuilder::TestCreateGeneralInfo(generalId, evolve);
    }
    static bool InitGeneralInfo(SUserGeneralInfo* general, bool evolve) {
        return GeneralBuilder::InitGeneralInfo(general, evolve);
    }
    static bool GeneralAttribute(SUserGeneralInfo* general) {
        return GeneralBuilder::GeneralAttribute(general);
    }
    static bool GeneralSkill(SUserGeneralInfo* general) { return GeneralBuilder::GeneralSkill(general); }
    static void GetGenralSkillExplain(std::string& out, const char* skillId, int level) {
        GeneralBuilder::GetGenralSkillExplain(out, skillId, level);
    }
    static void GetGenralSkillExplainPractice(std::string& out, const char* skillId, int level) {
        GeneralBuilder::GetGenralSkillExplainPractice(out, skillId, level);
    }
    static bool CreateSoldierInfo(SUserSoldierInfo* soldier) {
        return GeneralBuilder::CreateSoldierInfo(soldier);
    }
    static bool InitSoldierInfo(SUserSoldierInfo* soldier) {
        return GeneralBuilder::InitSoldierInfo(soldier);
    }
    static bool SoldierAttribute(SUserSoldierInfo* soldier, const CSoldierInfoTable* row) {
        return GeneralBuilder::SoldierAttribute(soldier, row);
    }
    static bool SoldierAttribute(SUserSoldierInfo* soldier) {
        return GeneralBuilder::SoldierAttribute(soldier);
    }
    static bool GeneralSoldierLevel(SUserGeneralInfo* general) {
        return GeneralBuilder::GeneralSoldierLevel(general);
    }
    static SUserSoldierInfo* TestCreateSoldierInfo(const std::string& soldierId) {
        return GeneralBuilder::TestCreateSoldierInfo(soldierId);
    }
    void WarnSoldier();

    // Builders of records read from a packet; the caller owns the result (model/RecordCodec.h, which also
    // holds their writers).
    static SUserBagGeneralInfo* RecvCreateBagGeneral(SocketPacket* packet) {
        return RecordCodec::RecvCreateBagGeneral(packet);
    }
    static SOtherUserInfo* RecvCreateOtherUser(SocketPacket* packet) {
        return RecordCodec::RecvCreateOtherUser(packet);
    }
    static SMissionInfo* RecvCreateMissionInfo(SocketPacket* packet) {
        return RecordCodec::RecvCreateMissionInfo(packet);
    }
    static SSynthesisInfo* RecvCreateSynthesisInfo(SocketPacket* packet) {
        return RecordCodec::RecvCreateSynthesisInfo(packet);
    }
    void UpdateRankInfo(SocketPacket* packet);

    // The game connection and the dormant resource connection: created on first use; their callback,
    // parameter and server address are kept when the client is deleted and given to the next one.
    CCLogicClient* GetClient();
    void DeleteLogicClient();
    CCLogicClient* GetClientRes();
    void DeleteLogicClientRes();

    // Re-login hooks of the game client: a reconnect holds the packet behind a re-login when an account is
    // saved; the re-login answer refreshes the player record.
    static int SendWaitPack(CCSocketClient* client, SocketPacket* packet);
    static void WaitUpdateInfo(SocketPacket* packet);

    // Members, in the order of the record.
    BattleCheck* m_pBattleCheck = nullptr;  // statistics of the last battle
    SGameUserInfo m_userInfo;
    timeval m_loginTime{};
    int m_nSoldierUpgradeState = 0;            // 1 not sent, 2 success, 3 sent or failed
    int m_nSoldierUpgradeBagId = -1;           // the general of that exchange; -1 none
    unsigned int m_unSoldierUpgradeValue = 0;  // failure code
    SBattleClearInfo m_battleClearInfo;
    SProductInfoBase* m_pProduct = nullptr;
    CCPlatformManager* m_pPlatformManager = nullptr;
    std::vector<SRankShowInfo> m_vecRankInfo;
    GameServerInit m_gameServerInit;
    SProductInfoKorvath m_productInfo;
    // The social-platform binding receiver and its success flag; no platform of this build reports a
    // binding, so nothing calls the receiver.
    CCBindingReceiver* m_pBindingTarget = nullptr;
    BindingCallBack m_pBindingCallBack = nullptr;
    uint8_t m_byBinding = 0;
    CCOtherRewardListener* m_pOtherRewardTarget = nullptr;
    OtherRewardCallBack m_pOtherRewardCallBack = nullptr;
    int m_nOtherRewardAdjust = 0;
    bool m_bAutoAllowed = false;  // the coming battle may run on auto-play
    // The friend reinforcing the coming battle, from the reinforcement's battle begin: user id, name, level.
    unsigned int m_unReinforceId = 0;
    std::string m_strReinforceName;
    int m_nReinforceLevel = 0;
    bool m_bGuestSwitch = false;  // guest login on ("GameGuestSwitch"), read by the login scene
    std::string m_strAccountNumber;
    std::string m_strAccountId;
    std::string m_strChannelName, m_strPlatformAccount;
    uint8_t m_byMenuFlag[12] = {};
    unsigned int m_unKeyValue = 0;
    std::string m_strCurMapMenu;    // "BATTLE_BIG", "BATTLE_HERO_BIG" or "EVENT_BATTLE_BIG"
    std::string m_strCurStageMenu;  // "BATTLE_SMALL" or "EVENT_BATTLE_SMALL"
    std::string m_strSelChapter, m_strSelStage;
    std::string m_strBattleStageId;
    int m_nBattleGeneral[5] = {};
    std::string m_strVersion = kProtocolVersion;  // sent in the login requests
    int16_t m_sBattleResult = 0;                  // scene-entry type: the first menu of the main-menu scene
    uint8_t m_byPlatformLogin[2] = {};
    uint8_t m_bChanged =
        0;  // the player record changed outside a menu; the menu manager refreshes and clears it
    uint64_t m_ullLoginTick[2] = {};
    uint8_t m_byMonthReward = 0;  // set at login, cleared when the monthly reward panel shows
    uint64_t m_ullFriendRequestTick = 0;
    int m_nPremiumFreeSeconds = 0, m_nDuelFreeSeconds = 0;  // free-draw countdowns
    uint64_t m_ullPremiumFreeTick = 0, m_ullDuelFreeTick = 0;
    int m_nPremiumDrawCount = 0;
    std::string m_strCharacterName, m_strInviteKey, m_strCoverVersion;
    uint8_t m_byCoverFlag = 0;
    CCAudioEx& m_audio = CCAudioEx::Shared();             // the game's audio and settings objects
    CCGameConfig& m_gameConfig = CCGameConfig::Shared();  // (foundation's own, see Shared)
    CCGameDirtyWord m_dirtyWord;

    static GameInfo s_gameInfo;

private:
    // The login answer's fields into a record; the model's login flag comes back on its own.
    static void ReadLoginAnswer(SGameUserInfo& u, SocketPacket* packet, unsigned char& modelFlag);
    static void ReadUserInfo(SGameUserInfo& u, SocketPacket* packet);  // the mask and the sections it names
    // Whether `read` takes the answer without running past its end, tried on a copy into a fresh record.
    static bool ReadsWhole(const SocketPacket& packet, void (*read)(SGameUserInfo&, SocketPacket*));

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

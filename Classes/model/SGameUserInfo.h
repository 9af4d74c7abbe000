// The client's copy of the logged-in player: base values and currencies, owned generals, teams and partners,
// soldiers, stage progress, friends, stores, fragments, synthesis, rewards, mail, missions and the secret
// shop. Filled by the login answer, refreshed in sections by the user-info answer and by pushes. Every
// section has a reader and a writer of the same layout (the local server answers with the writers).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/MailRecords.h"
#include "model/MapRecords.h"
#include "model/MissionRecords.h"
#include "model/RankRecords.h"
#include "model/RewardRecords.h"
#include "model/SeizeRecords.h"
#include "model/ShopRecords.h"
#include "model/SUserBag.h"
#include "net/SocketPacket.h"

// Generals, soldiers and the records that hold them are used by pointer here (model/SUserGeneralInfo.h).
struct SUserGeneralInfo;
struct SUserSoldierInfo;
struct SUserBagGeneralInfo;
struct SOtherUserInfo;
struct SSynthesisInfo;
struct SGeneralFragmentInfo;

struct SUserGeneralTeamInfo {
    static constexpr int kBoardPositions = 5;
    uint8_t m_byCurrent = 0;                            // current board
    std::vector<std::vector<unsigned int>> m_vecBoard;  // bag ids; 0 an empty position; position 0 the leader
    std::vector<int> m_vecPartner;                      // partner bag ids
    std::map<int, SUserGeneralInfo*> m_mapBoard;        // every general on a board, by bag id
};

struct SUserStoreInfo {
    std::string m_strId;
    bool m_bFlag = false;
    int m_nTag = 0;   // sent plus one
    int m_nWord = 0;  // sent plus one
};

class SGameUserInfo {
public:
    static constexpr int kSoldierSlots = 4;
    static constexpr int kTeamGenerals = SUserGeneralTeamInfo::kBoardPositions;

    SGameUserInfo();
    ~SGameUserInfo();
    SGameUserInfo(const SGameUserInfo&) = delete;
    SGameUserInfo& operator=(const SGameUserInfo&) = delete;

    // Section readers: each replaces its section.
    void UpdateBase(SocketPacket* p);
    void UpdateStoreInfo(SocketPacket* p);
    void UpdateGotGenerals(SocketPacket* p);
    void UpdateBag(SocketPacket* p,
                   bool resolve);  // with `resolve` everything that points into the bag is rebuilt
    // The store list (u32 n, n stores) and the running events' list (u32 n, n events) as the sections carry
    // them, into `out`.
    static void ReadStoreList(SocketPacket* p, std::vector<SUserStoreInfo>& out);
    static void ReadEventList(SocketPacket* p, std::vector<SEventBigMapInfo>& out);
    // A bag read whole elsewhere replaces the bag; everything that points into it is rebuilt.
    void SetBag(std::vector<std::unique_ptr<SUserBagGeneralInfo>> entries);
    void UpdateFragmentInfo(SocketPacket* p);
    void UpdateMapInfo(SocketPacket* p);
    void UpdateEventStage(SocketPacket* p);
    void UpdateMonthRewardInfo(SocketPacket* p);
    void UpdateLevelRewardInfo(SocketPacket* p);
    void UpdateOtherRewardInfo(SocketPacket* p);
    void UpdateGeneralTeamInfo(SocketPacket* p);
    void UpdateGeneralTeamInfoAndPartner(SocketPacket* p);
    void UpdateMailInfo(SocketPacket* p);
    void UpdateMissionInfo(SocketPacket* p);
    void SetMissions(const std::vector<SMissionInfo>& missions);  // a mission list read whole elsewhere
    void SetSynthesisInfo(std::vector<std::unique_ptr<SSynthesisInfo>> recipes);  // and a recipe list
    void UpdateSoldiers(SocketPacket* p);
    void UpdateFriend(SocketPacket* p);
    void UpdateRequest(SocketPacket* p);
    void UpdateSecretShop(SocketPacket* p);
    void UpdateConstantSynthesis(SocketPacket* p);
    void UpdateSeizeFight(SocketPacket* p);

    // Section writers, the exact layout of the readers.
    void WriteBase(ByteBuffer& b) const;
    void WriteStoreInfo(ByteBuffer& b) const;
    void WriteGotGenerals(ByteBuffer& b) const;
    void WriteBag(ByteBuffer& b) const;
    void WriteFragmentInfo(ByteBuffer& b) const;
    void WriteMapInfo(ByteBuffer& b) const;
    void WriteEventStage(ByteBuffer& b) const;
    void WriteGeneralTeamInfo(ByteBuffer& b) const;
    void WriteGeneralTeamInfoAndPartner(ByteBuffer& b) const;
    void WriteMailInfo(ByteBuffer& b) const;
    void WriteMissionInfo(ByteBuffer& b) const;
    void WriteSoldiers(ByteBuffer& b) const;
    void WriteFriend(ByteBuffer& b) const;
    void WriteRequest(ByteBuffer& b) const;

    // Look-ups.
    SUserBagGeneralInfo* GetBagGeneralInfo(int bagId);
    SUserGeneralInfo* GetNowGeneralBoard1();
    std::map<int, SUserGeneralInfo*> GetTeamGenerals(int board);  // 1-based; out of range: every board
    std::map<int, int> GetBagId2BoardTeam(int board);             // 1-based; out of range: board 1
    const std::map<int, SUserGeneralInfo*>& GetUseGenerals() const { return m_teamInfo.m_mapBoard; }
    SUserSoldierInfo* GetSoldierInfoForSort(int sortId);
    SUserSoldierInfo* GetDefSoldierInfoForSort(int sortId);
    SUserSoldierInfo* FindSoldierInfo(const std::string& id);
    const char* FindSoldierInfoForSolt(const std::string& id);
    SUserSmallMapInfo* FindUserSmallMapInfo(const std::string& id) { return m_mapInfo.FindSmallMapInfo(id); }
    SEventBigMapInfo* GetEventStage(const std::string& id);
    SEventBigMapInfo* GetEventStageDef(const std::string& id);
    void DelEventStage(const std::string& id);
    int GetCurFriendCount() const { return static_cast<int>(m_vecFriend.size()); }
    int GetMaxFriendCount() const { return static_cast<int>(m_dFriendLimit); }
    SGeneralFragmentInfo* FindFragmentInfo(unsigned int generalId);
    int AddFragmentInfo(unsigned int generalId, int n);
    void DelFragmentInfo(unsigned int generalId);
    void ClearFragmentInfo();
    void SetPowerCD(int seconds);
    int GetUpdatePowerCD();
    // The power regeneration interval in seconds: the last u16 of the base section.
    int GetPowerInterval() const { return m_nBaseValue24; }
    void SetUseFriendEndTime(int seconds);

    // Deletions.
    void DelSoldiers();
    void DelUseFriend() { m_vecUseFriend.clear(); }
    void DelFragmentInfo();
    void DelMissionInfo();
    void DelRequest();
    void DelFriend();
    void DelBag();
    void DelSynthesisInfo();
    void DelConstantSynthesisInfo();
    void DelGeneralTeamInfo();

    // Rebuilding what points into the owned lists.
    void InitFragmentInfo();
    void InitSoldierInfo();
    void ResetGeneralTeamInfo();
    void ApplyPartnerFlags();

    // Base values (the counters are held exactly: whole numbers of any u32 size).
    std::string m_strLoginText1;
    int m_nHp = 0;
    int m_nLevelRow = 0;
    int m_nExp = 0;
    int m_nNextExp = 0;
    int m_nPower = 0;
    int m_nPowerMax = 0;
    int m_nLeaderPower = 0;
    int m_nPowerCD = 0;  // seconds to the next power point
    int m_nBaseValue24 = 0;
    unsigned int m_unLoginTail1 = 0;
    unsigned int m_unLoginTail2 = 0;
    double m_dLevel = 0;
    double m_dPremium = 0;        // premium currency; push 72 replaces it
    double m_dStageProgress = 0;  // highest stage number reached
    double m_dBagSize = 0;        // bag level: capacity is 5 x this
    double m_dFriendLimit = 0;
    double m_dGuideStep = 0;       // tutorial step
    double m_dMoney = 0;           // gold
    double m_dLotteryPoints = 0;   // friend points
    double m_dSoldierUpgrade = 0;  // soldier-upgrade material
    double m_dRebirth = 0;         // soul
    double m_dPractice = 0;        // medicine
    double m_dDuelPoints = 0;
    double m_dSecretShop = 0;   // crystal
    double m_dBattleClear = 0;  // sweep cards
    double m_dShopRefresh = 0;  // refresh cards
    double m_dMoneyKey = 0;     // keys
    bool m_bBaseFlag = false;
    bool m_bTopUp = false;  // VIP / first top-up
    double m_dRebirthMoney = 0;
    std::string m_strLoginText4;  // invitation text
    int m_nInvitations = 0;
    int m_nRevives = 0;
    int m_nLoginTailByte = 0;
    int m_nTreasureCount = 0;     // boxes opened today
    bool m_bLoginFlag = false;    // first-battle flag
    uint32_t m_unPowerStamp = 0;  // milliseconds of the last power-countdown update
    int64_t m_llDailyTime = 0;    // seconds: a moment of the game day the client last started (0: none yet)
    uint64_t m_ullLoginTick1 = 0, m_ullLoginTick2 = 0;
    std::string m_strUserName;
    std::string m_strLoginText2;  // user number
    std::string m_strMapChapter, m_strMapStage, m_strMapText;

    SUserGeneralInfo* m_pTeamGeneral[kTeamGenerals] = {};  // into the bag
    SUserSoldierInfo* m_pSoldierSlot[kSoldierSlots] = {};  // into the owned or default soldiers
    SUserGeneralTeamInfo m_teamInfo;
    std::string m_strReinforcement;
    std::vector<SUserSoldierInfo*> m_vecWarnSoldier;     // newly unlocked (not owned)
    std::vector<SUserSoldierInfo*> m_vecUpgradeSoldier;  // can be upgraded (not owned)
    SUserMapInfo m_mapInfo;
    std::vector<SEventBigMapInfo> m_vecEventStage;
    SUserBag m_vecBag;
    std::vector<SUserSoldierInfo*> m_vecSoldier;
    std::vector<SUserSoldierInfo*> m_vecDefSoldier;  // soldiers 7 to 10 at level 1
    std::vector<SOtherUserInfo*> m_vecFriend;
    std::vector<SOtherUserInfo*> m_vecRequest;
    std::vector<SUserStoreInfo> m_vecStore;
    std::vector<unsigned int> m_vecGotGeneral;
    std::vector<SSynthesisInfo*> m_vecSynthesis;
    std::vector<SSynthesisInfo*> m_vecConstantA;
    std::vector<SSynthesisInfo*> m_vecConstantB;
    std::vector<SGeneralFragmentInfo*> m_vecFragment;
    std::vector<SMissionInfo*> m_vecMission;
    SEventMonthInfo m_monthInfo;
    uint32_t m_unMonthFlag = 0;
    SEventLevelInfo m_levelInfo;
    SEventOtherInfo m_otherInfo;
    SUserDuelFight m_duelFight;
    SUserSeizeFight m_seizeFight;
    SUserMailInfo m_mailInfo;
    SUserSecretShopInfo m_secretShop;
    uint64_t m_ullUseFriendEnd = 0;
    std::vector<unsigned int> m_vecUseFriend;

private:
    // One board of bag ids; positions past what a board holds are read and dropped.
    static std::vector<unsigned int> ReadBoard(SocketPacket* p, unsigned int index);
    void ReadOtherUsers(SocketPacket* p, std::vector<SOtherUserInfo*>& out);
    static void WriteOtherUsers(ByteBuffer& b, const std::vector<SOtherUserInfo*>& users);
    void ReadSynthesis(SocketPacket* p, std::vector<SSynthesisInfo*>& out);
    void ResolveBag();  // the partner flags, the team boards and the soldier slots, after a new bag
};

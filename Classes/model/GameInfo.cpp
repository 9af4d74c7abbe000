#include "GameInfo.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "menu/guide/GuideManager.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/CCPlatformManager.h"
#include "model/PlatformController.h"
#include "model/PushAnswers.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"

GameInfo GameInfo::s_gameInfo;

namespace {
constexpr const char* kNoAccount = "nil";
constexpr unsigned int kBaseSectionResult = 15;

int64_t NowMilliseconds() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}
}  // namespace

GameInfo::GameInfo() : m_pPlatformManager(new CCPlatformManager()) {
    GeneralBuilder::SetPlayer(&m_userInfo);
}

GameInfo::~GameInfo() {
    GeneralBuilder::SetPlayer(nullptr);
    DeleteClient(m_game);
    DeleteClient(m_res);
    delete m_pPlatformManager;
    m_pPlatformManager = nullptr;
}

// ---- login answer and user-info refresh ----

void GameInfo::ReadLoginAnswer(SGameUserInfo& u, SocketPacket* packet, unsigned char& modelFlag) {
    u.InitFragmentInfo();
    *packet >> u.m_strLoginText1 >> u.m_strLoginText2 >> u.m_strUserName >> u.m_strLoginText4;
    unsigned char topUp = 0;
    *packet >> topUp;
    u.m_bTopUp = topUp != 0;

    u.UpdateBase(packet);
    u.UpdateStoreInfo(packet);
    u.UpdateGotGenerals(packet);
    u.UpdateBag(packet, false);
    u.UpdateFragmentInfo(packet);
    u.UpdateMapInfo(packet);
    u.UpdateEventStage(packet);
    u.UpdateMonthRewardInfo(packet);
    u.UpdateLevelRewardInfo(packet);
    u.UpdateOtherRewardInfo(packet);
    u.UpdateGeneralTeamInfoAndPartner(packet);
    u.UpdateMailInfo(packet);
    u.UpdateMissionInfo(packet);

    *packet >> u.m_unLoginTail1 >> u.m_unLoginTail2;
    unsigned char recordFlag = 0, tail = 0;
    *packet >> modelFlag >> recordFlag >> tail;
    u.m_bLoginFlag = recordFlag != 0;
    u.m_nLoginTailByte = tail;
}

bool GameInfo::ReadsWhole(const SocketPacket& packet, void (*read)(SGameUserInfo&, SocketPacket*)) {
    SocketPacket trial(packet);
    SGameUserInfo fresh;
    read(fresh, &trial);
    return !trial.overrun();
}

bool GameInfo::LoadUserInfo(SocketPacket* packet) {
    const int64_t start = NowMilliseconds();
    engine::log("------------------LoadUserInfo--------------------");
    if (!ReadsWhole(*packet, [](SGameUserInfo& u, SocketPacket* p) {
            unsigned char modelFlag = 0;
            ReadLoginAnswer(u, p, modelFlag);
        })) {
        engine::log("---GameInfo::LoadUserInfo: the login answer (%u bytes) is cut short; the login failed",
                    packet->size());
        return false;
    }
    SGameUserInfo& u = m_userInfo;
    srand48(static_cast<long>(start));
    u.m_llDailyTime = 0;  // a new session: its game day starts with the first main-menu frame
    unsigned char modelFlag = 0;
    ReadLoginAnswer(u, packet, modelFlag);
    engine::log("---userName = %s", u.m_strUserName.c_str());
    u.m_ullLoginTick1 = u.m_ullLoginTick2 = QvoTimeUtil::GetTickCount();
    // The two words are the free-draw countdowns, premium first.
    m_nPremiumFreeSeconds = static_cast<int>(u.m_unLoginTail1);
    m_nDuelFreeSeconds = static_cast<int>(u.m_unLoginTail2);
    m_ullPremiumFreeTick = m_ullDuelFreeTick = u.m_ullLoginTick1;
    engine::trace("load buf = %ld", static_cast<long>(NowMilliseconds() - start));
    m_nPremiumDrawCount = u.m_nLoginTailByte;

    GuideManager::Instance()->SetStep(static_cast<uint8_t>(static_cast<unsigned int>(u.m_dGuideStep)));
    m_ullLoginTick[0] = m_ullLoginTick[1] = QvoTimeUtil::GetTickCount();
    gettimeofday(&m_loginTime, nullptr);

    LoadUseFriend();
    engine::trace("load usefriend = %ld", static_cast<long>(NowMilliseconds() - start));
    m_audio.SetMusic(std::atoi(m_gameConfig.GetValue("muisc").c_str()) != 0);
    m_audio.SetSound(std::atoi(m_gameConfig.GetValue("sound").c_str()) != 0);

    m_byMenuFlag[0] = 0;
    m_byMenuFlag[1] = modelFlag;
    m_byMonthReward = 1;
    m_sBattleResult = 0;

    // Every bag id must be unique; a repeat is only reported.
    std::map<int, SUserGeneralInfo*> seen;
    for (size_t i = 0; i < u.m_vecBag.size(); ++i) {
        SUserGeneralInfo* g = u.m_vecBag[i]->m_pGeneral;
        auto it = seen.find(g->m_nBagId);
        if (it == seen.end()) {
            seen.emplace(g->m_nBagId, g);
            continue;
        }
        engine::log("------------Check BagID------------");
        engine::trace("Old: BagId[%d] GeneralID[%s] Lev[%d]", it->second->m_nBagId,
                      it->second->m_strGeneralId.c_str(), it->second->m_nLevel);
        engine::trace("Now: BagId[%d] vecBag[%d] GeneralID[%s] Lev[%d]", g->m_nBagId, static_cast<int>(i),
                      g->m_strGeneralId.c_str(), g->m_nLevel);
        engine::log("-----------------------------------");
    }
    u.InitSoldierInfo();
    PlatformController::getInstance();
    m_bChanged = 1;
    engine::log("------------------loadtime = %ld--------------------",
                static_cast<long>(NowMilliseconds() - start));
    return true;
}

void GameInfo::WriteLoginInfo(const SGameUserInfo& u, ByteBuffer& out) {
    out << u.m_strLoginText1 << u.m_strLoginText2 << u.m_strUserName << u.m_strLoginText4;
    PutByte(out, u.m_bTopUp ? 1 : 0);
    u.WriteBase(out);
    u.WriteStoreInfo(out);
    u.WriteGotGenerals(out);
    u.WriteBag(out);
    u.WriteFragmentInfo(out);
    u.WriteMapInfo(out);
    u.WriteEventStage(out);
    SEventMonthInfo month(u.m_monthInfo);
    month.WriteBuf(out);
    SEventLevelInfo level(u.m_levelInfo);
    level.WriteBuf(out);
    SEventOtherInfo other(u.m_otherInfo);
    other.WriteBuf(out);
    u.WriteGeneralTeamInfoAndPartner(out);
    u.WriteMailInfo(out);
    u.WriteMissionInfo(out);
    out << u.m_unLoginTail1 << u.m_unLoginTail2;
    PutByte(out, 0);  // the model's login flag
    PutByte(out, u.m_bLoginFlag ? 1 : 0);
    PutByte(out, static_cast<unsigned>(u.m_nLoginTailByte));
}

void GameInfo::ReadUserInfo(SGameUserInfo& u, SocketPacket* packet) {
    unsigned int mask = 0;
    *packet >> mask;
    if (mask & kMaskBase) {
        u.UpdateBase(packet);
        u.UpdateStoreInfo(packet);
        u.UpdateGotGenerals(packet);
    }
    if (mask & kMaskBag) u.UpdateBag(packet, true);
    if (mask & kMaskSoldiers) u.UpdateSoldiers(packet);
    if (mask & kMaskMaps) {
        u.UpdateMapInfo(packet);
        u.UpdateEventStage(packet);
    }
    if (mask & kMaskFriends) {
        u.UpdateFriend(packet);
        unsigned short seconds = 0;
        *packet >> seconds;
        u.SetUseFriendEndTime(seconds);
    }
    if (mask & kMaskRequests) u.UpdateRequest(packet);
}

bool GameInfo::UpdateUserInfo(SocketPacket* packet) {
    if (!ReadsWhole(*packet, &GameInfo::ReadUserInfo)) {
        engine::log(
            "---GameInfo::UpdateUserInfo: the answer (%u bytes) is cut short; the record stays as it was",
            packet->size());
        return false;
    }
    ReadUserInfo(m_userInfo, packet);
    m_bChanged = 1;
    return true;
}

void GameInfo::WriteUserInfo(const SGameUserInfo& u, unsigned int mask, ByteBuffer& out) {
    out << mask;
    if (mask & kMaskBase) {
        u.WriteBase(out);
        u.WriteStoreInfo(out);
        u.WriteGotGenerals(out);
    }
    if (mask & kMaskBag) u.WriteBag(out);
    if (mask & kMaskSoldiers) u.WriteSoldiers(out);
    if (mask & kMaskMaps) {
        u.WriteMapInfo(out);
        u.WriteEventStage(out);
    }
    if (mask & kMaskFriends) {
        u.WriteFriend(out);
        const uint64_t now = QvoTimeUtil::GetTickCount();
        const uint64_t left = u.m_ullUseFriendEnd > now ? (u.m_ullUseFriendEnd - now) / 1000 : 0;
        out << static_cast<unsigned short>(std::min<uint64_t>(left, 65535));
    }
    if (mask & kMaskRequests) u.WriteRequest(out);
}

// ---- pushes ----

bool GameInfo::RecvUpdateOtherReward(SocketPacket* packet) {
    push_answers::SOtherRewardPush push;
    AnswerReader in(*packet, "GameInfo::RecvUpdateOtherReward");
    if (!push_answers::ReadOtherReward(in, push)) return false;
    if (!push.flag) return true;
    m_userInfo.m_otherInfo.m_bNew = 1;
    if (m_pOtherRewardTarget && m_pOtherRewardCallBack) (m_pOtherRewardTarget->*m_pOtherRewardCallBack)();
    m_bChanged = 1;
    return true;
}

bool GameInfo::RecvAddBagGeneral(SocketPacket* packet) {
    push_answers::SBagGeneralsPush push;
    AnswerReader in(*packet, "GameInfo::RecvAddBagGeneral");
    if (!push_answers::ReadBagGenerals(in, push)) return false;
    for (auto& entry : push.generals) AddGeneralToBag(entry.release());
    m_bChanged = 1;
    return true;
}

bool GameInfo::RecvNiceFragment(SocketPacket* packet) {
    push_answers::SSynthesisNoticePush push;
    AnswerReader in(*packet, "GameInfo::RecvNiceFragment");
    if (!push_answers::ReadSynthesisNotice(in, push)) return false;
    SynthesisTips::Instance()->PushTip(CGameTable::s_gameTable.FindLanguage(push.key), push.player,
                                       push.success != 0);
    return true;
}

bool GameInfo::RecvUpdateMailInfo(SocketPacket*) {
    m_userInfo.m_mailInfo.m_bNew = 1;
    m_bChanged = 1;
    return true;
}

bool GameInfo::RecvUpdateRmb(SocketPacket* packet) {
    push_answers::SPremiumPush push;
    AnswerReader in(*packet, "GameInfo::RecvUpdateRmb");
    if (!push_answers::ReadPremium(in, push)) return false;
    m_userInfo.m_dPremium = push.premium;  // a double keeps a balance above 2^24 exact
    m_bChanged = 1;
    return true;
}

bool GameInfo::RecvUpdateMissionInfo(SocketPacket* packet) {
    push_answers::SMissionsPush push;
    AnswerReader in(*packet, "GameInfo::RecvUpdateMissionInfo");
    if (!push_answers::ReadMissions(in, push)) return false;
    if (!push.HasMissions()) return true;
    m_userInfo.SetMissions(push.missions);
    engine::log("-----GameInfo::RecvUpdateMissionInfo----");
    m_bChanged = 1;
    return true;
}

// ---- model operations ----

unsigned int GameInfo::GetRewardBase(SGameUserInfo* user, int type, int id, int count) {
    if (!user) return 0;
    double* counter = nullptr;
    switch (type) {
        case 1:
            counter = &user->m_dMoney;
            break;
        case 2:
            counter = &user->m_dPremium;
            break;
        case 3:
            counter = &user->m_dSoldierUpgrade;
            break;
        case 4:
            counter = &user->m_dRebirth;
            break;
        case 5:
            counter = &user->m_dPractice;
            break;
        case 6:
            counter = &user->m_dLotteryPoints;
            break;
        case 7:
            counter = &user->m_dDuelPoints;
            break;
        case 8:
            counter = &user->m_dSecretShop;
            break;
        case 10:
            user->AddFragmentInfo(static_cast<unsigned int>(id), count);
            return kMaskFragments;
        case 11:
            counter = &user->m_dBattleClear;
            break;
        case 12:
            counter = &user->m_dShopRefresh;
            break;
        default:
            return 0;
    }
    *counter += count;
    return kBaseSectionResult;
}

bool GameInfo::AddGeneralToBag(SUserBagGeneralInfo* entry) {
    if (!entry || !entry->m_pGeneral) {
        delete entry;
        return false;
    }
    // One bag id names one general: a second one would be counted, shown and sold twice.
    const int bagId = entry->m_pGeneral->m_nBagId;
    if (m_userInfo.GetBagGeneralInfo(bagId)) {
        engine::log("---GameInfo::AddGeneralToBag: bag id %d is in the bag already, not added", bagId);
        delete entry;
        return false;
    }
    m_userInfo.m_vecBag.push_back(entry);
    const unsigned int id = IdNumber(entry->m_pGeneral->m_strGeneralId);
    auto& got = m_userInfo.m_vecGotGeneral;
    if (std::find(got.begin(), got.end(), id) == got.end()) got.push_back(id);
    return true;
}

SUserStoreInfo* GameInfo::CheckStore(const std::string& id) {
    for (auto& s : m_userInfo.m_vecStore)
        if (s.m_strId == id) return &s;
    return nullptr;
}

int GameInfo::GetEvaluate(const std::string& stageId) {
    const SUserSmallMapInfo* s = FindSmallMapInfo(stageId);
    return s ? s->m_byGrade : 0;
}

bool GameInfo::SetEvaluate(const std::string& stageId, int grade) {
    SUserSmallMapInfo* s = FindSmallMapInfo(stageId);
    if (!s || grade <= s->m_byGrade) return false;
    s->m_byGrade = static_cast<uint8_t>(grade);
    return true;
}

void GameInfo::AddSmallMapInfo(const std::string& stageId) {
    if (FindSmallMapInfo(stageId)) return;
    SUserSmallMapInfo s;
    s.m_strId = stageId;
    const std::string prefix = SUserSmallMapInfo::kIdPrefix;
    if (stageId.compare(0, prefix.size(), prefix) == 0)
        s.m_usNumber = static_cast<uint16_t>(std::atoi(stageId.c_str() + prefix.size()));
    m_userInfo.m_mapInfo.m_vecSmall.push_back(s);
}

SOtherUserInfo* GameInfo::GetFriendInfo(unsigned int userId) {
    for (SOtherUserInfo* f : m_userInfo.m_vecFriend)
        if (f->m_unUserId == userId) return f;
    return nullptr;
}

SOtherUserInfo* GameInfo::GetFriendInfoForAccount(const std::string& account) {
    for (SOtherUserInfo* f : m_userInfo.m_vecFriend)
        if (f->m_strAccount == account) return f;
    return nullptr;
}

void GameInfo::DelRequestFriend(unsigned int userId) {
    auto& r = m_userInfo.m_vecRequest;
    auto it =
        std::find_if(r.begin(), r.end(), [&](const SOtherUserInfo* o) { return o->m_unUserId == userId; });
    if (it != r.end()) r.erase(it);  // the caller keeps the record
}

void GameInfo::AddUseFriend(unsigned int userId) {
    auto& used = m_userInfo.m_vecUseFriend;
    if (std::find(used.begin(), used.end(), userId) == used.end()) used.push_back(userId);
}

bool GameInfo::IsUseGeneral(int bagId) {
    for (const auto& board : m_userInfo.m_teamInfo.m_vecBoard)
        if (std::find(board.begin(), board.end(), static_cast<unsigned int>(bagId)) != board.end())
            return true;
    return false;
}

int GameInfo::CheckGeneralBoard(int board, int bagId) {
    const auto& boards = m_userInfo.m_teamInfo.m_vecBoard;
    if (board < 0 || board >= static_cast<int>(boards.size())) return -1;
    const auto& b = boards[board];
    auto it = std::find(b.begin(), b.end(), static_cast<unsigned int>(bagId));
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

// ---- records read from packets ----

void GameInfo::UpdateRankInfo(SocketPacket* packet) {
    unsigned int n = 0;
    *packet >> n;
    m_vecRankInfo.clear();
    for (unsigned int i = 0; packet->moreItems(i, n); ++i) {
        SRankShowInfo r;
        r.Read(*packet);
        m_vecRankInfo.push_back(r);
    }
}

// ---- clients ----

CCLogicClient* GameInfo::GetClient(ClientSlot& slot, bool game) {
    if (slot.client) return slot.client;
    slot.client = new CCLogicClient();
    slot.client->SetCallBack(slot.callBack, slot.para);
    slot.client->SetServerAddr(slot.addr);
    if (game) {
        slot.client->SetReconnectHook(&GameInfo::SendWaitPack);
        slot.client->SetReloginAnswerHook(&GameInfo::WaitUpdateInfo);
    } else {
        slot.client->SetIsCheck(false);
    }
    return slot.client;
}

void GameInfo::DeleteClient(ClientSlot& slot) {
    if (!slot.client) return;
    slot.callBack = slot.client->GetCallBackFun();
    slot.para = slot.client->GetPara();
    slot.addr = slot.client->GetServerAddr();
    delete slot.client;  // closes the connection, ends its threads, frees every queued packet
    slot.client = nullptr;
}

CCLogicClient* GameInfo::GetClient() {
    return GetClient(m_game, true);
}

void GameInfo::DeleteLogicClient() {
    DeleteClient(m_game);
}

CCLogicClient* GameInfo::GetClientRes() {
    return GetClient(m_res, false);
}

void GameInfo::DeleteLogicClientRes() {
    DeleteClient(m_res);
}

int GameInfo::SendWaitPack(CCSocketClient* client, SocketPacket* packet) {
    const std::string account = s_gameInfo.m_gameConfig.GetValue("id");
    if (account == kNoAccount) return 0;
    return client->SendWaitPack(packet, account);
}

void GameInfo::WaitUpdateInfo(SocketPacket* packet) {
    // The sections the answer announces (all of them when even its mask is missing) are asked for again
    // when it turns out short.
    unsigned int mask = kMaskAll;
    if (packet->remaining() >= sizeof mask) {
        const uint32_t at = packet->rpos();
        *packet >> mask;
        packet->rpos(at);
    }
    if (s_gameInfo.UpdateUserInfo(packet)) return;
    auto* again = new SocketPacket();
    again->SetCommand(kCmdUserInfo);
    *again << mask;
    s_gameInfo.GetClient()->Send(again, false);
}

void GameInfo::WarnSoldier() {
    SGameUserInfo& u = m_userInfo;
    u.m_vecWarnSoldier.clear();
    u.m_vecUpgradeSoldier.clear();
    const int level = static_cast<int>(u.m_dLevel);
    for (SUserSoldierInfo* s : u.m_vecSoldier) {
        if (s->m_bLocked) {
            s->m_bLocked = s->m_nUnlockLevel > level;
            if (!s->m_bLocked) u.m_vecWarnSoldier.push_back(s);
            continue;
        }
        if (s->m_nLevel >= s->m_nLevelCount) continue;
        const CTroopInfoTable* troop =
            FindRow<CTroopInfoTable>(CGameTable::s_gameTable.m_TroopInfo, s->m_strSoldierId);
        if (!troop || s->m_nLevel < 0 || static_cast<size_t>(s->m_nLevel) >= troop->m_vecUnlockLv.size())
            continue;
        if (troop->m_vecUnlockLv[static_cast<size_t>(s->m_nLevel)] <= level)
            u.m_vecUpgradeSoldier.push_back(s);
    }
}

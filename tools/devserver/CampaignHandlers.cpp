// The campaign: battle begin (6), battle clear (7), the sale after a battle (47), the chapter star reward
// (58), the event refresh (29) and the sweep (68). The stages are those of the sample "MenuMapLevel"; power,
// attempts, grades, experience with its level-ups, gold, drops and new generals are kept in the record, so
// the next refresh shows them.
#include <algorithm>

#include "DevServer.h"
#include "HeroRanking.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kBattleBegin = 6;
constexpr uint16_t kBattleClear = 7;
constexpr uint16_t kEventRefresh = 29;
constexpr uint16_t kBuySales = 47;
constexpr uint16_t kChapterReward = 58;
constexpr uint16_t kCleanOut = 68;
constexpr uint8_t kStatusOk = 1;
// What follows the stage number of a battle begin with a reinforcement: the friend's id and the trailer.
constexpr uint32_t kReinforcedTail = 5;
constexpr uint8_t kBeginNoPower = 2, kBeginLimit = 4, kBeginUnknown = 5;
constexpr uint8_t kSweepNoPower = 2, kSweepLimit = 3, kSweepRefused = 5;
constexpr uint8_t kClearFailed = 0;
constexpr uint8_t kSaleNoPremium = 2, kSaleNone = 3;
constexpr uint8_t kRewardStars = 2, kRewardTaken = 3, kRewardUnknown = 4;
constexpr uint8_t kTypeGold = 1, kTypeMaterial = 3;
constexpr int kSweepGrade = 4;
constexpr int kMaxLevel = 100;
constexpr unsigned int kFirstClearGeneral = 10003;  // a first clear brings this general to the bag
constexpr unsigned int kSaleGeneral = 10002;
constexpr unsigned int kSalePrice = 100;
constexpr unsigned int kChapterRewardGold = 1000;

// The stages of the sample map: number, chapter, power cost, experience and gold of a win, boss stage.
struct Stage {
    int number;
    const char* chapter;
    int cost;
    unsigned int exp, gold;
    bool boss;
};
// clang-format off
constexpr Stage kStages[] = {
    {1, "StageBig1", 5, 100, 200, false},
    {2, "StageBig1", 5, 120, 240, false},
    {3, "StageBig1", 6, 150, 300, true},
    {4, "", 8, 300, 500, true},  // the hero stage
    {5, "StageEvent1", 5, 100, 200, false},  // the event stage
};
// clang-format on
constexpr int kChapterMaxStars = 9;

const Stage* FindStage(int number) {
    for (const Stage& s : kStages)
        if (s.number == number) return &s;
    return nullptr;
}

std::string StageId(int number) {
    return SUserSmallMapInfo::kIdPrefix + std::to_string(number);
}

// The experience that takes a player from this level to the next (the sample "UpgradeLevel": 100 x level^2).
int UpExp(int level) {
    return 100 * level * level;
}

void LevelUp(SGameUserInfo& u) {
    while (u.m_dLevel < kMaxLevel && u.m_nExp >= UpExp(static_cast<int>(u.m_dLevel))) {
        u.m_nExp -= UpExp(static_cast<int>(u.m_dLevel));
        u.m_dLevel += 1;
        u.m_nNextExp = UpExp(static_cast<int>(u.m_dLevel));
    }
}

bool Limited(const SGameUserInfo& u, const Stage& stage) {
    auto& map = const_cast<SUserMapInfo&>(u.m_mapInfo);
    if (const SUserBigMapInfo* chapter = map.FindBigMapInfo(stage.chapter))
        if (chapter->m_byExtra) return chapter->m_byUsed >= chapter->m_byAllowed;
    const SUserSmallMapInfo* own = map.FindSmallMapInfo(StageId(stage.number));
    return own && own->m_byExtra && own->m_byUsed >= own->m_byAllowed;
}

void CountAttempt(SGameUserInfo& u, const Stage& stage) {
    if (SUserBigMapInfo* chapter = u.m_mapInfo.FindBigMapInfo(stage.chapter))
        if (chapter->m_byExtra) ++chapter->m_byUsed;
    if (SUserSmallMapInfo* own = u.m_mapInfo.FindSmallMapInfo(StageId(stage.number)))
        if (own->m_byExtra) ++own->m_byUsed;
}

SUserSmallMapInfo& StageRecord(SGameUserInfo& u, int number) {
    if (SUserSmallMapInfo* own = u.m_mapInfo.FindSmallMapInfo(StageId(number))) return *own;
    SUserSmallMapInfo fresh;
    fresh.m_usNumber = static_cast<uint16_t>(number);
    fresh.m_strId = StageId(number);
    u.m_mapInfo.m_vecSmall.push_back(fresh);
    return u.m_mapInfo.m_vecSmall.back();
}

void WriteDrops(const std::vector<SDropRewardItem>& drops, ByteBuffer& body) {
    body << static_cast<unsigned int>(drops.size());
    for (SDropRewardItem item : drops) item.WriteBuf(body);
}

SUserGeneralInfo* NewGeneral(DevState& state, unsigned int id) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = std::to_string(id);
    g->m_nBagId = state.nextBagId++;
    g->m_nLevel = 1;
    g->m_nSkillLevel = 1;
    state.user->m_vecBag.push_back(new SUserBagGeneralInfo(g));
    return g;
}

// 6: u8 resend, u16 stage, with a reinforcement then u32 the friend's user id (the tutorial trailer of one or
// two bytes follows either form). Answer: u8 status; on 1 u8 auto-play allowed, with a reinforcement then
// u32 the power countdown. Power and attempts are charged once per battle: a repeat with the resend byte of
// the battle still open answers again without charge. A reinforcement must be one of the friends.
HandlerRegistrar battleBegin(kBattleBegin, [](SocketPacket& request, Reply& reply) {
    unsigned char resend = 0;
    unsigned short number = 0;
    request >> resend >> number;
    const bool reinforced = request.remaining() >= kReinforcedTail;
    unsigned int friendId = 0;
    if (reinforced) request >> friendId;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const Stage* stage = FindStage(number);
    SOtherUserInfo* reinforcement = nullptr;
    for (SOtherUserInfo* f : u.m_vecFriend)
        if (reinforced && f->m_unUserId == friendId) reinforcement = f;
    uint8_t status = kStatusOk;
    const bool repeat = resend == 1 && state.openBattle == number;
    if (!stage || (reinforced && !reinforcement)) {
        status = kBeginUnknown;
    } else if (!repeat && u.m_nPower < stage->cost) {
        status = kBeginNoPower;
    } else if (!repeat && Limited(u, *stage)) {
        status = kBeginLimit;
    }
    status = reply.Status(status);
    if (status == kStatusOk && stage && !repeat) {
        u.m_nPower -= stage->cost;
        CountAttempt(u, *stage);
        state.openBattle = number;
    }
    if (status == kStatusOk && reinforcement) reinforcement->m_bUsed = true;
    reply.Note("battle begin of stage " + std::to_string(number) + (repeat ? " (repeat)" : "") +
               (reinforced ? " with friend " + std::to_string(friendId) : ""));
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        PutByte(body, 1);
        if (reinforced) body << static_cast<unsigned int>(std::max(0, u.m_nPowerCD));
    }
    reply.Send(kBattleBegin, body);
});

// 7: u16 stage, u8 grade, the battle statistics. Answer: the result with its gains, drops, new generals,
// the sale offer and the stage and chapter records. A clear of a stage without an open battle fails.
HandlerRegistrar battleClear(kBattleClear, [](SocketPacket& request, Reply& reply) {
    unsigned short number = 0;
    unsigned char grade = 0;
    request >> number >> grade;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const Stage* stage = FindStage(number);
    uint8_t status = stage && state.openBattle == number ? kStatusOk : kClearFailed;
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    reply.Note("battle clear of stage " + std::to_string(number) + ", grade " + std::to_string(grade));
    if (status == kClearFailed || !stage) {
        reply.Send(kBattleClear, body);
        return;
    }
    state.openBattle = 0;
    RecordHeroClear(state, number, request);
    SUserSmallMapInfo& own = StageRecord(u, number);
    const bool first = own.m_byGrade == 0;
    own.m_byGrade = std::max<uint8_t>(own.m_byGrade, std::min<uint8_t>(grade, kSweepGrade));
    own.m_bySweep = own.m_byGrade >= kSweepGrade ? 1 : 0;
    const uint8_t goldMultiplier = 1, expMultiplier = 1;
    u.m_dMoney += static_cast<double>(stage->gold) * goldMultiplier;
    u.m_nExp += static_cast<int>(stage->exp * expMultiplier);
    LevelUp(u);
    if (u.m_dStageProgress < number + 1) u.m_dStageProgress = number + 1;
    std::vector<SDropRewardItem> drops;
    SDropRewardItem material;
    material.m_byType = kTypeMaterial;
    material.m_unId = kTypeMaterial;
    material.m_unCount = 2;
    drops.push_back(material);
    u.m_dSoldierUpgrade += material.m_unCount;
    std::vector<SUserGeneralInfo*> generals;
    if (first) generals.push_back(NewGeneral(state, kFirstClearGeneral));
    const bool sale = first && stage->boss;
    if (sale) {
        state.saleId = "sale" + std::to_string(number);
        state.salePrice = kSalePrice;
        state.saleGeneral = kSaleGeneral;
    }
    PutByte(body, 0);  // the progress may rise to the stage number below
    PutByte(body, expMultiplier);
    body << stage->exp;
    PutByte(body, goldMultiplier);
    body << stage->gold;
    body << static_cast<unsigned short>(number + 1) << static_cast<unsigned short>(u.m_nPower);
    body << static_cast<unsigned int>(u.m_dLotteryPoints) << static_cast<unsigned int>(u.m_nPowerCD);
    PutByte(body, first ? 1 : 0);
    if (first) body << static_cast<unsigned short>(1);
    WriteDrops(drops, body);
    body << static_cast<unsigned int>(generals.size());
    for (SUserGeneralInfo* g : generals) RecordCodec::WriteBagGeneral(body, *g);
    PutByte(body, 0);  // no team section
    PutByte(body, 0);  // no level-reward section
    PutByte(body, sale ? 1 : 0);
    if (sale) body << state.saleId << static_cast<unsigned short>(state.salePrice) << state.saleGeneral;
    SUserBigMapInfo* chapter = u.m_mapInfo.FindBigMapInfo(stage->chapter);
    PutByte(body, chapter ? 1 : 0);
    if (chapter) chapter->WriteBuf(body);
    body << 1u;
    own.WriteBuf(body);
    reply.Send(kBattleClear, body);
});

// 47: string offer id, u32 general id. Answer: u8 status; on 1 u32 premium left and the bag general.
HandlerRegistrar buySales(kBuySales, [](SocketPacket& request, Reply& reply) {
    std::string id;
    unsigned int general = 0;
    request >> id >> general;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    uint8_t status = kStatusOk;
    if (state.saleId.empty() || id != state.saleId || general != state.saleGeneral) {
        status = kSaleNone;
    } else if (u.m_dPremium < state.salePrice) {
        status = kSaleNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        u.m_dPremium -= state.salePrice;
        state.saleId.clear();
        body << static_cast<unsigned int>(u.m_dPremium);
        RecordCodec::WriteBagGeneral(body, *NewGeneral(state, general));
    }
    reply.Note("sale " + id + " asked");
    reply.Send(kBuySales, body);
});

// 68: u16 stage. Answer: u8 status; on 1 the gains, the power left, the drops and the stage record. Only a
// stage of grade 4 with a sweep card and the power for it is swept.
HandlerRegistrar cleanOut(kCleanOut, [](SocketPacket& request, Reply& reply) {
    unsigned short number = 0;
    request >> number;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const Stage* stage = FindStage(number);
    SUserSmallMapInfo* own = u.m_mapInfo.FindSmallMapInfo(StageId(number));
    uint8_t status = kStatusOk;
    if (!stage || !own || own->m_byGrade < kSweepGrade || u.m_dBattleClear <= 0) {
        status = kSweepRefused;
    } else if (u.m_nPower < stage->cost) {
        status = kSweepNoPower;
    } else if (Limited(u, *stage)) {
        status = kSweepLimit;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    reply.Note("sweep of stage " + std::to_string(number));
    if (status != kStatusOk || !stage || !own) {
        reply.Send(kCleanOut, body);
        return;
    }
    u.m_nPower -= stage->cost;
    u.m_dBattleClear -= 1;
    u.m_dMoney += stage->gold;
    u.m_nExp += static_cast<int>(stage->exp);
    LevelUp(u);
    CountAttempt(u, *stage);
    std::vector<SDropRewardItem> drops;
    SDropRewardItem material;
    material.m_byType = kTypeMaterial;
    material.m_unId = kTypeMaterial;
    material.m_unCount = 1;
    drops.push_back(material);
    u.m_dSoldierUpgrade += material.m_unCount;
    body << stage->exp << stage->gold;
    PutByte(body, 0);
    PutByte(body, 0);
    body << static_cast<unsigned short>(u.m_nPower);
    body << static_cast<unsigned int>(u.m_dLotteryPoints) << static_cast<unsigned int>(u.m_nPowerCD)
         << static_cast<unsigned int>(u.m_dBattleClear);
    WriteDrops(drops, body);
    body << 0u;        // no generals
    PutByte(body, 0);  // no team section
    PutByte(body, 0);  // no level-reward section
    PutByte(body, 0);  // no chapter record
    own->WriteBuf(body);
    reply.Send(kCleanOut, body);
});

// 58: string chapter id. Answer: u8 status; on 1 the id, the chapter records, the mask and the reward.
HandlerRegistrar chapterReward(kChapterReward, [](SocketPacket& request, Reply& reply) {
    std::string id;
    request >> id;
    SGameUserInfo& u = *reply.State().user;
    SUserBigMapInfo* chapter = u.m_mapInfo.FindBigMapInfo(id);
    uint8_t status = kStatusOk;
    if (!chapter) {
        status = kRewardUnknown;
    } else if (chapter->m_byReward) {
        status = kRewardTaken;
    } else if (chapter->m_byState < kChapterMaxStars) {
        status = kRewardStars;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk && chapter) {
        chapter->m_byReward = 1;
        u.m_dMoney += kChapterRewardGold;
        body << id << static_cast<unsigned int>(u.m_mapInfo.m_vecBig.size());
        for (SUserBigMapInfo& c : u.m_mapInfo.m_vecBig) c.WriteBuf(body);
        body << 0u;
        SDropRewardItem gold;
        gold.m_byType = kTypeGold;
        gold.m_unId = kTypeGold;
        gold.m_unCount = kChapterRewardGold;
        WriteDrops({gold}, body);
    }
    reply.Note("chapter reward of " + id);
    reply.Send(kChapterReward, body);
});

// 29: u8 1. Answer (no status): the stage and chapter records, then the running events.
HandlerRegistrar eventRefresh(kEventRefresh, [](SocketPacket&, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    ByteBuffer body(0);
    u.m_mapInfo.WriteBuf(body);
    body << static_cast<unsigned int>(u.m_vecEventStage.size());
    for (const SEventBigMapInfo& e : u.m_vecEventStage) {
        body << e.m_strId << e.m_strChapterId;
        PutByte(body, static_cast<unsigned int>(e.m_nKind + 1));
        body << e.m_unSeconds;
    }
    reply.Note("event refresh");
    reply.Send(kEventRefresh, body);
});

}  // namespace
}  // namespace devserver

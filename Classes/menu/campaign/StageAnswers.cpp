/*
 * Reads the two payout answers and applies them to the player record in two passes. ReadWhole runs
 * a body function on a copy of the packet with a scratch record, then runs the same body on the
 * real packet and the real record. The bodies share the helpers for drops, bag generals and
 * flagged sections, which read strictly in packet order. Whatever a body changes for the player
 * must go through its Target, since any other write would happen twice.
 */
#include "menu/campaign/StageAnswers.h"

#include <cstdint>
#include <memory>

#include "engine/Log.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/MapRecords.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "model/PushAnswers.h"

namespace {
constexpr uint32_t kDropBytes = 9;
constexpr uint32_t kStageRecordBytes = 6;

// Experience after a gain, held at the largest value the record keeps instead of wrapping.
int AddExperience(int exp, uint32_t gain) {
    // The sum is formed in 64 bits because it may not fit an int: 2147483000 plus 1000 is
    // 2147484000, which is held at 2147483647.
    const int64_t sum = static_cast<int64_t>(exp) + gain;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

// Where a read goes: the real player record, or a scratch one that only proves the answer is whole.
struct Target {
    SGameUserInfo& user;
    GameInfo* model;  // null for the scratch read: bag generals are then read and dropped
};

bool Drops(AnswerReader& in, Target& t, std::vector<SDropRewardItem>& drops) {
    const uint32_t n = in.Count(kDropBytes);
    for (uint32_t i = 0; i < n && in; ++i) {
        SDropRewardItem item;
        in >> item.m_byType >> item.m_unId >> item.m_unCount;
        if (!in) break;
        drops.push_back(item);
        // A drop of type 0 stays in the list for the screen but pays nothing out.
        if (item.m_byType != 0)
            GameInfo::GetRewardBase(&t.user, item.m_byType, static_cast<int>(item.m_unId),
                                    static_cast<int>(item.m_unCount));
    }
    return static_cast<bool>(in);
}

bool BagGenerals(AnswerReader& in, Target& t, unsigned int& added) {
    const uint32_t n = in.Count(push_answers::kBagGeneralBytes);
    for (uint32_t i = 0; i < n && in; ++i) {
        SUserBagGeneralInfo* entry = GameInfo::RecvCreateBagGeneral(&in.Packet());
        // The general is read straight from the packet, so the read position is checked here: past
        // the end means the record was cut off, and the partly filled entry is deleted.
        if (in.Packet().rpos() > in.Packet().size()) {
            delete entry;
            return false;
        }
        if (!entry) continue;
        if (t.model) {
            // Only generals that the bag accepts are counted.
            if (t.model->AddGeneralToBag(entry)) ++added;
        } else {
            delete entry;
        }
    }
    return static_cast<bool>(in);
}

// An optional section behind a flag byte, read by the record's own reader.
template <class Fn>
bool Flagged(AnswerReader& in, Fn read) {
    uint8_t flag = 0;
    in >> flag;
    if (!in) return false;
    // A zero flag means the section is absent, which is a success. The position check afterwards
    // catches a section reader that ran beyond the packet's end.
    if (flag) read();
    return in.Packet().rpos() <= in.Packet().size() && static_cast<bool>(in);
}

bool BigMap(AnswerReader& in, Target& t) {
    return Flagged(in, [&] {
        SUserBigMapInfo chapter;
        if (in.Record(chapter)) t.user.m_mapInfo.SetBigMapInfo(chapter);
    });
}

bool Sections(AnswerReader& in, Target& t) {
    // The order is fixed by the packet: the team section with its flag comes first, then the level
    // rewards with theirs.
    if (!Flagged(in, [&] { t.user.UpdateGeneralTeamInfoAndPartner(&in.Packet()); })) return false;
    return Flagged(in, [&] { t.user.UpdateLevelRewardInfo(&in.Packet()); });
}

bool CleanOutBody(AnswerReader& in, Target& t, SCleanOutResult& out) {
    in >> out.exp >> out.gold >> out.first >> out.second >> out.power;
    uint32_t friendPoints = 0, powerCD = 0, cards = 0;
    in >> friendPoints >> powerCD >> cards;
    if (!in) return false;
    // Experience and gold are gains and are added, while the friend points, the power countdown
    // and the card count are new totals that replace the old values. The power is only returned in
    // the result.
    t.user.m_nExp = AddExperience(t.user.m_nExp, out.exp);
    t.user.m_dMoney += out.gold;
    t.user.m_dLotteryPoints = friendPoints;
    t.user.SetPowerCD(static_cast<int>(powerCD));
    t.user.m_dBattleClear = cards;
    if (!Drops(in, t, out.drops) || !BagGenerals(in, t, out.generals) || !Sections(in, t) || !BigMap(in, t))
        return false;
    SUserSmallMapInfo stage;
    if (!in.Record(stage)) return false;
    t.user.m_mapInfo.SetSmallMapInfo(stage);
    return true;
}

bool BattleClearBody(AnswerReader& in, Target& t, SBattleClearResult& out) {
    in >> out.progressFlag >> out.expMultiplier >> out.baseExp >> out.goldMultiplier >> out.baseGold;
    in >> out.stage >> out.power;
    uint32_t friendPoints = 0, powerCD = 0;
    uint8_t first = 0;
    in >> friendPoints >> powerCD >> first;
    if (!in) return false;
    t.user.m_dLotteryPoints = friendPoints;
    t.user.SetPowerCD(static_cast<int>(powerCD));
    out.firstClear = first != 0;
    // The value is in the packet only after a nonzero flag. Reading it regardless would shift
    // every field behind it.
    if (out.firstClear) in >> out.firstClearValue;
    if (!Drops(in, t, out.drops) || !BagGenerals(in, t, out.generals) || !Sections(in, t)) return false;
    uint8_t sale = 0;
    in >> sale;
    out.sale = sale != 0;
    if (out.sale) in >> out.saleId >> out.salePrice >> out.saleGeneral;
    if (!BigMap(in, t)) return false;
    const uint32_t n = in.Count(kStageRecordBytes);
    for (uint32_t i = 0; i < n && in; ++i) {
        SUserSmallMapInfo stage;
        if (in.Record(stage)) t.user.m_mapInfo.SetSmallMapInfo(stage);
    }
    if (!in) return false;
    // Progress never falls: with progress 12, stage 10 changes nothing and stage 13 raises it to
    // 13. This comes after the last read, so a failed read never gets this far.
    if (out.progressFlag == 0 && t.user.m_dStageProgress < out.stage) t.user.m_dStageProgress = out.stage;
    return true;
}

// Reads the body on a copy into a scratch record first; only a whole answer is read again for real.
template <class Result, class Body>
bool ReadWhole(AnswerReader& in, GameInfo& model, MenuManger* manager, Result& out, Body body,
               const char* who) {
    if (!in) return false;
    {
        // Probing a copy leaves the read position of the real packet where it was, so the second
        // pass starts at the same field.
        SocketPacket copy(in.Packet());
        AnswerReader probe(copy, who);
        SGameUserInfo scratch;
        // The null model makes BagGenerals delete each general it reads, so the probe adds nothing
        // to the bag.
        Target t{scratch, nullptr};
        Result ignored;
        if (!body(probe, t, ignored)) {
            engine::log("---%s: the answer is short; nothing applied", who);
            return false;
        }
    }
    Target t{model.m_userInfo, &model};
    const bool whole = body(in, t, out);
    // The numbers are refreshed after the real pass whatever it returned, since fields may have
    // changed by then.
    if (manager) manager->UpdateNumberInfo();
    return whole;
}
}  // namespace

namespace stage_answers {

bool ReadCleanOut(AnswerReader& in, GameInfo& model, MenuManger* manager, SCleanOutResult& out) {
    return ReadWhole(in, model, manager, out, CleanOutBody, "stage_answers::ReadCleanOut");
}

bool ReadBattleClear(AnswerReader& in, GameInfo& model, MenuManger* manager, SBattleClearResult& out) {
    return ReadWhole(in, model, manager, out, BattleClearBody, "stage_answers::ReadBattleClear");
}

}  // namespace stage_answers

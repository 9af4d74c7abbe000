// Feeds arbitrary bytes to the readers of the answers that pay out: the battle-clear answer (command 7) and
// the sweep (68) after their status byte, and a reward claim (the daily, level, event, task and chapter
// claims share it). The first byte picks the reader. An answer the reader calls short must leave the player
// record as it was; the record lives on from input to input and is emptied when it grows large.
#include <cstddef>
#include <cstdint>

#include "game_fuzz.h"
#include "menu/campaign/StageAnswers.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {

constexpr size_t kMostBagEntries = 2000;

struct Snapshot {
    double gold, premium, lotteryPoints, progress;
    int exp;
    size_t bag;
    explicit Snapshot(const SGameUserInfo& u)
        : gold(u.m_dMoney),
          premium(u.m_dPremium),
          lotteryPoints(u.m_dLotteryPoints),
          progress(u.m_dStageProgress),
          exp(u.m_nExp),
          bag(u.m_vecBag.size()) {}
    bool operator==(const Snapshot& o) const {
        return gold == o.gold && premium == o.premium && lotteryPoints == o.lotteryPoints &&
               progress == o.progress && exp == o.exp && bag == o.bag;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 1) return 0;
    SocketPacket p(0);
    p.append(data + 1, static_cast<unsigned>(size - 1));
    GameInfo& info = GameInfo::s_gameInfo;
    SGameUserInfo& user = info.m_userInfo;
    const Snapshot before(user);
    AnswerReader in(p, "fuzz");
    bool whole = false;
    switch (data[0] % 3) {
        case 0: {
            SBattleClearResult result;
            whole = stage_answers::ReadBattleClear(in, info, nullptr, result);
            break;
        }
        case 1: {
            SCleanOutResult result;
            whole = stage_answers::ReadCleanOut(in, info, nullptr, result);
            break;
        }
        default:
            whole = RewardClaimAnswer::Read(in, user, nullptr).whole;
            break;
    }
    if (!whole && !(Snapshot(user) == before)) __builtin_trap();  // a short answer changed the record
    if (user.m_vecBag.size() > kMostBagEntries) {
        user.DelBag();
        user.ResetGeneralTeamInfo();
    }
    return 0;
}

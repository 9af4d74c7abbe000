/*
 * Splits a claim's answer into a parse that only fills an SRewardClaim and an apply that changes
 * the player. Read chains the two and hands the record back, so a caller can learn from whole,
 * applied and bagRead what took effect. The flag whole links the phases: it is set at the very end
 * of the parse, and an early return leaves it false.
 */
#include "menu/social/rewards/RewardClaimAnswer.h"

#include "engine/Log.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/PushAnswers.h"
#include "model/SGameUserInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {}  // namespace

bool RewardClaimAnswer::ReadClaim(AnswerReader& in, SRewardClaim& out) {
    out = SRewardClaim();
    uint32_t n = 0;
    in >> out.flags >> n;
    if (!in) return false;
    for (uint32_t i = 0; i < n; ++i) {
        // The count comes from the packet, so each round first checks for 9 bytes (1 + 4 + 4).
        // With n = 3 and 20 bytes left, two items are read, the third finds 2 bytes and the claim
        // is dropped.
        if (in.Remaining() < kItemBytes) {
            engine::log("--RewardClaimAnswer: %u rewards announced, only %u whole in the answer", n, i);
            out.items.clear();
            return false;
        }
        SDropRewardItem item;
        in >> item.m_byType >> item.m_unId >> item.m_unCount;
        out.items.push_back(item);
    }
    // One bit of 0xF0 is enough: flags 0x10 bring a bag section, 0x0F do not.
    if ((out.flags & kBagFlags) != 0) {
        const uint32_t m = in.Count(push_answers::kBagGeneralBytes);
        for (uint32_t i = 0; i < m && in; ++i) {
            std::unique_ptr<SUserBagGeneralInfo> entry;
            // An entry turned down while the stream is still good is left out without failing the
            // claim.
            if (push_answers::ReadBagGeneral(in, entry)) out.bag.push_back(std::move(entry));
        }
        if (!in) {
            engine::log("--RewardClaimAnswer: the bag section is cut short, the bag is kept");
            out.items.clear();
            out.bag.clear();
            return false;
        }
        out.hasBag = true;
    }
    out.whole = true;
    return true;
}

void RewardClaimAnswer::Apply(SRewardClaim& claim, SGameUserInfo& user, MenuManger* manager) {
    if (!claim.whole) return;
    for (const SDropRewardItem& item : claim.items) {
        if (item.m_byType == kTypeGeneral) continue;
        const unsigned int section = GameInfo::GetRewardBase(
            &user, item.m_byType, static_cast<int>(item.m_unId), static_cast<int>(item.m_unCount));
        if (section == 0) {
            engine::log("--RewardClaimAnswer: reward type %u is unknown, not applied", item.m_byType);
            continue;
        }
        claim.applied |= section;
    }
    if (claim.hasBag) {
        // The records move to the player, so a claim is good for one Apply.
        user.SetBag(std::move(claim.bag));
        claim.bag.clear();
        claim.bagRead = true;
    }
    if (manager) manager->UpdateNumberInfo();
}

SRewardClaim RewardClaimAnswer::Read(AnswerReader& in, SGameUserInfo& user, MenuManger* manager) {
    SRewardClaim claim;
    if (ReadClaim(in, claim)) Apply(claim, user, manager);
    return claim;
}

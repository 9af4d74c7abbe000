#include "menu/social/rewards/RewardClaimAnswer.h"

#include "engine/Log.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

SRewardClaim RewardClaimAnswer::Read(AnswerReader& in, SGameUserInfo& user, MenuManger* manager) {
    SRewardClaim claim;
    uint32_t n = 0;
    in >> claim.flags >> n;
    bool whole = in.Ok();
    for (uint32_t i = 0; whole && i < n; ++i) {
        if (in.Remaining() < kItemBytes) {
            engine::log("--RewardClaimAnswer: %u rewards announced, only %u whole in the answer", n, i);
            whole = false;
            break;
        }
        SDropRewardItem item;
        in >> item.m_byType >> item.m_unId >> item.m_unCount;
        claim.items.push_back(item);
    }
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
    if (whole && (claim.flags & kBagFlags) != 0) {
        SocketPacket& packet = in.Packet();
        if (SectionFits(packet, [](SocketPacket& p) {
                SGameUserInfo scratch;
                scratch.UpdateBag(&p, false);
            })) {
            user.UpdateBag(&packet, true);
            claim.bagRead = true;
        } else {
            engine::log("--RewardClaimAnswer: the bag section is cut short, the bag is kept");
            whole = false;
        }
    }
    claim.whole = whole;
    if (manager) manager->UpdateNumberInfo();
    return claim;
}

bool RewardClaimAnswer::SectionFits(const SocketPacket& packet,
                                    const std::function<void(SocketPacket&)>& read) {
    SocketPacket probe(packet);
    if (probe.overrun()) return false;
    read(probe);
    return !probe.overrun() && probe.rpos() <= probe.size();
}

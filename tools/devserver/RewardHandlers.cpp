// Rewards and daily tasks: the daily (35), event (53 list, 33 claim) and level (36) rewards, and the mission
// list (73) and collect (74). A claim grants the record's rewards on the server too and answers them as
// dropped rewards; a general reward joins the bag, and the answer then carries the bag section.
#include <cstdlib>

#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kClaimEvent = 33;
constexpr uint16_t kClaimDaily = 35;
constexpr uint16_t kClaimLevel = 36;
constexpr uint16_t kEventList = 53;
constexpr uint16_t kMissionList = 73;
constexpr uint16_t kFinishMission = 74;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusRefused = 2;
constexpr uint8_t kClaimable = 1, kClaimed = 2;
constexpr uint8_t kMissionCollectable = 2, kMissionCollected = 0;
constexpr uint8_t kTypeGeneral = 0, kTypeFragment = 10;
constexpr uint32_t kFlagBag = 0xF0;

// Grants the rewards to the server's record and writes flags, n and the dropped rewards, then the bag when
// a general joined it.
void WriteGrant(DevState& state, const std::vector<SRewardItemInfo>& rewards, ByteBuffer& body) {
    SGameUserInfo& u = *state.user;
    uint32_t flags = 0;
    std::vector<SDropRewardItem> drops;
    for (const SRewardItemInfo& r : rewards) {
        SDropRewardItem d;
        d.m_byType = r.m_byType;
        if (r.m_byType == kTypeGeneral) {
            auto* g = new SUserGeneralInfo();
            g->m_strGeneralId = r.m_strId;
            g->m_nBagId = state.nextBagId++;
            g->m_nLevel = 1;
            g->m_nSkillLevel = 1;
            u.m_vecBag.push_back(new SUserBagGeneralInfo(g));
            d.m_unId = static_cast<unsigned int>(std::strtoul(r.m_strId.c_str(), nullptr, 10));
            d.m_unCount = 1;
            flags |= kFlagBag;
        } else if (r.m_byType == kTypeFragment) {
            const size_t star = r.m_strId.find('*');
            d.m_unId =
                static_cast<unsigned int>(std::strtoul(r.m_strId.substr(0, star).c_str(), nullptr, 10));
            d.m_unCount =
                star == std::string::npos
                    ? 0
                    : static_cast<unsigned int>(std::strtoul(r.m_strId.c_str() + star + 1, nullptr, 10));
            flags |= GameInfo::GetRewardBase(&u, d.m_byType, static_cast<int>(d.m_unId),
                                             static_cast<int>(d.m_unCount));
        } else {
            d.m_unCount = static_cast<unsigned int>(std::strtoul(r.m_strId.c_str(), nullptr, 10));
            flags |= GameInfo::GetRewardBase(&u, d.m_byType, 0, static_cast<int>(d.m_unCount));
        }
        drops.push_back(d);
    }
    body << flags << static_cast<unsigned int>(drops.size());
    for (SDropRewardItem& d : drops) d.WriteBuf(body);
    if (flags & kFlagBag) u.WriteBag(body);
}

// 35: u8 day. Answer: u8 status; on 1 the month section, then the grant. Only a claimable day is granted.
HandlerRegistrar claimDaily(kClaimDaily, [](SocketPacket& request, Reply& reply) {
    uint8_t day = 0;
    request >> day;
    SGameUserInfo& u = *reply.State().user;
    SMonthRewardInfo* found = nullptr;
    for (SMonthRewardInfo& m : u.m_monthInfo.m_vecMonth)
        if (m.m_byDay == day && m.m_byState == kClaimable) found = &m;
    const uint8_t status = reply.Status(found ? kStatusOk : kStatusRefused);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        std::vector<SRewardItemInfo> rewards;
        if (found) {
            found->m_byState = kClaimed;
            rewards = found->m_vecItem;
        }
        SEventMonthInfo copy(u.m_monthInfo);
        copy.WriteBuf(body);
        WriteGrant(reply.State(), rewards, body);
    }
    reply.Send(kClaimDaily, body);
});

// 36: string id. Answer: u8 status; on 1 the level section, then the grant.
HandlerRegistrar claimLevel(kClaimLevel, [](SocketPacket& request, Reply& reply) {
    std::string id;
    request >> id;
    SGameUserInfo& u = *reply.State().user;
    SLevelRewardInfo* found = nullptr;
    for (SLevelRewardInfo& l : u.m_levelInfo.m_vecLevel)
        if (l.m_strId == id && l.m_byState == kClaimable) found = &l;
    const uint8_t status = reply.Status(found ? kStatusOk : kStatusRefused);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        std::vector<SRewardItemInfo> rewards;
        if (found) {
            found->m_byState = kClaimed;
            rewards = found->m_vecItem;
        }
        SEventLevelInfo copy(u.m_levelInfo);
        copy.WriteBuf(body);
        WriteGrant(reply.State(), rewards, body);
    }
    reply.Send(kClaimLevel, body);
});

// 53: u8 1. Answer (no status): the other-reward section.
HandlerRegistrar eventList(kEventList, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    SEventOtherInfo copy(reply.State().user->m_otherInfo);
    copy.WriteBuf(body);
    reply.Send(kEventList, body);
});

// 33: string id. Answer (no status): the grant; an event reward is granted once and then leaves the list.
HandlerRegistrar claimEvent(kClaimEvent, [](SocketPacket& request, Reply& reply) {
    std::string id;
    request >> id;
    auto& others = reply.State().user->m_otherInfo.m_vecOther;
    std::vector<SRewardItemInfo> rewards;
    for (auto it = others.begin(); it != others.end(); ++it) {
        if (it->m_strId != id) continue;
        rewards = it->m_vecItem;
        others.erase(it);
        break;
    }
    ByteBuffer body(0);
    WriteGrant(reply.State(), rewards, body);
    reply.Send(kClaimEvent, body);
});

// 73: u8 1. Answer: u8 1 and the mission section.
HandlerRegistrar missionList(kMissionList, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    PutByte(body, reply.Status(kStatusOk));
    reply.State().user->WriteMissionInfo(body);
    reply.Send(kMissionList, body);
});

// 74: string mission instance id. Answer: u8 status; on 1 the mission section, then the grant of the
// mission's reward. Only a finished mission is collected.
HandlerRegistrar finishMission(kFinishMission, [](SocketPacket& request, Reply& reply) {
    std::string id;
    request >> id;
    DevState& state = reply.State();
    SMissionInfo* found = nullptr;
    for (SMissionInfo* m : state.user->m_vecMission)
        if (m && m->m_strId == id && m->m_byState == kMissionCollectable) found = m;
    const uint8_t status = reply.Status(found ? kStatusOk : kStatusRefused);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        std::vector<SRewardItemInfo> rewards;
        if (found) {
            found->m_byState = kMissionCollected;
            auto reward = state.missionRewards.find(found->m_strMissionId);
            if (reward != state.missionRewards.end()) rewards.push_back(reward->second);
        }
        state.user->WriteMissionInfo(body);
        WriteGrant(state, rewards, body);
    }
    reply.Send(kFinishMission, body);
});

}  // namespace
}  // namespace devserver

// The lotteries: the friend-point (11), premium (12) and duel-point (43) draws, once or ten times. The
// server picks the generals (the sample generals in turn), charges the price or uses the free draw when its
// countdown is out, and adds the generals to the bag it keeps.
#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kDrawFriend = 11;
constexpr uint16_t kDrawPremium = 12;
constexpr uint16_t kDrawDuel = 43;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusShort = 2;
constexpr uint8_t kChoiceTen = 1;
constexpr unsigned int kFriendPrice = 100;
constexpr unsigned int kDuelPrice = 100;
constexpr unsigned int kPremiumOnce = 280, kPremiumTen = 2680;
constexpr unsigned int kTen = 10;
constexpr unsigned int kFreeSeconds[2] = {1800, 900};  // premium, duel: the countdown after a free draw
const char* const kPool[] = {"10001", "10002", "10003", "20001"};
int g_nextPick = 0;

// Seconds left of a free-draw countdown (0: the next single draw is free).
unsigned int FreeLeft(DevState& state, int which) {
    int64_t& stamp = state.freeDrawStampMs[which];
    if (stamp == 0) stamp = NowMs();
    const unsigned int stored = which == 0 ? state.user->m_unLoginTail1 : state.user->m_unLoginTail2;
    const int64_t left = static_cast<int64_t>(stored) - (NowMs() - stamp) / 1000;
    return left > 0 ? static_cast<unsigned int>(left) : 0;
}

void RestartFree(DevState& state, int which) {
    state.freeDrawStampMs[which] = NowMs();
    (which == 0 ? state.user->m_unLoginTail1 : state.user->m_unLoginTail2) = kFreeSeconds[which];
}

// n new generals into the server's bag, written as the answer's list.
void WriteDrawn(DevState& state, unsigned int n, ByteBuffer& body) {
    body << n;
    for (unsigned int i = 0; i < n; ++i) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = kPool[g_nextPick++ % (sizeof kPool / sizeof kPool[0])];
        g->m_nBagId = state.nextBagId++;
        g->m_nLevel = 1;
        g->m_nSkillLevel = 1;
        state.user->m_vecBag.push_back(new SUserBagGeneralInfo(g));
        RecordCodec::WriteBagGeneral(body, *g);
    }
}

uint8_t ReadChoice(SocketPacket& request) {
    uint8_t choice = 0;
    request >> choice;
    return choice;
}

// 11: u8 choice. Answer: u8 status; on 1 u8 type, u16 cost, u32 n, n bag generals.
HandlerRegistrar drawFriend(kDrawFriend, [](SocketPacket& request, Reply& reply) {
    const bool ten = ReadChoice(request) == kChoiceTen;
    SGameUserInfo& u = *reply.State().user;
    const unsigned int cost = ten ? kFriendPrice * kTen : kFriendPrice;
    const uint8_t status = reply.Status(u.m_dLotteryPoints >= cost ? kStatusOk : kStatusShort);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const unsigned int paid = u.m_dLotteryPoints >= cost ? cost : 0;
        u.m_dLotteryPoints -= paid;
        PutByte(body, ten ? 1 : 0);
        body << static_cast<uint16_t>(paid);
        WriteDrawn(reply.State(), ten ? kTen : 1, body);
    }
    reply.Send(kDrawFriend, body);
});

// 12: u8 choice. Answer: u8 status; on 1 u8 type, u8 free, u8 draw count, (u32 new countdown when free),
// u16 cost, u32 n, n bag generals.
HandlerRegistrar drawPremium(kDrawPremium, [](SocketPacket& request, Reply& reply) {
    const bool ten = ReadChoice(request) == kChoiceTen;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const bool free = !ten && FreeLeft(state, 0) == 0;
    const unsigned int cost = free ? 0 : (ten ? kPremiumTen : kPremiumOnce);
    const uint8_t status = reply.Status(u.m_dPremium >= cost ? kStatusOk : kStatusShort);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const unsigned int paid = u.m_dPremium >= cost ? cost : 0;
        u.m_dPremium -= paid;
        if (u.m_nLoginTailByte > 0) --u.m_nLoginTailByte;
        PutByte(body, ten ? 1 : 0);
        PutByte(body, free ? 1 : 0);
        PutByte(body, static_cast<unsigned>(u.m_nLoginTailByte));
        if (free) {
            RestartFree(state, 0);
            body << kFreeSeconds[0];
        }
        body << static_cast<uint16_t>(paid);
        WriteDrawn(state, ten ? kTen : 1, body);
    }
    reply.Send(kDrawPremium, body);
});

// 43: u8 choice. Answer: u8 status; on 1 u8 type, u8 free, (u32 new countdown when free), u16 cost, u32 n,
// n bag generals.
HandlerRegistrar drawDuel(kDrawDuel, [](SocketPacket& request, Reply& reply) {
    const bool ten = ReadChoice(request) == kChoiceTen;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const bool free = !ten && FreeLeft(state, 1) == 0;
    const unsigned int cost = free ? 0 : (ten ? kDuelPrice * kTen : kDuelPrice);
    const uint8_t status = reply.Status(u.m_dDuelPoints >= cost ? kStatusOk : kStatusShort);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const unsigned int paid = u.m_dDuelPoints >= cost ? cost : 0;
        u.m_dDuelPoints -= paid;
        PutByte(body, ten ? 1 : 0);
        PutByte(body, free ? 1 : 0);
        if (free) {
            RestartFree(state, 1);
            body << kFreeSeconds[1];
        }
        body << static_cast<uint16_t>(paid);
        WriteDrawn(state, ten ? kTen : 1, body);
    }
    reply.Send(kDrawDuel, body);
});

}  // namespace
}  // namespace devserver

// What a running battle asks: a revive (34) and the end of the tutorial battle (71).
#include "DevServer.h"
#include "model/SBaseBufInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kRelive = 34;
constexpr uint16_t kLeaveTutorial = 71;
constexpr uint8_t kReliveRequest = 1;
constexpr uint8_t kStatusGranted = 1;
constexpr uint8_t kStatusNoPremium = 2;
constexpr uint8_t kKindPremium = 0;
constexpr uint8_t kKindFree = 1;
constexpr unsigned int kRelivePremiumCost = 50;  // what one paid revive costs on this server

// 34: u8 1 and the u64 time of the first attempt, or u8 0, the acknowledgement of a granted revive (not
// answered). Answer: u8 status; on 1 u8 kind and the new balance (u32, kind 0) or revives left (u8, kind 1).
// A free revive is used first; without one the revive is paid when the balance allows it, else status 2.
HandlerRegistrar relive(kRelive, [](SocketPacket& request, Reply& reply) {
    unsigned char what = 0;
    request >> what;
    if (what != kReliveRequest) {
        reply.Note("revive acknowledged");
        return;
    }
    unsigned long long firstTick = 0;
    unsigned int high = 0, low = 0;
    request >> high >> low;
    firstTick = (static_cast<unsigned long long>(high) << 32) | low;
    reply.Note("revive asked, first attempt at tick " + std::to_string(firstTick));
    SGameUserInfo& u = *reply.State().user;
    uint8_t kind = kKindFree;
    uint8_t status = kStatusGranted;
    if (u.m_nRevives <= 0) {
        kind = kKindPremium;
        if (u.m_dPremium < kRelivePremiumCost) status = kStatusNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusGranted) {
        PutByte(body, kind);
        if (kind == kKindFree) {
            if (u.m_nRevives > 0) --u.m_nRevives;
            PutByte(body, static_cast<unsigned int>(u.m_nRevives));
        } else {
            if (u.m_dPremium >= kRelivePremiumCost) u.m_dPremium -= kRelivePremiumCost;
            body << static_cast<unsigned int>(u.m_dPremium);
        }
    }
    reply.Send(kRelive, body);
});

// 71: one byte of noise. The tutorial battle is over; nothing is answered.
HandlerRegistrar leaveTutorial(kLeaveTutorial, [](SocketPacket&, Reply& reply) {
    reply.State().user->m_bLoginFlag = false;
    reply.Note("tutorial battle left");
});

}  // namespace
}  // namespace devserver

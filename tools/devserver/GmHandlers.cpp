// The game-master request (30): a sub-command byte and two decimal texts. The local server carries out the
// currency, level and tutorial commands on its account; it keeps no other player and no general catalogue,
// so the general commands answer "no such player" for another player's number and "no such general"
// otherwise. Answer: u8 sub-command, u8 result (1 done, 0 a value that is not a number).
#include <algorithm>
#include <string>

#include "DevServer.h"
#include "model/GameInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kGm = 30;
constexpr uint8_t kFailed = 0, kDone = 1, kNoPlayer = 2, kNoGeneral = 3;
constexpr size_t kMaxValueBytes = 9;

// A decimal text of at most nine digits; false for anything else.
bool ParseValue(const std::string& text, unsigned long& value) {
    if (text.empty() || text.size() > kMaxValueBytes ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoul(text);
    return true;
}

uint8_t Carry(SGameUserInfo& u, uint8_t sub, const std::string& first, Reply& reply) {
    unsigned long value = 0;
    switch (sub) {
        case 1:
        case 2:
            if (first != u.m_strLoginText2) return kNoPlayer;
            return kNoGeneral;
        case 3:
            if (!ParseValue(first, value)) return kFailed;
            u.m_dPremium += static_cast<double>(value);
            return kDone;
        case 4:
            if (!ParseValue(first, value) || value == 0) return kFailed;
            u.m_dLevel = static_cast<double>(value);
            return kDone;
        case 5:
            if (!ParseValue(first, value)) return kFailed;
            u.m_dMoney += static_cast<double>(value);
            return kDone;
        case 6:
            if (!ParseValue(first, value)) return kFailed;
            reply.Note("top-up total raised by " + std::to_string(value));
            return kDone;
        case 7:
            if (!ParseValue(first, value)) return kFailed;
            u.m_dGuideStep = static_cast<double>(value);
            return kDone;
        default:
            return kFailed;
    }
}

// 30: u8 sub-command, text first value, text second value (read, used by no command here).
HandlerRegistrar gm(kGm, [](SocketPacket& request, Reply& reply) {
    uint8_t sub = 0;
    std::string first, second;
    request >> sub >> first >> second;
    const uint8_t result = request.overrun() ? kFailed : Carry(*reply.State().user, sub, first, reply);
    reply.Note("gm " + std::to_string(sub) + " -> " + std::to_string(result));
    ByteBuffer body(0);
    PutByte(body, sub);
    PutByte(body, reply.Status(result));
    reply.Send(kGm, body);
});

}  // namespace
}  // namespace devserver

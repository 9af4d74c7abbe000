// The account check (22) and the re-login (2).
#include "DevServer.h"

namespace devserver {
namespace {

constexpr uint16_t kAccountCheck = 22;
constexpr uint16_t kRelogin = 2;

// 22: version text, platform account. Answer: u8 state, 0 when the account has no character yet.
HandlerRegistrar accountCheck(kAccountCheck, [](SocketPacket& request, Reply& reply) {
    std::string version, account;
    request >> version >> account;
    ByteBuffer body(0);
    const uint8_t state = reply.Status(reply.State().hasCharacter ? 1 : 0);
    body.append(&state, 1);
    reply.Send(kAccountCheck, body);
});

// 2: account, version text. Answer: u8 status, then the user-info refresh layout (u32 mask and its sections).
HandlerRegistrar relogin(kRelogin, [](SocketPacket& request, Reply& reply) {
    std::string account, version;
    request >> account >> version;
    DevState& state = reply.State();
    state.lastAccount = account;
    ++state.relogins;
    ByteBuffer body(0);
    const uint8_t status = reply.Status(1);
    body.append(&status, 1);
    if (status != 0) WriteUserInfo(state, kReloginMask, body);
    reply.Send(kRelogin, body);
});

}  // namespace
}  // namespace devserver

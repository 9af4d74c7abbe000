// The account check (22), the re-login (2), and the registration (5) and creation (514) of a character.
#include "DevServer.h"

namespace devserver {
namespace {

constexpr uint16_t kAccountCheck = 22;
constexpr uint16_t kRelogin = 2;
constexpr uint16_t kRegister = 5;
constexpr uint16_t kCreate = 514;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNameTaken = 2;
constexpr uint8_t kStatusRefused = 3;
constexpr size_t kKeyBytes = 7;

// 22: version text, platform account. Answer: u8 state, 0 when the account has no character yet.
HandlerRegistrar accountCheck(kAccountCheck, [](SocketPacket& request, Reply& reply) {
    std::string version, account;
    request >> version >> account;
    ByteBuffer body(0);
    const uint8_t state = reply.Status(reply.State().HasCharacter(account) ? 1 : 0);
    body.append(&state, 1);
    reply.Send(kAccountCheck, body);
});

// 2: account, version text. Answer: u8 status, then the user-info refresh layout (u32 mask and its sections)
// of that account's record (the current record for an account without a character).
HandlerRegistrar relogin(kRelogin, [](SocketPacket& request, Reply& reply) {
    std::string account, version;
    request >> account >> version;
    DevState& state = reply.State();
    state.lastAccount = account;
    ++state.relogins;
    ByteBuffer body(0);
    state.UseAccount(account);
    const uint8_t status = reply.Status(kStatusOk);
    body.append(&status, 1);
    if (status != 0) WriteUserInfo(state, kReloginMask, body);
    reply.Send(kRelogin, body);
});

// 5: version text, an empty text. Answer: u8 status; on 1 the account number the character is created under.
HandlerRegistrar registerAccount(kRegister, [](SocketPacket& request, Reply& reply) {
    std::string version, unused;
    request >> version >> unused;
    DevState& state = reply.State();
    ByteBuffer body(0);
    const uint8_t status = reply.Status(kStatusOk);
    PutByte(body, status);
    if (status == kStatusOk) body << std::to_string(state.nextAccountNumber++);
    reply.Send(kRegister, body);
});

// 514: version, platform account, account number, character name, invitation key. Answer: u8 status: 1
// created, 2 the name is taken, 3 refused (no account or name, a key of another length than 7 bytes, or
// an account that has a character already).
HandlerRegistrar create(kCreate, [](SocketPacket& request, Reply& reply) {
    std::string version, account, number, name, key;
    request >> version >> account >> number >> name >> key;
    DevState& state = reply.State();
    uint8_t status = kStatusOk;
    if (account.empty() || number.empty() || name.empty() || (!key.empty() && key.size() != kKeyBytes) ||
        state.HasCharacter(account)) {
        status = kStatusRefused;
    } else if (state.takenNames.count(name)) {
        status = kStatusNameTaken;
    }
    status = reply.Status(status);
    if (status == kStatusOk) state.CreateCharacter(account, number, name, key);
    ByteBuffer body(0);
    PutByte(body, status);
    reply.Send(kCreate, body);
});

}  // namespace
}  // namespace devserver

// The duel declaration (50): the words other duellists see next to the player in the ranking. The server
// keeps the last accepted declaration of each account and gives it as the player's second text in the
// ranking (70). A declaration longer than kMaxDeclarationBytes is refused as too long.
#include <string>

#include "DevServer.h"

namespace devserver {
namespace {

constexpr uint16_t kSignature = 50;
constexpr uint8_t kStatusFailed = 0, kStatusOk = 1, kStatusRefused = 2;
constexpr size_t kMaxDeclarationBytes = 90;  // thirty three-byte characters

// 50: text the declaration. Answer: u8 status; on 1 the declaration as kept.
HandlerRegistrar signature(kSignature, [](SocketPacket& request, Reply& reply) {
    DevState& state = reply.State();
    std::string text;
    request >> text;
    uint8_t status = kStatusOk;
    if (request.overrun())
        status = kStatusFailed;
    else if (text.size() > kMaxDeclarationBytes)
        status = kStatusRefused;
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        state.declarations[state.current] = text;
        body << text;
    }
    reply.Note("declaration of " + std::to_string(text.size()) + " bytes -> " + std::to_string(status));
    reply.Send(kSignature, body);
});

}  // namespace
}  // namespace devserver

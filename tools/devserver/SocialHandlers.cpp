// The social screens' requests: the mail list (60).
#include "DevServer.h"
#include "model/GameInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kMailList = 60;

// 60: u8 1. Answer, without a status byte: the whole mail section (u32 count, then each mail).
HandlerRegistrar mailList(kMailList, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    reply.State().user->WriteMailInfo(body);
    reply.Send(kMailList, body);
});

}  // namespace
}  // namespace devserver

/*
 * Routes a re-login answer to its hook and other packets to the callback; receivers must not keep
 * the pointer.
 */
#include "net/CCLogicClient.h"

void CCLogicClient::RunRecvLogic() {
    SocketPacket* packet = PopRecvPacket();
    if (!packet) return;
    if (packet->GetCommand() == kReloginCommand) {
        if (ReloginAnswerHook hook = GetReloginAnswerHook()) hook(packet);
    } else if (m_callBack && m_para) {
        m_callBack(packet, m_para);
    }
    delete packet;
}

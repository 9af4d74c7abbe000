// The socket client as the game uses it: one packet callback with its owner, and the per-frame receive pump
// that hands at most one received packet per call to game logic on the GL thread.
#pragma once
#include "net/CCSocketClient.h"

class CCLogicClient : public CCSocketClient {
public:
    using PacketCallBack = void (*)(SocketPacket* packet, void* para);

    CCLogicClient() = default;
    ~CCLogicClient() override = default;

    void SetCallBack(PacketCallBack callBack, void* para) {
        m_callBack = callBack;
        m_para = para;
    }
    PacketCallBack GetCallBackFun() const { return m_callBack; }
    void* GetPara() const { return m_para; }

    // Takes the front received packet, if any, hands it on and deletes it.
    void RunRecvLogic();

private:
    PacketCallBack m_callBack = nullptr;
    void* m_para = nullptr;
};

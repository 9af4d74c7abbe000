#include "GameInfo.h"

#include "engine/Log.h"

GameInfo GameInfo::s_gameInfo;
CCLanguageInfo CCLanguageInfo::s_languageInfo;

namespace {
constexpr const char* kNoAccount = "nil";
}

GameInfo::~GameInfo() {
    DeleteClient(m_game);
    DeleteClient(m_res);
}

CCLogicClient* GameInfo::GetClient(ClientSlot& slot, bool game) {
    if (slot.client) return slot.client;
    slot.client = new CCLogicClient();
    slot.client->SetCallBack(slot.callBack, slot.para);
    slot.client->SetServerAddr(slot.addr);
    if (game) {
        slot.client->SetReconnectHook(&GameInfo::SendWaitPack);
        slot.client->SetReloginAnswerHook(&GameInfo::WaitUpdateInfo);
    } else {
        slot.client->SetIsCheck(false);
    }
    return slot.client;
}

void GameInfo::DeleteClient(ClientSlot& slot) {
    if (!slot.client) return;
    slot.callBack = slot.client->GetCallBackFun();
    slot.para = slot.client->GetPara();
    slot.addr = slot.client->GetServerAddr();
    delete slot.client;  // closes the connection, ends its threads, frees every queued packet
    slot.client = nullptr;
}

CCLogicClient* GameInfo::GetClient() {
    return GetClient(m_game, true);
}

void GameInfo::DeleteLogicClient() {
    DeleteClient(m_game);
}

CCLogicClient* GameInfo::GetClientRes() {
    return GetClient(m_res, false);
}

void GameInfo::DeleteLogicClientRes() {
    DeleteClient(m_res);
}

int GameInfo::SendWaitPack(CCSocketClient* client, SocketPacket* packet) {
    const std::string account = s_gameInfo.m_gameConfig.GetValue("id");
    if (account == kNoAccount) return 0;
    return client->SendWaitPack(packet, account);
}

void GameInfo::WaitUpdateInfo(SocketPacket* packet) {
    s_gameInfo.UpdateUserInfo(packet);
    s_gameInfo.m_bChanged = 1;
}

void GameInfo::UpdateUserInfo(SocketPacket* packet) {
    unsigned int mask = 0;
    *packet >> mask;
    engine::log("---GameInfo::UpdateUserInfo mask = 0x%08X", mask);
}

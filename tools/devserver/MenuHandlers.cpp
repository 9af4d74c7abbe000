// What the menu manager itself asks: the soldier upgrade (10) and adding friends (46), and the broadcast
// push (42). The tutorial save (51) is answered with the user record's commands.
#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kSoldierUpgrade = 10;
constexpr uint16_t kAddFriends = 46;
constexpr uint16_t kPushBroadcast = 42;
constexpr unsigned int kSoldierUpgradeGold = 200;  // what one soldier level costs on this server
constexpr unsigned int kSoldierUpgradeItems = 1;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoGold = 2;
constexpr uint8_t kStatusNoLevel = 3;
constexpr uint8_t kStatusNoItems = 4;
constexpr uint8_t kStatusNoGeneral = 5;
constexpr unsigned int kNewFriendIdBase = 900;

SUserGeneralInfo* FindBagGeneral(DevState& state, unsigned int bagId) {
    for (SUserBagGeneralInfo* e : state.user->m_vecBag)
        if (e->m_pGeneral && static_cast<unsigned int>(e->m_pGeneral->m_nBagId) == bagId)
            return e->m_pGeneral;
    return nullptr;
}

// 10: u32 bag id. Answer: u8 status; on 1 u32 gold, u32 soldier items, u32 bag id, u8 the new soldier level.
// The soldier may not rise above its general's level.
HandlerRegistrar soldierUpgrade(kSoldierUpgrade, [](SocketPacket& request, Reply& reply) {
    unsigned int bagId = 0;
    request >> bagId;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    SUserGeneralInfo* general = FindBagGeneral(state, bagId);
    int& level = state.soldierLevels[bagId];
    if (level == 0) level = 1;
    uint8_t status = kStatusOk;
    if (!general) {
        status = kStatusNoGeneral;
    } else if (u.m_dMoney < kSoldierUpgradeGold) {
        status = kStatusNoGold;
    } else if (level >= general->m_nLevel) {
        status = kStatusNoLevel;
    } else if (u.m_dSoldierUpgrade < kSoldierUpgradeItems) {
        status = kStatusNoItems;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (general && level < general->m_nLevel) {
            u.m_dMoney -= kSoldierUpgradeGold;
            u.m_dSoldierUpgrade -= kSoldierUpgradeItems;
            ++level;
        }
        body << static_cast<unsigned int>(u.m_dMoney) << static_cast<unsigned int>(u.m_dSoldierUpgrade)
             << bagId;
        PutByte(body, static_cast<unsigned int>(level));
    }
    reply.Send(kSoldierUpgrade, body);
});

// 46: u32 n and n account texts. Answer: u8 status; on 1 the whole friend list, the new ones included.
HandlerRegistrar addFriends(kAddFriends, [](SocketPacket& request, Reply& reply) {
    unsigned int n = 0;
    request >> n;
    SGameUserInfo& u = *reply.State().user;
    for (unsigned int i = 0; i < n && request.remaining() > 0; ++i) {
        std::string account;
        request >> account;
        bool known = false;
        for (const SOtherUserInfo* f : u.m_vecFriend) known = known || f->m_strAccount == account;
        if (known || account.empty()) continue;
        auto* f = new SOtherUserInfo();
        f->m_unUserId = kNewFriendIdBase + static_cast<unsigned int>(u.m_vecFriend.size());
        f->m_strName = account;
        f->m_strAccount = account;
        f->m_fLevel = 1;
        f->m_pGeneral = new SUserGeneralInfo();
        f->m_pGeneral->m_strGeneralId = "10001";
        f->m_pGeneral->m_nLevel = 1;
        u.m_vecFriend.push_back(f);
    }
    ByteBuffer body(0);
    const uint8_t status = reply.Status(kStatusOk);
    PutByte(body, status);
    if (status == kStatusOk) u.WriteFriend(body);
    reply.Send(kAddFriends, body);
});

// One server broadcast: its text key, the notice types of its parameters and the parameters (a general's
// name key and a player's name).
PushRegistrar broadcast(kPushBroadcast, [](DevState&, ByteBuffer& body) {
    body << 1u << std::string("BreakingNewsServer_1");
    body << 2u;
    PutByte(body, 2);
    PutByte(body, 0);
    body << 2u << std::string("GeneralName_1") << std::string("Lucky Player");
});

}  // namespace
}  // namespace devserver

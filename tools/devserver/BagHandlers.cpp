// What the bag menus ask: selling (16) and smelting (61) generals, buying bag space (14), and fragment
// synthesis (44, 45, 55, 56). Every answer comes from the account the server keeps, so the next user-info
// refresh agrees with it. The server has no data tables: prices and yields follow its own small rules.
#include <algorithm>
#include <set>
#include <vector>

#include "DevServer.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kSell = 16;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusFail = 0;
constexpr uint32_t kMaxSold = 20;
constexpr int kSellBase = 100;  // money for a general of level 1, and per level above it
constexpr int kSellPerLevel = 10;

SUserBagGeneralInfo* FindEntry(SGameUserInfo& u, unsigned int bagId) {
    if (bagId == 0) return nullptr;
    for (SUserBagGeneralInfo* e : u.m_vecBag)
        if (e->m_pGeneral && e->m_pGeneral->m_nBagId == static_cast<int>(bagId)) return e;
    return nullptr;
}

bool OnBoard(const SGameUserInfo& u, unsigned int bagId) {
    for (const auto& board : u.m_teamInfo.m_vecBoard)
        if (std::find(board.begin(), board.end(), bagId) != board.end()) return true;
    return false;
}

bool IsPartner(const SGameUserInfo& u, unsigned int bagId) {
    const auto& p = u.m_teamInfo.m_vecPartner;
    return std::find(p.begin(), p.end(), static_cast<int>(bagId)) != p.end();
}

// A general that may leave the bag: owned, on no board, not a partner and not locked.
bool MayLeave(SGameUserInfo& u, unsigned int bagId) {
    const SUserBagGeneralInfo* e = FindEntry(u, bagId);
    return e && !e->m_pGeneral->m_bLock && !OnBoard(u, bagId) && !IsPartner(u, bagId);
}

void Remove(SGameUserInfo& u, unsigned int bagId) {
    SUserBagGeneralInfo* e = FindEntry(u, bagId);
    if (!e) return;
    u.m_vecBag.erase(std::find(u.m_vecBag.begin(), u.m_vecBag.end(), e));
    delete e;
}

// Reads n bag ids of 4 bytes; an id given twice is taken once. False when the body is short.
bool ReadIds(SocketPacket& request, uint32_t n, std::vector<unsigned int>& out) {
    if (request.remaining() < n * 4u) return false;
    std::set<unsigned int> seen;
    for (uint32_t i = 0; i < n; ++i) {
        unsigned int id = 0;
        request >> id;
        if (seen.insert(id).second) out.push_back(id);
    }
    return true;
}

// 16: u8 n (1 to 20), n x u32 bag ids. Every id that may leave the bag is sold for 100 money plus 10 per
// level above the first. Answer: u8 status (0 for a bad body or nothing sold); on 1 u32 money gained, u32
// count and the bag ids sold.
HandlerRegistrar sell(kSell, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t n = 0;
    request >> n;
    std::vector<unsigned int> ids;
    std::vector<unsigned int> sold;
    uint32_t money = 0;
    if (n >= 1 && n <= kMaxSold && ReadIds(request, n, ids)) {
        for (unsigned int id : ids) {
            if (!MayLeave(u, id)) continue;
            money += static_cast<uint32_t>(kSellBase +
                                           kSellPerLevel * (FindEntry(u, id)->m_pGeneral->m_nLevel - 1));
            sold.push_back(id);
        }
    }
    const uint8_t status = reply.Status(sold.empty() ? kStatusFail : kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        for (unsigned int id : sold) Remove(u, id);
        u.m_dMoney += money;
        body << money << static_cast<uint32_t>(sold.size());
        for (unsigned int id : sold) body << id;
    }
    reply.Send(kSell, body);
});

}  // namespace
}  // namespace devserver

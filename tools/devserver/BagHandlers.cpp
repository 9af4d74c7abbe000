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
constexpr uint16_t kAddBag = 14;
constexpr uint8_t kStatusBagLimit = 2;
constexpr uint8_t kStatusNoPremium = 3;
constexpr int kMaxBagLevel = 40;
constexpr int kPriceOne = 50;  // premium currency for one step, and for four
constexpr int kPriceFour = 200;
constexpr uint16_t kSmelt = 61;
constexpr uint8_t kStatusNotTogether = 2;
constexpr uint32_t kMaxSmelted = 4;
constexpr int kSmeltSoul = 10;  // what one general yields
constexpr int kSmeltCrystal = 5;
constexpr int kSmeltMedicine = 2;
constexpr int kSmeltMoney = 200;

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

// 61: u32 n (1 to 4), n x u32 bag ids. Status 0 for a bad body; 2 when an id is given twice or its general
// may not leave the bag. Otherwise each general yields 10 soul, 5 crystal, 2 medicine and 200 money and
// leaves the bag. Answer: u8 status; on 1 u32 count and the bag ids smelted, then the player's medicine,
// soul, crystal and money after smelting (totals).
HandlerRegistrar smelt(kSmelt, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint32_t n = 0;
    request >> n;
    std::vector<unsigned int> ids;
    uint8_t status = kStatusFail;
    if (n >= 1 && n <= kMaxSmelted && ReadIds(request, n, ids)) {
        status = ids.size() == n ? kStatusOk : kStatusNotTogether;
        for (unsigned int id : ids)
            if (!MayLeave(u, id)) status = kStatusNotTogether;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        std::vector<unsigned int> smelted;
        for (unsigned int id : ids) {
            if (!FindEntry(u, id)) continue;
            Remove(u, id);
            smelted.push_back(id);
        }
        const double k = static_cast<double>(smelted.size());
        u.m_dPractice += kSmeltMedicine * k;
        u.m_dRebirth += kSmeltSoul * k;
        u.m_dSecretShop += kSmeltCrystal * k;
        u.m_dMoney += kSmeltMoney * k;
        body << static_cast<uint32_t>(smelted.size());
        for (unsigned int id : smelted) body << id;
        body << static_cast<uint32_t>(u.m_dPractice) << static_cast<uint32_t>(u.m_dRebirth)
             << static_cast<uint32_t>(u.m_dSecretShop) << static_cast<uint32_t>(u.m_dMoney);
    }
    reply.Send(kSmelt, body);
});

// 14: u16 the client's bag level, u8 steps (1 or 4). Status 0 for a bad body, a level that is not the
// server's or other steps; 2 when the level would pass 40; 3 without 50 (one step) or 200 (four) premium
// currency. Answer: u8 status; on 1 u8 the new bag level and u32 the premium currency left.
HandlerRegistrar addBag(kAddBag, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t status = kStatusFail;
    uint16_t level = 0;
    uint8_t steps = 0;
    if (request.remaining() >= 3) request >> level >> steps;
    const int price = steps == 4 ? kPriceFour : kPriceOne;
    if (level == static_cast<uint16_t>(u.m_dBagSize) && (steps == 1 || steps == 4)) {
        if (level + steps > kMaxBagLevel)
            status = kStatusBagLimit;
        else if (u.m_dPremium < price)
            status = kStatusNoPremium;
        else
            status = kStatusOk;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (level == static_cast<uint16_t>(u.m_dBagSize) && u.m_dPremium >= price) {
            u.m_dBagSize += steps;
            u.m_dPremium -= price;
        }
        PutByte(body, static_cast<uint8_t>(u.m_dBagSize));
        body << static_cast<uint32_t>(u.m_dPremium);
    }
    reply.Send(kAddBag, body);
});

}  // namespace
}  // namespace devserver

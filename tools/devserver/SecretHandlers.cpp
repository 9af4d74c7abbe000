// The secret shop's goods (65), purchases (66) and refreshes (67), and the treasure box (75). The goods and
// the boxes come from the record the server keeps; a purchase or a box is charged and granted there.
#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kGoods = 65;
constexpr uint16_t kBuy = 66;
constexpr uint16_t kRefresh = 67;
constexpr uint16_t kOpenBox = 75;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kBought = 2, kNoPremium = 3, kNoCrystal = 4, kUnknown = 9;  // 66
constexpr uint8_t kRefreshNoPremium = 2, kRefreshNoCard = 3;                  // 67
constexpr uint8_t kBoxNoKey = 2, kBoxAllOpen = 3;                             // 75
constexpr uint8_t kCurrencyPremium = 1;
constexpr uint8_t kKindGeneral = 0;
constexpr uint8_t kTypeGold = 1;
constexpr uint32_t kFlagBag = 0xF0;
constexpr int kKeysPerBox[] = {1, 2, 3};  // the sample "TreasureTable"
constexpr int kBoxes = static_cast<int>(sizeof kKeysPerBox / sizeof kKeysPerBox[0]);
constexpr unsigned int kBoxGold = 500;
constexpr unsigned int kBoxGeneral = 10003;  // the second box of the day also holds a general

void WriteGeneral(DevState& state, unsigned int id, ByteBuffer& body) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = std::to_string(id);
    g->m_nBagId = state.nextBagId++;
    g->m_nLevel = 1;
    g->m_nSkillLevel = 1;
    state.user->m_vecBag.push_back(new SUserBagGeneralInfo(g));
    RecordCodec::WriteBagGeneral(body, *g);
}

// 65: u8 1. Answer: u8 status; on 1 the secret-shop record.
HandlerRegistrar goods(kGoods, [](SocketPacket&, Reply& reply) {
    const uint8_t status = reply.Status(kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) reply.State().user->m_secretShop.WriteBuf(body);
    reply.Send(kGoods, body);
});

// 66: u16 goods id. Answer: u8 status; on 1 u16 goods id, u8 currency, u32 its new total, u32 flags, then a
// bag general (flags 0xF0) or one dropped reward.
HandlerRegistrar buy(kBuy, [](SocketPacket& request, Reply& reply) {
    uint16_t id = 0;
    request >> id;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    SUserSecretShopItem* goods = nullptr;
    for (SUserSecretShopItem& g : u.m_secretShop.m_vecItem)
        if (g.m_usShopId == id) goods = &g;
    const bool premium = goods && goods->m_byCurrency == kCurrencyPremium;
    const double cost = goods ? static_cast<double>(goods->m_usPrice) * goods->m_unCount : 0;
    double* wallet = premium ? &u.m_dPremium : &u.m_dSecretShop;
    uint8_t status = kStatusOk;
    if (!goods) {
        status = kUnknown;
    } else if (goods->m_byBought) {
        status = kBought;
    } else if (*wallet < cost) {
        status = premium ? kNoPremium : kNoCrystal;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk && goods && !goods->m_byBought) {
        if (*wallet >= cost) *wallet -= cost;
        goods->m_byBought = 1;
        body << id;
        PutByte(body, goods->m_byCurrency);
        body << static_cast<unsigned int>(*wallet);
        if (goods->m_byGoodsType == kKindGeneral) {
            body << kFlagBag;
            WriteGeneral(state, goods->m_unGoodsId, body);
        } else {
            body << 0u;
            SDropRewardItem d;
            d.m_byType = goods->m_byGoodsType;
            d.m_unId = goods->m_unGoodsId;
            d.m_unCount = goods->m_unCount;
            GameInfo::GetRewardBase(&u, d.m_byType, static_cast<int>(d.m_unId),
                                    static_cast<int>(d.m_unCount));
            d.WriteBuf(body);
        }
    }
    reply.Send(kBuy, body);
});

// 67: u8 0 with a refresh card, 1 with premium currency. Answer: u8 status; on 1 u32 premium, u32 refresh
// cards, then the renewed record (every goods for sale again, in a new order).
HandlerRegistrar refresh(kRefresh, [](SocketPacket& request, Reply& reply) {
    uint8_t paid = 0;
    request >> paid;
    SGameUserInfo& u = *reply.State().user;
    SUserSecretShopInfo& shop = u.m_secretShop;
    uint8_t status = kStatusOk;
    if (paid == 0 && u.m_dShopRefresh < 1) {
        status = kRefreshNoCard;
    } else if (paid != 0 && u.m_dPremium < shop.m_usRefreshPrice) {
        status = kRefreshNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (paid == 0 && u.m_dShopRefresh >= 1) u.m_dShopRefresh -= 1;
        if (paid != 0 && u.m_dPremium >= shop.m_usRefreshPrice) u.m_dPremium -= shop.m_usRefreshPrice;
        if (!shop.m_vecItem.empty()) {
            shop.m_vecItem.push_back(shop.m_vecItem.front());
            shop.m_vecItem.erase(shop.m_vecItem.begin());
        }
        for (SUserSecretShopItem& g : shop.m_vecItem) g.m_byBought = 0;
        body << static_cast<unsigned int>(u.m_dPremium) << static_cast<unsigned int>(u.m_dShopRefresh);
        shop.WriteBuf(body);
    }
    reply.Send(kRefresh, body);
});

// 75: u8 1. Answer: u8 status; on 1 u8 boxes opened today, u32 keys, u32 n, n dropped rewards, u8 m, m bag
// generals.
HandlerRegistrar openBox(kOpenBox, [](SocketPacket&, Reply& reply) {
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const int opened = u.m_nTreasureCount < 0 ? 0 : u.m_nTreasureCount;
    uint8_t status = kStatusOk;
    if (opened >= kBoxes) {
        status = kBoxAllOpen;
    } else if (u.m_dMoneyKey < kKeysPerBox[opened]) {
        status = kBoxNoKey;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const bool open = opened < kBoxes && u.m_dMoneyKey >= kKeysPerBox[opened];
        const bool general = open && opened == 1;
        if (open) {
            u.m_dMoneyKey -= kKeysPerBox[opened];
            u.m_nTreasureCount = opened + 1;
            u.m_dMoney += kBoxGold;
        }
        PutByte(body, static_cast<unsigned>(u.m_nTreasureCount));
        body << static_cast<unsigned int>(u.m_dMoneyKey);
        SDropRewardItem gold;
        gold.m_byType = kTypeGold;
        gold.m_unCount = open ? kBoxGold : 0;
        SDropRewardItem hero;
        hero.m_byType = kKindGeneral;
        hero.m_unId = kBoxGeneral;
        hero.m_unCount = 1;
        body << (general ? 2u : 1u);
        gold.WriteBuf(body);
        if (general) hero.WriteBuf(body);
        PutByte(body, general ? 1 : 0);
        if (general) WriteGeneral(state, kBoxGeneral, body);
    }
    reply.Send(kOpenBox, body);
});

}  // namespace
}  // namespace devserver

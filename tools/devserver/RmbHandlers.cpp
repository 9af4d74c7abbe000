// The real-money shop and the tab menus beside it: the order (23) and its confirm (24) with a stand-in
// payment that accepts the orders this server gave, the VIP card's order (38) and confirm (39), and the
// free meal's check (64) and claim (63).
#include <map>
#include <string>

#include "DevServer.h"
#include "model/GameInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kBuyJade = 23;
constexpr uint16_t kRequestBuyJade = 24;
constexpr uint16_t kBuyVip = 38;
constexpr uint16_t kRequestBuyVip = 39;
constexpr uint16_t kEatMeal = 63;
constexpr uint16_t kMealCheck = 64;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusRefused = 2;
constexpr uint8_t kStatusUnknown = 3;  // 23: no such product; 24: no such order
constexpr uint8_t kMealNotReady = 0;
constexpr uint8_t kMealEaten = 2, kMealPowerFull = 3;
constexpr int kPowerMax = 62;  // the sample account's level-12 maximum
constexpr int kMealPower = 30;
constexpr unsigned int kMealCountdown = 300;
struct Pack {
    unsigned int price;    // in cents
    unsigned int premium;  // what the pack credits
};
const std::map<std::string, Pack> kPacks = {
    {"rmb_60", {600, 60}}, {"rmb_300", {3000, 300}}, {"rmb_card", {2500, 0}}};

// 23: string account, string StoreID. Answer: u8 status; on 1 u32 price, u32 premium, u32 order number, then
// the order id, the StoreID, the account and the order state.
HandlerRegistrar buyJade(kBuyJade, [](SocketPacket& request, Reply& reply) {
    std::string account, storeId;
    request >> account >> storeId;
    DevState& state = reply.State();
    const auto pack = kPacks.find(storeId);
    const uint8_t status = reply.Status(pack == kPacks.end() ? kStatusUnknown : kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const unsigned int number = static_cast<unsigned int>(state.nextOrder++);
        const std::string id = "ORDER-" + std::to_string(number);
        state.orders[id] = DevState::Order{storeId, false};
        const Pack p = pack == kPacks.end() ? Pack{0, 0} : pack->second;
        body << p.price << p.premium << number << id << storeId << account << std::string("pending");
        reply.Note("order " + id + " for " + storeId);
    }
    reply.Send(kBuyJade, body);
});

// 24: string order id, string user id. The stand-in payment accepts an order this server gave. Answer: u8
// status; on 1 u32 premium gained, then the store section. The order is credited once: a repeated confirm
// answers the same gain without crediting again.
HandlerRegistrar requestBuyJade(kRequestBuyJade, [](SocketPacket& request, Reply& reply) {
    std::string id, uid;
    request >> id >> uid;
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const auto order = state.orders.find(id);
    const uint8_t status = reply.Status(order == state.orders.end() ? kStatusUnknown : kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        unsigned int gained = 0;
        if (order != state.orders.end()) {
            const auto pack = kPacks.find(order->second.storeId);
            gained = pack == kPacks.end() ? 0 : pack->second.premium;
            if (!order->second.credited) {
                order->second.credited = true;
                u.m_dPremium += gained;
                // The first-purchase word of the pack is used up.
                for (SUserStoreInfo& s : u.m_vecStore)
                    if (s.m_strId == order->second.storeId) s.m_nWord = -1;
                reply.Note("order " + id + " credited");
            } else {
                reply.Note("order " + id + " confirmed again; not credited twice");
            }
        }
        body << gained;
        u.WriteStoreInfo(body);
    }
    reply.Send(kRequestBuyJade, body);
});

// 38: string product. Answer: u8 status (2 without a product).
HandlerRegistrar buyVip(kBuyVip, [](SocketPacket& request, Reply& reply) {
    std::string product;
    request >> product;
    ByteBuffer body(0);
    PutByte(body, reply.Status(product.empty() ? kStatusRefused : kStatusOk));
    reply.Send(kBuyVip, body);
});

// 39: string order, string receipt. Answer: u8 status; 1 sets the VIP flag.
HandlerRegistrar requestBuyVip(kRequestBuyVip, [](SocketPacket& request, Reply& reply) {
    std::string order, receipt;
    request >> order >> receipt;
    const uint8_t status = reply.Status(order.empty() ? kStatusRefused : kStatusOk);
    if (status == kStatusOk) reply.State().user->m_bTopUp = true;
    ByteBuffer body(0);
    PutByte(body, status);
    reply.Send(kRequestBuyVip, body);
});

// 64: u8 1. Answer: u8 status, 1 while today's meal is not eaten.
HandlerRegistrar mealCheck(kMealCheck, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    PutByte(body, reply.Status(reply.State().mealEaten ? kMealNotReady : kStatusOk));
    reply.Send(kMealCheck, body);
});

// 63: u8 1. Answer: u8 status; on 1 u16 new power, u32 power countdown seconds.
HandlerRegistrar eatMeal(kEatMeal, [](SocketPacket&, Reply& reply) {
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    uint8_t status = kStatusOk;
    if (state.mealEaten) {
        status = kMealEaten;
    } else if (u.m_nPower >= kPowerMax) {
        status = kMealPowerFull;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (!state.mealEaten && u.m_nPower < kPowerMax) {
            state.mealEaten = true;
            u.m_nPower += kMealPower;
        }
        body << static_cast<uint16_t>(u.m_nPower) << kMealCountdown;
    }
    reply.Send(kEatMeal, body);
});

}  // namespace
}  // namespace devserver

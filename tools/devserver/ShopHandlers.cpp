// The item store's requests: keys (77), power (13) and the exchange of premium currency for gold (28).
// Each checks and charges the record the server keeps.
#include <map>
#include <string>

#include "DevServer.h"
#include "model/GameInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kGetKey = 77;
constexpr uint16_t kPowerRestore = 13;
constexpr uint16_t kJadeToMoney = 28;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusShort = 2;      // 77: premium short
constexpr uint8_t kStatusPowerFull = 2;  // 13
constexpr uint8_t kStatusNoPremium = 3;  // 13 and 28
constexpr uint8_t kStatusUnknown = 4;    // 13 and 28: a request the server does not sell
constexpr unsigned int kOneKey = 20, kTenKeys = 190;
constexpr int kPowerMax = 62;                 // the sample account's level-12 maximum
constexpr unsigned int kPowerPerPremium = 2;  // 60 power for 30 premium
constexpr uint16_t kPowerCountdown = 300;
struct Exchange {
    unsigned int premium;
    unsigned int gold;
};
// The exchanges by id: the "MenuJade" rows that are none of the six fixed ones.
const std::map<std::string, Exchange> kExchanges = {{"1", {10, 10000}}, {"2", {100, 120000}}};

// 77: u8 0 one key, 1 ten keys. Answer: u8 status; on 1 u32 premium, u32 keys.
HandlerRegistrar getKey(kGetKey, [](SocketPacket& request, Reply& reply) {
    uint8_t ten = 0;
    request >> ten;
    SGameUserInfo& u = *reply.State().user;
    const unsigned int price = ten ? kTenKeys : kOneKey;
    const uint8_t status = reply.Status(u.m_dPremium >= price ? kStatusOk : kStatusShort);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (u.m_dPremium >= price) {
            u.m_dPremium -= price;
            u.m_dMoneyKey += ten ? 10 : 1;
        }
        body << static_cast<unsigned int>(u.m_dPremium) << static_cast<unsigned int>(u.m_dMoneyKey);
    }
    reply.Send(kGetKey, body);
});

// 13: u16 power. Answer: u8 status; on 1 u16 gained, u16 premium spent, u16 power countdown seconds.
HandlerRegistrar powerRestore(kPowerRestore, [](SocketPacket& request, Reply& reply) {
    uint16_t amount = 0;
    request >> amount;
    SGameUserInfo& u = *reply.State().user;
    const unsigned int cost = amount / kPowerPerPremium;
    uint8_t status = kStatusOk;
    if (amount == 0) {
        status = kStatusUnknown;
    } else if (u.m_nPower >= kPowerMax) {
        status = kStatusPowerFull;
    } else if (u.m_dPremium < cost) {
        status = kStatusNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        const bool paid = u.m_dPremium >= cost;
        if (paid) {
            u.m_dPremium -= cost;
            u.m_nPower += amount;
        }
        body << static_cast<uint16_t>(paid ? amount : 0) << static_cast<uint16_t>(paid ? cost : 0)
             << kPowerCountdown;
    }
    reply.Send(kPowerRestore, body);
});

// 28: string exchange id. Answer: u8 status; on 1 u32 premium, u32 gold.
HandlerRegistrar jadeToMoney(kJadeToMoney, [](SocketPacket& request, Reply& reply) {
    std::string id;
    request >> id;
    SGameUserInfo& u = *reply.State().user;
    const auto it = kExchanges.find(id);
    uint8_t status = kStatusOk;
    if (it == kExchanges.end()) {
        status = kStatusUnknown;
    } else if (u.m_dPremium < it->second.premium) {
        status = kStatusNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (it != kExchanges.end() && u.m_dPremium >= it->second.premium) {
            u.m_dPremium -= it->second.premium;
            u.m_dMoney += it->second.gold;
        }
        body << static_cast<unsigned int>(u.m_dPremium) << static_cast<unsigned int>(u.m_dMoney);
    }
    reply.Send(kJadeToMoney, body);
});

}  // namespace
}  // namespace devserver

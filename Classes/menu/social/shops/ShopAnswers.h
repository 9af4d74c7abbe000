// The readers of the secret shop's and the treasure box's answers: each fills a plain record from the
// answer's bytes and says whether the whole answer was there; the screen applies the record only then. A
// refusal is its status alone.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/RewardRecords.h"
#include "model/ShopRecords.h"
#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace shop_answers {

constexpr uint8_t kStatusOk = 1;

// The secret shop's goods (command 65): u8 status; on 1 the shop record (u16 refresh price, u32 seconds to
// renewal, u32 n, n goods).
struct SGoodsAnswer {
    uint8_t status = 0;
    SUserSecretShopInfo shop;
};
bool ReadGoods(AnswerReader& in, SGoodsAnswer& out);

// A purchase (command 66): u8 status; on 1 u16 goods id, u8 currency, u32 the currency left, u32 flags, then
// a bag-general record when the flags carry the bag, else one dropped reward (u8 type, u32 id, u32 count).
struct SBuyAnswer {
    uint8_t status = 0;
    uint16_t id = 0;
    uint8_t currency = 0;
    uint32_t total = 0, flags = 0;
    std::unique_ptr<SUserBagGeneralInfo> general;  // null when the goods are not a general
    SDropRewardItem item;
};
bool ReadBuy(AnswerReader& in, SBuyAnswer& out);

// The goods renewed early (command 67): u8 status; on 1 u32 premium currency and u32 refresh cards left,
// then the shop record.
struct SRefreshAnswer {
    uint8_t status = 0;
    uint32_t premium = 0, cards = 0;
    SUserSecretShopInfo shop;
};
bool ReadRefresh(AnswerReader& in, SRefreshAnswer& out);

// A treasure box opened (command 75): u8 status; on 1 u8 boxes opened, u32 keys left, the gains (u32 n, n
// dropped rewards: u8 type, u32 id, u32 count) and the generals that join the bag (u8 n, n bag-general
// records).
struct SOpenBoxAnswer {
    uint8_t status = 0;
    uint8_t opened = 0;
    uint32_t keys = 0;
    std::vector<SDropRewardItem> items;
    std::vector<std::unique_ptr<SUserBagGeneralInfo>> generals;
};
bool ReadOpenBox(AnswerReader& in, SOpenBoxAnswer& out);

}  // namespace shop_answers

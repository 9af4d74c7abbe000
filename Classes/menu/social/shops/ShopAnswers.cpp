/*
 * Reads shop answers in wire order, so the sequence of reads must match the sender's. Each reader
 * returns whether the reading succeeded, not whether the request was granted, so callers check the
 * status as well.
 */
#include "menu/social/shops/ShopAnswers.h"

#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/PushAnswers.h"
#include "net/AnswerReader.h"

namespace shop_answers {

bool ReadGoods(AnswerReader& in, SGoodsAnswer& out) {
    in >> out.status;
    if (in.Ok() && out.status == kStatusOk) in.Record(out.shop);
    return in.Ok();
}

bool ReadBuy(AnswerReader& in, SBuyAnswer& out) {
    in >> out.status;
    // A refusal that was read properly returns true, with the remaining fields at their defaults.
    if (!in.Ok() || out.status != kStatusOk) return in.Ok();
    in >> out.id >> out.currency >> out.total >> out.flags;
    if (!in.Ok()) return false;
    // The flags decide which record follows, so they must be read before either one.
    if ((out.flags & RewardClaimAnswer::kBagFlags) != 0) return push_answers::ReadBagGeneral(in, out.general);
    return in.Record(out.item);
}

bool ReadRefresh(AnswerReader& in, SRefreshAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != kStatusOk) return in.Ok();
    in >> out.premium >> out.cards;
    in.Record(out.shop);
    return in.Ok();
}

bool ReadOpenBox(AnswerReader& in, SOpenBoxAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != kStatusOk) return in.Ok();
    in >> out.opened >> out.keys;
    const uint32_t n = in.Count(RewardClaimAnswer::kItemBytes);
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        SDropRewardItem item;
        if (in.Record(item)) out.items.push_back(item);
    }
    const uint32_t m = in.CountU8(push_answers::kBagGeneralBytes);
    // The loop ends at the first failed read. Entries read earlier stay in the record, so the
    // caller must heed the false result.
    for (uint32_t i = 0; i < m && in.Ok(); ++i) {
        std::unique_ptr<SUserBagGeneralInfo> entry;
        if (push_answers::ReadBagGeneral(in, entry)) out.generals.push_back(std::move(entry));
    }
    return in.Ok();
}

}  // namespace shop_answers

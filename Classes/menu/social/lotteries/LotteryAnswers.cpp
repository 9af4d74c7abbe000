/*
 * Decodes a draw answer field by field, where status, part and the free byte decide which fields
 * follow.
 */
#include "menu/social/lotteries/LotteryAnswers.h"

#include "model/PushAnswers.h"
#include "net/AnswerReader.h"

namespace lottery_answers {

bool ReadDraw(AnswerReader& in, EDrawPart part, SDrawAnswer& out) {
    in >> out.status;
    // A status such as 2 ends the answer, which still counts as whole.
    if (!in.Ok() || out.status != SDrawAnswer::kDrawn) return in.Ok();
    in >> out.type;
    if (part != EDrawPart::kCost) in >> out.free;
    if (part == EDrawPart::kFreeDrawsCost) in >> out.draws;
    // For kCost, free stays 0, so this read is skipped.
    if (out.free) in >> out.seconds;
    in >> out.cost;
    const uint32_t n = in.Count(push_answers::kBagGeneralBytes);
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        std::unique_ptr<SUserBagGeneralInfo> entry;
        if (push_answers::ReadBagGeneral(in, entry)) out.generals.push_back(std::move(entry));
    }
    return in.Ok();
}

}  // namespace lottery_answers

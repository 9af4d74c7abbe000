// The reader of a lottery's draw answer: u8 status; on 1 u8 type (0: a single draw), the kind's own part,
// then the drawn generals (u32 n, n bag-general records). The kind's part is u16 cost for the friend-point
// draw; u8 free, u8 draws made, u32 seconds to the next free draw (only when free is not 0) and u16 cost for
// the premium draw; the same without the draws made for the duel-point draw. It fills a plain record and
// says whether the whole answer was there; the draw screen applies the record only then.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace lottery_answers {

enum class EDrawPart { kCost, kFreeDrawsCost, kFreeCost };

struct SDrawAnswer {
    static constexpr uint8_t kDrawn = 1;
    uint8_t status = 0;
    uint8_t type = 0;
    uint8_t free = 0, draws = 0;
    uint32_t seconds = 0;
    uint16_t cost = 0;
    // The records belong to the answer until the bag takes them.
    std::vector<std::unique_ptr<SUserBagGeneralInfo>> generals;
};
bool ReadDraw(AnswerReader& in, EDrawPart part, SDrawAnswer& out);

}  // namespace lottery_answers

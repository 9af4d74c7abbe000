// The reader of the answer to buying the general the battle clear screen offers on sale: u8 status; on 1 the
// premium currency left (u32) and the bought general's bag-general record. It fills a plain record and says
// whether the whole answer was there; the screen applies the record only then.
#pragma once
#include <cstdint>
#include <memory>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace sale_answers {

struct SBuySaleAnswer {
    static constexpr uint8_t kBought = 1;
    uint8_t status = 0;
    uint32_t premium = 0;
    std::unique_ptr<SUserBagGeneralInfo> general;  // the answer's until the bag takes it
};
bool ReadBuySale(AnswerReader& in, SBuySaleAnswer& out);

}  // namespace sale_answers

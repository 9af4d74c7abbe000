// The readers of the fragment synthesis screen's answers: each fills a plain record from the answer's bytes
// and says whether the whole answer was there; the screen applies the record only then.
#pragma once
#include <cstdint>
#include <memory>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace chip_synth_answers {

constexpr uint8_t kStatusOk = 1;

// The synthesis started or finished: u8 status; on 1 u8 done (the general is made), the fragment id (u32),
// the fragments left (u16), the synthesis state (u8) and the seconds to go (u32).
struct SSynthesisAnswer {
    uint8_t status = 0;
    uint8_t done = 0, state = 0;
    uint32_t fragment = 0, seconds = 0;
    uint16_t count = 0;
};
bool ReadSynthesis(AnswerReader& in, SSynthesisAnswer& out);

// The price of finishing now: u8 status; on 1 the price (u16).
struct SPriceAnswer {
    uint8_t status = 0;
    uint16_t price = 0;
};
bool ReadPrice(AnswerReader& in, SPriceAnswer& out);

// Finished now: u8 status; on 1 the price paid (u16) and the general made (a bag-general record), which
// belongs to the answer until the bag takes it.
struct SFinishNowAnswer {
    uint8_t status = 0;
    uint16_t price = 0;
    std::unique_ptr<SUserBagGeneralInfo> general;
};
bool ReadFinishNow(AnswerReader& in, SFinishNowAnswer& out);

}  // namespace chip_synth_answers

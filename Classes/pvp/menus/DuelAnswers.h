// The reader of the duel's answer (the fight against the chosen opponent): u8 status; on 1 the fight record
// (both sides' generals, the fight steps, the opponent), then the duel points (u32) and the battle cards
// (u32) left. It fills a plain record and says whether the whole answer was there; the duel menu stores the
// fight only then.
#pragma once
#include <cstdint>

#include "model/SeizeRecords.h"

class AnswerReader;

namespace duel_answers {

struct SDuelAnswer {
    static constexpr uint8_t kFought = 1;
    uint8_t status = 0;
    SUserSeizeFight fight;
    uint32_t points = 0, cards = 0;
};
bool ReadDuel(AnswerReader& in, SDuelAnswer& out);

}  // namespace duel_answers

// The reader of the revive answer (command 34): u8 status; on 1 u8 kind, then for kind 0 (paid) the premium
// currency left (u32), for any other kind (free) the revives left (u8). It fills a plain record and says
// whether the whole answer was there; the battle revives the player only then.
#pragma once
#include <cstdint>

class AnswerReader;

namespace revive_answer {

struct SReviveAnswer {
    static constexpr uint8_t kRevived = 1;
    static constexpr uint8_t kNoPremium = 2;
    static constexpr uint8_t kPaid = 0;
    uint8_t status = 0;
    uint8_t kind = 0;
    uint32_t premium = 0;  // kind 0
    uint8_t revives = 0;   // any other kind
};
bool Read(AnswerReader& in, SReviveAnswer& out);

}  // namespace revive_answer

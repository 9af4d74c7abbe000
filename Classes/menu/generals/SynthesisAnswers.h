// The readers of the general synthesis screen's answers. Each fills a plain record and says whether the whole
// answer was there; the screen applies the record only then.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace synthesis_answers {

// The recipe list (command 31): u8 status; when not 0 the player's recipes (u32 n, n recipe records), the
// whole list, which replaces the player's. A recipe whose target general has no table row is read and left
// out.
struct SRecipesAnswer {
    uint8_t status = 0;
    std::vector<std::unique_ptr<SSynthesisInfo>> recipes;
};
bool ReadRecipes(AnswerReader& in, SRecipesAnswer& out);

// A synthesis done (command 32): u8 status; on 1 the new general's bag-general record and the bag ids of the
// materials it used (u32 n, n u32).
struct SRewardAnswer {
    static constexpr uint8_t kDone = 1;
    uint8_t status = 0;
    std::unique_ptr<SUserBagGeneralInfo> general;  // the answer's until the bag takes it
    std::vector<unsigned int> used;
};
bool ReadReward(AnswerReader& in, SRewardAnswer& out);

}  // namespace synthesis_answers

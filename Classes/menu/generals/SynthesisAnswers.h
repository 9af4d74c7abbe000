// The reader of the general synthesis screen's recipe list: u8 status; when not 0 the player's recipes (u32
// n, n recipe records), the whole list. It fills a plain record and says whether the whole answer was there;
// the screen replaces the player's recipes only then. A recipe whose target general has no table row is read
// and left out.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace synthesis_answers {

struct SRecipesAnswer {
    uint8_t status = 0;
    std::vector<std::unique_ptr<SSynthesisInfo>> recipes;
};
bool ReadRecipes(AnswerReader& in, SRecipesAnswer& out);

}  // namespace synthesis_answers

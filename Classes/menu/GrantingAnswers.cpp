#include "menu/GrantingAnswers.h"

#include <algorithm>
#include <iterator>

namespace granting_answers {
namespace {
// Sorted. Stage pay-outs (battle clear 7, sweep 68); draws (11, 12, 43); purchases (power 13, bag places 14,
// friend places 26, premium currency 23/24, gold 28, VIP 38/39, the after-battle offer 47, power food 63,
// the secret shop's goods and refresh 66/67, treasure keys 77); reward claims (event 33, daily 35, level 36,
// chapter stars 58, daily tasks 74) and the treasure box (75); synthesis (32, 45, 55); rebirth (41); training
// (soldier upgrade 10, strengthening 15, selling 16, smelting 61, practice 62).
constexpr uint16_t kGranting[] = {7,  10, 11, 12, 13, 14, 15, 16, 23, 24, 26, 28, 32, 33, 35, 36, 38,
                                  39, 41, 43, 45, 47, 55, 58, 61, 62, 63, 66, 67, 68, 74, 75, 77};
}  // namespace

bool Grants(uint16_t command) {
    return std::binary_search(std::begin(kGranting), std::end(kGranting), command);
}
}  // namespace granting_answers

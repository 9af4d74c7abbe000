// The answers that give the player something (gold, experience, premium currency, power, generals, items,
// bag places, rewards). The menu manager lets one of them through only as the answer to the request this
// client sent and still awaits, so a late, repeated or unasked copy adds nothing.
#pragma once
#include <cstdint>

namespace granting_answers {
bool Grants(uint16_t command);
}  // namespace granting_answers

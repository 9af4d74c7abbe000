// The reader of the server's broadcast notices (command 42): u32 n, then n notices of a text key, u32 k
// argument types (u8 each) and u32 m arguments (texts). It fills the notices and says whether the whole
// answer was there; the manager queues them only then.
#pragma once
#include <vector>

#include "menu/MarqueeInfoManager.h"

class AnswerReader;

namespace notice_answers {
bool ReadNotices(AnswerReader& in, std::vector<MarqueeNetMsg>& out);
}  // namespace notice_answers

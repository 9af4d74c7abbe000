// The reader of the server's broadcast notices (command 42): u32 n, then n notices of a text key, u32 k
// argument types (u8 each) and u32 m arguments (texts). It says whether the whole answer was there; the
// notices are independent, so `out` holds every notice that was whole before a cut, and never the cut one.
#pragma once
#include <vector>

#include "menu/broadcast/MarqueeInfoManager.h"

class AnswerReader;

namespace notice_answers {
bool ReadNotices(AnswerReader& in, std::vector<MarqueeNetMsg>& out);
}  // namespace notice_answers

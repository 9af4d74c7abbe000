/*
 * Holds the arithmetic of rolling numbers, apart from any drawing. Roll keeps its own value and
 * moves on each Advance call, whereas SecondsRoll leaves the seconds with its caller and moves
 * only when StepDue finds enough wall time gone. Both take their step from StepFor when a roll
 * starts, so the pace holds until the next start.
 */
#include "NumberRoll.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "foundation/StringUtil.h"

namespace number_roll {

int32_t MaximumFor(int digits) {
    int64_t max = 1;
    // Stopping once max passes the 32-bit limit keeps a large digit count from overflowing the
    // 64-bit product.
    for (int i = 0; i < digits && max <= INT32_MAX; ++i) max *= 10;
    max -= 1;
    return max > INT32_MAX ? INT32_MAX : static_cast<int32_t>(max);
}

int32_t StepFor(int32_t target, int32_t value) {
    const int64_t raw = static_cast<int64_t>((static_cast<double>(target) - value) * kStepShare) + 1;
    // A distance of 320 gives 9.6, cut to 9, plus one is 10, which reads as 11. A raw step of 0
    // becomes 1.
    const std::string text = ReStrReplace(std::to_string(raw), "0", "1");
    const long long step = std::strtoll(text.c_str(), nullptr, 10);
    return step > INT32_MAX ? INT32_MAX : step < INT32_MIN ? INT32_MIN : static_cast<int32_t>(step);
}

std::string Text(int32_t value, int digits, bool leadingZeros) {
    if (!leadingZeros) return std::to_string(value);
    const bool negative = value < 0;
    std::string magnitude =
        std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
    const int width = digits - (negative ? 1 : 0);
    // The minus sign uses one place: -5 with 4 digits is padded to 005 and returned as -005.
    if (static_cast<int>(magnitude.size()) < width) magnitude.insert(0, width - magnitude.size(), '0');
    return negative ? "-" + magnitude : magnitude;
}

bool StepDue(int& clock, long stepMs) {
    const int now = millisecondNow();
    if (MillisecondsBetween(clock, now) <= stepMs) return false;
    clock = now;
    return true;
}

void Roll::SetTarget(int32_t t, int32_t maximum) {
    if (t > maximum) t = maximum;
    target = t;
    if (t == value) return;
    step = StepFor(t, value);
    done = false;
}

void Roll::SetValue(int32_t v, int32_t maximum) {
    if (v > maximum) v = maximum;
    value = v;
    if (done) {
        target = v;
        return;
    }
    // Passing the target counts as landing: 95 plus a step of 11 is 106, which becomes 100 when
    // that is the target.
    if (step == 0 || (step > 0 && v >= target) || (step < 0 && v <= target)) {
        value = target;
        done = true;
    }
}

bool Roll::Advance(int32_t maximum) {
    if (done) return false;
    const int64_t next = value == target ? value : static_cast<int64_t>(value) + step;
    SetValue(next > INT32_MAX   ? INT32_MAX
             : next < INT32_MIN ? INT32_MIN
                                : static_cast<int32_t>(next),
             maximum);
    return true;
}

void SecondsRoll::Start(int t, int seconds) {
    target = t;
    step = StepFor(t, seconds);
    done = false;
    clock = millisecondNow();
}

bool SecondsRoll::Tick(long stepMs, int seconds, int& next) {
    if (done || !StepDue(clock, stepMs)) return false;
    if (seconds == target) {
        done = true;
        return false;
    }
    // From 58 with step 11 and target 60 this gives 60, and the following due tick sets done.
    next = std::min(seconds + step, target);
    return true;
}

}  // namespace number_roll

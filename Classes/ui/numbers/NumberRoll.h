// The rolling rule of the number widgets: a value steps toward its target by a step fixed when the roll
// starts (3 % of the distance plus one, never 0), and lands exactly on the target.
#pragma once
#include <cstdint>
#include <string>

namespace number_roll {

constexpr double kStepShare = 0.03;

// 10^digits - 1, held within a 32-bit value for any digit count.
int32_t MaximumFor(int digits);
// int((target - value) x 0.03) + 1 with every "0" of its decimal text read as "1".
int32_t StepFor(int32_t target, int32_t value);
// The decimal text; with leading zeros it is padded to `digits` characters, zeros after a minus sign.
std::string Text(int32_t value, int digits, bool leadingZeros);

// True once more than stepMs milliseconds of wall time passed since `clock` (a millisecondNow() value), which
// then moves to now.
bool StepDue(int& clock, long stepMs);

struct Roll {
    int32_t value = 0;
    int32_t target = 0;
    int32_t step = 0;
    bool done = true;

    void SetTarget(int32_t t, int32_t maximum);  // starts rolling when t differs from the value
    void SetValue(int32_t v, int32_t maximum);   // lands on the target when it reaches or passes it
    bool Advance(int32_t maximum);               // one step; false when nothing changed
};

// A clock's seconds rolling up to a target: one step each time more than a fixed step of wall time passed,
// done once a step finds the seconds on the target.
struct SecondsRoll {
    int target = 0;
    int step = 0;
    bool done = true;
    int clock = 0;  // millisecondNow() of the last step

    void Start(int t, int seconds);
    // True with `next` set when the seconds move on now.
    bool Tick(long stepMs, int seconds, int& next);
};

}  // namespace number_roll

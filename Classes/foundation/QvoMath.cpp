/*
 * Joins two random draws into one non-negative int and turns it into yes-or-no tests by comparing
 * its remainder with a chance.
 */
#include "QvoMath.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {
random_seam::DrawFn g_draw = nullptr;
}

namespace random_seam {
void SetDraw(DrawFn fn) {
    g_draw = fn;
}
long Draw() {
    return g_draw ? g_draw() : lrand48();
}
}  // namespace random_seam

int QvoMath::Rand() {
    const uint32_t r1 = static_cast<uint32_t>(random_seam::Draw());
    const uint32_t r2 = static_cast<uint32_t>(random_seam::Draw());
    // r1 fills the upper half and is or-ed with r2's own upper bits; draws of 1 and 5 give 65541.
    const int64_t value = static_cast<int32_t>((r1 << 16) | r2);
    // The absolute value of the smallest 32-bit value does not fit; it becomes the largest.
    const int64_t magnitude = value < 0 ? -value : value;
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// With rate 0.25 and n 100 the remainders 0 to 24 pass.
bool QvoMath::IsRate(float rate, int n) {
    if (n <= 0) return false;
    return static_cast<float>(Rand() % n) < rate * n;
}

bool QvoMath::IsRate(int a, int b) {
    if (b <= 0) return false;
    return static_cast<float>(Rand() % b) <
           (static_cast<float>(a) / static_cast<float>(b)) * static_cast<float>(b);
}

bool QvoMath::IsRateWan(int rate) {
    return static_cast<float>(Rand() % 10000) < (static_cast<float>(rate) / 10000.0f) * 10000.0f;
}

/*
 * Draws integers from a range using the C library's process-wide lrand48 state, which sedRand
 * seeds.
 */
#include "korvath/base/core/QzRandomUtils.h"

#include <cstdlib>
#include <ctime>

#include "engine/Log.h"

namespace korvath {

long QzRandomUtils::getRandom(long low, long high) {
    if (high < low) {
        engine::log("--QzRandomUtils::getRandom high %ld below low %ld", high, low);
        return low;
    }
    // Unsigned arithmetic avoids signed overflow. For 3 to 7 span is 5, and a draw of 12 gives 3 +
    // 2 = 5. A range covering every long wraps span to 0, which must not reach the modulo.
    const unsigned long span = static_cast<unsigned long>(high) - static_cast<unsigned long>(low) + 1;
    const unsigned long draw = static_cast<unsigned long>(lrand48());
    return span == 0 ? low + long(draw) : long(static_cast<unsigned long>(low) + draw % span);
}

long QzRandomUtils::sedRand(long seed) {
    if (seed == 0) seed = static_cast<long>(std::time(nullptr));
    srand48(seed);
    return seed;
}

}  // namespace korvath

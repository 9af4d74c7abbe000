// Random numbers from the system's 48-bit generator.
#pragma once

namespace korvath {

class QzRandomUtils {
public:
    // A value from low to high inclusive; high below low gives low.
    static long getRandom(long low, long high);
    // Seeds the generator with seed, or with the current time in seconds when seed is 0; returns the seed
    // used.
    static long sedRand(long seed);
};

}  // namespace korvath

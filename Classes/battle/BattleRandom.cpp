/*
 * Turns a 64-bit seed into the three words of state that nrand48 advances, and derives ranges and
 * chances from its draws. SeedForBattle picks the seed and passes it to Seed; Below and IsRateWan
 * both go through Draw, so a function set with SetDraw scripts them as well. The fixed seed and
 * that function are file-level state and stay set across battles until they are cleared.
 */
#include "BattleRandom.h"

#include <cstdlib>

#include "foundation/QvoTimeUtil.h"

namespace {
bool g_bFixedSeed = false;
BattleRandom::DrawFn g_draw = nullptr;
uint64_t g_ullFixedSeed = 0;
constexpr unsigned short kLowSeedWord = 0x330E;  // the low word every 48-bit seed starts with
constexpr int kRatePerWan = 10000;
}  // namespace

BattleRandom& BattleRandom::Instance() {
    static BattleRandom random;
    return random;
}

void BattleRandom::SeedForBattle() {
    if (g_bFixedSeed) {
        Seed(g_ullFixedSeed);
        return;
    }
    int64_t seconds = 0, microseconds = 0;
    clock_seam::Wall(&seconds, &microseconds);
    Seed(static_cast<uint64_t>(seconds) * 1000000u + static_cast<uint64_t>(microseconds));
}

void BattleRandom::Seed(uint64_t seed) {
    m_ullSeed = seed;
    // The 48-bit state takes 32 bits of the seed folded from all 64 and the fixed low word.
    const uint32_t folded = static_cast<uint32_t>(seed ^ (seed >> 32));
    // Seed 0x0000000100000002 folds to 3, which gives the words 0x330E, 3 and 0.
    m_xsubi[0] = kLowSeedWord;
    m_xsubi[1] = static_cast<unsigned short>(folded & 0xFFFF);
    m_xsubi[2] = static_cast<unsigned short>(folded >> 16);
}

long BattleRandom::Draw() {
    return g_draw ? g_draw() : nrand48(m_xsubi);
}

void BattleRandom::SetDraw(DrawFn fn) {
    g_draw = fn;
}

int BattleRandom::Below(int n) {
    if (n <= 0) return 0;
    // The remainder stays in range only for draws that are not negative, which a scripted function
    // must respect.
    return static_cast<int>(Draw() % n);
}

bool BattleRandom::IsRateWan(int rate) {
    return Below(kRatePerWan) < rate;
}

void BattleRandom::SetFixedSeed(uint64_t seed) {
    g_bFixedSeed = true;
    g_ullFixedSeed = seed;
}

void BattleRandom::ClearFixedSeed() {
    g_bFixedSeed = false;
    g_ullFixedSeed = 0;
}

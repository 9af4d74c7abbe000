// The one random source of a battle: a 48-bit generator of its own, seeded once when the battle starts (from
// the wall clock, or from a seed a test fixed), so that a battle replays exactly from its seed. Every random
// draw of the battle code goes through it; nothing inside a battle reseeds it.
#pragma once
#include <cstdint>

class BattleRandom {
public:
    static BattleRandom& Instance();

    // Seeds the generator for a new battle: the fixed seed when a test set one, else the wall clock.
    void SeedForBattle();
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return m_ullSeed; }

    long Draw();               // 0 .. 2^31 - 1, as the process generator's draws
    int Below(int n);          // 0 .. n - 1; 0 when n is not positive
    bool IsRateWan(int rate);  // a chance per ten thousand: true when rate exceeds a draw of 0 .. 9999

    // Every following battle is seeded with this seed (tests, and the host's --seed); ClearFixedSeed
    // restores the wall clock.
    static void SetFixedSeed(uint64_t seed);
    static void ClearFixedSeed();
    // Tests only: every draw answered by fn instead of the generator (a scripted sequence); nullptr restores
    // the generator.
    using DrawFn = long (*)();
    static void SetDraw(DrawFn fn);

private:
    BattleRandom() { Seed(0); }
    unsigned short m_xsubi[3] = {};
    uint64_t m_ullSeed = 0;
};

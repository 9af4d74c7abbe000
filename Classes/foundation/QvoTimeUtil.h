// Millisecond tick counts and time texts.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace clock_seam {
using TickFn = uint32_t (*)();  // milliseconds of a 32-bit clock that wraps
using WallFn = void (*)(int64_t* seconds, int64_t* microseconds);  // wall-clock time of day
void SetTick(TickFn fn);  // tests only; nullptr restores the real clock
void SetWall(WallFn fn);  // tests only; nullptr restores the real clock
// The clock the battle's frame-rate measurement reads: the tick clock above unless a host that steps its
// frames by a fixed time gives its own (nullptr restores the tick clock), so that a stepped battle measures
// the rate it is stepped at and replays exactly, while the rest of the game keeps the tick clock.
void SetFrameTick(TickFn fn);
uint32_t FrameTick();
// Tests only: the pause a new connection waits before it is reported (a negative value restores the
// game's own).
void SetSettle(int32_t ms);
uint32_t Tick();
void Wall(int64_t* seconds, int64_t* microseconds);
uint32_t Settle(uint32_t normal);  // the pause to wait where the game waits `normal` milliseconds
}  // namespace clock_seam

class QvoTimeUtil {
public:
    static uint32_t GetTickCountLinux();
    static uint64_t GetTickCount();
    // Now minus an earlier tick. Ticks are a 32-bit clock, so the difference is taken modulo 2^32 and read
    // signed: it stays right across the wrap, and a moment still ahead gives a negative difference.
    static double GetTickMinus(uint64_t earlier);
    static double GetTickMinus(uint64_t a, uint64_t b);  // b - a, the same way
    static uint64_t GetAppendTickCount(uint64_t t) { return t; }
    static int GetWeekNum(time_t t);                  // Monday 1 ... Sunday 7, local time
    static bool IsCurDay(time_t last, time_t start);  // the same local calendar day
    static std::string generateTimeString();
    static std::string generateTimeString(time_t t);
    static std::string generateTimeString(int& year, int& month, int& day);
    static void dispTime(time_t t, std::string& out);
    static bool parseTimeString(const std::string& text, int& year, int& month, int& day);
};

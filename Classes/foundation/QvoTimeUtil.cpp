/*
 * Reads a millisecond tick clock and the wall clock, measures tick distances, and converts between
 * local times and date texts. Both clocks go through clock_seam, where a function that has been
 * set replaces the system call; FrameTick falls back on Tick when it has none of its own. Ticks
 * are 32 bits wide and wrap around, so distances belong to GetTickMinus and not to a plain
 * comparison.
 */
#include "QvoTimeUtil.h"

#include <sys/time.h>
#include <sys/times.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
clock_seam::TickFn g_tick = nullptr;
clock_seam::WallFn g_wall = nullptr;
clock_seam::TickFn g_frameTick = nullptr;
std::atomic<int32_t> g_settle{-1};  // read by the connect threads

// The clock divisor, worked out once; the socket threads read the tick clock too, so the set-up is a
// thread-safe static rather than a lazily written global.
struct TickScale {
    bool multiply;  // exact multiplier, else divide
    uint32_t value;
};

// At 100 ticks a second each tick is exactly 10 ms and the value is 10. At 1024 the division
// leaves a remainder, so the value keeps the rate itself.
TickScale MakeTickScale() {
    long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0) hz = 100;
    if (1000 % hz == 0) return TickScale{true, static_cast<uint32_t>(1000 / hz)};
    return TickScale{false, static_cast<uint32_t>(hz)};
}

uint32_t RealTick() {
    static const TickScale scale = MakeTickScale();
    struct tms buf;
    const uint64_t ticks = static_cast<uint64_t>(times(&buf));
    // Multiplying after the cut to 32 bits gives the same low 32 bits as before it. A division has
    // no such property, so the other branch works in 64 bits.
    if (scale.multiply) return static_cast<uint32_t>(ticks) * scale.value;
    return static_cast<uint32_t>(ticks * 1000 / scale.value);
}

// The unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 is 32. The signed cast makes a
// `to` before `from` negative, which holds for distances below 2^31 ms, about 24 days.
double SignedTickDifference(uint64_t from, uint64_t to) {
    const uint32_t diff = static_cast<uint32_t>(to) - static_cast<uint32_t>(from);
    return static_cast<double>(static_cast<int32_t>(diff));
}

bool LocalTime(time_t t, struct tm& out) {
    return localtime_r(&t, &out) != nullptr;
}

std::string Format(time_t t, const char* format) {
    struct tm tmv {};
    if (!LocalTime(t, tmv)) return std::string();
    char buf[64];
    const size_t n = strftime(buf, sizeof buf, format, &tmv);
    return std::string(buf, n);
}
}  // namespace

namespace clock_seam {
void SetTick(TickFn fn) {
    g_tick = fn;
}
void SetWall(WallFn fn) {
    g_wall = fn;
}
void SetSettle(int32_t ms) {
    g_settle.store(ms);
}
uint32_t Tick() {
    return g_tick ? g_tick() : RealTick();
}
void SetFrameTick(TickFn fn) {
    g_frameTick = fn;
}
uint32_t FrameTick() {
    return g_frameTick ? g_frameTick() : Tick();
}
uint32_t Settle(uint32_t normal) {
    const int32_t ms = g_settle.load();
    // Negative means nothing was set, so a stored 0 is a real zero.
    return ms < 0 ? normal : static_cast<uint32_t>(ms);
}
void Wall(int64_t* seconds, int64_t* microseconds) {
    if (g_wall) {
        g_wall(seconds, microseconds);
        return;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    *seconds = tv.tv_sec;
    *microseconds = tv.tv_usec;
}
}  // namespace clock_seam

uint32_t QvoTimeUtil::GetTickCountLinux() {
    return clock_seam::Tick();
}

uint64_t QvoTimeUtil::GetTickCount() {
    return static_cast<uint64_t>(GetTickCountLinux());
}

double QvoTimeUtil::GetTickMinus(uint64_t earlier) {
    return SignedTickDifference(earlier, GetTickCount());
}

double QvoTimeUtil::GetTickMinus(uint64_t a, uint64_t b) {
    return SignedTickDifference(a, b);
}

int QvoTimeUtil::GetWeekNum(time_t t) {
    struct tm tmv {};
    if (!LocalTime(t, tmv)) return 0;
    // tm_wday counts from Sunday as 0; here Monday is 1 and Sunday 7, which leaves 0 for a failed
    // conversion.
    return tmv.tm_wday == 0 ? 7 : tmv.tm_wday;
}

bool QvoTimeUtil::IsCurDay(time_t last, time_t start) {
    // A `last` before `start` passes this test and is decided by the dates below.
    if (static_cast<long long>(last) - static_cast<long long>(start) > 86400) return false;
    struct tm a {
    }, b{};
    if (!LocalTime(last, a) || !LocalTime(start, b)) return false;
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

std::string QvoTimeUtil::generateTimeString() {
    int64_t sec = 0, usec = 0;
    clock_seam::Wall(&sec, &usec);
    return generateTimeString(static_cast<time_t>(sec));
}

std::string QvoTimeUtil::generateTimeString(time_t t) {
    return Format(t, "%Y-%m-%d %H:%M:%S");
}

std::string QvoTimeUtil::generateTimeString(int& year, int& month, int& day) {
    char buf[48];
    snprintf(buf, sizeof buf, "%d-%d-%d", year, month, day);
    return buf;
}

void QvoTimeUtil::dispTime(time_t t, std::string& out) {
    if (t < 0) return;
    out = Format(t, "%Y/%m/%d %X");
}

namespace {
// The first of the separators, in the order given, found at or after `from` and after `after`.
size_t FindSeparator(const std::string& text, const char* separators, size_t from, size_t after) {
    // The order of the separators outweighs the position: a later '/' is taken before a nearer '-'
    // when '/' is listed first. The text's size stands for none found.
    for (const char* s = separators; *s; ++s) {
        const size_t pos = text.find(*s, from);
        if (pos != std::string::npos && pos < text.size() && pos > after) return pos;
    }
    return text.size();
}
}  // namespace

bool QvoTimeUtil::parseTimeString(const std::string& text, int& year, int& month, int& day) {
    if (text.size() <= 7) return false;
    // In "2024-3-15 10:00" b is 4, c is 6 and e is 9, giving 2024, 3 and 15.
    const size_t b = FindSeparator(text, "/-\\:", 0, 0);
    const size_t c = FindSeparator(text, "/-\\:", b + 1, b + 1);
    const size_t e = FindSeparator(text, " -*/", c + 1, c + 1);
    if (b != 4) return false;
    // The outputs are filled between the checks, so a false answer can leave year and month
    // already changed.
    year = std::atoi(text.substr(0, 4).c_str());
    if (c != 6 && c != 7) return false;
    month = std::atoi(text.c_str() + 5);
    // Allows a day of one or two characters; a text ending after the day has e at its size.
    if (!(e > c + 1 && e <= c + 3)) return false;
    day = std::atoi(text.c_str() + c + 1);
    return year >= 2000 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

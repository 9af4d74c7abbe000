// Random tests over the process's 48-bit generator (never seeded here).
#pragma once

namespace random_seam {
using DrawFn = long (*)();  // one 31-bit draw
void SetDraw(DrawFn fn);    // tests only; nullptr restores the process generator
long Draw();
}  // namespace random_seam

class QvoMath {
public:
    static int Rand();  // never negative
    static bool IsRate(float rate, int n);
    static bool IsRate(int a, int b);
    static bool IsRateWan(int rate);  // a chance per ten thousand
};

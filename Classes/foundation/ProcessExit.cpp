/*
 * A function set by SetExit gets the code; otherwise open output streams are flushed before exit.
 */
#include "ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace {
exit_seam::ExitFn g_exit = nullptr;
}

void exit_seam::SetExit(ExitFn fn) {
    g_exit = fn;
}

void ExitProcess(int code) {
    if (g_exit) {
        g_exit(code);
        return;
    }
    std::fflush(nullptr);
    std::exit(code);
}

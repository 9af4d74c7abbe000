// Benchmarks log exactly as the game does: the engine's own sink (standard output, flushed per line), with
// standard output sent to the null device while a benchmark runs, so the figures keep the cost of every
// line the game would write and the report stays readable.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"

class GameLogSink {
public:
    GameLogSink() {
        engine::SetLogSink(nullptr);
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~GameLogSink() {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, 1);
            close(m_saved);
        }
    }
    GameLogSink(const GameLogSink&) = delete;
    GameLogSink& operator=(const GameLogSink&) = delete;

private:
    int m_saved = -1;
};

/*
 * Formats printf-style messages and writes each as one line to standard output or to an installed
 * sink. Both log and trace go through Write, which serialises output under g_logMutex; trace first
 * asks DebugTraceOn, which takes its answer from the environment at first use and keeps it in
 * g_trace. The reported keys have their own mutex, so checking one does not wait for output.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
std::mutex g_logMutex;
LogSink g_sink;
std::atomic<int> g_trace{-1};
std::mutex g_reportMutex;
std::unordered_set<std::string> g_reported;  // -1: not read from the environment yet

void Write(const char* format, va_list args) {
    char buffer[16 * 1024];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        // Runs with g_logMutex held, so a sink must not call log or SetLogSink itself.
        g_sink(buffer);
    } else {
        std::fputs(buffer, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write(format, args);
    va_end(args);
}

bool DebugTraceOn() {
    int on = g_trace.load(std::memory_order_relaxed);
    if (on < 0) {
        const char* value = std::getenv("GAME_TRACE");
        int expected = -1;
        // Stores only while the value is still -1, so a SetDebugTrace call that lands in between
        // wins; the reload picks up its value.
        g_trace.compare_exchange_strong(expected, value && *value && std::strcmp(value, "0") != 0 ? 1 : 0);
        on = g_trace.load(std::memory_order_relaxed);
    }
    return on == 1;
}

void SetDebugTrace(bool on) {
    g_trace.store(on ? 1 : 0, std::memory_order_relaxed);
}

void trace(const char* format, ...) {
    if (!DebugTraceOn()) return;
    va_list args;
    va_start(args, format);
    Write(format, args);
    va_end(args);
}

bool FirstMissingReport(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    return g_reported.insert(key).second;
}

void ResetMissingReports() {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    g_reported.clear();
}

void SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = std::move(sink);
}

}  // namespace engine

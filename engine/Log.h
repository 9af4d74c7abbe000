// The engine's log call. Lines go to standard output unless a sink is installed.
#pragma once
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The project-wide debug trace (frame bytes, digests, per-table loads): lines through the log call, written
// only while the trace is on. It is off unless GAME_TRACE is set to anything but "" or "0" in the
// environment, or SetDebugTrace(true) was called. Callers that build a costly text check DebugTraceOn()
// first.
bool DebugTraceOn();
void SetDebugTrace(bool on);
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True the first time a missing resource (a picture, an atlas, a clip) is reported under this key in a run,
// false after: the callers log each missing name once, in the same words, instead of once a frame.
bool FirstMissingReport(const std::string& key);
// Forgets the reports made so far (tests that read the lines start from a clean slate).
void ResetMissingReports();

using LogSink = std::function<void(const std::string& line)>;
// Replaces where log lines go; an empty sink restores standard output. Tests use it to read lines.
void SetLogSink(LogSink sink);

}  // namespace engine

// The engine's log call. Lines go to standard output unless a sink is installed.
#pragma once
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces where log lines go; an empty sink restores standard output. Tests use it to read lines.
void SetLogSink(LogSink sink);

}  // namespace engine

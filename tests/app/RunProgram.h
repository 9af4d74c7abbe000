// Runs a built program of this build with a time bound, for the tests of the programs' command lines.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace apptest {

// Runs GAME_BINARY_DIR/program with args (bounded by `seconds`, in case it would not end); answers its exit
// code, or -1 when it did not exit, and appends its standard error to `errors`.
inline int RunForErrors(const std::string& program, const std::string& args, std::string& errors,
                        int seconds = 60) {
    const std::string cmd = "timeout " + std::to_string(seconds) + " " + std::string(GAME_BINARY_DIR) + "/" +
                            program + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) errors.append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace apptest

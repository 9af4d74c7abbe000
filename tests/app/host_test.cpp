#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TestEnv.h"

namespace {
// Runs game-host and answers its exit code and output.
int RunHost(const std::string& args, std::string& output) {
    const std::string cmd = std::string(GAME_BINARY_DIR) + "/game-host " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(GameHost, RunsTheStartUpToTheLoginSceneAndExitsCleanly) {
    testenv::TempDir writable;
    std::string out;
    const int rc =
        RunHost("--fixed-step --frames 90 --lose-context-at 20 --pause-at 30 --resume-at 40 --writable " +
                    writable.path(),
                out);
    EXPECT_EQ(rc, 0) << out;
    const auto logo = out.find("running scene LogsScene");
    const auto login = out.find("running scene LoginSence");
    ASSERT_NE(logo, std::string::npos) << out;
    ASSERT_NE(login, std::string::npos) << out;
    EXPECT_LT(logo, login);
    EXPECT_NE(out.find("GL context lost"), std::string::npos);
}

TEST(GameHost, RejectsUnknownOptions) {
    std::string out;
    EXPECT_EQ(RunHost("--bogus", out), 64);
}

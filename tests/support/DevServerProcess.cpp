/*
 * Starts the server with posix_spawn and keeps the write end of a pipe to its standard input,
 * which carries the lines of Tell and, by closing, tells the server to end. The constructor waits
 * until the server has written its port to a file, has ended, or has used up the start limit; in
 * the last two cases the port stays 0 and ok() is false. The server's output goes to a file in the
 * temporary directory, which log() reads.
 */
#include "support/DevServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testenv {

namespace {
constexpr int kStartLimitMs = 10000;

std::string DevServerPath() {
#ifdef GAME_DEVSERVER
    return GAME_DEVSERVER;
#else
    return std::string(GAME_BINARY_DIR) + "/devserver";
#endif
}
}  // namespace

DevServerProcess::DevServerProcess(const std::vector<std::string>& args) {
    const std::string portFile = m_dir.path() + "port";
    const std::string logFile = m_dir.path() + "server.log";
    std::vector<std::string> argv = {DevServerPath(), "--port", "0",
                                     "--port-file",   portFile, "--watch-stdin"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(&a[0]);
    cargs.push_back(nullptr);

    int pipeFds[2];
    // With O_CLOEXEC the child keeps neither original end; the copy that dup2 makes as descriptor
    // 0 stays open. A write end left in the child would keep its input from ever reaching its end.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&m_pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    m_stdin = pipeFds[1];
    if (rc != 0) {
        m_pid = -1;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream f(portFile);
        int port = 0;
        // The file may be missing or still empty; the read then fails and the loop tries again.
        if (f >> port && port > 0) {
            m_port = static_cast<uint16_t>(port);
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // waitpid has already collected the child, so the destructor must not signal or wait
            // for this number again.
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

DevServerProcess::~DevServerProcess() {
    if (m_stdin >= 0) close(m_stdin);  // the server ends when its standard input closes
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

bool DevServerProcess::Tell(const std::string& line) {
    if (m_stdin < 0) return false;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        // write may take only a part of the line, so the loop goes on from what was taken.
        const ssize_t n = write(m_stdin, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string DevServerProcess::log() const {
    std::ifstream f(m_dir.path() + "server.log");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace testenv

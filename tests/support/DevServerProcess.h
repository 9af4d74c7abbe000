// Runs the local game server (tools/devserver) as a child process on a free loopback port.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace testenv {

class DevServerProcess {
public:
    // Extra arguments go to the server as they are (for example {"--on", "22 drop"}).
    explicit DevServerProcess(const std::vector<std::string>& args = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool ok() const { return m_port != 0; }
    uint16_t port() const { return m_port; }
    std::string log() const;  // what the server printed so far
    // A line to the running server: a rule to add (as for --on), or "release", which lets the oldest answer
    // held by a hold rule go (or the next one to be held, when none is held yet).
    bool Tell(const std::string& line);
    bool Release() { return Tell("release"); }

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_stdin = -1;
    uint16_t m_port = 0;
};

}  // namespace testenv

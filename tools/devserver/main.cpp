// devserver: a local game server on loopback for development and end-to-end tests.
//   devserver [--port N] [--port-file PATH] [--on "RULE"]... [--script FILE] [--rcvbuf BYTES]
//             [--no-character] [--watch-stdin] [--quiet]
// RULE: "<command|connect> <delay MS|drop|close|stall|push CMD|status N> [once]".
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "DevServer.h"

namespace {
devserver::Server* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

bool AddRule(devserver::Options& o, const std::string& text) {
    devserver::Rule r;
    if (!devserver::ParseRule(text, r)) {
        std::fprintf(stderr, "devserver: cannot read rule \"%s\"\n", text.c_str());
        return false;
    }
    o.rules.push_back(r);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    devserver::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) {
            o.port = static_cast<uint16_t>(std::atoi(argv[++i]));
        } else if (a == "--port-file" && hasValue) {
            o.portFile = argv[++i];
        } else if (a == "--on" && hasValue) {
            if (!AddRule(o, argv[++i])) return 2;
        } else if (a == "--script" && hasValue) {
            std::ifstream f(argv[++i]);
            if (!f) {
                std::fprintf(stderr, "devserver: cannot read script %s\n", argv[i]);
                return 2;
            }
            std::string line;
            while (std::getline(f, line)) {
                if (line.empty() || line[0] == '#') continue;
                if (!AddRule(o, line)) return 2;
            }
        } else if (a == "--rcvbuf" && hasValue) {
            o.rcvbuf = std::atoi(argv[++i]);
        } else if (a == "--no-character") {
            o.noCharacter = true;
        } else if (a == "--watch-stdin") {
            o.watchStdin = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            std::fprintf(stderr, "devserver: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    devserver::Server server(o);
    if (!server.Listen()) return 1;
    g_server = &server;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    return server.Run();
}

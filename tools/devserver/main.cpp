// devserver: a local game server on loopback for development and end-to-end tests.
// devserver --help lists the options.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "DevServer.h"

namespace {
// A signal handler receives only the signal number, so the server must be reachable through a
// global. It points at main's local object and owns nothing.
devserver::Server* g_server = nullptr;
// Runs in signal context and may interrupt the program at any point, so everything reached from
// Stop is bound by the limits on async-signal-safe code.
void OnSignal(int) {
    if (g_server) g_server->Stop();
}

// The whole text is one printf format, so a literal percent sign in it must be doubled. The ranges
// quoted here are written again in Parse; change both together.
void Usage() {
    std::printf(
        "usage: devserver [options]\n"
        "A local game server on 127.0.0.1 for development and tests.\n"
        "  --port N           the port to listen on, 0..65535; 0 takes any free port (default: 0)\n"
        "  --port-file PATH   write the port it listens on to PATH (default: none; the port is printed)\n"
        "  --on \"RULE\"        how to answer, may be given more than once; RULE is\n"
        "                     \"<command|connect> <delay MS|drop|close|stall|hangup MS|push CMD|status "
        "N|hold> "
        "[once]\"\n"
        "                     (MS in milliseconds, CMD a command 0..65535, N a status byte 0..255; hold\n"
        "                     keeps the answer until a \"release\" line on standard input)\n"
        "                     (default: no rules, every request answered at once)\n"
        "  --script FILE      read rules from FILE, one a line; '#' starts a comment line\n"
        "  --rcvbuf BYTES     receive buffer of accepted connections, 1..67108864 bytes\n"
        "                     (default: the system's)\n"
        "  --no-character     the sample account has no character yet (default: it has one); any other\n"
        "                     account never has one until it creates it (commands 5, 514)\n"
        "  --first-battle     the sample account's first battle is still to be played (default: played)\n"
        "  --experience N     the sample account's experience at start, 0..1000000000 (default: 250)\n"
        "  --stage-grade N:G  the sample account's grade G (0..4) of stage N (1..65535), may be given more\n"
        "                     than once; 0 removes the stage's record (not cleared), 4 allows its sweep\n"
        "                     (default: stage 1 at 3, stage 2 at 2)\n"
        "  --dump-requests    print each request's body in hex (it shows the accounts; default: only sizes)\n"
        "  --watch-stdin      end when standard input closes; each line read is a rule to add, or "
        "\"release\"\n"
        "                     to let the oldest held answer go (or the next one held) (default: run until\n"
        "                     SIGINT or SIGTERM)\n"
        "  --quiet            print nothing about requests, only the \"listening on\" line with the port\n"
        "                     (default: one line per request)\n"
        "  --help             show this text and end\n"
        "The resource download is served from $DEVSERVER_RES_DIR (default: not served).\n"
        "Exit codes: 0 stopped by SIGINT or SIGTERM (or the end of standard input with --watch-stdin),\n"
        "1 it cannot listen or write the port file, 64 a command line it cannot use.\n");
}

// Returns false in every case, so a parser can print and give up in one statement. The format
// takes one or two %s; with one, printf ignores the surplus argument. User text belongs in a and
// b, never in the format.
bool Fail(const char* format, const std::string& a, const std::string& b = "") {
    std::fprintf(stderr, "devserver: ");
    std::fprintf(stderr, format, a.c_str(), b.c_str());
    std::fprintf(stderr, " (see --help)\n");
    return false;
}

// Leaves out untouched on failure. Both limits are inclusive, and strtol's leading blanks and plus
// sign are accepted.
bool ParseWhole(const char* text, long min, long max, long& out) {
    // Without this test an empty text would convert to 0 and pass wherever min is 0, as for
    // --port.
    if (!*text) return false;
    // strtol sets errno on overflow but never clears it, so a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // For "12x" end stops at the x, and for "abc" it stays at the a; both fail on *end.
    if (errno != 0 || *end || v < min || v > max) return false;
    out = v;
    return true;
}

bool AddRule(devserver::Options& o, const std::string& text) {
    devserver::Rule r;
    if (!devserver::ParseRule(text, r)) return Fail("cannot read rule \"%s\"", text);
    o.rules.push_back(r);
    return true;
}

// Reads left to right and stops at the first error, leaving o partly filled. Rules accumulate in
// command-line order, while a repeated single-value option keeps its last value.
bool Parse(int argc, char** argv, devserver::Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            // Acts as soon as it is reached: an error before --help still wins, and anything after
            // it is not examined.
            Usage();
            std::exit(0);
        } else if (a == "--no-character") {
            o.noCharacter = true;
        } else if (a == "--first-battle") {
            o.firstBattle = true;
        } else if (a == "--dump-requests") {
            o.dumpRequests = true;
        } else if (a == "--watch-stdin") {
            o.watchStdin = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a != "--port" && a != "--port-file" && a != "--on" && a != "--script" && a != "--rcvbuf" &&
                   a != "--experience" && a != "--stage-grade") {
            // A new option with a value must join the list above as well as the chain below, whose
            // last branch takes any remaining name as --rcvbuf.
            return Fail("unknown option %s", a);
        } else if (i + 1 >= argc) {
            return Fail("%s needs a value", a);
        } else {
            // Advancing i keeps the value from being read as an option, even when it starts with
            // dashes.
            const std::string v = argv[++i];
            long n = 0;
            if (a == "--port") {
                if (!ParseWhole(v.c_str(), 0, 65535, n))
                    return Fail("%s \"%s\" is not a port, 0..65535", a, v);
                o.port = static_cast<uint16_t>(n);
            } else if (a == "--port-file") {
                o.portFile = v;
            } else if (a == "--on") {
                if (!AddRule(o, v)) return false;
            } else if (a == "--experience") {
                if (!ParseWhole(v.c_str(), 0, 1000000000L, n))
                    return Fail("%s \"%s\" is not an experience, 0..1000000000", a, v);
                o.experience = static_cast<int>(n);
            } else if (a == "--stage-grade") {
                // "3:4" gives stage 3 and grade 4; "3:" and "3:4:1" fail because the part after
                // the first colon must be one whole number.
                const size_t colon = v.find(':');
                long grade = 0;
                if (colon == std::string::npos || !ParseWhole(v.substr(0, colon).c_str(), 1, 65535, n) ||
                    !ParseWhole(v.substr(colon + 1).c_str(), 0, 4, grade))
                    return Fail("%s \"%s\" is not a stage and grade N:G (N 1..65535, G 0..4)", a, v);
                // Grade 0 is stored too, since it is a request to remove the stage's record.
                o.stageGrades[static_cast<int>(n)] = static_cast<int>(grade);
            } else if (a == "--script") {
                std::ifstream f(v);
                if (!f) return Fail("cannot read the script %s", v);
                std::string line;
                // Skipped lines are counted as well, so the number in an error matches the line in
                // the file.
                for (int number = 1; std::getline(f, line); ++number) {
                    if (line.empty() || line[0] == '#') continue;
                    devserver::Rule r;
                    // Parsed here instead of through AddRule so that the message can name the
                    // script and line.
                    if (!devserver::ParseRule(line, r))
                        return Fail("%s: cannot read rule \"%s\"", v + ":" + std::to_string(number), line);
                    o.rules.push_back(r);
                }
            } else {
                if (!ParseWhole(v.c_str(), 1, 64L * 1024 * 1024, n))
                    return Fail("%s \"%s\" is not a byte count, 1..67108864", a, v);
                o.rcvbuf = static_cast<int>(n);
            }
        }
    }
    return true;
}

// The exit code of a command line that cannot be used; game-host uses the same.
constexpr int kUsageExit = 64;
}  // namespace

int main(int argc, char** argv) {
    devserver::Options o;
    if (!Parse(argc, argv, o)) return kUsageExit;
    // By default, writing to a connection the client has closed would end the process; ignored,
    // the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    devserver::Server server(o);
    if (!server.Listen()) return 1;
    // Set before the handlers are installed, so a signal arriving right after finds the server.
    // Until then SIGINT and SIGTERM keep their default action.
    g_server = &server;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    return server.Run();
}

/*
 * Starts the built game-host and devserver programs as child processes and judges them from
 * outside, by exit code and printed text. The game tests mostly follow one pattern: start a local
 * server, take a fresh writable folder, pass the server's port and the folder on the command line,
 * collect the output and search it for expected lines. Some searches carry a position forward and
 * so check order, while others check presence only. Command line tests go through ExpectRefused,
 * which wants a failing exit and a single line of error text. Server and folder objects must
 * outlive the run that uses them, so both are declared before it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "support/DevServerProcess.h"
#include "app/RunProgram.h"
#include "support/TestEnv.h"

namespace {
// Runs game-host and answers its exit code and output.
int RunHost(const std::string& args, std::string& output) {
    // The shell merges the error stream into the output, so one string holds both and the searches
    // need not know which stream a line came from.
    const std::string cmd = std::string(GAME_BINARY_DIR) + "/game-host " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    // No exit code can be -1, so a run that could not start, or that did not exit normally, fails
    // a comparison with 0 as well as one with 64.
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    // The pipe has been read to its end by now. Waiting before that could hang, because a child
    // with more output than the pipe holds blocks until someone reads.
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs game-host until its output has the line, then ends it; answers whether the line came. The host's own
// end (its --seconds of game time) only bounds a run that would never get there.
bool RunHostUntil(const std::string& args, const std::string& line, std::string& output) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // With exec the shell replaces itself by game-host. The pid from fork is then the host's own,
    // and the SIGTERM below reaches the host instead of a shell in front of it.
    const std::string cmd = "exec " + std::string(GAME_BINARY_DIR) + "/game-host " + args + " 2>&1";
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Descriptor 1 becomes a copy of the pipe's write end, so both original descriptors can be
        // closed. The command's own redirection then sends the error stream to the same place.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and the stdio buffers that
        // the child inherited from the test process, which would otherwise run or be written
        // twice.
        _exit(127);
    }
    // The parent has to give up its write end: read answers 0 only once no process holds one, so a
    // host that ended early would otherwise leave the loop below waiting for good.
    close(fds[1]);
    bool seen = false;
    std::array<char, 4096> buf;
    ssize_t n;
    // Ends in three ways: the line was seen, the host closed its output (0), or the read failed
    // with something other than an interruption.
    while (!seen && (n = read(fds[0], buf.data(), buf.size())) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buf.data(), static_cast<size_t>(n));
        // Searches the whole output and not just the new piece, since a line may be split over two
        // reads: "running sc" in one and "ene MenuScene" in the next.
        seen = output.find(line) != std::string::npos;
    }
    // The child has not been waited for yet, so its pid cannot have passed to another process.
    // Without the line no signal is sent, and waitpid below waits for the host's own end.
    if (seen) kill(pid, SIGTERM);
    // Closed before the wait, so a host that is still printing gets a broken pipe instead of
    // blocking on a full one that nobody reads any more.
    close(fds[0]);
    int status = 0;
    // Collects the child so that no zombie stays behind. The status goes unused: a host ended by
    // the signal has no meaningful exit code, and the answer rests on the line alone.
    waitpid(pid, &status, 0);
    return seen;
}

// One command line that must be refused, with the program it is given to. The strings are owned
// here because many are put together from the path of a temporary folder.
struct BadLine {
    const char* program;
    std::string args;
    std::string reason;  // a part of the one line it must print
};

// Checks the refusal from four sides: it fails, it ends by itself, it names the reason, and it
// says so in one line. The checks do not stop each other, so a bad case shows all that is wrong
// with it.
void ExpectRefused(const BadLine& c) {
    std::string errors;
    const int rc = apptest::RunForErrors(c.program, c.args, errors);
    EXPECT_NE(rc, 0) << c.program << " " << c.args;
    // 124 is the code of the timeout command for a program it had to stop. It is nonzero too, so
    // the check above alone would count a hanging program as a refusal.
    EXPECT_NE(rc, 124) << c.program << " " << c.args << ": did not end";
    EXPECT_NE(errors.find(c.reason), std::string::npos) << c.program << " " << c.args << ": " << errors;
    // The first line break must be the last character: "bad\n" has it at 3 with size 4, while
    // "a\nb\n" has it at 1 with size 4. The test for empty text is needed because there size() - 1
    // wraps round to npos, which is also what find answers, and the two would compare equal.
    EXPECT_TRUE(!errors.empty() && errors.find('\n') == errors.size() - 1)
        << c.program << " " << c.args << ": not one line: " << errors;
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
    // Both must be found before their positions are compared. A missing login line would be npos,
    // the largest value, and would pass the comparison below as coming after the logo.
    ASSERT_NE(logo, std::string::npos) << out;
    ASSERT_NE(login, std::string::npos) << out;
    EXPECT_LT(logo, login);
    // Shows that the loss asked for at frame 20 really took place. Without this the run could pass
    // without having gone through it.
    EXPECT_NE(out.find("GL context lost"), std::string::npos);
}

// The road of the game-host: the login scene's start button is tapped once the logo is over.
TEST(GameHost, PlaysTheRoadToTheMainMenuOnTheLocalServerWithThePlatformAccountItIsGiven) {
    struct Case {
        const char* uid;                // none: every platform login fails
        std::vector<std::string> seen;  // the run ends at the last of them
    };
    const Case cases[] = {
        {"--uid sample-account",
         {"login successed", "running scene LoadUserInfoScene", "running scene MenuScene"}},
        {"", {"login failed, try login again", "no user id after 3 host logins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // A new server and a new folder for each case, so the failing logins do not start from
        // anything the successful one left behind.
        testenv::DevServerProcess server;
        ASSERT_TRUE(server.ok());
        testenv::TempDir writable;
        std::string out;
        // The last expected line is the one to stop at, so the exit code plays no part here. The
        // 3600 seconds are a bound for a run in which that line does not come.
        EXPECT_TRUE(RunHostUntil("--fixed-step --seconds 3600 --tap 100:320,1022 --server 127.0.0.1:" +
                                     std::to_string(server.port()) + " " + c.uid + " --writable " +
                                     writable.path(),
                                 c.seen.back(), out))
            << out;
        // Each search starts where the previous line was found, so the lines must come in this
        // order. After a miss the position stays put, and the remaining lines are still looked
        // for.
        size_t at = 0;
        for (const std::string& line : c.seen) {
            const size_t found = out.find(line, at);
            EXPECT_NE(found, std::string::npos) << line << "\n" << out;
            if (found != std::string::npos) at = found;
        }
        // Matters for the first case, where the account is on the command line and the login
        // succeeds: the host must not repeat it in its output.
        EXPECT_EQ(out.find("sample-account"), std::string::npos) << "the account is shown";
    }
}

TEST(GameHost, PlaysABattleOnAutoPlayToItsVerdictAndEndsThere) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    testenv::TempDir writable;
    std::string out;
    // Runs without --fixed-step, unlike the seeded replay test below, and through RunHost, because
    // here the host's own end and its exit code are part of what is tested.
    const int rc = RunHost(
        "--seconds 90 --tap 100:320,1022 --uid sample-account --battle s10001-8 --server "
        "127.0.0.1:" +
            std::to_string(server.port()) + " --writable " + writable.path(),
        out);
    EXPECT_EQ(rc, 0) << out;
    // Each line is searched from the start of the output, so this proves that the lines are there
    // but not their order.
    for (const char* line : {"entering stage s10001-8", "running scene BattleSence", "on auto-play",
                             "wave 1 of 1", "enemy E1001 killed (1 so far)", "verdict won after 1 kills"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // The battle takes the main menu's place, and the run ends at the verdict, long before its 90 s.
    EXPECT_EQ(out.find("running scene MenuScene"), std::string::npos) << out;
    // This line marks a run that used up its time. Its absence is what tells an end by the verdict
    // from an end by the clock, as both could exit with 0.
    EXPECT_EQ(out.find("[host] done"), std::string::npos) << out;
}

// A stage the tables do not have ends the run at start-up, with the reason and the code of a command line
// that cannot be used, long before its seconds are over.
TEST(GameHost, AnUnknownStageEndsTheRunAtOnce) {
    struct Case {
        const char* road;
        const char* reason;
    };
    for (const Case c :
         {Case{"--battle s99999-1", "no battle stage \"s99999-1\""},
          Case{"--campaign StageSmall999", "no campaign chapter has the stage \"StageSmall999\""}}) {
        SCOPED_TRACE(c.road);
        testenv::TempDir writable;
        std::string out;
        // No server is started for this test. The run has to end over the unknown stage before the
        // login scene, so the address given is only there because --battle and --campaign demand
        // one.
        const int rc = RunHost(std::string("--seconds 120 --uid sample-account --server 127.0.0.1:9 ") +
                                   c.road + " --writable " + writable.path(),
                               out);
        // 64 is also the code that both programs give for an unknown option, as tested further
        // down.
        EXPECT_EQ(rc, 64) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        EXPECT_EQ(out.find("running scene LoginSence"), std::string::npos) << out;
        EXPECT_EQ(out.find("[host] done"), std::string::npos) << out;
    }
}

// The tutorial stage opens with a dialogue and tutorial steps that wait for taps: the road taps through them
// as a player would and reaches the verdict.
TEST(GameHost, TheTutorialStagesDialogueAndStepsAreTappedThroughToAVerdict) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    testenv::TempDir writable;
    std::string out;
    const int rc = RunHost(
        "--seconds 240 --tap 100:320,1022 --uid sample-account --battle s20001-1 --server 127.0.0.1:" +
            std::to_string(server.port()) + " --writable " + writable.path(),
        out);
    EXPECT_EQ(rc, 0) << out;
    // Presence only, and the verdict is not compared with "won" as in the battle test above:
    // reaching any verdict is enough here.
    for (const char* line :
         {"entering stage s20001-1", "dialogue line tapped", "tutorial step", "HostBattle: verdict"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("[host] done"), std::string::npos) << out;
}

// With --fixed-step and --seed two runs of a stage play the same battle.
TEST(GameHost, ASeededFixedStepBattleReplaysInAnotherRun) {
    // One server serves both runs, while each run gets its own writable folder, so files saved by
    // the first host cannot change the battle of the second.
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    std::string verdicts[2];
    for (std::string& verdict : verdicts) {
        testenv::TempDir writable;
        std::string out;
        const int rc = RunHost(
            "--fixed-step --seconds 3600 --tap 100:320,1022 --uid sample-account --seed 7 "
            "--battle s10001-8 --server 127.0.0.1:" +
                std::to_string(server.port()) + " --writable " + writable.path(),
            out);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("battles seeded with 7"), std::string::npos) << out;
        const size_t at = out.find("HostBattle: verdict");
        ASSERT_NE(at, std::string::npos) << out;
        // Cuts from the verdict text to the end of its line. If no line break follows, find
        // answers npos, and npos - at is still more than what is left, so substr takes the rest of
        // the output.
        verdict = out.substr(at, out.find('\n', at) - at);
    }
    // Comparing just the verdict line leaves out text that may differ between runs, such as the
    // path of the writable folder.
    EXPECT_EQ(verdicts[0], verdicts[1]);
    // The verdict line itself names the seed, so the equality above is between two lines that both
    // report seed 7.
    EXPECT_NE(verdicts[0].find("seed 7"), std::string::npos) << verdicts[0];
}

// The campaign road through the menus: the bar's battle button, the chapter map, the stage list, the
// stage's box, the battle on auto-play, the result and back to the stage list, where the run ends with 0.
TEST(GameHost, PlaysTheCampaignRoadThroughTheMenusToTheResultAndBackToTheStageList) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    testenv::TempDir writable;
    std::string out;
    const int rc = RunHost(
        "--seconds 400 --tap 100:320,1022 --uid sample-account --campaign StageSmall2 "
        "--server 127.0.0.1:" +
            std::to_string(server.port()) + " --writable " + writable.path(),
        out);
    EXPECT_EQ(rc, 0) << out;
    size_t at = 0;
    for (const char* line :
         {"HostRoad: main menu", "HostRoad: chapter map; chapter StageBig1",
          "HostRoad: stage list of StageBig1", "HostRoad: stage box", "running scene BattleSence",
          "s10001-2 on auto-play", "verdict won", "HostRoad: battle result", "HostRoad: player level",
          "continue", "HostRoad: back at BATTLE_SMALL"}) {
        const size_t found = out.find(line, at);
        // Stops at the first missing step. Going on with at set to npos would make every later
        // search fail too and bury the step at which the road broke off.
        ASSERT_NE(found, std::string::npos) << line << "\n" << out;
        at = found;
    }
    EXPECT_EQ(out.find("[host] done"), std::string::npos) << out;  // ended by the road, not by the time
    EXPECT_EQ(out.find("the road ends here"), std::string::npos) << out;
}

// The screen tour opens every screen the main menu leads to, plays a duel through its replay and logs out;
// the new-account road creates a character and plays the tutorial battle. Both end by themselves with 0,
// long before their time is up.
TEST(GameHost, TheScreenTourAndTheNewAccountRoadReachEveryStepAndEndByThemselves) {
    // A road with the server options that prepare the account for it. The steps are searched in
    // order, so a new step has to be put in at the place where it is printed.
    struct Road {
        std::vector<std::string> serverArgs;
        std::string hostArgs;
        std::vector<const char*> steps;  // in their order
    };
    const Road roads[] = {
        {{"--level", "15", "--stage-grade", "3:1"},
         "--tour",
         {"HostTour: the screen tour",
          "HostTour: the team (PARTY_GENERAL",
          "HostTour: the partners",
          "HostTour: strengthening",
          "HostTour: rebirth",
          "HostTour: practice",
          "HostTour: selling",
          "HostTour: the fragments",
          "HostTour: the smelting bag",
          "HostTour: the tasks",
          "HostTour: the secret shop",
          "HostTour: the friend requests",
          "HostTour: the player search",
          "HostTour: a friend-point draw",
          "HostTour: the premium shop",
          "HostTour: the hero stages",
          "HostTour: the event stages",
          "HostTour: the ranking's OK",
          "HostTour: the duel replay to its end",
          "HostTour: back at the duel menu",
          "HostTour: the settings",
          "HostTour: the help",
          "HostTour: the mail",
          "HostTour: the logout",
          "HostTour: the tour is done"}},
        {{"--no-character"},
         "--new-account Tourist",
         {"HostTour: the new-account road", "HostTour: the character creation", "HostTour: the creation's OK",
          "HostTour: the tutorial battle begins", "dialogue line tapped", "tutorial step",
          "HostTour: the tutorial battle's verdict", "HostTour: the menus after the tutorial battle",
          "HostTour: the tour is done"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.hostArgs);
        // The server is built per road because the roads need opposite accounts: the tour starts
        // with a character at level 15, the new-account road with none.
        testenv::DevServerProcess server(road.serverArgs);
        ASSERT_TRUE(server.ok());
        testenv::TempDir writable;
        std::string out;
        const int rc = RunHost("--seconds 400 --tap 100:320,1022 --uid sample-account " + road.hostArgs +
                                   " --server 127.0.0.1:" + std::to_string(server.port()) + " --writable " +
                                   writable.path(),
                               out);
        EXPECT_EQ(rc, 0) << out;
        size_t at = 0;
        for (const char* line : road.steps) {
            const size_t found = out.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\n" << out;
            at = found;
        }
        EXPECT_EQ(out.find("the tour ends here"), std::string::npos) << out;
        EXPECT_EQ(out.find("[host] done"), std::string::npos) << out;  // ended by the road, not by the time
    }
}

TEST(GameHost, BothProgramsGiveOneExitCodeForABadCommandLine) {
    for (const char* program : {"game-host", "devserver"}) {
        std::string errors;
        // The text in errors is not looked at here. What each refusal has to say is covered by the
        // table of bad command lines.
        EXPECT_EQ(apptest::RunForErrors(program, "--bogus", errors), 64) << program;
    }
}

// With --quiet and no port file the port is still printed: the one way to find a port 0 server.
TEST(GameHost, AQuietServerStillNamesItsPort) {
    // The empty standard input is at its end at once, which is the sign for --watch-stdin to stop,
    // so the read loop below comes to an end. The timeout bounds a server that misses it. The
    // error stream is not merged, so the port has to be on standard output.
    const std::string cmd =
        "timeout 60 " + std::string(GAME_BINARY_DIR) + "/devserver --quiet --watch-stdin </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf;
    std::string out;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    // Checks the text up to the colon and not the number after it, since the system picks the port
    // and it differs from run to run.
    EXPECT_NE(out.find("listening on 127.0.0.1:"), std::string::npos) << out;
    EXPECT_EQ(out.find("session"), std::string::npos) << out;
}

TEST(GameHost, BadCommandLinesGiveOneLineAndAFailingExit) {
    testenv::TempDir dir;
    // A plain file to be given where a folder is expected, for both --writable and --resources.
    ASSERT_TRUE(testenv::WriteFile(dir.path() + "a-file", "x"));
    ASSERT_TRUE(testenv::WriteFile(dir.path() + "rules", "# rules\n22 delay 10\n\n1 push 3 twice\n"));
    // A usable --writable option with a trailing space, put in front of the other options so that
    // the refusal comes from the option under test and not from the writable folder.
    const std::string ok = "--writable " + dir.path() + "w ";
    // Where a value is refused, the reason holds the option and the value in quotes, so a refusal
    // for another cause does not match. Several values sit just past a range: status 256 is one
    // more than a byte holds, push 65536 one more than 16 bits hold, and port 0 is refused as a
    // server to connect to.
    const BadLine cases[] = {
        {"game-host", "--bogus", "unknown option --bogus"},
        {"game-host", "--frames", "--frames needs a value"},
        {"game-host", ok + "--size 0x0", "--size \"0x0\""},
        {"game-host", ok + "--size 640", "--size \"640\""},
        {"game-host", ok + "--frames -1", "--frames \"-1\""},
        {"game-host", ok + "--frames 5x", "--frames \"5x\""},
        {"game-host", ok + "--seconds abc", "--seconds \"abc\""},
        {"game-host", ok + "--pause-at -3", "--pause-at \"-3\""},
        {"game-host", ok + "--tap 4:10", "--tap \"4:10\""},
        {"game-host", ok + "--frames 3 --seconds 1", "--frames and --seconds"},
        {"game-host", ok + "--server localhost", "--server \"localhost\""},
        {"game-host", ok + "--server :9000", "--server \":9000\""},
        {"game-host", ok + "--server h:0", "--server \"h:0\""},
        {"game-host", ok + "--seed -1", "--seed \"-1\""},
        {"game-host", ok + "--seed 7x", "--seed \"7x\""},
        {"game-host", ok + "--battle s10001-1 --uid a", "--battle needs --server and --uid"},
        {"game-host", ok + "--campaign StageSmall2 --server h:1", "--campaign needs --server and --uid"},
        {"game-host", ok + "--tour --uid a", "--tour needs --server and --uid"},
        {"game-host", ok + "--new-account", "--new-account needs a value"},
        {"game-host", ok + "--tour --new-account N --uid a --server h:1", "roads of their own"},
        {"game-host", "--frames 1 --writable /proc/game-host-test", "writable folder /proc/game-host-test"},
        {"game-host", "--frames 1 --writable /proc", "cannot write to the writable folder /proc/"},
        {"game-host", "--frames 1 --writable " + dir.path() + "a-file", "a-file"},
        {"game-host", ok + "--frames 1 --resources " + dir.path() + "none", "none does not exist"},
        {"game-host", ok + "--frames 1 --resources " + dir.path() + "a-file", "a-file is not a folder"},
        {"game-host", ok + "--frames 1 --resources " GAME_SOURCE_DIR "/data/sample",
         "data/sample is not a built resource folder"},
        {"devserver", "--bogus", "unknown option --bogus"},
        {"devserver", "--port", "--port needs a value"},
        {"devserver", "--port 99999", "--port \"99999\""},
        {"devserver", "--port -1", "--port \"-1\""},
        {"devserver", "--rcvbuf many", "--rcvbuf \"many\""},
        {"devserver", "--on \"22 explode\"", "cannot read rule \"22 explode\""},
        {"devserver", "--script " + dir.path() + "none", "cannot read the script"},
        {"devserver", "--script " + dir.path() + "rules", "rules:4: cannot read rule \"1 push 3 twice\""},
        {"devserver", "--on \"22 status 256\"", "cannot read rule \"22 status 256\""},
        {"devserver", "--on \"22 push 65536\"", "cannot read rule \"22 push 65536\""},
        {"devserver", "--on \"22 drop once more\"", "cannot read rule \"22 drop once more\""},
        {"devserver", "--experience lots", "--experience \"lots\""},
        {"devserver", "--stage-grade 2", "--stage-grade \"2\""},
        {"devserver", "--stage-grade 2:5", "--stage-grade \"2:5\""},
        {"devserver", "--port-file /proc/devserver-test/port", "cannot write the port file"},
    };
    for (const BadLine& c : cases) ExpectRefused(c);
}

TEST(GameHost, AWritableFolderThatCannotBeWrittenIsRefused) {
    testenv::TempDir dir;
    // Read-only for a user other than root; root writes into read-only folders.
    if (geteuid() != 0) {
        const std::string ro = dir.path() + "ro";
        ASSERT_EQ(mkdir(ro.c_str(), 0555), 0);
        // The folder exists, so creating it is not the problem and the refusal must come from the
        // attempt to write. The case below expects the other message, for a folder that cannot be
        // created.
        ExpectRefused({"game-host", "--frames 1 --writable " + ro, "cannot write to the writable folder"});
        // Gives the owner the right to write back before the temporary folder around it is cleared
        // away.
        chmod(ro.c_str(), 0755);
    }
    // A file in place of a folder on the way: nobody, root included, can create the folder below it.
    ASSERT_TRUE(testenv::WriteFile(dir.path() + "blocker", "x"));
    ExpectRefused({"game-host", "--frames 1 --writable " + dir.path() + "blocker/below",
                   "cannot create the writable folder"});
}

TEST(GameHost, HelpExplainsEveryOptionWithItsDefault) {
    for (const char* program : {"game-host", "devserver"}) {
        std::string out;
        // The error stream is left out on purpose of the search: help that was asked for has to
        // arrive on standard output, with exit code 0.
        const std::string cmd = std::string(GAME_BINARY_DIR) + "/" + program + " --help";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program;
        std::vector<std::string> options = {"--help"};
        if (std::string(program) == "game-host") {
            // The list holds more than option names: a default value, a unit and the built
            // resource folder's path must appear as well, so help that only names the options
            // fails.
            options.insert(options.end(), {"--resources",
                                           "--writable",
                                           "--size",
                                           "--frames",
                                           "--seconds",
                                           "--fixed-step",
                                           "--uid",
                                           "--server",
                                           "--lose-context-at",
                                           "--pause-at",
                                           "--resume-at",
                                           "--tap",
                                           "--back-at",
                                           "--trace",
                                           "--battle",
                                           "--campaign",
                                           "--seed",
                                           "default: 3",
                                           "--tour",
                                           "--new-account",
                                           "pixels",
                                           GAME_TEST_RESOURCES});
        } else {
            // The same idea for the server: a default and the units of its numbers are expected
            // beside the options.
            options.insert(options.end(),
                           {"--port", "--port-file", "--on", "--script", "--rcvbuf", "--no-character",
                            "--first-battle", "--experience", "--stage-grade", "--dump-requests",
                            "--watch-stdin", "--quiet", "default: 0", "milliseconds", "bytes"});
        }
        for (const std::string& o : options) EXPECT_NE(out.find(o), std::string::npos) << program << " " << o;
    }
}

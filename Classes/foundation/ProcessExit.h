// Ending the process from game code goes through here, so that tests can see the exit code instead.
#pragma once

namespace exit_seam {
using ExitFn = void (*)(int code);
void SetExit(ExitFn fn);  // tests only; nullptr restores the real exit
}  // namespace exit_seam

// Exit codes of the game's own fatal paths.
constexpr int kExitOk = 0;
constexpr int kExitDataTableFailed = 2;
constexpr int kExitStageDataFailed = 3;    // a stage's data cannot be played
constexpr int kExitUnknownHostStage = 64;  // the host asked for a stage the tables do not have (the host's
                                           // code for a command line that cannot be used)

// Ends the process with the code (returns only when a test replaced the exit).
void ExitProcess(int code);

// The host's tours, beside its campaign road. The screen tour (--tour): once the main menu takes input it
// opens, as a player would, every screen the main menu leads to (the party hub with its team, partners,
// strengthening, practice, rebirth, bags, sell, smelting, fragments, rewards, tasks, the secret shop and the
// friends with their requests and search; the lotteries; the shops; the hero and event maps; the duel menus
// and a duel played through its replay; the other menu with settings, help and mail), then logs out through
// the other menu and ends the process with 0 at the login scene. The new-account road (--new-account
// NAME): at the character creation it types the name and presses OK, plays the tutorial battle that follows
// with its dialogues and overlay tapped through, and ends with 0 once the menus take input after it.
// Each step is logged; a step that does not come within its time ends the process with kExitTourFailed.
// Widgets are pressed by touches through the dispatch at their place, as a player would; a widget off the
// screen, or a touch that brings nothing within kTouchAnswerMs, fails the tour.
#pragma once
#include <string>

class HostTour {
public:
    static constexpr int kExitTourFailed = 1;
    static constexpr double kStepLimitMs = 60000;     // from one step to the next
    static constexpr double kBattleLimitMs = 600000;  // from battle begin to the verdict
    static constexpr double kTouchAnswerMs = 20000;   // a touch's answer (a screen, a request's answer)

    // Set by the host before start-up; false and an empty name turn them off.
    static void SetScreens(bool on);
    static void SetNewAccount(const std::string& name);
    // Called once the director runs: follows the tour that is set once a frame from then on.
    static void Start();
};

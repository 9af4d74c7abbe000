// The campaign road for the host's --campaign option: once the main menu takes input, the road goes through
// the menus as a player would (the bar's battle button, the chapter of the stage, the stage's card and its
// battle button), lets the battle play on auto-play, skips through the result to the stage list and ends
// the process with 0 there. Each step is logged; a step that does not come within its time, or a lost
// battle, ends the process with kExitRoadFailed. The widgets are pressed by their own release handlers:
// the sample data has no pictures, so a touch at a widget's place cannot tell overlapping widgets apart.
#pragma once
#include <string>

class HostRoad {
public:
    static constexpr int kExitRoadFailed = 1;
    static constexpr double kStepLimitMs = 60000;     // from one step to the next
    static constexpr double kBattleLimitMs = 600000;  // from battle begin to the verdict

    // Set by the host before start-up: the stage id ("StageSmall" + number); empty turns it off.
    static void SetStage(const std::string& stageId);
    static const std::string& GetStage();
    // Called once the director runs: follows the road from then on, once a frame, when a stage is set; a
    // stage no campaign chapter has ends the process at once with kExitUnknownHostStage.
    static void Start();
};

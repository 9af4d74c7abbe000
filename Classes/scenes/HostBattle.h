// A battle entered straight after the user loading, for the host's --battle option: the stage is played with
// auto-play until its verdict, its waves, kills and verdict are logged, and the process then ends with 0.
#pragma once
#include <string>

namespace engine {
class Scene;
}

class HostBattle {
public:
    static constexpr int kAutoIntervalMs = 500;

    // Set by the host before start-up; an empty stage turns it off.
    static void SetStage(const std::string& stage);
    static const std::string& GetStage();
    // The battle scene of the stage, with its watcher, the first time it is asked for; null afterwards and
    // when no stage is set.
    static engine::Scene* TakeScene();
};

// A battle entered straight after the user loading, for the host's --battle option: the stage is played with
// auto-play until its verdict, its waves, kills and verdict are logged, and the process then ends with 0.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>

class BattleManager;
namespace engine {
class Scene;
}

// Follows the running battle once a frame for the host: taps through the story panels and the tutorial
// steps as a player would, switches auto-play on once the banner is over and logs the waves, the kills and
// the verdict.
class HostBattleWatch {
public:
    enum EVerdict { kRunning, kWon, kLost };
    explicit HostBattleWatch(std::string stage) : m_strStage(std::move(stage)) {}
    EVerdict Update();
    // Whether the tutorial overlay in this state waits for a tap (a picture sliding or idle does not).
    static bool IsTutorialTapWanted(int16_t state);

private:
    // The shown dialogue panel and a tutorial step that waits get a tap.
    static void TapThrough(BattleManager* m);

    std::string m_strStage;
    unsigned m_unWave = static_cast<unsigned>(-1);
    std::set<uint32_t> m_setKilled;
    EVerdict m_eVerdict = kRunning;
};

class HostBattle {
public:
    static constexpr int kAutoIntervalMs = 500;

    // Set by the host before start-up; an empty stage turns it off.
    static void SetStage(const std::string& stage);
    static const std::string& GetStage();
    // Once the tables are loaded: a stage they do not have ends the process at once, with one line.
    static void Start();
    // The battle scene of the stage, with its watcher, the first time it is asked for; null afterwards and
    // when no stage is set.
    static engine::Scene* TakeScene();
};

// A headless battle on the engine stand-in: opens the battle scene for a stage of the sample data, steps it
// frame by frame with a fixed frame time on a fake tick clock, feeds touches through the engine's dispatch
// (and so through the game layers'), and reads the manager's state. The battle random source is seeded from
// the test, so a battle replays exactly.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TestEnv.h"
#include "ui/CCTransform.h"
#include "support/UiTest.h"

namespace engine {
class Scene;
}
class BattleManager;
class BattleSence;
class CCGameLayer;

namespace battletest {

class BattleHarness {
public:
    static constexpr float kWinW = 640, kWinH = 1136;
    static constexpr uint64_t kDefaultSeed = 20250101;

    // Installs the fake clocks, the battle seed, the window, the sample tables (loaded once per process), the
    // scene that follows a battle and a team of one general without passive skills whose HP no test battle
    // spends by accident; every battle static starts clean.
    BattleHarness();
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Extra Stage rows (CSV lines of the sample's columns, one per line) on top of the sample's; a row id the
    // table has already is ignored. They stay for the rest of the test program, so give them ids of their
    // own.
    static bool AddStageRows(const std::string& rows);
    // The wave file of a stage the test adds: its whole text, the key line (stage id + ".csv") included. The
    // battles read it, with the sample's waves, from a stage pack of this harness searched before the sample
    // data; like the extra rows it stays for the rest of the test program.
    bool AddStageWaves(const std::string& stageId, const std::string& text);

    // Pictures for this harness's battles (the sample data has none, so every other picture is an empty
    // placeholder): an atlas of the frames, in the frame index until the harness goes. Before Open.
    void AddPictures(const std::string& atlas, const std::vector<uitest::FrameDef>& frames);

    // The frame rate the stepped frames come at (the tick clock moves 1000 / fps ms per frame).
    void SetFrameRate(float fps) { m_fFps = fps; }
    // The battle's seed (from the next Open on).
    void SetSeed(uint64_t seed);

    // The battle of a stage the stage menu chose (or, tutorial, the tutorial's own stage id) as the running
    // scene; the manager is built at once. Null when the scene has no battle layer.
    BattleSence* Open(const std::string& stageId, bool tutorial = false);
    // The same battle reached the way the game reaches it: through the transition scene (selector 2), or
    // through the tip scene's end (the tutorial battle).
    BattleSence* OpenThroughTransition(const std::string& stageId);
    BattleSence* OpenThroughTip();

    // Frames of the set rate; StepUntil stops at the first frame after which `done` holds (false: not within
    // `maxFrames`).
    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Taps the middle of the window before each frame until `done` holds after one (false: not within
    // `maxFrames`).
    bool TapUntil(const std::function<bool()>& done, int maxFrames);
    // Moves the tick clock without a frame (a stall before the next one).
    void Stall(double ms);
    // Touch phases at GL coordinates: 0 began, 1 moved, 2 ended, 3 cancelled.
    void Touch(int phase, float x, float y, int id = 0);

    // Every living enemy of the battle on the field loses all its HP.
    void KillEnemies();

    BattleSence* Sence() const;  // the battle layer of the running scene, or null
    BattleManager* Manager() const;
    std::string RunningSceneName() const;
    uint64_t NowMs() const;
    int Frames() const { return m_nFrames; }

    // The steps the manager takes (its Init and Run), from now on.
    void RecordSteps();
    const std::vector<std::string>& Steps() const;
    void ClearSteps();

private:
    void RunScene(engine::Scene* scene);
    bool WriteStagePack();
    // The folder searched before the sample data (stage packs, pictures), made on first use.
    const std::string& Root();
    float m_fFps = 60;
    int m_nFrames = 0;
    testenv::TempDir* m_pRoot = nullptr;
    std::string m_strIndex;  // frame index entries of the added pictures
};

// A touch area on a battle layer that records what reaches it: "b" for a touch that began on it, "e" for one
// that ended.
struct TouchProbe : CCTransform {
    TouchProbe(CCGameLayer* layer, float x, float y);
    ~TouchProbe() override;
    void TouchBegan(engine::Touch*, void*) override { log += "b"; }
    void TouchEnded(engine::Touch*, void*) override { log += "e"; }
    CCGameLayer* m_layer;
    std::string log;
};

// Fixture: a fresh engine with the sample data and one harness.
class BattleTest : public testenv::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    BattleHarness& H() { return *m_pHarness; }

private:
    BattleHarness* m_pHarness = nullptr;
};

}  // namespace battletest

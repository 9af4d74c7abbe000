// Fixture for the widget tests: a 640 x 1136 window, a running scene made current for the game layers, and
// small picture atlases with their frame index written to a temporary folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace engine {
class Scene;
}

namespace uitest {

struct FrameDef {
    std::string name;  // with ".png"
    float width, height;
};

class UiTest : public testenv::EngineTest {
protected:
    static constexpr float kWinW = 640, kWinH = 1136;
    void SetUp() override;
    void TearDown() override;

    // Writes atlas "<atlas>.plist" (texture "<atlas>.png", a real PNG) and indexes its frames.
    void AddAtlas(const std::string& atlas, const std::vector<FrameDef>& frames);
    // Rewrites the frame index with every atlas added so far.
    void WriteIndex();
    // Touch phases at GL coordinates: 0 began, 1 moved, 2 ended, 3 cancelled.
    void Touch(int phase, float x, float y, int id = 0);

    engine::Scene* m_scene = nullptr;
    testenv::TempDir m_data;
    std::string m_index = "{\"group\": [\"\"]";
};

// Installs a wall clock that reads *ms milliseconds and moves only when the test changes it (the fixture puts
// the real clock back).
void UseFakeWall(const int64_t* ms);

// Writes "<atlas>.plist" and its texture "<atlas>.png" (a real PNG) into the folder and appends the frames
// entries (each starting with ", ") to a frame index text.
bool WriteAtlas(const std::string& folder, const std::string& atlas, const std::vector<FrameDef>& frames,
                std::string& index);

// A PNG of the given size (plain grey pixels).
bool WritePng(const std::string& path, int width, int height);

}  // namespace uitest

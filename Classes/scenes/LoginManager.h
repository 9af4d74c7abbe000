// The login side of the scene road: the process-wide selector of the scene that follows, read by the scene
// that is about to leave (see LoadChangeScene for the transition scene's reading).
#pragma once
#include <cstdint>

class LoginManager {
public:
    static constexpr int8_t kSceneMainMenu = 1;
    static constexpr int8_t kSceneBattle = 2;
    static constexpr int8_t kSceneDuel = 3;
    static constexpr int8_t kSceneLogin = 4;

    static int8_t s_cChangeScene;
};

// Feeds arbitrary bytes as the answers of the login scene (the account check 22, a registration 5, a
// character 514 and the resource server 515) and of character creation (5, 22 and 514), each screen built
// once on a running scene as the game builds it. The first byte picks the screen and the answer; the rest is
// the body.
#include <cstddef>
#include <cstdint>

#include "game_fuzz.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "scenes/LoginManager.h"
#include "scenes/UserCreateManager.h"

namespace {

constexpr uint16_t kLoginAnswers[] = {LoginManager::kCmdAccountCheck, LoginManager::kCmdRegister,
                                      LoginManager::kCmdCreateUser, LoginManager::kCmdResServer};
constexpr uint16_t kCreationAnswers[] = {UserCreateManager::kCmdRegister, UserCreateManager::kCmdAccountCheck,
                                         UserCreateManager::kCmdCreate};

LoginManager& Login() {
    static LoginManager* const login = [] {
        game_fuzz::RunningScene();
        auto* made = new LoginManager();
        made->Init();
        return made;
    }();
    return *login;
}

UserCreateManager& Creation() {
    static UserCreateManager* const creation = [] {
        game_fuzz::RunningScene();
        auto* made = new UserCreateManager();
        made->Init();
        return made;
    }();
    return *creation;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoginManager& login = Login();
    UserCreateManager& creation = Creation();
    if (size < 1) return 0;
    SocketPacket packet(0);
    packet.append(data + 1, static_cast<unsigned>(size - 1));
    const unsigned pick = data[0] % (4 + 3);
    if (pick < 4) {
        packet.SetCommand(kLoginAnswers[pick]);
        LoginManager::RunRecvLogic(&packet, &login);
    } else {
        packet.SetCommand(kCreationAnswers[pick - 4]);
        UserCreateManager::RunRecvLogic(&packet, &creation);
    }
    game_fuzz::EndFrame();
    return 0;
}

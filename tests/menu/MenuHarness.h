// A harness for one menu: a menu manager with its layers and the tutorial overlay on a running scene, the
// model filled from the local server's sample account, the real logic client against that server (or
// packets injected by hand), and touches through the game layer's dispatch.
//
//     class MyMenuTest : public menutest::MenuHarness {};
//     TEST_F(MyMenuTest, Buys) {
//         ASSERT_TRUE(StartServer({"--on", "66 status 2"}));
//         auto* menu = Register<CCMyMenu>("MY_MENU");
//         Show("MY_MENU");
//         ASSERT_TRUE(PumpUntil([&] { return menu->Answered(); }));
//         Tap(menu->GetChild("BuyButton"));
//     }
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "support/DevServerProcess.h"

class CCGameLayer;
class CCGameMenu;
class CCTransform;
class CGuideLayer;
class MenuManger;
class SocketPacket;

namespace menutest {

class MenuHarness : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the local server with these arguments, connects the game client to it and logs the sample
    // account in, so that the model holds its player record. False (with a test failure) on any step.
    bool StartServer(const std::vector<std::string>& args = {});
    // Registers a menu made with `new` and Init; the manager owns it.
    template <class T>
    T* Register(const std::string& id) {
        T* menu = new T();
        menu->Init(m_manager.get());
        AddMenu(id, menu);
        return menu;
    }
    void AddMenu(const std::string& id, CCGameMenu* menu);
    // Switches to a menu as a button with that target would.
    void Show(const std::string& id);
    // One frame: every registered menu's update, the menus' scrolling list, the answer clock, at most one
    // received packet offered to every menu, then the engine's frame.
    void Frame();
    // Frames until the condition holds; false after a bound that only catches a hang.
    bool PumpUntil(const std::function<bool()>& done);
    // Offers a packet to every registered menu, each reading it from the start of its body.
    void Offer(SocketPacket& packet);
    // A received packet of this command and body, offered at once.
    void Inject(uint16_t command, const std::vector<unsigned char>& body);
    // A press and release at the widget's place.
    void Tap(const CCTransform* widget);
    // A press at the widget's place held over frames until the condition holds (a long press fires while
    // the finger stays down), then released; false when the condition never came.
    bool Hold(const CCTransform* widget, const std::function<bool()>& done);

    MenuManger* Manager() const { return m_manager.get(); }
    CGuideLayer* Guide() const { return m_pGuide; }
    const testenv::DevServerProcess* Server() const { return m_server.get(); }
    // A line to the running server: a rule to add (for example "19 status 4 once"), or "release".
    bool TellServer(const std::string& line) { return m_server && m_server->Tell(line); }
    // Commands offered to the menus so far, in order.
    const std::vector<uint16_t>& Offered() const { return m_offered; }

private:
    static void OnPacket(SocketPacket* packet, void* harness);

    std::unique_ptr<MenuManger> m_manager;
    std::unique_ptr<testenv::DevServerProcess> m_server;
    std::vector<CCGameMenu*> m_menus;  // owned by the manager
    std::vector<uint16_t> m_offered;
    CGuideLayer* m_pGuide = nullptr;
    bool m_bLoggedIn = false;
};

}  // namespace menutest

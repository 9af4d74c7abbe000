// Fixture of the menu manager tests: the menu fixture, a player record of known values, a tick clock that
// runs on from the real one plus an offset the test moves (so a 30 s answer clock passes at once), the
// duel's menus registered, and helpers to build the whole manager, talk to the local server and pump frames.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MenuTest.h"
#include "menu/MenuManger.h"
#include "support/DevServerProcess.h"

class SocketPacket;

namespace menutest {

// A peer on loopback that takes the connection and never answers, so every request stays awaited until
// the test hands its answer over. The backlog holds the connection made again after every time-out.
class SilentPeer {
public:
    SilentPeer();
    ~SilentPeer();
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    unsigned short port() const { return m_port; }

private:
    int m_fd = -1;
    unsigned short m_port = 0;
};

class ManagerTest : public MenuTest {
protected:
    static constexpr int kInterval = 300;  // the sample record's power interval, seconds

    void SetUp() override;
    void TearDown() override;

    // The manager with its whole shell and every menu, as the main-menu scene builds it.
    MenuManger& Build();
    // Input open and the first menu shown, as one second after the scene starts.
    MenuManger& BuildShown();
    void Connect(const testenv::DevServerProcess& server);
    // Connects the game client to a peer that never answers, so every request stays awaited.
    void ConnectSilent();
    // Sends a request of the command awaited (to the silent peer): its answer is the test's to give.
    void Await(uint16_t command);

    // The tick clock jumps ahead.
    static void AdvanceTick(uint32_t ms);
    // Frames of the manager until the condition holds; false after 20 s.
    bool PumpUntil(const std::function<bool()>& done);
    // Waits, running no frame, until the client holds n received packets.
    static bool WaitQueued(size_t n);
    // Waits until the server's log holds the text n times.
    static bool ServerSaw(const testenv::DevServerProcess& server, const std::string& text, size_t n = 1);
    static size_t Count(const std::string& text, const std::string& part);

    static SocketPacket* Packet(uint16_t command);

    std::unique_ptr<MenuManger> m_manager;
    std::unique_ptr<SilentPeer> m_silent;
};

// A menu that records what it is offered and what it sees of the manager when it is updated.
class ProbeMenu : public RecordingMenu {
public:
    using RecordingMenu::RecordingMenu;
    void FixedUpdate() override;
    void OnRecvPacket(SocketPacket* packet) override;
    std::function<std::string()> snapshot;  // appended to each record when set
    std::vector<uint8_t> firstBytes;        // the first body byte of every packet offered
};

}  // namespace menutest

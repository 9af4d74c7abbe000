/*
 * Builds a complete MenuManger over a player record of fixed values and drives it by hand, against
 * either the local server or a loopback peer that stays silent. SetUp and TearDown put back the
 * process-wide state the tests share: GameInfo, its logic client, the two tip singletons and the
 * tick source. A test calls Build or BuildShown, then Connect or ConnectSilent, and only then
 * Await, which needs both a manager and a connection. The waiting helpers poll against the steady
 * clock, so a jump made by AdvanceTick does not shorten them.
 */
#include "ManagerTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/QvoTimeUtil.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "pvp/menus/PvpMenus.h"

namespace menutest {

namespace {
std::atomic<uint32_t> g_tickOffset{0};
uint32_t OffsetTick() {
    static const auto start = std::chrono::steady_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return static_cast<uint32_t>(ms) + 100000 + g_tickOffset.load();
}
// Long enough to catch only a hang; the helpers return as soon as their condition holds.
constexpr auto kWaitLimit = std::chrono::seconds(20);
}  // namespace

void ManagerTest::SetUp() {
    MenuTest::SetUp();
    // The shell's pictures, so that its widgets have their sizes.
    AddAtlas("MainUI", {{"MainFrameTop.png", 640, 120},
                        {"MainTitlePanel.png", 400, 60},
                        {"MainFrameBottom.png", 640, 112},
                        {"MainFrameBottomRoll.png", 640, 40},
                        {"MainButtonParty.png", 100, 90},
                        {"MainButtonBattle.png", 100, 90},
                        {"MainButtonDuel.png", 100, 90},
                        {"MainButtonLottery.png", 100, 90},
                        {"MainButtonJade.png", 100, 90},
                        {"MainButtonOhter.png", 100, 90},
                        {"MainFrameTopAdd.png", 40, 40},
                        {"MainFrameTopVipGray.png", 60, 60}});
    AddAtlas("MainTipNum",
             {{"MainTipNum0.png", 30, 30}, {"MainTipNum4.png", 30, 30}, {"MainTipNumn.png", 30, 30}});
    // Zeroed before the clock is installed, since the offset is shared by the tests of one
    // process.
    g_tickOffset = 0;
    clock_seam::SetTick(OffsetTick);
    pvp_menus::Register();
    MarqueeInfoManager::Instance()->Reset();
    SynthesisTips::Instance()->Reset();
    // s_gameInfo is one object for the whole process, so fields an earlier test may have changed
    // are set back one by one. A new test that changes another field has to add it here.
    GameInfo& g = GameInfo::s_gameInfo;
    g.m_sBattleResult = 0;
    g.m_bChanged = 0;
    g.m_byMonthReward = 0;
    g.m_nSoldierUpgradeState = 0;
    g.m_nSoldierUpgradeBagId = -1;
    g.m_unSoldierUpgradeValue = 0;
    g.m_strCurMapMenu.clear();
    g.m_strCurStageMenu.clear();
    g.m_strSelChapter.clear();
    g.m_strSelStage.clear();
    SGameUserInfo& u = g.m_userInfo;
    u.m_strUserName = "Tester";
    // Power at 10 of 50 and, below, experience at 10 of 100 leave room to move both up and down.
    u.m_nPower = 10;
    u.m_nPowerMax = 50;
    u.m_nBaseValue24 = kInterval;
    u.SetPowerCD(0);
    u.m_dLevel = 3;
    u.m_nExp = 10;
    u.m_nNextExp = 100;
    u.m_dMoney = 1000;
    u.m_dPremium = 0;
    u.m_dLotteryPoints = 0;
    u.m_dDuelPoints = 0;
    u.m_dBagSize = 4;
    u.m_dSoldierUpgrade = 0;
    u.m_llDailyTime = 0;
}

// The manager goes first, while the client and singletons it works with still exist. The callback
// is cleared before the client is deleted. m_silent is left to the fixture's destruction, so the
// peer outlasts the client connected to it.
void ManagerTest::TearDown() {
    m_manager.reset();
    GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    GameInfo::s_gameInfo.DeleteLogicClient();
    MarqueeInfoManager::Instance()->Reset();
    SynthesisTips::Instance()->Reset();
    MenuManger::s_bUnLoginChangeScene = false;
    MenuTest::TearDown();
}

MenuManger& ManagerTest::Build() {
    // On a second call the new manager is constructed before the old one is destroyed, and
    // references returned earlier then dangle.
    m_manager = std::make_unique<MenuManger>();
    m_manager->InitMenu();
    return *m_manager;
}

MenuManger& ManagerTest::BuildShown() {
    Build();
    m_manager->InitFriend();
    return *m_manager;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on unless
// it checks for a fatal failure.
void ManagerTest::Connect(const testenv::DevServerProcess& server) {
    ASSERT_TRUE(server.ok());
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", server.port()));
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    // A true result from Connect does not yet mean the link is up, hence the polling; the
    // assertion after the loop tells success from a time-out.
    while (!client->IsConnected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(client->IsConnected());
}

// The port is left at zero in the address, so the system picks a free one and getsockname reads it
// back. accept is not called: the kernel completes the handshake for a listening socket, which is
// enough for the client to count as connected. On any failure m_port stays 0, which ConnectSilent
// checks.
SilentPeer::SilentPeer() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(m_fd, 256) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        return;
    m_port = ntohs(at.sin_port);
}

SilentPeer::~SilentPeer() {
    if (m_fd >= 0) ::close(m_fd);
}

void ManagerTest::ConnectSilent() {
    // Kept in a member because the listening socket closes with the object.
    m_silent = std::make_unique<SilentPeer>();
    ASSERT_NE(m_silent->port(), 0);
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", m_silent->port()));
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    while (!client->IsConnected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(client->IsConnected());
}

// Checks both that the packet was sent and that the manager now waits for its answer, so a later
// time-out or answer test starts from a known state.
void ManagerTest::Await(uint16_t command) {
    ASSERT_TRUE(m_manager);
    ASSERT_GT(m_manager->SendPacket(Packet(command), true), 0);
    ASSERT_TRUE(m_manager->IsAwaitingAnswer());
}

void ManagerTest::AdvanceTick(uint32_t ms) {
    g_tickOffset += ms;
}

bool ManagerTest::PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    // The condition is tested before the first frame, so one that already holds runs none. Without
    // a manager this only waits.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (m_manager) m_manager->FixedUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool ManagerTest::WaitQueued(size_t n) {
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    // At least n packets are enough. No frame runs, so this loop takes none out of the queue.
    while (GameInfo::s_gameInfo.GetClient()->GetRecvQueueSize() < n) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

size_t ManagerTest::Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool ManagerTest::ServerSaw(const testenv::DevServerProcess& server, const std::string& text, size_t n) {
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    // The whole log is counted from its start, so to wait for a second request of the same text
    // pass n = 2, not 1.
    while (Count(server.log(), text) < n) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

SocketPacket* ManagerTest::Packet(uint16_t command) {
    auto* p = new SocketPacket();
    p->SetCommand(command);
    return p;
}

void ProbeMenu::FixedUpdate() {
    calls.push_back(snapshot ? "FixedUpdate " + snapshot() : "FixedUpdate");
}

void ProbeMenu::OnRecvPacket(SocketPacket* packet) {
    calls.push_back(snapshot ? "OnRecvPacket " + snapshot() : "OnRecvPacket");
    uint8_t first = 0;
    *packet >> first;
    firstBytes.push_back(first);
}

}  // namespace menutest

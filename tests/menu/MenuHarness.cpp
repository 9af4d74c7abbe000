/*
 * Puts a few registered menus on a running scene and feeds them packets, touches and frames.
 * Packets come from the real client through OnPacket, or from Inject, and both end in Offer, which
 * shows each one to the menus in order of registration. Frame is the single step that moves
 * everything, and PumpUntil, Hold and StartServer's login wait are built on it.
 */
#include "MenuHarness.h"

#include <chrono>
#include <thread>

#include "menu/CCGameMenu.h"
#include "menu/guide/CGuideLayer.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"

namespace menutest {

namespace {
constexpr uint16_t kLogin = 1;
constexpr auto kPumpBound = std::chrono::seconds(20);
}  // namespace

void MenuHarness::SetUp() {
    MenuTest::SetUp();
    m_pGuide = CGuideLayer::create();
    m_scene->addChild(m_pGuide, -3);
    m_manager = std::make_unique<MenuManger>();
    m_manager->InitLayers();
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&MenuHarness::OnPacket, this);
}

// The callback is cleared first so that no packet reaches a harness being taken apart. Resetting
// the manager destroys the menus, so the pointers in m_menus must not be used after it.
void MenuHarness::TearDown() {
    GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    GameInfo::s_gameInfo.DeleteLogicClient();
    m_manager.reset();
    m_server.reset();
    MenuTest::TearDown();
}

bool MenuHarness::StartServer(const std::vector<std::string>& args) {
    m_server = std::make_unique<testenv::DevServerProcess>(args);
    EXPECT_TRUE(m_server->ok());
    // EXPECT only records a failure, and ASSERT cannot be used in a function returning bool, so
    // the early return is written out.
    if (!m_server->ok()) return false;
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    client->SetCallBack(&MenuHarness::OnPacket, this);
    EXPECT_TRUE(client->Connect("127.0.0.1", m_server->port()));
    auto* login = new SocketPacket();
    login->SetCommand(kLogin);
    *login << std::string(GameInfo::kProtocolVersion) << std::string("sample-account");
    for (int i = 0; i < 6; ++i) *login << std::string("nil");
    EXPECT_EQ(client->Send(login, true), CCSocketClient::kSendWritten);
    // Cleared after sending without losing the answer, because received packets are handled inside
    // Frame, which first runs in the pump below.
    m_bLoggedIn = false;
    EXPECT_TRUE(PumpUntil([this] { return m_bLoggedIn; }));
    return m_bLoggedIn;
}

void MenuHarness::AddMenu(const std::string& id, CCGameMenu* menu) {
    m_manager->AddGameMenu(id, menu);
    // Only a menu the manager really holds under this id is tracked, since m_menus does not own
    // what it points to.
    if (m_manager->GetGameMenu(id) == menu) m_menus.push_back(menu);
}

void MenuHarness::Show(const std::string& id) {
    // The id OnChangeMenu returns becomes current, which need not be the one asked for.
    m_manager->SetCurMenuId(m_manager->OnChangeMenu(m_manager->GetCurMenuId(), id));
}

void MenuHarness::OnPacket(SocketPacket* packet, void* harness) {
    auto* self = static_cast<MenuHarness*>(harness);
    // Until login succeeds its answer is kept from the menus; a later packet of the same command
    // is offered like any other. A zero state leaves the flag false, so StartServer runs into its
    // time limit.
    if (packet->GetCommand() == kLogin && !self->m_bLoggedIn) {
        unsigned char state = 0;
        *packet >> state;
        if (state) GameInfo::s_gameInfo.LoadUserInfo(packet);
        self->m_bLoggedIn = state != 0;
        return;
    }
    self->Offer(*packet);
}

void MenuHarness::Offer(SocketPacket& packet) {
    m_offered.push_back(packet.GetCommand());
    const uint32_t body = packet.rpos();  // a received packet keeps its frame head before the body
    for (CCGameMenu* menu : m_menus) {
        // Each menu's reading moves the shared position, so it is put back to the body for the
        // next one. A handler must not add a menu here, as that could invalidate the loop over
        // m_menus.
        packet.rpos(body);
        menu->RecvPacket(&packet);
    }
}

void MenuHarness::Inject(uint16_t command, const std::vector<unsigned char>& body) {
    // The packet lives on the stack, so a menu must not keep its pointer. OnPacket is bypassed, so
    // even an injected login command reaches the menus.
    SocketPacket packet(0);
    packet.SetCommand(command);
    packet.append(body.data(), static_cast<unsigned>(body.size()));
    Offer(packet);
}

// Updates and the answer clock run before the received packet, so a menu's Update sees the effect
// of an answer one frame later, and a wait already over its bound is checked before a queued
// answer.
void MenuHarness::Frame() {
    for (CCGameMenu* menu : m_menus) menu->Update();
    m_manager->OnTimeOut();
    GameInfo::s_gameInfo.GetClient()->RunRecvLogic();
    testenv::StepFrames(1);
}

bool MenuHarness::PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kPumpBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void MenuHarness::Tap(const CCTransform* widget) {
    ASSERT_NE(widget, nullptr);
    const float x = widget->GetRenderPositionX() + widget->GetOffsetPointX();
    const float y = widget->GetRenderPositionY() + widget->GetOffsetPointY();
    Touch(0, x, y);
    Touch(2, x, y);
}

bool MenuHarness::Hold(const CCTransform* widget, const std::function<bool()>& done) {
    EXPECT_NE(widget, nullptr);
    if (!widget) return false;
    const float x = widget->GetRenderPositionX() + widget->GetOffsetPointX();
    const float y = widget->GetRenderPositionY() + widget->GetOffsetPointY();
    Touch(0, x, y);
    const bool came = PumpUntil(done);
    // The release is sent even when the condition never came, at the point pressed, so no touch
    // stays down and a widget that has moved or gone is not read again.
    Touch(2, x, y);
    return came;
}

}  // namespace menutest

// The order of the menu manager's frame, seen from a menu: what has happened already when the menus are
// updated and when a packet is offered to them, and what has happened by the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagerTest.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

using menutest::ManagerTest;
using menutest::ProbeMenu;

int64_t LocalMs(int day, int hour, int minute) {
    return static_cast<int64_t>(testenv::LocalTime(2026, 6, day, hour, minute, 0)) * 1000;
}

TEST_F(ManagerTest, FrameRunsItsStepsInOrder) {
    testenv::DevServerProcess server({"--on", "18 drop"});
    Connect(server);
    SetWallMs(LocalMs(9, 23, 50));
    MenuManger& m = BuildShown();
    GameInfo& g = GameInfo::s_gameInfo;
    SGameUserInfo& u = g.m_userInfo;
    auto* probe = new ProbeMenu();
    probe->Init(&m);
    m.AddGameMenu("AAA_PROBE", probe);
    probe->snapshot = [&] {
        return "p=" + std::to_string(u.m_nPower) +
               " y=" + std::to_string(int(m.GetBottomBar()->GetPositionY())) +
               " c=" + std::to_string(g.m_bChanged) + " d=" + std::to_string(u.m_llDailyTime) +
               " m=" + std::to_string(MarqueeInfoManager::Instance()->GetPlayState()) +
               " t=" + std::to_string(SynthesisTips::Instance()->GetTips().size()) +
               " o=" + std::to_string(m.GetSendTimeOutPopup() && m.GetSendTimeOutPopup()->IsShown());
    };
    m.FixedUpdate();  // the day is stored; the countdown's first point comes back
    const std::string day = std::to_string(u.m_llDailyTime);
    ASSERT_EQ(u.m_nPower, 11);

    // One frame with something due at every step: power (50 minutes later), the bar's slide, a packet for
    // the menus that answers the awaited request, the day's turn, a broadcast, a tip and a changed record.
    m.SendPacket(Packet(22), true);
    ASSERT_TRUE(WaitQueued(1));
    SetWallMs(LocalMs(10, 0, 40));
    m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), "PARTY_GENERAL"));
    MarqueeInfoManager::Instance()->Reset();
    MarqueeNetMsg msg;
    msg.m_strKey = "BreakingNewsServer_1";
    MarqueeInfoManager::Instance()->AddServerMsg(msg);
    SynthesisTips::Instance()->PushTip("General", "Player", true);
    g.m_bChanged = 1;
    probe->calls.clear();
    m.FixedUpdate();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{
                                "FixedUpdate p=11 y=56 c=1 d=" + day + " m=0 t=1 o=0",
                                "OnRecvPacket p=21 y=52 c=1 d=" + day + " m=0 t=1 o=0",
                            }));
    EXPECT_EQ(probe->snapshot(),
              "p=21 y=52 c=0 d=" + std::to_string(LocalMs(10, 0, 10) / 1000) + " m=2 t=0 o=0");

    // The answer clock is checked before the menus are updated.
    m.SendUpdateUserInfo(GameInfo::kMaskBase, "PARTY");
    ASSERT_TRUE(ServerSaw(server, "dropping request 18"));
    AdvanceTick(31000);
    probe->calls.clear();
    m.FixedUpdate();
    ASSERT_FALSE(probe->calls.empty());
    EXPECT_NE(probe->calls.front().find(" o=1"), std::string::npos) << probe->calls.front();
}

}  // namespace

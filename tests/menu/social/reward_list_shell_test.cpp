// The reward cards in the manager's own scrolling list: cards replaced while the list holds them are let go
// by the list first.
#include <gtest/gtest.h>

#include <vector>

#include "menu/lists/CCMenuButtonList.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/ManagerTest.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/CCRewardEventMenu.h"
#include "net/SocketPacket.h"

namespace {

using menutest::ManagerTest;

TEST_F(ManagerTest, ASecondEventListWhileInReplacesTheCardsTheListHeld) {
    MenuManger& m = BuildShown();
    m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), CCRewardEventMenu::kMenuId));
    auto* menu = dynamic_cast<CCRewardEventMenu*>(m.GetGameMenu(CCRewardEventMenu::kMenuId));
    ASSERT_NE(menu, nullptr);
    // One event reward "E1" with one item of type 1, count "5".
    const std::vector<unsigned char> body = {0, 0, 0, 1, 0, 0, 0, 2, 'E', '1', 0,
                                             0, 0, 0, 1, 1, 0, 0, 0, 1,   '5'};
    for (int round = 0; round < 2; ++round) {
        SocketPacket* list = Packet(CCRewardEventMenu::kCmdList);
        list->append(body.data(), static_cast<unsigned>(body.size()));
        menu->OnRecvPacket(list);
        delete list;
        ASSERT_EQ(menu->GetCards().size(), 1u);
        for (int i = 0; i < 10; ++i) m.FixedUpdate();
        EXPECT_EQ(m.GetMenuList()->GetChild("0"), static_cast<CCTransform*>(menu->GetCards()[0]));
    }
}

}  // namespace

// The duel against the local server, headless: from the main menu to the opponents, the duel request (40),
// the replay scene played to its end without a request of its own, and back to the duel menu.
#include <gtest/gtest.h>

#include <string>

#include "battle/hud/CBattleVeil.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "pvp/replay/BattlePlayer.h"
#include "pvp/menus/CCDuelMenu.h"
#include "pvp/replay/CPVPScene.h"
#include "pvp/replay/CUILayer.h"
#include "pvp/menus/DuelSnatchMode.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "pvp/menus/PvpMenus.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"
#include "scenes/LoginSence.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "scenes/LogsScene.h"
#include "scenes/MenuScene.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCMenuClickButton.h"

namespace {

class DuelEndToEnd : public testenv::SceneRoadTest {
protected:
    void TearDown() override {
        LoadChangeScene::SetDuelScene(nullptr);
        SceneRoadTest::TearDown();
        BattlePlayer::Release();
        PVPManager::Release();
        PVPInfoManager::Release();
    }
    MenuManger* Menus() const {
        auto* scene = Layer<MenuScene>();
        return scene ? scene->GetMenuManger() : nullptr;
    }
    static CPVPScene* Replay() {
        return dynamic_cast<CPVPScene*>(engine::Director::getInstance().getRunningScene());
    }
    size_t Sent(uint16_t command) const {
        size_t n = 0;
        for (const auto& r : Requests()) n += r.command == command;
        return n;
    }
    DuelSnatchMode* Rivals() const {
        return Menus() ? dynamic_cast<DuelSnatchMode*>(Menus()->GetGameMenu(DuelSnatchMode::kMenuId))
                       : nullptr;
    }
};

TEST_F(DuelEndToEnd, ADuelIsReplayedToItsEndAndLeavesForTheDuelMenu) {
    LoadChangeScene::SetDuelScene(&CPVPScene::scene);
    pvp_menus::Register();  // as the start-up does
    ASSERT_TRUE(StartServer());
    Start(LogsScene::Scene());
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoginSence"; }));
    ASSERT_TRUE(FrameUntil([this] {
        auto* sence = Layer<LoginSence>();
        return sence && sence->GetManager() && sence->GetManager()->GetStartButton()->IsShown();
    }));
    Tap(Layer<LoginSence>()->GetManager()->GetStartButton());
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "MenuScene" && Menus(); }));

    // The duel menu with its ranking and duels left, the opponents, then the duel against the weak one.
    ASSERT_TRUE(FrameUntil([this] { return Menus()->GetCurMenuId() != ""; }));
    Menus()->OnChangeMenu(Menus()->GetCurMenuId(), CCDuelMenu::kMenuId);
    ASSERT_TRUE(FrameUntil([this] {
        auto* menu = dynamic_cast<CCDuelMenu*>(Menus()->GetGameMenu(CCDuelMenu::kMenuId));
        return menu && menu->getDuelCount() > 0;
    }));
    Menus()->OnChangeMenu(CCDuelMenu::kMenuId, DuelSnatchMode::kMenuId);
    ASSERT_TRUE(FrameUntil([this] { return Rivals() && !Rivals()->GetRows().empty(); }));
    const auto& records = Rivals()->GetRecords();
    size_t weak = records.size();
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].m_strAccount == "rival-weak") weak = i;
    ASSERT_LT(weak, records.size());
    auto* duel = dynamic_cast<CCMenuClickButton*>(Rivals()->GetRows()[weak]->GetChild("SnatchMode_Duel"));
    ASSERT_NE(duel, nullptr);
    const size_t duels = Sent(DuelSnatchMode::kCmdDuel);
    duel->OnEnded();

    // Through the transition scene into the replay; it asks the server for nothing.
    ASSERT_TRUE(FrameUntil([] { return Replay() != nullptr; }));
    EXPECT_EQ(Sent(DuelSnatchMode::kCmdDuel), duels + 1);
    const size_t sent = Requests().size();
    ASSERT_TRUE(PVPInfoManager::Instance()->isDuelWon());
    EXPECT_EQ(PVPInfoManager::Instance()->getFightRound(), 2);  // the weak rival falls in two rounds
    EXPECT_EQ(BattlePlayer::Instance()->getCurrentStep(), 1);
    ASSERT_TRUE(FrameUntil([] { return BattlePlayer::Instance()->getCurrentStep() == -1; }, 120));
    CUILayer* ui = Replay()->getUILayer();
    EXPECT_TRUE(ui->getBanner(true)->isVisible());
    EXPECT_TRUE(ui->getItem(CUILayer::kItemExit)->isVisible());
    EXPECT_EQ(Requests().size(), sent);

    // Exit: the main menu opens the duel menu first.
    ui->getItem(CUILayer::kItemExit)->activate();
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "MenuScene" && Menus(); }));
    ASSERT_TRUE(FrameUntil([this] { return Menus()->GetCurMenuId() == "DUEL"; }));
}

}  // namespace

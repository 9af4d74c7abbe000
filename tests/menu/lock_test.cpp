// Feature locks: open at their level, drawn once their control is in place, the explanation shown only
// while the finger is on the mark, and the control under a mark never reached.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Sprite.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/guide/CLockLayer.h"
#include "menu/guide/CLockLayer_1.h"
#include "menu/guide/GuideManager.h"
#include "menu/guide/LockManager.h"
#include "menu/MenuManger.h"
#include "support/SampleTables.h"
#include "support/TestEnv.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"

namespace {

using menutest::RecordingMenu;

// Fixture for feature locks. The table rows name controls by path, root key first and child key
// second, as in "LockRoot;Btn". LockManager compares each row's level with the player's and hands
// closed locks to the lock layer, which draws the marks and takes the touches. Both managers are
// singletons, so they are reset before use.
class LockTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("LockTest", {{"LockBtn.png", 100, 60}});
        AddAtlas("MainUnlock", {{"FrameChooseButtonLock.png", 40, 40}, {"LockInfo.png", 300, 200}});
        WriteIndex();
        // Unlock levels are 10, 12, 5 and 20. The last row has target type 3, which is expected
        // never to lock, whatever the level.
        ASSERT_TRUE(testenv::AddTableRows(CGameTable::s_gameTable.m_MainUnlockInfo,
                                          "ID,Details,UnlockLv,UnitPic,PlistPic,LockPic,LockPist,TargetType\n"
                                          "T1,LockRoot;Btn,10,LockInfo,,,,1\n"
                                          "T2,LockRoot;Slot,12,LockInfo,,,,10\n"
                                          "T3,LockRoot;Other,5,LockInfo,,,,1\n"
                                          "T4,LockRoot;Odd,20,LockInfo,,,,3\n"));
        GuideManager::Instance()->Reset();
        m_locks = LockManager::Instance();
        m_locks->Reset();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_menu = new RecordingMenu("LOCK_MENU");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("LOCK_MENU", m_menu);
        m_layer = CLockLayer::create();
        m_scene->addChild(m_layer, -12);
        m_root = std::make_unique<CCTransform>();
        m_button = AddButton("Btn", 320, 500);
        m_other = AddButton("Other", 320, 200);
        m_odd = AddButton("Odd", 100, 100);
        m_slot = CCStrengthenEmptyButton::create(m_manager->GetLayer(EPRIORITY_UI_15));
        ASSERT_TRUE(m_root->AddChildTransform("Slot", m_slot));
        m_slot->SetLocalPos(500, 800);
        // Ties the root key of the table paths to this tree and to the menu that owns it; GetNode
        // stops finding the controls once that menu is gone.
        m_locks->AddRootNode("LockRoot", m_root.get(), m_menu);
    }
    void TearDown() override {
        m_root.reset();
        m_locks->Reset();
        // May already be empty, as one test drops the manager itself; resetting an empty pointer
        // does nothing.
        m_manager.reset();
        MenuTest::TearDown();
    }
    CCMenuClickButton* AddButton(const std::string& key, float x, float y) {
        CCMenuClickButton* b =
            CCMenuClickButton::create("LockTest", "LockBtn.png", m_manager->GetLayer(EPRIORITY_UI_15));
        b->OnInit(m_menu, "");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(m_root->AddChildTransform(key, b));
        b->SetLocalPos(x, y);
        b->OnShow();
        return b;
    }
    // Collected in a set, so the tests compare which marks are drawn and not the order in which
    // they were added.
    std::set<std::string> Drawn() const {
        std::set<std::string> paths;
        for (const auto& entry : m_layer->GetRects()) paths.insert(entry.first);
        return paths;
    }
    void TapAt(float x, float y) {
        // Phase 0 puts the finger down and phase 2 lifts it; the holding test sends the two
        // separately.
        Touch(0, x, y);
        Touch(2, x, y);
    }

    LockManager* m_locks = nullptr;
    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_menu = nullptr;
    CLockLayer* m_layer = nullptr;
    std::unique_ptr<CCTransform> m_root;  // owns the controls
    CCMenuClickButton* m_button = nullptr;
    CCMenuClickButton* m_other = nullptr;
    CCMenuClickButton* m_odd = nullptr;
    CCStrengthenEmptyButton* m_slot = nullptr;
};

struct LevelCase {
    const char* name;
    int level;
    std::set<std::string> drawn;
};

// A lock is open once the player's level reaches its own. At level 10 the locks for 5 and 10 are
// open and only the slot, at 12, is still drawn; at 4 three marks are drawn.
TEST_F(LockTest, ControlsOpenAtTheirLevel) {
    const LevelCase cases[] = {
        {"below every level", 4, {"LockRoot;Btn", "LockRoot;Other", "LockRoot;Slot"}},
        {"at a lock's level it is open", 10, {"LockRoot;Slot"}},
        {"above every level", 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_locks->InitInfo();
        m_locks->UpdateLock(c.level);
        m_locks->DoLock();
        EXPECT_EQ(Drawn(), c.drawn);
        EXPECT_EQ(m_layer->GetLockCount(), static_cast<int>(c.drawn.size()));
        // With no marks left the layer must also stop taking touches, not just be empty, or it
        // could still stand in front of open controls.
        EXPECT_EQ(m_layer->isTouchEnabled(), !c.drawn.empty());
        EXPECT_EQ(m_layer->isVisible(), !c.drawn.empty());
        // The explanation picture is reported only while the lock is closed: levels 4 and 10 give
        // "LockInfo", level 30 gives an empty string.
        EXPECT_EQ(m_locks->GetLelInfo("LockRoot;Slot"), c.level < 12 ? "LockInfo" : "");
    }
    EXPECT_EQ(m_locks->GetLelInfo("LockRoot;Odd"), "");  // kind 3 never locks, and level 30 opened it
}

// UpdateLock decides which locks wait, and DoLock draws those whose control is visible and has
// stopped moving. The rest keep waiting for a later DoLock.
TEST_F(LockTest, AMarkIsDrawnOnceItsControlIsInPlace) {
    m_locks->InitInfo();
    m_other->OnHide();
    m_button->SlideMoveY(0, true);  // still sliding in
    m_locks->UpdateLock(1);
    EXPECT_EQ(m_locks->GetWaitingCount(), 2u);  // the hidden control does not count
    m_locks->DoLock();
    EXPECT_EQ(Drawn(), (std::set<std::string>{"LockRoot;Slot"}));
    m_button->SlideMoveY(0, false);
    // No new update is needed here: the button's lock was still waiting and is drawn as soon as
    // the slide is over.
    m_locks->DoLock();
    EXPECT_EQ(Drawn(), (std::set<std::string>{"LockRoot;Btn", "LockRoot;Slot"}));
    // The button's position is its centre: 320 - 50 and 500 - 30 give the corner, and the size is
    // that of the picture.
    EXPECT_EQ(m_layer->GetRects().at("LockRoot;Btn"), engine::Rect(270, 470, 100, 60));
    m_locks->DoLock();
    EXPECT_EQ(m_layer->GetLockCount(), 2);  // once
    m_other->OnShow();
    m_locks->UpdateLock(1);  // each update draws the closed locks on screen again
    m_locks->DoLock();
    // Two marks were already drawn and were considered again, so 3 shows that only the missing one
    // was added.
    EXPECT_EQ(m_layer->GetLockCount(), 3);
}

TEST_F(LockTest, HoldingAMarkShowsItsExplanationAndTheControlNeverGetsTheTap) {
    m_locks->InitInfo();
    // Level 6 is past the other button's 5 but below 10 and 12, so one control is open while two
    // stay locked.
    m_locks->UpdateLock(6);  // the other control is open
    m_locks->DoLock();
    ASSERT_EQ(Drawn(), (std::set<std::string>{"LockRoot;Btn", "LockRoot;Slot"}));
    // The explanation already exists when the mark is drawn and only its visibility changes with
    // the touch.
    engine::Sprite* info = m_layer->GetInfo("LockRoot;Btn");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isVisible());

    Touch(0, 320, 500);
    EXPECT_EQ(m_layer->GetPressedPath(), "LockRoot;Btn");
    EXPECT_FALSE(info->isVisible());  // from the next frame on
    testenv::StepFrames(1);
    EXPECT_TRUE(info->isVisible());
    // Enough frames for the explanation to finish growing to full size.
    testenv::StepFrames(30);
    EXPECT_FLOAT_EQ(info->getScale(), 1);
    Touch(2, 320, 500);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(m_menu->calls.empty());  // the locked button never saw it

    TapAt(320, 200);  // an open control answers as usual
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
    EXPECT_EQ(m_menu->lastSender, m_other);
}

TEST_F(LockTest, ControlsThatAreGoneAreNeverReached) {
    m_locks->InitInfo();
    m_button->SlideMoveY(0, true);
    m_locks->UpdateLock(1);
    // The pointer is dangling from here on and is not used again in this test.
    delete m_button;  // deleted while its lock waits
    m_locks->DoLock();
    EXPECT_EQ(Drawn(), (std::set<std::string>{"LockRoot;Other", "LockRoot;Slot"}));
    // The deleted button's lock is the one left: its control can no longer be found, so it is
    // neither drawn nor removed from the queue.
    EXPECT_EQ(m_locks->GetWaitingCount(), 1u);

    m_manager.reset();  // the root's owner menu goes with the manager
    // The tree in m_root still exists here, so the null result comes from the owner menu being
    // gone.
    EXPECT_EQ(m_locks->GetNode("LockRoot;Other"), nullptr);
    m_locks->DoLock();
    EXPECT_EQ(m_layer->GetLockCount(), 2);

    // The second layer type starts with no marks and with touches off, even though the first layer
    // still holds two.
    CLockLayer_1* twin = CLockLayer_1::create();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getTag(), CLockLayer_1::kSceneTag);
    EXPECT_FALSE(twin->isTouchEnabled());
    EXPECT_EQ(twin->GetLockCount(), 0);
}

}  // namespace

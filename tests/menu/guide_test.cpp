// The tutorial: rows that wait for their menu and level, advance and save as their table says, the overlay's
// hole that lets a penetrating row's tap through and blocks every other, the skip confirmation, message
// boxes over a step, a save that failed, and target paths that never reach a deleted widget.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MenuHarness.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/guide/CGuideLayer.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "support/SampleTables.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

using menutest::RecordingMenu;

// Puts tutorial rows into the guide table and drives them through GuideManager, which keeps the
// state, and CGuideLayer, which draws the overlay and takes the touches. A row's id is its big
// step times 100 plus its step, so 6101 is step 1 of big step 61. SetStep picks the big step, Show
// or TriggerGuide takes it from waiting to triggered, and a later Frame shows it once its target
// is ready. A tap or DoCurGuide then moves on to the next row. The table, the player data and the
// manager are global, so the fixture sets the level and resets the manager around each test.
constexpr char kMenuId[] = "GUIDE_MENU";
// The order here must match the rows below, which are given without names. Details holds the
// target path and GuideUI the id of the menu the row waits for. The closing line break lets Rows
// append its text directly.
constexpr char kColumns[] =
    "ID,Details,GuideUI,GuideLevel,GuideLanguage,IsPenetrate,TargetType,IsSend,Panel,PanelHead,PanelName,"
    "PanelWord,PanelIcon\n";

// The search goes on one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The scene owns the overlay and m_root owns the two buttons; the other pointers are borrowed.
// Tests that save to a server start one themselves, so the rest run without a connection.
class GuideTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The size matters to the tests: a 100 by 60 button centred at (320, 500) covers x 270 to
        // 370 and y 470 to 530, which is the hole they expect.
        AddAtlas("GuideTest", {{"GuideBtn.png", 100, 60}});
        AddAtlas("NewPlayer", {{"JumpGuide.png", 120, 60},
                               {"JumpGuideClick.png", 120, 60},
                               {"NewPlayerPanel.png", 500, 200},
                               {"NewPlayerTarget.png", 80, 80}});
        AddAtlas("MainPanel", {{"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        WriteIndex();
        // The overlay of the harness was built before these pictures existed.
        Guide()->removeFromParent();
        // Has to come after WriteIndex, so that the new overlay can find its pictures.
        m_guide = CGuideLayer::create();
        m_scene->addChild(m_guide, -3);
        m_guideManager = GuideManager::Instance();
        // The manager is a single instance for the whole process, so the state an earlier test
        // left is dropped first.
        m_guideManager->Reset();
        m_guideManager->SetMenuManger(Manager());
        // Enough for the rows that ask for level 1, and short of the 20 that the level test asks
        // for.
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = 10;
        // Registered before the buttons are made, because AddButton hands m_menu to each of them
        // as the receiver of its taps.
        m_menu = Register<RecordingMenu>(kMenuId);
        m_root = std::make_unique<CCTransform>();
        m_button = AddButton("Btn", 320, 500);
        m_other = AddButton("Other", 320, 200);
        // Makes "GuideRoot" the first part of a path; the keys given to AddButton follow it, as in
        // "GuideRoot;Btn".
        m_guideManager->AddRootNode("GuideRoot", m_root.get(), Manager());
    }
    void TearDown() override {
        // The buttons go with their root before the harness's own teardown, since they were
        // created on a layer of its manager.
        m_root.reset();
        m_guideManager->Reset();
        MenuHarness::TearDown();
    }
    // The root takes the button over, so callers must not delete the returned pointer. The empty
    // target id given to OnInit is why a tap is recorded as "OnEnded:" with nothing after the
    // colon.
    CCMenuClickButton* AddButton(const std::string& key, float x, float y) {
        CCMenuClickButton* b =
            CCMenuClickButton::create("GuideTest", "GuideBtn.png", Manager()->GetLayer(EPRIORITY_UI_15));
        b->OnInit(m_menu, "");
        EXPECT_TRUE(m_root->AddChildTransform(key, b));
        b->SetLocalPos(x, y);
        b->OnShow();
        return b;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // without its rows.
    static void Rows(const std::string& rows) {
        ASSERT_TRUE(testenv::AddTableRows(CGameTable::s_gameTable.m_NewUserGuide, kColumns + rows));
    }
    void TapAt(float x, float y) {
        Touch(0, x, y);
        Touch(2, x, y);
    }
    // A press and release on an engine menu item, where it stands on screen.
    void TapItem(engine::Node* item) {
        // The middle of the item in its own space is turned into a screen point, so the offsets of
        // its parents are included. A 120 by 60 item is tapped at its local (60, 30).
        const engine::Size s = item->getContentSize();
        const engine::Point p = item->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
        TapAt(p.x, p.y);
    }
    // Waits for the server to log `n` saves of this step.
    bool ServerSaved(int step, size_t n) {
        // The line break at the end keeps a step from matching a longer number, such as 6 in
        // "tutorial saved 62".
        const std::string line = "tutorial saved " + std::to_string(step) + "\n";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // This only sleeps and runs no frames, so the save must have left the client before the
        // call. The wait ends after 20 seconds at the latest, and the log is then read once more,
        // so a line written during the last sleep still counts.
        while (Count(Server()->log(), line) < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Count(Server()->log(), line) >= n;
    }
    // Counts the saves of every step, because the text stops before the number.
    size_t Saves() const { return Count(Server()->log(), "tutorial saved "); }

    GuideManager* m_guideManager = nullptr;
    CGuideLayer* m_guide = nullptr;  // the scene's
    RecordingMenu* m_menu = nullptr;
    std::unique_ptr<CCTransform> m_root;  // owns the buttons
    CCMenuClickButton* m_button = nullptr;
    CCMenuClickButton* m_other = nullptr;
};

// What one tap on a shown row must lead to. The cases form a chain: each starts from the row the
// previous one ended on, so their order can't be changed.
struct RowCase {
    const char* name;
    uint8_t bigStep, step;  // after the tap
    int state;
    int saved;  // the step saved by the tap, -1 none
};

// The rows run 61/0, 61/1, 61/2, 62/0. Only 6101 and 6200 have IsSend 1: the first saves 62 while
// 6102 is still to come, the second has no row after it and saves 0 instead of 63.
TEST_F(GuideTest, RowsAdvanceAndSaveAsTheirTableSays) {
    ASSERT_TRUE(StartServer());
    // Dialogue rows without a target: a tap anywhere finishes the shown row.
    Rows(
        "6100,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n"
        "6101,GuideRoot,GUIDE_MENU,1,GuideText,0,0,1,2,,,,\n"
        "6102,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n"
        "6200,GuideRoot,GUIDE_MENU,1,GuideText,0,0,1,1,,,,\n");

    // The tutorial off: nothing triggers, a tap does nothing, nothing is saved.
    m_guideManager->SetStep(0);
    Show(kMenuId);
    Frame();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateOff);
    EXPECT_FALSE(m_guide->IsEnabled());
    TapAt(320, 900);
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateOff);

    m_guideManager->SetStep(61);
    // The menu was already shown while the tutorial was off, so the new step needs a trigger of
    // its own. In the tests that set the step first, Show does this.
    m_guideManager->TriggerGuide();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
    Frame();
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    // Without a target the whole window takes the touch, which is why a tap at (100, 1000) can
    // finish these rows.
    EXPECT_EQ(m_guide->GetTouchRect().size, engine::Director::getInstance().getWinSize());
    EXPECT_EQ(m_guide->GetPanelType(), CGuideLayer::kDialogueRight);

    const RowCase cases[] = {
        {"IsSend 0 advances without saving", 61, 1, GuideManager::kStateTriggered, -1},
        {"IsSend 1 saves the next big step though rows remain", 61, 2, GuideManager::kStateTriggered, 62},
        {"the big step's last row goes on to the next", 62, 0, GuideManager::kStateTriggered, -1},
        {"the last row saves 0 and ends the tutorial", 0, 0, GuideManager::kStateOff, 0},
    };
    // Later counts are compared with this start value, so lines already in the log don't matter.
    size_t saves = Saves();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each tap needs a shown row. The Frame at the end of the previous round turned the
        // triggered row into one.
        ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
        TapAt(100, 1000);
        EXPECT_EQ(m_guideManager->GetBigStep(), c.bigStep);
        EXPECT_EQ(m_guideManager->GetStep(), c.step);
        EXPECT_EQ(m_guideManager->GetState(), c.state);
        if (c.saved >= 0) {
            ++saves;
            // One log line is enough, as 62 and 0 are each saved once in this test. Waiting here
            // also makes sure the line is in the log before the total is compared below.
            EXPECT_TRUE(ServerSaved(c.saved, 1));
        }
        Frame();
        EXPECT_EQ(Saves(), saves);
    }
    EXPECT_FALSE(m_guide->IsEnabled());
    EXPECT_FALSE(m_guideManager->HasPendingSave());
    EXPECT_EQ(Count(Server()->log(), "tutorial saved 63"), 0u);  // the end's 0 stands
}

// Menu and level each hold the row back by themselves. The first trigger fails on the menu, Show
// then fails on level 10 against 20, and the last trigger passes with a level equal to the one
// required.
TEST_F(GuideTest, RowsWaitForTheirMenuAndLevel) {
    Rows("6600,GuideRoot;Btn,GUIDE_MENU,20,GuideText,1,1,0,0,,,,\n");
    m_guideManager->SetStep(66);
    m_guideManager->TriggerGuide();  // not the current menu
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateWaiting);
    Show(kMenuId);  // the level is still short
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateWaiting);
    GameInfo::s_gameInfo.m_userInfo.m_dLevel = 20;
    m_guideManager->TriggerGuide();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
    // The target is looked up by the trigger itself; no frame is needed for it.
    EXPECT_EQ(m_guideManager->GetTarget(), m_button);
}

TEST_F(GuideTest, PenetratingRowLetsTheHoleThroughAndBlocksEveryOtherTap) {
    Rows(
        "6300,GuideRoot;Btn,GUIDE_MENU,1,GuideText,1,1,0,0,,,,\n"
        "6301,GuideRoot;Btn,GUIDE_MENU,1,,1,4,0,0,,,,\n");
    // Hidden before the trigger, so the row is triggered but can't be shown yet, and the overlay
    // can be tested while it waits.
    m_button->OnHide();
    m_guideManager->SetStep(63);
    Show(kMenuId);
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);  // the target is hidden
    TapAt(320, 200);
    // Moving in may have left calls of its own in the list, so only the last entry is checked for
    // a tap.
    EXPECT_TRUE(m_menu->calls.empty() || m_menu->calls.back() != "OnEnded:");  // swallowed meanwhile

    m_button->OnShow();
    Frame();
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    // The button's own rectangle: 320 - 50 = 270, 500 - 30 = 470, size 100 by 60.
    const engine::Rect hole(270, 470, 100, 60);
    EXPECT_EQ(m_guide->GetRect(), hole);
    EXPECT_EQ(m_guide->GetPanelType(), CGuideLayer::kPenetrateText);
    EXPECT_TRUE(m_guide->GetTarget()->isVisible());
    EXPECT_TRUE(m_guide->GetOverlay()->isVisible());
    // The dim layer, then the hole punched with destination-alpha blending over the cut-out.
    const auto& drawn = m_guide->GetRenderTexture()->getDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].node->getContentSize(), engine::Director::getInstance().getWinSize());
    EXPECT_EQ(drawn[0].node->getOpacity(), 200);
    EXPECT_EQ(drawn[1].position, hole.origin);
    EXPECT_EQ(drawn[1].node->getContentSize(), hole.size);
    // The zero factor drops the dim colour under the cut-out, so the second drawing replaces the
    // first there instead of mixing with it.
    EXPECT_EQ(drawn[1].blend, (engine::BlendFunc{engine::blend::kDstAlpha, engine::blend::kZero}));

    // From here the list is compared as a whole, so earlier calls must be gone.
    m_menu->calls.clear();
    TapAt(320, 200);  // the other button, outside the hole
    EXPECT_TRUE(m_menu->calls.empty());
    TapAt(320, 500);  // through the hole to the button below
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
    EXPECT_EQ(m_menu->lastSender, m_button);
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);  // the menu's own action ends it

    // Plays the part of the menu's own action: DoCurGuide finishes row 6300, and the trigger then
    // brings up 6301, which has target type 4.
    m_guideManager->DoCurGuide();
    m_guideManager->TriggerGuide();
    Frame();  // the hand row: the whole window, an arrow, nothing else
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    EXPECT_NE(m_guide->getChildByTag(CGuideLayer::kArrowTag), nullptr);
    EXPECT_EQ(m_guide->GetTouchRect().size, engine::Director::getInstance().getWinSize());
    m_menu->calls.clear();
    // The same point was blocked in the row before. With the touch area as large as the window,
    // the tap now reaches the button there.
    TapAt(320, 200);
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
    m_guideManager->CleanArrow();
    EXPECT_EQ(m_guide->getChildByTag(CGuideLayer::kArrowTag), nullptr);
}

// Big step 64 has two rows, so going on to 65 from its first one shows that OK drops the rest of
// the big step and doesn't just finish the current row.
TEST_F(GuideTest, SkipConfirmationCancelOnlyClosesItAndOkSkipsToTheNextBigStep) {
    ASSERT_TRUE(StartServer());
    Rows(
        "6400,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n"
        "6401,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n"
        "6500,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n");
    m_guideManager->SetStep(64);
    Show(kMenuId);
    Frame();
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);

    TapItem(m_guide->GetSkipButton());
    ASSERT_TRUE(m_guide->GetTipPanel()->isVisible());
    TapAt(100, 100);  // the confirmation swallows every other tap
    // A tap anywhere would normally finish this dialogue row and make the step 1, so 0 proves that
    // the tap was swallowed.
    EXPECT_EQ(m_guideManager->GetStep(), 0);
    TapItem(m_guide->GetTipButton(CGuideLayer::kSkipCancelTag));
    EXPECT_FALSE(m_guide->GetTipPanel()->isVisible());
    EXPECT_EQ(m_guideManager->GetBigStep(), 64);
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);

    TapItem(m_guide->GetSkipButton());
    TapItem(m_guide->GetTipButton(CGuideLayer::kSkipOkTag));
    EXPECT_FALSE(m_guide->GetTipPanel()->isVisible());
    EXPECT_EQ(m_guideManager->GetBigStep(), 65);
    EXPECT_EQ(m_guideManager->GetStep(), 0);
    // Row 6500 fits the current menu and level, yet the skip leaves it waiting; it takes another
    // trigger to start it.
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateWaiting);
    EXPECT_FALSE(m_guide->IsEnabled());
    EXPECT_TRUE(ServerSaved(65, 1));
}

TEST_F(GuideTest, NestedMessageBoxesKeepTheStepsTouchesOffUntilTheLastCloses) {
    Rows("6700,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n");
    // The test owns both boxes. They are destroyed at the end of its body, before the fixture's
    // TearDown runs.
    std::unique_ptr<CCWarnInfoPopup> outer(CCWarnInfoPopup::create(m_menu, false));
    std::unique_ptr<CCWarnInfoPopup> inner(CCWarnInfoPopup::create(m_menu, true));
    // With the tutorial waiting, boxes leave the overlay alone.
    outer->OnMoveIn();
    outer->OnMoveOut();
    EXPECT_FALSE(m_guide->isTouchEnabled());

    m_guideManager->SetStep(67);
    Show(kMenuId);
    Frame();
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    ASSERT_TRUE(m_guide->isTouchEnabled());
    // The overlay counts the open boxes: 1 after outer, 2 after inner, 1 when inner closes and 0
    // when outer closes. Touches come back only at 0, so a plain on/off flag would fail at the
    // middle step.
    outer->OnMoveIn();
    inner->OnMoveIn();
    EXPECT_FALSE(m_guide->isTouchEnabled());
    inner->OnMoveOut();
    EXPECT_FALSE(m_guide->isTouchEnabled());  // the outer box is still open
    // This tap would finish the dialogue row if the overlay still took touches.
    TapAt(100, 1000);
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    outer->OnMoveOut();
    EXPECT_TRUE(m_guide->isTouchEnabled());
    EXPECT_EQ(m_guide->GetBlockCount(), 0);
}

TEST_F(GuideTest, AFailedSaveIsKeptAndSentOnceTheConnectionIsBack) {
    Rows(
        "6800,GuideRoot,GUIDE_MENU,1,GuideText,0,0,1,1,,,,\n"
        "6801,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n"
        "6900,GuideRoot,GUIDE_MENU,1,GuideText,0,0,0,1,,,,\n");
    m_guideManager->SetStep(68);
    Show(kMenuId);
    Frame();
    ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
    TapAt(100, 1000);  // no server: the save of big step 69 cannot be sent
    // The tutorial moves on to the next row at once; a failed save doesn't hold the player back.
    EXPECT_EQ(m_guideManager->GetStep(), 1);
    ASSERT_TRUE(m_guideManager->HasPendingSave());
    EXPECT_EQ(m_guideManager->GetPendingSave(), 69);

    // The pending 69 has to survive this login, although the answer overwrites the current step.
    ASSERT_TRUE(StartServer());  // its login answer sets the step the server had
    // Sent again over the working connection once the retry gap has passed (the menus' frames run it).
    EXPECT_TRUE(PumpUntil([this] { return !m_guideManager->HasPendingSave(); }));
    EXPECT_FALSE(m_guideManager->HasPendingSave());
    EXPECT_TRUE(ServerSaved(69, 1));
}

// Each case makes its target unready, triggers the row, checks that it stays triggered, then makes
// the target ready and expects it to be shown one frame later with the right cut-out.
TEST_F(GuideTest, EachTargetTypeWaitsUntilItsTargetIsReady) {
    AddAtlas("FrameStrengthen",
             {{"FrameStrengthenEmpty.png", 100, 100}, {"FrameStrengthenEmptyAdd.png", 40, 40}});
    AddAtlas("MainGenerals", {{"CardBlack.png", 64, 64},
                              {"GeneralsCardTop.png", 560, 700},
                              {"GeneralsCardBottom.png", 560, 200},
                              {"GeneralsCardTopBar.png", 560, 80},
                              {"GeneralsCardTopJiban.png", 500, 500},
                              {"GeneralsCardTopSolider.png", 500, 500}});
    // The index is written again before the widgets below are created, as they take their pictures
    // from the atlases just added.
    WriteIndex();
    CCGameLayer* layer = Manager()->GetLayer(EPRIORITY_UI_15);
    // A material slot, a number label and the general card, besides the two buttons.
    auto* slot = CCStrengthenEmptyButton::create(layer);
    ASSERT_TRUE(m_root->AddChildTransform("Slot", slot));
    slot->SetLocalPos(200, 300);
    auto* number = CCFontShadowEx::create("12", CCLanguageInfo::s_languageInfo.m_strFontName, 20,
                                          engine::Size(80, 30), layer);
    ASSERT_TRUE(m_root->AddChildTransform("Num", number));
    number->SetLocalPos(500, 800);
    number->OnShow();
    std::unique_ptr<CCGeneralInfoPopup> card(CCGeneralInfoPopup::create(m_menu, 0, 0, 0, 0, 0, 0));
    ASSERT_NE(card, nullptr);
    std::unique_ptr<SUserGeneralInfo> general(GameInfo::TestCreateGeneralInfo("10001", true));
    card->SetGeneralInfo(general.get());
    // Types 2, 3 and 6 start their path at a child of the row's menu, while the other types start
    // at a registered root. The button is therefore reachable both as "MenuBtn" and as
    // "GuideRoot;Btn".
    m_menu->AddChild("Card", card.get());
    m_menu->AddChild("MenuBtn", m_button);
    Register<RecordingMenu>("BATTLE_BIG");

    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Rect button(270, 470, 100, 60), window(0, 0, win.width, win.height);
    const auto hide = [this] { m_button->OnHide(); };
    const auto show = [this] { m_button->OnShow(); };
    const auto slide = [this] { m_button->SlideMoveY(0, true); };
    const auto settle = [this] { m_button->SlideMoveY(0, false); };
    // Hidden and sliding at the same time. Types 7 and 9 are released by show alone, without
    // settle, which tells them from the types that also wait for the slide to end.
    const auto slideHidden = [this] {
        m_button->OnHide();
        m_button->SlideMoveY(0, true);
    };
    const auto open = [&] { card->OnMoveIn(); };  // still scaling in
    // Steps the card by hand until it has opened. The limit of 30 updates turns a card that never
    // opens into a failed check instead of an endless loop.
    const auto opened = [&] {
        for (int i = 0; i < 30 && card->IsOpening(); ++i) card->FixedUpdate();
    };
    // Opens the card once to read where it stands, then hides it so that the cases start with it
    // closed. Position minus 280 and 350 gives the lower left corner of the 560 by 700 card.
    const engine::Rect cardRect = [&] {  // where the open card stands
        open();
        opened();
        const CCTransform* c = card->GetCard();
        const engine::Rect r(c->GetRenderPositionX() - 280, c->GetRenderPositionY() - 350, 560, 700);
        card->OnHide();
        return r;
    }();
    // Measured from the label, because the width and height of the text depend on the font.
    const engine::Rect numberRect(500 - number->GetWidth() / 2, 800 - number->GetHeight() / 2,
                                  number->GetWidth(), number->GetHeight());
    // With shows false the row must remain triggered even after a frame. The cut is the rectangle
    // expected from the overlay, empty for a row without a target.
    struct Case {
        const char* name;
        int type;
        const char* path;
        const char* menu;
        std::function<void()> hold, release;  // the target not ready, then ready; none: ready at once
        bool shows;
        engine::Rect cut;
    };
    // The position in this list sets the big step, so a new case may go anywhere as long as the
    // numbers stay below the 90 used at the end. The chapter map case narrows the cut from 100 to
    // 80, which is 0.8 of the width, and keeps its left edge and height.
    const Case cases[] = {
        {"0 has no target", 0, "GuideRoot", kMenuId, nullptr, nullptr, true, engine::Rect()},
        {"1 waits while hidden", 1, "GuideRoot;Btn", kMenuId, hide, show, true, button},
        {"1 waits while sliding", 1, "GuideRoot;Btn", kMenuId, slide, settle, true, button},
        {"5 waits while sliding", 5, "GuideRoot;Btn", kMenuId, slide, settle, true, button},
        {"6 takes the menu's child", 6, "MenuBtn", kMenuId, slide, settle, true, button},
        {"7 minds only being shown", 7, "GuideRoot;Btn", kMenuId, slideHidden, show, true, button},
        {"8 is found but never shown", 8, "GuideRoot;Btn", kMenuId, nullptr, nullptr, false, {}},
        {"9 minds only being shown", 9, "GuideRoot;Btn", kMenuId, slideHidden, show, true, button},
        {"10 waits for the slot", 10, "GuideRoot;Slot", kMenuId, [&] { slot->OnHide(); },
         [&] { slot->OnShow(); }, true, engine::Rect(150, 250, 100, 100)},
        {"11 waits for the number", 11, "GuideRoot;Num", kMenuId, [&] { number->OnHide(); },
         [&] { number->OnShow(); }, true, numberRect},
        {"2 waits for the card to open", 2, "Card", kMenuId, open, opened, true, window},
        {"3 waits for the card to open", 3, "Card;GeneralInfoPopupCard", kMenuId, open, opened, true,
         cardRect},
        {"2 never takes a parent that is not the card", 2, "MenuBtn", kMenuId, nullptr, nullptr, false, {}},
        {"4 draws the hand over the window", 4, "GuideRoot", kMenuId, nullptr, nullptr, true, window},
        {"5 on the chapter map is 0.8 as wide", 5, "GuideRoot;Btn", "BATTLE_BIG", slide, settle, true,
         engine::Rect(270, 470, 80, 60)},
    };
    // Case i gets the id 7200 + 100 * i and so big step 72 + i: the first is 72, the fifteenth 86.
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i)
        rows += std::to_string(7200 + 100 * i) + "," + cases[i].path + "," + cases[i].menu +
                ",1,GuideText,1," + std::to_string(cases[i].type) + ",0,0,,,,\n";
    rows += "9000,GuideRoot,GUIDE_MENU,1,GuideText,1,12,0,0,,,,\n";
    Rows(rows);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Show(c.menu);
        // Set after Show, so that showing the menu can't trigger this row before its target has
        // been put on hold.
        m_guideManager->SetStep(static_cast<uint8_t>(72 + i));
        if (c.hold) c.hold();
        m_guideManager->TriggerGuide();
        // Even an unready target lets the row become triggered; readiness is judged later, in the
        // frames.
        ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
        if (c.hold) {
            // Several frames, to tell real waiting from a delay of one frame.
            for (int f = 0; f < 3; ++f) Frame();
            EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
            EXPECT_TRUE(m_guide->IsEnabled());  // meanwhile only the skip button answers
            c.release();
        }
        Frame();
        if (!c.shows) {
            EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
            continue;
        }
        ASSERT_EQ(m_guideManager->GetState(), GuideManager::kStateShown);
        EXPECT_EQ(m_guide->GetRect(), c.cut);
        if (c.type == 0) {
            EXPECT_EQ(m_guide->GetTouchRect(), window);
            EXPECT_EQ(m_guide->GetPanelType(), CGuideLayer::kNoTarget);
        }
        EXPECT_EQ(m_guide->getChildByTag(CGuideLayer::kArrowTag) != nullptr, c.type == 4);
        // Clears up for the next case: a leftover arrow would fail its arrow check, and an open
        // card would be ready too early.
        m_guideManager->CleanArrow();
        card->OnHide();
    }
    // A type with no meaning is refused when triggered; the tutorial stays waiting at it.
    Show(kMenuId);
    m_guideManager->SetStep(90);
    m_guideManager->TriggerGuide();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateWaiting);
    // The card and the other locals die at the end of this body, before TearDown resets the
    // manager, so it has to let go of its target here.
    m_guideManager->Reset();  // before the card goes
}

TEST_F(GuideTest, PathsNeverReachAWidgetThatIsGone) {
    // Owner and root are separate objects. The root is still alive when the owner is deleted at
    // the end, so the null result there comes from the registration ending with its owner.
    auto owner = std::make_unique<RecordingMenu>("OWNER");
    auto root = std::make_unique<CCTransform>();
    auto* child = new CCTransform();
    ASSERT_TRUE(root->AddChildTransform("A", child));
    auto* grandchild = new CCTransform();
    ASSERT_TRUE(child->AddChildTransform("B", grandchild));
    m_guideManager->AddRootNode("Owned", root.get(), owner.get());
    // The same widget now has two names: "Owned;A" from the registered root and "Panel" from the
    // menu.
    m_menu->AddChild("Panel", child);

    EXPECT_EQ(m_guideManager->GetNode("Owned"), root.get());
    EXPECT_EQ(m_guideManager->GetNode("Owned;A;B"), grandchild);
    EXPECT_EQ(m_guideManager->GetNode("Owned;A;Nope"), nullptr);
    EXPECT_EQ(m_guideManager->GetNode("Nope;A"), nullptr);
    EXPECT_EQ(m_guideManager->GetNode(""), nullptr);
    // For a path of two parts, the father is the widget of the first part and the child that of
    // the last.
    EXPECT_EQ(GuideManager::GetFatherNode(m_menu, "Panel;B"), child);
    EXPECT_EQ(GuideManager::GetChildNode(m_menu, "Panel;B"), grandchild);
    EXPECT_EQ(GuideManager::GetChildNode(nullptr, "Panel;B"), nullptr);

    // A target deleted while its step waits: the step keeps waiting and nothing reaches it.
    Rows("7100,Owned;A;B,GUIDE_MENU,1,GuideText,1,1,0,0,,,,\n");
    m_guideManager->SetStep(71);
    Show(kMenuId);
    ASSERT_EQ(m_guideManager->GetTarget(), grandchild);
    delete grandchild;
    Frame();
    EXPECT_EQ(m_guideManager->GetState(), GuideManager::kStateTriggered);
    EXPECT_EQ(m_guideManager->GetTarget(), nullptr);

    owner.reset();  // the root's owner is gone: so is the root
    EXPECT_EQ(m_guideManager->GetNode("Owned;A"), nullptr);
}

}  // namespace

// The system boxes: their 8-frame scale-in, where their buttons stand, what their buttons do, and the
// tutorial overlay switched off while a message box is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Layer.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/guide/CGuideLayer.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "support/SampleTables.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

using menutest::RecordingMenu;

// Size of MainPanel.png, used both to register the picture and to work out the expected places in
// At, so the two cannot drift apart.
constexpr float kPanelW = 400, kPanelH = 300;

// Sets up the panel pictures, a tutorial overlay in the scene, a manager, and a recording menu
// that owns the boxes. The menu is registered as ADD_BAG because the tutorial row added in one of
// the tests names that id.
class PopupTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", kPanelW, kPanelH},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50},
                               {"MainPanelButtonRetry.png", 120, 50},
                               {"MainPanelButtonRelogin.png", 120, 50},
                               {"MainPanelButtonExpand.png", 120, 50},
                               {"MainBagButtonSell.png", 120, 50},
                               {"MainPanelClose.png", 40, 40},
                               {"MainPanelIconBag.png", 80, 80},
                               {"MainPanelIconFriend.png", 80, 80},
                               {"WordBag.png", 100, 30}});
        m_guide = CGuideLayer::create();
        // The overlay goes into the scene before the manager is built, and the fixture keeps only
        // a plain pointer for reading its touch state.
        m_scene->addChild(m_guide);
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_menu = new RecordingMenu("ADD_BAG");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("ADD_BAG", m_menu);
    }
    // The manager goes first, while what the base fixture set up is still there.
    void TearDown() override {
        m_manager.reset();
        MenuTest::TearDown();
    }
    // Place of a child relative to its parent, which does not depend on where the box stands in
    // the window.
    static engine::Point Local(const CCTransform* child) {
        return engine::Point(child->GetLocalPositionX(), child->GetLocalPositionY());
    }
    // Turns fractions of the panel size into a local place: At(0.25f, -0.36f) is (100, -108).
    static engine::Point At(float x, float y) { return engine::Point(x * kPanelW, y * kPanelH); }

    CGuideLayer* m_guide = nullptr;
    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_menu = nullptr;
};

TEST_F(PopupTest, ScaleInTakesEightFrames) {
    std::unique_ptr<CCWarnInfoPopup> box(CCWarnInfoPopup::create(m_menu, false));
    box->OnMoveIn();
    // The starting scale is recorded before any update, so eight frames give nine values.
    std::vector<float> scales = {box->GetScale()};
    // The limit of 20 ends the loop if the box never stops scaling; the size check then fails
    // instead of the test hanging.
    while (box->IsScaling() && scales.size() < 20) {
        box->FixedUpdate();
        scales.push_back(box->GetScale());
    }
    // Each frame adds 0.12. After seven frames the scale is 0.94, and the eighth would reach 1.06,
    // so it is cut to 1.0.
    const std::vector<float> want = {0.1f, 0.22f, 0.34f, 0.46f, 0.58f, 0.70f, 0.82f, 0.94f, 1.0f};
    ASSERT_EQ(scales.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(scales[i], want[i], 1e-5) << i;
    // Compared exactly and not within a tolerance: the last frame must land on 1 itself, with no
    // rounding left over from the steps.
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_EQ(box->GetFrame().GetPanel()->GetSprite()->getScaleX(), 1.0f);
}

TEST_F(PopupTest, MessageBoxPlacesOkRightOfCancelOrAlone) {
    // The second argument decides whether there is a cancel button. With one, OK stands at (100,
    // -108) and cancel at (-100, -108); without one, OK moves to the middle.
    std::unique_ptr<CCWarnInfoPopup> two(CCWarnInfoPopup::create(m_menu, true));
    two->OnMoveIn();
    EXPECT_EQ(Local(two->GetOkButton()), At(0.25f, -0.36f));
    ASSERT_NE(two->GetCancelButton(), nullptr);
    EXPECT_EQ(Local(two->GetCancelButton()), At(-0.25f, -0.36f));
    EXPECT_EQ(two->GetChild("OkButton"), two->GetOkButton());
    // An unknown child name gives null.
    EXPECT_EQ(two->GetChild("Nothing"), nullptr);

    std::unique_ptr<CCWarnInfoPopup> one(CCWarnInfoPopup::create(m_menu, false));
    one->OnMoveIn();
    EXPECT_EQ(Local(one->GetOkButton()), At(0, -0.36f));
    // The cancel button is not built at all in this form, so code using it must check for null.
    EXPECT_EQ(one->GetCancelButton(), nullptr);
    EXPECT_EQ(Local(one->GetTitleLabel()), At(0, 0.35f));
    EXPECT_EQ(Local(one->GetMessageLabel()), At(0, 0.04f));
    const CCMenuAnime* backdrop = one->GetFrame().GetBackdrop();
    EXPECT_EQ(backdrop->GetWidth(), kWinW);  // blocks the whole window
    EXPECT_EQ(backdrop->GetHeight(), kWinH);
}

TEST_F(PopupTest, MessageBoxButtonsGoToTheOwnerAndTheTutorialWaits) {
    std::unique_ptr<CCWarnInfoPopup> box(CCWarnInfoPopup::create(m_menu, true));
    box->SetTitle("MainPanelTitleError");
    box->SetInfo("NoSuchKey_ForTheTest");
    EXPECT_EQ(box->GetMessageLabel()->GetString(), "NoSuchKey_ForTheTest");  // a text that is no key
    // Setting the texts does not open the box.
    EXPECT_FALSE(box->IsShown());
    // A tutorial step over the menu, waiting for its target: the overlay takes the touches. The step is one
    // no other test of the process adds rows for (the shared tutorial table keeps the first row of a key).
    ASSERT_TRUE(testenv::AddTableRows(
        CGameTable::s_gameTable.m_NewUserGuide,
        "ID,Details,GuideUI,GuideLevel,GuideLanguage,IsPenetrate,TargetType,IsSend,Panel\n"
        "9600,Any,ADD_BAG,0,Key,1,1,0,0\n"));
    // The guide needs its manager, the current menu id and the step before TriggerGuide. The id
    // must match the GuideUI column of the added row, and step 96 goes with row 9600.
    GuideManager::Instance()->SetMenuManger(m_manager.get());
    m_manager->SetCurMenuId("ADD_BAG");
    GuideManager::Instance()->SetStep(96);
    GuideManager::Instance()->TriggerGuide();
    // Must be an ASSERT: if the step did not trigger, the touch checks that follow would prove
    // nothing about the overlay.
    ASSERT_EQ(GuideManager::Instance()->GetState(), GuideManager::kStateTriggered);
    EXPECT_TRUE(m_guide->isTouchEnabled());

    box->OnMoveIn();
    box->OnMoveIn();  // shown twice: opens once
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(m_guide->isTouchEnabled());
    while (box->IsScaling()) box->FixedUpdate();

    // Read only once the scale-in has ended, so that the touch goes where the button comes to
    // rest.
    const engine::Point ok = box->GetOkButton()->GetRenderPosition();
    Touch(0, ok.x, ok.y);
    Touch(2, ok.x, ok.y);
    // The two touches at one point make one click, and the owner hears of it exactly once.
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
    // Both buttons report in the same way, so the owner asks the box which one the sender was.
    EXPECT_TRUE(box->IsOkButton(m_menu->lastSender));
    EXPECT_FALSE(box->IsCancelButton(m_menu->lastSender));

    // A touch beside the panel lands on the backdrop: nothing behind the box is reached.
    Touch(0, 20, 20);
    Touch(2, 20, 20);
    EXPECT_EQ(m_menu->calls.size(), 1u);

    // Closing twice must be as harmless as opening twice: the overlay ends up taking touches
    // again.
    box->OnMoveOut();
    box->OnMoveOut();
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(m_guide->isTouchEnabled());
}

TEST_F(PopupTest, SendFailedBoxRetriesOrLogsOut) {
    // This box belongs to the manager, so it is used through a plain pointer and not deleted here.
    CCSendFailPopup* box = m_manager->GetSendFailPopup();
    ASSERT_NE(box, nullptr);
    box->OnMoveIn();
    // The retry button answers to the name "OkButton", so a lookup by that name works here as it
    // does on the message box.
    EXPECT_EQ(box->GetChild("OkButton"), box->GetRetryButton());
    EXPECT_EQ(Local(box->GetRetryButton()), At(0.25f, -0.36f));
    EXPECT_EQ(Local(box->GetReloginButton()), At(-0.25f, -0.36f));
    EXPECT_EQ(box->GetMessageLabel()->GetOrginalSize().width, 389);
    // Closed again, so that finding it open below proves that the failed send opened it.
    box->OnMoveOut();

    // No server: the request fails, the copy is held and the box shows.
    auto* p = new SocketPacket();
    p->SetCommand(15);
    m_manager->SendPacket(p, true);
    ASSERT_NE(m_manager->GetHeldPacket(), nullptr);
    EXPECT_TRUE(box->IsShown());
    box->OnEnded(box->GetRetryButton());  // the retry fails again and holds a fresh copy
    EXPECT_TRUE(box->IsShown());
    ASSERT_NE(m_manager->GetHeldPacket(), nullptr);
    // The command survives both failures, so another retry would still send the same request.
    EXPECT_EQ(m_manager->GetHeldPacket()->GetCommand(), 15);

    // The other choice closes the box, asks for a scene change and sets the static flag that goes
    // with it.
    box->OnEnded(box->GetReloginButton());
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(m_manager->IsChangeScene());
    EXPECT_TRUE(MenuManger::s_bUnLoginChangeScene);
}

TEST_F(PopupTest, TimeOutBoxRunsTheStoredCallback) {
    // No callback is stored yet, and the timeout leaves the box hidden.
    m_manager->OnTimeOut();
    CCSendTimeOutPopup* box = m_manager->GetSendTimeOutPopup();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsShown());
    // The object and its member function are stored together; the OK button closes the box and
    // then has Repeat called on that object once.
    m_manager->SetSendCallFunc(m_menu, &RecordingMenu::Repeat);
    box->OnMoveIn();
    EXPECT_EQ(Local(box->GetOkPopupButton()), At(0, -0.36f));
    box->OnEnded(box->GetOkPopupButton());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"Repeat"}));
}

TEST_F(PopupTest, BagFullBoxHasItsCloseButtonOnlyForTheBag) {
    // The two cases differ only in the icon passed in, so the icon frame alone decides which
    // variant is built, its OK picture and whether the close button shows.
    const struct {
        const char* name;
        const char* icon;
        bool bag;
        const char* ok;
    } cases[] = {
        {"bag expansion", "MainPanelIconBag.png", true, "MainPanelButtonExpand.png"},
        {"friend limit", "MainPanelIconFriend.png", false, "MainPanelButtonOK.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCWarnBagFullPopup> box(CCWarnBagFullPopup::create(
            m_menu, "Full", SMenuResources{"MainPanel", c.icon}, SMenuResources{"MainPanel", "WordBag.png"}));
        EXPECT_EQ(box->IsBagVariant(), c.bag);
        EXPECT_EQ(box->GetOkButton()->GetRes().m_strFrame, c.ok);
        box->SetValue(12, 20);
        box->OnMoveIn();
        EXPECT_EQ(Local(box->GetOkButton()), At(0.25f, -0.36f));
        EXPECT_EQ(Local(box->GetCancelButton()), At(-0.25f, -0.36f));
        // The close button exists in both variants and is merely hidden for the friend limit.
        EXPECT_EQ(box->GetCloseButton()->IsShown(), c.bag);
        EXPECT_FALSE(box->GetCurrentCount()->IsShown());  // the counts wait for the scale-in
        int frames = 0;
        while (box->IsScaling()) {
            box->FixedUpdate();
            ++frames;
        }
        // The same eight frames as the message box; only after them do the counts given to
        // SetValue appear.
        EXPECT_EQ(frames, 8);
        EXPECT_TRUE(box->GetCurrentCount()->IsShown());
        EXPECT_EQ(box->GetCurrentCount()->GetValue(), 12);
        EXPECT_EQ(box->GetMaximumCount()->GetValue(), 20);
        // Both cases share m_menu, so the log is emptied to count only the click that follows.
        m_menu->calls.clear();
        box->OnEnded(box->GetCancelButton());
        EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
        EXPECT_EQ(m_menu->lastSender, box->GetCancelButton());
        box->OnMoveOut();
        EXPECT_FALSE(box->IsShown());
    }
}

}  // namespace

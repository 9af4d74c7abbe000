// The chapter reward box, the sale offer, the popups no screen opens and the panels nothing creates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuTest.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuManger.h"
#include "menu/panels/CCMapLevelEvaluate.h"
#include "menu/popups/CCBigStageReward.h"
#include "menu/popups/CCFirstTopUpPopup.h"
#include "menu/popups/CCGameSalePopUp.h"
#include "menu/popups/CCPVPGeneralPopup.h"
#include "menu/popups/CCSoldierUpgradePopup.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

using menutest::RecordingMenu;

// Exercises popups and panels directly, without opening them from a screen: each test creates one
// on a recording owner menu, feeds it values and reads back its state, frames, colours and
// visibility. SetUp supplies the atlases they draw from and a manager holding the owner menu.
// Presses are simulated through OnEnded, and what reaches the owner is read from its recorded
// calls or last sender. The popups are locals of the test body, so they are destroyed before
// TearDown releases the manager.
class OffersTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        AddAtlas("GameReward", {{"RewardPanelGet.png", 100, 50}, {"RewardPanelGot.png", 100, 50}});
        AddAtlas("FrameStage", {{"StageRewardPanel.png", 600, 300},
                                {"StageRewardPanelClose.png", 40, 40},
                                {"FrameStagePaperStar.png", 40, 40},
                                {"FrameStagePaperClearStar.png", 40, 40},
                                {"Eval0.png", 40, 40},
                                {"Eval1.png", 40, 40},
                                {"FrameStagePaperClear.png", 40, 40}});
        AddAtlas("FrameRmb", {{"FrameRmbPanelFirstFlash.png", 300, 300},
                              {"FrameRmbPanelFirst.png", 500, 300},
                              {"FrameRmbPanelFirstButton.png", 160, 60}});
        AddAtlas("MainClear", {{"ClearingPanelWord.png", 400, 100}});
        AddAtlas("MainDuel", {{"DuelPanelPartyInfo.png", 400, 300}});
        AddAtlas("ImageUI", {{"Image10001.png", 300, 400}});
        // Comes after the last AddAtlas, so the index covers all the atlases above, and before the
        // manager is built.
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        // A raw pointer registered with the manager under its name; the fixture never deletes it
        // itself and uses it only while the manager lives.
        m_menu = new RecordingMenu("OWNER");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("OWNER", m_menu);
    }
    void TearDown() override {
        auto& chapters = GameInfo::s_gameInfo.m_userInfo.m_mapInfo.m_vecBig;
        // The chapter list is static and outlives the test. The id check removes only the record a
        // test appended at the end, and leaves the list alone for tests that added none.
        if (!chapters.empty() && chapters.back().m_strId == "StageBigTest99") chapters.pop_back();
        m_manager.reset();
        MenuTest::TearDown();
    }
    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_menu = nullptr;
};

// Shows that the claim state is worked out afresh on each SetStageInfo from two sources: the
// chapter passed in gives the maximum, and the user's record with the same id gives the stars won
// and whether the reward was taken.
TEST_F(OffersTest, ChapterRewardIsClaimableOnlyWithEveryStarAndNotTaken) {
    std::unique_ptr<CCBigStageReward> box(CCBigStageReward::create(m_menu));
    ASSERT_NE(box->GetPaper(), nullptr);
    SBigMapLevInfo chapter;
    chapter.m_strId = "StageBigTest99";
    chapter.m_nMaxStar = 9;
    SRewardItemInfo gold;
    gold.m_byType = 1;
    gold.m_strId = "100";
    chapter.m_vecStarReward = {gold, gold};
    // No record of the chapter: greyed.
    box->SetStageInfo(chapter);
    EXPECT_EQ(box->GetPaper()->GetState(), CRewardPaper::kClaimGray);
    EXPECT_EQ(box->GetPaper()->GetIconCount(), 2);
    box->SetStageInfo(chapter);  // filled anew, not added to
    EXPECT_EQ(box->GetPaper()->GetIconCount(), 2);

    auto& chapters = GameInfo::s_gameInfo.m_userInfo.m_mapInfo.m_vecBig;
    chapters.emplace_back();
    chapters.back().m_strId = "StageBigTest99";
    // The pointer stays valid because nothing is added to the list after this.
    SUserBigMapInfo* record = &chapters.back();
    // The won count is compared as at least the maximum, so 10 of 9 is claimable while 8 of 9 is
    // not. A maximum of 0 stays grey although 0 of 0 would pass that comparison. With 9 of 9, the
    // taken flag alone decides.
    struct Case {
        int won, max, taken, state;
    } cases[] = {{9, 9, 0, CRewardPaper::kClaimActive},
                 {9, 9, 1, CRewardPaper::kClaimGray},
                 {8, 9, 0, CRewardPaper::kClaimGray},
                 {0, 0, 0, CRewardPaper::kClaimGray},
                 {10, 9, 0, CRewardPaper::kClaimActive}};
    // One box serves all the cases, so its state has to change in both directions: active, grey
    // three times, then active again.
    for (const Case& c : cases) {
        record->m_byState = static_cast<uint8_t>(c.won);
        record->m_byReward = static_cast<uint8_t>(c.taken);
        chapter.m_nMaxStar = c.max;
        box->SetStageInfo(chapter);
        EXPECT_EQ(box->GetPaper()->GetState(), c.state) << c.won << "/" << c.max << " " << c.taken;
        EXPECT_EQ(box->GetStarCount()->GetString(), std::to_string(c.won) + "/" + std::to_string(c.max));
    }
}

// The unknown id is tried on a fresh popup and again after a known one, because the two show
// different things: first that nothing is filled in, then that nothing already shown is lost.
TEST_F(OffersTest, SaleOfAnUnknownGeneralLeavesThePopupAsItWas) {
    std::unique_ptr<CCGameSalePopUp> sale(CCGameSalePopUp::Create(m_menu));
    sale->SetGeneral("99999", 50);
    EXPECT_EQ(sale->GetGeneral(), nullptr);
    EXPECT_TRUE(sale->GetGeneralFrame().empty());
    sale->SetGeneral("10001", 300);
    ASSERT_NE(sale->GetGeneral(), nullptr);
    EXPECT_EQ(sale->GetGeneralFrame(), "Image10001.png");
    EXPECT_EQ(sale->GetPrice()->GetValue(), 300);
    // The price passed with an unknown id is dropped too: it stays 300 and does not become 50.
    sale->SetGeneral("99999", 50);
    EXPECT_EQ(sale->GetGeneralFrame(), "Image10001.png");
    EXPECT_EQ(sale->GetPrice()->GetValue(), 300);
    // The press is passed on to the owner menu with the button itself as the sender.
    sale->OnEnded(sale->GetBuyButton());
    EXPECT_EQ(m_menu->lastSender, sale->GetBuyButton());
}

TEST_F(OffersTest, SoldierUpgradeConfirmationGatesOkAndBlinksWhatIsShort) {
    std::unique_ptr<CCSoldierUpgradePopup> popup(CCSoldierUpgradePopup::create(m_menu));
    // Only state 3 leaves OK enabled, and the empty name then stands for nothing blinking. State 1
    // blinks the level, while 0 and 2 both blink the star, so a single item is named even for 0.
    struct Case {
        int state;
        bool gray;
        const char* blinking;
    } cases[] = {{3, false, ""},
                 {1, true, "PanelUpgradeLv"},
                 {0, true, "PanelUpgradeStar"},
                 {2, true, "PanelUpgradeStar"}};
    for (const Case& c : cases) {
        popup->SetEnough(c.state);
        // The state is set before the popup moves in, and the grey button and the blinking are
        // read only after both.
        popup->OnMoveIn();
        EXPECT_EQ(popup->GetOkButton()->IsGray(), c.gray) << c.state;
        EXPECT_TRUE(popup->IsBlinking(c.blinking)) << c.state;
    }
    popup->SetAttack(10, 12);
    EXPECT_EQ(popup->GetLabel("PanelUpgradeAttackFontRight")->GetString(), "12");
    m_menu->calls.clear();
    // Cancel closes the popup without telling the owner; OK below closes it and also reports. The
    // recorded calls are cleared first so that the empty check covers this press alone.
    popup->OnEnded(popup->GetCancelButton());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(m_menu->calls.empty());
    // Cancel has hidden the popup, so it must be shown again before OK can be seen to close it.
    popup->OnMoveIn();
    popup->OnEnded(popup->GetOkButton());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:");
}

// Rows are addressed by index, and a row that does not exist is ignored without touching the
// others.
TEST_F(OffersTest, DuelTeamPanelRowsAndColours) {
    std::unique_ptr<CCPVPGeneralPopup> panel(CCPVPGeneralPopup::create(m_menu));
    panel->SetInfo(1, "Zhao", "+10%", true);
    panel->SetInfo(5, "nobody", "x", true);  // no such row
    EXPECT_EQ(panel->GetName(1)->GetString(), "Zhao");
    EXPECT_EQ(panel->GetBuff(1)->GetInfo().textColour, CCPVPGeneralPopup::HAS_BUFF);
    // The flag colours the whole row: turning the buff off changes the name's colour as well as
    // the buff's.
    panel->SetBuff(1, "", false);
    EXPECT_EQ(panel->GetName(1)->GetInfo().textColour, CCPVPGeneralPopup::NO_BUFF);
    // Moving in shows the rows, including row 0, which was never filled, and closing hides them
    // again.
    panel->OnMoveIn();
    EXPECT_TRUE(panel->GetName(0)->IsShown());
    panel->OnEnded(panel->GetCloseBack());
    EXPECT_FALSE(panel->GetName(0)->IsShown());
    panel->Clear();
    EXPECT_EQ(panel->GetName(1)->GetString(), "");
}

// The frame list is split at the semicolon, so two names give the valid values 0 and 1.
TEST_F(OffersTest, EvaluationMarkHidesOutsideItsFramesAndGetsTheStarOnceCleared) {
    std::unique_ptr<CCMapLevelEvaluate> mark(
        CCMapLevelEvaluate::create("FrameStage", "Eval0.png;Eval1.png", nullptr));
    ASSERT_NE(mark, nullptr);
    mark->OnShow();
    // The last valid value: the mark gains its star, and its own resource names the clear frame,
    // not Eval1.png.
    mark->SetEvaluate(1);
    EXPECT_EQ(mark->GetEvaluate(), 1);
    ASSERT_NE(mark->GetFadeStar(), nullptr);
    EXPECT_EQ(mark->GetRes().m_strFrame, "FrameStagePaperClear.png");
    // 2 equals the number of frames, so it is one past the end. The mark and its star are hidden,
    // but the stored value remains 1.
    mark->SetEvaluate(2);  // outside the frames
    EXPECT_FALSE(mark->IsShown());
    EXPECT_FALSE(mark->GetFadeStar()->IsShown());
    EXPECT_EQ(mark->GetEvaluate(), 1);
}

// The picture exists from creation but stays hidden until the popup moves in, and moving out hides
// it together with the button.
TEST_F(OffersTest, FirstTopUpShowsTheGeneralOverTheFlashAndReportsItsButton) {
    std::unique_ptr<CCFirstTopUpPopup> popup(CCFirstTopUpPopup::create(m_menu, "10001"));
    ASSERT_NE(popup->GetGeneral(), nullptr);
    EXPECT_EQ(popup->GetGeneralFrame(), "Image10001.png");
    EXPECT_FALSE(popup->GetGeneral()->IsShown());
    popup->OnMoveIn();
    EXPECT_TRUE(popup->GetGeneral()->IsShown());
    ASSERT_NE(popup->GetButton(), nullptr);
    EXPECT_TRUE(popup->GetButton()->IsShown());
    m_menu->calls.clear();
    // The button is pressed directly, not through the popup, and exactly one call must reach the
    // owner.
    popup->GetButton()->OnEnded();
    ASSERT_EQ(m_menu->calls.size(), 1u);
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:");
    popup->OnMoveOut();
    EXPECT_FALSE(popup->GetGeneral()->IsShown());
    EXPECT_FALSE(popup->GetButton()->IsShown());

    // A general missing from the tables: the offer still opens, without a picture.
    std::unique_ptr<CCFirstTopUpPopup> unknown(CCFirstTopUpPopup::create(m_menu, "99999"));
    // With no picture object, moving in and out must both cope with the null general.
    EXPECT_EQ(unknown->GetGeneral(), nullptr);
    unknown->OnMoveIn();
    EXPECT_TRUE(unknown->GetButton()->IsShown());
    unknown->OnMoveOut();
}

}  // namespace

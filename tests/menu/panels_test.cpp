// The tab strip, the sign-in panel, the reward card and its icons, and the ranking board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menu/cards/CCGeneralFregment.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/panels/CCMonthRewardPanel.h"
#include "menu/cards/CGeneralIcon.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuManger.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/popups/CCGameRankPopUp.h"
#include "menu/panels/CCBroadcastingPanel.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/views/CItemIcon.h"

namespace {

using menutest::RecordingMenu;

// Each test runs against one menu manager and a RecordingMenu registered as "OWNER", which logs
// the calls that reach it and the last sender. Panels are made either on m_layer or with m_menu as
// owner, so a test drives a widget and then reads m_menu->calls and lastSender. The picture sizes
// registered in SetUp are the numbers that the position checks multiply by.
class PanelsTest : public menutest::MenuTest {
protected:
    // The order matters: the base fixture first, then every atlas before WriteIndex, then the
    // manager, whose layers must exist before GetLayer is asked for one.
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64}, {"MainPanel.png", 400, 300}});
        // The strip is 600 wide, so tab places given as fractions of it become -210, 0 and 210.
        // TabA has no gray picture, in keeping with the level gates never graying the first tab.
        AddAtlas("MainTab", {{"Tab.png", 600, 60},
                             {"TabA.png", 150, 50},
                             {"TabABig.png", 150, 50},
                             {"TabB.png", 150, 50},
                             {"TabBBig.png", 150, 50},
                             {"TabBGray.png", 150, 50},
                             {"TabC.png", 150, 50},
                             {"TabCBig.png", 150, 50},
                             {"TabCGray.png", 150, 50}});
        // The 500 by 700 panel size is what StampPlacesFollowTheGrid scales its fractions by.
        AddAtlas("MonthReward", {{"MonthRewardPanel.png", 500, 700},
                                 {"MonthRewardOK.png", 120, 50},
                                 {"MonthRewardGot.png", 60, 60}});
        AddAtlas("GameReward", {{"RewardPanelGet.png", 100, 50},
                                {"RewardPanelGetGray.png", 100, 50},
                                {"RewardPanelGot.png", 100, 50},
                                {"RewardPanel.png", 600, 160}});
        AddAtlas("FrameStage", {{"StageRewardPanelClose.png", 40, 40},
                                {"StageWordRank.png", 600, 900},
                                {"StageWordRankTime.png", 80, 30},
                                {"StageWordRankPoint.png", 80, 30},
                                {"StageWordRankOK.png", 120, 50},
                                {"VexaInfoPanelButton.png", 40, 40}});
        // This is the placeholder frame expected wherever an id has no table row.
        AddAtlas("FrameAvatarPic", {{"FrameAvatarPic.png", 100, 100}});
        AddAtlas("Broadcasting", {{"Broadcasting.png", 400, 500},
                                  {"BroadcastingTitleWord.png", 200, 40},
                                  {"BroadcastingTitleFriendPoint.png", 200, 40},
                                  {"BroadcastingWordFriendPoint.png", 300, 40}});
        AddAtlas("MainDuel", {{"DuelRankPanel.png", 600, 500},
                              {"DuelRankPanelTop.png", 600, 80},
                              {"DuelRankPanelOne.png", 60, 40},
                              {"DuelRankPanelTwo.png", 60, 40},
                              {"DuelRankPanelThree.png", 60, 40}});
        AddAtlas("MainBag", {{"IconFragmentTag.png", 30, 30}});
        // Only 10001 and 10002 have head pictures here; the tests use 99999 as the id that has
        // neither a row nor a picture.
        AddAtlas("HeadUI", {{"Head10001.png", 100, 100}, {"Head10002.png", 100, 100}});
        AddAtlas("FragmentUI", {{"Frag10001.png", 100, 100}});
        AddAtlas("ItemUI", {{"Gold.png", 90, 90}, {"Jade.png", 90, 90}});
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_layer = m_manager->GetLayer(EPRIORITY_UI_10);
        m_menu = new RecordingMenu("OWNER");
        m_menu->Init(m_manager.get());
        // The fixture keeps a plain pointer and does not delete the menu itself after handing it
        // to the manager.
        m_manager->AddGameMenu("OWNER", m_menu);
        // GameInfo::s_gameInfo is static and outlives the test, so the two fields that the tests
        // overwrite are saved here and put back in TearDown. A test that changes another field has
        // to add it to this pair.
        m_savedMonth = GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount;
        m_savedRanks = GameInfo::s_gameInfo.m_vecRankInfo;
    }
    // Runs after the test body, so widgets held there in a unique_ptr are already gone when the
    // manager is reset. The manager goes before the base fixture, the reverse of SetUp.
    void TearDown() override {
        GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount = m_savedMonth;
        GameInfo::s_gameInfo.m_vecRankInfo = m_savedRanks;
        m_manager.reset();
        MenuTest::TearDown();
    }

    std::unique_ptr<MenuManger> m_manager;
    CCGameLayer* m_layer = nullptr;
    // Set once the manager has its layers; used as the owner of widgets and as the log of what
    // they report.
    RecordingMenu* m_menu = nullptr;
    uint8_t m_savedMonth = 0;
    std::vector<SRankShowInfo> m_savedRanks;
};

// ---- tab strip

TEST_F(PanelsTest, TabStripSelectsOneTabAndGatesTheTrainingTabsByLevel) {
    // The unique_ptr deletes the strip at the end of the body, while the manager and m_layer still
    // exist.
    std::unique_ptr<UITable> strip(UITable::create("MainTab", "Tab.png", m_layer, m_menu));
    ASSERT_NE(strip, nullptr);
    strip->InitCmds("MainTab", "TabA.png", "TabB.png", "TabC.png");
    ASSERT_NE(strip->GetCmd(1), nullptr);
    // Tabs are numbered from 1, not 0, and stand 0.35 of the strip width apart around its centre.
    EXPECT_FLOAT_EQ(strip->GetCmd(1)->GetLocalPositionX(), -0.35f * 600);
    EXPECT_FLOAT_EQ(strip->GetCmd(2)->GetLocalPositionX(), 0);
    EXPECT_FLOAT_EQ(strip->GetCmd(3)->GetLocalPositionX(), 0.35f * 600);
    // States 1, 2 and 3 each pick their own tab. Any other value tried, including 0 and a negative
    // one, lands on the third tab instead of leaving none selected.
    struct Case {
        int state;
        bool left, middle, right;
    } cases[] = {{1, true, false, false}, {2, false, true, false}, {3, false, false, true},
                 {0, false, false, true}, {7, false, false, true}, {-1, false, false, true}};
    for (const Case& c : cases) {
        // One strip serves all the cases, so each call must also shrink the tab enlarged before
        // it: going from 1 to 2 has to turn the left tab small again.
        strip->SetBigState(c.state);
        EXPECT_EQ(strip->GetCmd(1)->IsBigState(), c.left) << c.state;
        EXPECT_EQ(strip->GetCmd(2)->IsBigState(), c.middle) << c.state;
        EXPECT_EQ(strip->GetCmd(3)->IsBigState(), c.right) << c.state;
    }
    // The levels sit on both sides of each limit: the middle tab opens at 10 (9 is still gray) and
    // the right one at 15 (14 is still gray).
    struct Gate {
        int level;
        bool middleGray, rightGray;
    } gates[] = {{1, true, true}, {9, true, true}, {10, false, true}, {14, false, true}, {15, false, false}};
    for (const Gate& g : gates) {
        strip->SetLevelGates(g.level);
        EXPECT_EQ(strip->GetCmd(1)->IsGray(), false) << g.level;
        EXPECT_EQ(strip->GetCmd(2)->IsGray(), g.middleGray) << g.level;
        EXPECT_EQ(strip->GetCmd(3)->IsGray(), g.rightGray) << g.level;
    }
    // StateOf turns a menu id into its tab number within the given list, and gives 0 when the list
    // has no such id. Since SetBigState(0) enlarges the third tab, a 0 from here must not be taken
    // to mean "no tab".
    EXPECT_EQ(UITable::StateOf(UITable::kTrainingIds, "GENERAL_PRACTICE"), 3);
    EXPECT_EQ(UITable::StateOf(UITable::kBagIds, "GENERAL_SELL_BAG"), 2);
    EXPECT_EQ(UITable::StateOf(UITable::kBagIds, "STRENGTHEN"), 0);
}

// The release travels from the tab to the owning menu. The log entry ends right after the colon
// because the target is empty, so the owner has to tell the tabs apart by the sender pointer,
// which is the tab and not the strip.
TEST_F(PanelsTest, TabReleaseReachesTheOwnerWithAnEmptyTarget) {
    std::unique_ptr<UITable> strip(UITable::create("MainTab", "Tab.png", m_layer, m_menu));
    strip->InitCmds("MainTab", "TabA.png", "TabB.png", "TabC.png");
    strip->OnShow();
    strip->GetCmd(2)->OnEnded();
    // Must be an ASSERT: calling back() on an empty vector is undefined, so the test has to stop
    // here if nothing was reported.
    ASSERT_FALSE(m_menu->calls.empty());
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:");
    EXPECT_EQ(m_menu->lastSender, strip->GetCmd(2));
}

// ---- sign-in panel

TEST_F(PanelsTest, StampsFollowTheLoginCountAndNeverPassTheGrid) {
    // Counts up to 25 give one stamp each, 26 to 30 are held at the 25 places of the grid, and 31
    // or more gives no stamps at all. 255 is the largest value the uint8_t field can hold.
    struct Case {
        int count, stamps;
    } cases[] = {{0, 0}, {1, 1}, {25, 25}, {26, 25}, {30, 25}, {31, 0}, {255, 0}};
    for (const Case& c : cases) {
        // The count has to be in the model before create, because GetStampCount is checked before
        // the panel is opened.
        GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount = static_cast<uint8_t>(c.count);
        CCMonthRewardPanel* panel = CCMonthRewardPanel::create(m_layer);
        EXPECT_EQ(panel->GetStampCount(), c.stamps) << c.count;
        panel->OnMoveIn();
        EXPECT_TRUE(panel->IsShow());
        for (int i = 0; i < CCMonthRewardPanel::kStampCount; ++i) {
            CCMenuAnime* stamp = panel->GetStamp(i);
            // A place past the count has no stamp object, so GetStamp returns null there rather
            // than a hidden stamp. With a count of 1, only index 0 is non-null.
            EXPECT_EQ(stamp != nullptr, i < c.stamps) << c.count << " " << i;
            if (stamp) {
                EXPECT_TRUE(stamp->IsShown());
            }
        }
        if (c.stamps > 0) {
            // Today's stamp comes down from scale 6; the others stand.
            EXPECT_FLOAT_EQ(panel->GetStamp(c.stamps - 1)->GetSprite()->getScaleX(), 6);
            // With a single stamp, index 0 is today's and stands at scale 6, so the check for an
            // older stamp needs at least two.
            if (c.stamps > 1) {
                EXPECT_FLOAT_EQ(panel->GetStamp(0)->GetSprite()->getScaleX(), 1);
            }
        }
        panel->OnMoveOut();
        if (c.stamps > 0) {
            EXPECT_FALSE(panel->GetStamp(c.stamps - 1)->IsShown());
        }
        // Sign-in panels are given up with release(), unlike the strip and the cards, which these
        // tests hold in a unique_ptr.
        panel->release();
    }
}

TEST_F(PanelsTest, StampPlacesFollowTheGrid) {
    // Seven sign-ins are the fewest that make stamp 6 exist, which lies one column to the right
    // and one row below stamp 0.
    GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount = 7;
    CCMonthRewardPanel* panel = CCMonthRewardPanel::create(m_layer);
    panel->OnMoveIn();
    ASSERT_NE(panel->GetStamp(0), nullptr);
    EXPECT_FLOAT_EQ(panel->GetStamp(0)->GetLocalPositionX(), 500 * -0.318f);
    EXPECT_FLOAT_EQ(panel->GetStamp(0)->GetLocalPositionY(), 700 * 0.309f);
    // Against stamp 0 this is one column step of 0.16 of the width and one row step of 0.133 of
    // the height: x goes from -159 to -79 and y from 216.3 down to 123.2.
    EXPECT_FLOAT_EQ(panel->GetStamp(6)->GetLocalPositionX(), 500 * -0.158f);
    EXPECT_FLOAT_EQ(panel->GetStamp(6)->GetLocalPositionY(), 700 * 0.176f);
    // Stamps are also found by name, which carries the same index counted from zero.
    EXPECT_EQ(panel->GetPanel()->GetChild("Stamp6"), panel->GetStamp(6));
    panel->release();
}

TEST_F(PanelsTest, OnlyTheOkButtonClosesTheSignInPanel) {
    GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount = 3;
    CCMonthRewardPanel* panel = CCMonthRewardPanel::create(m_layer);
    panel->OnMoveIn();
    // A sender that is not the OK button, null included, must leave the panel open.
    panel->OnEnded(nullptr);
    EXPECT_TRUE(panel->IsShow());
    ASSERT_NE(panel->GetButton(), nullptr);
    // Released through the button and not by calling the panel, so the link from the button back
    // to its panel is tested too.
    panel->GetButton()->OnEnded();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->GetPanel()->IsShown());
    panel->release();
}

// ---- reward card

TEST_F(PanelsTest, RewardCardTakesAtMostFourIconsAndReadsFragmentCells) {
    std::unique_ptr<CRewardPaper> card(
        CRewardPaper::create(m_menu, "GameReward", "RewardPanel.png", m_layer));
    ASSERT_NE(card, nullptr);
    // Kind 10 takes a cell written as id*count, so "10001*3" becomes a fragment chip with id 10001
    // and count 3.
    card->AddIcon(10, "10001*3");
    ASSERT_EQ(card->GetIconCount(), 1);
    auto* chip = dynamic_cast<CCGeneralFregment*>(card->GetIcon(0));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->GetId(), "10001");
    EXPECT_EQ(chip->GetCountLabel()->GetValue(), 3);
    EXPECT_EQ(card->GetChild("ItemIcon0"), chip);
    // Icon i stands at 0.2 * i - 0.36 of the card width: icon 0 at -216, icon 2 at 24.
    EXPECT_FLOAT_EQ(chip->GetLocalPositionX(), 600 * -0.36f);

    // The kind decides which class is built: 0 gives a CGeneralIcon from the id in the cell, and 1
    // gives a CItemIcon.
    card->AddIcon(0, "10001");
    card->AddIcon(1, "500");
    EXPECT_NE(dynamic_cast<CGeneralIcon*>(card->GetIcon(1)), nullptr);
    auto* gold = dynamic_cast<CItemIcon*>(card->GetIcon(2));
    ASSERT_NE(gold, nullptr);
    // For this item icon the id is the kind, 1, and not the cell text, 500.
    EXPECT_EQ(gold->GetID(), "1");
    EXPECT_FLOAT_EQ(gold->GetLocalPositionX(), 600 * (0.2f * 2 - 0.36f));
    card->AddIcon(2, "7");
    card->AddIcon(1, "9");  // a fifth
    // The fifth call is dropped without replacing an icon, and no child is added under its name.
    EXPECT_EQ(card->GetIconCount(), 4);
    EXPECT_EQ(card->GetChild("ItemIcon4"), nullptr);

    // Clearing must also remove the named children, so that a card filled again starts afresh from
    // ItemIcon0.
    card->ClearIcon();
    EXPECT_EQ(card->GetIconCount(), 0);
    EXPECT_EQ(card->GetChild("ItemIcon0"), nullptr);
}

TEST_F(PanelsTest, BrokenRewardCellsAreSkippedAndUnknownIdsGetAPlaceholder) {
    std::unique_ptr<CRewardPaper> card(
        CRewardPaper::create(m_menu, "GameReward", "RewardPanel.png", m_layer));
    // Kind 10 needs exactly two parts, a non-empty id and a numeric count. The cells break that in
    // turn: no separator, no id, no count, a count that is no number, three parts, and nothing at
    // all.
    for (const char* cell : {"10001", "*3", "10001*", "10001*x", "1*2*3", ""}) card->AddIcon(10, cell);
    // For kind 1 the whole cell must be digits, so trailing letters and a minus sign are refused
    // as well as an empty cell.
    for (const char* cell : {"", "12abc", "-4"}) card->AddIcon(1, cell);
    // A refused cell uses up no slot, so it cannot push good rewards past the limit of four.
    EXPECT_EQ(card->GetIconCount(), 0);

    card->AddIcon(0, "99999");     // no GeneralInfo row
    card->AddIcon(10, "77777*2");  // no FragmentInfo row
    card->AddIcon(99, "1");        // no RewardItem row
    // Well-formed cells with unknown ids are treated differently from broken ones: each takes a
    // slot and shows the placeholder.
    ASSERT_EQ(card->GetIconCount(), 3);
    card->OnShow();
    auto* chip = dynamic_cast<CCGeneralFregment*>(card->GetIcon(1));
    ASSERT_NE(chip, nullptr);
    // The unknown fragment still gets its chip, so its placeholder is looked for in the chip's
    // head icon and not in the slot itself.
    for (CCMenuAnime* picture : {card->GetIcon(0), chip->GetHeadIcon(), card->GetIcon(2)}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->GetSprite(), nullptr);
        EXPECT_EQ(picture->GetRes().m_strFrame, "FrameAvatarPic.png");
    }
    // CGeneralIcon::create returns null for an id without a row, so the card has put another kind
    // of picture in slot 0.
    EXPECT_EQ(dynamic_cast<CGeneralIcon*>(card->GetIcon(0)), nullptr);
    EXPECT_EQ(CGeneralIcon::create("99999", m_layer), nullptr);
}

TEST_F(PanelsTest, RewardCardStatesDriveTheClaimButtonAndTheMark) {
    std::unique_ptr<CRewardPaper> card(
        CRewardPaper::create(m_menu, "GameReward", "RewardPanel.png", m_layer));
    card->OnShow();
    // State 1 shows the claim button gray, 2 shows it live, 3 shows the mark instead of the
    // button, and 0 shows neither. GetButton returns the claim button only in states 1 and 2.
    struct Case {
        int state;
        bool button, gray, got, matched;
    } cases[] = {{1, true, true, false, true},
                 {2, true, false, false, true},
                 {3, false, false, true, false},
                 {0, false, false, false, false}};
    // The card is reused in this order, so each state must undo the last: 2 clears the gray of 1,
    // 3 hides the button, and 0 hides the mark.
    for (const Case& c : cases) {
        card->SetState(c.state);
        EXPECT_EQ(card->GetClaimButton()->IsShown(), c.button) << c.state;
        // The gray look is compared only while the button is shown; for a hidden button this test
        // leaves it open.
        if (c.button) {
            EXPECT_EQ(card->GetClaimButton()->IsGray(), c.gray) << c.state;
        }
        EXPECT_EQ(card->GetGot()->IsShown(), c.got) << c.state;
        EXPECT_EQ(card->GetButton() == card->GetClaimButton(), c.matched) << c.state;
    }
    // The close button is off by default and stays hidden through OnShow until SetCloseShown(true)
    // has been called.
    EXPECT_FALSE(card->GetCloseButton()->IsShown());
    card->SetCloseShown(true);
    card->OnShow();
    EXPECT_TRUE(card->GetCloseButton()->IsShown());
    // The card is still in state 0, with this button hidden, so the call goes straight to the
    // button and not through a touch. A claim reaches the owner as OnSelect, where a tab release
    // arrives as OnEnded.
    card->GetClaimButton()->OnEnded();
    EXPECT_EQ(m_menu->calls.back(), "OnSelect");
}

// ---- ranking board

std::vector<SRankHeroMapInfo> HeroRecords(int n) {
    // Every value is worked out from the index, so a cell on the board can be traced to its
    // record: record 0 has 1000 and 61 seconds, shown as "01:01", and record 10 is "P10" with 110.
    // Only record 2 carries the flag.
    std::vector<SRankHeroMapInfo> out(n);
    for (int i = 0; i < n; ++i) {
        out[i].m_unValue1 = 100 + i;
        out[i].m_strName = "P" + std::to_string(i);
        out[i].m_unValue2 = 1000 - i;
        out[i].m_unSeconds = 61 + i;
        out[i].m_byFlag = i == 2;
    }
    return out;
}

TEST_F(PanelsTest, RankBoardRowsAndCaptionInHeroStageMode) {
    std::unique_ptr<CCGameRankHeroBattle> board(CCGameRankHeroBattle::create(m_menu));
    // Row 10 is the eleventh, and the caption takes that record's m_unValue1, 100 + 10 = 110. With
    // ten records or fewer the row shows "-" and the caption falls back to "11". Twelve or forty
    // records change nothing, as the row reads index 10 and not the last record.
    struct Case {
        int records;
        const char* row10name;
        const char* caption;
    } cases[] = {{0, "-", "11"}, {10, "-", "11"}, {11, "P10", "110"}, {12, "P10", "110"}, {40, "P10", "110"}};
    for (const Case& c : cases) {
        board->updateInfoPve(HeroRecords(c.records));
        EXPECT_EQ(board->GetName(10)->GetString(), c.row10name) << c.records;
        EXPECT_EQ(board->GetCaption()->GetString(), c.caption) << c.records;
        if (c.records >= 1) {
            EXPECT_EQ(board->GetName(0)->GetString(), "P0");
            EXPECT_EQ(board->GetNumber(0)->GetString(), "1000");
            EXPECT_EQ(board->GetTime(0)->GetString(), "01:01");
        } else {
            EXPECT_EQ(board->GetTime(0)->GetString(), "-");
        }
    }
    board->updateInfoPve(HeroRecords(3));
    // The flagged record gets its own text colour, while its neighbour keeps the ordinary one.
    EXPECT_EQ(board->GetName(2)->GetInfo().textColour, engine::Color3B(179, 110, 55));
    EXPECT_EQ(board->GetName(1)->GetInfo().textColour, engine::Color3B(132, 68, 30));
    board->OnMoveIn();
    EXPECT_TRUE(board->IsShow());
    EXPECT_TRUE(board->GetTime(0)->IsShown());
    EXPECT_TRUE(board->GetTimeHeader()->IsShown());
    // In this mode the number column stands at 0.11 of the width, 66, which leaves room for the
    // time column; duel mode moves it.
    EXPECT_FLOAT_EQ(board->GetNumber(0)->GetLocalPositionX(), 0.11f * 600);
    board->OnMoveOut();
    EXPECT_FALSE(board->GetName(0)->IsShown());
    EXPECT_FALSE(board->GetBoard()->IsShown());
}

TEST_F(PanelsTest, RankBoardInDuelModeHidesTheTimeColumn) {
    std::unique_ptr<CCGameRankHeroBattle> board(CCGameRankHeroBattle::create(m_menu));
    // The sizes lie just below, at and just above the eleventh record, where row 10 and the
    // caption change.
    for (int n : {10, 11, 12}) {
        std::vector<SPvpRankShowInfo> records(n);
        for (int i = 0; i < n; ++i) {
            records[i].m_strName = "D" + std::to_string(i);
            records[i].m_unPower = 500 + i;
            records[i].m_unRank = 7 + i;
            records[i].m_byHighlight = i == 0;
        }
        board->updateInfoPvp(records);
        EXPECT_EQ(board->GetMode(), CCGameRankHeroBattle::kDuel);
        // The board keeps the full list it was given, here up to twelve records.
        EXPECT_EQ(board->GetPvpRecords().size(), static_cast<size_t>(n));
        EXPECT_EQ(board->GetName(0)->GetString(), "D0");
        EXPECT_EQ(board->GetNumber(0)->GetString(), "500");
        EXPECT_EQ(board->GetTime(0)->GetString(), "-");
        EXPECT_EQ(board->GetName(10)->GetString(), n > 10 ? "D10" : "-");
        // The caption takes m_unRank of record 10, 7 + 10 = 17, with the same fallback of "11" as
        // in hero stage mode.
        EXPECT_EQ(board->GetCaption()->GetString(), n > 10 ? "17" : "11");
    }
    board->OnMoveIn();
    EXPECT_FALSE(board->GetTime(0)->IsShown());
    EXPECT_FALSE(board->GetTimeHeader()->IsShown());
    EXPECT_TRUE(board->GetNumberHeader()->IsShown());
    // With the time column hidden, the numbers and their header move out together from 0.11 to
    // 0.21 of the width, from 66 to 126.
    EXPECT_FLOAT_EQ(board->GetNumber(3)->GetLocalPositionX(), 0.21f * 600);
    EXPECT_FLOAT_EQ(board->GetNumberHeader()->GetLocalPositionX(), 0.21f * 600);
    board->GetOkButton()->OnEnded();
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:");
}

}  // namespace

// ---- top-three duel popup

TEST_F(PanelsTest, TopThreeSlotsFollowTheModelRankListAndNeverReadPastIt) {
    const char* const crowns[] = {"DuelRankPanelOne.png", "DuelRankPanelTwo.png", "DuelRankPanelThree.png"};
    // An empty list, fewer records than slots, exactly three, and more than three.
    for (int n : {0, 1, 3, 5}) {
        std::vector<SRankShowInfo> list(n);
        for (int i = 0; i < n; ++i) {
            list[i].m_strText2 = "N" + std::to_string(i);
            list[i].m_strText3 = "M" + std::to_string(i);
            list[i].m_byValue1 = static_cast<uint8_t>(20 + i);
            list[i].m_strGeneralId = i == 0 ? "10001" : "99999";  // the second has no table row
        }
        // The popup takes its records from the model and not from an argument, so the list must be
        // in place before Create.
        GameInfo::s_gameInfo.m_vecRankInfo = list;
        std::unique_ptr<CCGameRankPopUp> popup(CCGameRankPopUp::Create(m_menu));
        popup->OnMoveIn();
        for (int i = 0; i < CCGameRankPopUp::kSlotCount; ++i) {
            SCOPED_TRACE("records " + std::to_string(n) + ", slot " + std::to_string(i));
            ASSERT_NE(popup->GetHead(i), nullptr);
            EXPECT_TRUE(popup->GetHead(i)->IsShown());
            // Every slot has a head even without a record. Only slot 0 can show a real one, since
            // the other records carry an id without a row.
            EXPECT_EQ(popup->GetHead(i)->GetRes().m_strFrame,
                      i == 0 && n > 0 ? "Head10001.png" : "FrameAvatarPic.png");
            ASSERT_NE(popup->GetCrown(i), nullptr);
            EXPECT_EQ(popup->GetCrown(i)->GetRes().m_strFrame, crowns[i]);
            // The crown is a child of the head, so a slot without a record has its crown too.
            EXPECT_EQ(popup->GetHead(i)->GetChild("Crown_head"), popup->GetCrown(i));
            if (i < n) {
                ASSERT_NE(popup->GetName(i), nullptr);
                EXPECT_EQ(popup->GetName(i)->GetString(), "N" + std::to_string(i));
                ASSERT_NE(popup->GetLevel(i), nullptr);
                // The level text is a fixed prefix followed by the number, so record 0 reads
                // "-./20".
                EXPECT_EQ(popup->GetLevel(i)->GetInfo().text, "-./" + std::to_string(20 + i));
            } else {
                // Unlike the heads, names and levels are not created for empty slots, so code
                // using them must check for null.
                EXPECT_EQ(popup->GetName(i), nullptr);
                EXPECT_EQ(popup->GetLevel(i), nullptr);
            }
        }
        // An index past the last slot gives null, even when the model holds five records.
        EXPECT_EQ(popup->GetHead(3), nullptr);
        if (n > 0) {
            ASSERT_NE(popup->GetMark(), nullptr);
            // The mark comes from m_strText3 of the first record alone, so it is missing only when
            // the list is empty.
            EXPECT_EQ(popup->GetMark()->GetString(), "M0");
        } else {
            EXPECT_EQ(popup->GetMark(), nullptr);
        }
        popup->OnMoveOut();
        EXPECT_FALSE(popup->GetPanel()->IsShown());
        EXPECT_FALSE(popup->GetHead(0)->IsShown());
    }
}

TEST_F(PanelsTest, TopThreeCloseAreaCoversTheWindowAndReportsToTheOwner) {
    std::unique_ptr<CCGameRankPopUp> popup(CCGameRankPopUp::Create(m_menu));
    ASSERT_NE(popup->GetCloseBack(), nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    EXPECT_FLOAT_EQ(popup->GetPanel()->GetPositionY(), 0.43f * win.height);
    popup->OnMoveIn();
    EXPECT_TRUE(popup->GetCloseBack()->IsShown());
    EXPECT_FLOAT_EQ(popup->GetCloseBack()->GetPositionX(), 0.5f * win.width);
    EXPECT_FLOAT_EQ(popup->GetCloseBack()->GetPositionY(), 0.5f * win.height);
    // Emptied so that the size check below proves that closing sends exactly one report.
    m_menu->calls.clear();
    popup->OnClose(popup->GetCloseBack());
    ASSERT_EQ(m_menu->calls.size(), 1u);
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:");
    // The popup passes on the sender it was given, so the owner can recognise the close area by
    // its pointer.
    EXPECT_EQ(m_menu->lastSender, popup->GetCloseBack());
}

// ---- broadcast panel

TEST_F(PanelsTest, BroadcastPanelShowsPointsAndItsOkResetsIt) {
    std::unique_ptr<CCBroadcastingPanel> panel(CCBroadcastingPanel::create(m_layer));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    panel->SetMsg("hello");
    panel->OnMoveIn();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->GetOkButton()->IsShown());
    // Opening alone does not bring up the points picture; that takes ShowPoint, which also swaps
    // the title.
    EXPECT_FALSE(panel->GetPointPicture()->IsShown());
    panel->ShowPoint();
    EXPECT_TRUE(panel->GetPointPicture()->IsShown());
    EXPECT_EQ(panel->GetTitle()->GetRes().m_strFrame, "BroadcastingTitleFriendPoint.png");

    panel->OnEnded(nullptr);  // not its OK button: nothing
    EXPECT_TRUE(panel->IsShown());
    // OK hides the panel and undoes what SetMsg and ShowPoint did: the message is emptied and the
    // plain title returns, so the next opening does not inherit them.
    panel->OnEnded(panel->GetOkButton());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->GetPointPicture()->IsShown());
    EXPECT_EQ(panel->GetMessage()->GetString(), "");
    EXPECT_EQ(panel->GetTitle()->GetRes().m_strFrame, "BroadcastingTitleWord.png");
}

// The general widgets: team-slot cards for leaders and others, the plus and two-number labels, the grid
// button's touches in the list and its assist marks, the fragment icon, the material slot and the lottery
// card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "foundation/tables/CGameTable.h"
#include "menu/effects/CCBloodBarEx.h"
#include "menu/CCGamePopupMenu.h"
#include "menu/cards/CCGeneralFightGrid.h"
#include "menu/effects/CCStarAnime.h"
#include "menu/cards/CCGeneralFregment.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/cards/CCLotteryCradButton.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/MenuManger.h"
#include "model/SUserGeneralInfo.h"
#include "support/TestEnv.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

using menutest::RecordingMenu;

// Logs the touch callbacks in the order they arrive and ignores everything else. The lottery test
// compares the whole list, so a callback that is missing, repeated or out of order fails it.
class RecordingPopup : public CCGamePopupMenu {
public:
    void FixedUpdate() override {}
    void OnMoveIn() override {}
    void OnMoveOut() override {}
    void OnDrawRect() override {}
    void OnTouchBegen(void*) override { calls.push_back("began"); }
    void OnEnded(void*) override { calls.push_back("ended"); }
    std::vector<std::string> calls;
};

// Each test gets its own manager, layer, owner menu and general. Widgets receive the general by
// address and the layer by raw pointer, so both have to outlive them. The widgets are locals of
// the test body and are destroyed before TearDown runs.
class GeneralWidgetsTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("FrameAvatarQun", {{"FrameAvatarQun.png", 100, 100}});
        AddAtlas("FrameTroop", {{"FrameTroopAvatarEmpty.png", 114, 516},
                                {"FrameIconInfantry.png", 30, 30},
                                {"FrameIconArcher.png", 30, 30}});
        AddAtlas("FrameStrengthen", {{"FrameStrengthenEmpty.png", 90, 90}});
        AddAtlas("FrameLottery", {{"LotteryCard.png", 120, 180}});
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_layer = m_manager->GetLayer(EPRIORITY_UI_15);
        // The manager is given this menu under the name OWNER. The tests keep only the raw
        // pointer, to read the recorded calls, and do not delete it.
        m_menu = new RecordingMenu("OWNER");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("OWNER", m_menu);
        m_general.m_strName = "Arden";
        m_general.m_nLevel = 7;
        m_general.m_fLevelAttack = 100;
        // Specialization 3 is the value that a deputy's slot turns into the archer icon.
        m_general.m_nSpecialization = 3;
    }
    // The manager goes first, while the base fixture it was built on is still set up.
    void TearDown() override {
        m_manager.reset();
        MenuTest::TearDown();
    }
    // A press (0) and a release (2) at one point with no frame stepped between them, so the touch
    // counts as a tap and not as a hold. Action 1, used elsewhere, is a move.
    void TapAt(float x, float y) {
        Touch(0, x, y);
        Touch(2, x, y);
    }
    // Names the first frame of a picture; at() throws if there is none, which fails the test
    // instead of reading past the end. The result is a reference, so a caller that needs the name
    // after the picture changes has to copy it.
    static const std::string& Frame(const CCAnimeEx* picture) { return picture->GetFrameNames().at(0); }

    std::unique_ptr<MenuManger> m_manager;
    CCGameLayer* m_layer = nullptr;
    RecordingMenu* m_menu = nullptr;
    SUserGeneralInfo m_general;
};

TEST_F(GeneralWidgetsTest, TeamSlotShowsTheLeaderWordOrTheSoldierIconAndAttack) {
    for (bool leader : {true, false}) {
        SCOPED_TRACE(leader ? "leader" : "deputy");
        std::unique_ptr<CCGeneralHeadButton> slot(
            CCGeneralHeadButton::create(m_layer, CCGeneralHeadButton::kHeadTeamSlot));
        ASSERT_NE(slot, nullptr);
        slot->OnShow();
        // The slot is emptied first so that filling it has something to undo: the add sign must go
        // away once a general is set.
        slot->OnEmpty();
        EXPECT_TRUE(slot->GetEmptyAdd()->IsShown());
        EXPECT_EQ(Frame(slot.get()), "FrameTroopAvatarEmpty.png");
        slot->SetLeader(leader);
        slot->SetHeadInfo(&m_general);
        EXPECT_FALSE(slot->GetEmptyAdd()->IsShown());
        EXPECT_EQ(slot->GetBigName()->GetString(), "Arden");
        EXPECT_TRUE(slot->GetBigName()->IsShown());
        // The role decides which parts show. A leader gets the leader word; a deputy gets the
        // soldier icon and the attack number in its place.
        EXPECT_EQ(slot->GetLeader()->IsShown(), leader);
        EXPECT_EQ(slot->GetSpecical()->IsShown(), !leader);
        EXPECT_EQ(slot->GetFight()->IsShown(), !leader);
        // The number is filled in for both roles, 100 from m_fLevelAttack, even though a leader's
        // slot keeps it hidden.
        EXPECT_EQ(slot->GetFight()->GetValue(), 100);
        if (!leader) {
            EXPECT_EQ(Frame(slot->GetSpecical()), "FrameIconArcher.png");
        }
    }
}

TEST_F(GeneralWidgetsTest, PlusAndTwoNumbers) {
    std::unique_ptr<CCGeneralHeadButton> head(CCGeneralHeadButton::create(m_layer, 1));
    head->OnShow();
    head->SetHeadInfo(&m_general);  // no growth phase: plus 0
    ASSERT_NE(head->GetPlusLabel(), nullptr);
    EXPECT_TRUE(head->GetLevLabel()->IsShown());
    EXPECT_EQ(head->GetLevLabel()->GetValue(), 7);
    EXPECT_FALSE(head->GetPlusLabel()->IsShown());
    // The plus is read from the name of the upgrade frame: GeneralsIconPhase3.png gives 3. Setting
    // the same general again must refresh a head that is already filled.
    m_general.m_resUpgrade.m_strFrame = "GeneralsIconPhase3.png";
    head->SetHeadInfo(&m_general);
    EXPECT_TRUE(head->GetPlusLabel()->IsShown());
    EXPECT_EQ(head->GetPlusLabel()->GetValue(), 3);

    // A head in two-number mode from the start makes no level label at all.
    std::unique_ptr<CCGeneralHeadButton> counts(CCGeneralHeadButton::create(m_layer, 1));
    counts->OnShow();
    const engine::Color3B red(255, 0, 0), white(255, 255, 255);
    // With the warning on, the left number turns red only while it is below the right one: 3 of 5
    // is red, 5 of 5 and 6 of 5 are white. The last row, 2 of 5, comes after white ones, so the
    // colour has to be worked out again on each call.
    const struct {
        int left, right;
        bool warn;
        engine::Color3B colour;
    } cases[] = {{3, 5, true, red}, {5, 5, true, white}, {6, 5, true, white}, {2, 5, true, red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        counts->SetNDM(c.left, c.right, c.warn);
        ASSERT_NE(counts->GetLeftNumber()->GetLabel(), nullptr);
        EXPECT_EQ(counts->GetLeftNumber()->GetValue(), c.left);
        EXPECT_EQ(counts->GetRightNumber()->GetValue(), c.right);
        EXPECT_EQ(counts->GetLeftNumber()->GetLabel()->getColor(), c.colour);
    }
    // The first head built a level label from this same general. Here the two numbers already hold
    // its place, so setting the general must not bring one in.
    counts->SetHeadInfo(&m_general);
    EXPECT_EQ(counts->GetLevLabel(), nullptr);
}

// One gesture on the grid button and the exact calls its owner should receive, in order. An empty
// list means that the owner hears nothing, not even a selection.
struct GridTouchCase {
    const char* name;
    bool move;       // the finger moves over the button
    bool listDrag;   // the list slides the button meanwhile
    int holdFrames;  // frames between press and release
    std::vector<std::string> calls;
};

TEST_F(GeneralWidgetsTest, LevelAndPlusTakeTurnsInOneCycleThatNeverDrifts) {
    std::unique_ptr<CCGeneralHeadButton> head(CCGeneralHeadButton::create(m_layer, 1));
    head->OnShow();
    m_general.m_resUpgrade.m_strFrame = "GeneralsIconPhase3.png";
    head->SetHeadInfo(&m_general);
    ASSERT_NE(head->GetLevLabel()->GetLabel(), nullptr);
    ASSERT_NE(head->GetPlusLabel()->GetLabel(), nullptr);
    // Opacity is read from the inner label nodes, since those are what the fade changes. The
    // general is set before this point because that is what creates both labels.
    const engine::Node* lev = head->GetLevLabel()->GetLabel();
    const engine::Node* plus = head->GetPlusLabel()->GetLabel();
    head->PlayPlusFade();
    // A cycle of 7.6 s: the level holds 2 s and fades out in 0.9 s, the plus fades in, holds 2 s and fades
    // out, the level fades back in. Each cycle is sampled in the middle of both holds.
    const float kCycle = 7.6f, kStep = 0.05f;
    float t = 0;
    // Steps the clock up to a given time. The half step absorbs rounding in the running sum:
    // without it, a sum just under 1.0 after 20 steps would cause a 21st. Time only moves forward,
    // so the targets must be asked for in rising order.
    const auto until = [&](float at) {
        while (t + kStep / 2 < at) {
            testenv::StepFrames(1, kStep);
            t += kStep;
        }
    };
    // Several cycles are needed because a small error in one is hidden by the 1 s margin around
    // each sample. If a cycle took 8.0 s, the fourth would start 1.2 s late, and its first sample
    // would land in the previous fade.
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        until(cycle * kCycle + 1.0f);
        EXPECT_EQ(lev->getOpacity(), 255);
        EXPECT_EQ(plus->getOpacity(), 0);
        until(cycle * kCycle + 4.8f);
        EXPECT_EQ(lev->getOpacity(), 0);
        EXPECT_EQ(plus->getOpacity(), 255);
    }
}

TEST_F(GeneralWidgetsTest, GridButtonReleasesOnlyWhenNeitherDraggedNorHeld) {
    std::unique_ptr<CCGeneralGridButton> grid(CCGeneralGridButton::create(m_layer));
    ASSERT_NE(grid, nullptr);
    grid->OnInit(m_menu, "");
    grid->SetPosition(320, 500);
    grid->OnShow();
    grid->SetGeneral(&m_general);
    // A tap selects and then ends. A move of 5 points or a drag by the list cancels both calls,
    // and a hold replaces them with the long one alone.
    const GridTouchCase cases[] = {
        {"a tap", false, false, 1, {"OnSelect", "OnEnded:"}},
        {"moved over it", true, false, 1, {}},
        {"dragged by the list", false, true, 1, {}},
        {"held 0.5 s", false, false, 40, {"OnLongEnded:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_menu->calls.clear();
        Touch(0, 320, 500);
        if (c.move) Touch(1, 325, 500);
        // The distance is 0, so the button stays under the finger and only the drag flag can
        // cancel the release.
        if (c.listDrag) grid->SlideMoveY(0, true);
        testenv::StepFrames(c.holdFrames);
        Touch(2, 320, 500);
        // One button serves all the rows, so the drag flag is cleared before the next press.
        grid->SlideMoveY(0, false);
        EXPECT_EQ(m_menu->calls, c.calls);
    }
}

TEST_F(GeneralWidgetsTest, GridMarks) {
    std::unique_ptr<CCGeneralGridButton> grid(CCGeneralGridButton::create(m_layer));
    grid->OnShow();
    grid->SetGeneral(&m_general);
    // Types 2 and 4 have a mark of their own. Type 3 comes before any mark is set and type 7 comes
    // after the gold one, so an unknown type must leave both an untouched icon and a marked one as
    // they were.
    const struct {
        int bagType;
        const char* frame;  // null: nothing changes
    } cases[] = {{3, nullptr}, {2, "MainBagExp.png"}, {4, "MainBagGold.png"}, {7, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bagType);
        const bool before = grid->IsAssistShown();
        // A copy, because Frame returns a reference and OnAssist may replace the name behind it.
        const std::string frameBefore = Frame(grid->GetAssistIcon());
        grid->OnAssist(c.bagType);
        if (c.frame) {
            EXPECT_TRUE(grid->GetAssistIcon()->IsShown());
            EXPECT_EQ(Frame(grid->GetAssistIcon()), c.frame);
        } else {
            EXPECT_EQ(grid->IsAssistShown(), before);
            EXPECT_EQ(Frame(grid->GetAssistIcon()), frameBefore);
        }
    }
    grid->OnUse();
    EXPECT_TRUE(grid->GetUseBottom()->IsShown());
    EXPECT_TRUE(grid->GetTickOff()->IsShown());
    // OnLock takes no argument, so the flag is first set on the general that the button points to.
    m_general.m_bLock = true;
    grid->OnLock();
    EXPECT_TRUE(grid->GetLockIcon()->IsShown());
    // Emptying has to clear every mark along with the use flag and the general, or a reused cell
    // would show the marks of its former general.
    grid->OnEmpty();
    for (CCMenuAnime* mark :
         {grid->GetUseBottom(), grid->GetTickOff(), grid->GetLockIcon(), grid->GetAssistIcon()})
        EXPECT_FALSE(mark->IsShown());
    EXPECT_FALSE(grid->IsUse());
    EXPECT_EQ(grid->GetGeneralInfo(), nullptr);
}

TEST_F(GeneralWidgetsTest, FragmentIconTakesItsRowAndKeepsItForAnUnknownId) {
    std::unique_ptr<CCGeneralFregment> icon(CCGeneralFregment::create(m_layer));
    ASSERT_NE(icon, nullptr);
    icon->OnShow();
    EXPECT_FALSE(icon->GetCountLabel()->IsShown());  // no count yet
    icon->SetId("10001");
    EXPECT_EQ(Frame(icon->GetHeadIcon()), "Frag10001.png");
    EXPECT_EQ(icon->GetNameLabel()->GetString(), CGameTable::s_gameTable.FindLanguage("GeneralName_1"));
    // An unknown id is tried after a known one, so that keeping the old row can be told apart from
    // never having had one.
    icon->SetId("no such fragment");
    EXPECT_EQ(Frame(icon->GetHeadIcon()), "Frag10001.png");
    EXPECT_EQ(icon->GetNameLabel()->GetString(), CGameTable::s_gameTable.FindLanguage("GeneralName_1"));
    icon->SetCount(12);
    EXPECT_TRUE(icon->GetCountLabel()->IsShown());
    EXPECT_EQ(icon->GetCountLabel()->GetValue(), 12);
    icon->ShowName(false);
    EXPECT_FALSE(icon->GetNameLabel()->IsShown());
    // Hiding and showing the whole icon must bring back each part's own state: the name was
    // switched off and stays off, while the count of 12 returns.
    icon->OnHide();
    icon->OnShow();
    EXPECT_FALSE(icon->GetNameLabel()->IsShown());
    EXPECT_TRUE(icon->GetCountLabel()->IsShown());
}

TEST_F(GeneralWidgetsTest, MaterialSlotGoesToItsTargetOrItsOwner) {
    auto* target = new RecordingMenu("TARGET");
    target->Init(m_manager.get());
    m_manager->AddGameMenu("TARGET", target);
    std::unique_ptr<CCStrengthenEmptyButton> slot(CCStrengthenEmptyButton::create(m_layer));
    slot->SetPosition(320, 500);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_TRUE(slot->GetEmptyGrid()->IsShown());

    // Without a target name the slot reports to its owner: a tap as OnEnded alone, with no
    // OnSelect as the grid button sends, and a hold as OnLongEnded.
    slot->OnInit(m_menu, "");
    TapAt(320, 500);
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnEnded:"}));
    m_menu->calls.clear();
    Touch(0, 320, 500);
    testenv::StepFrames(40);
    Touch(2, 320, 500);
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnLongEnded:"}));
    // A second OnInit gives the same slot a target. The tap now opens that menu, which records
    // OnMoveIn.
    slot->OnInit(m_menu, "TARGET");
    TapAt(320, 500);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"OnMoveIn"}));

    slot->SetGeneralInfo(&m_general);
    ASSERT_NE(slot->GetHead(), nullptr);
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_FALSE(slot->GetEmptyGrid()->IsShown());
    EXPECT_TRUE(slot->GetHead()->IsShown());
    slot->OnHide();
    EXPECT_FALSE(slot->IsShown());
    EXPECT_FALSE(slot->GetHead()->IsShown());
    // The same point took the taps above, so it is the hiding that makes the slot refuse the
    // touch.
    EXPECT_FALSE(slot->ContainsTouchLocation(engine::Point(320, 500)));
    // Emptied while hidden. Showing it again must follow the new state and bring up the empty
    // grid, although the head object still exists.
    slot->OnEmpty();
    slot->OnShow();
    EXPECT_TRUE(slot->GetEmptyGrid()->IsShown());
    EXPECT_FALSE(slot->GetHead()->IsShown());
}

TEST_F(GeneralWidgetsTest, LotteryCardStopsAtItsLimitAndCountsItsTravel) {
    // Declared before the card, which keeps its address, so that the card is destroyed first.
    RecordingPopup popup;
    std::unique_ptr<CCLotteryCradButton> card(
        CCLotteryCradButton::create("FrameLottery", "LotteryCard.png", m_layer, &popup));
    ASSERT_NE(card, nullptr);
    card->SetPosition(320, 0);
    // Sets the resting height, which is also the upper limit: the pull of -200 below ends at 400,
    // and a drag far upwards stops at 600.
    card->SetInitPosY(600);
    card->OnShow();
    card->SetChangeY(-200);  // pulled down by its popup
    EXPECT_FLOAT_EQ(card->GetPositionY(), 400);
    EXPECT_FLOAT_EQ(card->GetTravel(), 0);  // past 40: a sound, and counting starts again

    Touch(0, 320, 400);
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"began"}));
    float y = 400;
    // Four moves of 10 add up to exactly 40, which does not yet count as past the limit. The fifth
    // makes 50 and starts the count again.
    for (int i = 1; i <= 4; ++i) Touch(1, 320, y += 10);
    EXPECT_FLOAT_EQ(card->GetTravel(), 40);  // not past 40 yet
    Touch(1, 320, y += 10);
    EXPECT_FLOAT_EQ(card->GetTravel(), 0);
    // The finger goes from 450 to 750, but the card stops at 600, so it travels only 150.
    Touch(1, 320, y += 300);  // far above the limit
    EXPECT_FLOAT_EQ(card->GetPositionY(), 600);
    EXPECT_FLOAT_EQ(card->GetTravel(), 0);  // 150 more: past 40 again
    Touch(2, 320, 600);
    EXPECT_EQ(popup.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GeneralWidgetsTest, WidgetsNoScreenCreatesStillBehave) {
    // Qualities 1 to 6 each have a colour. The values just outside, 0 and 7, give black.
    const struct {
        int quality;
        engine::Color3B colour;
    } colours[] = {{1, {82, 82, 82}}, {2, {77, 134, 19}}, {3, {17, 82, 122}}, {4, {208, 9, 159}},
                   {5, {208, 33, 9}}, {6, {241, 199, 0}}, {0, {0, 0, 0}},     {7, {0, 0, 0}}};
    for (const auto& c : colours)
        EXPECT_EQ(CCGeneralFightGrid::GetNameColor(c.quality), c.colour) << c.quality;

    std::unique_ptr<CCGeneralFightGrid> card(CCGeneralFightGrid::create(m_layer));
    ASSERT_NE(card, nullptr);
    card->OnInit(m_menu, "");
    card->SetPosition(320, 500);
    card->OnShow();
    card->SetGeneralInfo(&m_general);
    EXPECT_EQ(card->GetNameFont()->GetString(), "Arden");
    EXPECT_EQ(card->GetAttackNumber()->GetValue(), 100);
    EXPECT_FALSE(card->GetBadge()->IsShown());
    // The fight number picks the badge, here 2 for MainBagPvp2.png; until it is set the badge
    // stays hidden.
    card->SetFightNum(2);
    EXPECT_TRUE(card->GetBadge()->IsShown());
    EXPECT_EQ(Frame(card->GetBadge()), "MainBagPvp2.png");
    EXPECT_EQ(Frame(card->GetCard()), "DuelPanelBlue.png");
    TapAt(320, 500);
    EXPECT_EQ(m_menu->calls, (std::vector<std::string>{"OnSelect"}));  // selects, nothing more

    CCTransform row;
    CCStarAnime stars(&row, m_layer, "FrameStage", "Star.png", "Star", engine::Point(0, 10), 20,
                      kAlignCentre);
    // With a spacing of 20 around the centre, three stars sit at -20, 0 and 20. Going down to one
    // must remove the other two and move the one left to 0.
    stars.SetValue(3);
    EXPECT_EQ(row.GetChildLength(), 3);
    EXPECT_FLOAT_EQ(row.GetChild("Star0")->GetLocalPositionX(), -20);
    EXPECT_FLOAT_EQ(row.GetChild("Star2")->GetLocalPositionX(), 20);
    stars.SetValue(1);
    EXPECT_EQ(row.GetChildLength(), 1);
    EXPECT_FLOAT_EQ(row.GetChild("Star0")->GetLocalPositionX(), 0);

    std::unique_ptr<CCBloodBarEx> gauge(
        CCBloodBarEx::create("FrameStrengthen", "FrameStrengthenEmpty.png", m_layer));
    ASSERT_NE(gauge, nullptr);
    // Hiding moves the picture away by kHideOffset. If a second hide moved it again, the single
    // move back in OnShow would leave it one offset from its place.
    const float shownY = gauge->GetAnime()->GetLocalPositionY();
    gauge->OnHide();
    gauge->OnHide();  // once only
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_FLOAT_EQ(gauge->GetAnime()->GetLocalPositionY(), shownY + CCTransform::kHideOffset);
    gauge->OnShow();
    EXPECT_FLOAT_EQ(gauge->GetAnime()->GetLocalPositionY(), shownY);
}

}  // namespace

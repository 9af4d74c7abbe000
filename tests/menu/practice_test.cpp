// The practice screen: the step's cost from the general's two lists, the maximum, the gains text, the tab
// strip of the training screens, and command 62 through the local server with the box of each status.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TrainingTest.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CItemIcon.h"

namespace {

// Both lists are indexed by the skill level the general has now, so level 1 with {3, 4} and {100,
// 200} costs 4 medicine and 200 money. An index past the end of a list costs 0. CanPractise takes
// the general and the owned medicine but no money, so a lack of money cannot make it false.
TEST(PracticeRulesTest, StepCostAndMaximum) {
    const struct {
        const char* name;
        int skillLevel;
        std::vector<int> medicine, money;
        double owned;
        int medicineCost, moneyCost;
        bool possible;
    } cases[] = {
        {"level 0 takes the first elements", 0, {3, 4}, {100, 200}, 3, 3, 100, true},
        {"too little medicine", 1, {3, 4}, {100, 200}, 3.9, 4, 200, false},
        {"lists shorter than the level cost 0", 5, {3}, {100, 200, 300}, 0, 0, 0, true},
        {"level 19 may practise once more", 19, std::vector<int>(20, 1), std::vector<int>(20, 7), 1, 1, 7,
         true},
        {"level 20 is the maximum", 20, std::vector<int>(21, 1), std::vector<int>(21, 7), 99, 1, 7, false},
    };
    // At level 20 the lists still hold an element 20, so StepCost gives 1 and 7 there, yet
    // CanPractise is false with 99 medicine owned. The maximum is therefore a check of its own and
    // does not follow from the cost.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SUserGeneralInfo g;
        g.m_nSkillLevel = c.skillLevel;
        // The two lists are read separately: one may be long enough for the level while the other
        // is not, and then just the short one gives 0.
        g.m_vecSkillUpItem = c.medicine;
        g.m_vecSkillUpRateMoney = c.money;
        const auto cost = CCPracticeMenu::StepCost(g);
        EXPECT_EQ(cost.medicine, c.medicineCost);
        EXPECT_EQ(cost.money, c.moneyCost);
        EXPECT_EQ(CCPracticeMenu::CanPractise(g, c.owned), c.possible);
    }
}

// The expected strings fit this sum for each "|" column: base + step x level, cut to an integer,
// less the same at level - 1. For base 7, step 2.5 and level 2 that is 12 - 9 = 3, although the
// step itself is 2.5. Gains are joined without a separator, so 5 and 10 read "510", and a gain of
// 0 leaves no text.
TEST(PracticeRulesTest, GainsText) {
    const struct {
        const char* name;
        const char* text;
        const char* bases;
        const char* steps;
        int level;
        const char* gains;
    } cases[] = {
        {"two values follow one another", "hits %s, then %s", "0|0", "5|10", 3, "510"},
        {"a value that does not grow adds nothing", "%s and %s", "100|7", "0|2.5", 2, "3"},
        {"the integer part of each value", "%s", "10", "0.5", 2, "1"},
        {"a template without values", "plain", "1", "1", 4, ""},
        {"more values than the row has", "%s %s", "1", "2", 1, "2"},
    };
    // The number of %s in the template limits how many gains are written, and so does the number
    // of columns: two %s with one column give a single gain, here (1 + 2) - 1 = 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCPracticeMenu::GainsText(c.text, c.bases, c.steps, c.level), c.gains);
    }
}

// Each test builds the screen through Make, or through Ready when it needs the server, a chosen
// general and a shown panel at once.
class PracticeMenuTest : public menutest::TrainingTest {
protected:
    // The menu is registered but not shown, so a test can set the general first or call Update
    // without moving the screen in.
    CCPracticeMenu* Make(const std::string& id = CCPracticeMenu::kMenuId) {
        CCPracticeMenu* menu = CCPracticeMenu::create(Manager());
        AddMenu(id, menu);
        return menu;
    }
    // Bag general 1 chosen and the screen shown.
    CCPracticeMenu* Ready(const std::vector<std::string>& serverArgs, const std::string& id) {
        // A null return stands for a server that did not start, which is why callers stop with
        // ASSERT_NE before they use the menu.
        if (!StartServer(serverArgs)) return nullptr;
        CCPracticeMenu* menu = Make(id);
        menu->SetSelectedGeneralInfo(Bag(1));
        Show(id);
        return menu;
    }
};

// This test drives Update directly and does not show the screen, so it checks the state behind the
// panel: flags, level texts, cost and the gray button.
TEST_F(PracticeMenuTest, ScreenStateFollowsTheGeneral) {
    ASSERT_TRUE(StartServer());
    CCPracticeMenu* menu = Make();
    SUserGeneralInfo* g = Bag(1);
    ASSERT_NE(g, nullptr);
    // The lists have different lengths on purpose. Level 1 costs 2 medicine and 20 money; level 2
    // costs 60 medicine but 0 money, as the money list ends at index 1; level 20 is past both. The
    // rows hold while the player owns at least 2 and fewer than 60 medicine.
    g->m_vecSkillUpItem = {1, 2, 60};
    g->m_vecSkillUpRateMoney = {10, 20};
    const struct {
        const char* name;
        int skillLevel;
        bool possible, max, red;
        const char* now;
        const char* next;
        int medicine, money;
    } cases[] = {
        {"below the maximum", 1, true, false, false, "1", "2", 2, 20},
        {"medicine short: gray and red", 2, false, false, true, "2", "3", 60, 0},
        {"at the maximum", 20, false, true, false, "20", "", 0, 0},
    };
    // At the maximum the button is gray but the medicine is not marked short, so a reader of
    // IsCanPractise alone cannot tell the two reasons apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g->m_nSkillLevel = c.skillLevel;
        menu->SetSelectedGeneralInfo(g);
        menu->Update();
        EXPECT_EQ(menu->IsCanPractise(), c.possible);
        EXPECT_EQ(menu->IsMaxShown(), c.max);
        EXPECT_EQ(menu->IsMedicineShort(), c.red);
        EXPECT_EQ(menu->GetLevelText(0), c.now);
        EXPECT_EQ(menu->GetLevelText(1), c.next);
        EXPECT_EQ(menu->GetCost().medicine, c.medicine);
        EXPECT_EQ(menu->GetCost().money, c.money);
        EXPECT_EQ(menu->GetPracticeButton()->IsGray(), !c.possible);
    }
    // The general leaves the bag (a refresh): nothing is shown and nothing can be sent.
    menu->SetSelectedGeneralInfo(g);
    // The entry is deleted by hand because the bag holds raw pointers. Erasing makes the iterator
    // invalid, so the loop must break at once, and g is not used again after this point.
    for (auto it = User().m_vecBag.begin(); it != User().m_vecBag.end(); ++it) {
        if ((*it)->m_pGeneral == g) {
            delete *it;
            User().m_vecBag.erase(it);
            break;
        }
    }
    // Update has to notice that the chosen general is no longer in the bag and drop it, or the
    // screen would go on using a general the bag no longer holds.
    menu->Update();
    EXPECT_EQ(menu->GetSelectedGeneralInfo(), nullptr);
    EXPECT_TRUE(menu->GetHead()->IsEmpty());
    EXPECT_FALSE(menu->IsCanPractise());
    // The handler is called directly, past the gray button, so the handler itself must refuse to
    // send when there is no general.
    menu->OnPracticeButton();
    EXPECT_EQ(menu->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
}

TEST_F(PracticeMenuTest, ThePanelShowsTheGeneralTheCostsAndTheMaximum) {
    CCPracticeMenu* menu = Ready({}, CCPracticeMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetPanel(), nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->GetPanel()->IsShown());
    SUserGeneralInfo* g = Bag(1);
    // Three equal elements make level 1 cost 4 medicine and 300 money, while level 20 lies past
    // the end and costs 0 of both.
    g->m_vecSkillUpItem = {4, 4, 4};
    g->m_vecSkillUpRateMoney = {300, 300, 300};
    // With 3 owned and 4 needed, the icon's two numbers differ, so a swap of the have and need
    // labels would show up.
    User().m_dPractice = 3;
    const struct {
        const char* name;
        int skillLevel;
        bool max;
        int money, medicine;
    } cases[] = {{"below the maximum", 1, false, 300, 4}, {"at the maximum", 20, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g->m_nSkillLevel = c.skillLevel;
        // The level was changed behind the screen's back; moving out and in again makes the panel
        // rebuild its labels and pictures from the general.
        menu->OnMoveOut();
        menu->OnMoveIn();
        EXPECT_EQ(menu->GetHead()->GetGeneralInfo(), g);
        EXPECT_TRUE(menu->GetHead()->IsShown());
        EXPECT_EQ(menu->GetGoldLabel()->GetValue(), c.money);
        // With a general chosen, the gold label stays visible even when the cost is 0, as at the
        // maximum. It is hidden when there is no general, which the block after the loop checks.
        EXPECT_TRUE(menu->GetGoldLabel()->IsShown());
        ASSERT_NE(menu->GetMedicineIcon(), nullptr);
        EXPECT_EQ(menu->GetMedicineIcon()->GetHaveLabel()->GetValue(), 3);
        EXPECT_EQ(menu->GetMedicineIcon()->GetNeedLabel()->GetValue(), c.medicine);
        // The maximum picture takes the place of the arrow and of the next level's label: one side
        // is shown exactly when the other is hidden.
        EXPECT_EQ(menu->GetPicture("Max")->IsShown(), c.max);
        EXPECT_EQ(menu->GetPicture("Arrow")->IsShown(), !c.max);
        EXPECT_EQ(menu->GetLevelLabel(0)->GetString(), std::to_string(c.skillLevel));
        EXPECT_EQ(menu->GetLevelLabel(1)->IsShown(), !c.max);
        EXPECT_FALSE(menu->GetPicture("Add")->IsShown());
        EXPECT_EQ(menu->GetSkillInfoText()->GetString(), menu->GetSkillInfo());
    }
    // No general: the add mark, no head, a cost of 0 hidden.
    menu->SetSelectedGeneralInfo(nullptr);
    menu->OnMoveOut();
    menu->OnMoveIn();
    EXPECT_TRUE(menu->GetPicture("Add")->IsShown());
    EXPECT_FALSE(menu->GetHead()->IsShown());
    EXPECT_FALSE(menu->GetGoldLabel()->IsShown());
    EXPECT_EQ(menu->GetGoldLabel()->GetValue(), 0);
    EXPECT_FALSE(menu->GetPicture("Medicine")->IsShown());
    EXPECT_TRUE(menu->GetPracticeButton()->IsGray());
    // Moved out, the whole panel goes.
    menu->OnMoveOut();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(menu->GetPanel()->IsShown());
}

TEST_F(PracticeMenuTest, SuccessTakesTheServersTotalsThenFlashesAndRaisesTheGains) {
    CCPracticeMenu* menu = Ready({}, CCPracticeMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    // The old level is kept as a plain number and the general is looked up again through Bag(1)
    // after the answer, so the checks read what the bag holds then.
    const int skill = Bag(1)->m_nSkillLevel;
    User().m_dMoney += 1;  // the client's guess must not survive the answer
    // The money the server knows is the client's value without the extra 1. If the client
    // subtracted the price from its own number instead of taking the server's total, the later
    // check would be off by 1.
    const double money = User().m_dMoney - 1, medicine = User().m_dPractice;
    // Sound has to be on before the tap, because the test later asks whether the level-up sound
    // was played.
    SoundOn();
    Tap(menu->GetPracticeButton());
    // The wait ends when the new level reaches the bag, so the totals below are read after the
    // answer was handled. A general at level 1, for example, then has level 2 and has cost 2
    // medicine and 200 money.
    ASSERT_TRUE(PumpUntil([&] { return Bag(1)->m_nSkillLevel == skill + 1; }));
    // The server's price of a step from level L: L + 1 medicine and 100 x (L + 1) money.
    EXPECT_EQ(User().m_dPractice, medicine - (skill + 1));
    EXPECT_EQ(User().m_dMoney, money - 100 * (skill + 1));
    EXPECT_FALSE(menu->Warnings().IsOpen());
    // The labels follow the answer.
    EXPECT_EQ(menu->GetLevelLabel(0)->GetString(), std::to_string(skill + 1));
    EXPECT_EQ(menu->GetMedicineIcon()->GetHaveLabel()->GetValue(), static_cast<int>(User().m_dPractice));
    EXPECT_TRUE(Played("LevelUp"));
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(menu->GetRisingTexts().size(), 4u);
    EXPECT_EQ(menu->GetRisingTexts()[0], "B");
    ExpectGainsRiseAfterTheFlash(menu->GetRisingTexts());
}

// Status 9 has no box of its own and falls to the network box, so it stands for statuses the
// screen does not know.
TEST_F(PracticeMenuTest, EachFailureStatusShowsItsBoxAndChangesNothing) {
    const struct {
        const char* rule;
        const char* title;
        const char* text;
    } cases[] = {
        {"62 status 2", "MainPanelNeedRebirth", "SpecializationWarning_0100"},
        {"62 status 3", "MainPanelPracticeNotEnoughMedicine", "SpecializationWarning_0078"},
        {"62 status 4", "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
        {"62 status 100", "MainPanelTitleDontUnlock", "SpecializationWarning_0123"},
        {"62 status 9", "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"},
    };
    // One server for every row: each row's status goes to the running server as a rule for one answer.
    CCPracticeMenu* menu = Ready({}, CCPracticeMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    int64_t wall = 1700000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // The word "once" limits the rule to one answer, so a row's status cannot leak into the
        // next row.
        ASSERT_TRUE(TellServer(std::string(c.rule) + " once"));
        SetWallMs(wall += 1000);  // never a quick repeat of the last request
        // The general is chosen anew for each row, so a row does not depend on what the box before
        // it left behind.
        menu->SetSelectedGeneralInfo(Bag(1));
        const int skill = Bag(1)->m_nSkillLevel;
        const double money = User().m_dMoney;
        menu->OnPracticeButton();
        // An open box is the sign that the answer has arrived. The level and money are compared
        // after that, since before it they would be unchanged anyway.
        ASSERT_TRUE(PumpUntil([&] { return menu->Warnings().IsOpen(); }));
        EXPECT_EQ(menu->Warnings().GetTitleKey(), c.title);
        EXPECT_EQ(menu->Warnings().GetTextKey(), c.text);
        EXPECT_EQ(Bag(1)->m_nSkillLevel, skill);
        EXPECT_EQ(User().m_dMoney, money);
        CloseBox(menu->Warnings());
        EXPECT_EQ(menu->GetSelectedGeneralInfo(), Bag(1));  // the screen is built again with its general
    }
}

// The answer carries status 1 but ends after three more bytes. It must be treated as a network
// failure and not as a success with made-up totals. It is injected, so no server is started.
TEST_F(PracticeMenuTest, ShortAnswerShowsTheNetworkBox) {
    CCPracticeMenu* menu = Make();
    Inject(CCPracticeMenu::kCommand, {1, 0, 0, 0});
    EXPECT_EQ(menu->Warnings().GetTitleKey(), "MainPanelTitleNetworkWeak");
}

// The middle tab leads to rebirth and opens at level 10, the right one leads to practice and opens
// at 15, and the left one leads to strengthening. The rows test each limit from both sides.
TEST_F(PracticeMenuTest, TabStripGatesAndSwitches) {
    ASSERT_TRUE(StartServer());
    auto* strengthen = CCStrengthenMenu::create(Manager());
    auto* rebirth = CCGeneralRebirthMenu::create(Manager());
    AddMenu(CCStrengthenMenu::kMenuId, strengthen);
    AddMenu(CCGeneralRebirthMenu::kMenuId, rebirth);
    CCPracticeMenu* menu = Make();
    UITable* table = menu->GetTable();
    ASSERT_NE(table, nullptr);
    const struct {
        double level;
        bool middleGray, rightGray;
    } gates[] = {{9, true, true}, {10, false, true}, {14, false, true}, {15, false, false}};
    for (const auto& g : gates) {
        SCOPED_TRACE(g.level);
        User().m_dLevel = g.level;
        Show(CCPracticeMenu::kMenuId);
        EXPECT_EQ(table->GetCmd(UITable::kMiddle)->IsGray(), g.middleGray);
        EXPECT_EQ(table->GetCmd(UITable::kRight)->IsGray(), g.rightGray);
        // Leaving for another screen makes the next Show in the loop a real entry, at which the
        // tabs are checked against the new level.
        Show(CCStrengthenMenu::kMenuId);
    }
    // A gray tab does nothing; an open one empties the general of its screen and opens it.
    User().m_dLevel = 9;
    // Both other screens get a general first, so that the later ids of 0 prove the tab emptied
    // them and not that they were empty from the start.
    rebirth->setEvoGeneralInfo(Bag(1));
    strengthen->SetSelectedGeneralInfo(Bag(1));
    Show(CCPracticeMenu::kMenuId);
    menu->OnEnded(table->GetCmd(UITable::kMiddle), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPracticeMenu::kMenuId);
    // The general must survive a touch on a gray tab: the emptying belongs to the switch and may
    // not run before the gate is checked.
    EXPECT_EQ(rebirth->GetBagId(), 1);
    User().m_dLevel = 15;
    // The practice screen is left and entered again so that its tabs take up level 15; they were
    // last set at level 9.
    Show(CCStrengthenMenu::kMenuId);
    Show(CCPracticeMenu::kMenuId);
    menu->OnEnded(table->GetCmd(UITable::kMiddle), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCGeneralRebirthMenu::kMenuId);
    EXPECT_EQ(rebirth->GetBagId(), 0);
    Show(CCPracticeMenu::kMenuId);
    menu->SetSelectedGeneralInfo(Bag(1));
    menu->OnEnded(table->GetCmd(UITable::kRight), "");  // its own tab: emptied, built again
    EXPECT_EQ(menu->GetSelectedGeneralInfo(), nullptr);
    menu->OnEnded(table->GetCmd(UITable::kLeft), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCStrengthenMenu::kMenuId);
    EXPECT_EQ(strengthen->GetTargetBagId(), 0);
}

}  // namespace

// The rebirth screen: which generals become materials, the money and soul checks, the level box with its
// filled template, and command 41 through the local server with the box of each status.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TrainingTest.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CItemIcon.h"

namespace {

// The new general has just a bag id and a general id. The caller owns it until it is handed to a
// bag entry or a recipe.
SUserGeneralInfo* General(int bagId, const char* id) {
    auto* g = new SUserGeneralInfo();
    g->m_nBagId = bagId;
    g->m_strGeneralId = id;
    return g;
}

// A recipe of material kinds (general id, count).
SGeneralEvolveInfo* Recipe(const std::vector<std::pair<const char*, int>>& kinds, int level = 1) {
    auto* r = new SGeneralEvolveInfo();
    r->m_nLevel = level;
    r->m_nMoney = 5000;
    r->m_nSoul = 20;
    r->m_pTarget = General(0, "10004");
    for (const auto& k : kinds) r->m_vecMaterial.push_back(SEvolveMaterial{General(0, k.first), k.second});
    return r;
}

// 1 the general to rebirth ("A"); copies of "B": 2 free, 3 locked, 4 in a team, 5 a partner, 6 free;
// 7 a free "C", 8 a free "D".
class RebirthMaterialTest : public ::testing::Test {
protected:
    // Each copy of "B" is held back for a different reason, so a filter that misses one reason
    // changes the chosen ids. Bag ids 2 and 6 stay free on both sides of the blocked ones.
    void SetUp() override {
        const std::pair<int, const char*> bag[] = {{1, "A"}, {2, "B"}, {3, "B"}, {4, "B"},
                                                   {5, "B"}, {6, "B"}, {7, "C"}, {8, "D"}};
        for (const auto& b : bag)
            user.m_vecBag.push_back(new SUserBagGeneralInfo(General(b.first, b.second)));
        Find(3)->m_bLock = true;
        // The team is given through the board map and the partner through the partner list;
        // ChooseMaterials has to look at both.
        user.m_teamInfo.m_mapBoard[4] = Find(4);
        user.m_teamInfo.m_vecPartner = {5};
    }
    // Gives null for an id that is not in the bag; the tests here ask for ids that SetUp put in.
    SUserGeneralInfo* Find(int id) {
        for (auto* e : user.m_vecBag)
            if (e->m_pGeneral->m_nBagId == id) return e->m_pGeneral;
        return nullptr;
    }
    SGameUserInfo user;
};

// ChooseMaterials gives two results: the bag ids to send, which are empty unless all kinds are
// covered, and one place per kind with found and needed counts for the screen. For three "B" it
// finds 2 and 6, so the place says 2 of 3 and the id list is empty.
TEST_F(RebirthMaterialTest, OnlyFreeCopiesEachOnceAndNeverAPartialList) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> kinds;
        std::vector<unsigned> chosen;
        std::vector<int> found;
    } cases[] = {
        {"every kind covered, in recipe order", {{"B", 2}, {"C", 1}, {"D", 1}}, {2, 6, 7, 8}, {2, 1, 1}},
        {"locked, team and partner copies are not taken", {{"B", 3}}, {}, {2}},
        {"a short middle kind empties the list", {{"B", 1}, {"C", 2}, {"D", 1}}, {}, {1, 1, 1}},
        {"two kinds of one general take different copies", {{"B", 1}, {"B", 1}}, {2, 6}, {1, 1}},
        {"the general itself is never a material", {{"A", 1}}, {}, {0}},
    };
    // In the short middle kind, "C" has 1 of 2, yet "D" after it is still counted as 1. The count
    // must go on after a shortage, or the later places would show too little.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SUserGeneralInfo* general = Find(1);
        // The recipe hangs on a raw pointer, so the old one is freed before the next row's recipe
        // replaces it.
        delete general->m_pEvolve;
        general->m_pEvolve = Recipe(c.kinds);
        std::vector<CCGeneralRebirthMenu::SPlace> places;
        EXPECT_EQ(CCGeneralRebirthMenu::ChooseMaterials(user, *general, &places), c.chosen);
        // There is a place for each kind even when the id list is empty. The sizes are asserted
        // because the loop below indexes both lists.
        ASSERT_EQ(places.size(), c.found.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].found, c.found[i]) << i;
            EXPECT_EQ(places[i].needed, c.kinds[i].second) << i;
        }
    }
    // Copy 2 is neither locked, in a team nor in the partner list, so its own flag alone must
    // exclude it. That leaves copy 6 for a recipe that needs two, and the result is empty.
    Find(2)->m_byPartner = 1;  // a partner by its own flag
    delete Find(1)->m_pEvolve;
    Find(1)->m_pEvolve = Recipe({{"B", 2}});
    // The places argument may be null when a caller wants just the ids.
    EXPECT_TRUE(CCGeneralRebirthMenu::ChooseMaterials(user, *Find(1), nullptr).empty());
}

// The call both asks and changes: it removes from the caller's map the entries whose general has
// the bag id, and tells whether there were any. Entries 10 and 11 go and 12 stays, so the same
// question asked again gives false. The match is on the general's bag id and not on the map key.
TEST_F(RebirthMaterialTest, GeneralAtTeamRemovesEveryEntryOfTheBagId) {
    std::map<int, SUserGeneralInfo*> teams = {{10, Find(4)}, {11, Find(4)}, {12, Find(2)}};
    EXPECT_TRUE(CCGeneralRebirthMenu::GeneralAtTeam(4, teams));
    EXPECT_EQ(teams.size(), 1u);
    EXPECT_FALSE(CCGeneralRebirthMenu::GeneralAtTeam(4, teams));
    EXPECT_FALSE(CCGeneralRebirthMenu::GeneralAtTeam(7, teams));
}

class RebirthMenuTest : public menutest::TrainingTest {
protected:
    // General 1 (level 12) chosen; its recipe is made to fit the local server's rules: one free general
    // of id 20001 (bag 4) and level 10.
    CCGeneralRebirthMenu* Ready(const std::vector<std::string>& serverArgs, const std::string& id) {
        if (!StartServer(serverArgs)) return nullptr;
        CCGeneralRebirthMenu* menu = CCGeneralRebirthMenu::create(Manager());
        AddMenu(id, menu);
        // The general's former recipe is freed first, since the assignment below would lose the
        // pointer to it.
        delete Bag(1)->m_pEvolve;
        Bag(1)->m_pEvolve = Recipe({{"20001", 1}}, 10);
        menu->setEvoGeneralInfo(Bag(1));
        Show(id);
        return menu;
    }
};

TEST_F(RebirthMenuTest, MoneySoulAndLevelChecks) {
    CCGeneralRebirthMenu* menu = Ready({}, CCGeneralRebirthMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMaterials(), std::vector<unsigned>{4});
    EXPECT_TRUE(menu->IsCanRebirth());
    EXPECT_EQ(menu->GetRightGeneral()->m_strGeneralId, "10004");
    // The starting amounts serve as the "enough" values in the rows, and the money is put back
    // later in the test.
    const double money = User().m_dMoney, soul = User().m_dRebirth;
    // The rows depend on their order, because the tip carries over from one to the next: money
    // shortage raises it, a soul shortage alone leaves it as it was, and it goes when both are
    // enough. The last row also shows that amounts equal to the price, 5000 and 20, suffice.
    const struct {
        const char* name;
        double money, soul;
        bool can, moneyShort, soulShort, tip;
    } cases[] = {
        {"soul short with money enough: gray, no tip", money, 19.5, false, false, true, false},
        {"money short: red, tip, gray", 4999, soul, false, true, false, true},
        {"soul short after that: the tip stays", money, 19.5, false, false, true, true},
        {"both enough", 5000, 20, true, false, false, false},
    };
    ASSERT_NE(menu->GetMoneyLabel(), nullptr);
    ASSERT_NE(menu->GetMoneyTip(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User().m_dMoney = c.money;
        User().m_dRebirth = c.soul;
        // The amounts are changed directly in the user data, so the screen has to be asked to work
        // out its checks and labels again.
        menu->resetEvoGeneral();
        EXPECT_EQ(menu->IsCanRebirth(), c.can);
        EXPECT_EQ(menu->IsMoneyShort(), c.moneyShort);
        EXPECT_EQ(menu->IsSoulShort(), c.soulShort);
        EXPECT_EQ(menu->GetRebirthButton()->IsGray(), !c.can);
        // This label shows the price and not the player's money, so it stays at 5000 in all rows;
        // a shortage changes its colour.
        EXPECT_EQ(menu->GetMoneyLabel()->GetValue(), 5000);
        ASSERT_NE(menu->GetMoneyLabel()->GetLabel(), nullptr);
        // The green channel tells the colours apart: 0 when the price is red, 255 otherwise.
        EXPECT_EQ(menu->GetMoneyLabel()->GetLabel()->getColor().g, c.moneyShort ? 0 : 255);
        EXPECT_EQ(menu->GetMoneyTip()->IsShown(), c.tip);
        // The amounts are doubles but the label shows whole numbers: 19.5 soul reads 19, while the
        // check against 20 uses the amount as a shortage either way.
        EXPECT_EQ(menu->GetSoulIcon()->GetHaveLabel()->GetValue(), static_cast<int>(c.soul));
        EXPECT_EQ(menu->GetSoulIcon()->GetNeedLabel()->GetValue(), 20);
    }
    // Touching the tip hides it.
    User().m_dMoney = 4999;
    menu->resetEvoGeneral();
    ASSERT_TRUE(menu->GetMoneyTip()->IsShown());
    menu->OnEnded(menu->GetPanel()->GetChild("GeneralRebirthMenu_LeaderNotEnTips_button"), "");
    EXPECT_FALSE(menu->GetMoneyTip()->IsShown());
    // The soul is still 20 from the last row, which is just enough, so with the money back nothing
    // but the level can stop the rebirth in the next step.
    User().m_dMoney = money;
    menu->resetEvoGeneral();
    // Below the recipe's level: the level box with grade, grade + 1 and the level filled in; nothing leaves.
    Bag(1)->m_pEvolve->m_nLevel = 30;
    Bag(1)->m_nGrade = 2;
    menu->OnRebirthButton();
    ASSERT_TRUE(menu->Warnings().IsOpen());
    EXPECT_EQ(menu->Warnings().GetTitleKey(), "MainPanelNeedStrengthen");
    EXPECT_EQ(menu->GetLevelText(), "Grade 2 to grade 3 needs level 30.");
    // The filled text must reach the box's own label, as the box otherwise works with text keys,
    // and the key's template still has its placeholders.
    EXPECT_EQ(menu->Warnings().GetBox(false)->GetMessageLabel()->GetString(), menu->GetLevelText());
    EXPECT_EQ(menu->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    // A short answer changes nothing.
    Inject(CCGeneralRebirthMenu::kCommand, {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0});
    EXPECT_EQ(menu->Warnings().GetTitleKey(), "MainPanelTitleNetworkWeak");
    EXPECT_NE(Bag(1), nullptr);
    EXPECT_EQ(menu->GetBagId(), 1);
}

TEST_F(RebirthMenuTest, TheScreenShowsBothGeneralsTheirValuesAndTheMaterialPlaces) {
    CCGeneralRebirthMenu* menu = Ready({}, CCGeneralRebirthMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetPanel(), nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->GetPanel()->IsShown());
    EXPECT_EQ(menu->GetLeftHead()->GetGeneralInfo(), Bag(1));
    EXPECT_EQ(menu->GetRightHead()->GetGeneralInfo(), menu->GetRightGeneral());
    EXPECT_FALSE(menu->GetPicture("GeneralRebirth_AfterChoose")->IsShown());
    EXPECT_FALSE(menu->GetPicture("GeneralRebirth_ChooseAnimate")->IsShown());
    // The first index is the column, left then right, and the second is the row. The four values
    // must stand in the order of the row constants, and the array needs as many of them as kRows.
    const int values[2][4] = {
        {menu->GetLeft().skillCap, menu->GetLeft().hp, menu->GetLeft().attack, menu->GetLeft().defence},
        {menu->GetRight().skillCap, menu->GetRight().hp, menu->GetRight().attack, menu->GetRight().defence}};
    for (int row = 0; row < CCGeneralRebirthMenu::kRows; ++row)
        for (int column = 0; column < 2; ++column) {
            // Numbers the cells row by row, so that a failure in row 2, right column, is traced as
            // 5.
            SCOPED_TRACE(row * 2 + column);
            ASSERT_NE(menu->GetText(row, column), nullptr);
            EXPECT_TRUE(menu->GetText(row, column)->IsShown());
            EXPECT_EQ(menu->GetText(row, column)->GetString(), std::to_string(values[column][row]));
        }
    // One kind of one: its place shows 1 of 1, the three other places their empty backs.
    ASSERT_TRUE(menu->GetMaterialHead(0)->IsShown());
    EXPECT_EQ(menu->GetMaterialHead(0)->GetLeftNumber()->GetValue(), 1);
    EXPECT_EQ(menu->GetMaterialHead(0)->GetRightNumber()->GetValue(), 1);
    EXPECT_FALSE(menu->GetMaterialBack(0)->IsShown());
    for (size_t k = 1; k < CCGeneralRebirthMenu::kPlaces; ++k) {
        EXPECT_FALSE(menu->GetMaterialHead(k)->IsShown()) << k;
        EXPECT_TRUE(menu->GetMaterialBack(k)->IsShown()) << k;
    }
    EXPECT_TRUE(menu->GetSoulIcon()->IsShown());
    // The soul icon and this back picture exclude each other here: the back is hidden while a
    // recipe's soul cost is shown.
    EXPECT_FALSE(menu->GetPicture("GeneralRebirth_RebirthNeedSoulBack")->IsShown());
    // The centre pictures cross-fade: the right one starts after the left, and the left one again after it.
    EXPECT_TRUE(menu->IsCenterPlaying());
    CCMenuAnime* right = menu->GetPicture("GeneralRebirth_CenterAnimeR");
    // The sprite is tested first because it may not exist yet while the test is pumping.
    ASSERT_TRUE(
        PumpUntil([&] { return right->GetSprite() && right->GetSprite()->numberOfRunningActions() > 0; }));
    // Waiting for the right picture's actions to start and then to end covers one full turn. If
    // the chain stopped there, the check for playing after it would fail.
    ASSERT_TRUE(PumpUntil([&] { return right->GetSprite()->numberOfRunningActions() == 0; }));
    EXPECT_TRUE(menu->IsCenterPlaying());
    // Two copies needed of which one is free: 1 of 2, and nothing can be sent.
    Bag(1)->m_pEvolve->m_vecMaterial[0].m_nCount = 2;
    menu->resetEvoGeneral();
    EXPECT_EQ(menu->GetMaterialHead(0)->GetLeftNumber()->GetValue(), 1);
    EXPECT_EQ(menu->GetMaterialHead(0)->GetRightNumber()->GetValue(), 2);
    EXPECT_TRUE(menu->GetRebirthButton()->IsGray());
    // No general: the add mark, the empty choice picture and the empty backs.
    menu->setEvoGeneralInfo(nullptr);
    menu->OnMoveOut();
    menu->OnMoveIn();
    EXPECT_TRUE(menu->GetPicture("GeneralRebirth_ChooseAnimate")->IsShown());
    // In spite of its name, this picture is shown when no general is chosen and hidden when one
    // is, as checked at the start of the test.
    EXPECT_TRUE(menu->GetPicture("GeneralRebirth_AfterChoose")->IsShown());
    EXPECT_FALSE(menu->GetLeftHead()->IsShown());
    EXPECT_FALSE(menu->IsCenterPlaying());
    for (size_t k = 0; k < CCGeneralRebirthMenu::kPlaces; ++k)
        EXPECT_TRUE(menu->GetMaterialBack(k)->IsShown());
    EXPECT_EQ(menu->GetMoneyLabel()->GetValue(), 0);
}

TEST_F(RebirthMenuTest, SuccessFollowsTheAnswerForBagTeamsMoneyAndSoul) {
    CCGeneralRebirthMenu* menu = Ready({}, CCGeneralRebirthMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsCanRebirth());
    // The amounts are noted before the 7 is added, so they are the server's view; a client that
    // just subtracted the price would end 7 too high.
    const double money = User().m_dMoney, soul = User().m_dRebirth;
    User().m_dMoney += 7;  // a client-side guess must not survive the answer
    Tap(menu->GetRebirthButton());
    // The wait also ends when a box opens, so that a refusal fails at once with its title in the
    // message and does not run into the time limit.
    ASSERT_TRUE(PumpUntil([&] { return menu->IsResultShown() || menu->Warnings().IsOpen(); }));
    EXPECT_FALSE(menu->Warnings().IsOpen()) << menu->Warnings().GetTitleKey();
    // The server's rules: general 1 becomes 10004 under bag id 6 at level 1; general 4 is eaten; the new
    // general takes general 1's places in the teams; 5000 money and 20 soul are spent.
    EXPECT_EQ(Bag(1), nullptr);
    EXPECT_EQ(Bag(4), nullptr);
    ASSERT_NE(Bag(6), nullptr);
    EXPECT_EQ(Bag(6)->m_strGeneralId, "10004");
    ASSERT_FALSE(User().m_teamInfo.m_vecBoard.empty());
    // The first team's first place has to hold the new bag id 6. Leaving the old id 1 would point
    // at a general that is no longer in the bag.
    EXPECT_EQ(User().m_teamInfo.m_vecBoard[0][0], 6u);
    EXPECT_EQ(User().m_teamInfo.m_mapBoard.count(1), 0u);
    EXPECT_EQ(User().m_dMoney, money - 5000);
    EXPECT_EQ(User().m_dRebirth, soul - 20);
    // The right column keeps the result; the general is cleared.
    EXPECT_EQ(menu->GetBagId(), 0);
    ASSERT_NE(menu->GetRightGeneral(), nullptr);
    EXPECT_EQ(menu->GetRightGeneral()->m_strGeneralId, "10004");
    // The screen: the left column and heads emptied, the right column the reborn general's values.
    EXPECT_FALSE(menu->GetLeftHead()->IsShown());
    EXPECT_TRUE(menu->GetLeftHead()->IsEmpty());
    EXPECT_TRUE(menu->GetMaterialHead(0)->IsEmpty());
    EXPECT_FALSE(menu->GetMaterialHead(0)->IsShown());
    EXPECT_EQ(menu->GetRightHead()->GetGeneralInfo(), menu->GetRightGeneral());
    EXPECT_FALSE(menu->GetText(CCGeneralRebirthMenu::kRowHp, 0)->IsShown());
    EXPECT_EQ(menu->GetText(CCGeneralRebirthMenu::kRowHp, 1)->GetString(),
              std::to_string(menu->GetRight().hp));
    EXPECT_FALSE(menu->GetSoulIcon()->IsShown());
    EXPECT_TRUE(menu->GetPicture("GeneralRebirth_ChooseAnimate")->IsShown());
    EXPECT_EQ(menu->GetMoneyLabel()->GetValue(), 0);
    // Asserted before element 0 is read and before the list is passed on to the check of the
    // rising texts.
    ASSERT_EQ(menu->GetRisingTexts().size(), 8u);
    EXPECT_EQ(menu->GetRisingTexts()[0], "C");
    ExpectGainsRiseAfterTheFlash(menu->GetRisingTexts());
    // A visit to another screen and back shows that the result outlives moving out and in.
    auto* other = new menutest::RecordingMenu("OTHER");
    other->Init(Manager());
    AddMenu("OTHER", other);
    Show("OTHER");
    Show(CCGeneralRebirthMenu::kMenuId);
    EXPECT_TRUE(menu->IsResultShown());
    EXPECT_EQ(menu->GetRightGeneral()->m_strGeneralId, "10004");
    EXPECT_TRUE(menu->GetText(CCGeneralRebirthMenu::kRowHp, 1)->IsShown());
    EXPECT_EQ(menu->GetText(CCGeneralRebirthMenu::kRowHp, 1)->GetString(),
              std::to_string(menu->GetRight().hp));
    // Setting the general ends the result, even when the new one is null. Leaving the screen does
    // not do this, so a caller that wants a fresh screen must make this call.
    menu->setEvoGeneralInfo(nullptr);
    EXPECT_FALSE(menu->IsResultShown());
}

// The keys look much like those of the practice screen but are not the same: a lack of money is
// MainPanelTitleNotEnoughMoney here and MainPanelTitleMoneyUnenough there. Status 9 again stands
// for one without its own box.
TEST_F(RebirthMenuTest, EachFailureStatusShowsItsBoxAndChangesNothing) {
    const struct {
        const char* rule;
        const char* title;
        const char* text;
    } cases[] = {
        {"41 status 2", "MainPanelTitleNotEnoughMaterial", "SpecializationWarning_0046"},
        {"41 status 4", "MainPanelTitleNotEnoughMoney", "SpecializationWarning_0045"},
        {"41 status 5", "MainPanelNeedStrengthen", "SpecializationWarning_0099"},
        {"41 status 100", "MainPanelTitleDontUnlock", "SpecializationWarning_0123"},
        {"41 status 9", "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"},
    };
    // One server for every row: each row's status goes to the running server as a rule for one answer.
    CCGeneralRebirthMenu* menu = Ready({}, CCGeneralRebirthMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    int64_t wall = 1700000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(TellServer(std::string(c.rule) + " once"));
        SetWallMs(wall += 1000);  // never a quick repeat of the last request
        // Choosing the general again makes each row start from a full screen, with the recipe that
        // Ready put on general 1.
        menu->setEvoGeneralInfo(Bag(1));
        const double money = User().m_dMoney;
        menu->OnRebirthButton();
        ASSERT_TRUE(PumpUntil([&] { return menu->Warnings().IsOpen(); }));
        EXPECT_EQ(menu->Warnings().GetTitleKey(), c.title);
        EXPECT_EQ(menu->Warnings().GetTextKey(), c.text);
        EXPECT_NE(Bag(1), nullptr);
        // Neither the general nor its material may leave the bag on a refusal. Both are checked,
        // as a success removes both.
        EXPECT_NE(Bag(4), nullptr);
        EXPECT_EQ(User().m_dMoney, money);
        EXPECT_EQ(menu->GetBagId(), 1);
        // The box is closed before the next row, because that row's wait looks for an open box and
        // would otherwise end before its own answer.
        CloseBox(menu->Warnings());
    }
}

}  // namespace

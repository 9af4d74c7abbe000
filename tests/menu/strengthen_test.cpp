// The strengthen screen: the preview's exp sum and cost, which generals may be fed, the automatic choice, and
// command 15 through the local server with the box of each answer status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TrainingTest.h"
#include "menu/effects/CCBloodBarEx.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/buttons/CCMenuClickButton.h"

namespace {

// Checks feeding generals to a target, from the bare arithmetic up to the finished animation. The
// rule tests call the static functions of the strengthen screen on generals made by this builder,
// without a server. The menu tests then run the screen on the sample account: target and materials
// give a preview, command 15 sends them, and the answer starts a sequence that ends with a bag
// refresh. Many checks depend on order, since choosing a target drops the materials and the labels
// follow only after a recomputation. Builder generals start at level 1 of 2 with 100 exp to go.
SUserGeneralInfo* General(int bagId, float feed, float hpPlus = 0, float attackPlus = 0, int type = 1,
                          int star = 1) {
    auto* g = new SUserGeneralInfo();
    g->m_nBagId = bagId;
    g->m_fFeedExp = feed;
    g->m_fHpPlus = hpPlus;
    g->m_fAttackPlus = attackPlus;
    g->m_nType = type;
    g->m_byStar = static_cast<uint8_t>(star);
    g->m_nLevel = 1;
    g->m_nMaxLevel = 2;  // one level to go: no UpgradeLevel look-up needed
    g->m_nNextExp = 100;
    return g;
}

// The cost is a third of the exp sum plus a part for the materials' hp and attack pluses, which
// grows only if the target has a growth phase. An exp sum of 30 costs 10, and 20 costs 7 instead
// of 6.67.
TEST(StrengthenRulesTest, PreviewExpSumAndCost) {
    const struct {
        const char* name;
        // One entry per material in each of the three lists, so they must have the same length.
        std::vector<float> feed, hp, attack;
        int phase;  // the target's growth phase P
        // With 10.5 twice the sum goes 10, then 20.5 cut to 20; adding first and cutting once
        // would give 21. At P = 2, pluses of 1.5 and 0.5 make 2 and add 400. The pair -3 and 1.9
        // also adds 400 and not 380: the negative one counts as zero and 1.9 is brought up to 2.
        int expSum, cost;
    } cases[] = {
        {"10.5 + 10.5 truncates after each", {10.5f, 10.5f}, {0, 0}, {0, 0}, 0, 20, 7},
        {"P = 2, pluses 1.5 and 0.5", {30}, {1.5f}, {0.5f}, 2, 30, 10 + 400},
        {"negative pluses add nothing", {30}, {-3}, {1.9f}, 2, 30, 10 + 400},
        {"pluses with P = 0 cost nothing", {3}, {5}, {5}, 0, 3, 1},
        {"no material", {}, {}, {}, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SUserGeneralInfo> target(General(1, 0));
        // The phase is not a field of its own: it is read from the number in the upgrade picture's
        // name. Phase 0 leaves the name unset.
        if (c.phase) target->m_resUpgrade.m_strFrame = "GeneralsIconPhase" + std::to_string(c.phase) + ".png";
        // Owns the generals for the length of the row; the second vector only points at them, in
        // the form that ComputePreview takes.
        std::vector<std::unique_ptr<SUserGeneralInfo>> owned;
        std::vector<const SUserGeneralInfo*> materials;
        for (size_t i = 0; i < c.feed.size(); ++i) {
            // Ids start at 2 because the target has id 1.
            owned.emplace_back(General(static_cast<int>(i) + 2, c.feed[i], c.hp[i], c.attack[i]));
            materials.push_back(owned.back().get());
        }
        const auto p = CCStrengthenMenu::ComputePreview(*target, materials);
        EXPECT_EQ(p.expSum, c.expSum);
        EXPECT_EQ(p.cost, c.cost);
    }
}

TEST(StrengthenRulesTest, ProjectedLevelStopsAtTheMaximum) {
    std::unique_ptr<SUserGeneralInfo> target(General(1, 0));
    // 40 of 100 exp, so 60 are needed. Feeding 59 ends at 99 and stays on level 1, one short of
    // the step.
    target->m_nExp = 40;
    std::unique_ptr<SUserGeneralInfo> small(General(2, 59)), big(General(3, 500));
    auto p = CCStrengthenMenu::ComputePreview(*target, {small.get()});
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.remainder, 99);
    EXPECT_EQ(p.expNeeded, 60);
    p = CCStrengthenMenu::ComputePreview(*target, {big.get()});
    EXPECT_EQ(p.level, 2);  // the maximum, however much is fed
    // 40 + 500 = 540, less the 100 for the level, leaves 440. The rest is kept as it is and buys
    // no further level.
    EXPECT_EQ(p.remainder, 440);
}

// A bag of its own: 1 the target, 2 in a team, 3 a partner, 4 locked, 5 to 12 free.
class StrengthenBagTest : public ::testing::Test {
protected:
    // Each general from 2 to 12 feeds as much exp as its id, so a list of chosen ids also shows
    // the order by exp and can be summed by hand.
    void SetUp() override {
        Add(General(1, 0));
        for (int id = 2; id <= 12; ++id) Add(General(id, static_cast<float>(id)));
        user.m_teamInfo.m_mapBoard[2] = Find(2);
        user.m_teamInfo.m_vecPartner = {3};
        Find(4)->m_bLock = true;
    }
    // Wraps the general in a bag entry; the bag holds pointers to entries, not the generals
    // themselves.
    void Add(SUserGeneralInfo* g) { user.m_vecBag.push_back(new SUserBagGeneralInfo(g)); }
    // Returns null for an id that is not in the bag. The callers use the result unchecked, so they
    // may only ask for ids 1 to 12.
    SUserGeneralInfo* Find(int id) {
        for (auto* e : user.m_vecBag)
            if (e->m_pGeneral->m_nBagId == id) return e->m_pGeneral;
        return nullptr;
    }
    // A user record separate from the global one; the functions under test get it as a parameter.
    SGameUserInfo user;
};

TEST_F(StrengthenBagTest, MaterialEligibility) {
    // Each refused row has a reason of its own: the target itself, a place in a team, a place in
    // the partner list, the lock.
    const struct {
        int bagId;
        bool allowed;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, true}, {12, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bagId);
        EXPECT_EQ(CCStrengthenMenu::IsMaterialAllowed(user, *Find(1), *Find(c.bagId)), c.allowed);
    }
    // General 5 was allowed a moment ago and is still missing from the partner list, so the flag
    // alone is enough to refuse it.
    Find(5)->m_byPartner = 1;  // a partner by its own flag
    EXPECT_FALSE(CCStrengthenMenu::IsMaterialAllowed(user, *Find(1), *Find(5)));
}

TEST_F(StrengthenBagTest, AutomaticChoice) {
    SUserGeneralInfo* target = Find(1);
    // Far from the maximum: the six best, highest feeding exp first; a star-4 fighting general is never
    // taken, a type-2 general of any star is.
    target->m_nNextExp = 10000;
    // Takes the strongest feeder out of the choice.
    Find(12)->m_byStar = 4;
    Find(11)->m_nType = 2;
    Find(11)->m_byStar = 5;
    // Type 3 is passed over as well, which is why 7 is missing between 8 and 6.
    Find(7)->m_nType = 3;
    // The six add up to 49 exp, far below 10000, so here the exp limit does not end the choice.
    EXPECT_EQ(CCStrengthenMenu::GetAutoGeneral(user, *target), (std::vector<int>{11, 10, 9, 8, 6, 5}));
    // Close to it: stops at the material whose addition reaches the exp to the maximum.
    target->m_nNextExp = 21;
    // 11 + 10 = 21 reaches the goal exactly, so reaching it is enough and 9 is not added.
    EXPECT_EQ(CCStrengthenMenu::GetAutoGeneral(user, *target), (std::vector<int>{11, 10}));
    // Equal feeding exp keeps the bag order.
    for (auto* e : user.m_vecBag) e->m_pGeneral->m_fFeedExp = 1;
    target->m_nNextExp = 2;
    // With 1 exp each, two generals reach the goal of 2. They are the first two allowed ones in
    // the bag, so the sort has to be stable.
    EXPECT_EQ(CCStrengthenMenu::GetAutoGeneral(user, *target), (std::vector<int>{5, 6}));
    // Nothing to feed.
    for (int id = 5; id <= 12; ++id) Find(id)->m_bLock = true;
    EXPECT_TRUE(CCStrengthenMenu::GetAutoGeneral(user, *target).empty());
}

class StrengthenMenuTest : public menutest::TrainingTest {
protected:
    // Target 1 fed with general 4 (the sample account's only general in no team and no partner).
    CCStrengthenMenu* Ready(const std::vector<std::string>& serverArgs, const std::string& id) {
        // Returns null instead of asserting, since ASSERT macros do not compile in a function with
        // a return value. Callers therefore check the result first.
        if (!StartServer(serverArgs)) return nullptr;
        auto* menu = CCStrengthenMenu::create(Manager());
        AddMenu(id, menu);
        Show(id);
        // The target has to come before the materials: choosing one empties the material list, and
        // the list is filtered against the target.
        menu->SetSelectedGeneralInfo(Bag(1));
        menu->SetMaterials({4});
        // Recomputes the preview and the labels from the target and materials just set.
        menu->GetGeneralInfo(false);
        return menu;
    }
};

TEST_F(StrengthenMenuTest, LabelsAndBarsFollowThePreview) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetPanel(), nullptr);
    SUserGeneralInfo* target = Bag(1);
    // A quarter of the way to the next level, so the bar has a visible length that is neither
    // empty nor full.
    target->m_nExp = target->m_nNextExp / 4;
    // Moving out and in again makes the screen read the exp that was changed behind its back.
    menu->OnMoveOut();
    menu->OnMoveIn();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->GetPanel()->IsShown());
    EXPECT_EQ(menu->GetHead()->GetGeneralInfo(), target);
    EXPECT_TRUE(menu->GetHead()->IsShown());
    EXPECT_FALSE(menu->GetPicture("StrengthenMenu_m_pChooseFrame")->IsShown());
    // A reference to the menu's own preview and not a copy, so it follows later recomputations;
    // the values are compared before the materials are dropped.
    const CCStrengthenMenu::SPreview& p = menu->GetPreview();
    const struct {
        int which, value;
    } numbers[] = {{CCStrengthenMenu::kNumberExpSum, p.expSum},
                   {CCStrengthenMenu::kNumberExpNeeded, p.expNeeded},
                   {CCStrengthenMenu::kNumberToMax, target->GetToMaxExp()},
                   {CCStrengthenMenu::kNumberMoney, p.cost}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.which);
        EXPECT_EQ(menu->GetNumber(n.which)->GetValue(), n.value);
    }
    // The flag picks the column: false is the general as it is, true is the general after feeding.
    EXPECT_EQ(menu->GetValue(CCStrengthenMenu::kValueLevel, false)->GetValue(), target->m_nLevel);
    EXPECT_EQ(menu->GetValue(CCStrengthenMenu::kValueLevel, true)->GetValue(), p.level);
    for (int v = 0; v < CCStrengthenMenu::kValues; ++v) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(menu->GetValue(v, false)->IsShown());
        EXPECT_TRUE(menu->GetValue(v, true)->IsShown());
        EXPECT_TRUE(menu->GetArrow(v)->IsShown());
    }
    const float next = static_cast<float>(target->m_nNextExp);
    EXPECT_FLOAT_EQ(menu->GetBar(false)->GetScale(), static_cast<float>(target->m_nExp) / next);
    // The second bar shows the exp after feeding, and it is capped at full length because the
    // materials may give more than the level needs.
    EXPECT_FLOAT_EQ(menu->GetBar(true)->GetScale(),
                    std::min(1.0f, static_cast<float>(target->m_nExp + p.expSum) / next));
    EXPECT_TRUE(menu->GetBar(true)->IsShown());
    EXPECT_FALSE(menu->GetPicture("StrengthenMenu_MaxLevWord")->IsShown());
    // No material: the right-hand values and the arrows go.
    menu->SetSelectedGeneralInfo(target);
    menu->GetGeneralInfo(false);
    for (int v = 0; v < CCStrengthenMenu::kValues; ++v) {
        EXPECT_FALSE(menu->GetValue(v, true)->IsShown()) << v;
        EXPECT_FALSE(menu->GetArrow(v)->IsShown()) << v;
    }
    EXPECT_EQ(menu->GetNumber(CCStrengthenMenu::kNumberMoney)->GetValue(), 0);
    // No target: the choose frame and its blinking add mark, no head, no cost.
    menu->SetSelectedGeneralInfo(nullptr);
    // The panel as a whole is rebuilt here, since the head and the choose frame change places.
    menu->OnMoveOut();
    menu->OnMoveIn();
    EXPECT_TRUE(menu->GetPicture("StrengthenMenu_m_pChooseFrame")->IsShown());
    EXPECT_TRUE(menu->GetPicture("StrengthenMenu_AnimeChoose")->IsShown());
    EXPECT_FALSE(menu->GetHead()->IsShown());
    EXPECT_TRUE(menu->GetStrengthenButton()->IsGray());
    menu->OnMoveOut();
    // Leaving has to hide the bars too, not only the panel.
    EXPECT_FALSE(menu->GetPanel()->IsShown());
    EXPECT_FALSE(menu->GetBar(false)->IsShown());
}

TEST_F(StrengthenMenuTest, MoneyTipAndTintFollowTheMoneyCheck) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    // 300 / 3 = 100. This makes the cost a round number whose limit the rows can hit exactly.
    Bag(4)->m_fFeedExp = 300;  // a cost of 100
    const struct {
        const char* name;
        double money;
        bool shortOfMoney;
    } cases[] = {{"short", 99, true}, {"just enough", 100, false}, {"short again", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User().m_dMoney = c.money;
        menu->OnMoveOut();
        menu->OnMoveIn();
        // An ASSERT, because the rows below only make sense at this cost.
        ASSERT_EQ(menu->GetPreview().cost, 100);
        EXPECT_EQ(menu->GetMoneyTip()->IsShown(), c.shortOfMoney);
        EXPECT_EQ(menu->GetMoneyTipButton()->IsShown(), c.shortOfMoney);
        // The tint is a running effect on the number and has to be stopped when there is enough
        // money, so it is checked both ways.
        EXPECT_EQ(CCTrainingKit::IsTinting(menu->GetNumber(CCStrengthenMenu::kNumberMoney)), c.shortOfMoney);
        EXPECT_EQ(menu->GetStrengthenButton()->IsGray(), c.shortOfMoney);
    }
    // Touching the tip hides it.
    menu->OnEnded(menu->GetMoneyTipButton(), "");
    EXPECT_FALSE(menu->GetMoneyTip()->IsShown());
    EXPECT_FALSE(menu->GetMoneyTipButton()->IsShown());
}

TEST_F(StrengthenMenuTest, AtTheMaximumLevelTheBarsAreFullAndEmpty) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    SUserGeneralInfo* target = Bag(1);
    // Set directly in the bag; the screen learns of it by moving out and in again.
    target->m_nLevel = target->m_nMaxLevel;
    menu->OnMoveOut();
    menu->OnMoveIn();
    EXPECT_TRUE(menu->GetPicture("StrengthenMenu_MaxLevWord")->IsShown());
    // At the maximum there is no next level to measure against, so the bars get fixed lengths
    // instead of a quotient.
    EXPECT_FLOAT_EQ(menu->GetBar(false)->GetScale(), 1);
    EXPECT_FLOAT_EQ(menu->GetBar(true)->GetScale(), 0);
    EXPECT_EQ(menu->GetNumber(CCStrengthenMenu::kNumberExpNeeded)->GetValue(), 0);
    EXPECT_EQ(menu->GetNumber(CCStrengthenMenu::kNumberToMax)->GetValue(), target->GetToMaxExp());
    // Materials are still chosen, so it is the level that blocks the button.
    EXPECT_TRUE(menu->GetStrengthenButton()->IsGray());
    EXPECT_FALSE(menu->IsCanStrengthen());
}

TEST_F(StrengthenMenuTest, GeneralsDeletedWhileTheScreenIsAwayLeaveNothingBehind) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    menu->OnMoveOut();
    menu->OnMoveIn();
    // Proves that the slot was filled, as the check for an empty slot further down would otherwise
    // say nothing.
    ASSERT_FALSE(menu->GetSlot(0)->IsEmpty());
    // The deletion happens while the screen is out, so on its return it may not rely on pointers
    // to generals from before.
    menu->OnMoveOut();
    // A bag refresh deletes the material and the target (the sanitizer catches any use of them).
    for (int id : {4, 1}) {
        auto& bag = User().m_vecBag;
        auto it = std::find_if(bag.begin(), bag.end(),
                               [id](SUserBagGeneralInfo* e) { return e->m_pGeneral->m_nBagId == id; });
        ASSERT_NE(it, bag.end());
        // The bag holds raw pointers: erase alone would only drop the pointer and leave the entry
        // alive, and deleting after the erase would need a saved copy.
        delete *it;
        bag.erase(it);
    }
    menu->OnMoveIn();
    EXPECT_TRUE(menu->GetSlot(0)->IsEmpty());
    // With its bag id gone, the target becomes null and the screen falls back to its state without
    // a target.
    EXPECT_EQ(menu->GetTarget(), nullptr);
    EXPECT_FALSE(menu->GetHead()->IsShown());
    EXPECT_TRUE(menu->GetPicture("StrengthenMenu_m_pChooseFrame")->IsShown());
}

TEST_F(StrengthenMenuTest, MaterialsAreKeptByBagIdAndFiltered) {
    ASSERT_TRUE(StartServer());
    auto* menu = Register<CCStrengthenMenu>(CCStrengthenMenu::kMenuId);
    // Set first, because SetMaterials has to know the target to leave it out of the list.
    menu->SetSelectedGeneralInfo(Bag(1));
    menu->SetMaterials({4, 4, 1, 2, 5, 99});  // a twice, the target, a team member, a partner, an unknown id
    // Of six ids only one 4 survives, since each of the others breaks a rule.
    EXPECT_EQ(menu->GetMaterials(), std::vector<int>{4});
    // The bag is replaced (as a refresh does): the menu finds its target again by bag id.
    auto& bag = User().m_vecBag;
    auto it = std::find_if(bag.begin(), bag.end(),
                           [](SUserBagGeneralInfo* e) { return e->m_pGeneral->m_nBagId == 4; });
    ASSERT_NE(it, bag.end());
    delete *it;
    bag.erase(it);
    // The filter runs again here: id 4 is no longer in the bag, so it leaves the list without
    // being removed by hand.
    menu->GetGeneralInfo(false);
    EXPECT_TRUE(menu->GetMaterials().empty());
    EXPECT_EQ(menu->GetTarget(), Bag(1));
    // A target alone is not enough to start.
    EXPECT_FALSE(menu->IsCanStrengthen());
}

TEST_F(StrengthenMenuTest, SuccessPlaysTheSequenceThenRefreshesMoneyAndBag) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsCanStrengthen());
    ASSERT_NE(menu->GetSlot(0), nullptr);
    EXPECT_FALSE(menu->GetSlot(0)->IsEmpty());  // the material in its slot
    // Kept to show later that the answer itself does not touch the balance.
    const double money = User().m_dMoney;
    Tap(menu->GetStrengthenButton());
    // Waits for the first answer to command 15, so the checks that follow see the start of the
    // sequence.
    ASSERT_TRUE(PumpUntil([&] { return std::count(Offered().begin(), Offered().end(), 15) == 1; }));
    EXPECT_FALSE(menu->Warnings().IsOpen()) << menu->Warnings().GetTitleKey();
    // From the answer to the end of the roll the blocker takes every touch and the green bar is gone.
    ASSERT_NE(menu->GetBlocker(), nullptr);
    EXPECT_TRUE(menu->GetBlocker()->IsShown());
    EXPECT_FALSE(menu->GetBar(true)->IsShown());
    // The target value of the rolling number, not the one it shows at this moment.
    EXPECT_EQ(menu->GetNumber(CCStrengthenMenu::kNumberMoney)->GetTarget(), 0);
    // The server's rules: general 4 (level 1) gives 10 exp; target 1 had 2.5 / 3.9 pluses and takes none.
    EXPECT_EQ(menu->GetResult().level, 12);
    EXPECT_EQ(menu->GetResult().exp, 50);
    EXPECT_EQ(menu->GetResult().grade, 0);
    // The answer carries the pluses of the target, and here they come back unchanged.
    EXPECT_FLOAT_EQ(Bag(1)->m_fHpPlus, 2.5f);
    EXPECT_FLOAT_EQ(Bag(1)->m_fAttackPlus, 3.9f);
    bool blocked = true;  // on every frame of the sequence
    // The condition runs again on each pump, so it also gathers whether the blocker was up all the
    // way. The end needs both signs, the idle phase and a screen that is not busy.
    ASSERT_TRUE(PumpUntil([&] {
        const bool idle = menu->GetPhase() == CCStrengthenMenu::EPhase::kIdle && !menu->IsBusy();
        if (!idle) blocked = blocked && menu->GetBlocker()->IsShown();
        return idle;
    }));
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(menu->IsBusy());
    EXPECT_FALSE(menu->GetBlocker()->IsShown());
    // The labels follow the answer.
    EXPECT_EQ(menu->GetValue(CCStrengthenMenu::kValueLevel, false)->GetValue(), 12);
    // The answer left 50 exp, so the need is the level's exp less 50.
    EXPECT_EQ(menu->GetNumber(CCStrengthenMenu::kNumberExpNeeded)->GetValue(), Bag(1)->m_nNextExp - 50);
    EXPECT_FLOAT_EQ(menu->GetBar(false)->GetScale(), 50.0f / static_cast<float>(Bag(1)->m_nNextExp));
    EXPECT_EQ(menu->GetHead()->GetGeneralInfo(), Bag(1));
    EXPECT_EQ(Bag(1)->m_nLevel, 12);
    EXPECT_EQ(Bag(1)->m_nExp, 50);
    EXPECT_TRUE(menu->GetSlot(0)->IsEmpty());
    EXPECT_TRUE(menu->GetMaterials().empty());
    // The client removes the eaten general itself when the strengthening succeeds, before the
    // refresh arrives.
    EXPECT_EQ(Bag(4), nullptr);         // eaten
    EXPECT_EQ(User().m_dMoney, money);  // not guessed by the client: the refresh brings it
    // Command 18 is the refresh that follows the sequence; it is awaited last, so that the checks
    // above see the client's own state.
    ASSERT_TRUE(PumpUntil([&] { return std::count(Offered().begin(), Offered().end(), 18) == 1; }));
}

TEST_F(StrengthenMenuTest, TheGradeFlashesThenTheGainsRise) {
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    // A few exp below the next level, with the player's level above it: the preview's gains are ready.
    User().m_dLevel = 50;
    // 5 exp short and 10 to be fed, so the level is passed with 5 to spare.
    Bag(1)->m_nExp = Bag(1)->m_nNextExp - 5;
    Bag(4)->m_fFeedExp = 10;
    // The exp and the feed were changed after Ready had computed its preview, so it has to be
    // computed again for the gains to exist.
    menu->GetGeneralInfo(false);
    ASSERT_EQ(menu->GetRisingTexts().size(), 8u);
    EXPECT_EQ(menu->GetRisingTexts()[0], "B");
    // Switched on before the request goes out, so that the sound of the grade is recorded.
    SoundOn();
    menu->OnStrengthenButton();
    // Two waits are needed: right after the send the menu is still idle, and waiting only for the
    // end could be met before the sequence has begun.
    ASSERT_TRUE(PumpUntil([&] { return menu->GetPhase() != CCStrengthenMenu::EPhase::kIdle; }));
    ASSERT_TRUE(PumpUntil([&] { return !menu->IsBusy(); }));
    EXPECT_TRUE(Played("LevelUp"));
    CCMenuAnime* grade = menu->GetGradePicture();
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->IsShown());
    EXPECT_EQ(grade->GetRes().m_strFrame, "FrameStrengthenNormalSuccess.png");
    // The texts come from the preview made before the answer, so this also shows that they survive
    // until the flash is over.
    ExpectGainsRiseAfterTheFlash(menu->GetRisingTexts());
}

TEST_F(StrengthenMenuTest, AGradeWithoutPictureSkipsOnlyTheFlash) {
    ASSERT_TRUE(StartServer());
    auto* menu = CCStrengthenMenu::create(Manager());
    AddMenu(CCStrengthenMenu::kMenuId, menu);
    Show(CCStrengthenMenu::kMenuId);
    menu->SetSelectedGeneralInfo(Bag(1));
    menu->SetMaterials({4});
    menu->GetGeneralInfo(false);
    // From here on nothing is sent: the answer is put in directly, because this needs a grade with
    // no picture.
    SoundOn();
    // Level 12, exp 60, pluses 2.5 / 3.9, no skill rise, grade 3.
    Inject(CCStrengthenMenu::kCommand, {1, 12, 0, 0, 0, 60, 0, 0, 0, 0, 0, 25, 0, 39, 0, 3});
    // The bytes read as status 1, level 12, exp in four bytes with the highest first, later the
    // pluses in tenths, 25 for 2.5 and 39 for 3.9, then 0 for no skill rise and 3 for the grade. A
    // grade without a picture is stored as -1.
    EXPECT_EQ(menu->GetResult().grade, -1);
    ASSERT_TRUE(
        PumpUntil([&] { return menu->GetPhase() == CCStrengthenMenu::EPhase::kIdle && !menu->IsBusy(); }));
    EXPECT_FALSE(Played("LevelUp"));
    EXPECT_TRUE(Played("but012"));  // the rest of the sequence ran
    EXPECT_FALSE(menu->GetGradePicture()->IsShown());
    // The result is applied and the material is eaten even though the flash was left out.
    EXPECT_EQ(Bag(1)->m_nExp, 60);
    EXPECT_EQ(Bag(4), nullptr);
}

TEST_F(StrengthenMenuTest, EachFailureStatusShowsItsBoxAndChangesNothing) {
    const struct {
        const char* rule;
        const char* title;
        const char* text;
    } cases[] = {
        {"15 status 2", "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
        {"15 status 3", "MainPanelTitleCantFrameStrengthen", "SpecializationWarning_0124"},
        {"15 status 100", "MainPanelTitleDontUnlock", "SpecializationWarning_0123"},
        {"15 status 9", "MainPanelTitleError", "SpecializationWarning_0017"},
    };
    // One server for every row: each row's status goes to the running server as a rule for one answer.
    auto* menu = Ready({}, CCStrengthenMenu::kMenuId);
    ASSERT_NE(menu, nullptr);
    // Milliseconds; each row adds a second before it sends.
    int64_t wall = 1700000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(TellServer(std::string(c.rule) + " once"));
        SetWallMs(wall += 1000);  // never a quick repeat of the last request
        // Sets up target and materials anew for each row, in the order they need.
        menu->SetSelectedGeneralInfo(Bag(1));
        menu->SetMaterials({4});
        menu->GetGeneralInfo(false);
        // Read per row, because the exp must stay as it was before this very request.
        const int exp = Bag(1)->m_nExp;
        menu->OnStrengthenButton();
        // Waits for the box and not for the command, which only works because each row closes its
        // box at the end.
        ASSERT_TRUE(PumpUntil([&] { return menu->Warnings().IsOpen(); }));
        EXPECT_EQ(menu->Warnings().GetTitleKey(), c.title);
        EXPECT_EQ(menu->Warnings().GetTextKey(), c.text);
        EXPECT_EQ(Bag(1)->m_nExp, exp);
        // The choice survives a failure, so the player can try again without picking the materials
        // once more.
        EXPECT_EQ(menu->GetMaterials(), std::vector<int>{4});
        CloseBox(menu->Warnings());
    }
}

TEST_F(StrengthenMenuTest, ShortAnswerShowsTheErrorBox) {
    auto* menu = Register<CCStrengthenMenu>(CCStrengthenMenu::kMenuId);
    // Status 1 announces a success, but the data ends inside the exp, which would need bytes three
    // to six. The status alone must not be taken for a complete answer.
    Inject(CCStrengthenMenu::kCommand, {1, 12, 0, 0});
    EXPECT_EQ(menu->Warnings().GetTitleKey(), "MainPanelTitleError");
}

}  // namespace

// Follows the skill mark through the time line of the grade picture: it is set by the answer, is
// still there when the fade begins and is cleared a little later.
TEST_F(StrengthenMenuTest, ASkillRiseIsKeptUntilPartWayThroughTheGradeFade) {
    ASSERT_TRUE(StartServer());
    auto* menu = CCStrengthenMenu::create(Manager());
    AddMenu(CCStrengthenMenu::kMenuId, menu);
    Show(CCStrengthenMenu::kMenuId);
    menu->SetSelectedGeneralInfo(Bag(1));
    menu->SetMaterials({4});
    menu->GetGeneralInfo(false);
    // Level 12, exp 60, pluses 2.5 / 3.9, skill raised to 3, grade 0.
    Inject(CCStrengthenMenu::kCommand, {1, 12, 0, 0, 0, 60, 0, 0, 0, 0, 0, 25, 0, 39, 1, 3, 0});
    // Here the byte after the pluses is 1, so one more byte follows with the new skill level 3,
    // and the grade moves one place back. Without a rise that byte is left out.
    EXPECT_TRUE(menu->GetResult().skillRaised);
    EXPECT_EQ(Bag(1)->m_nSkillLevel, 3);
    CCMenuAnime* grade = menu->GetGradePicture();
    ASSERT_NE(grade, nullptr);
    // The flash starts when the picture appears, so the frame counts below are measured from here.
    ASSERT_TRUE(PumpUntil([&] { return grade->IsShown(); }));
    // The four parts that come before the fade, added up from the constants, so the test follows a
    // change of their lengths.
    const float beforeFade = CCMenuFlash::kGrowSeconds + CCMenuFlash::kHoldSeconds +
                             CCMenuFlash::kBackSeconds + CCMenuFlash::kWaitSeconds;
    // Seconds times 60 gives frames. The cast cuts off a fraction, so this stops at the end of the
    // wait or slightly before it, not after.
    testenv::StepFrames(static_cast<int>(beforeFade * 60));
    EXPECT_TRUE(menu->GetResult().skillRaised);  // the fade has only begun
    // The extra 0.1 s is six frames and makes up for the fractions cut off by both casts.
    testenv::StepFrames(static_cast<int>((CCMenuFlash::kDuringFadeSeconds + 0.1f) * 60));
    EXPECT_FALSE(menu->GetResult().skillRaised);
    // Only the mark in the result is cleared; the general keeps the raised skill.
    EXPECT_EQ(Bag(1)->m_nSkillLevel, 3);
}

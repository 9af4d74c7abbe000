// The smelt screen and its bag: the money preview with its running totals, the automatic choice of the
// weakest star-4 generals, the four slots, the bag's limit and tip, and command 61 with its statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "foundation/tables/CGameTable.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/generals/CCSmeltBagMenu.h"
#include "menu/generals/CCSmeltMenu.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// A general that may be smelted.
struct SSmeltGen {
    // The bag id alone has no default, so {2} in a case table stands for an unlocked star-4
    // general with defence 0, and {7, 4, 0, true} for the same one locked.
    int bagId;
    int star = 4;
    int defence = 0;  // orders the fight power
    bool locked = false;
};

// Registers the smelt screen and its bag with one manager, so that a slot press can lead into the
// bag and the bag's buttons can lead back. The recording menu "PARTY" gives the case loops
// somewhere to go, so that each case enters the smelt screen anew.
class SmeltTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        m_smelt = CCSmeltMenu::create(Manager());
        AddMenu(CCSmeltMenu::kMenuId, m_smelt);
        m_bag = CCSmeltBagMenu::create(Manager());
        AddMenu(CCSmeltBagMenu::kMenuId, m_bag);
        AddMenu("PARTY", new menutest::RecordingMenu("PARTY"));
    }
    // Replaces the whole bag, so a case sees none of the generals of the case before. Team and
    // partners default to none, which means a later call without them also clears what an earlier
    // call had set.
    static void SmeltBag(const std::vector<SSmeltGen>& gens, std::vector<unsigned int> team = {},
                         std::vector<int> partners = {}) {
        ClearBag();
        for (const SSmeltGen& s : gens) {
            SUserGeneralInfo* g = Add({s.bagId, 1, s.star, 100, s.locked});
            g->m_bSmelt = true;
            // Skill level 1 with the one-entry medicine list {1} and a soul of 1 make each general
            // yield one soul and one medicine. The soul total therefore counts the filled slots:
            // three generals give 3.
            g->m_nSkillLevel = 1;
            g->m_nDefence = s.defence;
            g->m_nSmeltSoul = 1;
            g->m_vecSmeltMedicine = {1};
        }
        Teams(std::move(team), std::move(partners));
    }
    // Looks the expected title up in the same language table, so the popup checks depend on the
    // key and not on the wording of the text.
    static std::string Text(const char* key) { return CGameTable::s_gameTable.FindLanguage(key); }
    static std::string TitleOf(const CCWarnInfoPopup* p) { return p->GetTitleLabel()->GetString(); }

    CCSmeltMenu* m_smelt = nullptr;
    CCSmeltBagMenu* m_bag = nullptr;
};

// Calls the static Preview with hand-filled generals, so neither the bag nor the screen takes
// part. The cases fix the sum: exp divided by 3, plus 20 per medicine and 100 per soul gathered so
// far, times 0.8; crystal adds no money. In the second case the first general gives (20 + 100) x
// 0.8 = 96 and the next (40 + 200) x 0.8 = 192, because the totals are by then 2 and 2.
TEST_F(SmeltTest, MoneyPreviewUsesRunningTotals) {
    struct SIn {
        int exp;
        int skill;
        std::vector<int> medicine;
        int soul;
        int crystal;
    };
    const struct {
        const char* name;
        std::vector<SIn> generals;
        SSmeltYield yield;  // soul, crystal, medicine, money
    } cases[] = {
        {"one general: (1100 + 40 + 100) x 0.8", {{3300, 2, {1, 2, 3}, 1, 7}}, {1, 7, 2, 992}},
        {"the second uses the totals: 96 + 192", {{0, 1, {1}, 1, 0}, {0, 1, {1}, 1, 0}}, {2, 0, 2, 288}},
        {"skill level 0 adds no medicine", {{0, 0, {5}, 1, 0}}, {1, 0, 0, 80}},
        {"a skill level past the list adds none", {{0, 3, {5, 5}, 0, 0}}, {0, 0, 0, 0}},
        {"the exp is divided whole first", {{4, 1, {0}, 0, 0}}, {0, 0, 0, 0}},  // 4/3 = 1, x 0.8
        {"nothing", {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector has its full size before any address is taken from it. Growing it inside the
        // loop could move the generals and leave the pointers in the input list dangling.
        std::vector<SUserGeneralInfo> owned(c.generals.size());
        std::vector<const SUserGeneralInfo*> in;
        for (size_t i = 0; i < owned.size(); ++i) {
            owned[i].m_nExp = c.generals[i].exp;
            owned[i].m_nSkillLevel = c.generals[i].skill;
            owned[i].m_vecSmeltMedicine = c.generals[i].medicine;
            owned[i].m_nSmeltSoul = c.generals[i].soul;
            owned[i].m_nSmeltCrystal = c.generals[i].crystal;
            in.push_back(&owned[i]);
        }
        const SSmeltYield y = CCSmeltMenu::Preview(in);
        EXPECT_EQ(y.soul, c.yield.soul);
        EXPECT_EQ(y.crystal, c.yield.crystal);
        EXPECT_EQ(y.medicine, c.yield.medicine);
        EXPECT_EQ(y.money, c.yield.money);
    }
}

// Drives the choice through the automatic button and checks the order of the slots as well as
// their content. In the second case the defences 10, 20, 30 and 40 belong to generals 2, 4, 5 and
// 3, so these fill the slots in that order, and 1 and 6 with 50 and 60 stay out.
TEST_F(SmeltTest, AutomaticChoiceFillsTheSlotsWithTheWeakestStarFourGenerals) {
    const struct {
        const char* name;
        std::vector<SSmeltGen> bag;
        std::vector<unsigned int> team;
        std::vector<int> partners;
        std::vector<unsigned int> slots;
    } cases[] = {
        {"never star 3 or 5", {{1, 3}, {2, 5}, {3, 4, 9}}, {}, {}, {3}},
        {"four weakest of six, weakest first",
         {{1, 4, 50}, {2, 4, 10}, {3, 4, 40}, {4, 4, 20}, {5, 4, 30}, {6, 4, 60}},
         {},
         {},
         {2, 4, 5, 3}},
        {"locked, team and partner generals left out",
         {{1, 4, 0, true}, {2}, {3}, {4}, {5}},
         {3, 4},
         {2},
         {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmeltBag(c.bag, c.team, c.partners);
        Show(CCSmeltMenu::kMenuId);
        m_smelt->OnEnded(m_smelt->GetAutoButton(), "");
        EXPECT_EQ(m_smelt->GetSlots(), c.slots);
        // The popup belongs to the case where no general qualifies. A single candidate, as in the
        // first and last cases, is enough to keep it hidden and to enable the smelt button.
        EXPECT_FALSE(m_smelt->GetAutoPopup()->IsShown());
        EXPECT_FALSE(m_smelt->GetSmeltButton()->IsGray());
        Show("PARTY");
    }
    // No candidate: the popup, and the slots keep what they held.
    SmeltBag({{1, 3}, {2, 4}});
    Show(CCSmeltMenu::kMenuId);
    // General 1 has star 3 and still enters a slot, since the star limit belongs to the automatic
    // choice and not to this setter. That gives the slots something to keep when the choice fails.
    m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(1)->m_pGeneral);
    // Locked after the screen was shown: the choice has to look at the lock when it is asked, not
    // at a list gathered on entry.
    User().GetBagGeneralInfo(2)->m_pGeneral->m_bLock = true;
    std::vector<SUserGeneralInfo*> out;
    m_smelt->GetAutoGeneral(out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(m_smelt->GetAutoPopup()->IsShown());
    EXPECT_EQ(m_smelt->GetSlots(), (std::vector<unsigned int>{1}));
}

// The slots are a list without gaps, so the first free slot index equals the number of chosen
// generals, and the add marks, the panel and the smelt button all follow from that number.
TEST_F(SmeltTest, SlotsFillWithoutGapsAndDropGeneralsThatLeftTheBag) {
    SmeltBag({{1}, {2}, {3}, {4}, {5}});
    Show(CCSmeltMenu::kMenuId);
    EXPECT_TRUE(m_smelt->GetSmeltButton()->IsGray());
    EXPECT_FALSE(m_smelt->GetPanel()->IsShown());
    EXPECT_TRUE(m_smelt->GetAddMark(0)->IsShown());
    for (unsigned id : {1u, 2u, 2u, 3u, 4u, 5u})
        m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(id)->m_pGeneral);
    EXPECT_EQ(m_smelt->GetSlots(), (std::vector<unsigned int>{1, 2, 3, 4}));  // no twice, no fifth
    BagList()->DelItem(2);                                                    // e.g. a refresh took it away
    // Update is what drops the missing general and closes the gap. From {1, 2, 3, 4} without 2 the
    // list becomes {1, 3, 4}, so the mark at index 3 returns while the one at index 0 stays
    // hidden.
    m_smelt->Update();
    EXPECT_EQ(m_smelt->GetSlots(), (std::vector<unsigned int>{1, 3, 4}));
    EXPECT_EQ(m_smelt->GetYield().soul, 3);
    EXPECT_TRUE(m_smelt->GetPanel()->IsShown());
    EXPECT_FALSE(m_smelt->GetAddMark(0)->IsShown());
    EXPECT_TRUE(m_smelt->GetAddMark(3)->IsShown());
    EXPECT_FALSE(m_smelt->GetSmeltButton()->IsGray());
    // A null general is a valid argument here and empties all the slots.
    m_smelt->SetSelectedGeneralInfo(nullptr);
    EXPECT_TRUE(m_smelt->GetSlots().empty());
}

// Follows the round trip between the two screens: a slot press opens the bag, the bag collects its
// own choice, and its OK or return button decides what the slots hold afterwards.
TEST_F(SmeltTest, SmeltBagTakesFourAtMostAndHandsThemToTheSlotsInOrder) {
    SmeltBag({{1}, {2}, {3}, {4}, {5}, {6}, {7, 4, 0, true}, {8}}, {8}, {6});
    Show(CCSmeltMenu::kMenuId);
    // Slot 0 is filled before the bag opens, so the check after OK also proves that the bag's
    // choice replaces the old slots and is not added to them.
    m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(1)->m_pGeneral);
    m_smelt->OnSelect(m_smelt->GetSlotButton(2));
    ASSERT_EQ(Manager()->GetCurMenuId(), CCSmeltBagMenu::kMenuId);
    std::vector<unsigned int> listed = m_bag->GetList();
    // Sorted before the comparison because the test is about who is listed, not about the order in
    // which the bag shows them.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<unsigned int>{1, 2, 3, 4, 5}));  // not locked, no team, no partner
    EXPECT_FALSE(m_bag->GetTip()->IsShown());
    // General 1 is the fourth touch and fills the limit, so the fifth touch, on 3, is refused. The
    // choice keeps the order of the touches, and OK passes that order on to the slots.
    for (unsigned id : {4u, 2u, 5u, 1u, 3u}) m_bag->OnSelect(Button(id));
    EXPECT_EQ(m_bag->GetChosen(), (std::vector<unsigned int>{4, 2, 5, 1}));
    EXPECT_TRUE(Button(3)->IsSelected());  // the mask
    EXPECT_FALSE(Button(3)->IsChoose());
    m_bag->OnEnded(m_bag->GetOkButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCSmeltMenu::kMenuId);
    EXPECT_EQ(m_smelt->GetSlots(), (std::vector<unsigned int>{4, 2, 5, 1}));

    // Backing out of the bag empties the slots.
    m_smelt->OnSelect(m_smelt->GetSlotButton(0));
    EXPECT_TRUE(m_bag->GetChosen().empty());  // every entry starts empty
    m_bag->OnEnded(m_bag->GetReturnButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCSmeltMenu::kMenuId);
    EXPECT_TRUE(m_smelt->GetSlots().empty());

    // Nothing to smelt: the tip picture.
    SmeltBag({{1, 4, 0, true}});
    // Opened straight through the manager, not from a slot, so the tip depends on the empty list
    // alone.
    Show(CCSmeltBagMenu::kMenuId);
    EXPECT_TRUE(m_bag->GetList().empty());
    EXPECT_TRUE(m_bag->GetTip()->IsShown());
}

// Feeds answers in by hand, with the status as the first byte. The two known refusals use the
// status popup with their own titles; the rest uses the error popup. In the last case the status
// is 1 for success, but the body breaks off after five more bytes and must count as an error.
TEST_F(SmeltTest, AnswerStatusesShowTheirPopups) {
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        const char* title;  // of the popup that shows
        bool error;         // the generic error box
    } cases[] = {
        {"may not be smelted together", {2}, "MainPanelSameGeneralCant", false},
        {"not unlocked", {100}, "MainPanelTitleDontUnlock", false},
        {"any other status", {7}, "MainPanelTitleError", true},
        {"a short success", {1, 0, 0, 0, 1, 0}, "MainPanelTitleError", true},
    };
    int64_t wall = 1700000000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallMs(wall += 1000);  // no request is a quick repeat of the last
        SmeltBag({{1}});
        Show(CCSmeltMenu::kMenuId);
        m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(1)->m_pGeneral);
        // The same screen serves all the cases and its button is left grey by the case before, so
        // the preview is renewed before the button is pressed.
        m_smelt->Update();
        m_smelt->OnEnded(m_smelt->GetSmeltButton(), "");
        EXPECT_TRUE(m_smelt->GetSmeltButton()->IsGray());
        Inject(CCSmeltMenu::kSmeltCommand, c.body);
        CCWarnInfoPopup* shown = c.error ? m_smelt->GetErrorPopup() : m_smelt->GetStatusPopup();
        ASSERT_TRUE(shown->IsShown());
        EXPECT_EQ(TitleOf(shown), Text(c.title));
        // A failed smelt changes neither the slots nor the bag, so the player can try again with
        // the same choice.
        EXPECT_EQ(m_smelt->GetSlots(), (std::vector<unsigned int>{1}));
        EXPECT_NE(User().GetBagGeneralInfo(1), nullptr);
        EXPECT_TRUE(m_smelt->GetSmeltButton()->IsGray());  // until the next preview
        m_smelt->OnEnded(shown->GetOkButton(), "");
        EXPECT_FALSE(shown->IsShown());
        Show("PARTY");
    }
}

class SmeltServerTest : public SmeltTest {};

TEST_F(SmeltServerTest, SmeltGoesOnTheWireAndTheAnsweredTotalsAreTaken) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Show(CCSmeltMenu::kMenuId);
    m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(4)->m_pGeneral);  // the sample's free general
    m_smelt->Update();
    // The totals are read before the request goes out, as the answer overwrites them. Medicine is
    // kept in m_dPractice, soul in m_dRebirth and crystal in m_dSecretShop.
    const double medicine = User().m_dPractice, soul = User().m_dRebirth, crystal = User().m_dSecretShop;
    const double money = User().m_dMoney;
    m_smelt->OnEnded(m_smelt->GetSmeltButton(), "");
    // The mask is checked before the answer is pumped in, so it has to be set at the moment of
    // sending.
    EXPECT_EQ(Manager()->GetRefreshMask(), CCSmeltMenu::kRefreshMask);
    ASSERT_TRUE(PumpUntil([&] { return User().GetBagGeneralInfo(4) == nullptr; }));
    // The body is a count of 1 followed by bag id 4, each as four bytes with the high byte first.
    EXPECT_TRUE(ServerSaw(CCSmeltMenu::kSmeltCommand, "0000000100000004"));
    EXPECT_EQ(User().m_dPractice, medicine + 2);  // the server's totals
    EXPECT_EQ(User().m_dRebirth, soul + 10);
    EXPECT_EQ(User().m_dSecretShop, crystal + 5);
    EXPECT_EQ(User().m_dMoney, money + 200);
    EXPECT_TRUE(m_smelt->GetSlots().empty());

    // A team member cannot be smelted: status 2 from the server.
    m_smelt->SetSelectedGeneralInfo(User().GetBagGeneralInfo(1)->m_pGeneral);
    m_smelt->Update();
    SetWallMs(1700000000000 + 1000);
    // Sends without the button. The slot setter took the team member without complaint, so the
    // refusal comes from the server's answer, and general 1 has to remain in the bag.
    m_smelt->SendSmeltGeneral();
    ASSERT_TRUE(PumpUntil([&] { return m_smelt->GetStatusPopup()->IsShown(); }));
    EXPECT_EQ(TitleOf(m_smelt->GetStatusPopup()), Text("MainPanelSameGeneralCant"));
    EXPECT_NE(User().GetBagGeneralInfo(1), nullptr);
}

}  // namespace

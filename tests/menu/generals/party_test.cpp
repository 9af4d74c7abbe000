// The party menus over the one-menu harness: the team editor and its picker, the partners and their picker,
// the hub's badges and the lock-flag request, against a bag filled by hand or the local server's account.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../MenuHarness.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralTeamMenu.h"
#include "menu/generals/CCPartnerBagMenu.h"
#include "menu/generals/CCPartnerMenu.h"
#include "menu/generals/CCPartyGeneralsMenu.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/popups/CCGeneralDischargePopup.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCMainTipNum.h"

namespace {

// Exercises the team editor, the partner screen, their two pickers and the hub, which share the
// player's team info and the manager's bag list. Tests fill the bag by hand with Bag or load the
// local server's account, show a menu, act on a slot and read team 0 or the partner list back. An
// edit of the team is written there at once and stays provisional: going to the picker and back
// keeps it, leaving for another menu restores the old team, and saving sends it. Two generals are
// the same for the rules when their duel ids match, even if their bag ids differ.
struct SGen {
    int bagId;
    int pvpId;
    std::vector<SGeneralBond> bonds = {};
    int hp = 100;
};

// Creates all five menus for each test, since they look each other up through the manager: a
// picker changes the editor's slot, and the hub is where the others are left to. The shared
// scrolling list is not made here, so a test that reads the grid has to call InitMenuBack itself.
class PartyTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The heads' and slots' pictures with their sizes: they get touch areas, so touches reach them
        // through the layer's dispatch.
        AddAtlas("FrameAvatarQun", {{"FrameAvatarQun.png", 120, 120}});
        AddAtlas("FrameTroop", {{"FrameTroopAvatarEmpty.png", 120, 120}});
        m_editor = CCPartyGeneralsMenu::create(Manager());
        AddMenu(CCPartyGeneralsMenu::kMenuId, m_editor);
        m_picker = CCGeneralTeamMenu::create(Manager());
        AddMenu(CCGeneralTeamMenu::kMenuId, m_picker);
        m_partners = CCPartnerMenu::create(Manager());
        AddMenu(CCPartnerMenu::kMenuId, m_partners);
        m_partnerBag = CCPartnerBagMenu::create(Manager());
        AddMenu(CCPartnerBagMenu::kMenuId, m_partnerBag);
        m_hub = CCPartyMenu::create(Manager());
        AddMenu(CCPartyMenu::kMenuId, m_hub);
        Manager()->InitMenuUserInto();  // the shared bag list over the player's bag
    }
    void TearDown() override {
        ClearBag();
        MenuHarness::TearDown();
    }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }
    static void ClearBag() {
        for (SUserBagGeneralInfo* e : User().m_vecBag) delete e;
        User().m_vecBag.clear();
        // The team info can hold pointers to generals in its board map, so it is emptied together
        // with the bag they came from.
        User().m_teamInfo = SUserGeneralTeamInfo();
    }
    // A bag by hand: fighting generals of these bag ids, duel ids, bonds and HP.
    static void Bag(const std::vector<SGen>& gens, std::vector<std::vector<unsigned int>> teams,
                    std::vector<int> partners) {
        ClearBag();
        for (const SGen& s : gens) {
            auto* g = new SUserGeneralInfo();
            g->m_nBagId = s.bagId;
            g->m_nPvpId = s.pvpId;
            g->m_strGeneralId = std::to_string(10000 + s.pvpId);
            g->m_strName = "G" + std::to_string(s.bagId);
            g->m_nType = 1;
            g->m_fLevelHp = static_cast<float>(s.hp);
            g->m_vecBond = s.bonds;
            User().m_vecBag.push_back(new SUserBagGeneralInfo(g));
        }
        User().m_teamInfo.m_vecBoard = std::move(teams);
        User().m_teamInfo.m_vecPartner = std::move(partners);
        // Marks the partners on the generals themselves as well, because the list of bag ids alone
        // does not set that flag.
        for (SUserBagGeneralInfo* e : User().m_vecBag)
            for (int p : User().m_teamInfo.m_vecPartner)
                if (e->m_pGeneral->m_nBagId == p) e->m_pGeneral->m_byPartner = 1;
    }
    // Needs at least one board. The reference goes into the board list, so it does not outlast a
    // Bag call or an answer that replaces the list.
    std::vector<unsigned int>& Team0() { return User().m_teamInfo.m_vecBoard[0]; }

    CCPartyGeneralsMenu* m_editor = nullptr;
    CCGeneralTeamMenu* m_picker = nullptr;
    CCPartnerMenu* m_partners = nullptr;
    CCPartnerBagMenu* m_partnerBag = nullptr;
    CCPartyMenu* m_hub = nullptr;
};

TEST_F(PartyTest, PickRefusesADuelIdOfTheTeamOrThePartnersButNotOfTheReplacedSlot) {
    // Slot is the place in team 0 that receives the pick. In the fourth row bag id 5 may replace
    // bag id 1, since the copy it clashes with is the one going out. In the last row the outgoing
    // general 5 matches too, but the search must go on past it to partner 1.
    const struct {
        const char* name;
        std::vector<unsigned int> team;
        std::vector<int> partners;
        int slot;
        unsigned int pick;
        bool refused;
    } cases[] = {
        {"a free duel id", {1, 2, 0}, {}, 2, 4, false},
        {"the team's duel id", {1, 2, 0}, {}, 2, 5, true},    // 5 shares duel id 1 with bag id 1
        {"a partner's duel id", {1, 2, 0}, {3}, 2, 6, true},  // 6 shares duel id 3 with partner 3
        {"replacing the general of that duel id", {1, 2, 0}, {}, 0, 5, false},
        {"a match after the replaced one", {5, 2, 0}, {1}, 0, 7, true},  // 7: duel id 1 as partner 1 and slot
                                                                         // 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bag({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 3}, {7, 1}}, {c.team}, c.partners);
        Show(CCPartyGeneralsMenu::kMenuId);
        m_editor->SetSelectIndex(c.slot);
        m_editor->ChangeGeneral(c.pick);
        EXPECT_EQ(m_editor->IsRefused(), c.refused);
        // A refused pick must leave the slot as it was, and an accepted one must stand in it, so
        // both directions are checked at once.
        EXPECT_EQ(Team0()[c.slot] == c.pick, !c.refused);
        EXPECT_EQ(m_editor->IsChanged(), !c.refused);
        Show(CCPartyMenu::kMenuId);  // leaving rolls the edit back
        EXPECT_EQ(Team0(), c.team);
    }
}

TEST_F(PartyTest, RefusalWarnsOnTheNextEntry) {
    Bag({{1, 1}, {2, 2}, {5, 1}}, {{1, 2, 0}}, {});
    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(2);
    // Leaving this way, with kToPicker, keeps the edit and the chosen slot alive; a plain Show of
    // another menu would roll the edit back.
    m_editor->GoOut(CCGeneralTeamMenu::kMenuId, CCPartyGeneralsMenu::kToPicker);
    m_picker->OnTouchGeneral(5);
    // Hands the touched general to the editor and returns to it. The refusal happens while the
    // editor is not on screen, which is why the warning waits for its entry.
    m_picker->OnChangeTeam();
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartyGeneralsMenu::kMenuId);
    EXPECT_TRUE(m_editor->GetWarning()->IsShown());
    // The entry uses the mark up when it opens the warning, so a further entry does not warn
    // again.
    EXPECT_FALSE(m_editor->IsRefused());
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{1, 2, 0}));
}

TEST_F(PartyTest, SwapsIncludingTheMainSlotAndRemoval) {
    Bag({{1, 1}, {2, 2}, {3, 3}}, {{1, 2, 3}}, {});
    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(0);
    // General 3 already stands in slot 2, so this is a swap and not a refusal for its duel id: {1,
    // 2, 3} becomes {3, 2, 1}.
    m_editor->ChangeGeneral(3);
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{3, 2, 1}));
    EXPECT_TRUE(m_editor->IsMainGeneral(3));
    m_editor->SetSelectIndex(1);
    // Removal writes 0 into the slot and does not close the gap, so general 1 stays in slot 2.
    m_editor->OnRemoveSelected();
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{3, 0, 1}));
    EXPECT_EQ(m_editor->GetSlotBagId(1), 0u);
    EXPECT_EQ(m_editor->GetSlotBagId(2), 1u);
}

// The slots are team heads: they show the team (slot 0 as the leader), a touch opens the picker for that
// slot, a hold opens the general's card, whose select empties the slot. Leaving releases the portraits.
TEST_F(PartyTest, SlotHeadsPickOnTouchAndTheHeldCardRemoves) {
    Bag({{1, 1}, {2, 2}, {3, 3}}, {{1, 2, 3}}, {});
    AddAtlas("ImageUI", {{"Image1.png", 114, 516}});
    SMenuResources& portrait = User().GetBagGeneralInfo(1)->m_pGeneral->m_resImage;
    portrait.m_strPlist = "ImageUI";
    portrait.m_strFrame = "Image1";  // the ending is added on release
    // Asks the cache afresh on each call, as the point is whether the frame is still there before
    // and after leaving.
    const auto loaded = [] {
        return engine::SpriteFrameCache::getInstance().spriteFrameByName("Image1.png");
    };
    Show(CCPartyGeneralsMenu::kMenuId);
    for (int slot = 0; slot < 3; ++slot) {
        CCGeneralHeadButton* head = m_editor->GetHead(slot);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->GetHeadType(), CCGeneralHeadButton::kHeadTeamSlot);
        ASSERT_NE(head->GetGeneralInfo(), nullptr);
        EXPECT_EQ(head->GetGeneralInfo()->m_nBagId, slot + 1);
        EXPECT_EQ(head->IsLeader(), slot == 0);
    }
    // The team has three places, so the fourth head has nobody to show.
    EXPECT_TRUE(m_editor->GetHead(3)->IsEmpty());

    // A head without a picture size would have no touch area, and the tap below would miss it.
    ASSERT_GT(m_editor->GetHead(1)->GetWidth(), 0);
    Tap(m_editor->GetHead(1));  // a touch on the head
    EXPECT_EQ(Manager()->GetCurMenuId(), CCGeneralTeamMenu::kMenuId);
    EXPECT_EQ(m_editor->GetSelectIndex(), 1);
    m_picker->OnBack();
    Show(CCPartyGeneralsMenu::kMenuId);

    auto* card = dynamic_cast<CCGeneralDischargePopup*>(m_editor->GetChild("GeneralCheckPopup"));
    ASSERT_NE(card, nullptr);
    // Holds until the card appears. The hold also has to choose slot 2, because the card's select
    // acts on the selected slot.
    ASSERT_TRUE(Hold(m_editor->GetHead(2), [&] { return card->IsShown(); }));
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartyGeneralsMenu::kMenuId);  // the hold opens no picker
    EXPECT_EQ(card->GetGeneral()->m_nBagId, 3);
    m_editor->OnEnded(card->GetButton(CCGeneralInfoPopup::kSelect), "");
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{1, 2, 0}));
    EXPECT_TRUE(m_editor->GetHead(2)->IsEmpty());
    EXPECT_TRUE(m_editor->IsChanged());

    // Checked before leaving as well, so that the null afterwards is known to come from the
    // release.
    EXPECT_NE(loaded(), nullptr);
    Show(CCPartyMenu::kMenuId);
    EXPECT_EQ(loaded(), nullptr);
}

// The team is {1, 2, 0}. In slot 1, general 2 would change nothing, while general 1 would swap
// with it. In the empty slot 2, general 1 would trade places with a 0 and leave the team without a
// leader in slot 0.
TEST_F(PartyTest, PickerSelectIsOffForTheSlotsOwnGeneralAndTheMainOneIntoAnEmptySlot) {
    Bag({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{1, 2, 0}}, {3});
    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(1);
    Show(CCGeneralTeamMenu::kMenuId);
    EXPECT_EQ(m_picker->GetList(), (std::vector<unsigned int>{1, 2, 4}));  // team first, no partner
    m_picker->OnTouchGeneral(2);
    EXPECT_FALSE(m_picker->IsSelectEnabled());
    m_picker->OnTouchGeneral(1);
    EXPECT_TRUE(m_picker->IsSelectEnabled());
    m_editor->SetSelectIndex(2);
    // Touched again because the button's state is worked out on the touch, not when the slot
    // changes.
    m_picker->OnTouchGeneral(1);
    EXPECT_FALSE(m_picker->IsSelectEnabled());
}

// Both pickers lay the shared bag out in the sort's order behind the team, leave out what cannot be picked,
// hand the grid to the shared list, and a touch on a grid button opens the general's card.
TEST_F(PartyTest, PickersShowTheSortedBagGridAndTheCardSelects) {
    Bag({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, {{1, 2, 0}}, {6});
    // From the highest level the order is 4 (9), 5 (7), 3 (5). General 7 gets the lowest level,
    // but it is its type that keeps it out.
    for (const auto& [bagId, level] : std::vector<std::pair<unsigned, int>>{{3, 5}, {4, 9}, {5, 7}, {7, 1}})
        User().GetBagGeneralInfo(bagId)->m_pGeneral->m_nLevel = level;
    User().GetBagGeneralInfo(7)->m_pGeneral->m_nType = 2;  // not a fighting general
    Manager()->InitMenuBack();                             // the shared scrolling list
    CCBagList* bag = Manager()->GetBagList();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(Manager()->GetMenuList(), nullptr);

    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(2);
    Show(CCGeneralTeamMenu::kMenuId);
    m_picker->ShowList(CCBagList::kSortLev);
    EXPECT_EQ(m_picker->GetList(), (std::vector<unsigned int>{1, 2, 4, 5, 3}));  // team, then by level
    ASSERT_NE(m_picker->GetGridNum(), nullptr);
    // The counter shows the whole bag, so the partner and general 7 count although the list has
    // only five entries.
    EXPECT_EQ(m_picker->GetGridNum()->GetLeftValue(), 7);  // bag count / capacity
    EXPECT_EQ(m_picker->GetGridNum()->GetRightValue(), static_cast<int>(bag->GetMaxCount()));
    const std::vector<CCMenuAnime*>& grid = Manager()->GetMenuList()->GetGridButtons();
    EXPECT_EQ(std::count(grid.begin(), grid.end(), bag->Find(6u)), 0);  // the partner is left out
    EXPECT_EQ(std::count(grid.begin(), grid.end(), bag->Find(4u)), 1);

    // The grid button of the shared list stands for the general, so the menu has to find the bag
    // id from the button.
    m_picker->OnEnded(bag->Find(5u), "");
    CCGeneralInfoPopup* card = m_picker->GetChooseBox();
    ASSERT_TRUE(card->IsShown());
    EXPECT_EQ(card->GetGeneral()->m_nBagId, 5);
    m_picker->OnEnded(card->GetButton(CCGeneralInfoPopup::kSelect), "");
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartyGeneralsMenu::kMenuId);
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{1, 2, 5}));

    // The partner picker (the edit above was rolled back on leaving): the generals in use fill the first
    // places and are left out.
    User().m_teamInfo.m_mapBoard = {{1, User().GetBagGeneralInfo(1)->m_pGeneral},
                                    {2, User().GetBagGeneralInfo(2)->m_pGeneral}};
    // Generals 1 and 2 are known as in use from the board map just set, 6 is already a partner and
    // 7 is of the wrong type. That leaves 4, 5 and 3 by level.
    Show(CCPartnerBagMenu::kMenuId);
    m_partnerBag->ShowList(CCBagList::kSortLev);
    EXPECT_EQ(m_partnerBag->GetList(), (std::vector<unsigned int>{4, 5, 3}));
    // A hold opens the view box to look at the general, and the box for choosing must stay shut.
    m_partnerBag->OnLongEnded(bag->Find(4u), "");
    ASSERT_TRUE(m_partnerBag->GetViewBox()->IsShown());
    EXPECT_EQ(m_partnerBag->GetViewBox()->GetGeneral()->m_nBagId, 4);
    EXPECT_FALSE(m_partnerBag->GetChooseBox()->IsShown());
}

TEST_F(PartyTest, BackButtonKeepsTheEditAndTheMainBarRollsItBack) {
    Bag({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{1, 2, 3}}, {});
    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(1);
    m_editor->ChangeGeneral(4);
    m_editor->GoOut(CCGeneralTeamMenu::kMenuId, CCPartyGeneralsMenu::kToPicker);
    ASSERT_NE(m_picker->GetBackButton(), nullptr);
    m_picker->GetBackButton()->OnEnded();  // a release on the back button
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartyGeneralsMenu::kMenuId);
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{1, 4, 3}));
    EXPECT_TRUE(m_editor->IsChanged());

    m_editor->SetSelectIndex(2);
    m_editor->GoOut(CCGeneralTeamMenu::kMenuId, CCPartyGeneralsMenu::kToPicker);
    // The picker, not the editor, is on screen when the menu changes, and the rollback must still
    // happen. It goes back to the team before the first edit, {1, 2, 3}, not to the {1, 4, 3} kept
    // by the back button.
    Show(CCPartyMenu::kMenuId);  // the main bar
    EXPECT_EQ(Team0(), (std::vector<unsigned int>{1, 2, 3}));
}

TEST_F(PartyTest, LocksFollowTheSizeOfTeamZero) {
    // Three slots are open whatever the size, so the locks number 5 less the size, at most 2: size
    // 2 and size 3 both give 2, size 4 gives 1 and size 5 none. Lock 0 covers the fourth slot and
    // lock 1 the fifth.
    const struct {
        size_t size;
        int locks;
        bool fourth, fifth;
    } cases[] = {{2, 2, true, true}, {3, 2, true, true}, {4, 1, false, true}, {5, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Bag({{1, 1}}, {std::vector<unsigned int>(c.size, 0)}, {});
        Show(CCPartyGeneralsMenu::kMenuId);
        EXPECT_EQ(m_editor->GetLockCount(), c.locks);
        EXPECT_EQ(m_editor->IsLockShown(0), c.fourth);
        EXPECT_EQ(m_editor->IsLockShown(1), c.fifth);
        EXPECT_TRUE(m_editor->IsSlotOpen(2));
        EXPECT_EQ(m_editor->IsSlotOpen(4), c.locks == 0);
        // The fifth slot's lock is there in each row but the last, so it is the one pressed; the
        // other lock's text must stay hidden meanwhile.
        if (c.fifth) {  // pressing a lock shows its unlock condition until the release
            m_editor->beginCallBack(m_editor->GetLockTouch(1));
            EXPECT_TRUE(m_editor->IsUnlockShown(1));
            EXPECT_FALSE(m_editor->IsUnlockShown(0));
            m_editor->endCallBack(m_editor->GetLockTouch(1));
            EXPECT_FALSE(m_editor->IsUnlockShown(1));
        }
        Show(CCPartyMenu::kMenuId);
    }
}

TEST_F(PartyTest, BondsCountOncePerPairAndType2RaisesTheHpTotal) {
    // 1 and 2 name each other (two type-2 bonds of 0.25 but one pair); 3 is a partner bonded to 1 by type 1.
    Bag({{1, 1, {{"b", 2, 2, 0.25f}}, 100},
         {2, 2, {{"b", 1, 2, 0.25f}}, 300},
         {3, 3, {{"c", 1, 1, 0.5f}}, 1000}},
        {{1, 2, 0}}, {3});
    Show(CCPartyGeneralsMenu::kMenuId);
    // Adding both directions would give 0.5, and counting the partner's type-1 bond would add
    // another 0.5.
    EXPECT_FLOAT_EQ(m_editor->GetHpBonus(), 0.25f);
    EXPECT_EQ(m_editor->GetHpTotal(), 500);  // (100 + 300) x 1.25: the partner adds no HP of its own
}

TEST_F(PartyTest, PartnerPagesStopAtTheTeamSizeAndBondsAreBrightOnlyWhenCompleted) {
    // A bond names the duel id it needs: 3 is the partner, 1 is the page's own general, 2 is a
    // teammate.
    std::vector<SGeneralBond> bonds = {{"by partner", 3, 1, 0}, {"by itself", 1, 1, 0}, {"by team", 2, 1, 0}};
    for (int i = 0; i < 5; ++i) bonds.push_back({"extra", 9, 1, 0});  // eight bonds, six labels
    Bag({{1, 1, bonds}, {2, 2}, {4, 4}, {3, 3}}, {{1, 2, 4}}, {3});
    Show(CCPartnerMenu::kMenuId);
    EXPECT_EQ(m_partners->GetPage(), 1);
    EXPECT_EQ(m_partners->GetGeneralName(), "G1");
    EXPECT_EQ(m_partners->GetSlotBagId(0), 3u);
    // Labels fill from the last one down: bond i goes to label 5 - i. Bonds 0 to 5 take labels 5
    // to 0, and bonds 6 and 7 find no place.
    EXPECT_TRUE(m_partners->IsBondBright(5));   // bond 0 in the last label
    EXPECT_FALSE(m_partners->IsBondBright(4));  // only the page's own general has duel id 1
    EXPECT_TRUE(m_partners->IsBondBright(3));
    EXPECT_EQ(m_partners->GetBondText(0), "extra");
    // Four steps forward from page 1 would reach 5, but the team has three generals, so the page
    // stays at 3.
    for (int p = 2; p <= 5; ++p) m_partners->GotoPage(m_partners->GetPage() + 1);
    EXPECT_EQ(m_partners->GetPage(), 3);
    // Indexes just outside the six labels, on either side, must be ignored, and reading such a
    // label gives an empty text.
    m_partners->SetText("outside", 6, CCPartnerMenu::Bright);
    m_partners->SetText("outside", -1, CCPartnerMenu::Bright);
    EXPECT_EQ(m_partners->GetBondText(-1), "");
}

TEST_F(PartyTest, PartnerChoiceRefusedByDuelIdUnlessItIsTheSlotsOwn) {
    Bag({{1, 1}, {2, 2}, {3, 3}, {6, 3}, {7, 1}}, {{1, 2, 0}}, {3});
    Show(CCPartnerMenu::kMenuId);
    m_partners->SetSelectIndex(1);
    m_partners->ChangeGeneral(7);  // duel id 1 stands in team 0
    EXPECT_EQ(m_partners->GetWarnings().GetTitleKey(), "MainPanelSameGeneralCant");
    // A sending id of 0 means that no choice is on its way, so the refusal came before any
    // request.
    EXPECT_EQ(m_partners->GetSendingId(), 0u);
    m_partners->SetSelectIndex(0);
    // Duel id 3 is held only by the partner in this very slot, who is leaving, so it does not
    // count as a clash.
    m_partners->ChangeGeneral(6);  // replaces partner 3, the one of its duel id
    EXPECT_EQ(m_partners->GetSendingId(), 6u);
}

class PartyServerTest : public PartyTest {};

TEST_F(PartyServerTest, SaveSendsTheTeamsAndTheAnswerIsStored) {
    ASSERT_TRUE(StartServer());
    ASSERT_GE(User().m_vecBag.size(), 3u);
    // A copy, not the reference, because both the edit and the stored answer change team 0 while
    // the old order is still needed.
    const std::vector<unsigned int> before = Team0();
    Show(CCPartyGeneralsMenu::kMenuId);
    m_editor->SetSelectIndex(0);
    m_editor->ChangeGeneral(before[1]);  // swap slots 0 and 1
    m_editor->OnSave();
    // The edit counts as saved as soon as it is sent, so a change of menu no longer rolls it back;
    // the hub opens only when the answer has come.
    EXPECT_FALSE(m_editor->IsChanged());
    ASSERT_TRUE(PumpUntil([&] { return Manager()->GetCurMenuId() == CCPartyMenu::kMenuId; }));
    const std::vector<unsigned int> swapped = {before[1], before[0], before[2]};
    EXPECT_EQ(Team0(), swapped);  // the server's own section, read back

    Show(CCPartyGeneralsMenu::kMenuId);  // a new edit, left unchanged: nothing is sent
    m_editor->OnSave();
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartyMenu::kMenuId);
}

TEST_F(PartyServerTest, PartnerRemovalAndTheAnswerStates) {
    // The server answers command 76, the partner change, with status 2.
    ASSERT_TRUE(StartServer({"--on", "76 status 2"}));
    Show(CCPartnerMenu::kMenuId);
    m_partners->SetSelectIndex(0);
    m_partners->OnRemoveSelected();
    ASSERT_TRUE(PumpUntil([&] { return m_partners->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_partners->GetWarnings().GetTitleKey(), "MainPanelLittleGaysMore");
    // The partner leaves the list on a success only, so the account's partners 2 and 5 are both
    // still there.
    EXPECT_EQ(User().m_teamInfo.m_vecPartner, (std::vector<int>{2, 5}));
}

// A partner slot shows its general; a touch on it (or on the head it shows) opens the picker for that slot,
// a hold opens the card whose select removes the partner.
TEST_F(PartyServerTest, PartnerRemovalEmptiesTheSlotAndAQuickRepeatIsDropped) {
    ASSERT_TRUE(StartServer());
    Show(CCPartnerMenu::kMenuId);
    CCStrengthenEmptyButton* first = m_partners->GetSlot(0);
    ASSERT_FALSE(first->IsEmpty());
    ASSERT_NE(first->GetHead(), nullptr);
    EXPECT_EQ(first->GetHead()->GetGeneralInfo()->m_nBagId, 2);
    EXPECT_TRUE(m_partners->GetSlot(2)->IsEmpty());
    // The tap lands on the head inside the slot, and the slot must still be the one selected.
    Tap(m_partners->GetSlot(1)->GetHead());
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartnerBagMenu::kMenuId);
    EXPECT_EQ(m_partners->GetSelectIndex(), 1);
    Show(CCPartnerMenu::kMenuId);

    CCGeneralDischargePopup* card = m_partners->GetRemoveBox();
    ASSERT_TRUE(Hold(first, [&] { return card->IsShown(); }));
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPartnerMenu::kMenuId);
    EXPECT_EQ(m_partners->GetSelectIndex(), 0);
    m_partners->OnEnded(card->GetButton(CCGeneralInfoPopup::kSelect), "");
    EXPECT_FALSE(card->IsShown());
    m_partners->OnRemoveSelected();  // within 499 ms
    EXPECT_EQ(m_partners->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    // Exactly one partner goes. Slot 0 was selected for both removals, so a second request that
    // got through could have taken the next partner as well.
    ASSERT_TRUE(PumpUntil([&] { return User().m_teamInfo.m_vecPartner.size() == 1; }));
    EXPECT_EQ(User().m_teamInfo.m_vecPartner, (std::vector<int>{5}));
    // The list closes up after a removal, unlike the team: partner 5 moves from slot 1 to slot 0
    // and slot 1 becomes empty.
    EXPECT_EQ(m_partners->GetSlotBagId(0), 5u);
    EXPECT_EQ(first->GetHead()->GetGeneralInfo()->m_nBagId, 5);
    EXPECT_EQ(m_partners->GetSlotBagId(1), 0u);
    EXPECT_TRUE(m_partners->GetSlot(1)->IsEmpty());
    SUserBagGeneralInfo* removed = User().GetBagGeneralInfo(2);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->m_pGeneral->m_byPartner, 0);
}

TEST_F(PartyServerTest, BadgesAreComputedOnEntryOnly) {
    ASSERT_TRUE(StartServer());
    // Twelve rewards in state 1, which the level badge counts. The month and other rewards are
    // emptied so that the daily badge and the event button have no reason to show.
    User().m_levelInfo.m_vecLevel.assign(12, SLevelRewardInfo());
    for (auto& r : User().m_levelInfo.m_vecLevel) r.m_byState = 1;
    User().m_monthInfo.m_vecMonth.clear();
    User().m_otherInfo.m_vecOther.clear();
    User().m_otherInfo.m_bNew = 0;
    Show(CCPartyMenu::kMenuId);
    EXPECT_EQ(m_hub->GetLevelTip(), 12);
    EXPECT_EQ(m_hub->GetTip(CCPartyMenu::kRewardLevel)->GetRes().m_strFrame,
              "MainTipNumn.png");  // ten or more
    EXPECT_TRUE(m_hub->IsFlashFading(CCPartyMenu::kRewardLevel));
    EXPECT_FALSE(m_hub->IsFlashFading(CCPartyMenu::kRewardDaily));
    EXPECT_FALSE(m_hub->GetTip(CCPartyMenu::kRewardDaily)->IsShown());
    EXPECT_FALSE(m_hub->IsEventButtonShown());
    // The data changes while the hub is on screen, and a frame must not change the badge: it stays
    // at 12 until the next entry finds 0.
    User().m_levelInfo.m_vecLevel.clear();
    Frame();
    EXPECT_EQ(m_hub->GetLevelTip(), 12);
    // The other-reward push shows the event button at once.
    SocketPacket push;
    // The event button is the exception: the push reaches the hub through a target pointer and
    // takes effect without an entry.
    push.SetCommand(52);
    PutByte(push, 1);
    GameInfo::s_gameInfo.RecvUpdateOtherReward(&push);
    EXPECT_TRUE(m_hub->IsEventButtonShown());
    Show(CCPartyGeneralsMenu::kMenuId);
    // The hub takes itself out as the target on leaving, so a later push does not go to a menu
    // that is not shown.
    EXPECT_EQ(GameInfo::s_gameInfo.m_pOtherRewardTarget, nullptr);
    Show(CCPartyMenu::kMenuId);
    EXPECT_EQ(m_hub->GetLevelTip(), 0);
}

TEST_F(PartyTest, DecorationsAnimateWhileTheHubIsShown) {
    // The animated decorations need their frames in the cache to get a sprite with actions.
    AddAtlas("MainUnderlying", {{"MainUnderlyingPicBigFlag1.png", 8, 8},
                                {"MainUnderlyingPicBigFlag2.png", 8, 8},
                                {"MainUnderlyingPicSmallFlag1.png", 8, 8},
                                {"MainUnderlyingLeaf1.png", 8, 8},
                                {"MainUnderlyingReed1.png", 8, 8}});
    Show(CCPartyMenu::kMenuId);
    for (int d = 0; d < CCPartyMenu::kDecorations; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(m_hub->IsDecorationAnimated(d), d != 3);  // the barrier is a still picture
    }
    auto* flag = dynamic_cast<CCMenuAnime*>(m_hub->GetChild("FlashFlag"));
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->GetSprite(), nullptr);
    EXPECT_EQ(flag->GetSprite()->numberOfRunningActions(), 1u);
    Show(CCPartyGeneralsMenu::kMenuId);
    for (int d = 0; d < CCPartyMenu::kDecorations; ++d) EXPECT_FALSE(m_hub->IsDecorationAnimated(d));
    Show(CCPartyMenu::kMenuId);  // shown again, they run again
    EXPECT_TRUE(m_hub->IsDecorationAnimated(0));
    ASSERT_NE(flag->GetSprite(), nullptr);
    // Still one action, not two: leaving has to stop the old one, or each entry would stack
    // another on the sprite.
    EXPECT_EQ(flag->GetSprite()->numberOfRunningActions(), 1u);
}

TEST_F(PartyTest, StrengthenStartsWithoutAChosenGeneral) {
    auto* strengthen = CCStrengthenMenu::create(Manager());
    AddMenu(CCStrengthenMenu::kMenuId, strengthen);
    Bag({{1, 1}}, {{1, 0, 0}}, {});
    // Leaves a general from an earlier visit in the menu, so the 0 at the end shows that the hub's
    // button cleared it.
    strengthen->SetSelectedGeneralInfo(User().GetBagGeneralInfo(1)->m_pGeneral);
    ASSERT_EQ(strengthen->GetTargetBagId(), 1);
    Show(CCPartyMenu::kMenuId);
    m_hub->OnEnded(m_hub->GetButton(CCPartyMenu::kStrengthen), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCStrengthenMenu::kMenuId);
    EXPECT_EQ(strengthen->GetTargetBagId(), 0);
}

TEST_F(PartyServerTest, FragmentMarkerNeedsAHeldCountThatReachesTheRequiredOne) {
    ASSERT_TRUE(StartServer());
    // The marker needs one record with a count above 0 that is at least the required one. 0 of 0
    // would pass a bare comparison. In the last row 9 of 10 falls short and 4 of 4 suffices, so
    // every record has to be judged by its own requirement, not only the largest.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> fragments;  // count, required
        bool shown;
    } cases[] = {
        {"none", {}, false},
        {"count 0 and required 0", {{0, 0}}, false},
        {"short of it", {{3, 5}}, false},
        {"reached after a larger one", {{9, 10}, {4, 4}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records live in this round's vector, sized once so that their addresses hold. The
        // player's own pointers are set aside and put back before the round ends, otherwise the
        // player would be left with pointers to destroyed records.
        std::vector<SGeneralFragmentInfo> owned(c.fragments.size());
        std::vector<SGeneralFragmentInfo*> saved = User().m_vecFragment;
        User().m_vecFragment.clear();
        for (size_t i = 0; i < owned.size(); ++i) {
            owned[i].m_usCount = static_cast<uint16_t>(c.fragments[i].first);
            owned[i].m_usMaxCount = static_cast<uint16_t>(c.fragments[i].second);
            User().m_vecFragment.push_back(&owned[i]);
        }
        Show(CCPartyMenu::kMenuId);
        EXPECT_EQ(m_hub->IsFragmentMarkShown(), c.shown);
        Show(CCPartyGeneralsMenu::kMenuId);
        User().m_vecFragment = saved;
    }
}

TEST_F(PartyServerTest, LockChangesAreSentWithCommand9AndClearedOnSuccess) {
    ASSERT_TRUE(StartServer());
    // SetUp made the shared list before the account arrived, so it is made again over the
    // account's bag, and the pointer is fetched only after that.
    Manager()->InitMenuUserInto();
    CCBagList* bag = Manager()->GetBagList();
    ASSERT_NE(bag, nullptr);
    // With nothing sent, no command is awaited either, which the next line uses as the sign.
    m_hub->SendGSTeamChange();  // an empty map sends nothing
    EXPECT_EQ(m_hub->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    SUserBagGeneralInfo* entry = User().GetBagGeneralInfo(3);
    ASSERT_NE(entry, nullptr);
    entry->m_pGeneral->m_bLock = true;
    bag->AddLockChange(3);
    bag->AddLockChange(999);  // no longer in the bag: left out
    m_hub->SendGSTeamChange();
    EXPECT_EQ(m_hub->GetLastAwaitedCommand(), CCPartyMenu::kLockChangeCommand);
    // A success empties the whole map, so id 999 goes too although it was left out of the request.
    ASSERT_TRUE(PumpUntil([&] { return !bag->HasLockChanges(); }));

    bag->AddLockChange(3);
    // A failed answer must not lose the player's change: it stays pending and can go out with a
    // later request.
    Inject(CCPartyMenu::kLockChangeCommand, {0});  // status 0 keeps the map
    EXPECT_TRUE(bag->HasLockChanges());
}

}  // namespace

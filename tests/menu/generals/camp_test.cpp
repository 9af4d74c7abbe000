// The general camp and the catalogue of all generals: the camp's grid, count, card and tabs (which leave it
// and send the pending lock changes first), and the catalogue's entries, order and count of obtained ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BagFixture.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/generals/CCAllGeneralsMenu.h"
#include "menu/generals/CCGeneralCampMenu.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCSellBagMenu.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGeneralCampPopup.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "support/SampleTables.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {

// Checks two screens that lay generals out in the menu manager's shared scrolling list. The camp
// tests fill the bag, show the camp, press grid buttons and tabs through OnEnded, and then look at
// the current menu and at what was left behind in the shared list. Lock changes wait in the shared
// bag list until the server confirms them, so that test needs the server running. The catalogue
// has its own fixture, because its table rows must be in place before the menu is created.
class CampTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        m_camp = CCGeneralCampMenu::create(Manager());
        AddMenu(CCGeneralCampMenu::kMenuId, m_camp);
        m_hub = CCPartyMenu::create(Manager());
        AddMenu(CCPartyMenu::kMenuId, m_hub);
        for (const char* id : {"GENERAL_SELL_BAG", "CHIP_BAG", "LOTTERY"})
            AddMenu(id, new menutest::RecordingMenu(id));
    }
    CCMenuOnEndedButton* Tab(int state) const { return m_camp->GetTable()->GetCmd(state); }

    CCGeneralCampMenu* m_camp = nullptr;
    CCPartyMenu* m_hub = nullptr;
};

TEST_F(CampTest, CampShowsTheWholeBagWithItsCountAndOpensTheCard) {
    // General 3 is of type 4, general 2 is on the board and general 3 is the partner, so a filter
    // on type, team or partner would make the count fall below 3.
    Bag({{1}, {2}, {3, 4}}, {2}, {3});
    Show(CCGeneralCampMenu::kMenuId);
    EXPECT_TRUE(m_camp->IsShown());
    EXPECT_EQ(m_camp->GetGridNum()->GetLeftValue(), 3);
    // Bag level 10 from the fixture, at five places a level.
    EXPECT_EQ(m_camp->GetGridNum()->GetRightValue(), 50);
    // Every place of the bag, team members and partners included, is in the shared list.
    EXPECT_EQ(Manager()->GetMenuList()->GetGridButtons().size(), BagList()->GetButtons().size());
    EXPECT_EQ(BagList()->GetBagIdOf(0), 2u);  // board 1 first
    m_camp->OnEnded(Button(3), "");
    ASSERT_TRUE(m_camp->GetCard()->IsShown());
    EXPECT_EQ(m_camp->GetCard()->GetGeneral()->m_nBagId, 3);
    EXPECT_EQ(m_camp->GetOpened(), 3u);
    // The sort steps round in a ring: after kSortCount - 1 it comes back to 0, whatever the
    // starting sort was.
    const int sort = m_camp->GetSort();
    m_camp->OnSortChange();
    EXPECT_EQ(m_camp->GetSort(), (sort + 1) % CCGeneralCampMenu::kSortCount);
    // Leaving must also empty the shared list, since other menus put their own buttons into it.
    Show(CCPartyMenu::kMenuId);
    EXPECT_FALSE(m_camp->IsShown());
    EXPECT_FALSE(m_camp->GetCard()->IsShown());
    EXPECT_TRUE(Manager()->GetMenuList()->GetGridButtons().empty());
}

class CampServerTest : public CampTest {};

TEST_F(CampServerTest, TabOneStaysAndTheOthersLeaveSendingTheLockChangesFirst) {
    // The server's account supplies the bag here, general 4 included, so Bag is not called.
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Show(CCGeneralCampMenu::kMenuId);
    m_camp->OnEnded(Tab(UITable::kLeft), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCGeneralCampMenu::kMenuId);
    EXPECT_TRUE(m_camp->IsShown());

    // Two steps are needed: the general holds the new lock state, while the list only remembers
    // which bag id changed. The request combines both.
    User().GetBagGeneralInfo(4)->m_pGeneral->m_bLock = true;
    BagList()->AddLockChange(4);
    m_camp->OnEnded(Tab(UITable::kMiddle), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "GENERAL_SELL_BAG");
    // The menu changes at once, but the pending change goes only when the answer arrives, hence
    // the pump.
    ASSERT_TRUE(PumpUntil([&] { return !BagList()->HasLockChanges(); }));
    // The body ends with the bag id in four bytes, 00000004, and the lock flag, 01.
    EXPECT_TRUE(ServerSaw(CCPartyMenu::kLockChangeCommand,
                          "0001000100000004"
                          "01"));

    Show(CCGeneralCampMenu::kMenuId);
    m_camp->OnEnded(Tab(UITable::kRight), "");  // nothing pending: nothing sent
    EXPECT_EQ(Manager()->GetCurMenuId(), "CHIP_BAG");
}

class CatalogueTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // Rows without a catalogue number, on top of the sample ones.
        ASSERT_TRUE(testenv::AddTableRows(CGameTable::s_gameTable.m_GeneralInfo,
                                          "ID,GeneralIndex,Surname,Type,Starlev,MaxLev\n"
                                          "30001,0,GeneralName_1,1,1,10\n30002,-1,GeneralName_1,1,1,10\n"));
        // Created after the rows were added, because the entries are built with the menu: the test
        // reads the order before the first Show.
        m_all = CCAllGeneralsMenu::create(Manager());
        AddMenu(CCAllGeneralsMenu::kMenuId, m_all);
        AddMenu("LOTTERY", new menutest::RecordingMenu("LOTTERY"));
    }
    CCAllGeneralsMenu* m_all = nullptr;
};

TEST_F(CatalogueTest, EntriesInCatalogueOrderCountedOnceObtained) {
    // Seven entries, without the added rows 30001 and 30002: an index of 0 or -1 keeps a general
    // out of the catalogue.
    EXPECT_EQ(m_all->GetOrder(),
              (std::vector<std::string>{"10001", "10002", "10003", "10004", "10005", "10006", "20001"}));
    EXPECT_EQ(m_all->GetEntry("30001"), nullptr);
    EXPECT_EQ(m_all->GetEntry("30002"), nullptr);
    // The pointer is kept across the Shows below, which relies on the entries being updated in
    // place rather than rebuilt.
    const CCAllGeneralsMenu::SEntry* entry = m_all->GetEntry("10002");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_pGeneral->m_nLevel, 1);
    EXPECT_TRUE(entry->m_pButton->IsSelected());  // not obtained yet

    User().m_vecGotGeneral = {10002, 10005, 30001, 99999};  // the last two have no entry
    Show(CCAllGeneralsMenu::kMenuId);
    EXPECT_EQ(m_all->GetGeneralShow(), 2);
    EXPECT_EQ(m_all->GetGridNum()->GetLeftValue(), 2);
    EXPECT_EQ(m_all->GetGridNum()->GetRightValue(), 7);
    EXPECT_TRUE(entry->m_bShown);
    // The selected state is used the other way round here: it marks a general that is not
    // obtained, and obtaining it clears the mark.
    EXPECT_FALSE(entry->m_pButton->IsSelected());
    EXPECT_EQ(Manager()->GetMenuList()->GetGridButtons().size(), 7u);
    Show("LOTTERY");
    Show(CCAllGeneralsMenu::kMenuId);
    EXPECT_EQ(m_all->GetGeneralShow(), 2);  // nothing new
    // Added while the catalogue is on screen, so it is counted on the next entry: 10002, 10005 and
    // now 10001 make 3.
    User().m_vecGotGeneral.push_back(10001);
    Show("LOTTERY");
    Show(CCAllGeneralsMenu::kMenuId);
    EXPECT_EQ(m_all->GetGeneralShow(), 3);

    // A general never obtained still shows its level-1 card.
    const CCAllGeneralsMenu::SEntry* unseen = m_all->GetEntry("10006");
    m_all->OnEnded(unseen->m_pButton, "");
    ASSERT_TRUE(m_all->GetCard()->IsShown());
    EXPECT_EQ(m_all->GetCard()->GetGeneral(), unseen->m_pGeneral);
    Show("LOTTERY");
    EXPECT_FALSE(m_all->GetCard()->IsShown());
    EXPECT_FALSE(unseen->m_pButton->IsShown());
}

}  // namespace

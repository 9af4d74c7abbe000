// The bag expansion: the capacity box on entry with its word picture, the premium check before command 14,
// the answer's new level and capacity, its failure boxes and where each button leads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/generals/CCAddBagMenu.h"

namespace {

// Drives CCAddBagMenu through three inputs: its entry, presses passed to OnEnded, and answers that
// are either injected as bytes or come from the local server. The tests enter through Enter, which
// passes by "JADE" so that a close or a success has a menu to return to. The player's bag level,
// premium and the shared list's capacity are the state checked afterwards. Capacity is five places
// per level, so the levels 2, 10, 12 and 15 used here stand for 10, 50, 60 and 75 places.
class AddBagTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        m_add = CCAddBagMenu::create(Manager());
        AddMenu(CCAddBagMenu::kMenuId, m_add);
        for (const char* id : {"JADE", "RMB_SHOP", "GENERAL_SELL_BAG", "PARTY"})
            AddMenu(id, new menutest::RecordingMenu(id));
    }
    // Enters "ADD_BAG" from the item store with these steps.
    void Enter(int steps) {
        // The order matters: the menu returns to whatever was shown before it, and the word
        // picture is chosen on entry, so the step count has to be set before the second Show.
        Show("JADE");
        m_add->setAddCount(steps);
        Show(CCAddBagMenu::kMenuId);
    }
    CCWarnInfoPopup* Popup(CCAddBagMenu::EPopup which) const { return m_add->GetPopup(which); }

    CCAddBagMenu* m_add = nullptr;
};

TEST_F(AddBagTest, EntryShowsTheCapacityBoxWithTheWordOfTheStepsOrTheFullBag) {
    const struct {
        const char* name;
        int generals;
        int steps;
        const char* word;
    } cases[] = {
        {"one step", 3, 1, "MainPanelWordBagExpansion.png"},
        {"four steps", 3, 4, "MainPanelWordBagExpansionT.png"},
        {"any other count is one step", 3, 2, "MainPanelWordBagExpansion.png"},
        {"a full bag", 10, 4, "MainPanelWordBagFull.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bagtest::SGen> gens;
        for (int id = 1; id <= c.generals; ++id) gens.push_back({id});
        Bag(gens);
        // Level 2 gives 2 x 5 = 10 places, so ten generals fill the bag exactly and three do not.
        // The number update has to follow, as it recomputes the capacity from the level.
        User().m_dBagSize = 2;
        Manager()->UpdateNumberInfo();  // capacity 10
        Enter(c.steps);
        EXPECT_EQ(m_add->GetAddCount(), c.steps == 4 ? 4 : 1);
        EXPECT_EQ(m_add->GetWordFrame(), c.word);
        EXPECT_TRUE(m_add->GetBagFullPopup()->IsShown());
        EXPECT_EQ(m_add->GetReturnId(), "JADE");
        // Closed by hand so that the next round's IsShown can only come from the new entry.
        m_add->GetBagFullPopup()->OnMoveOut();
    }
}

TEST_F(AddBagTest, ButtonsLeadWhereTheyShould) {
    const struct {
        const char* name;
        std::function<void*()> button;
        const char* menu;
    } cases[] = {
        {"sell", [&] { return m_add->GetBagFullPopup()->GetCancelButton(); }, "GENERAL_SELL_BAG"},
        {"close", [&] { return m_add->GetBagFullPopup()->GetCloseButton(); }, "JADE"},
        {"premium OK", [&] { return Popup(CCAddBagMenu::kPopupPremium)->GetOkButton(); }, "RMB_SHOP"},
        {"bag limit OK", [&] { return Popup(CCAddBagMenu::kPopupLimit)->GetOkButton(); }, "JADE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(1);
        // Only the capacity box's own two buttons must hide it. The other two rows press buttons
        // of the warning popups, for which the box's state is not checked.
        const bool ofTheBox = c.button() == m_add->GetBagFullPopup()->GetCancelButton() ||
                              c.button() == m_add->GetBagFullPopup()->GetCloseButton();
        m_add->OnEnded(c.button(), "");
        if (ofTheBox) {
            EXPECT_FALSE(m_add->GetBagFullPopup()->IsShown());
        }
        EXPECT_EQ(Manager()->GetCurMenuId(), c.menu);
        m_add->GetBagFullPopup()->OnMoveOut();
    }
}

TEST_F(AddBagTest, AnswerTakesTheLevelAndPremiumOrShowsItsBox) {
    Bag({{1}});
    Enter(1);
    ByteBuffer ok(0);
    // A success is status 1, the new level as one byte and the premium as four bytes. The level is
    // the total, not an increase: 12 replaces 10.
    PutByte(ok, 1);
    PutByte(ok, 12);
    ok << 77u;
    Answer(CCAddBagMenu::kAddBagCommand, ok);
    EXPECT_EQ(User().m_dBagSize, 12);
    EXPECT_EQ(User().m_dPremium, 77);
    EXPECT_EQ(BagList()->GetMaxCount(), 60u);
    EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");

    // Level 12 from the success above has to survive each failure. The last row carries level 13
    // but no premium, so storing the level before the whole body was read would show up as 13.
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        CCAddBagMenu::EPopup popup;
    } cases[] = {
        {"bag limit", {2}, CCAddBagMenu::kPopupLimit},
        {"not enough premium", {3}, CCAddBagMenu::kPopupPremium},
        {"any other status", {0}, CCAddBagMenu::kPopupError},
        {"a short success", {1, 13}, CCAddBagMenu::kPopupError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(1);
        Inject(CCAddBagMenu::kAddBagCommand, c.body);
        EXPECT_TRUE(Popup(c.popup)->IsShown());
        EXPECT_EQ(User().m_dBagSize, 12);
        EXPECT_EQ(Manager()->GetCurMenuId(), CCAddBagMenu::kMenuId);
        Popup(c.popup)->OnMoveOut();
    }
}

class AddBagServerTest : public AddBagTest {};

TEST_F(AddBagServerTest, ExpansionIsSentOnlyWithEnoughPremiumAndRetriedFromTheErrorBox) {
    // Status 9 is none of 1, 2 or 3, so the first request ends in the general error box; later
    // ones are answered normally.
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "14 status 9 once"}));
    ASSERT_EQ(User().m_dBagSize, 10);
    // The rows sit on both sides of the price, 50 premium a step: 49 and 199 stop at the premium
    // popup, 50 and 200 go out. The body is the current level in two bytes and the steps in one,
    // so 000a01 is level 10 plus 1, and the next request starts from level 11, 000b.
    const struct {
        const char* name;
        int steps;
        double premium;
        bool sent;
        const char* body;  // level and steps
    } cases[] = {
        {"49 for one step", 1, 49, false, ""},
        {"50 for one step", 1, 50, true, "000a01"},
        {"199 for four", 4, 199, false, ""},
        {"200 for four", 4, 200, true, "000b04"},
    };
    int64_t wall = 1700000000000;
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallMs(wall += 1000);
        Enter(c.steps);
        // Set anew for each row after the entry, because a successful answer overwrites the
        // premium with the server's figure.
        User().m_dPremium = c.premium;
        m_add->OnEnded(m_add->GetBagFullPopup()->GetOkButton(), "");
        EXPECT_FALSE(m_add->GetBagFullPopup()->IsShown());
        EXPECT_EQ(Popup(CCAddBagMenu::kPopupPremium)->IsShown(), !c.sent);
        if (!c.sent) {
            Popup(CCAddBagMenu::kPopupPremium)->OnMoveOut();
            continue;
        }
        EXPECT_EQ(Manager()->GetRefreshMask(), CCAddBagMenu::kRefreshMask);
        if (first) {  // the server fails the first: the error box's OK sends it again
            first = false;
            ASSERT_TRUE(PumpUntil([&] { return Popup(CCAddBagMenu::kPopupError)->IsShown(); }));
            SetWallMs(wall += 1000);
            m_add->OnEnded(Popup(CCAddBagMenu::kPopupError)->GetOkButton(), "");
        }
        ASSERT_TRUE(PumpUntil([&] { return Manager()->GetCurMenuId() == "JADE"; }));
        EXPECT_TRUE(ServerSaw(CCAddBagMenu::kAddBagCommand, c.body));
    }
    // 10 + 1 + 4: the failed first request added nothing.
    EXPECT_EQ(User().m_dBagSize, 15);
    EXPECT_EQ(BagList()->GetMaxCount(), 75u);
}

}  // namespace

// The fragment bag and the synthesis screen: which fragments get a row and in what order, the synthesis
// button by count, the countdown display and its restart, and commands 45, 55 and 56 with their answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BagFixture.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/generals/CCChipBagMenu.h"
#include "menu/generals/CCChipSynthMenu.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {

// Runs the fragment bag and the synthesis screen on a clock that moves only when a test moves it.
// The usual path is to fill the player's fragment records, choose one in the bag, which opens the
// synthesis screen for it, and then inject an answer or step the clock and draw a frame. Both
// menus work on the same records in the player's data, so a menu has to be left before the records
// it uses are replaced. The server test sends the same commands for real and checks their bodies
// in the log.
uint32_t g_tickMs = 5000;
// The clock hook takes a plain function, so the time it returns has to live in a global. SetUp
// puts that global back to 5000, because the countdown test moves it on.
uint32_t FakeTick() {
    return g_tickMs;
}

// The defaults describe a fragment that needs 5 pieces and is at rest. State 1 means it is under
// synthesis, with the remaining time in seconds.
struct SFrag {
    unsigned int id;
    int count;
    int needed = 5;
    int state = 0;
    unsigned int seconds = 0;
};

class ChipTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        g_tickMs = 5000;
        // Installed before the menus are created, so that they run on the test's time from the
        // start, and removed again in TearDown.
        clock_seam::SetTick(FakeTick);
        m_bag = CCChipBagMenu::create(Manager());
        AddMenu(CCChipBagMenu::kMenuId, m_bag);
        m_synth = CCChipSynthMenu::create(Manager());
        AddMenu(CCChipSynthMenu::kMenuId, m_synth);
        for (const char* id : {"GENERAL_CAMP", "PARTY"}) AddMenu(id, new menutest::RecordingMenu(id));
    }
    void TearDown() override {
        // The order protects the records: moving to "PARTY" first takes the synthesis screen away
        // while its fragment still exists, and only then are the records deleted.
        Show("PARTY");
        ClearFragments();
        clock_seam::SetTick(nullptr);
        BagFixture::TearDown();
    }
    // The player's vector holds raw pointers to records allocated with new, so they are deleted
    // before it is cleared. A second call finds it empty and does nothing.
    static void ClearFragments() {
        for (SGeneralFragmentInfo* f : User().m_vecFragment) delete f;
        User().m_vecFragment.clear();
    }
    static void Fragments(const std::vector<SFrag>& frags) {
        ClearFragments();
        for (const SFrag& s : frags) {
            auto* f = new SGeneralFragmentInfo();
            f->m_unGeneralId = s.id;
            f->m_usCount = static_cast<uint16_t>(s.count);
            f->m_usMaxCount = static_cast<uint16_t>(s.needed);
            f->m_byFlag = static_cast<uint8_t>(s.state);
            f->m_unValue = s.seconds;
            f->m_strName = "F" + std::to_string(s.id);
            User().m_vecFragment.push_back(f);
        }
    }
    // Chooses the fragment in the bag and opens the synthesis screen.
    void Synthesise(unsigned int id) {
        // The way through the bag is needed because the synthesis screen works on the bag's chosen
        // fragment. The fragment must have a row, so a held count of 0 cannot be opened this way.
        Show(CCChipBagMenu::kMenuId);
        m_bag->OnSelect(m_bag->GetSynthButton(id));
    }
    std::vector<int> Shown() const {
        return {m_synth->GetShownHours(), m_synth->GetShownMinutes(), m_synth->GetShownSeconds()};
    }
    CCWarnInfoPopup* Popup(CCChipSynthMenu::EPopup which) const { return m_synth->GetPopup(which); }

    CCChipBagMenu* m_bag = nullptr;
    CCChipSynthMenu* m_synth = nullptr;
};

TEST_F(ChipTest, RowsForHeldFragmentsByCountWithTheSynthesisButtonByCount) {
    // By held count from the largest: fragment 4 has 7, fragment 3 has 5, fragments 1 and 5 have 3
    // each. Fragment 2 holds none.
    Fragments({{1, 3}, {2, 0, 5, 1, 100}, {3, 5}, {4, 7, 5, 1, 60}, {5, 3}});
    Show(CCChipBagMenu::kMenuId);
    // Count 0 never gets a row, even under synthesis; equal counts keep their order.
    EXPECT_EQ(m_bag->GetRowIds(), (std::vector<unsigned int>{4, 3, 1, 5}));
    EXPECT_TRUE(m_bag->GetSynthButton(1)->IsGray());   // 3 of 5
    EXPECT_FALSE(m_bag->GetSynthButton(3)->IsGray());  // 5 of 5
    // Rows are found by fragment id, not by place: id 1 is the third row and its counter reads 3 /
    // 5.
    auto* count = dynamic_cast<CCLabelAtlasNDM*>(m_bag->GetRow(1)->GetChild("StageCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetLeftValue(), 3);
    EXPECT_EQ(count->GetRightValue(), 5);
    EXPECT_TRUE(count->IsShown());
    // Under synthesis the row shows the mixing animation in place of the counter.
    auto* mixing = dynamic_cast<CCMenuAnime*>(m_bag->GetRow(4)->GetChild("SynthIng"));
    ASSERT_NE(mixing, nullptr);
    EXPECT_TRUE(mixing->IsShown());
    EXPECT_FALSE(dynamic_cast<CCLabelAtlasNDM*>(m_bag->GetRow(4)->GetChild("StageCount"))->IsShown());
    EXPECT_FALSE(m_bag->GetNoFragmentPopup()->IsShown());

    m_bag->OnSelect(m_bag->GetSynthButton(3));
    EXPECT_EQ(m_bag->GetChosen(), 3u);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCChipSynthMenu::kMenuId);

    // Nothing held: the no-fragment box, whose OK opens the camp.
    Fragments({{1, 0}});
    Show(CCChipBagMenu::kMenuId);
    EXPECT_TRUE(m_bag->GetRowIds().empty());
    ASSERT_TRUE(m_bag->GetNoFragmentPopup()->IsShown());
    m_bag->OnEnded(m_bag->GetNoFragmentPopup()->GetOkButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "GENERAL_CAMP");
}

TEST_F(ChipTest, CountdownWrapsHoursAndRestartsFromTheRecord) {
    // 25 x 3600 + 61 = 90061 seconds, or 25 h 1 min 1 s. The hours wrap at 24, so the display
    // reads 1, 1, 1.
    Fragments({{7, 9, 5, 1, 25 * 3600 + 61}});
    Synthesise(7);
    ASSERT_EQ(m_synth->GetFragmentId(), 7u);
    EXPECT_TRUE(m_synth->IsCounting());
    EXPECT_TRUE(m_synth->GetFinishButton()->IsShown());
    EXPECT_FALSE(m_synth->GetStartButton()->IsShown());
    // The digits are brought up to date by a frame, so each check of them comes after one.
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    g_tickMs += 2500;  // two whole seconds
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 59}));
    // 100000 seconds more is past the 90061 of the record. An unsigned subtraction without a lower
    // bound would wrap to a huge time here instead of stopping at 0.
    g_tickMs += 100000 * 1000u;  // long past the end: 0, never below
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));

    // The countdown measures from the tick of the entry and leaves the record's seconds alone, so
    // coming back starts at 90061 again although the clock has moved on.
    Show(CCChipBagMenu::kMenuId);
    m_bag->OnSelect(m_bag->GetSynthButton(7));
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));  // the record's seconds again

    // A fragment not under synthesis offers the start; one gone from the record shows nothing.
    Fragments({{8, 9}});
    Synthesise(8);
    EXPECT_FALSE(m_synth->IsCounting());
    EXPECT_TRUE(m_synth->GetStartButton()->IsShown());
    EXPECT_FALSE(m_synth->GetFinishButton()->IsShown());
    Show(CCChipBagMenu::kMenuId);
    m_bag->OnSelect(m_bag->GetSynthButton(8));
    ClearFragments();
    Show(CCChipBagMenu::kMenuId);
}

TEST_F(ChipTest, SynthesisAnswers) {
    // A full success has 13 bytes: status, a byte that is 1 when the synthesis is already done,
    // the fragment id in four bytes, the count left in two, the state, and the seconds in four. In
    // the first row 0x0e10 is 3600 seconds. The fourth and fifth rows both end in the error box,
    // one by its status and one by its length.
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        const char* menu;  // shown afterwards
        int popup;         // -1 none
        bool counting;
    } cases[] = {
        {"started", {1, 0, 0, 0, 0, 9, 0, 4, 1, 0, 0, 0x0e, 0x10}, CCChipSynthMenu::kMenuId, -1, true},
        {"done at once", {1, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0, 0, 0}, CCChipBagMenu::kMenuId, -1, false},
        {"cannot", {2}, CCChipSynthMenu::kMenuId, CCChipSynthMenu::kPopupCannot, false},
        {"any other status", {0}, CCChipSynthMenu::kMenuId, CCChipSynthMenu::kPopupError, false},
        {"a short success",
         {1, 0, 0, 0, 0, 9},
         CCChipSynthMenu::kMenuId,
         CCChipSynthMenu::kPopupError,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 34 held of 30 needed, so a successful synthesis leaves the 4 that the answers carry.
        Fragments({{9, 34, 30}});
        Synthesise(9);
        Inject(CCChipSynthMenu::kSynthesisCommand, c.body);
        EXPECT_EQ(Manager()->GetCurMenuId(), c.menu);
        // Goes through every popup, so a second box opened by mistake fails too. With -1 no index
        // matches and all must be hidden.
        for (int p = 0; p < CCChipSynthMenu::kPopupCount; ++p)
            EXPECT_EQ(Popup(static_cast<CCChipSynthMenu::EPopup>(p))->IsShown(), p == c.popup) << p;
        const SGeneralFragmentInfo* f = User().FindFragmentInfo(9);
        // The short success has exactly 6 bytes and so does not count as taken: the record must
        // keep its 34 even though the status was 1.
        const bool taken = c.body.size() > 6 && c.body[0] == 1;
        EXPECT_EQ(f->m_usCount, taken ? 4 : 34);
        if (std::string(c.name) == "started") {
            EXPECT_EQ(f->m_byFlag, 1);
            EXPECT_EQ(f->m_unValue, 3600u);
            EXPECT_TRUE(m_synth->IsCounting());
        }
        // OK in this box goes back to the bag, while the error box is simply closed and the screen
        // stays.
        if (c.popup == CCChipSynthMenu::kPopupCannot) {
            m_synth->OnEnded(Popup(CCChipSynthMenu::kPopupCannot)->GetOkButton(), "");
            EXPECT_EQ(Manager()->GetCurMenuId(), CCChipBagMenu::kMenuId);
        } else if (c.popup >= 0) {
            Popup(static_cast<CCChipSynthMenu::EPopup>(c.popup))->OnMoveOut();
        }
        // The next round deletes and rebuilds the records, so the synthesis screen must be left
        // before that.
        Show("PARTY");
    }
}

TEST_F(ChipTest, FinishNowPriceAndAnswers) {
    // The text is data from the language table, so only %d is replaced. A printf call with the
    // single price would look for arguments that do not exist for %s and %n.
    EXPECT_EQ(CCChipSynthMenu::FormatPrice("Finish for %d gems?", 12), "Finish for 12 gems?");
    EXPECT_EQ(CCChipSynthMenu::FormatPrice("%s %d %n", 5), "%s 5 %n");  // only the number is filled in
    EXPECT_EQ(CCChipSynthMenu::FormatPrice("no number", 5), "no number");

    Fragments({{10001, 3, 30, 1, 600}});
    User().m_dPremium = 100;
    Synthesise(10001);
    // Status 1 and a two-byte price of 7. The price goes into the question of the finish box, and
    // nothing is spent yet.
    Inject(CCChipSynthMenu::kPriceCommand, {1, 0, 7});
    ASSERT_TRUE(Popup(CCChipSynthMenu::kPopupFinish)->IsShown());
    const std::string text = CGameTable::s_gameTable.FindLanguage("SpecializationWarning_0074");
    EXPECT_EQ(m_synth->GetFinishText(), CCChipSynthMenu::FormatPrice(text, 7));
    m_synth->OnEnded(Popup(CCChipSynthMenu::kPopupFinish)->GetCancelButton(), "");
    EXPECT_FALSE(Popup(CCChipSynthMenu::kPopupFinish)->IsShown());
    Inject(CCChipSynthMenu::kPriceCommand, {0});
    EXPECT_TRUE(Popup(CCChipSynthMenu::kPopupError)->IsShown());
    Popup(CCChipSynthMenu::kPopupError)->OnMoveOut();

    // A failing finish: the error box, and the fragment is still under synthesis.
    Inject(CCChipSynthMenu::kFinishCommand, {0});
    EXPECT_TRUE(Popup(CCChipSynthMenu::kPopupError)->IsShown());
    EXPECT_EQ(User().FindFragmentInfo(10001)->m_byFlag, 1);
    EXPECT_TRUE(m_synth->IsCounting());
    EXPECT_EQ(Manager()->GetCurMenuId(), CCChipSynthMenu::kMenuId);
    Popup(CCChipSynthMenu::kPopupError)->OnMoveOut();

    // Success: the general joins the bag, the price is spent and the synthesis is over.
    SUserGeneralInfo made;
    // The finished general has the same id as its fragment, 10001. Bag id 77 is new, so finding it
    // later proves that it came from the answer.
    made.m_strGeneralId = "10001";
    made.m_nBagId = 77;
    made.m_nLevel = 1;
    // Status, the price in two bytes, then the whole general in the record format of the bag. The
    // price is taken off the premium: 100 - 7 = 93.
    ByteBuffer body(0);
    PutByte(body, 1);
    body << static_cast<uint16_t>(7);
    RecordCodec::WriteBagGeneral(body, made);
    Answer(CCChipSynthMenu::kFinishCommand, body);
    ASSERT_NE(User().GetBagGeneralInfo(77), nullptr);
    EXPECT_EQ(User().m_dPremium, 93);
    EXPECT_EQ(User().FindFragmentInfo(10001)->m_byFlag, 0);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCChipBagMenu::kMenuId);
}

class ChipServerTest : public ChipTest {};

TEST_F(ChipServerTest, FragmentRequestsOnTheWire) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    // Taken after the server's account has loaded, so that the end of the test can check
    // differences rather than fixed totals.
    const size_t generals = User().m_vecBag.size();
    const double premium = User().m_dPremium;
    Synthesise(10001);  // the sample's fragment, 600 s under synthesis
    ASSERT_TRUE(m_synth->IsCounting());
    m_synth->SendFragmentSynthesis();  // already under synthesis: status 2
    ASSERT_TRUE(PumpUntil([&] { return Popup(CCChipSynthMenu::kPopupCannot)->IsShown(); }));
    // 0x2711 is 10001, the fragment's id in four bytes. The three fragment requests here all have
    // this body.
    EXPECT_TRUE(ServerSaw(CCChipSynthMenu::kSynthesisCommand, "00002711"));
    Popup(CCChipSynthMenu::kPopupCannot)->OnMoveOut();

    // Finishing takes two requests: the button only asks for the price, and the OK of the box that
    // shows it sends the finish itself.
    m_synth->OnSelect(m_synth->GetFinishButton());
    ASSERT_TRUE(PumpUntil([&] { return Popup(CCChipSynthMenu::kPopupFinish)->IsShown(); }));
    EXPECT_TRUE(ServerSaw(CCChipSynthMenu::kPriceCommand, "00002711"));
    EXPECT_EQ(
        m_synth->GetFinishText(),
        CCChipSynthMenu::FormatPrice(CGameTable::s_gameTable.FindLanguage("SpecializationWarning_0074"), 1));
    m_synth->OnEnded(Popup(CCChipSynthMenu::kPopupFinish)->GetOkButton(), "");
    ASSERT_TRUE(PumpUntil([&] { return Manager()->GetCurMenuId() == CCChipBagMenu::kMenuId; }));
    EXPECT_TRUE(ServerSaw(CCChipSynthMenu::kFinishCommand, "00002711"));
    EXPECT_EQ(User().m_vecBag.size(), generals + 1);
    EXPECT_EQ(User().m_dPremium, premium - 1);
    EXPECT_EQ(User().FindFragmentInfo(10001)->m_byFlag, 0);

    m_bag->SendGetPvPInfo();  // nothing calls it; its one byte still reaches the server
    // No menu state changes with this request, so the wait is on the server's log.
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(CCChipBagMenu::kPvPInfoCommand, "01"); }));
}

}  // namespace

// Recipe synthesis, reached directly (no screen opens it): the list's entries and where they lead, the
// recipes of request 31 shown against the bag, request 32 on the wire with the first owned bag ids, the new
// general in place of the materials, the effect from start to idle, and refused or cut-short answers that
// change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "engine/AudioEngine.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/generals/CCSynthesisListMenu.h"
#include "menu/generals/CCSynthesisMenu.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "model/RecordCodec.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

// Stands at file level because FakeTick is a plain function that can carry no state of its own.
// The time moves only when a test adds to it.
uint64_t g_tickMs = 100000;
uint32_t FakeTick() {
    return static_cast<uint32_t>(g_tickMs);
}

// Unlike the menus of a simple fixture, the synthesis menu is not made in SetUp. Each test first
// prepares its server or its hand-made bag and recipes and then calls Open, and the helpers that
// read m_menu are valid only after that.
class SynthesisTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // RunEffect moves this clock on, so it is set back before each test and before the fake
        // tick is installed.
        g_tickMs = 100000;
        clock_seam::SetTick(FakeTick);
        AddAtlas("MainSynthesis", {{"SynthesisPanel.png", 560, 160},
                                   {"SynthesisPanelFlash.png", 120, 50},
                                   {"SynthesisPanelSuccess.png", 110, 110},
                                   {"SynthesisPanelSuccessClick.png", 110, 110},
                                   {"TitleSynthesis.png", 200, 50}});
        AddAtlas("MainOther", {{"FrameOtherPaper.png", 500, 100}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        for (const char* id : {"PARTY", "LOTTERY"}) AddMenu(id, new menutest::RecordingMenu(id));
        // Played searches the audio engine's event log. Sound has to be on for effects to be
        // logged, and the reset removes what earlier tests played through the same engine
        // instance.
        GameInfo::s_gameInfo.m_audio.SetSound(true);
        engine::AudioEngine::getInstance().reset();
    }
    // The order matters: the synthesis menu is left while its recipes and the fake clock are still
    // in place, then the recipes go, then the clock hook, and the base fixture is taken down last.
    void TearDown() override {
        Show("PARTY");
        User().DelSynthesisInfo();
        clock_seam::SetTick(nullptr);
        BagFixture::TearDown();
    }
    CCSynthesisMenu* Open() {
        m_menu = CCSynthesisMenu::create(Manager());
        AddMenu(CCSynthesisMenu::kMenuId, m_menu);
        Show(CCSynthesisMenu::kMenuId);
        return m_menu;
    }
    // Finds a row by recipe id and not by position, so the tests do not depend on the order in
    // which the list shows its recipes.
    CCListButton* Row(const std::string& id) const { return m_menu->FindRow(id); }
    // Returns -1 when the head or its number is missing. A real count can be 0, as for a material
    // that has just been used up, so 0 could not signal a missing label.
    static int Owned(CCGeneralGridButton* head) {
        return head && head->GetLeftNumber() ? head->GetLeftNumber()->GetValue() : -1;
    }
    static int Needed(CCGeneralGridButton* head) {
        return head && head->GetRightNumber() ? head->GetRightNumber()->GetValue() : -1;
    }
    // Matches part of the file name, so neither folder nor extension has to be given.
    static bool Played(const char* sound) {
        for (const auto& e : engine::AudioEngine::getInstance().events())
            if (e.action == "playEffect" && e.file.find(sound) != std::string::npos) return true;
        return false;
    }
    // Searches by general id, not by bag id: a new general's bag id comes with the answer, while
    // its general id is known from the recipe.
    static bool InBag(const std::string& generalId) {
        for (SUserBagGeneralInfo* e : User().m_vecBag)
            if (e->m_pGeneral && e->m_pGeneral->m_strGeneralId == generalId) return true;
        return false;
    }
    // Frames with the tick clock moving on until the effect is back at rest.
    bool RunEffect() {
        // The condition itself moves the clock 50 ms each time it is asked, so the effect advances
        // in fixed steps and not with real time. The result is false if the pumping gives up
        // before the effect is idle.
        return PumpUntil([&] {
            g_tickMs += 50;
            return m_menu->GetEffectState() == CCSynthesisMenu::kEffectIdle;
        });
    }
    // A recipe of the model's list, made by hand: materials as (general id, count).
    static void Recipe(const std::string& id, const std::string& target,
                       const std::vector<std::pair<std::string, int>>& materials) {
        // The raw pointer goes into the user model's list and outlives this function; TearDown
        // clears that list between tests.
        auto* r = new SSynthesisInfo();
        r->m_strId = id;
        // This byte travels back to the server behind the recipe's id in request 32.
        r->m_byValue = 1;
        r->m_pTarget = GameInfo::TestCreateGeneralInfo(target, false);
        for (const auto& m : materials)
            r->m_vecMaterial.push_back(
                SSyntheisiOne{GameInfo::TestCreateGeneralInfo(m.first, false), m.second});
        User().m_vecSynthesis.push_back(r);
    }

    CCSynthesisMenu* m_menu = nullptr;
};

TEST_F(SynthesisTest, TheListHasAnEntryPerTableRowThatLeadsToThePointMenuOnlyWhenOneIsRegistered) {
    auto* list = CCSynthesisListMenu::create(Manager());
    AddMenu(CCSynthesisListMenu::kMenuId, list);
    ASSERT_EQ(list->GetListButtons().size(), 2u);  // the sample "MenuSynthesis" has two rows
    const char* values[] = {"FragmentBag", "Recipe"};
    const char* texts[] = {"SynthesisFragment", "SynthesisRecipe"};
    for (size_t i = 0; i < 2; ++i) {
        auto* entry = static_cast<CCPaperStageButton*>(list->GetListButtons()[i]);
        // Both entries share one target, so the row value is what tells the fragment bag from the
        // recipes.
        EXPECT_EQ(entry->GetTargetId(), CCSynthesisListMenu::kRowTarget);
        EXPECT_EQ(list->GetRowValue(entry), values[i]);
        auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word"));
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->GetString(), CGameTable::s_gameTable.FindLanguage(texts[i]));
    }
    ASSERT_NE(list->GetBackButton(), nullptr);
    EXPECT_EQ(list->GetBackButton()->GetTargetId(), "PARTY");

    Show(CCSynthesisListMenu::kMenuId);
    auto* entry = static_cast<CCPaperStageButton*>(list->GetListButtons()[1]);
    // The same entry is pressed before and after the target is registered. The second press works
    // without rebuilding the list, so the target has to be looked up at the time of the press.
    entry->OnEnded();  // no point menu: the list stays
    EXPECT_EQ(Manager()->GetCurMenuId(), CCSynthesisListMenu::kMenuId);
    AddMenu(CCSynthesisListMenu::kPointSetId, new menutest::RecordingMenu(CCSynthesisListMenu::kPointSetId));
    entry->OnEnded();
    EXPECT_EQ(Manager()->GetCurMenuId(), CCSynthesisListMenu::kPointSetId);
}

// Each material head shows the owned count on the left and the needed count on the right, and it
// is marked when the first is below the second. One short material is enough to turn the whole row
// grey: Synthesis2 has 1 of 2 for its first material and 1 of 1 for its second, so just the first
// head is marked.
TEST_F(SynthesisTest, RecipesFromTheServerShowOwnedAgainstNeededAndGreyTheShortOnes) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_menu->GetListButtons().size() == 3; }));
    EXPECT_TRUE(ServerSaw(31, "01"));
    const struct {
        const char* recipe;
        std::vector<int> owned, needed;
        std::vector<bool> marked;
        bool grey;
    } cases[] = {
        {"Synthesis1", {1}, {1}, {false}, false},
        {"Synthesis2", {1, 1}, {2, 1}, {true, false}, true},  // one 10002 of two
        {"Synthesis3", {1}, {1}, {false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        CCListButton* row = Row(c.recipe);
        ASSERT_NE(row, nullptr);
        for (size_t i = 0; i < c.owned.size(); ++i) {
            CCGeneralGridButton* head = m_menu->GetMaterialHead(row, static_cast<int>(i));
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(Owned(head), c.owned[i]);
            EXPECT_EQ(Needed(head), c.needed[i]);
            EXPECT_EQ(head->IsSelected(), c.marked[i]);
        }
        // Asking one past the last material has to give null, which proves that the row has no
        // surplus heads.
        EXPECT_EQ(m_menu->GetMaterialHead(row, static_cast<int>(c.owned.size())), nullptr);
        EXPECT_EQ(m_menu->GetExchange(row)->IsGray(), c.grey);
        EXPECT_EQ(m_menu->GetHeadBackground(row)->GetRes().m_strFrame,
                  c.grey ? "SynthesisPanelSuccess.png" : "SynthesisPanelSuccessClick.png");
    }
    // A short recipe is not asked for, even past its grey button.
    m_menu->OnSynthesisItem(m_menu->FindynthesisId(Row("Synthesis2")));
    EXPECT_EQ(m_menu->GetWarnings().GetTitleKey(), CCSynthesisMenu::kConfirm.title);
    EXPECT_EQ(m_menu->GetWarnings().GetTextKey(), CCSynthesisMenu::kConfirm.text);
    // A material's head opens its card.
    m_menu->OnSelect(m_menu->GetMaterialHead(Row("Synthesis1"), 0));
    ASSERT_TRUE(m_menu->GetCard()->IsShown());
    EXPECT_EQ(m_menu->GetCard()->GetGeneral()->m_strGeneralId, "20001");
}

// The server takes request 31 and never answers, so the recipe rows cannot serve as the thing to
// wait for.
TEST_F(SynthesisTest, ALostRecipeListAnswerLeadsToTheLotteryOnTheTimeOutBox) {
    ASSERT_TRUE(StartServer({"--on", "31 drop"}));
    Manager()->InitMenuButton();
    GameInfo::s_gameInfo.m_sBattleResult = 0;
    Manager()->InitShow();  // input open, the party menu shown
    Open();
    // Waits for the server's log to show the request. The time-out callback belongs to a request
    // that is under way, so it must not be run before one has been sent.
    ASSERT_TRUE(PumpUntil([&] { return Server()->log().find("request 31") != std::string::npos; }));
    Manager()->SendCallFunc();  // what the time-out box's OK runs
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY");
    EXPECT_TRUE(m_menu->GetListButtons().empty());
}

// Follows one exchange from the button through the wire and the bag to the end of the effect. In
// the request a string carries its length in front, so 0000000a is the 10 characters of the recipe
// id.
TEST_F(SynthesisTest, ExchangeGivesTheMaterialsForTheNewGeneralAndPlaysTheEffectToTheEnd) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_menu->GetListButtons().size() == 3; }));
    ASSERT_TRUE(InBag("20001"));
    SetWallMs(5000000);
    m_menu->OnEnded(m_menu->GetExchange(Row("Synthesis1")), "");
    ASSERT_TRUE(PumpUntil([&] { return InBag("10004"); }));
    // id "Synthesis1", its byte 1, one bag id: 4, the sample account's one 20001 (then the tutorial byte).
    EXPECT_TRUE(ServerSaw(32, "0000000a53796e7468657369733101000000010000000400"));
    // The material has to be gone both by general id and by bag id 4, which rules out that the
    // entry was merely given another general.
    EXPECT_FALSE(InBag("20001"));
    EXPECT_EQ(User().GetBagGeneralInfo(4), nullptr);
    EXPECT_NE(std::find(User().m_vecGotGeneral.begin(), User().m_vecGotGeneral.end(), 10004u),
              User().m_vecGotGeneral.end());
    // The rows show the bag as it is now: the second recipe has lost its 20001.
    CCGeneralGridButton* second = m_menu->GetMaterialHead(Row("Synthesis2"), 1);
    // This head showed 1 of 1 before the exchange. The rows are brought up to date by the answer
    // itself, without a new recipe list from the server.
    EXPECT_EQ(Owned(second), 0);
    EXPECT_TRUE(second->IsSelected());

    ASSERT_NE(m_menu->GetEffectState(), CCSynthesisMenu::kEffectIdle);
    EXPECT_TRUE(m_menu->GetTouchCatcher()->IsShown());
    // While the effect runs, another exchange sends nothing.
    SetWallMs(6000000);
    // The third recipe needs 10003, which the first exchange did not use, so its row is not short.
    // The wall clock has also moved far past the first press, which leaves the running effect as
    // the reason that nothing is sent.
    m_menu->OnEnded(m_menu->GetExchange(Row("Synthesis3")), "");
    ASSERT_TRUE(RunEffect());
    for (const char* sound : {"but010", "but014", "but015"}) EXPECT_TRUE(Played(sound)) << sound;
    EXPECT_FALSE(m_menu->GetTouchCatcher()->IsShown());
    // Checked after the effect has run out, so a request sent by mistake would have had many
    // frames in which to reach the server's log.
    EXPECT_EQ(Server()->log().find("synthesis Synthesis3"), std::string::npos);
}

// The menu counts a team member as owned and leaves the row enabled, so the request does go out
// and the refusal is the server's. The bag size is noted beforehand to show that no material was
// taken in advance.
TEST_F(SynthesisTest, ARefusedSynthesisShowsTheErrorBoxWithoutTextAndChangesNothing) {
    ASSERT_TRUE(StartServer());
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_menu->GetListButtons().size() == 3; }));
    const size_t bag = User().m_vecBag.size();
    // The third recipe's 10003 stands in the team: the server refuses it.
    m_menu->OnEnded(m_menu->GetExchange(Row("Synthesis3")), "");
    ASSERT_TRUE(PumpUntil([&] { return m_menu->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_menu->GetWarnings().GetTitleKey(), CCSynthesisMenu::kError.title);
    EXPECT_EQ(m_menu->GetWarnings().GetTextKey(), "");
    EXPECT_EQ(User().m_vecBag.size(), bag);
    EXPECT_TRUE(InBag("10003"));
    EXPECT_EQ(m_menu->GetEffectState(), CCSynthesisMenu::kEffectIdle);
}

// No server runs here. Answers are put together by hand and cut at different places, to show that
// the menu reads the whole answer before it touches the bag.
TEST_F(SynthesisTest, ACutShortAnswerChangesNothing) {
    bagtest::SGen a{1}, b{2};
    Bag({a, b});  // generals 10001 and 10002
    Recipe("R1", "10004", {{"10001", 1}, {"10002", 1}});
    Open();
    // No answer to request 31 can arrive, so the rows are built by a direct call from the recipe
    // that is already in the model.
    m_menu->Create();
    ASSERT_NE(Row("R1"), nullptr);
    SUserGeneralInfo made;
    made.m_strGeneralId = "10004";
    made.m_nBagId = 50;
    made.m_nLevel = 1;
    ByteBuffer record(0);
    // The record is written by the codec itself, so the test needs no knowledge of its layout and
    // can cut it by length alone.
    RecordCodec::WriteBagGeneral(record, made);
    const std::vector<unsigned char> general(record.contents(), record.contents() + record.size());
    // Builds a body from status 1, the first generalBytes bytes of the record and a tail for the
    // count and the bag ids. The status says success in each case, so the missing bytes are the
    // sole reason for a failure.
    auto answer = [&](size_t generalBytes, std::vector<unsigned char> tail) {
        std::vector<unsigned char> body = {1};
        body.insert(body.end(), general.begin(), general.begin() + static_cast<long>(generalBytes));
        body.insert(body.end(), tail.begin(), tail.end());
        return body;
    };
    const struct {
        const char* name;
        std::vector<unsigned char> body;
    } cases[] = {
        {"the general cut short", answer(general.size() - 3, {})},
        {"no count", answer(general.size(), {})},
        {"two bag ids announced, one sent", answer(general.size(), {0, 0, 0, 2, 0, 0, 0, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inject(CCSynthesisMenu::kCmdSynthesisReward, c.body);
        EXPECT_EQ(m_menu->GetWarnings().GetTextKey(), CCMenuWarnings::kError.text);
        // In the third case the general arrives whole and just the last bag id is missing. Adding
        // the general or removing material 1 while still reading would change the bag here.
        EXPECT_EQ(User().m_vecBag.size(), 2u);
        EXPECT_FALSE(InBag("10004"));
        EXPECT_EQ(m_menu->GetEffectState(), CCSynthesisMenu::kEffectIdle);
        m_menu->GetWarnings().Close();
    }
    // The whole answer: both materials leave, the new general joins.
    m_menu->OnEnded(m_menu->GetExchange(Row("R1")), "");  // no server: only the pending recipe is kept
    Inject(CCSynthesisMenu::kCmdSynthesisReward,
           answer(general.size(), {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
    EXPECT_TRUE(InBag("10004"));
    // Two materials leave and one general joins: 2 - 2 + 1 = 1.
    EXPECT_EQ(User().m_vecBag.size(), 1u);
    EXPECT_NE(m_menu->GetEffectState(), CCSynthesisMenu::kEffectIdle);
    ASSERT_TRUE(RunEffect());
}

TEST_F(SynthesisTest, ARecipeListCutShortKeepsTheRecipesAndAWholeOneReplacesThem) {
    Recipe("Kept", "10004", {{"10001", 1}});
    Open();
    // A whole answer with one recipe named "New", from which the loop sends shorter and
    // shorter-lived beginnings before it sends everything.
    ByteBuffer whole(0);
    PutByte(whole, 1);
    whole << 1u << std::string("New");
    PutByte(whole, 1);
    whole << 10003u << 0u << 0u;
    PutByte(whole, 1);
    whole << 10001u;
    PutByte(whole, 2);
    // One byte leaves the status alone, five leave the status and the four-byte count without a
    // recipe, and the next lacks just the final byte. The whole body comes last because it
    // replaces "Kept", which the cuts before it expect to find.
    for (size_t cut : std::vector<size_t>{1, 5, whole.size() - 1, whole.size()}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Inject(CCSynthesisMenu::kCmdGetSynthesisInfo,
               std::vector<unsigned char>(whole.contents(), whole.contents() + cut));
        ASSERT_EQ(User().m_vecSynthesis.size(), 1u);
        EXPECT_EQ(User().m_vecSynthesis[0]->m_strId, cut == whole.size() ? "New" : "Kept");
        // The rows have to agree with the model after each answer, whether the list was kept or
        // replaced.
        EXPECT_NE(Row(User().m_vecSynthesis[0]->m_strId), nullptr);
    }
}

}  // namespace

// Character creation: the name and key rules in bytes, banned words, random names, and the requests 5, 514
// and 22 with their panels and retries against the local server.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/hud/boxes/CCWarnPanel.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoMath.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/FirstNameTable.h"
#include "foundation/tables/SecondNameTable.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "scenes/LoginManager.h"
#include "scenes/UserCreateManager.h"
#include "scenes/UserCreateSence.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/inputs/CCInputEditBox.h"

namespace {

using testenv::RoadClock;

// Checks character creation from the text rules up to the chain of requests 5, 514 and 22 that
// ends in user loading. The rules for cutting and joining names are called directly; the other
// tests type into the boxes, tap OK and read the panels, the last request sent or the server's
// list of requests. The scripted draws below replace the random source where a name is rolled, and
// a test that sets them must put the source back. GameInfo and PlatformController outlive a scene,
// so a new account is named before each road.
std::vector<long> g_draws;
size_t g_nextDraw = 0;
// Hands out the scripted numbers in turn and begins again after the last one. An empty script
// gives 0, which also keeps the modulo from dividing by zero. Filling g_draws does not rewind it,
// so g_nextDraw has to be set to 0 as well.
long ScriptedDraw() {
    return g_draws.empty() ? 0 : g_draws[g_nextDraw++ % g_draws.size()];
}

class CreateTest : public testenv::SceneRoadTest {
protected:
    void SetUp() override {
        SceneRoadTest::SetUp();
        // The login scene is left out here, so the account id it would get from the platform is
        // set by hand.
        PlatformController::getInstance()->m_strUid = "new-player";
    }
    UserCreateManager* M() const {
        auto* sence = Layer<UserCreateSence>();
        return sence ? sence->GetManager() : nullptr;
    }
    // Type replaces what a box held, so the empty default also clears the key. An empty key is
    // allowed; the key rule applies only to one that was entered.
    void Submit(const std::string& name, const std::string& key = "") {
        Type(M()->GetNameBox(), name);
        Type(M()->GetKeyBox(), key);
        Tap(M()->GetOkButton());
    }
    std::vector<uint16_t> Commands() const {
        std::vector<uint16_t> out;
        for (const auto& r : Requests()) out.push_back(r.command);
        return out;
    }
};

// A letter that does not fit whole is dropped: four two-byte letters with a limit of 7 keep 6
// bytes. The cut also ends the text there, so a four-byte letter with a limit of 3 gives nothing,
// even though the "x" after it would fit.
TEST(CreateRules, ByteLimitsNeverCutACharacter) {
    struct Case {
        std::string text;
        size_t max;
        std::string kept;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 7, "\xC3\xA4\xC3\xA4\xC3\xA4"},
        {"a\xE2\x82\xAC", 3, "a"},
        {"\xF0\x9F\x98\x80x", 3, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8Prefix(c.text, c.max), c.kept);
    }
}

TEST(CreateRules, ARandomNameJoinsTheDrawnRowsAndSurvivesMissingOrEmptyTables) {
    const auto load = [](CResTable& t, const std::string& plain) {
        std::string text = plain;
        QvoFileUtil::Encryption(text);
        return t.Load("names.csv", &text);
    };
    FirstNameTable first, firstWithGap, noFirst;
    SecondNameTable second, noSecond;
    ASSERT_TRUE(load(first, "ID,FirstName\n0,Ash\n1,Brook\n2,Cliff\n"));
    ASSERT_TRUE(load(firstWithGap, "ID,FirstName\n1,Ash\n2,Brook\n"));
    ASSERT_TRUE(load(noFirst, "ID,FirstName\n"));
    ASSERT_TRUE(load(second, "ID,SecondName\n0,wood\n1,stone\n"));
    ASSERT_TRUE(load(noSecond, "ID,SecondName\n"));
    random_seam::SetDraw(&ScriptedDraw);
    struct Case {
        const char* name;
        const CResTable& a;
        const CResTable& b;
        // Each draw modulo the table's row count is looked up as an ID, not as a position. With
        // IDs 1 and 2, a draw of 2 gives 2 % 2 = 0, which no row has, so that half stays empty and
        // "wood" is left. A table without rows makes the whole name empty, whatever the other one
        // holds.
        std::vector<long> draws;
        std::string expected;
    };
    const Case cases[] = {
        {"both rows", first, second, {4, 3}, "Brookstone"},  // 4 % 3, 3 % 2
        {"no row 0: the second name alone", firstWithGap, second, {2, 0}, "wood"},
        {"no first names", noFirst, second, {1, 1}, ""},
        {"no second names", first, noSecond, {1, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_draws = c.draws;
        g_nextDraw = 0;
        EXPECT_EQ(GetRandomName(c.a, c.b), c.expected);
    }
    // Puts the usual random source back for the tests that follow.
    random_seam::SetDraw(nullptr);
}

TEST_F(CreateTest, NameAndKeyRulesCountBytesAndBannedWordsNeverLeaveTheDevice) {
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        const char* panel;  // the panel that shows, or "sent"
    };
    // A name needs at least 6 bytes, so three two-byte letters pass and two, with 4 bytes, do not.
    // A key must have exactly 7 bytes unless it is empty.
    const Case cases[] = {
        {"6 bytes pass", "Abcdef", "", "sent"},
        {"5 bytes are too few", "Abcde", "", "name"},
        {"two-byte letters count two bytes each", "\xC3\xA4\xC3\xB6\xC3\xBC", "", "sent"},
        {"two two-byte letters are too few", "\xC3\xA4\xC3\xB6", "", "name"},
        {"a key of 7 bytes passes", "Abcdef", "KEY7777", "sent"},
        {"a key of 6 bytes", "Abcdef", "KEY666", "key"},
        {"a banned word", "thevillain1", "", "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so panels and the last request of the previous one cannot be
        // mistaken for its result.
        Start(UserCreateSence::scene());
        ASSERT_NE(M(), nullptr);
        Submit(c.text, c.key);
        // No server runs in this test: "sent" means that the scene got as far as the registration
        // request, and 0 as the last request means that it stopped before it.
        const std::string panel = M()->GetNamePanel()->IsShow()                              ? "name"
                                  : M()->GetKeyPanel()->IsShow()                             ? "key"
                                  : M()->GetLastRequest() == UserCreateManager::kCmdRegister ? "sent"
                                                                                             : "none";
        EXPECT_EQ(panel, c.panel);
        if (panel != "sent") {
            EXPECT_EQ(M()->GetLastRequest(), 0);
        }
        // The edit boxes hide behind a panel and come back with its button.
        if (panel == "name") {
            EXPECT_FALSE(M()->GetNameBox()->GetEditBox()->isVisible());
            M()->GetNamePanel()->GetOkButton()->OnEnded();
            EXPECT_TRUE(M()->GetNameBox()->GetEditBox()->isVisible());
            EXPECT_FALSE(M()->GetNamePanel()->IsShow());
        }
    }
    // A key of 8 bytes (one the box did not type, say pasted) is refused too.
    Start(UserCreateSence::scene());
    Type(M()->GetNameBox(), "Abcdef");
    // SetText gets round the box's typing limit, which would have cut this key to 7 valid bytes.
    M()->GetKeyBox()->SetText("KEY88888");
    Tap(M()->GetOkButton());
    EXPECT_TRUE(M()->GetKeyPanel()->IsShow());
}

TEST_F(CreateTest, TheNameBoxHoldsAtMost15BytesOfWholeLetters) {
    Start(UserCreateSence::scene());
    Type(M()->GetNameBox(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(M()->GetNameBox()->GetText(), "ABCDEFGHIJKLMNO");
    Type(M()->GetNameBox(), "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");  // 16 bytes
    // The 15-byte limit falls inside the eighth two-byte letter, so seven letters with 14 bytes
    // remain.
    EXPECT_EQ(M()->GetNameBox()->GetText().size(), 14u);
    Type(M()->GetKeyBox(), "ABCDEFGH");
    EXPECT_EQ(M()->GetKeyBox()->GetText(), "ABCDEFG");

    random_seam::SetDraw(&ScriptedDraw);
    g_draws = {1, 1};
    g_nextDraw = 0;
    Tap(M()->GetRollButton());
    EXPECT_EQ(M()->GetNameBox()->GetText(), "Brookstone");
    random_seam::SetDraw(nullptr);
}

TEST_F(CreateTest, TheErrorPanelRetriesTheRequestThatFailed) {
    struct Case {
        const char* name;
        std::vector<std::string> rules;
        bool timeOut;                    // the failed request gets no answer
        // Only the request that failed is repeated, not the chain from its start: a refused
        // creation gives 514 twice but 5 once, so the number already received is used again.
        std::vector<uint16_t> commands;  // up to the login request of user loading
    };
    const Case cases[] = {
        {"registration without an answer", {"--on", "5 drop once"}, true, {5, 5, 514, 22, 1}},
        {"creation refused", {"--on", "514 status 3 once"}, false, {5, 514, 514, 22, 1}},
        {"no character after the creation", {"--on", "22 status 0 once"}, false, {5, 514, 22, 22, 1}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has an account and a name of its own, so a character created in an earlier
        // case cannot change its answers.
        PlatformController::getInstance()->m_strUid = "new-player-" + std::to_string(++n);
        GameInfo::s_gameInfo.m_pPlatformManager->m_strAccount.clear();
        ASSERT_TRUE(StartServer(c.rules));
        ASSERT_TRUE(ConnectClient());
        Start(UserCreateSence::scene());
        Submit("Brave Heart " + std::to_string(n));
        if (c.timeOut) {
            // The request must be out before the clock jumps, or the skipped time would not count
            // towards its answer limit.
            ASSERT_TRUE(FrameUntil([this] { return M()->IsAwaiting(); }));
            RoadClock::Skip(30001);
        }
        ASSERT_TRUE(FrameUntil([this] { return M()->GetErrorPanel()->IsShow(); }));
        EXPECT_FALSE(M()->GetNameBox()->GetEditBox()->isVisible());
        M()->GetErrorPanel()->GetOkButton()->OnEnded();
        ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoadUserInfoScene"; }));
        // The scene sends its login request on entering: wait until the server has it too.
        ASSERT_TRUE(FrameUntil([&] { return Commands().size() >= c.commands.size(); }));
        std::vector<uint16_t> commands = Commands();  // up to the login request of user loading
        // User loading may have sent more by now, so the list is cut to the expected length. The
        // min keeps resize from filling a shorter list with zeros.
        commands.resize(std::min(commands.size(), c.commands.size()));
        EXPECT_EQ(commands, c.commands);
        GameInfo::s_gameInfo.DeleteLogicClient();
    }
}

TEST_F(CreateTest, ACreatedCharacterLeavesForUserLoading1000MsAfterItsCheck) {
    ASSERT_TRUE(StartServer());
    ASSERT_TRUE(ConnectClient());
    Start(UserCreateSence::scene());
    Submit("Brave Heart", "INVITE7");
    // The clock must run for the requests before this one; it can be held once the last check is
    // out, so that the 1000 ms are measured exactly.
    ASSERT_TRUE(FrameUntil([this] { return M()->GetLastRequest() == UserCreateManager::kCmdAccountCheck; }));
    RoadClock::Hold();  // the check is out: nothing waits on the clock until the next scene
    ASSERT_TRUE(FrameUntil(
        [this] { return Layer<UserCreateSence>()->GetState() == UserCreateSence::kStateLeaving; }));
    GameInfo& model = GameInfo::s_gameInfo;
    EXPECT_EQ(model.m_strCharacterName, "Brave Heart");
    EXPECT_EQ(model.m_strInviteKey, "INVITE7");
    EXPECT_EQ(model.m_strAccountNumber, "200001");
    EXPECT_EQ(model.m_gameConfig.GetValue("id"), "new-player");
    EXPECT_EQ(model.m_gameConfig.GetValue("area_id"), LoginManager::s_strArea);
    // As in the login scene, exactly 1000 ms are not enough and the next millisecond is.
    RoadClock::Skip(1000);
    Frame();
    EXPECT_EQ(SceneName(), "UserCreateSence");
    RoadClock::Skip(1);
    RoadClock::Release();
    Frame();
    EXPECT_EQ(SceneName(), "LoadUserInfoScene");
}

}  // namespace

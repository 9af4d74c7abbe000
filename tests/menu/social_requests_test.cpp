// Friend requests answered (agree moves the record, refuse frees it), the add-friend statuses and their
// box, the friend-limit purchase, the name change rules and the player card's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/social/friends/CCAddFriendCountMenu.h"
#include "menu/social/other/CCChangeNameMenu.h"
#include "menu/social/friends/CCFindFriendMenu.h"
#include "menu/social/other/CCPlayerInfoPopUp.h"
#include "menu/social/friends/CCRequestFriendMenu.h"
#include "menu/social/friends/CCResultFindFriend.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/CCRecommendFriendMenu.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// Drives the friend, rename and player card screens against a local server and checks what the
// player sees and what the client stores. A typical test starts the server, puts values straight
// into the global user record, shows a screen, passes a button to OnEnded and pumps frames until
// the answer to that command has been offered. The fixture and the screens share that one global
// record, so a test sets or clears the fields it depends on first. Server rules and the wall clock
// carry over between the rows of a table, which is why rows move the clock and close or rebuild
// what the last row left.
class SocialTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The sheets have to exist before InitMenuBack and before a test shows a screen, because
        // the parts are built from these frames.
        AddAtlas("MainFriend", {{"FrameNamePaper.png", 500, 120},
                                {"AddFriendAgree.png", 60, 40},
                                {"AddFriendRefuse.png", 60, 40},
                                {"AddFriendAdd.png", 60, 40},
                                {"FriendSearchPanel.png", 400, 200},
                                {"FriendSearchPanelWrite.png", 300, 40},
                                {"SearchFriend.png", 100, 40}});
        AddAtlas("MainOther", {{"PanelPlayerName.png", 400, 200},
                               {"PanelPlayerNameWrite.png", 300, 40},
                               {"OtherOK.png", 100, 40}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        // The shell: the title panel and the menu back that the screens put their parts on.
        AddAtlas("MainUI", {{"MainFrameTop.png", 640, 120},
                            {"MainTitlePanel.png", 400, 60},
                            {"MainFrameBottom.png", 640, 112},
                            {"MainFrameBottomRoll.png", 640, 40},
                            {"MainFrameTopAdd.png", 40, 40},
                            {"MainFrameTopVipGray.png", 60, 60},
                            {"MainButtonBack.png", 80, 40},
                            {"MainPlayerPanel.png", 500, 600},
                            {"MainPlayerPanelName.png", 80, 40},
                            {"MainPlayerPanelNameOK.png", 80, 40}});
        // Runs after the MainUI sheet is added, since the menu back takes its pictures from it.
        Manager()->InitMenuBack();
        // These three are only destinations: the tests compare the current menu id with them, so
        // recording menus are enough.
        for (const char* id : {"FRIEND", "JADE", "RMB_SHOP"}) Register<menutest::RecordingMenu>(id);
    }
    // A fresh local server (its sample account: request 601, premium 320, friend limit 20).
    void Restart(const std::vector<std::string>& args = {}) {
        // The old client goes first, so that the new server does not meet a connection that
        // belongs to the previous one. An ASSERT in here ends only this helper, not the test that
        // called it.
        GameInfo::s_gameInfo.DeleteLogicClient();
        ASSERT_TRUE(StartServer(args));
        SetWallMs(m_wall += 1000);  // never a quick repeat of the last request
    }
    // Builds a bare record on the heap and hands it to the caller. The tests either push it into
    // the user's request list, which then holds it, or keep it in a unique_ptr.
    static SOtherUserInfo* MakeUser(unsigned int id, const char* name) {
        auto* o = new SOtherUserInfo();
        o->m_unUserId = id;
        o->m_strName = name;
        o->m_pGeneral = new SUserGeneralInfo();
        return o;
    }
    // Counts how often a command occurs among the messages offered so far in this test, so the
    // number only means something when compared with an earlier one.
    size_t Answers(uint16_t command) const { return std::count(Offered().begin(), Offered().end(), command); }
    // Waits for one more answer than there was at the call. Tables repeat the same command, and a
    // plain check for its presence would be met by the previous row's answer. Call it straight
    // after the send: an answer that was already offered before the call is part of the starting
    // count and does not end the wait.
    bool PumpAnswer(uint16_t command) {
        const size_t before = Answers(command);
        return PumpUntil([&] { return Answers(command) > before; });
    }
    // A reference into the global record, so a write through it is what the screens read next.
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }

    // Milliseconds, and it only grows: the first Restart sets 1001000, the next step 1002000, and
    // so on.
    int64_t m_wall = 1000000;
};

TEST_F(SocialTest, AgreeMovesTheRequestsRecordAndRefuseFreesIt) {
    auto* menu = Register<CCRequestFriendMenu>(CCRequestFriendMenu::kMenuId);
    // Both answers run the same path and differ only in the button and in where the record ends
    // up, so each pass starts from a new server and empty lists.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "refuse");
        Restart();
        // Clears both lists so that the sizes checked below count only the record made here.
        User().DelFriend();
        User().DelRequest();
        // The id is that of the sample account's own request, so the server has a request to
        // answer.
        SOtherUserInfo* request = MakeUser(601, "Stranger");
        User().m_vecRequest.push_back(request);
        // The hub is shown first so that the request screen is opened from it, as a player would
        // do.
        Show("FRIEND");
        Show(CCRequestFriendMenu::kMenuId);
        ASSERT_EQ(menu->GetListButtons().size(), 1u);
        auto* card = static_cast<CCPaperStageButton*>(menu->GetListButtons()[0]);
        menu->OnEnded(card->GetChild(agree ? "AgreeButton" : "RefuseButton"), "");
        // Checked before any frame is pumped: pressing the button marks the requests for a refresh
        // at once, without waiting for the answer.
        EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskRequests);
        ASSERT_TRUE(PumpAnswer(CCRequestFriendMenu::kCmdRequestFriend));
        EXPECT_TRUE(User().m_vecRequest.empty());
        if (agree) {
            ASSERT_EQ(User().m_vecFriend.size(), 1u);
            // Compares pointers. In the refuse pass the same pointer is not used again, because
            // its record is gone by then.
            EXPECT_EQ(User().m_vecFriend[0], request);  // the same record, not a copy
        } else {
            EXPECT_TRUE(User().m_vecFriend.empty());  // and the record is freed
        }
        // The screen rebuilt itself: no request is left.
        EXPECT_TRUE(menu->GetListButtons().empty());
        EXPECT_EQ(menu->GetWarnings().GetTitleKey(), CCRequestFriendMenu::kNoRequests.title);
    }
}

TEST_F(SocialTest, AnswerStatusesOfARequestShowTheirBoxAndKeepTheRequest) {
    auto* menu = Register<CCRequestFriendMenu>(CCRequestFriendMenu::kMenuId);
    const struct {
        int status;
        const char* title;
        const char* text;
    } cases[] = {{5, "", "SpecializationWarning_0029"},
                 {6, "", "SpecializationWarning_0030"},
                 {0, "MainPanelTitleError", "SpecializationWarning_0017"}};
    // One server serves all rows, so each row brings its own status rule and its own request.
    Restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The rule overrides the status of a single answer to command 20, so it is used up by this
        // row and the next one can set another.
        ASSERT_TRUE(TellServer("20 status " + std::to_string(c.status) + " once"));
        SetWallMs(m_wall += 1000);
        // A refused answer keeps its request, so the previous row's record is still in the list.
        // Without this the screen would list two cards and the size check would fail.
        User().DelRequest();
        User().m_vecRequest.push_back(MakeUser(601, "Stranger"));
        Show("FRIEND");
        Show(CCRequestFriendMenu::kMenuId);
        ASSERT_EQ(menu->GetListButtons().size(), 1u);
        menu->OnEnded(static_cast<CCPaperStageButton*>(menu->GetListButtons()[0])->GetChild("AgreeButton"),
                      "");
        ASSERT_TRUE(PumpAnswer(CCRequestFriendMenu::kCmdRequestFriend));
        EXPECT_EQ(menu->GetWarnings().GetTitleKey(), c.title);
        EXPECT_EQ(menu->GetWarnings().GetTextKey(), c.text);
        // Only a successful answer may take the request out of the list; after these statuses the
        // player can still answer it later.
        EXPECT_EQ(User().m_vecRequest.size(), 1u);
        // Its OK leads back to the hub.
        menu->OnEnded(menu->GetWarnings().GetBox(false)->GetOkButton(), "");
        EXPECT_EQ(Manager()->GetCurMenuId(), "FRIEND");
    }
}

// One warning box serves different outcomes here, so title and text are compared in every row that
// opens it: a title left from the row before would show up as a mismatch.
TEST_F(SocialTest, AddFriendStatusesRetitleTheSharedBox) {
    auto* result = Register<CCResultFindFriend>(CCResultFindFriend::kMenuId);
    const struct {
        int status;
        const char* title;  // "" for no box
        const char* text;
    } cases[] = {
        {4, "MainPanelMakeFriendEachOther", "SpecializationWarning_0085"},
        {2, "MainPanelTitleFriendFailed", "SpecializationWarning_0024"},
        {3, "MainPanelTitleFriendFailed", "SpecializationWarning_0025"},
        {5, "MainPanelTitleFriendFailed", "SpecializationWarning_0029"},
        {6, "MainPanelTitleFriendFailed", "SpecializationWarning_0030"},
        {9, "MainPanelTitleError", "SpecializationWarning_0017"},
        {1, "", ""},
    };
    Restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(TellServer("19 status " + std::to_string(c.status) + " once"));
        SetWallMs(m_wall += 1000);
        Show(CCResultFindFriend::kMenuId);
        // The box of the previous row may still be open, and the last row expects it closed after
        // its answer.
        result->GetWarnings().Close();
        result->SetTargetUserId(701);
        // With true, a success leads back to the hub, as the status 1 row shows. The call without
        // an argument further down leaves the return flag false and the screen stays.
        result->SendAddFriend(true);
        ASSERT_TRUE(PumpAnswer(CCResultFindFriend::kCmdAddFriend));
        if (*c.title) {
            ASSERT_TRUE(result->GetWarnings().IsOpen());
            EXPECT_EQ(result->GetWarnings().GetTitleKey(), c.title);
            EXPECT_EQ(result->GetWarnings().GetTextKey(), c.text);
            // A status with a box leaves the result screen current beneath it.
            EXPECT_EQ(Manager()->GetCurMenuId(), CCResultFindFriend::kMenuId);
        } else {
            EXPECT_FALSE(result->GetWarnings().IsOpen());
            EXPECT_EQ(Manager()->GetCurMenuId(), "FRIEND");
        }
    }
    // A success answer to the repeat of a lost request leaves the screen where it is.
    SetWallMs(m_wall += 1000);
    Show(CCResultFindFriend::kMenuId);
    result->SetTargetUserId(701);
    result->SendAddFriend();
    // Read before the answer arrives, because this flag decides what the answer does to the
    // screen.
    EXPECT_FALSE(result->GetReturnFlag());
    ASSERT_TRUE(PumpAnswer(CCResultFindFriend::kCmdAddFriend));
    EXPECT_EQ(Manager()->GetCurMenuId(), CCResultFindFriend::kMenuId);
}

// Nothing fills the recommendations; a card given by hand sends its player's id through the result screen.
TEST_F(SocialTest, TheAddButtonOfARecommendedPlayerSendsTheAddRequestForItsId) {
    // The option makes the server write each request's body to its log, which the last check
    // reads.
    Restart({"--dump-requests"});
    // The recommendation screen does not send by itself; the result screen has to be registered
    // for the request to go out.
    Register<CCResultFindFriend>(CCResultFindFriend::kMenuId);
    auto* menu = Register<CCRecommendFriendMenu>(CCRecommendFriendMenu::kMenuId);
    Show("FRIEND");
    Show(CCRecommendFriendMenu::kMenuId);
    // The four bytes of the id all differ, so the logged body also shows the byte order. The test
    // keeps ownership of the record.
    std::unique_ptr<SOtherUserInfo> record(MakeUser(0x01020304, "Suggested"));
    CCPaperStageButton* card = menu->GetCards().MakeCard(CCRecommendFriendMenu::kMenuId, record.get());
    ASSERT_NE(card, nullptr);
    // The button is attached by hand under the name that the screen looks for on its cards.
    auto* add = popup_parts::Keep(
        card, "AddButton", CCMenuClickButton::create(friend_parts::kSheet, "AddFriendAdd.png", nullptr));
    ASSERT_NE(add, nullptr);
    menu->GetCards().Add(record.get(), card);
    menu->OnEnded(add, "");
    ASSERT_TRUE(PumpAnswer(CCResultFindFriend::kCmdAddFriend));
    ASSERT_NE(Server(), nullptr);
    // In the body 01 01020304 00 the middle four bytes are the id 0x01020304 with its highest byte
    // first; one byte stands before it and one after, which makes six.
    EXPECT_NE(Server()->log().find("request 19, module 5003, 6 body bytes, body 010102030400"),
              std::string::npos)
        << Server()->log();
    // The card was made from the record, so it has to go while the unique_ptr still holds it; the
    // menu itself outlives this function.
    menu->GetCards().DropAll();
}

TEST_F(SocialTest, SearchShowsTheFoundPlayerOrTheNotFoundBox) {
    Restart();
    auto* search = Register<CCFindFriendMenu>(CCFindFriendMenu::kMenuId);
    auto* result = Register<CCResultFindFriend>(CCResultFindFriend::kMenuId);
    Show(CCFindFriendMenu::kMenuId);
    ASSERT_NE(search->GetInput(), nullptr);
    // No player has this id on the local server, while 701 below is one it knows.
    search->GetInput()->SetText("999");
    search->OnEnded(search->GetFindButton(), "");
    ASSERT_TRUE(PumpAnswer(CCFindFriendMenu::kCmdFindUser));
    EXPECT_EQ(search->GetWarnings().GetTitleKey(), CCFindFriendMenu::kNotFound.title);
    // The input field is hidden while the warning is open and comes back with its OK button.
    EXPECT_FALSE(search->GetInput()->GetEditBox()->isVisible());
    search->OnEnded(search->GetWarnings().GetBox(false)->GetOkButton(), "");
    EXPECT_TRUE(search->GetInput()->GetEditBox()->isVisible());

    // The second search uses the same command, so the clock moves on to keep it from counting as a
    // repeat.
    SetWallMs(m_wall += 1000);
    search->GetInput()->SetText("701");
    search->OnEnded(search->GetFindButton(), "");
    ASSERT_TRUE(PumpAnswer(CCFindFriendMenu::kCmdFindUser));
    EXPECT_EQ(Manager()->GetCurMenuId(), CCResultFindFriend::kMenuId);
    ASSERT_NE(search->GetFoundUser(), nullptr);
    // The search hands the id over to the result screen, so that its add button needs no further
    // input.
    EXPECT_EQ(result->GetTargetUserId(), 701u);
    auto* name = dynamic_cast<CCFontShadowEx*>(result->GetCard()->GetChild("FontName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetString(), "Wanderer");
    EXPECT_TRUE(static_cast<CCMenuAnime*>(result->GetCard()->GetChild("AddButton"))->IsShown());
}

// The counterpart of the search test: without a target the card is still built, but its add button
// stays hidden, so there is no request to send for nobody.
TEST_F(SocialTest, ResultScreenWithoutASearchOffersNothingToAdd) {
    auto* result = Register<CCResultFindFriend>(CCResultFindFriend::kMenuId);
    Show(CCResultFindFriend::kMenuId);
    EXPECT_FALSE(result->HasTarget());
    ASSERT_NE(result->GetCard(), nullptr);
    auto* add = dynamic_cast<CCMenuAnime*>(result->GetCard()->GetChild("AddButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsShown());
}

TEST_F(SocialTest, FriendLimitPurchaseNeedsFiftyAndSendsTheCurrentLimit) {
    Restart();
    auto* menu = Register<CCAddFriendCountMenu>(CCAddFriendCountMenu::kMenuId);
    // Just under the price of 50. A balance rounded for the comparison would become 50 and let the
    // purchase through.
    User().m_dPremium = 49.9;
    Show(CCAddFriendCountMenu::kMenuId);
    ASSERT_NE(menu->GetPopup(), nullptr);
    // Taken before the press, so that the last check of this half can prove that no answer to this
    // command came in.
    const size_t before = Answers(CCAddFriendCountMenu::kCmdAddFriendCount);
    menu->OnEnded(menu->GetPopup()->GetOkButton(), "");
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), CCAddFriendCountMenu::kNoPremium.title);
    menu->OnEnded(menu->GetWarnings().GetBox(false)->GetOkButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "RMB_SHOP");
    EXPECT_EQ(Answers(CCAddFriendCountMenu::kCmdAddFriendCount), before);  // nothing was sent

    User().m_dPremium = 320;  // as the server holds it
    // Local and server values have to agree here, because the request carries the current limit.
    // The purchase then adds 5 to the limit, 20 to 25, and takes 50 from the premium, 320 to 270.
    User().m_dFriendLimit = 20;
    Show(CCAddFriendCountMenu::kMenuId);
    menu->OnEnded(menu->GetPopup()->GetOkButton(), "");
    ASSERT_TRUE(PumpAnswer(CCAddFriendCountMenu::kCmdAddFriendCount));
    EXPECT_EQ(User().GetMaxFriendCount(), 25);
    EXPECT_EQ(User().m_dPremium, 270);
    EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");
}

TEST_F(SocialTest, NameRulesCountBytesAndCheckThePremiumBeforeSending) {
    Restart();
    // Loads the word list; without it the banned word row would have nothing to match.
    GameInfo::s_gameInfo.m_dirtyWord.Init();
    auto* menu = Register<CCChangeNameMenu>(CCChangeNameMenu::kMenuId);
    Show(CCChangeNameMenu::kMenuId);
    ASSERT_NE(menu->GetInput(), nullptr);
    // The length rule counts bytes, not letters: the two three-byte letters make 6 bytes and pass,
    // while five plain letters fail. The banned word is 11 bytes long, so only the word list can
    // refuse it.
    const struct {
        const char* name;
        std::string text;
        double premium;
        const char* outcome;  // the warning's title, or "sent"
    } cases[] = {
        {"5 bytes are too few", "Abcde", 500, CCChangeNameMenu::kInvalidName.title},
        {"6 bytes pass", "Abcdef", 500, "sent"},
        {"two three-byte letters pass", "\xE6\x97\xA5\xE6\x9C\xAC", 500, "sent"},
        {"a banned word", "thevillain1", 500, CCChangeNameMenu::kInvalidName.title},
        {"299.9 is too little", "Abcdef", 299.9, CCChangeNameMenu::kNoPremium.title},
        {"300 is enough", "Abcdef", 300, "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallMs(m_wall += 1000);
        menu->GetWarnings().Close();
        menu->GetInput()->SetText(c.text);
        // The client checks its own copy of the balance before sending, so setting it here is
        // enough, whatever the server holds.
        User().m_dPremium = c.premium;
        // A change of the last send time tells whether a request went out, so the rows do not have
        // to wait for an answer.
        const int64_t sentBefore = menu->GetLastSendTime();
        menu->OnEnded(menu->GetOkButton(), "");
        // Made into a string to compare the characters; two const char pointers would compare
        // addresses.
        if (std::string(c.outcome) == "sent") {
            EXPECT_NE(menu->GetLastSendTime(), sentBefore);
            EXPECT_EQ(menu->GetLastAwaitedCommand(), CCChangeNameMenu::kCmdChangeName);
        } else {
            EXPECT_EQ(menu->GetLastSendTime(), sentBefore);
            EXPECT_EQ(menu->GetWarnings().GetTitleKey(), c.outcome);
        }
    }
}

TEST_F(SocialTest, RenameSendsAtMost15BytesOfWholeCharactersAndStoresTheAnswer) {
    Restart();
    auto* menu = Register<CCChangeNameMenu>(CCChangeNameMenu::kMenuId);
    Show(CCChangeNameMenu::kMenuId);
    // The price of 300 leaves 20, the balance checked at the end.
    User().m_dPremium = 320;
    // Eight of these letters are 16 bytes, one over the limit of 15. A cut at 15 would split the
    // last letter, so the name ends after the seventh, at 14 bytes.
    const std::string a = "\xC3\xA4";  // two bytes
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += a;
    menu->GetInput()->SetText(eight);  // 16 bytes
    menu->OnEnded(menu->GetOkButton(), "");
    ASSERT_TRUE(PumpAnswer(CCChangeNameMenu::kCmdChangeName));
    EXPECT_EQ(User().m_strUserName, eight.substr(0, 14));  // seven whole letters, not a half eighth
    EXPECT_EQ(User().m_dPremium, 20);                      // the balance the server answered
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), CCChangeNameMenu::kSuccess.title);
}

TEST_F(SocialTest, PlayerCardCountsEveryFighterAndTruncatesItsNumbers) {
    SGameUserInfo& u = User();
    // The sum runs over the whole bag, so generals from elsewhere must not be in it.
    u.DelBag();
    u.m_teamInfo.m_vecBoard.clear();
    // Type 2 stands between two of type 1: only the first and the third general count towards the
    // fight power.
    const int types[] = {1, 2, 1};
    int expected = 0;
    for (int i = 0; i < 3; ++i) {
        auto* g = new SUserGeneralInfo();
        g->m_nBagId = 100 + i;
        g->m_nType = types[i];
        g->m_nLevel = 5 + i;
        g->m_nSkillLevel = 1;
        // Stars, attack and hp grow with i, so the generals are not interchangeable and leaving
        // one out or counting the wrong one changes the sum.
        g->m_byStar = static_cast<uint8_t>(i + 1);
        g->m_fLevelAttack = 40.0f * (i + 1);
        g->m_fLevelHp = 300.0f * (i + 1);
        u.m_vecBag.push_back(new SUserBagGeneralInfo(g));
        if (types[i] == 1) expected += g->GetFightPower();
    }
    // Guards the next check, which would also hold for two zeros.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(CCPlayerInfoPopUp::FightPower(u), expected);  // no general stands in a team

    // Fractions above one half tell truncation from rounding: 1234.9 has to read 1234, not 1235,
    // and 7.6 has to read 7, not 8.
    u.m_dMoney = 1234.9;
    u.m_dBattleClear = 7.6;
    CCPlayerInfoPopUp* card = CCPlayerInfoPopUp::create(Manager()->GetLayer(EPRIORITY_UI_10), Manager());
    // The labels are read only after the card has moved in.
    card->OnMoveIn();
    ASSERT_NE(card->GetLabel("InfoPopUp_PlayerGold"), nullptr);
    EXPECT_EQ(card->GetLabel("InfoPopUp_PlayerGold")->GetString(), "1234");
    EXPECT_EQ(card->GetLabel("InfoPopUp_CleanOutCard")->GetString(), "7");
    EXPECT_EQ(card->GetLabel("InfoPopUp_PlayerBattle")->GetString(), std::to_string(expected));
    EXPECT_EQ(card->GetLabel("InfoPopUp_PlayerName")->GetString(), u.m_strUserName);
    // The card was created directly and not registered as a menu, so the test deletes it itself.
    delete card;
}

}  // namespace

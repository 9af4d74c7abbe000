// The game-master screens against the local server: each command sent with its two texts and its answer
// shown; sub-commands outside 1 to 7 and values over 9 bytes never leave; stray answers change nothing;
// the other menu's entry for the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuHarness.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/gm/CCGmAddGeneralMenu.h"
#include "menu/gm/CCGmAddMoneyMenu.h"
#include "menu/gm/CCGmAddRmbMenu.h"
#include "menu/gm/CCGmAddTopupMenu.h"
#include "menu/gm/CCGmDelGeneralMenu.h"
#include "menu/gm/CCGmSetGuideMenu.h"
#include "menu/gm/CCGmSetLevMenu.h"
#include "menu/gm/CCGmSystemMenu.h"
#include "menu/social/other/CCOtherMenu.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// Sets up the pictures, the menu back and the GM list on top of the shared harness. The tests
// reach the screens by id through the manager and drive them either against a local server or with
// packets made by hand.
class GmToolsTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainFriend", {{"FriendSearchPanel.png", 400, 200},
                                {"FriendSearchPanelWrite.png", 300, 40},
                                {"SearchFriend.png", 100, 40}});
        AddAtlas("FrameStage", {{"FrameStageSmallPaper.png", 500, 100}});
        AddAtlas("MainOther", {{"FrameOtherPaper.png", 500, 100}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        AddAtlas("MainUI", {{"MainFrameTop.png", 640, 120},
                            {"MainTitlePanel.png", 400, 60},
                            {"MainFrameBottom.png", 640, 112},
                            {"MainFrameBottomRoll.png", 640, 40},
                            {"MainFrameTopAdd.png", 40, 40},
                            {"MainFrameTopVipGray.png", 60, 60},
                            {"MainButtonBack.png", 80, 40}});
        Manager()->InitMenuBack();
        Register<menutest::RecordingMenu>("OTHER");
        // Only the list is registered here. The seven command screens come along with it, which is
        // why Screen can find them.
        m_pList = Register<CCGmSystemMenu>(CCGmSystemMenu::kMenuId);
    }
    // Gives null both for an id that is not registered and for a menu that is not a GM screen.
    CCGmBaseMenu* Screen(const std::string& id) const {
        return dynamic_cast<CCGmBaseMenu*>(Manager()->GetGameMenu(id));
    }
    size_t Answers() const { return std::count(Offered().begin(), Offered().end(), CCGmBaseMenu::kCmdGm); }
    // Waits for one more GM answer than there were at the time of the call, so answers to earlier
    // commands cannot satisfy it. It is called right after a send, before anything else is pumped.
    bool PumpAnswer() {
        const size_t before = Answers();
        return PumpUntil([&] { return Answers() > before; });
    }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }

    CCGmSystemMenu* m_pList = nullptr;
};

TEST_F(GmToolsTest, ListRegistersTheSevenScreensAndOffersThemInIdOrder) {
    const char* ids[] = {"GM_ADD_GENERAL", "GM_ADD_MONEY", "GM_ADD_RMB", "GM_ADD_TOPUP",
                         "GM_DEL_GENERAL", "GM_SET_GUIDE", "GM_SET_LEV"};
    // Fatal on failure, because the loop below indexes all seven entries.
    ASSERT_EQ(m_pList->GetListButtons().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_NE(Screen(ids[i]), nullptr);
        auto* entry = static_cast<CCPaperStageButton*>(m_pList->GetListButtons()[i]);
        EXPECT_EQ(entry->GetTargetId(), ids[i]);
        auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word"));
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->GetString(), m_pList->GetLabels().at(ids[i]));
    }
    // The sub-command number is separate from the place in the list: GM_SET_LEV is the last entry
    // but has number 4.
    EXPECT_EQ(m_pList->GetSubCommandIds().at(4), "GM_SET_LEV");
}

TEST_F(GmToolsTest, EachCommandIsCarriedOutByTheServerAndItsAnswerShown) {
    ASSERT_TRUE(StartServer());
    // Read once the server has started. The rows below use it as a player the server knows, so
    // that the lookup gets as far as the general.
    const std::string self = User().m_strLoginText2;
    // The delete and add rows come in pairs: an unknown player is reported first, and with a known
    // player the missing general is reported instead.
    const struct {
        const char* id;
        std::string first, second;
        const char* text;
    } cases[] = {
        {CCGmAddRmbMenu::kMenuId, "100", "", "成功"},
        {CCGmSetLevMenu::kMenuId, "12", "", "成功"},
        {CCGmAddMoneyMenu::kMenuId, "5000", "", "成功"},
        {CCGmAddTopupMenu::kMenuId, "60", "", "成功"},
        {CCGmSetGuideMenu::kMenuId, "9", "", "成功"},
        {CCGmSetGuideMenu::kMenuId, "", "", "异常"},  // an empty value leaves as a text of length 0
        {CCGmDelGeneralMenu::kMenuId, "999999999", "1", "未找到玩家"},
        {CCGmDelGeneralMenu::kMenuId, self, "1", "未找到武将"},
        {CCGmAddGeneralMenu::kMenuId, "1", "1", "未找到玩家"},
        {CCGmAddGeneralMenu::kMenuId, self, "77", "未找到武将"},
    };
    int64_t wall = 1000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.first);
        SetWallMs(wall += 1000);  // never a quick repeat of the last request
        Show(c.id);
        CCGmBaseMenu* screen = Screen(c.id);
        ASSERT_NE(screen, nullptr);
        // Both boxes are written in every row, since some screens are used twice and would
        // otherwise keep the earlier values.
        screen->GetFirstInput()->SetText(c.first);
        screen->GetSecondInput()->SetText(c.second);
        screen->OnEnded(screen->GetSendButton(), "");
        ASSERT_TRUE(PumpAnswer());
        ASSERT_TRUE(screen->GetWarnings().IsOpen());
        EXPECT_EQ(screen->GetWarnings().GetTitleKey(), CCGmBaseMenu::kResultTitle);
        EXPECT_EQ(screen->GetWarnings().GetTextKey(), c.text);
        // Closed so that an open box in a later row on the same screen can only come from that
        // row's answer.
        screen->GetWarnings().Close();
    }
    // The server's own record of the account took the commands; the client only shows the answers.
    const std::string log = Server()->log();
    // The log gives the sub-command and then its result: 3 is the add-rmb command and 1 is
    // success, the same pair as the body {3, 1} in the test of stray answers.
    EXPECT_NE(log.find("gm 3 -> 1"), std::string::npos);
    EXPECT_NE(log.find("gm 7 -> 0"), std::string::npos);
    EXPECT_NE(log.find("top-up total raised by 60"), std::string::npos);
}

TEST_F(GmToolsTest, OutOfRangeSubCommandsAndLongValuesAreRefusedBeforeSending) {
    ASSERT_TRUE(StartServer());
    CCGmBaseMenu* screen = Screen(CCGmAddRmbMenu::kMenuId);
    ASSERT_NE(screen, nullptr);
    Show(CCGmAddRmbMenu::kMenuId);
    screen->GetFirstInput()->SetText("1");
    // 0 and 8 lie just outside the valid range, and 255 is the largest value the one-byte
    // parameter can hold.
    for (const int sub : {0, 8, 255}) {
        SCOPED_TRACE(sub);
        EXPECT_FALSE(screen->SendGmCommand(static_cast<uint8_t>(sub)));
    }
    // Each box in turn holds ten bytes while the other is acceptable, so both are shown to be
    // checked.
    for (const bool firstBox : {true, false}) {
        screen->GetFirstInput()->SetText(firstBox ? "1234567890" : "1");
        screen->GetSecondInput()->SetText(firstBox ? "" : "1234567890");
        EXPECT_FALSE(screen->SendGmCommand(CCGmAddRmbMenu::kSubCommand));
    }
    // A refused command must not leave the screen waiting for an answer that will never come.
    EXPECT_EQ(screen->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    // Typing stops at nine bytes, so a typed value is always sent.
    screen->GetFirstInput()->SetText("");
    // The text goes in through the edit box, as typing does, and 11 characters are cut to 9.
    // SetText above put in ten without being cut, so the check before sending is still needed.
    screen->GetFirstInput()->GetEditBox()->insertText("12345678901");
    EXPECT_EQ(screen->GetFirstInput()->GetText(), "123456789");
    screen->GetSecondInput()->SetText("");
    EXPECT_TRUE(screen->SendGmCommand(CCGmAddRmbMenu::kSubCommand));
    ASSERT_TRUE(PumpAnswer());
    // Looked up only after a valid command has been answered, so that a refused one, had it been
    // sent earlier, would have had time to reach the log.
    EXPECT_EQ(Server()->log().find("gm 0"), std::string::npos);
    EXPECT_EQ(Server()->log().find("gm 8"), std::string::npos);
}

TEST_F(GmToolsTest, StrayOrShortAnswersChangeNothing) {
    // The first byte of the body is the sub-command, which picks the screen, and the second is the
    // result. With a valid sub-command but no result, as in {3}, the screen still opens its box,
    // with the error text.
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        bool shown;
        const char* text;
    } cases[] = {
        {"sub-command 0", {0, 1}, false, ""},
        {"sub-command 8", {8, 1}, false, ""},
        {"empty", {}, false, ""},
        {"no result byte", {3}, true, "异常"},
        {"add rmb done", {3, 1}, true, "成功"},
        {"del general, no player", {1, 2}, true, "未找到玩家"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both boxes are closed first, or one left open by the row before would count as shown.
        for (const char* id : {CCGmAddRmbMenu::kMenuId, CCGmDelGeneralMenu::kMenuId})
            Screen(id)->GetWarnings().Close();
        SocketPacket packet;
        packet.SetCommand(CCGmBaseMenu::kCmdGm);
        // The data pointer of an empty vector may be null, so nothing is appended and the packet
        // keeps an empty body.
        if (!c.body.empty()) packet.append(c.body.data(), c.body.size());
        // Handed straight to the list, which passes it on to the right screen; no server is
        // started in this test.
        m_pList->RecvPacket(&packet);
        const bool rmb = Screen(CCGmAddRmbMenu::kMenuId)->GetWarnings().IsOpen();
        const bool del = Screen(CCGmDelGeneralMenu::kMenuId)->GetWarnings().IsOpen();
        EXPECT_EQ(rmb || del, c.shown);
        if (c.shown) {
            CCGmBaseMenu* screen = Screen(rmb ? CCGmAddRmbMenu::kMenuId : CCGmDelGeneralMenu::kMenuId);
            EXPECT_EQ(screen->GetWarnings().GetTextKey(), c.text);
        }
    }
}

TEST_F(GmToolsTest, OtherMenuEntryOpensTheList) {
    auto* other = CCOtherMenu::create(Manager());
    // The menu may have entries of its own, so the test checks for one more than before and looks
    // at the last.
    const size_t before = other->GetListButtons().size();
    other->AddGmSystem();
    ASSERT_EQ(other->GetListButtons().size(), before + 1);
    auto* entry = static_cast<CCPaperStageButton*>(other->GetListButtons().back());
    EXPECT_EQ(entry->GetTargetId(), CCGmSystemMenu::kMenuId);
    auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GetString(), "你懂的");
    delete other;
}

}  // namespace

// The other menu's entries and its platform watchdog, the settings switches and their file, and the
// picture panel the duel menu opens.
#include <gtest/gtest.h>

#include <string>

#include "ManagerTest.h"
#include "foundation/CCGameConfig.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/social/CBroadcastPanel.h"
#include "menu/social/lotteries/CCLotteryMenu.h"
#include "menu/social/other/CCOtherMenu.h"
#include "menu/social/other/CCSetingMenu.h"
#include "menu/social/other/CCUserHelperMenu.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/social/CGamePopupPanel.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/numbers/CCMainTipNum.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

using menutest::ManagerTest;

// Tests built on this fixture work on process-wide state: the config and audio in
// GameInfo::s_gameInfo, the PlatformController instance and the static logout flag in MenuManger.
// SetUp brings the config and the flag to a known start and TearDown puts the rest back, so no
// test depends on which one ran before it.
class OtherMenuTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        AddAtlas("MainOther", {{"TitleOther.png", 200, 50},
                               {"FrameOtherPaper.png", 500, 100},
                               {"TitleSetting.png", 200, 50},
                               {"TitleHelper.png", 200, 50},
                               {"PanelSetting.png", 500, 400},
                               {"PanelSettingRight.png", 40, 30}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64}, {"MainPanelButtonOK.png", 120, 50}});
        AddAtlas("MainDuel", {{"DuelRankWordPanel.png", 400, 300}});
        Config().Init();
        Config().ResetConfig();
        // Kept because the watchdog test overwrites the login state of the shared instance.
        m_savedState = PlatformController::getInstance()->m_nLoginState;
        MenuManger::s_bUnLoginChangeScene = false;
    }
    // This also runs after a failed ASSERT has left a test early, for instance while the settings
    // test still has the sound switched off.
    void TearDown() override {
        PlatformController::getInstance()->m_nLoginState = m_savedState;
        MenuManger::s_bUnLoginChangeScene = false;
        GameInfo::s_gameInfo.m_audio.SetMusic(true);
        GameInfo::s_gameInfo.m_audio.SetSound(true);
        ManagerTest::TearDown();
    }
    static CCGameConfig& Config() { return GameInfo::s_gameInfo.m_gameConfig; }
    // The settings file as a fresh start reads it.
    static std::string Saved(const std::string& key) {
        // A separate config object is used so that only what reached the file counts. Reading
        // Config() instead would also accept a value that was changed in memory and never saved.
        CCGameConfig fresh;
        fresh.Init();
        fresh.InitConfig();
        return fresh.GetValue(key);
    }
    // Gives null when "OTHER" is not registered or has another type, so call it only after
    // Build().
    CCOtherMenu* Other(MenuManger& m) { return dynamic_cast<CCOtherMenu*>(m.GetGameMenu("OTHER")); }

    int m_savedState = 0;
};

TEST_F(OtherMenuTest, EntriesFollowTheTableAndTheirTargets) {
    MenuManger& m = Build();
    CCOtherMenu* other = Other(m);
    ASSERT_NE(other, nullptr);
    // One entry per sample row, each bound to "OTHER" and opening its target.
    ASSERT_EQ(other->GetListButtons().size(), 5u);
    // Only the first table row is checked in detail. It already counts as a change button, unlike
    // the entries that AddOtherFunction makes further down.
    auto* first = dynamic_cast<CCPaperStageButton*>(other->GetListButtons()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwnerId(), "OTHER");
    EXPECT_EQ(first->GetTargetId(), "SETING");
    EXPECT_TRUE(first->IsChange());
    EXPECT_NE(first->GetChild("Word"), nullptr);

    struct Case {
        const char* target;
        bool logsOut;
        const char* menuAfter;  // the current menu after the press
    };
    // A logout raises the flag and resets the id but leaves the current menu alone, which is why
    // CHANGE_ACCOUNT still expects "OTHER".
    for (const Case c :
         {Case{"SETING", false, "SETING"}, Case{"DruvBBS", false, "OTHER"}, Case{"GAME_BBS", false, "OTHER"},
          Case{"SUPPORT", false, "OTHER"}, Case{"CHANGE_ACCOUNT", true, "OTHER"}}) {
        SCOPED_TRACE(c.target);
        // Every case needs the same start: the SETING case leaves another menu current, and a
        // logout leaves the flag raised and the id at "nil".
        m.OnChangeMenu(m.GetCurMenuId(), "OTHER");
        m.SetCurMenuId("OTHER");
        MenuManger::s_bUnLoginChangeScene = false;
        Config().SetValue("id", "player-7");
        // The second argument selects the action; the logout test passes "out" as the first and
        // still logs out. Taking the entry with back() relies on new entries being appended to the
        // list.
        other->AddOtherFunction(c.target, c.target);
        auto* entry = dynamic_cast<CCPaperStageButton*>(other->GetListButtons().back());
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsChange());  // a plain entry opens nothing until it is pressed
        entry->OnEnded();
        EXPECT_EQ(m.GetCurMenuId(), c.menuAfter);
        EXPECT_EQ(MenuManger::s_bUnLoginChangeScene, c.logsOut);
        EXPECT_EQ(Config().GetValue("id"), c.logsOut ? "nil" : "player-7");
    }
}

TEST_F(OtherMenuTest, LogoutLeavesTheSettingsAtTheirDefaults) {
    MenuManger& m = Build();
    // "7" differs from all the defaults expected below ("nil", "0" and "1"), so a key that was not
    // reset shows up. The values are saved first, so the logout has to rewrite the file and not
    // just the memory. The key really is spelled "muisc"; the settings test reads the same
    // spelling.
    for (const char* key : {"id", "auto", "muisc", "sound", "area_id"}) Config().SetValue(key, "7");
    ASSERT_TRUE(Config().SaveConfig());
    Other(m)->AddOtherFunction("out", "CHANGE_ACCOUNT");
    static_cast<CCPaperStageButton*>(Other(m)->GetListButtons().back())->OnEnded();
    EXPECT_TRUE(MenuManger::s_bUnLoginChangeScene);
    // The next start neither logs in by itself nor remembers the account or area; music and sound are on.
    EXPECT_EQ(Saved("id"), "nil");
    EXPECT_EQ(Saved("auto"), "0");
    EXPECT_EQ(Saved("area_id"), "nil");
    EXPECT_EQ(Saved("muisc"), "1");
    EXPECT_EQ(Saved("sound"), "1");
}

TEST_F(OtherMenuTest, WatchdogLogsOutOnceWhenThePlatformLoginEnds) {
    MenuManger& m = Build();
    CCOtherMenu* other = Other(m);
    PlatformController* platform = PlatformController::getInstance();
    ASSERT_NE(platform->m_nChannelId, 0);
    // The watchdog must first see a logged-in frame, since it reacts to the login ending. Five
    // steady frames must not raise the flag.
    platform->m_nLoginState = CCOtherMenu::kPlatformLoggedIn;
    for (int i = 0; i < 5; ++i) other->FixedUpdate();
    EXPECT_FALSE(MenuManger::s_bUnLoginChangeScene);

    platform->m_nLoginState = 0;
    other->FixedUpdate();
    EXPECT_TRUE(MenuManger::s_bUnLoginChangeScene);
    // Later frames in the same state do not reset the settings again.
    Config().SetValue("id", "player-7");
    // The flag is still up from the first logout and can't show a second one. The id can: another
    // reset would turn "player-7" into "nil".
    for (int i = 0; i < 5; ++i) other->FixedUpdate();
    EXPECT_EQ(Config().GetValue("id"), "player-7");

    // Logged in again and out again: one more logout.
    platform->m_nLoginState = CCOtherMenu::kPlatformLoggedIn;
    // This frame lets the watchdog notice the new login. Without it the state would pass from 0 to
    // 5 with no login in between, and no second logout would be due.
    other->FixedUpdate();
    // 5 instead of 0 shows that leaving kPlatformLoggedIn is what counts, not reaching one
    // particular value.
    platform->m_nLoginState = 5;
    other->FixedUpdate();
    EXPECT_EQ(Config().GetValue("id"), "nil");
}

TEST_F(OtherMenuTest, SettingsSwitchesAreSavedAndSurviveARestart) {
    MenuManger& m = Build();
    auto* seting = dynamic_cast<CCSetingMenu*>(m.GetGameMenu("SETING"));
    ASSERT_NE(seting, nullptr);
    // Music and sound start in opposite states, so a screen that mixed up the two switches or
    // their picks would fail. They are set before the screen opens because it has to show them on
    // entry.
    GameInfo::s_gameInfo.m_audio.SetMusic(true);
    GameInfo::s_gameInfo.m_audio.SetSound(false);
    m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), "SETING"));
    EXPECT_EQ(seting->GetMenuId(), "SETING");
    EXPECT_TRUE(seting->IsMusic());
    EXPECT_FALSE(seting->IsSound());
    ASSERT_NE(seting->GetMusicPick(), nullptr);
    EXPECT_TRUE(seting->GetMusicPick()->IsShown());
    EXPECT_FALSE(seting->GetSoundPick()->IsShown());

    // One press has to change the audio state, the pick and the saved file together. The file
    // value for music goes to "0" here and back to "1" with the second press below.
    seting->GetMusicButton()->OnEnded();
    EXPECT_FALSE(GameInfo::s_gameInfo.m_audio.IsMusicOn());
    EXPECT_FALSE(seting->GetMusicPick()->IsShown());
    EXPECT_EQ(Saved("muisc"), "0");
    EXPECT_EQ(m.GetCurMenuId(), "SETING");  // the switch opens no other menu

    seting->GetSoundButton()->OnEnded();
    EXPECT_TRUE(GameInfo::s_gameInfo.m_audio.IsSoundOn());
    EXPECT_TRUE(seting->GetSoundPick()->IsShown());
    EXPECT_EQ(Saved("sound"), "1");

    seting->GetMusicButton()->OnEnded();
    EXPECT_TRUE(GameInfo::s_gameInfo.m_audio.IsMusicOn());
    EXPECT_EQ(Saved("muisc"), "1");
}

TEST_F(OtherMenuTest, TheHelpScreenShowsItsTitleAndItsBackButtonLeadsToTheOtherMenu) {
    // Added before Build() because the title and the back button must already exist, though
    // hidden, once the menus are built.
    AddAtlas("MainUI", {{"ButtonTitlePanel.png", 400, 60}, {"MainButtonBack.png", 80, 60}});
    MenuManger& m = Build();
    auto* help = dynamic_cast<CCUserHelperMenu*>(m.GetGameMenu("HELPER"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetTopTitle(), nullptr);
    ASSERT_NE(help->GetBackButton(), nullptr);
    EXPECT_FALSE(help->GetTopTitle()->IsShown());  // hidden until the screen opens
    EXPECT_FALSE(help->GetBackButton()->IsShown());
    m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), "HELPER"));
    EXPECT_EQ(help->GetMenuId(), "HELPER");
    EXPECT_TRUE(help->GetTopTitle()->IsShown());
    EXPECT_TRUE(help->GetBackButton()->IsShown());
    EXPECT_TRUE(m.GetTitlePanel()->IsShown());

    // The press alone has to switch the current menu and hide both parts; the test makes no
    // SetCurMenuId call here.
    help->GetBackButton()->OnEnded();
    EXPECT_EQ(m.GetCurMenuId(), "OTHER");
    EXPECT_FALSE(help->GetTopTitle()->IsShown());
    EXPECT_FALSE(help->GetBackButton()->IsShown());
}

TEST_F(OtherMenuTest, PanelsOpenAndTheirOkHidesThem) {
    MenuManger& m = Build();
    CGamePopupPanel* picture = CGamePopupPanel::create("MainDuel", "DuelRankWordPanel.png", m.GetLayer(10));
    CBroadcastPanel* broadcast = CBroadcastPanel::create(m.GetLayer(10));
    ASSERT_NE(picture->GetOkButton(), nullptr);
    ASSERT_NE(broadcast->GetOkButton(), nullptr);
    EXPECT_FALSE(picture->IsShow());
    EXPECT_FALSE(picture->GetPicture()->IsShown());
    // The offset scales with the picture's height: DuelRankWordPanel.png is registered as 400 by
    // 300, so the button sits at -0.43 * 300 = -129.
    EXPECT_FLOAT_EQ(picture->GetOkButton()->GetLocalPositionY(), -0.43f * 300);

    picture->OnMoveIn();
    broadcast->OnMoveIn();
    EXPECT_TRUE(picture->GetPicture()->IsShown());
    EXPECT_TRUE(picture->GetOkButton()->IsShown());
    picture->GetOkButton()->OnEnded();
    broadcast->GetOkButton()->OnEnded();
    EXPECT_FALSE(picture->IsShow());
    EXPECT_FALSE(picture->GetPicture()->IsShown());
    EXPECT_FALSE(broadcast->IsShow());
    // The test gives up its panels with release(), one call for each create(), and must not touch
    // the pointers afterwards.
    picture->release();
    broadcast->release();

    // Without a layer the panel is still safe to open and close.
    CGamePopupPanel* bare = CGamePopupPanel::create("MainDuel", "DuelRankWordPanel.png", nullptr);
    bare->OnMoveIn();
    bare->OnMoveOut();
    bare->release();
}

TEST_F(OtherMenuTest, OldLotteryHubListsItsRowsWithTheDrawsThePlayerCanPay) {
    AddAtlas("FrameLottery", {{"TitleLottery.png", 200, 50}});
    AddAtlas("MainTipNum", {{"MainTipNum0.png", 20, 20},
                            {"MainTipNum1.png", 20, 20},
                            {"MainTipNum2.png", 20, 20},
                            {"MainTipNum3.png", 20, 20}});
    MenuManger& m = Build();
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // The amounts leave a remainder on purpose. At 100 points a draw, 399 pays for three with 99
    // left over, so rounding up would wrongly show 4. They are set before create() because the
    // badges are checked before the hub first moves in.
    user.m_dLotteryPoints = 399;  // three friend-point draws
    user.m_dPremium = 560;        // two premium draws
    // This hub is made directly, not fetched from the manager, and the test deletes it itself. The
    // rows reference below points into the hub and ends with it.
    CCLotteryMenu* hub = CCLotteryMenu::create(&m);
    const std::vector<CCListButton*>& rows = hub->GetListButtons();
    // Has to stop the test on a mismatch, as the loop uses the row index to read the three-element
    // cases table.
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char* target;
        const char* badge;  // null: hidden
    } cases[] = {
        {"LOTTERY_NORMAL", "MainTipNum3.png"}, {"LOTTERY_GOD", "MainTipNum2.png"}, {"LOTTERY_PVP", nullptr}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].target);
        auto* entry = dynamic_cast<CCPaperStageButton*>(rows[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetOwnerId(), "LOTTERY");
        EXPECT_EQ(entry->GetTargetId(), cases[i].target);
        EXPECT_NE(entry->GetChild("Word"), nullptr);
        // The badge child must exist on every row, even LOTTERY_PVP, where it is only hidden.
        auto* tip = dynamic_cast<CCMainTipNum*>(entry->GetChild("TipNum"));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->IsShown(), cases[i].badge != nullptr);
        if (cases[i].badge) {
            // The whole list is compared, so a one-digit count must use exactly one frame.
            EXPECT_EQ(tip->GetFrameNames(), std::vector<std::string>{cases[i].badge});
        }
    }
    // The badges follow the purse each time the hub moves in.
    user.m_dLotteryPoints = 99;
    // 99 points no longer pay for a draw, so the badge that showed 3 has to disappear, not show 0.
    hub->OnMoveIn();
    EXPECT_FALSE(dynamic_cast<CCMainTipNum*>(rows[0]->GetChild("TipNum"))->IsShown());
    hub->OnMoveOut();
    delete hub;
}

}  // namespace

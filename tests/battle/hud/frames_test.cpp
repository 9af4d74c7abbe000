// The failure frame (nothing in the battle opens it, so the test does), its revive query and its locks, the
// exit frame reached from the pause button, and the music and sound switches, all pressed through the game
// layers' touch dispatch; the frames' exits and their scene-entry types.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleButton.h"
#include "battle/hud/frames/CCBattleExitFrame.h"
#include "battle/hud/frames/CCBattleFailedFrameEx.h"
#include "battle/hud/frames/CCBattleFailedReliveQuery.h"
#include "battle/hud/frames/CCBattleLock.h"
#include "battle/hud/CCBattlePause.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "foundation/CCAudioEx.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CLevUnLockTabel.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "engine/Label.h"
#include "support/UiTest.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// The locks of the practice and rebirth shortcuts; the ids the frame reads. Rows the table has already
// are kept as they are.
const char kUnlockRows[] =
    "ID,Details,UnlockLv,UnitPic,PlistPic,LockPic,LockPist,TargetType\n"
    "10,Battle/Rebirth,20,FrameLockText,BattleUI,FrameLock,BattleUI,0\n"
    "11,Battle/Practice,30,FrameLockText,BattleUI,FrameLock,BattleUI,0\n";

// Gives the frames that SetUp registers under "BattleUI", as name, width and height. The names
// have to match those the frames and the unlock rows ask for. The sizes matter as well, because
// the tests press by position and a button without a picture has no area to hit.
std::vector<uitest::FrameDef> Pictures() {
    std::vector<uitest::FrameDef> frames = {
        {"BattlePanel.png", 468, 396},
        {"BattleFailedPanel.png", 468, 600},
        {"FrameLock.png", 120, 60},
        {"FrameLockText.png", 120, 40},
        {"BattlePanelWordSetting.png", 300, 100},
        {"BattlePanelWordSettingRight.png", 40, 30},
    };
    // Each button needs two frames, one at rest and one with the "Click" suffix for the pressed
    // look. Eleven names give 22 frames, with the six above 28.
    for (const char* button :
         {"BattleFailedButtonRebirth", "BattleFailedButtonGiveup", "BattleFailedPanelRebirth",
          "BattleFailedPanelUpgrade", "BattleFailedPanelPractice", "BattlePanelButtonCannel",
          "BattlePanelButtonOK", "BattlePanelButtonShop", "BattlePanelButtonGoon", "BattlePanelButtonQuit",
          "BattleButtonPause"}) {
        frames.push_back({std::string(button) + ".png", 100, 50});
        frames.push_back({std::string(button) + "Click.png", 100, 50});
    }
    return frames;
}

// Fixture for the frame tests. It fills the unlock table and the pictures before a test opens a
// battle. Of the global user data it keeps and restores the level alone, so a test that changes
// premium or the audio switches sets them again itself at its end.
class FrameTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string rows = kUnlockRows;
        // Encryption works in place on the copy, so what Load gets through the pointer is the
        // encrypted text and not kUnlockRows itself.
        QvoFileUtil::Encryption(rows);
        CLevUnLockTabel& unlock = CGameTable::s_gameTable.m_MainUnlockInfo;
        ASSERT_TRUE(unlock.Load(unlock.GetFileName(), &rows));
        H().AddPictures("BattleUI", Pictures());
        // GameInfo outlives the test, so the level is kept here before a test body can change it.
        m_level = GameInfo::s_gameInfo.m_userInfo.m_dLevel;
    }
    void TearDown() override {
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = m_level;
        BattleTest::TearDown();
    }
    // Reads the level from the loaded table and not from the 20 and 30 in kUnlockRows, since a row
    // that was there before keeps its own level. A row that is not found gives 0, which drops out
    // of the std::max below.
    static int UnlockLevel(const char* row) {
        const auto* r = FindRow<CLevUnLockTabel>(CGameTable::s_gameTable.m_MainUnlockInfo, row);
        return r ? r->m_nUnlockLv : 0;
    }
    // Looked up on each call because the tests open several battles; a HUD pointer kept from
    // before an Open would belong to the earlier battle.
    BattleUIManager* Hud() { return H().Manager()->GetBattleUIManager(); }
    // Presses and releases with the default finger at the node's rendered centre, so the touch
    // takes the way through the layer's dispatch. The ASSERT leaves only this helper: with a null
    // node the failure is recorded, no touch is sent and the test body runs on.
    void Tap(const CCTransform* w) {
        ASSERT_NE(w, nullptr);
        H().Touch(0, w->GetRenderPositionX(), w->GetRenderPositionY());
        H().Touch(2, w->GetRenderPositionX(), w->GetRenderPositionY());
    }
    // A button takes touches while it is in its layer's transform set, and that membership is what
    // the tests read. A null node counts as not touchable.
    static bool Touchable(CCAnimeEx* node) {
        return node && node->GetLayer()->GetTransformSet()->count(node) != 0;
    }
    double m_level = 0;
};

// Runs the failure frame twice over. At a level that opens every shortcut, each exit must store
// its own entry type and ask for the scene change; one level below the lower of the two locks, the
// same places must swallow the press.
TEST_F(FrameTest, TheFailureFramesExitsGiveTheirSceneEntryTypesAndItsLocksHoldTheirButtons) {
    // One way out of the failure frame. The button is a function of the frame because each case
    // opens a new battle, so no button pointer exists yet when the list is built.
    struct Exit {
        const char* name;
        std::function<CCTransform*(CCBattleFailedFrameEx*)> button;
        int16_t entry;
    };
    const std::vector<Exit> exits = {
        {"give up", [](CCBattleFailedFrameEx* f) { return f->GetNode("m_pCancel"); },
         CCBattleButton::kEntryCampaignMap},
        {"strengthen", [](CCBattleFailedFrameEx* f) { return f->GetUpgrade(); },
         CCBattleButton::kEntryStrengthen},
        {"practice", [](CCBattleFailedFrameEx* f) { return f->GetPractice(); },
         CCBattleButton::kEntryPractice},
        {"rebirth", [](CCBattleFailedFrameEx* f) { return f->GetRebirth(); }, CCBattleButton::kEntryRebirth},
    };
    // Unlocked: every shortcut leaves with its own type.
    GameInfo::s_gameInfo.m_userInfo.m_dLevel =
        std::max({UnlockLevel("1"), UnlockLevel("10"), UnlockLevel("11")});
    // A pressed exit ends the battle by setting s_bChangeScene, so every exit gets a battle of its
    // own.
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        CCBattleFailedFrameEx* frame = Hud()->GetBattleFailedFrame();
        // The level has to be set before Open: whether a lock exists is already settled here,
        // before Display.
        EXPECT_EQ(frame->GetPracticeLock(), nullptr);
        frame->Display();
        EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
        ASSERT_NE(frame->GetPremiumLabel(), nullptr);
        ASSERT_NE(frame->GetReliveLabel(), nullptr);
        // Cleared to -1 so that the entry type stored by the previous case can't pass for this
        // one's.
        GameInfo::s_gameInfo.m_sBattleResult = -1;
        Tap(e.button(frame));
        EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, e.entry);
        EXPECT_TRUE(BattleManager::s_bChangeScene);
    }

    // Below the unlock levels of rows 10 and 11 the locks cover practice and rebirth: a press shows the
    // lock's text while held and leaves nothing.
    GameInfo::s_gameInfo.m_userInfo.m_dLevel = std::min(UnlockLevel("10"), UnlockLevel("11")) - 1;
    // With levels 20 and 30 in the table the user now stands at 19, below both, so this battle is
    // built with both locks.
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCBattleFailedFrameEx* frame = Hud()->GetBattleFailedFrame();
    // Both locks are tried in one battle. Hide at the end of each turn brings the pause state back
    // to kPauseNone, so the second turn starts like the first.
    for (CCBattleLock* lock : {frame->GetPracticeLock(), frame->GetRebirthLock()}) {
        ASSERT_NE(lock, nullptr);
        frame->Display();
        // The lock has to lie over the button it holds; the pointer comparison picks practice or
        // rebirth as its partner.
        EXPECT_FLOAT_EQ(lock->GetRenderPositionX(),
                        (lock == frame->GetPracticeLock() ? frame->GetPractice() : frame->GetRebirth())
                            ->GetRenderPositionX());
        GameInfo::s_gameInfo.m_sBattleResult = -1;
        // Down and up are sent separately here, not through Tap, because the text has to be looked
        // at while the finger is still down.
        H().Touch(0, lock->GetRenderPositionX(), lock->GetRenderPositionY());
        ASSERT_NE(lock->GetText(), nullptr);
        EXPECT_NE(lock->GetText()->GetSprite(), nullptr);  // the text shows while held
        H().Touch(2, lock->GetRenderPositionX(), lock->GetRenderPositionY());
        // The text object outlives the release, only its sprite goes, so GetText can still be
        // followed here.
        EXPECT_EQ(lock->GetText()->GetSprite(), nullptr);
        // The touch hit the place where the shortcut button lies too. The untouched -1 shows that
        // the lock took the press and the button under it got nothing.
        EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, -1);
        EXPECT_FALSE(BattleManager::s_bChangeScene);
        frame->Hide();
        EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
        // The labels exist only between Display and Hide; a label pointer must be fetched again
        // after each Display.
        EXPECT_EQ(frame->GetPremiumLabel(), nullptr);
    }
}

// Follows the revive button to the query with enough and with too little premium, and checks that
// the query offers either OK or the shop, never both.
TEST_F(FrameTest, TheRevivePressAsksForPremiumOrSendsToTheShopAndTheQueryShowsOneOfItsTwoButtons) {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // No revives in stock for either case, so the premium alone decides which button the query
    // shows.
    user.m_nRevives = 0;
    struct Case {
        double premium;
        bool revive;  // the revive variant, else the shop one
    };
    // Premium equal to the price is already enough, so the first case stands right on the
    // boundary; 19 is below it and leads to the shop.
    for (const Case c : {Case{CCBattleFailedReliveQuery::kRevivePrice, true}, Case{19, false}}) {
        SCOPED_TRACE(c.premium);
        user.m_dPremium = c.premium;
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        CCBattleFailedFrameEx* frame = Hud()->GetBattleFailedFrame();
        CCBattleFailedReliveQuery* query = frame->GetBattleFailedReliveQuery();
        ASSERT_NE(query, nullptr);
        frame->Display();
        EXPECT_EQ(frame->GetPremiumLabel()->GetValue(), static_cast<int>(c.premium));
        Tap(frame->GetNode("pOK"));
        ASSERT_TRUE(query->IsDisplay());
        // Both buttons exist in both cases; which one is offered shows in whether it is in the
        // touch set.
        EXPECT_EQ(Touchable(query->GetOK()), c.revive);
        EXPECT_EQ(Touchable(query->GetShop()), !c.revive);
        // Cancel closes the query and leaves the failure frame open.
        Tap(query->GetCancel());
        EXPECT_FALSE(query->IsDisplay());
        EXPECT_TRUE(frame->IsDisplay());
        EXPECT_FALSE(BattleManager::s_bChangeScene);
        // Cancel has closed the query, so the revive button must be pressed again before the shop
        // can be reached. With enough premium OK is only checked to be touchable and is not
        // pressed.
        if (!c.revive) {
            Tap(frame->GetNode("pOK"));
            Tap(query->GetShop());
            EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, CCBattleButton::kEntryShop);
            EXPECT_TRUE(BattleManager::s_bChangeScene);
        }
    }
    user.m_dPremium = 0;
}

// Tests the base class, while the battle itself holds a CCBattleFailedFrameEx. The battle is
// opened only to lend the layer of its panel.
TEST_F(FrameTest, TheBaseFailureFrameBlinksTooLittlePremiumRed) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCGameLayer* layer = Hud()->GetBattleFailedFrame()->GetPanel()->GetLayer();
    for (double premium : {5.0, 25.0}) {
        SCOPED_TRACE(premium);
        GameInfo::s_gameInfo.m_userInfo.m_dPremium = premium;
        // A local frame, set up with itself as the second argument, and a new one for each amount.
        // Hide at the end of the turn takes down what Display put on the battle's layer before the
        // frame goes out of scope.
        CCBattleFailedFrame frame;
        frame.Init(layer, &frame);
        frame.Display();
        CCLabelAtlasNumber* label = frame.GetPremiumLabel();
        ASSERT_NE(label, nullptr);
        const bool blinks = premium < CCBattleFailedReliveQuery::kRevivePrice;
        ASSERT_NE(label->GetLabel(), nullptr);
        // Green at 0 stands for red here, and a running action on the label for the blinking; both
        // must agree with the price comparison.
        EXPECT_EQ(label->GetLabel()->getColor().g == 0, blinks);
        EXPECT_EQ(label->GetLabel()->numberOfRunningActions() != 0, blinks);
        // The base frame takes pOK out of the touch set when premium is short. The Ex frame
        // differs: in the revive test its pOK still takes a press at 19 and opens the query.
        EXPECT_EQ(Touchable(static_cast<CCAnimeEx*>(frame.GetNode("pOK"))), !blinks);
        frame.Hide();
    }
    GameInfo::s_gameInfo.m_userInfo.m_dPremium = 0;
}

// Walks the loop pause, exit, cancel, continue and then leaves through OK. The two frames hand
// over to each other, and the battle must stay at kPauseAll through the change, with no frame of
// running battle between them.
TEST_F(FrameTest, ThePauseButtonLeadsToTheExitFrameWhoseCancelComesBackAndWhoseOKLeaves) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCBattlePauseFrame* pause = Hud()->GetPauseFrame();
    CCBattleExitFrame* exit = Hud()->GetExitFrame();
    Tap(Hud()->GetPauseButton());
    ASSERT_TRUE(pause->IsDisplay());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    Tap(pause->GetNode("pExit"));  // quit
    EXPECT_FALSE(pause->IsDisplay());
    ASSERT_TRUE(exit->IsDisplay());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    Tap(exit->GetNode("pCancel"));
    EXPECT_FALSE(exit->IsDisplay());
    EXPECT_TRUE(pause->IsDisplay());
    Tap(pause->GetNode("pGoOn"));  // continue
    EXPECT_FALSE(pause->IsDisplay());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
    EXPECT_FALSE(BattleManager::s_bChangeScene);

    // Second round from the running battle, this time out through OK; -1 again makes sure the
    // entry type comes from this press.
    Tap(Hud()->GetPauseButton());
    Tap(pause->GetNode("pExit"));
    GameInfo::s_gameInfo.m_sBattleResult = -1;
    Tap(exit->GetNode("pOK"));
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, CCBattleButton::kEntryCampaignMap);
    EXPECT_FALSE(exit->IsDisplay());
    EXPECT_TRUE(BattleManager::s_bChangeScene);
}

// Checks the two switches in both directions: they are drawn from the stored audio state, and a
// press changes the state and the picture together.
TEST_F(FrameTest, TheSwitchesShowTheirStateAndAPressTogglesItAtOnceAndForLater) {
    CCAudioEx& audio = GameInfo::s_gameInfo.m_audio;
    // Set before Open, because the frame takes its picture from this state. The values differ on
    // purpose: a frame that mixed up the two switches would show widths 0 and 1 where 1 and 0 are
    // expected.
    audio.SetMusic(true);
    audio.SetSound(false);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCBattlePauseFrame* pause = Hud()->GetPauseFrame();
    Tap(Hud()->GetPauseButton());
    ASSERT_TRUE(pause->IsDisplay());
    CCTransform* settings = pause->GetNode("msPanel");
    ASSERT_NE(settings, nullptr);
    auto* music = static_cast<CCAnimeEx*>(settings->GetChild("pMusic"));
    auto* sound = static_cast<CCAnimeEx*>(settings->GetChild("pSound"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    // A switch shows its state by its sprite's scale: width 1 is on, width 0 is off.
    EXPECT_FLOAT_EQ(music->GetSpriteScale().width, 1);
    EXPECT_FLOAT_EQ(sound->GetSpriteScale().width, 0);
    Tap(music);
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_FLOAT_EQ(music->GetSpriteScale().width, 0);
    Tap(sound);
    EXPECT_TRUE(audio.IsSoundOn());
    EXPECT_FLOAT_EQ(sound->GetSpriteScale().width, 1);
    Tap(pause->GetNode("pGoOn"));
    // The next battle's frame is built with the switched state.
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    // Fetched again, since the pointers above belong to the previous battle's frame. The widths
    // are now the reverse of the first ones, 0 for music and 1 for sound.
    CCTransform* again = Hud()->GetPauseFrame()->GetNode("msPanel");
    EXPECT_FLOAT_EQ(static_cast<CCAnimeEx*>(again->GetChild("pMusic"))->GetSpriteScale().width, 0);
    EXPECT_FLOAT_EQ(static_cast<CCAnimeEx*>(again->GetChild("pSound"))->GetSpriteScale().width, 1);
    // The audio object is global and the fixture does not restore it, so both switches are left on
    // for the tests that follow.
    audio.SetMusic(true);
    audio.SetSound(true);
}

}  // namespace
}  // namespace battletest

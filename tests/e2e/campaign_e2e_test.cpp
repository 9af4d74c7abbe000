// The campaign against the local server, headless (the sample data has no pictures, so the menus' widgets
// are pressed by their own release handlers, while the battle board takes drags through the dispatch): from
// the logo through the main menu, the chapter map and the stage list into a battle played to a win by drags
// on its seeded board, the battle result with its rewards, back to the stage list, and a refresh that agrees
// with what the screen showed. Then the ways a request goes wrong on that road: an answer withheld, the
// connection gone, too little power; and a sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleSence.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "engine/Director.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/panels/CCMonthRewardPanel.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"
#include "scenes/LoginSence.h"
#include "scenes/LogsScene.h"
#include "scenes/MenuScene.h"
#include "support/BoardSwaps.h"
#include "support/SceneRoad.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

constexpr uint64_t kSeed = 20250101;
constexpr char kChapter[] = "StageBig1";
constexpr char kStage[] = "StageSmall2";  // three goblins, one wave; not the chapter's last stage
constexpr int kStartExp = 14300;          // 120 short of level 13 (UpgradeLevel: 14400 at level 12)

class CampaignEndToEnd : public testenv::SceneRoadTest {
protected:
    void SetUp() override {
        SceneRoadTest::SetUp();
        BattleRandom::SetFixedSeed(kSeed);
        BattleSence::SetLeaveScene(&LoadChangeScene::SceneAfterBattle);  // as the start-up does
    }
    void TearDown() override {
        BattleRandom::ClearFixedSeed();
        BattleSence::SetLeaveScene(nullptr);
        SceneRoadTest::TearDown();
    }

    MenuManger* Menus() const {
        auto* scene = Layer<MenuScene>();
        return scene ? scene->GetMenuManger() : nullptr;
    }
    template <class T>
    T* Menu(const char* id) const {
        return Menus() ? dynamic_cast<T*>(Menus()->GetGameMenu(id)) : nullptr;
    }
    CCBattleBigMenu* Map() const { return Menu<CCBattleBigMenu>(CCBattleBigMenu::kMenuId); }
    CCBattleSmallMenu* Stages() const { return Menu<CCBattleSmallMenu>(CCBattleSmallMenu::kMenuId); }
    CCBattleClearMenu* Result() const { return Menu<CCBattleClearMenu>(CCBattleClearMenu::kMenuId); }
    bool Current(const std::string& id) const { return Menus() && Menus()->GetCurMenuId() == id; }
    // The menus take touches: no request is out and no box covers them.
    bool Idle() const { return Menus() && Menus()->IsInputOpen() && !Menus()->IsConnectShown(); }

    std::vector<Request> Sent(uint16_t command) const {
        std::vector<Request> out;
        for (const auto& r : Requests())
            if (r.command == command) out.push_back(r);
        return out;
    }
    bool WaitSent(uint16_t command, size_t count) {
        return FrameUntil([&] { return Sent(command).size() >= count; });
    }

    // The logo, the login of the sample account and the user loading, to the main menu open for input.
    void ToMainMenu() {
        Start(LogsScene::Scene());
        ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoginSence"; }));
        ASSERT_TRUE(FrameUntil([this] {
            auto* sence = Layer<LoginSence>();
            return sence && sence->GetManager() && sence->GetManager()->GetStartButton()->IsShown();
        }));
        Tap(Layer<LoginSence>()->GetManager()->GetStartButton());
        ASSERT_TRUE(FrameUntil([this] { return SceneName() == "MenuScene" && Idle(); }));
        ASSERT_FALSE(Menus()->GetCurMenuId().empty());
        // The day's login reward comes first; its button closes it.
        if (Menus()->IsMonthRewardShowing()) {
            Menus()->GetMonthRewardPanel()->GetButton()->OnEnded();
            ASSERT_TRUE(FrameUntil([this] { return !Menus()->IsMonthRewardShowing() && Idle(); }));
        }
    }

    // The bar's battle button, then the chapter's card: the stage list of the chapter.
    void ToStageList() {
        ASSERT_NO_FATAL_FAILURE(ToMainMenu());
        Menus()->GetMainButton(CCBattleBigMenu::kMenuId)->OnEnded();
        ASSERT_TRUE(FrameUntil([this] { return Current(CCBattleBigMenu::kMenuId) && Idle(); }));
        ASSERT_NE(Map(), nullptr);
        CCPaperStageButton* chapter = Map()->FindStageButton(Map()->FindMapInfo(kChapter));
        ASSERT_NE(chapter, nullptr);
        ASSERT_TRUE(FrameUntil([chapter] { return chapter->IsShown(); }));
        chapter->OnEnded();
        ASSERT_TRUE(FrameUntil([this] { return Current(CCBattleSmallMenu::kMenuId) && Idle(); }));
        EXPECT_EQ(GameInfo::s_gameInfo.m_strSelChapter, kChapter);
        EXPECT_TRUE(Stages()->IsShown());
    }

    // The stage's card: its info box.
    void OpenStage(const std::string& id) {
        CCPaperStageButton* card = Stages()->FindPaperStageButton(id);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(FrameUntil([card] { return card->IsShown(); }));
        card->OnEnded();
        ASSERT_TRUE(FrameUntil([this] { return Stages()->GetLevWatchPopup()->IsShown(); }));
        ASSERT_NE(Stages()->GetLevWatchPopup()->GetStage(), nullptr);
        EXPECT_EQ(Stages()->GetLevWatchPopup()->GetStage()->m_strId, id);
    }

    // The stage's box and its battle button; true once the battle scene runs.
    bool BeginBattle(const std::string& id) {
        OpenStage(id);
        if (HasFatalFailure()) return false;
        Stages()->GetLevWatchPopup()->GetBattleButton()->OnEnded();
        return FrameUntil([this] { return SceneName() == "BattleSence"; });
    }
    // The battle played to its win; the win frame's grade, once the result screen has the answer (0 when
    // either never came).
    int WinToTheResult() {
        EXPECT_GT(PlayToTheWin(), 0);
        if (!FrameUntil([] {
                BattleManager* m = BattleManager::s_pBattleManager;
                return m && m->GetBattleUIManager()->GetWinFrame()->IsShown();
            }))
            return 0;
        const int grade =
            BattleManager::s_pBattleManager->GetBattleUIManager()->GetWinFrame()->GetStageGrade();
        if (!FrameUntil([this] { return SceneName() == "MenuScene" && Current(CCBattleClearMenu::kMenuId); }))
            return 0;
        return grade;
    }
    static std::string Hex(const SocketPacket& p) {
        std::string hex;
        char b[3];
        for (uint32_t i = 0; i < p.size(); ++i) {
            std::snprintf(b, sizeof b, "%02x", p.contents()[i]);
            hex += b;
        }
        return hex;
    }

    // A drag from the piece to its neighbour, through the engine's touch dispatch.
    static void Drag(const DispelManager* board, const testenv::BoardSwap& s) {
        const engine::Point p = board->GetCellPos(s.row, s.column);
        const float x = p.x, y = p.y + 0.4f * DispelManager::kPieceScale * kWinW;
        const float dx = s.up ? 0 : 70, dy = s.up ? 70 : 0;
        engine::Director& d = engine::Director::getInstance();
        d.handleTouch(0, 0, x, kWinH - y);
        d.handleTouch(1, 0, x + dx, kWinH - (y + dy));
        d.handleTouch(2, 0, x + dx, kWinH - (y + dy));
    }
    static bool BoardReady(const DispelManager* board) {
        return board->IsAllUnswaped() && board->GetDispeledCount() == 0 &&
               BattleManager::s_statePause == BattleManager::kPauseNone && !StageManager::s_bStagePass;
    }
    // The battle scene's banner, then drags of matching swaps until the stage is passed.
    int PlayToTheWin() {
        int drags = 0;
        EXPECT_TRUE(FrameUntil([] {
            return BattleManager::s_pBattleManager &&
                   BattleManager::s_stateAnime == BattleManager::kIntroOver;
        }));
        const bool passed = FrameUntil(
            [&] {
                if (StageManager::s_bStagePass) return true;
                BattleManager* m = BattleManager::s_pBattleManager;
                const DispelManager* board = m ? m->GetDispelManager() : nullptr;
                if (board && BoardReady(board)) {
                    if (auto s = testenv::FindSwap(board)) {
                        Drag(board, *s);
                        ++drags;
                    }
                }
                return false;
            },
            300);
        EXPECT_TRUE(passed) << "the stage was not passed after " << drags << " drags";
        return drags;
    }
};

TEST_F(CampaignEndToEnd, AStageIsWonThroughTheMenusAndItsRewardsShowInTheNextRefresh) {
    ASSERT_TRUE(StartServer({"--experience", std::to_string(kStartExp), "--stage-grade", "2:0"}));
    ASSERT_NO_FATAL_FAILURE(ToStageList());
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& user = model.m_userInfo;
    const double gold = user.m_dMoney;
    const int power = user.m_nPower;
    const size_t bag = user.m_vecBag.size();
    ASSERT_EQ(user.m_dLevel, 12);
    ASSERT_EQ(user.m_nExp, kStartExp);
    ASSERT_EQ(model.FindSmallMapInfo(kStage), nullptr);  // not cleared yet: its card is new

    // The stage's box, its battle button: battle begin, then the battle scene of the stage.
    ASSERT_TRUE(BeginBattle(kStage));
    const auto begins = Sent(CCBattleSmallMenu::kCmdBattleBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].body, "00000200");  // resend 0, stage 2, the tutorial trailer's 0
    EXPECT_EQ(model.m_strBattleStageId, "s10001-2");
    EXPECT_EQ(BattleRandom::Instance().GetSeed(), kSeed);

    // Played to the win by drags; the win frame grades it and leaves for the main menu's result screen.
    const int grade = WinToTheResult();
    ASSERT_GE(grade, 1);
    ASSERT_LE(grade, 4);

    // Battle clear: the stage, the grade of the win frame and the statistics; the answer's rewards applied.
    ASSERT_TRUE(FrameUntil([this] { return Result()->GetState() >= CCBattleClearMenu::kGold; }));
    const auto clears = Sent(CCBattleClearMenu::kCmdBattleClear);
    ASSERT_EQ(clears.size(), 1u);
    char head[8];
    std::snprintf(head, sizeof head, "0002%02x", grade);
    EXPECT_EQ(clears[0].body.substr(0, 6), head);
    EXPECT_GT(clears[0].body.size(), 6u);  // the statistics follow
    EXPECT_EQ(user.m_dMoney, gold + 240);
    EXPECT_EQ(user.m_dLevel, 13);  // 14300 + 120 passes 14400
    EXPECT_EQ(user.m_nExp, kStartExp + 120 - 14400);
    EXPECT_TRUE(Result()->IsLevelUp());
    EXPECT_EQ(model.GetEvaluate(kStage), std::min(grade, 4));
    ASSERT_EQ(user.m_vecBag.size(), bag + 1);  // the first clear's general
    EXPECT_EQ(user.m_vecBag.back()->m_pGeneral->m_strGeneralId, "10003");
    EXPECT_EQ(Result()->GetStarsShown(), grade > 1 ? grade - 1 : 0);

    // Skipped to the cards; the continue area leads back to the stage list (the stage is not the last).
    Result()->GetSkipArea()->OnEnded();
    ASSERT_TRUE(FrameUntil([this] { return Result()->IsContinueShown(); }));
    EXPECT_EQ(Result()->GetState(), CCBattleClearMenu::kCards_);
    EXPECT_EQ(user.m_nPower, power - 5);
    Result()->GetContinueArea()->OnEnded();
    ASSERT_TRUE(FrameUntil([this] { return Current(CCBattleSmallMenu::kMenuId) && Idle(); }));
    CCPaperStageButton* card = Stages()->FindPaperStageButton(kStage);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsShown());

    // What the screen shows is what the server keeps: a refresh of every section changes nothing.
    const double shownGold = user.m_dMoney, shownLevel = user.m_dLevel;
    const int shownExp = user.m_nExp, shownPower = user.m_nPower;
    const size_t shownBag = user.m_vecBag.size();
    const int shownGrade = model.GetEvaluate(kStage);
    const size_t refreshes = Sent(18).size();
    Menus()->SendUpdateUserInfo(GameInfo::kMaskAll, CCBattleSmallMenu::kMenuId);
    ASSERT_TRUE(WaitSent(18, refreshes + 1));
    ASSERT_TRUE(
        FrameUntil([this] { return !Menus()->IsAwaitingAnswer() && Current(CCBattleSmallMenu::kMenuId); }));
    EXPECT_EQ(user.m_dMoney, shownGold);
    EXPECT_EQ(user.m_dLevel, shownLevel);
    EXPECT_EQ(user.m_nExp, shownExp);
    EXPECT_EQ(user.m_nPower, shownPower);
    EXPECT_EQ(user.m_vecBag.size(), shownBag);
    EXPECT_EQ(model.GetEvaluate(kStage), shownGrade);
    // Its card shows that grade: no "new" mark, stars from grade 2 on.
    const auto part = [card](const char* key) {
        const auto* anime = dynamic_cast<const CCMenuAnime*>(card->GetChild(key));
        return anime && anime->IsShown();
    };
    EXPECT_FALSE(part("New"));
    EXPECT_EQ(part("Star"), shownGrade >= 2);
}

TEST_F(CampaignEndToEnd, AWithheldBattleClearTimesOutAndTheTimeOutBoxSendsItAgain) {
    ASSERT_TRUE(StartServer({"--on", "7 drop once"}));
    ASSERT_NO_FATAL_FAILURE(ToStageList());
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const double gold = user.m_dMoney;
    ASSERT_TRUE(BeginBattle(kStage));
    ASSERT_GE(WinToTheResult(), 1);
    ASSERT_TRUE(WaitSent(CCBattleClearMenu::kCmdBattleClear, 1));
    EXPECT_EQ(Result()->GetState(), CCBattleClearMenu::kIdle);  // nothing to show without the answer

    // No answer within the wait: the time-out box; its OK sends the same clear again.
    testenv::RoadClock::Skip(MenuManger::kAnswerWaitMs + 1000);
    ASSERT_TRUE(FrameUntil(
        [this] { return Menus()->GetSendTimeOutPopup() && Menus()->GetSendTimeOutPopup()->IsShown(); }));
    Menus()->GetSendTimeOutPopup()->GetOkPopupButton()->OnEnded();
    ASSERT_TRUE(WaitSent(CCBattleClearMenu::kCmdBattleClear, 2));
    ASSERT_TRUE(FrameUntil([this] { return Result()->GetState() >= CCBattleClearMenu::kGold; }));
    const auto clears = Sent(CCBattleClearMenu::kCmdBattleClear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[1].body, clears[0].body);
    // The rewards came once, from the one answer.
    EXPECT_EQ(user.m_dMoney, gold + 240);
    EXPECT_FALSE(Result()->Warnings().IsOpen());
}

TEST_F(CampaignEndToEnd, ALostConnectionOffersRetryWhichSendsTheSameBattleBegin) {
    ASSERT_TRUE(StartServer());
    ASSERT_NO_FATAL_FAILURE(ToStageList());
    ASSERT_NO_FATAL_FAILURE(OpenStage(kStage));
    const std::string port = std::to_string(m_server->port());

    // The server goes away: the battle button's request cannot be sent and is held for a retry.
    m_server.reset();
    ASSERT_TRUE(FrameUntil([] { return !GameInfo::s_gameInfo.GetClient()->IsConnected(); }));
    Stages()->GetLevWatchPopup()->GetBattleButton()->OnEnded();
    ASSERT_TRUE(FrameUntil([this] { return Menus()->GetSendFailPopup()->IsShown(); }));
    ASSERT_NE(Menus()->GetHeldPacket(), nullptr);
    EXPECT_EQ(Menus()->GetHeldPacket()->GetCommand(), CCBattleSmallMenu::kCmdBattleBegin);
    const std::string held = Hex(*Menus()->GetHeldPacket());
    EXPECT_EQ(held, "00000200");
    EXPECT_EQ(SceneName(), "MenuScene");

    // Back on the same port: Retry sends those bytes, and the battle begins.
    m_server = std::make_unique<testenv::DevServerProcess>(
        std::vector<std::string>{"--dump-requests", "--port", port});
    ASSERT_TRUE(m_server->ok());
    Menus()->GetSendFailPopup()->GetRetryButton()->OnEnded();
    ASSERT_TRUE(WaitSent(CCBattleSmallMenu::kCmdBattleBegin, 1));
    EXPECT_EQ(Sent(CCBattleSmallMenu::kCmdBattleBegin)[0].body, held);
    EXPECT_TRUE(FrameUntil([this] { return SceneName() == "BattleSence"; }));
}

TEST_F(CampaignEndToEnd, BattleBeginStatusTwoOpensThePowerBoxWhoseOkLeadsToThePowerShop) {
    ASSERT_TRUE(StartServer({"--on", "6 status 2"}));
    ASSERT_NO_FATAL_FAILURE(ToStageList());
    ASSERT_NO_FATAL_FAILURE(OpenStage(kStage));
    Stages()->GetLevWatchPopup()->GetBattleButton()->OnEnded();
    CCMenuWarnings& warnings = Stages()->Warnings();
    ASSERT_TRUE(FrameUntil([&] { return warnings.IsOpen(); }));
    EXPECT_EQ(warnings.GetTitleKey(), CCBattleSmallMenu::kPower.title);
    EXPECT_EQ(warnings.GetTextKey(), CCBattleSmallMenu::kPower.text);
    EXPECT_EQ(SceneName(), "MenuScene");
    EXPECT_TRUE(Current(CCBattleSmallMenu::kMenuId));
    warnings.GetBox(true)->GetOkButton()->OnEnded();
    EXPECT_TRUE(FrameUntil([this] { return Current("JADE"); }));
}

TEST_F(CampaignEndToEnd, AGradeFourStageIsSweptAndTheSweepBoxFillsItsCards) {
    ASSERT_TRUE(StartServer({"--stage-grade", "1:4"}));
    ASSERT_NO_FATAL_FAILURE(ToStageList());
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const double gold = user.m_dMoney;
    const double cards = user.m_dBattleClear;
    const int power = user.m_nPower;
    ASSERT_NO_FATAL_FAILURE(OpenStage("StageSmall1"));
    ASSERT_TRUE(Stages()->GetLevWatchPopup()->IsShowCleanOut());
    Stages()->GetLevWatchPopup()->GetSweepButton()->OnEnded();
    CleanOutPopUp* sweep = Stages()->GetCleanOutPopUp();
    ASSERT_TRUE(FrameUntil([sweep] { return sweep->IsShown(); }));
    const auto sweeps = Sent(CCBattleSmallMenu::kCmdCleanOut);
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_EQ(sweeps[0].body, "000100");  // stage 1, the tutorial trailer's 0

    // The server's one drop on the first card; gold and a sweep card counted; the power once grown.
    ASSERT_EQ(sweep->GetCardCount(), 1);
    EXPECT_EQ(sweep->GetCards()[0].m_byType, 3);
    EXPECT_EQ(sweep->GetCards()[0].m_unCount, 1u);
    EXPECT_EQ(sweep->GetLabelText("GetGold"), "200");
    EXPECT_EQ(sweep->GetLabelText("GetExp"), "100");
    EXPECT_EQ(user.m_dMoney, gold + 200);
    EXPECT_EQ(user.m_dBattleClear, cards - 1);
    // The clear animation plays first, then the panel grows.
    ASSERT_TRUE(FrameUntil([sweep] { return !sweep->IsClearPlaying() && !sweep->IsGrowing(); }));
    EXPECT_EQ(user.m_nPower, power - 5);
    sweep->GetOkButton()->OnEnded();
    EXPECT_FALSE(sweep->IsShown());
    EXPECT_TRUE(Current(CCBattleSmallMenu::kMenuId));
}

}  // namespace

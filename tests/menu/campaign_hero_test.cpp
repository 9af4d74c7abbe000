// The hero stages: a stage opens on the visit after its unlock stage holds a grade at the unlock level, its
// ranking (command 69) fills the rank board and a lost ranking answer repeats the ranking, the client's own
// checks before a hero battle or sweep, and a hero battle's clear showing in the next ranking of the local
// server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "battle/BattleCheck.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCHeroBattleBigMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/popups/CCGameSalePopUp.h"
#include "model/GameInfo.h"
#include "model/RankRecords.h"
#include "net/ByteBuffer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

const char kHeroStage[] = "StageSmall4";  // unlocked by a grade of StageSmall3 at level 5

// The player's record of the stage, made when missing, holds the grade.
void SetGrade(const std::string& id, int grade) {
    GameInfo& model = GameInfo::s_gameInfo;
    model.AddSmallMapInfo(id);
    model.FindSmallMapInfo(id)->m_byGrade = static_cast<uint8_t>(grade);
}

class HeroStageTest : public menutest::CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        GameInfo& model = GameInfo::s_gameInfo;
        model.m_strCurMapMenu = CCHeroBattleBigMenu::kMenuId;
        model.m_battleClearInfo = SBattleClearInfo();
    }
    void TearDown() override {
        GameInfo::s_gameInfo.m_pBattleCheck = nullptr;
        CampaignFixture::TearDown();
    }
    // The hero map, with the chapter map and the shop as plain menus to go to.
    CCHeroBattleBigMenu* Hero() {
        auto* hero = CCHeroBattleBigMenu::create(Manager());
        AddMenu(CCHeroBattleBigMenu::kMenuId, hero);
        Register<menutest::RecordingMenu>("BATTLE_BIG");
        Register<menutest::RecordingMenu>("JADE");
        return hero;
    }
    // Opens the hero stage's info box through its card, then presses one of its buttons.
    void Press(CCHeroBattleBigMenu* hero, bool battle) {
        CCPaperStageButton* card = hero->FindCard(kHeroStage);
        ASSERT_NE(card, nullptr);
        card->OnEnded();
        CCLevWatchPopup* popup = hero->GetLevWatchPopup();
        ASSERT_TRUE(popup->IsShown());
        hero->OnEnded(battle ? popup->GetBattleButton() : popup->GetSweepButton(), "");
    }
    void PressRank(CCHeroBattleBigMenu* hero) {
        CCPaperStageButton* card = hero->FindCard(kHeroStage);
        ASSERT_NE(card, nullptr);
        hero->OnEnded(card->GetChild("ShowRank"), "");
    }
};

bool PartShown(CCPaperStageButton* card, const char* key) {
    auto* part = dynamic_cast<CCMenuAnime*>(card->GetChild(key));
    return part && part->IsShown();
}

int Stars(CCPaperStageButton* card) {
    auto* star = dynamic_cast<CCLabelAtlasStar*>(card->GetChild("Star"));
    return star && star->IsShown() ? star->GetStarCount() : -1;
}

TEST_F(HeroStageTest, AHeroStageOpensOnTheVisitAfterItsUnlockStageHoldsAGradeAtTheLevel) {
    ASSERT_TRUE(StartServer());
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    CCHeroBattleBigMenu* hero = Hero();
    Show(CCHeroBattleBigMenu::kMenuId);
    EXPECT_TRUE(hero->GetListButtons().empty());
    ASSERT_EQ(hero->Warnings().GetTitleKey(), CCHeroBattleBigMenu::kNoHeroStage.title);
    ASSERT_TRUE(hero->Warnings().IsOpen());
    hero->OnEnded(hero->Warnings().GetBox(false)->GetOkButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "BATTLE_BIG");

    const struct {
        const char* name;
        int level;
        int unlockGrade;  // -1: no record of StageSmall3
        bool opens;
    } cases[] = {
        {"no record of the unlock stage", 12, -1, false},
        {"a record without a grade", 12, 0, false},
        {"a grade below the unlock level", 4, 1, false},
        {"a grade at the unlock level", 5, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u.m_dLevel = c.level;
        if (c.unlockGrade >= 0) SetGrade("StageSmall3", c.unlockGrade);
        Show(CCHeroBattleBigMenu::kMenuId);
        EXPECT_EQ(hero->GetListButtons().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(hero->Warnings().IsOpen(), !c.opens);
        Show("BATTLE_BIG");
    }
    // An opened stage shows "new" while it has no grade and its stars (grade - 1) once it has one; the
    // level falling back does not close it again.
    CCPaperStageButton* card = hero->FindCard(kHeroStage);
    ASSERT_NE(card, nullptr);
    Show(CCHeroBattleBigMenu::kMenuId);
    EXPECT_TRUE(PartShown(card, "New"));
    EXPECT_EQ(Stars(card), -1);
    EXPECT_TRUE(PartShown(card, "ShowRank"));
    SetGrade(kHeroStage, 3);
    u.m_dLevel = 1;
    Show("BATTLE_BIG");
    Show(CCHeroBattleBigMenu::kMenuId);
    EXPECT_EQ(hero->GetListButtons().size(), 1u);
    EXPECT_FALSE(PartShown(card, "New"));
    EXPECT_EQ(Stars(card), 2);
    // The map strip's first tab leads back to the chapter map.
    ASSERT_NE(hero->GetTable(), nullptr);
    EXPECT_TRUE(hero->GetTable()->IsShown());
    hero->OnEnded(hero->GetTable()->GetCmd(UITable::kLeft), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "BATTLE_BIG");
    EXPECT_FALSE(hero->GetTable()->IsShown());
}

TEST_F(HeroStageTest, TheRankingFillsTheBoardAndALostAnswerRepeatsTheRankingNotABattle) {
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "69 drop once"}));
    SetGrade("StageSmall3", 2);
    CCHeroBattleBigMenu* hero = Hero();
    Show(CCHeroBattleBigMenu::kMenuId);
    PressRank(hero);
    EXPECT_EQ(hero->GetRankStageId(), kHeroStage);
    EXPECT_EQ(hero->GetResend(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(69, "0004"); }));
    PassAnswerTime();
    Frame();
    CCSendTimeOutPopup* box = Manager()->GetSendTimeOutPopup();
    ASSERT_TRUE(box->IsShown());
    box->OnEnded(box->GetOkPopupButton());
    CCGameRankHeroBattle* board = hero->GetRankPopup();
    ASSERT_TRUE(PumpUntil([&] { return board->IsShow(); }));
    EXPECT_EQ(ServerLines("hero ranking of stage 4"), 1u);  // the dropped request never reached it
    EXPECT_EQ(ServerLines("request 6,"), 0u);
    // Ten rivals and no clear of the player's: ten rows, a row of "-" and the caption "11".
    EXPECT_EQ(board->GetName(0)->GetString(), "Rival 1");
    EXPECT_EQ(board->GetNumber(0)->GetString(), "6000");
    EXPECT_EQ(board->GetTime(0)->GetString(), "00:50");
    EXPECT_EQ(board->GetName(9)->GetString(), "Rival 10");
    EXPECT_EQ(board->GetName(10)->GetString(), "-");
    EXPECT_EQ(board->GetCaption()->GetString(), "11");
    hero->OnEnded(board->GetOkButton(), "");
    EXPECT_FALSE(board->IsShow());
}

TEST_F(HeroStageTest, TheClientRefusesBeforeAnyRequestAndOnlyTheCurrentMenuActs) {
    ASSERT_TRUE(StartServer());
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    SetGrade("StageSmall3", 2);
    CCHeroBattleBigMenu* hero = Hero();
    Show(CCHeroBattleBigMenu::kMenuId);
    const struct {
        const char* name;
        bool battle;
        int power;
        int grade;
        int used;  // of 2 allowed; -1: no limit on the stage
        double cards;
        const char* title;
    } cases[] = {
        {"too little power", true, 7, 2, -1, 1, "MainPanelTitlePowerNotEnough"},
        {"a grade-3 stage is not swept", false, 40, 3, -1, 1, "MainPanelCleanOutStar"},
        {"the stage's attempts used up", false, 40, 4, 2, 1, "MainPanelHeroStageTime"},
        {"no sweep card", false, 40, 4, 1, 0, "MainPanelNotCleanupCard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u.m_nPower = c.power;
        u.m_dBattleClear = c.cards;
        SetGrade(kHeroStage, c.grade);
        SUserSmallMapInfo* own = model.FindSmallMapInfo(kHeroStage);
        ASSERT_NE(own, nullptr);
        own->m_bySweep = c.grade == 4;
        own->m_byExtra = c.used >= 0;
        own->m_byUsed = static_cast<uint8_t>(c.used < 0 ? 0 : c.used);
        own->m_byAllowed = 2;
        hero->Warnings().Close();
        Press(hero, c.battle);
        EXPECT_EQ(hero->Warnings().GetTitleKey(), c.title);
        EXPECT_EQ(hero->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    }
    // A used-up hero stage is not refused before a battle: the server's limit status shows the box.
    hero->Warnings().Close();
    Inject(CCHeroBattleBigMenu::kCmdBattleBegin, {CCHeroBattleBigMenu::kStatusLimit});
    EXPECT_EQ(hero->Warnings().GetTitleKey(), "MainPanelHeroStageTime");
    // Answers to 6, 68 and 69 while another menu is current change nothing here.
    hero->Warnings().Close();
    Show("JADE");
    Inject(CCHeroBattleBigMenu::kCmdHeroRank, {0, 0, 0, 0});
    Inject(CCHeroBattleBigMenu::kCmdBattleBegin, {1, 1});
    EXPECT_FALSE(hero->GetRankPopup()->IsShow());
    EXPECT_FALSE(Manager()->IsChangeScene());
    // A ranking that announces more rows than it holds shows the error box and no board.
    Show(CCHeroBattleBigMenu::kMenuId);
    hero->Warnings().Close();
    Inject(CCHeroBattleBigMenu::kCmdHeroRank, {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_FALSE(hero->GetRankPopup()->IsShow());
    EXPECT_EQ(hero->Warnings().GetTitleKey(), CCMenuWarnings::kError.title);
}

TEST_F(HeroStageTest, AHeroBattleItsResultAndTheNextRankingAgree) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    GameInfo& model = GameInfo::s_gameInfo;
    SetGrade("StageSmall3", 2);
    CCHeroBattleBigMenu* hero = Hero();
    auto* clear = CCBattleClearMenu::create(Manager());
    AddMenu(CCBattleClearMenu::kMenuId, clear);
    Show(CCHeroBattleBigMenu::kMenuId);
    const int power = model.m_userInfo.m_nPower;
    Press(hero, true);
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_TRUE(ServerSaw(6, "000004"));
    EXPECT_EQ(model.m_strBattleStageId, "s10001-4");
    EXPECT_EQ(model.m_strSelStage, kHeroStage);
    EXPECT_EQ(model.m_userInfo.m_nPower, power);  // the result brings the power left

    // The battle won with three stars in 40 s, the team keeping 7500 of its 8000 HP.
    BattleCheck check;
    CheckGeneralInfo general;
    general.m_fHp = 8000;
    general.m_fSpecial = 1;
    check.m_vecGeneral.push_back(general);
    check.m_fHpRate = 1;
    check.m_fHpBonus = 1;
    check.m_fDamageTotal = 500;
    check.m_fBattleTime = 40.0f * CCAnimeEx::s_fps;
    model.m_pBattleCheck = &check;
    model.m_battleClearInfo.m_byGrade = 4;
    Show(CCBattleClearMenu::kMenuId);
    ASSERT_TRUE(Until([&] { return clear->GetState() == CCBattleClearMenu::kCards_; }));
    EXPECT_EQ(clear->GetChapterName(), "");
    EXPECT_EQ(clear->GetStageName(), "Hero Trial");
    EXPECT_EQ(model.GetEvaluate(kHeroStage), 4);
    EXPECT_EQ(model.m_userInfo.m_nPower, power - 8);
    ASSERT_TRUE(Until([&] { return clear->IsContinueShown(); }));
    clear->OnEnded(clear->GetContinueArea(), "");
    if (clear->GetResult().sale) clear->OnEnded(clear->GetSalePopup()->GetCancelButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCHeroBattleBigMenu::kMenuId);
    EXPECT_EQ(Stars(hero->FindCard(kHeroStage)), 3);

    // The next ranking holds the player's clear first and, as the eleventh record, the player's place.
    PressRank(hero);
    CCGameRankHeroBattle* board = hero->GetRankPopup();
    ASSERT_TRUE(PumpUntil([&] { return board->IsShow(); }));
    EXPECT_EQ(board->GetName(0)->GetString(), model.m_userInfo.m_strUserName);
    EXPECT_EQ(board->GetNumber(0)->GetString(), "7500");
    EXPECT_EQ(board->GetTime(0)->GetString(), "00:40");
    EXPECT_EQ(board->GetName(1)->GetString(), "Rival 1");
    EXPECT_EQ(board->GetName(10)->GetString(), model.m_userInfo.m_strUserName);
    EXPECT_EQ(board->GetCaption()->GetString(), "1");
}

}  // namespace

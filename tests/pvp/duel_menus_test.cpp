// The duel menus against the local server: the ranking and the duels left (70), the opponents by rank (37),
// the duel (40) with the buy repeat, every answer status with its box and where its buttons lead, and a won
// and a lost duel stored for the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "pvp/menus/CCDuelMenu.h"
#include "pvp/menus/DuelSnatchMode.h"
#include "pvp/PVPInfoManager.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

// Fixture that runs both duel menus against a local server. A typical step notes how many answers
// have come, moves the clock on, acts, and then pumps until the count has grown. The two menu
// pointers are null when a test begins and are filled by its first Start.
class DuelMenusTest : public menutest::MenuHarness {
protected:
    // PARTY and RMB_SHOP are recording menus, enough for a button to lead to without the real
    // screens. The base class sets up first, as AddMenu comes from it.
    void SetUp() override {
        MenuHarness::SetUp();
        // Where the boxes' buttons lead.
        for (const char* id : {"PARTY", "RMB_SHOP"}) AddMenu(id, new menutest::RecordingMenu(id));
    }
    void TearDown() override {
        // The fight model is one shared instance. Releasing it keeps the rounds and the seed of
        // one test out of the next.
        PVPInfoManager::Release();
        MenuHarness::TearDown();
    }
    // A fresh server (and connection); the menus are made once.
    bool Start(const std::vector<std::string>& serverArgs) {
        // The old connection is dropped before the new server starts, so a case does not go on
        // with the client of the case before.
        GameInfo::s_gameInfo.DeleteLogicClient();
        if (!StartServer(serverArgs)) return false;
        // Tests with a table call Start once per case on the same fixture. The menus are made and
        // registered the first time only, so they outlive each server and can carry state from
        // case to case.
        if (!m_duel) {
            m_duel = CCDuelMenu::create(Manager());
            AddMenu(CCDuelMenu::kMenuId, m_duel);
            m_snatch = DuelSnatchMode::create(Manager());
            AddMenu(DuelSnatchMode::kMenuId, m_snatch);
        }
        return true;
    }
    // The wall clock moves on, so that a request is never taken for a quick repeat of the last one.
    void Later() {
        // Adds one second per call: the first gives 1001000 ms, the second 1002000.
        m_wallMs += 1000;
        SetWallMs(m_wallMs);
    }
    // Goes through the whole list from Offered, so a single result says little. Callers take it
    // before an action and wait for it to grow, which also works when earlier steps already
    // brought answers to the same command.
    size_t Answers(uint16_t command) const {
        size_t n = 0;
        for (uint16_t c : Offered()) n += c == command;
        return n;
    }
    // Shows the duel menu and waits for its ranking.
    void EnterDuel() {
        const size_t before = Answers(CCDuelMenu::kCmdGetPvpRank);
        Later();
        Show(CCDuelMenu::kMenuId);
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(PumpUntil([&] { return Answers(CCDuelMenu::kCmdGetPvpRank) > before; }));
    }
    void EnterRivals() {
        const size_t before = Answers(DuelSnatchMode::kCmdDuelSearch);
        Later();
        Show(DuelSnatchMode::kMenuId);
        ASSERT_TRUE(PumpUntil([&] { return Answers(DuelSnatchMode::kCmdDuelSearch) > before; }));
    }
    // Presses the duel button of the opponent with that account.
    void PressDuel(const std::string& account) {
        // Row i has to belong to record i: the account is looked up in the records, and the button
        // is taken from the row at the same index.
        const auto& records = m_snatch->GetRecords();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].m_strAccount != account) continue;
            auto* button =
                dynamic_cast<CCMenuClickButton*>(m_snatch->GetRows()[i]->GetChild("SnatchMode_Duel"));
            ASSERT_NE(button, nullptr);
            Later();
            button->OnEnded();
            // Returns at the first match. Running out of the loop means that no record has this
            // account, which fails the test.
            return;
        }
        FAIL() << "no opponent " << account;
    }
    // before has to be read ahead of the press that sends the duel. Read later, it could already
    // include the answer, and the wait would run out.
    bool AwaitDuelAnswer(size_t before) {
        return PumpUntil([&] { return Answers(DuelSnatchMode::kCmdDuel) > before; });
    }
    // The open box's OK (or Cancel) pressed.
    void Press(const CCMenuWarnings& warnings, bool cancel = false) {
        // There are two boxes, one with a Cancel button and one with OK alone. Cancel can only
        // mean the first; for OK the box is chosen by whether the two-button one is showing.
        CCWarnInfoPopup* box = warnings.GetBox(cancel || TwoButtonsOpen(warnings));
        ASSERT_NE(box, nullptr);
        Later();
        CCMenuClickButton* button = cancel ? box->GetCancelButton() : box->GetOkButton();
        ASSERT_NE(button, nullptr);
        button->OnEnded();
    }
    static bool TwoButtonsOpen(const CCMenuWarnings& warnings) {
        // Existing is not enough: a box that has been made may be hidden, so it is tested for null
        // and then for being shown.
        return warnings.GetBox(true) && warnings.GetBox(true)->IsShown();
    }
    std::string Current() const { return Manager()->GetCurMenuId(); }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }

    CCDuelMenu* m_duel = nullptr;
    DuelSnatchMode* m_snatch = nullptr;
    int64_t m_wallMs = 1000000;
};

TEST_F(DuelMenusTest, TheRankingBringsTheDuelsLeftTheBoardAndTheRows) {
    ASSERT_TRUE(Start({}));
    EnterDuel();
    EXPECT_EQ(m_duel->getDuelCount(), 3);
    // The label is checked apart from the count, since the menu could hold the right number and
    // still show an old one.
    EXPECT_EQ(m_duel->GetCountLabel()->GetValue(), 3);
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(m_duel->GetRankBoard()->GetPvpRecords().size(), 4u);
    EXPECT_EQ(m_duel->GetRankBoard()->GetPvpRecords()[0].m_strName, "Champion");
    // One row per "MenuDuel" entry, in key order; the rank row opens the board and stays in the menu.
    ASSERT_EQ(m_duel->GetRows().size(), 2u);
    CCPaperStageButton* rankRow = m_duel->GetRows()[0];
    EXPECT_EQ(rankRow->GetTargetId(), CCDuelMenu::kRankTarget);
    EXPECT_EQ(m_duel->GetRows()[1]->GetTargetId(), DuelSnatchMode::kMenuId);
    rankRow->OnEnded();
    EXPECT_TRUE(m_duel->GetRankBoard()->IsShow());
    EXPECT_EQ(Current(), CCDuelMenu::kMenuId);
    m_duel->GetRankBoard()->GetOkButton()->OnEnded();
    EXPECT_FALSE(m_duel->GetRankBoard()->IsShow());
    // The rivals row leads to the opponents.
    m_duel->GetRows()[1]->OnEnded();
    EXPECT_EQ(Current(), DuelSnatchMode::kMenuId);
}

TEST_F(DuelMenusTest, ARankingNotUnlockedYetLeadsToTheParty) {
    // The server is told to answer command 70 with status 100 in place of its usual ranking.
    ASSERT_TRUE(Start({"--on", "70 status 100"}));
    EnterDuel();
    EXPECT_EQ(m_duel->GetWarnings().GetTitleKey(), CCMenuWarnings::kLocked.title);
    // A refused ranking brings no count, so the duels left stay at 0.
    EXPECT_EQ(m_duel->getDuelCount(), 0);
    Press(m_duel->GetWarnings());
    EXPECT_EQ(Current(), "PARTY");
}

TEST_F(DuelMenusTest, OpponentsShowByRankKeepingTheServersOrderAmongEqualRanks) {
    ASSERT_TRUE(Start({}));
    EnterRivals();
    const auto& records = m_snatch->GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_strAccount, "rival-strong");  // rank 20
    EXPECT_EQ(records[1].m_strAccount, "rival-weak");    // rank 130, first from the server
    EXPECT_EQ(records[2].m_strAccount, "rival-safe");    // rank 130
    EXPECT_EQ(m_snatch->GetRows().size(), 3u);
    EXPECT_FALSE(m_snatch->GetWarnings().IsOpen());

    std::vector<SPvpRankShowInfo> many(12);
    for (size_t i = 0; i < many.size(); ++i) {
        // Even indexes get rank 9 and odd ones rank 5. Sorted, the 5s come first and each group
        // keeps its index order, so 1,3,5,7,9,11 and then 0,2,4,6,8,10. A sort that is not stable
        // could mix the indexes within a group.
        many[i].m_unRank = i % 2 ? 5 : 9;
        many[i].m_strAccount = std::to_string(i);
    }
    DuelSnatchMode::SortByRank(many);
    std::string order;
    for (const auto& r : many) order += r.m_strAccount + ",";
    EXPECT_EQ(order, "1,3,5,7,9,11,0,2,4,6,8,10,");
}

TEST_F(DuelMenusTest, NoOpponentsShowsItsBoxWhoseOkReturnsToTheDuelMenu) {
    ASSERT_TRUE(Start({}));
    Show(DuelSnatchMode::kMenuId);
    // The answer is handed in directly, without waiting for the server, whose own list would not
    // be empty. Status 1 with nothing but zeros after it lists no opponent.
    Inject(DuelSnatchMode::kCmdDuelSearch, {1, 0, 0, 0, 0});
    EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), DuelSnatchMode::kNoOpponent.title);
    Press(m_snatch->GetWarnings());
    EXPECT_EQ(Current(), CCDuelMenu::kMenuId);
}

TEST_F(DuelMenusTest, SearchStatusesShowTheirBoxes) {
    // Status 3 and status 8 bring the same title and text, and the buttons tell them apart: status
    // 3 offers a purchase with two buttons, while 8 has a lone OK that leads back.
    const struct {
        const char* rule;
        SStatusWarning box;
        bool twoButtons;
        const char* okLeadsTo;  // nullptr: OK sends the duel again with the buy flag
    } cases[] = {
        {"37 status 2", DuelSnatchMode::kRankClosed, true, "DUEL"},
        {"37 status 3", DuelSnatchMode::kDuelTimes, true, nullptr},
        {"37 status 100", CCMenuWarnings::kLocked, false, "PARTY"},
        {"37 status 8", DuelSnatchMode::kDuelTimes, false, "DUEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(Start({"--on", c.rule}));
        EnterRivals();
        EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), c.box.title);
        EXPECT_EQ(m_snatch->GetWarnings().GetTextKey(), c.box.text);
        EXPECT_EQ(TwoButtonsOpen(m_snatch->GetWarnings()), c.twoButtons);
        EXPECT_TRUE(m_snatch->GetRecords().empty());
        // Read before the press, because for status 3 the OK itself sends command 40.
        const size_t duels = Answers(DuelSnatchMode::kCmdDuel);
        Press(m_snatch->GetWarnings());
        if (c.okLeadsTo) {
            EXPECT_EQ(Current(), c.okLeadsTo);
        } else {
            // The repeat for the last selected target: none yet, so an empty account, with the buy flag.
            ASSERT_TRUE(AwaitDuelAnswer(duels));
            // The server's log shows what was really sent. No row is pressed in this test, so no
            // case leaves a target behind for the repeat.
            EXPECT_NE(Server()->log().find("duel asked against '' buy 1"), std::string::npos);
            EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), DuelSnatchMode::kNetworkWeak.title);
        }
        // Leaves the opponents' menu, so that the next case enters it afresh and sends a new
        // search.
        Show("PARTY");
    }
}

TEST_F(DuelMenusTest, WithNoDuelLeftTheButtonAsksToBuyOne) {
    ASSERT_TRUE(Start({}));
    // No ranking answered yet: the count the opponents check is 0.
    EnterRivals();
    const size_t duels = Answers(DuelSnatchMode::kCmdDuel);
    // With a count of 0 the press opens the buy box instead of sending command 40.
    PressDuel("rival-weak");
    EXPECT_EQ(m_snatch->GetWarnKind(), DuelSnatchMode::kWarnBuyDuel);
    EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), DuelSnatchMode::kDuelTimes.title);
    Press(m_snatch->GetWarnings(), true);
    EXPECT_EQ(Current(), CCDuelMenu::kMenuId);
    EXPECT_EQ(Answers(DuelSnatchMode::kCmdDuel), duels);  // nothing was sent
    // Cancel must leave no buy flag behind, or a later duel could go out as a purchase.
    EXPECT_EQ(m_snatch->GetBuyFlag(), 0);
}

TEST_F(DuelMenusTest, TheBuyWarningsOkSendsTheDuelWithTheBuyFlag) {
    ASSERT_TRUE(Start({}));
    EnterRivals();
    const size_t duels = Answers(DuelSnatchMode::kCmdDuel);
    // EnterDuel is not called here either, so the count is 0 and this press only opens the box.
    // The request goes out with the OK on the next line.
    PressDuel("rival-weak");
    Press(m_snatch->GetWarnings());
    ASSERT_TRUE(AwaitDuelAnswer(duels));
    // The opponent pressed before the box opened has to be remembered while it is up, so that the
    // OK sends that account together with the flag.
    EXPECT_NE(Server()->log().find("duel asked against 'rival-weak' buy 1"), std::string::npos);
    EXPECT_TRUE(Manager()->IsChangeScene());
}

TEST_F(DuelMenusTest, DuelStatusesShowTheirBoxes) {
    // Here status 3 has its own box with a lone OK, unlike status 3 of the search, which offers a
    // purchase. In these cases the client's own count lets the duel through and the refusal comes
    // from the server.
    const struct {
        const char* rule;
        SStatusWarning box;
        bool twoButtons;
        const char* okLeadsTo;
    } cases[] = {
        {"40 status 2", DuelSnatchMode::kRankClosed, true, "DUEL"},
        {"40 status 3", DuelSnatchMode::kNoDuelLeft, false, "DUEL"},
        {"40 status 4", DuelSnatchMode::kTargetSafe, false, "DUEL"},
        {"40 status 5", DuelSnatchMode::kNoRmb, true, "RMB_SHOP"},
        {"40 status 100", CCMenuWarnings::kLocked, false, "PARTY"},
        {"40 status 7", DuelSnatchMode::kNetworkWeak, false, "DUEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_TRUE(Start({"--on", c.rule}));
        // The ranking gives the client its duels. Without it the press below would open the buy
        // box, no request would go out, and the wait for an answer would fail.
        EnterDuel();
        EnterRivals();
        const size_t duels = Answers(DuelSnatchMode::kCmdDuel);
        // A refused duel must not touch the points, so the doubles can be compared exactly further
        // down.
        const double points = User().m_dDuelPoints;
        PressDuel("rival-weak");
        ASSERT_TRUE(AwaitDuelAnswer(duels));
        EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), c.box.title);
        EXPECT_EQ(m_snatch->GetWarnings().GetTextKey(), c.box.text);
        EXPECT_EQ(TwoButtonsOpen(m_snatch->GetWarnings()), c.twoButtons);
        EXPECT_EQ(User().m_dDuelPoints, points);
        EXPECT_FALSE(Manager()->IsChangeScene());
        Press(m_snatch->GetWarnings());
        EXPECT_EQ(Current(), c.okLeadsTo);
        Show("PARTY");
    }
}

TEST_F(DuelMenusTest, AWonAndALostDuelAreStoredForTheReplay) {
    ASSERT_TRUE(Start({}));
    EnterDuel();
    EnterRivals();
    const double points = User().m_dDuelPoints;
    // Not const, as it is read again before the second duel.
    size_t duels = Answers(DuelSnatchMode::kCmdDuel);
    PressDuel("rival-weak");
    ASSERT_TRUE(AwaitDuelAnswer(duels));
    EXPECT_FALSE(m_snatch->GetWarnings().IsOpen()) << m_snatch->GetWarnings().GetTitleKey();
    EXPECT_TRUE(Manager()->IsChangeScene());
    EXPECT_EQ(Manager()->GetTargetScene(), DuelSnatchMode::kReplayScene);
    // The win adds 10 points. After the lost duel below the total is 12 above the start, so a loss
    // still adds 2.
    EXPECT_EQ(User().m_dDuelPoints, points + 10);
    EXPECT_EQ(m_duel->getDuelCount(), 3);  // only a new ranking changes it
    // A reference into the shared user record, not a copy. The second duel overwrites that record,
    // so what concerns the win has to be checked before then.
    const SUserSeizeFight& won = User().m_seizeFight;
    EXPECT_EQ(won.m_byWon, 1);
    EXPECT_EQ(won.m_strOppName, "Weakling");
    // Stops the test on a wrong size, because element 0 is read further down.
    ASSERT_EQ(won.m_vecFight.size(), 2u);
    // The fight model turns it into rounds: the winner of round 0 carries its survivor health on.
    PVPInfoManager* model = PVPInfoManager::Instance();
    // A fixed seed, set before initInfo, keeps the model's random choices the same from run to
    // run.
    model->SetSeed(1);
    model->initInfo();
    ASSERT_EQ(model->getFightRound(), 2);
    EXPECT_EQ(model->getResult(0), 1);
    EXPECT_EQ(model->getResult(1), 1);
    EXPECT_TRUE(model->isDuelWon());
    EXPECT_FALSE(model->isStalemate(0));
    // Round 1 opens with the player's attack; the opponent's answer hits the survivor health, not the
    // maximum.
    const int survivor = static_cast<int>(won.m_vecFight[0].m_unHp);
    EXPECT_EQ(model->getCurHp(1, 1, true), std::max(0, survivor - model->getHurtValue(1, 1)));

    // Counted anew, since the first duel's answer is already in the tally and would satisfy the
    // wait at once.
    duels = Answers(DuelSnatchMode::kCmdDuel);
    PressDuel("rival-strong");
    ASSERT_TRUE(AwaitDuelAnswer(duels));
    const SUserSeizeFight& lost = User().m_seizeFight;
    EXPECT_EQ(lost.m_byWon, 0);
    EXPECT_EQ(lost.m_vecFight.size(), 3u);
    EXPECT_EQ(User().m_dDuelPoints, points + 12);
    // Runs again so that the model takes in the second fight in place of the first.
    model->initInfo();
    EXPECT_FALSE(model->isDuelWon());
    // false asks for the opponent's side, which gets 3, the number of fights stored.
    EXPECT_EQ(model->getWinRound(false), 3);
}

TEST_F(DuelMenusTest, ACutShortDuelAnswerStoresNothing) {
    ASSERT_TRUE(Start({}));
    Show(DuelSnatchMode::kMenuId);
    // A known value to look for afterwards. If the handler wrote fields while still reading, this
    // name could be lost to an answer that breaks off.
    User().m_seizeFight.m_strOppName = "before";
    // The status is 1, as for a duel that was fought, but the body ends after five bytes. The
    // whole answer has to be read before anything is stored or the scene is changed.
    Inject(DuelSnatchMode::kCmdDuel, {1, 1, 2, 0, 0});
    EXPECT_EQ(m_snatch->GetWarnings().GetTitleKey(), CCMenuWarnings::kError.title);
    EXPECT_EQ(User().m_seizeFight.m_strOppName, "before");
    EXPECT_FALSE(Manager()->IsChangeScene());
}

}  // namespace

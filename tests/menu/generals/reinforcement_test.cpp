// The reinforcement choice, reached directly (no screen opens it and nothing builds its rows): a friend's
// row begins the stage list's current stage with the friend (request 6 with the user id) and the answer
// prepares the battle; the answer's failures and their boxes; rows found by their parts; the friends refresh
// once the used-friend time has run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QvoTimeUtil.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/generals/CCReinforcementMenu.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/buttons/CCMenuClickButton.h"

namespace {

// The stage list with a stage chosen, as its stage popup would leave it.
class ChosenStageList : public CCBattleSmallMenu {
public:
    void Choose(const std::string& id) {
        m_strSelectId = id;
        GameInfo::s_gameInfo.m_strSelStage = id;
    }
};

class ReinforcementTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainFriend", {{"FrameFriendPaperStar.png", 500, 120}});
        AddAtlas("FrameStage", {{"FrameStagePaper.png", 500, 120},
                                {"FrameStageSmallPaper.png", 500, 120},
                                {"StageWordPanelGo.png", 150, 60}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        GameInfo& model = GameInfo::s_gameInfo;
        model.m_strCurMapMenu = CCBattleBigMenu::kMenuId;
        model.m_strSelChapter = "StageBig1";
        model.m_unReinforceId = 0;
        model.m_strReinforceName.clear();
        model.m_nReinforceLevel = 0;
        Manager()->InitMenuButton();  // the main buttons that a box's OK may press
        AddMenu("PARTY", new menutest::RecordingMenu("PARTY"));
        AddMenu(CCBattleBigMenu::kMenuId, CCBattleBigMenu::create(Manager()));
        m_stages = new ChosenStageList();
        m_stages->Init(Manager());
        AddMenu(CCBattleSmallMenu::kMenuId, m_stages);
        m_menu = CCReinforcementMenu::create(Manager());
        AddMenu(CCReinforcementMenu::kMenuId, m_menu);
        model.m_sBattleResult = 0;
        Manager()->InitShow();  // input open
    }
    // The stage list shows its chapter with stage 1 chosen, then the reinforcement menu comes in.
    void Enter() {
        Show(CCBattleSmallMenu::kMenuId);
        m_stages->Choose("StageSmall1");
        Show(CCReinforcementMenu::kMenuId);
    }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }
    static SOtherUserInfo* Friend(unsigned int id) { return GameInfo::s_gameInfo.GetFriendInfo(id); }
    static SOtherUserInfo* AddFriend(unsigned int id, const std::string& name, const std::string& general,
                                     int level = 7) {
        auto* f = new SOtherUserInfo();
        f->m_unUserId = id;
        f->m_strName = name;
        f->m_fLevel = static_cast<float>(level);
        f->m_pGeneral = GameInfo::TestCreateGeneralInfo(general, false);
        User().m_vecFriend.push_back(f);
        return f;
    }
    CCMenuClickButton* Battle(CCPaperStageButton* row) const {
        return dynamic_cast<CCMenuClickButton*>(row->GetChild("StagePaperBattle"));
    }
    CCGeneralHeadButton* Head(CCPaperStageButton* row) const {
        return dynamic_cast<CCGeneralHeadButton*>(row->GetChild("GeneralHead"));
    }
    bool ServerSaw(int command, const std::string& hexBody) const {
        const std::string needle = "request " + std::to_string(command) + ",";
        const std::string log = Server()->log();
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
            const size_t body = log.find("bytes, body ", at);
            const size_t end = log.find('\n', at);
            if (body != std::string::npos && body < end &&
                log.compare(body + 12, hexBody.size(), hexBody) == 0)
                return true;
        }
        return false;
    }

    ChosenStageList* m_stages = nullptr;
    CCReinforcementMenu* m_menu = nullptr;
};

TEST_F(ReinforcementTest, AFriendsBattleButtonBeginsTheChosenStageWithThatFriend) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Enter();
    // The friend as the friends refresh would give it (the login answer carries no friends).
    SOtherUserInfo* one = AddFriend(501, "Friend One", "10002", 15);
    CCPaperStageButton* row = m_menu->CreateRow(one);
    ASSERT_NE(row, nullptr);
    m_menu->ShowList(0);
    const int power = User().m_nPower;
    m_menu->OnEnded(Battle(row), "");
    EXPECT_EQ(User().m_strReinforcement, one->m_pGeneral->m_strGeneralId);
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_EQ(Manager()->GetTargetScene(), CCReinforcementMenu::kBattleScene);
    // Not sent before, stage 1, friend 501 (then the tutorial byte).
    EXPECT_TRUE(ServerSaw(6, "000001000001f500"));
    EXPECT_EQ(m_menu->GetSentOnce(), 1);
    GameInfo& model = GameInfo::s_gameInfo;
    EXPECT_EQ(model.m_unReinforceId, 501u);
    EXPECT_EQ(model.m_strReinforceName, "Friend One");
    EXPECT_EQ(model.m_nReinforceLevel, 15);
    EXPECT_TRUE(model.m_bAutoAllowed);
    EXPECT_EQ(User().m_nPowerCD, 120);  // the sample account's countdown
    // The server charged the stage's 5 power; the client took the same off its own record.
    EXPECT_EQ(User().m_nPower, power - 5);
    EXPECT_EQ(model.m_strBattleStageId, "s10001-1");
    EXPECT_NE(Server()->log().find("battle begin of stage 1 with friend 501"), std::string::npos);
}

TEST_F(ReinforcementTest, TheTimeOutBoxRepeatsTheBattleBeginMarkedAsSentBefore) {
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "6 drop once"}));
    Enter();
    CCPaperStageButton* row = m_menu->CreateRow(AddFriend(501, "Friend One", "10002", 15));
    ASSERT_NE(row, nullptr);
    m_menu->ShowList(0);
    SetWallMs(2000000);
    m_menu->OnEnded(Battle(row), "");
    EXPECT_EQ(m_menu->GetSentOnce(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(6, "000001000001f5"); }));
    SetWallMs(2040000);
    Manager()->SendCallFunc();  // what the time-out box's OK runs
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_TRUE(ServerSaw(6, "010001000001f5"));
}

TEST_F(ReinforcementTest, AnswersShowTheirBoxesAndOnlyPowerAndAccountsLeadToTheParty) {
    Enter();
    User().m_nPower = 3;
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        const char* title;
        const char* after;  // the current menu once the box's OK is pressed
    } cases[] = {
        {"power", {2}, CCReinforcementMenu::kPower.title, "PARTY"},
        {"leader power", {3}, CCReinforcementMenu::kLeaderPower.title, CCReinforcementMenu::kMenuId},
        {"any other status", {9}, CCReinforcementMenu::kAccount.title, "PARTY"},
        {"a success without its countdown",
         {1, 1, 0, 0},
         CCMenuWarnings::kError.title,
         CCReinforcementMenu::kMenuId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(CCReinforcementMenu::kMenuId);
        Inject(CCReinforcementMenu::kCmdBattleBegin, c.body);
        ASSERT_TRUE(m_menu->GetWarnings().IsOpen());
        EXPECT_EQ(m_menu->GetWarnings().GetTitleKey(), c.title);
        m_menu->OnEnded(m_menu->GetWarnings().GetBox(false)->GetOkButton(), "");
        EXPECT_FALSE(m_menu->GetWarnings().IsOpen());
        EXPECT_EQ(Manager()->GetCurMenuId(), c.after);
        EXPECT_FALSE(Manager()->IsChangeScene());
        EXPECT_EQ(User().m_nPower, 3);
    }
    // An answer while another menu is current is the stage list's, not this menu's.
    Show("PARTY");
    Inject(CCReinforcementMenu::kCmdBattleBegin, {1, 1, 0, 0, 0, 30});
    EXPECT_FALSE(m_menu->GetWarnings().IsOpen());
    EXPECT_FALSE(Manager()->IsChangeScene());
    EXPECT_EQ(GameInfo::s_gameInfo.m_unReinforceId, 0u);
}

TEST_F(ReinforcementTest, RowsAreFoundByTheirPartsAndAHeadOpensTheFriendsGeneral) {
    Enter();
    for (SOtherUserInfo* f : User().m_vecFriend) delete f;
    User().m_vecFriend.clear();
    SOtherUserInfo* a = AddFriend(11, "A", "10001");
    SOtherUserInfo* b = AddFriend(12, "B", "10003");
    CCPaperStageButton* rowA = m_menu->CreateRow(a);
    CCPaperStageButton* rowB = m_menu->CreateRow(b);
    ASSERT_NE(rowA, nullptr);
    ASSERT_NE(rowB, nullptr);
    m_menu->ShowList(7);  // wraps to the level order
    EXPECT_EQ(m_menu->GetSortIndex(), 2);
    EXPECT_EQ(m_menu->GetListButtons().size(), 2u);
    EXPECT_EQ(m_menu->FindUserInfo(static_cast<const CCListButton*>(rowB)), b);
    EXPECT_EQ(m_menu->FindUserInfo(Battle(rowA)), a);
    EXPECT_EQ(m_menu->FindUserInfo(Head(rowB)), b);
    EXPECT_EQ(m_menu->FindUserInfo(static_cast<const CCGeneralHeadButton*>(nullptr)), nullptr);
    m_menu->OnEnded(Head(rowB), "");
    ASSERT_TRUE(m_menu->GetCard()->IsShown());
    EXPECT_EQ(m_menu->GetCard()->GetGeneral(), b->m_pGeneral);
    // A record that left the friends is no longer found through its row.
    User().m_vecFriend.erase(User().m_vecFriend.begin());
    EXPECT_EQ(m_menu->FindUserInfo(Battle(rowA)), nullptr);
    delete a;
    // Still in the used-friend time: the rows stay and nothing is asked.
    User().m_ullUseFriendEnd = QvoTimeUtil::GetTickCount() + 60000;
    m_menu->CheckReinforcement();
    EXPECT_EQ(m_menu->GetRows().size(), 2u);
    EXPECT_EQ(Manager()->GetRefreshMask(), 0u);
}

TEST_F(ReinforcementTest, OnceTheUsedFriendTimeHasRunOutTheFriendsAreRefreshedFirst) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    Enter();
    ASSERT_NE(m_menu->CreateRow(AddFriend(501, "Friend One", "10002", 15)), nullptr);
    User().m_ullUseFriendEnd = 0;
    m_menu->CheckReinforcement();
    EXPECT_TRUE(m_menu->GetRows().empty());  // the refresh replaces the records the rows held
    EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskFriends);
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(18, "000f0000"); }));
    // The after-refresh step runs once the refresh is read; this edition builds no rows there.
    Manager()->RecvUpdataCallFunc();
    EXPECT_TRUE(m_menu->GetRows().empty());
}

}  // namespace

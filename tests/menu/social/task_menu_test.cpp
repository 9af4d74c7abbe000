// The daily tasks: order by state, the cards' texts and buttons, rows missing from the tables left out, and
// the collect on the wire with its answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuHarness.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/CCTaskMenu.h"
#include "model/GameInfo.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// Makes a mission record. The id names the record and missionId its row in the mission table.
// State 2 is finished and ready to collect, 1 still running and 0 already collected.
SMissionInfo Mission(const char* id, const char* missionId, uint8_t progress, uint8_t state) {
    SMissionInfo m;
    m.m_strId = id;
    m.m_strMissionId = missionId;
    m.m_byProgress = progress;
    m.m_byState = state;
    return m;
}

std::string Text(CCTransform* card, const char* key) {
    auto* label = dynamic_cast<CCFontShadowEx*>(card ? card->GetChild(key) : nullptr);
    return label ? label->GetString() : "<none>";
}

// Fixture with the sheets for the task cards and their boxes, and a way to replace the account's
// missions.
class TaskMenuTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainDuel", {{"FrameQuestPaper.png", 600, 120},
                              {"MainQuestTitle.png", 200, 60},
                              {"MainQuestPaperOK.png", 100, 50},
                              {"MainQuestPaperOKClick.png", 100, 50},
                              {"MainQuestPaperOKGray.png", 100, 50},
                              {"MainQuestPaperDone.png", 100, 50}});
        AddAtlas("GameReward", {{"RewardPanelFlashGot.png", 200, 200}});
        AddAtlas("MainUI", {{"MainButtonBack.png", 80, 60}, {"MainButtonBackClick.png", 80, 60}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
    // Adds the menu without showing it. The missions can be set before or after this call, as long
    // as they are in place when the menu is shown.
    CCTaskMenu* Menu() {
        auto* menu = CCTaskMenu::create(Manager());
        AddMenu(CCTaskMenu::kMenuId, menu);
        return menu;
    }
    // The account holds its missions by pointer, so each one is copied to the heap. The old
    // records are dropped first, which leaves exactly the given missions in the given order.
    static void SetMissions(const std::vector<SMissionInfo>& missions) {
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        u.DelMissionInfo();
        for (const SMissionInfo& m : missions) u.m_vecMission.push_back(new SMissionInfo(m));
    }
};

// Sort needs no menu, so this test does without the fixture. States 0, 2, 1, 2 belong to a, b, c,
// d: b and d share the highest state and keep their order, then come c and a.
TEST(TaskMenuSort, HigherStateFirstKeepingTheRecordOrder) {
    const struct {
        std::vector<uint8_t> states;
        std::vector<std::string> order;  // ids after the sort
    } cases[] = {
        {{0, 2, 1, 2}, {"b", "d", "c", "a"}},
        {{1, 1, 1}, {"a", "b", "c"}},
        {{0, 1, 2}, {"c", "b", "a"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<SMissionInfo> missions;
        // The ids follow the position in the record, 0 for a, 1 for b and so on, so the sorted ids
        // tell where each mission came from.
        for (size_t i = 0; i < c.states.size(); ++i)
            missions.push_back(
                Mission(std::string(1, static_cast<char>('a' + i)).c_str(), "1", 0, c.states[i]));
        CCTaskMenu::Sort(missions);
        std::vector<std::string> order;
        for (const SMissionInfo& m : missions) order.push_back(m.m_strId);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(TaskMenuTest, CardsShowProgressRewardAndTheButtonOfTheirState) {
    // Mission 99 has no row in the table, and with state 2 it sorts to the very front. Its card
    // therefore takes index 0, and a mix-up of card and list indexes would show at once.
    SetMissions({Mission("m0", "2", 1, 0), Mission("m1", "3", 3, 1), Mission("gone", "99", 0, 2),
                 Mission("m2", "1", 3, 2)});
    CCTaskMenu* menu = Menu();
    Register<menutest::RecordingMenu>("OTHER_MENU");
    Show(CCTaskMenu::kMenuId);
    // Order 2, 2, 1, 0; the mission missing from the table has a card but is not listed.
    ASSERT_EQ(menu->GetMissions().size(), 4u);
    EXPECT_EQ(menu->GetMissions()[0].m_strId, "gone");
    EXPECT_EQ(menu->GetMissions()[1].m_strId, "m2");
    // Cards run parallel to the sorted missions while the list skips the unknown one, so list
    // entry 0 is card 1.
    const std::vector<CCListButton*> listed = menu->GetListButtons();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], menu->GetCard(1));
    EXPECT_EQ(listed[1], menu->GetCard(2));
    EXPECT_EQ(listed[2], menu->GetCard(3));

    const CGameTable& t = CGameTable::s_gameTable;
    CCPaperStageButton* running = menu->GetCard(2);
    // The 3 is the record's progress, the 5 the goal from the mission table.
    EXPECT_EQ(Text(running, "TaskCount"), "3/5");
    EXPECT_EQ(Text(running, "TaskInfo"), t.FindLanguage("Mission_3"));
    // The two escaped bytes are the multiplication sign in UTF-8. The 200 stands in a literal of
    // its own because a hex escape swallows every hex digit that follows it.
    EXPECT_EQ(Text(running, "RewardInfo"),
              t.FindLanguage("MissionReward") + t.FindLanguage("RewardName_3") + "\xC3\x97" + "200");
    // Cards 1, 2 and 3 hold states 2, 1 and 0: a live button to collect, a greyed button while
    // running, and the done mark in place of the button.
    const struct {
        size_t card;
        bool okShown, okGray, doneShown;
    } buttons[] = {{1, true, false, false}, {2, true, true, false}, {3, false, false, true}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.card);
        auto* ok = dynamic_cast<CCMenuClickButton*>(menu->GetCard(b.card)->GetChild("OK"));
        auto* done = dynamic_cast<CCMenuAnime*>(menu->GetCard(b.card)->GetChild("Done"));
        ASSERT_TRUE(ok && done);
        EXPECT_EQ(ok->IsShown(), b.okShown);
        EXPECT_EQ(ok->IsGray(), b.okGray);
        EXPECT_EQ(done->IsShown(), b.doneShown);
    }
    // A greyed button takes no touches: nothing is sent.
    Tap(menu->GetCard(2)->GetChild("OK"));
    // The selection is set when a collect is started, so an empty one shows that the tap got
    // nowhere.
    EXPECT_EQ(menu->GetSelectId(), "");

    // Leaving drops the cards and the copy; an empty list shows only the title and the back button.
    Show("OTHER_MENU");
    EXPECT_TRUE(menu->GetMissions().empty());
    EXPECT_EQ(menu->GetCard(0), nullptr);
    SetMissions({});
    Show(CCTaskMenu::kMenuId);
    EXPECT_TRUE(menu->GetListButtons().empty());
    EXPECT_TRUE(menu->GetBackButton()->IsShown());
}

// Both cases take the same steps and differ in the server alone: the second one answers command 74
// with status 2, which refuses the collect.
TEST_F(TaskMenuTest, CollectOnTheWireAppliesTheRewardOrShowsTheError) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool collected;
    } cases[] = {
        {"collected", {}, true},
        {"refused", {"--on", "74 status 2"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has its own server and a menu under its own id. The first round leaves the
        // mission collected, and the second needs it finished and uncollected again.
        ASSERT_TRUE(StartServer(c.args));
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        ASSERT_EQ(u.m_vecMission.size(), 1u);  // the sample account's "Mission1", finished
        const double money = u.m_dMoney;
        auto* menu = CCTaskMenu::create(Manager());
        const std::string id = std::string("TASK_") + c.name;
        AddMenu(id, menu);
        Show(id);
        ASSERT_EQ(menu->GetListButtons().size(), 1u);
        CCTransform* ok = menu->GetCard(0)->GetChild("OK");
        for (int i = 0; i < 60; ++i) Frame();  // the list slides in
        // The tap goes to the button's place on the screen, so it has to wait until the cards have
        // stopped moving.
        Tap(ok);
        EXPECT_EQ(menu->GetSelectId(), "Mission1");
        EXPECT_TRUE(Manager()->HasSendCallFunc());  // a lost answer refreshes the base section
        EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase);
        // Stops at either outcome, so a wrong one fails at the checks below with a clear message.
        // The empty check keeps the index from running past a cleared list.
        ASSERT_TRUE(PumpUntil([&] {
            return !menu->GetMissions().empty() &&
                   (menu->GetMissions()[0].m_byState == 0 || menu->GetWarnings().IsOpen());
        }));
        if (c.collected) {
            EXPECT_EQ(u.m_dMoney, money + 500);
            // The account's own record must change along with the copy the menu shows, which the
            // pump has already looked at.
            EXPECT_EQ(u.m_vecMission[0]->m_byState, 0);
            auto* done = dynamic_cast<CCMenuAnime*>(menu->GetCard(0)->GetChild("Done"));
            EXPECT_TRUE(done && done->IsShown());
            EXPECT_FALSE(menu->GetWarnings().IsOpen());
        } else {
            EXPECT_EQ(u.m_dMoney, money);
            EXPECT_EQ(menu->GetWarnings().GetTitleKey(), "MainPanelTitleError");
            EXPECT_EQ(menu->GetMissions()[0].m_byState, 2);
        }
        // Ends this round's connection and clears the callback before the next round starts a
        // server and brings in another menu.
        GameInfo::s_gameInfo.DeleteLogicClient();
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    }
}

TEST_F(TaskMenuTest, ACollectAnswerCutAtAnyByteLeavesTheMissionsAndTheGoldAsTheyWere) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    CCTaskMenu* menu = Menu();
    // Status 1, the mission list with the mission collected, then the claim: 500 gold.
    ByteBuffer whole(0);
    PutByte(whole, 1);
    whole << 1u;
    SMissionInfo collected = Mission("Mission1", "1", 3, 0);
    collected.WriteBuf(whole);
    whole << 0x0Fu << 1u;
    SDropRewardItem gold;
    gold.m_byType = 1;
    gold.m_unCount = 500;
    gold.WriteBuf(whole);
    // Runs from an empty body up to and including the whole answer. In between lies a cut right
    // after the mission list: that part is complete, but without the claim the mission must stay
    // at state 2.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Mission and gold are set anew for each cut, so every length starts from state 2 and 100
        // gold. Only the whole answer makes it 100 + 500 = 600.
        SetMissions({Mission("Mission1", "1", 3, 2)});
        u.m_dMoney = 100;
        Inject(CCTaskMenu::kCmdFinishMission,
               std::vector<unsigned char>(whole.contents(), whole.contents() + cut));
        const bool all = cut == whole.size();
        EXPECT_EQ(u.m_dMoney, all ? 600 : 100);
        ASSERT_EQ(u.m_vecMission.size(), 1u);
        EXPECT_EQ(u.m_vecMission[0]->m_byState, all ? 0 : 2);
        // Closing the box after each failure keeps this check honest: an open box then belongs to
        // the current cut, and the last, complete answer must leave none.
        EXPECT_EQ(menu->GetWarnings().IsOpen(), !all);
        if (!all) menu->OnEnded(menu->GetWarnings().GetBox(false)->GetOkButton(), "");  // OK closes the box
    }
}

}  // namespace

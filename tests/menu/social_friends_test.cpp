// The friends hub's refresh rules and the friend list: cards kept between visits and rebuilt after a
// refresh, the sort cycle, and deletion of the friend the request named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/social/friends/CCFriendMenu.h"
#include "menu/social/friends/CCMyFriendMenu.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/buttons/CCMenuClickButton.h"

namespace {

uint32_t g_tick = 0;
uint32_t FakeTick() {
    return g_tick;
}

class FriendsTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainFriend", {{"FrameNamePaper.png", 500, 120},
                                {"TitleFriend.png", 200, 50},
                                {"TitleMyFriend.png", 200, 50},
                                {"AddFriendDel.png", 60, 40}});
        AddAtlas("MainOther", {{"FrameOtherPaper.png", 500, 100}});
        AddAtlas("MainBag", {{"MainBagPaper.png", 200, 50}});
        AddAtlas("MainTipNum", {{"MainTipNum1.png", 30, 30}, {"MainTipNumn.png", 30, 30}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        g_tick = 1000;
        clock_seam::SetTick(FakeTick);
        GameInfo::s_gameInfo.m_ullFriendRequestTick = 0;
    }
    void TearDown() override {
        clock_seam::SetTick(nullptr);
        MenuHarness::TearDown();
    }
    static std::vector<SOtherUserInfo*>& Friends() { return GameInfo::s_gameInfo.m_userInfo.m_vecFriend; }
    static SOtherUserInfo* MakeFriend(unsigned int id, const char* name, float level) {
        auto* o = new SOtherUserInfo();
        o->m_unUserId = id;
        o->m_strName = name;
        o->m_fLevel = level;
        o->m_pGeneral = new SUserGeneralInfo();
        return o;
    }
    // The sample account's friends on the local server, as a friends refresh brings them.
    static void UseServerFriends() {
        GameInfo::s_gameInfo.m_userInfo.DelFriend();
        Friends() = {MakeFriend(501, "Friend One", 15), MakeFriend(502, "Friend Two", 9)};
    }
    // As a friends refresh leaves the model: the same players in new records.
    static void ReplaceFriendRecords() {
        std::vector<SOtherUserInfo*> fresh;
        for (SOtherUserInfo* f : Friends())
            fresh.push_back(MakeFriend(f->m_unUserId, f->m_strName.c_str(), f->m_fLevel));
        GameInfo::s_gameInfo.m_userInfo.DelFriend();
        Friends() = fresh;
    }
    CCMenuClickButton* DelButton(CCMyFriendMenu* menu, unsigned int userId) {
        for (const auto& entry : menu->GetCards().GetCards())
            if (entry.first->m_unUserId == userId)
                return dynamic_cast<CCMenuClickButton*>(entry.second->GetChild("DelButton"));
        return nullptr;
    }
    // Presses a card's delete button and the confirmation's OK.
    void Delete(CCMyFriendMenu* menu, unsigned int userId) {
        CCMenuClickButton* del = DelButton(menu, userId);
        ASSERT_NE(del, nullptr);
        menu->OnSelect(del);
        ASSERT_EQ(menu->GetWarnings().GetTitleKey(), CCMyFriendMenu::kDelConfirm.title);
        menu->OnEnded(menu->GetWarnings().GetBox(true)->GetOkButton(), "");
    }
    static bool HasFriend(unsigned int id) {
        return std::any_of(Friends().begin(), Friends().end(),
                           [id](const SOtherUserInfo* f) { return f->m_unUserId == id; });
    }
};

TEST_F(FriendsTest, FriendListIsRefreshedAtMostEveryTenMinutesAndRequestsAlways) {
    ASSERT_TRUE(StartServer());
    auto* hub = Register<CCFriendMenu>(CCFriendMenu::kMenuId);
    Register<CCMyFriendMenu>(CCMyFriendMenu::kMenuId);
    Show(CCFriendMenu::kMenuId);
    CCPaperStageButton* list = hub->GetEntry("MY_FRIEND");
    CCPaperStageButton* requests = hub->GetEntry("REQUEST_FRIEND");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(requests, nullptr);
    MenuManger* m = Manager();

    struct Step {
        uint32_t tick;
        bool refresh;  // the press asks for the friends (command 18) instead of opening the list
    };
    // The stored tick starts at 0: the first press refreshes once the clock is past ten minutes.
    const Step steps[] = {{600000, false}, {600001, true}, {1200001, false}, {1200002, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick);
        g_tick = s.tick;
        m->SetRefresh(0, "PARTY");
        m->SetCurMenuId(CCFriendMenu::kMenuId);
        const uint64_t clockBefore = m->GetAnswerClock();
        list->OnEnded();
        if (s.refresh) {
            EXPECT_EQ(m->GetRefreshMask(), GameInfo::kMaskFriends);
            EXPECT_EQ(m->GetRefreshTarget(), "MY_FRIEND");
            EXPECT_EQ(m->GetAnswerClock(), s.tick);
            EXPECT_EQ(m->GetCurMenuId(), CCFriendMenu::kMenuId);  // the list opens with the answer
        } else {
            EXPECT_EQ(m->GetAnswerClock(), clockBefore);
            EXPECT_EQ(m->GetCurMenuId(), CCMyFriendMenu::kMenuId);
            Show(CCFriendMenu::kMenuId);
        }
    }
    // The request entry refreshes the requests on every press and never opens a screen by itself.
    for (uint32_t tick : {1200003u, 1200004u}) {
        g_tick = tick;
        m->SetRefresh(0, "PARTY");
        m->SetCurMenuId(CCFriendMenu::kMenuId);
        requests->OnEnded();
        EXPECT_EQ(m->GetRefreshMask(), GameInfo::kMaskRequests);
        EXPECT_EQ(m->GetRefreshTarget(), "REQUEST_FRIEND");
        EXPECT_EQ(m->GetAnswerClock(), tick);
        EXPECT_EQ(m->GetCurMenuId(), CCFriendMenu::kMenuId);
    }
}

TEST_F(FriendsTest, CardsAreKeptBetweenVisitsAndRebuiltAfterAFriendsRefresh) {
    GameInfo::s_gameInfo.m_userInfo.DelFriend();
    Friends() = {MakeFriend(1, "Avery", 5), MakeFriend(2, "Blake", 9)};
    auto* menu = Register<CCMyFriendMenu>(CCMyFriendMenu::kMenuId);
    Register<menutest::RecordingMenu>("ELSEWHERE");
    Show(CCMyFriendMenu::kMenuId);
    ASSERT_EQ(menu->GetCards().GetCards().size(), 2u);
    ASSERT_EQ(menu->GetListButtons().size(), 2u);
    const CCPaperStageButton* first = menu->GetCards().GetCard(Friends()[0]);

    // Sort cycle 0, 1, 2, 3, 0; a new entry starts at 0.
    for (int expected : {1, 2, 3, 0, 1}) {
        menu->OnSortChange();
        EXPECT_EQ(menu->GetSortIndex(), expected);
    }
    Show("ELSEWHERE");
    Friends().push_back(MakeFriend(3, "Casey", 2));
    Show(CCMyFriendMenu::kMenuId);
    EXPECT_EQ(menu->GetSortIndex(), 0);
    EXPECT_EQ(menu->GetCards().GetCards().size(), 3u);
    EXPECT_EQ(menu->GetCards().GetCard(Friends()[0]), first);  // only the new friend got a card

    // New records from a refresh are never shown with the old cards, whatever the last refresh mask.
    Show("ELSEWHERE");
    ReplaceFriendRecords();
    Manager()->SetRefresh(GameInfo::kMaskBase, "PARTY");
    Show(CCMyFriendMenu::kMenuId);
    ASSERT_EQ(menu->GetCards().GetCards().size(), 3u);
    for (SOtherUserInfo* f : Friends()) EXPECT_NE(menu->GetCards().GetCard(f), nullptr);
}

TEST_F(FriendsTest, DeleteRemovesTheFriendTheRequestNamedEvenAfterARefresh) {
    ASSERT_TRUE(StartServer());
    UseServerFriends();
    auto* menu = Register<CCMyFriendMenu>(CCMyFriendMenu::kMenuId);
    Show(CCMyFriendMenu::kMenuId);
    ASSERT_EQ(menu->GetCards().GetCards().size(), 2u);
    const size_t answersBefore =
        std::count(Offered().begin(), Offered().end(), CCMyFriendMenu::kCmdDelFriend);
    Delete(menu, 501);
    EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskFriends);
    EXPECT_EQ(Manager()->GetRefreshTarget(), "FRIEND");
    ReplaceFriendRecords();  // a refresh lands before the answer
    ASSERT_TRUE(PumpUntil([&] {
        return static_cast<size_t>(std::count(Offered().begin(), Offered().end(),
                                              CCMyFriendMenu::kCmdDelFriend)) > answersBefore;
    }));
    EXPECT_FALSE(HasFriend(501));
    EXPECT_TRUE(HasFriend(502));
    ASSERT_EQ(menu->GetListButtons().size(), 1u);
    EXPECT_FALSE(menu->HasSelected());

    // Cancel forgets the choice; deleting the last friend shows the empty-list box, whose OK leads back.
    menu->OnSelect(DelButton(menu, 502));
    menu->OnEnded(menu->GetWarnings().GetBox(true)->GetCancelButton(), "");
    EXPECT_FALSE(menu->HasSelected());
    EXPECT_TRUE(HasFriend(502));
    SetWallMs(5000000);  // long after the first request: not a quick repeat
    Delete(menu, 502);
    ASSERT_TRUE(PumpUntil([&] { return !HasFriend(502); }));
    EXPECT_TRUE(menu->GetListButtons().empty());
    ASSERT_TRUE(menu->GetWarnings().IsOpen());
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), CCMyFriendMenu::kEmpty.title);
}

TEST_F(FriendsTest, AFailedDeleteChangesNothing) {
    ASSERT_TRUE(StartServer({"--on", "21 status 0"}));
    UseServerFriends();
    auto* menu = Register<CCMyFriendMenu>(CCMyFriendMenu::kMenuId);
    Show(CCMyFriendMenu::kMenuId);
    Delete(menu, 501);
    ASSERT_TRUE(PumpUntil(
        [&] { return std::count(Offered().begin(), Offered().end(), CCMyFriendMenu::kCmdDelFriend) > 0; }));
    EXPECT_TRUE(HasFriend(501));
    EXPECT_EQ(menu->GetListButtons().size(), 2u);
    EXPECT_FALSE(menu->GetWarnings().IsOpen());
}

}  // namespace

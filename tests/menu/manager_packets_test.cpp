// The packets the menu manager handles itself, each on the player record and the screen; the offer of every
// other packet to every menu; the same pushes through the local server; and the daily reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ManagerTest.h"
#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "foundation/ProcessExit.h"
#include "engine/Node.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/broadcast/SynthesisTips.h"
#include "menu/generals/CCSoldierTeamMenu.h"
#include "model/GameInfo.h"
#include "model/RecordCodec.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

using menutest::ManagerTest;
using menutest::ProbeMenu;

// Makes a packet as a handler would receive it: the command first, then whatever the writer puts
// in the body. The caller owns it, and Deliver drops it on return, so a check must look at the
// record or the screen and not at the packet.
std::unique_ptr<SocketPacket> Received(uint16_t command, const std::function<void(SocketPacket&)>& body) {
    auto p = std::make_unique<SocketPacket>();
    p->SetCommand(command);
    // Several cases pass nullptr for a packet without a body, and calling an empty std::function
    // throws.
    if (body) body(*p);
    return p;
}

// The name and the account are the same text, so a test can recognise the friend by its account
// alone. The general is filled in too, since the friend is written into a packet body together
// with it.
SOtherUserInfo* Friend(unsigned int id, const char* account) {
    auto* f = new SOtherUserInfo();
    f->m_unUserId = id;
    f->m_strName = account;
    f->m_strAccount = account;
    f->m_fLevel = 5;
    f->m_pGeneral = new SUserGeneralInfo();
    f->m_pGeneral->m_strGeneralId = "10001";
    f->m_pGeneral->m_nLevel = 1;
    return f;
}

// At namespace scope because the replacement for the exit captures nothing and can reach only a
// global. -1 means that no exit was asked for.
int g_exitCode = -1;

// Hands packets straight to a manager whose first menu has not been shown, with a recording menu
// at either end of the registry. What a packet does can thus be told apart from what a frame or a
// menu does.
class PacketTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        g_exitCode = -1;
        // Must stand before any packet is delivered: the OK button of the new-version panel ends
        // the process, which would take the whole test run with it.
        exit_seam::SetExit([](int code) { g_exitCode = code; });
        Build();
        // Two extra menus, first and last in the registry's key order.
        for (ProbeMenu** probe : {&m_first, &m_last}) {
            *probe = new ProbeMenu();
            (*probe)->Init(m_manager.get());
        }
        // In byte order "AAA_PROBE" comes before "ADD_BAG", and a small z comes after every
        // capital letter, so an offer that stops early or starts late would miss one of the two.
        m_manager->AddGameMenu("AAA_PROBE", m_first);
        m_manager->AddGameMenu("zzz_probe", m_last);
    }
    // Enters at the manager's packet handler, without the queue and without a frame. Effects are
    // there on return, and what the rest of a frame would consume, such as a queued tip, is still
    // waiting for the check.
    void Deliver(std::unique_ptr<SocketPacket> p) { m_manager->UpdateRecvPacket(p.get()); }

public:
    // Public because the checks reach the manager through a PacketTest reference from inside a
    // test class derived from it, where C++ refuses access to protected members.
    MenuManger& M() { return *m_manager; }
    ProbeMenu* m_first = nullptr;
    ProbeMenu* m_last = nullptr;
};

// One packet with its expected effect. An empty body sends the bare command; an empty check leaves
// just the common rule, that neither probe hears of the packet.
struct CentralCase {
    const char* name;
    uint16_t command;
    std::function<void(SocketPacket&)> body;
    std::function<void(PacketTest&)> check;
};

// The cases share one manager and run in table order, which matters: 18 expects the input still
// closed and no current menu, while 46 opens the input and shows the first menu. Moving 46 ahead
// of 18 would break 18.
TEST_F(PacketTest, CentralCommandsChangeTheRecordAndReachNoMenu) {
    GameInfo& g = GameInfo::s_gameInfo;
    SGameUserInfo& u = g.m_userInfo;
    const CentralCase cases[] = {
        {"3 maintenance", 3, nullptr, [](PacketTest& t) { EXPECT_TRUE(t.M().GetMaintainQuery()->IsShow()); }},
        {"18 refresh of the base values", 18,
         [](SocketPacket& p) {
             SGameUserInfo record;
             record.m_dLevel = 7;
             record.m_nPower = 33;
             record.m_nBaseValue24 = 240;
             GameInfo::WriteUserInfo(record, GameInfo::kMaskBase, p);
         },
         [&](PacketTest& t) {
             EXPECT_EQ(u.m_dLevel, 7.0);
             EXPECT_EQ(u.m_nPower, 33);
             // The interval is read from m_nBaseValue24, so the 240 written there comes back here.
             EXPECT_EQ(u.GetPowerInterval(), 240);
             EXPECT_EQ(t.M().GetLevelNumber()->GetValue(), 7);
             EXPECT_EQ(t.M().GetCurMenuId(), "");  // input is still closed: the target waits
             EXPECT_EQ(t.M().GetRefreshTarget(), "PARTY");
         }},
        {"27 new version", 27, nullptr,
         [](PacketTest& t) {
             CCWarnPanel* panel = t.M().GetNewVersionPanel();
             EXPECT_TRUE(panel->IsShow());
             t.M().OnButtonEnded(panel->GetOkButton());  // OK: the process ends
             // The replaced exit returns to its caller, so the panel can still be seen closed
             // after the button has run.
             EXPECT_FALSE(panel->IsShow());
             EXPECT_EQ(g_exitCode, kExitOk);
         }},
        {"42 broadcasts, the last cut short", 42,
         [](SocketPacket& p) {
             // The body is a count of messages, then for each one its key, a count of types with
             // one byte per type, and a count of arguments with their strings. The second message
             // has two zero counts and is still complete.
             p << 3u << std::string("BreakingNewsServer_1") << 2u;
             PutByte(p, 2);
             PutByte(p, 0);
             p << 2u << std::string("GeneralName_1") << std::string("Lucky");
             p << std::string("BreakingNewsServer_2") << 0u << 0u;
             p << std::string("Cut") << 5u;  // five types announced, none there
         },
         [](PacketTest&) {
             MarqueeInfoManager* marquee = MarqueeInfoManager::Instance();
             // Three messages are announced and two arrive whole. The cut one is dropped without
             // taking the complete ones before it along.
             ASSERT_EQ(marquee->GetServerMsgCount(), 2u);
             MarqueeMsgInfo info;
             MarqueeNetMsg msg;
             // Messages come out in the order they arrived. The key and the kind land in info, the
             // arguments and their types in msg.
             marquee->PopMsg(info, msg);
             EXPECT_EQ(info.m_strKey, "BreakingNewsServer_1");
             EXPECT_EQ(info.m_nType, kNoticeServer);
             EXPECT_EQ(msg.m_vArgs, (std::vector<std::string>{"GeneralName_1", "Lucky"}));
             ASSERT_EQ(msg.m_vArgTypes.size(), 2u);
             EXPECT_EQ(msg.m_vArgTypes[1], 0);
         }},
        {"46 friends added", 46,
         [](SocketPacket& p) {
             // The friend goes in through the record's own writer, so the test does not repeat the
             // layout of a friend; the general and the mission below are written the same way.
             PutByte(p, 1);
             SGameUserInfo record;
             record.m_vecFriend.push_back(Friend(901, "new-friend"));
             record.WriteFriend(p);
         },
         [&](PacketTest& t) {
             ASSERT_EQ(u.m_vecFriend.size(), 1u);
             EXPECT_EQ(u.m_vecFriend[0]->m_strAccount, "new-friend");
             EXPECT_TRUE(t.M().IsInputOpen());  // then the first menu shows
             EXPECT_EQ(t.M().GetCurMenuId(), "PARTY");
         }},
        {"51 tutorial saved", 51, [](SocketPacket& p) { PutByte(p, 1); }, nullptr},
        {"52 other reward", 52, [](SocketPacket& p) { PutByte(p, 1); },
         [&](PacketTest&) { EXPECT_EQ(u.m_otherInfo.m_bNew, 1); }},
        {"54 a general joins the bag", 54,
         [](SocketPacket& p) {
             PutByte(p, 1);
             SUserGeneralInfo general;
             general.m_strGeneralId = "10002";
             general.m_nBagId = 77;
             general.m_nLevel = 3;
             RecordCodec::WriteBagGeneral(p, general);
         },
         [&](PacketTest&) {
             // back() on an empty vector is undefined, hence the assertion first. The new general
             // is looked for at the end, as the size of the bag beforehand is not fixed here.
             ASSERT_FALSE(u.m_vecBag.empty());
             EXPECT_EQ(u.m_vecBag.back()->m_pGeneral->m_nBagId, 77);
         }},
        {"57 a fragment notice", 57,
         [](SocketPacket& p) {
             p << std::string("GeneralName_1") << std::string("Lucky");
             PutByte(p, 1);
         },
         [](PacketTest&) {
             SynthesisTipInfo tip;
             // The tip is still in the queue because no frame has run since the delivery; a frame
             // would have taken it out.
             ASSERT_TRUE(SynthesisTips::Instance()->PopTip(tip));
             EXPECT_EQ(tip.m_strPlayer, "Lucky");
             EXPECT_TRUE(tip.m_bSucceed);
         }},
        {"59 new mail", 59, nullptr, [&](PacketTest&) { EXPECT_EQ(u.m_mailInfo.m_bNew, 1); }},
        {"72 premium currency down to 0", 72, [](SocketPacket& p) { p << 0u; },
         [&](PacketTest& t) {
             // The record takes the new amount at once. The number on screen gets 0 as its target
             // and keeps showing 500 until later frames roll it down.
             EXPECT_EQ(u.m_dPremium, 0.0);
             EXPECT_EQ(t.M().GetRmbNumber()->GetTarget(), 0);
             EXPECT_EQ(t.M().GetRmbNumber()->GetValue(), 500);  // rolls down from where it stood
         }},
        {"72 cut short changes nothing", 72, [](SocketPacket& p) { PutByte(p, 1); },
         [&](PacketTest&) { EXPECT_EQ(u.m_dPremium, 500.0); }},
        {"78 missions", 78,
         [](SocketPacket& p) {
             // The cast decides how wide the number is in the body; a plain 1 would be written as
             // an int.
             p << static_cast<unsigned short>(1);
             SGameUserInfo record;
             auto* mission = new SMissionInfo();
             mission->m_strId = "Mission9";
             mission->m_strMissionId = "Task9";
             record.m_vecMission.push_back(mission);
             record.WriteMissionInfo(p);
         },
         [&](PacketTest&) {
             ASSERT_EQ(u.m_vecMission.size(), 1u);
             EXPECT_EQ(u.m_vecMission[0]->m_strId, "Mission9");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Record and display both start each case at 500. Without this the cut-short 72 would
        // begin with the 0 left by the case before it, and could not show that the amount was
        // kept.
        u.m_dPremium = 500;
        m_manager->GetRmbNumber()->SetValue(500);
        // Cleared so that a 1 found by the check was set by this very packet.
        u.m_otherInfo.m_bNew = 0;
        u.m_mailInfo.m_bNew = 0;
        m_first->calls.clear();
        m_last->calls.clear();
        Deliver(Received(c.command, c.body));
        if (c.check) c.check(*this);
        // Asked after the check, so calls that the check itself causes would count as well.
        EXPECT_TRUE(m_first->calls.empty());
        EXPECT_TRUE(m_last->calls.empty());
    }
}

// Each probe reads one byte of the body. The manager has to set the read position back between
// menus: otherwise the first probe would take the 9 and the last one would record the 8.
TEST_F(PacketTest, EveryOtherPacketReachesEveryMenuFromTheStartOfItsBody) {
    Deliver(Received(6, [](SocketPacket& p) {
        PutByte(p, 9);
        PutByte(p, 8);
    }));
    EXPECT_EQ(m_first->firstBytes, (std::vector<uint8_t>{9}));
    EXPECT_EQ(m_last->firstBytes, (std::vector<uint8_t>{9}));  // not the byte the first menu left behind
    EXPECT_EQ(m_first->calls, (std::vector<std::string>{"OnRecvPacket"}));
}

// What an answer leaves behind: state and code are compared with the two soldier-upgrade fields of
// GameInfo, popup with the index of the box that opens.
struct UpgradeCase {
    const char* name;
    std::function<void(SocketPacket&)> body;
    int state, code;
    int popup;  // -1 none
};

TEST_F(PacketTest, SoldierTeamLevelUpCallbackDisposesOfItsNode) {
    auto* team = dynamic_cast<CCSoldierTeamMenu*>(m_manager->GetGameMenu("SOLDIER_TEAM"));
    ASSERT_NE(team, nullptr);
    engine::Node* parent = engine::Node::create();
    // The parent hangs on no other node, so the test holds a reference of its own until the
    // release at the end.
    parent->retain();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    team->LevelUpCallBack(child);
    // Looks at the parent's list and not at the child, which may be gone once its parent lets go
    // of it.
    EXPECT_TRUE(parent->getChildren().empty());
    team->LevelUpCallBack(nullptr);  // nothing to dispose of
    parent->release();
}

TEST_F(PacketTest, SoldierUpgradeAnswerUpdatesTheRecordOrOpensItsBox) {
    GameInfo& g = GameInfo::s_gameInfo;
    auto* team = dynamic_cast<CCSoldierTeamMenu*>(m_manager->GetGameMenu("SOLDIER_TEAM"));
    ASSERT_NE(team, nullptr);
    // Gives the writer for one answer. The status is captured by value because the writer runs
    // long after this call has returned. Status 1 goes on with money, upgrade value and bag id;
    // any other status ends after its byte.
    auto answer = [](uint8_t status) {
        return [status](SocketPacket& p) {
            PutByte(p, status);
            if (status == 1) {
                p << 1500u << 7u << 3u;
                PutByte(p, 4);
            }
        };
    };
    // Statuses 2, 3 and 4 are passed on as the code and pick their own box. Anything else,
    // including a success whose values do not follow, gives code 0 and the network box.
    const UpgradeCase cases[] = {
        {"upgraded", answer(1), MenuManger::kSoldierUpgradeDone, 0, -1},
        {"not enough gold", answer(2), MenuManger::kSoldierUpgradeAnswered, 2,
         CCSoldierTeamMenu::kPopupMoney},
        {"not enough level", answer(3), MenuManger::kSoldierUpgradeAnswered, 3,
         CCSoldierTeamMenu::kPopupLevel},
        {"not enough wine", answer(4), MenuManger::kSoldierUpgradeAnswered, 4,
         CCSoldierTeamMenu::kPopupMaterial},
        {"another status", answer(9), MenuManger::kSoldierUpgradeAnswered, 0,
         CCSoldierTeamMenu::kPopupNetwork},
        {"a success cut short", [](SocketPacket& p) { PutByte(p, 1); }, MenuManger::kSoldierUpgradeAnswered,
         0, CCSoldierTeamMenu::kPopupNetwork},
    };
    ConnectSilent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No answer carries 9999, so finding it afterwards proves the money untouched. For the
        // cut-short success this means that status 1 alone changes nothing.
        g.m_userInfo.m_dMoney = 9999;
        // Repeated in each round, because an answer ends the wait.
        Await(10);  // only the answer to a request still awaited counts
        Deliver(Received(10, c.body));
        EXPECT_EQ(g.m_nSoldierUpgradeState, c.state);
        EXPECT_EQ(static_cast<int>(g.m_unSoldierUpgradeValue), c.code);
        if (c.state == MenuManger::kSoldierUpgradeDone) {
            EXPECT_EQ(g.m_userInfo.m_dMoney, 1500.0);
            EXPECT_EQ(g.m_userInfo.m_dSoldierUpgrade, 7.0);
            EXPECT_EQ(g.m_nSoldierUpgradeBagId, 3);
        } else {
            EXPECT_EQ(g.m_userInfo.m_dMoney, 9999.0);
        }
        // The box is open as soon as the packet is handled, with no frame in between. With popup
        // -1 no index matches, so every box must be closed.
        for (int i = 0; i < CCSoldierTeamMenu::kPopupCount; ++i) {
            CCWarnInfoPopup* box = team->GetPopup(static_cast<CCSoldierTeamMenu::EPopup>(i));
            EXPECT_EQ(box->IsShown(), i == c.popup) << i;
            if (box->IsShown()) team->OnEnded(box->GetOkButton(), "");  // OK closes it and clears the state
            EXPECT_FALSE(box->IsShown());
        }
        if (c.popup >= 0) {
            EXPECT_EQ(g.m_nSoldierUpgradeState, 0);
        }
    }
}

// The server pushes 3 on connecting and answers request 4200 with four pushes, the new version
// last.
TEST_F(ManagerTest, PushesAndAnswersThroughTheLocalServer) {
    testenv::DevServerProcess server({"--on", "connect push 3", "--on", "4200 push 72", "--on",
                                      "4200 push 42", "--on", "4200 push 54", "--on", "4200 push 27"});
    Connect(server);
    MenuManger& m = BuildShown();
    GameInfo& g = GameInfo::s_gameInfo;
    g.m_userInfo.DelBag();  // the pushed general's bag id is free, whatever ran before
    const size_t bag = g.m_userInfo.m_vecBag.size();
    ASSERT_TRUE(PumpUntil([&] { return m.GetMaintainQuery()->IsShow(); }));
    m.SendPacket(Packet(4200), false);
    // One connection delivers in order, so once the last push has shown its panel, the currency,
    // the broadcast and the general have been handled too.
    ASSERT_TRUE(PumpUntil([&] { return m.GetNewVersionPanel()->IsShow(); }));
    EXPECT_EQ(g.m_userInfo.m_dPremium, 330.0);  // the sample account's 320 and a gift of 10
    EXPECT_EQ(g.m_userInfo.m_vecBag.size(), bag + 1);
    // The broadcast waits for the local message that the marquee line is playing.
    EXPECT_EQ(MarqueeInfoManager::Instance()->GetPlayState(), 1);
    EXPECT_EQ(MarqueeInfoManager::Instance()->GetServerMsgCount(), 1u);

    // The soldier upgrade and the friends round trip: state, record and the first menu afterwards.
    g.m_userInfo.m_dMoney = 0;
    m.SendSoldierUpgrade(1);
    // This state is set as soon as the request is out, before any answer has been taken; the
    // answer then moves it on to kSoldierUpgradeDone.
    EXPECT_EQ(g.m_nSoldierUpgradeState, MenuManger::kSoldierUpgradeAnswered);
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    // The answer carries the new balance, not the price: 20000003 - 200 = 19999803 replaces the 0
    // set above. Subtracting a price from that 0 would have given -200.
    EXPECT_EQ(g.m_userInfo.m_dMoney, 20000003.0 - 200);
    EXPECT_EQ(g.m_nSoldierUpgradeState, MenuManger::kSoldierUpgradeDone);
    EXPECT_EQ(g.m_nSoldierUpgradeBagId, 1);
    m.SendAddFriends({"platform-friend"});
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    bool found = false;
    for (const SOtherUserInfo* f : g.m_userInfo.m_vecFriend)
        found = found || f->m_strAccount == "platform-friend";
    EXPECT_TRUE(found);
}

// A refresh must be found complete before any of it reaches the record. Half a refresh would leave
// the level or the bag emptied by values that never came.
TEST_F(ManagerTest, ACutShortRefreshKeepsTheRecordAndIsAskedForAgain) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger& m = BuildShown();
    GameInfo& g = GameInfo::s_gameInfo;
    const double level = g.m_userInfo.m_dLevel;
    const size_t bag = g.m_userInfo.m_vecBag.size();
    // The mask announces the base and the bag, and nothing follows it.
    auto cut = std::make_unique<SocketPacket>();
    cut->SetCommand(MenuManger::kCmdUpdateUserInfo);
    *cut << (GameInfo::kMaskBase | GameInfo::kMaskBag);
    m.UpdateRecvPacket(cut.get());
    EXPECT_EQ(g.m_userInfo.m_dLevel, level);
    EXPECT_EQ(g.m_userInfo.m_vecBag.size(), bag);
    EXPECT_TRUE(m.IsAwaitingAnswer());  // the refresh went out again
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    // The complete answer replaces the bag; adding to it would have made it larger.
    EXPECT_EQ(g.m_userInfo.m_vecBag.size(), bag);
}

// Even when the send fails, the bag id is kept, the connecting frame is taken down and a copy of
// the request is held for a retry.
TEST_F(ManagerTest, SoldierUpgradeThatCannotBeSentIsReported) {
    MenuManger& m = Build();  // no server: the send fails
    m.SendSoldierUpgrade(5);
    EXPECT_EQ(GameInfo::s_gameInfo.m_nSoldierUpgradeState, MenuManger::kSoldierUpgradeNotSent);
    EXPECT_EQ(GameInfo::s_gameInfo.m_nSoldierUpgradeBagId, 5);
    EXPECT_FALSE(m.IsConnectShown());
    ASSERT_NE(m.GetHeldPacket(), nullptr);
}

// ---- the daily reset ----

int64_t LocalMs(int day, int hour, int minute) {
    // Local time, so that midnight falls right in any time zone. The cast comes before the
    // multiplication because the milliseconds of 2026 do not fit in 32 bits.
    return static_cast<int64_t>(testenv::LocalTime(2026, 6, day, hour, minute, 0)) * 1000;
}

// The day is judged by the clock less 30 minutes. 00:29 counts as 23:59 on the 9th and changes
// nothing; 00:31 counts as 00:01 on the 10th, so the day turns and the connection is closed.
TEST_F(ManagerTest, GameDayTurnsHalfAnHourAfterMidnight) {
    testenv::DevServerProcess server;
    Connect(server);
    SetWallMs(LocalMs(9, 22, 0));
    MenuManger& m = BuildShown();
    m.SendPacket(Packet(4300), false);
    // Waits until the server has seen the request, so the "peer closed" further down belongs to a
    // connection that was really in use.
    ASSERT_TRUE(ServerSaw(server, "no handler for 4300"));
    // Good until the day turns. After that a new client takes its place, so the later checks ask
    // GameInfo again.
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    m.FixedUpdate();  // the first look stores the day
    const int64_t stamp = GameInfo::s_gameInfo.m_userInfo.m_llDailyTime;
    EXPECT_EQ(stamp, LocalMs(9, 21, 30) / 1000);

    SetWallMs(LocalMs(10, 0, 29));
    m.FixedUpdate();
    EXPECT_TRUE(client->IsConnected());
    // Within the same day the stored time stays at 21:30 and does not follow the clock.
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_llDailyTime, stamp);

    SetWallMs(LocalMs(10, 0, 31));
    m.FixedUpdate();
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_llDailyTime, LocalMs(10, 0, 1) / 1000);
    EXPECT_TRUE(ServerSaw(server, "peer closed"));
    EXPECT_FALSE(GameInfo::s_gameInfo.GetClient()->IsConnected());
    // The next client keeps the manager's packet callback; the next request connects again.
    EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->GetCallBackFun(), &MenuManger::RunRecvLogic);
    // 00:45 less 30 minutes is 00:15, the same day as the stored 00:01, so this frame leaves the
    // connection to the next request.
    SetWallMs(LocalMs(10, 0, 45));
    m.FixedUpdate();
    m.SendPacket(Packet(4301), false);
    EXPECT_TRUE(ServerSaw(server, "no handler for 4301"));
    EXPECT_EQ(Count(server.log(), "peer closed"), 1u);  // once a day
}

TEST_F(ManagerTest, GameDayWaitsForTheAwaitedAnswer) {
    testenv::DevServerProcess server({"--on", "18 hold"});
    Connect(server);
    SetWallMs(LocalMs(9, 23, 0));
    MenuManger& m = BuildShown();
    m.FixedUpdate();
    m.SendUpdateUserInfo(GameInfo::kMaskBase, "PARTY");
    ASSERT_TRUE(m.IsAwaitingAnswer());
    // Moves the wall clock past the turn of the day but not the tick that the answer clock runs
    // on, so 100 minutes pass here without the time-out box.
    SetWallMs(LocalMs(10, 0, 40));
    // The server holds the answer: the connection stays while it is awaited, however many frames run.
    ASSERT_TRUE(ServerSaw(server, "holding the answer to request 18"));
    for (int i = 0; i < 30; ++i) m.FixedUpdate();
    EXPECT_TRUE(m.IsAwaitingAnswer());
    EXPECT_TRUE(GameInfo::s_gameInfo.GetClient()->IsConnected());
    // Once it has come, the connection goes in the same frame.
    ASSERT_TRUE(server.Release());
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    // 00:40 less 30 minutes. The frame takes the answer first and turns the day afterwards, so the
    // level below is applied before the connection goes.
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_llDailyTime, LocalMs(10, 0, 10) / 1000);
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dLevel, 12.0);  // the answer was applied
    EXPECT_TRUE(ServerSaw(server, "peer closed"));
}

}  // namespace

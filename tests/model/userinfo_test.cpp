// The login answer and the user-info refresh decoded into the player record.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ModelFixture.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/guide/GuideManager.h"
#include "model/GameInfo.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"
#include "support/DevServerProcess.h"

namespace {

using modeltest::Packet;

// Sets the fields that travel in a general's record; name and other table values stay empty, so a
// test can tell that decoding filled them in. The caller owns the result until it puts it into a
// record.
SUserGeneralInfo* Wire(const char* id, int bagId, int level, float hpPlus = 0, float attackPlus = 0) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = id;
    g->m_nBagId = bagId;
    g->m_nLevel = level;
    g->m_nSkillLevel = 1;
    g->m_fHpPlus = hpPlus;
    g->m_fAttackPlus = attackPlus;
    return g;
}

// A source record as a server would hold it; only what goes on the wire matters.
std::unique_ptr<SGameUserInfo> Source() {
    // Three generals with bag ids 11, 12 and 13 are in the bag, 11 and 12 stand on the board, and
    // 12 is a partner. Number 13 is left free on purpose: the bag refresh test needs a general
    // that is not on the board.
    auto u = std::make_unique<SGameUserInfo>();
    u->m_strUserName = "Player";
    u->m_strLoginText2 = "42";
    u->m_dLevel = 3;
    u->m_dPremium = 16777217;  // 2^24 + 1
    // The largest unsigned 32-bit value; read as a signed number it would come out as -1.
    u->m_dMoney = 4294967295.0;
    u->m_dBattleClear = 6;
    u->m_dGuideStep = 4;
    u->m_nPowerCD = 30;
    u->m_vecStore = {{"S1", true, 0, 4}};
    u->m_vecGotGeneral = {10001, 10002};
    u->m_vecBag.push_back(new SUserBagGeneralInfo(Wire("10001", 11, 5, 2.5f, 3.9f)));
    u->m_vecBag.push_back(new SUserBagGeneralInfo(Wire("10002", 12, 1)));
    u->m_vecBag.push_back(new SUserBagGeneralInfo(Wire("20001", 13, 1)));
    // Boards and partners name bag ids, not general ids, so they mean something only together with
    // the bag they were sent with.
    u->m_teamInfo.m_vecBoard = {{11, 12}};
    u->m_teamInfo.m_vecPartner = {12};
    SUserSmallMapInfo stage;
    // The number goes with the id here; the refresh test sends a stage with a number alone and
    // finds it as "StageSmall8".
    stage.m_usNumber = 7;
    stage.m_strId = "StageSmall7";
    stage.m_byGrade = 2;
    u->m_mapInfo.m_vecSmall.push_back(stage);
    u->m_vecEventStage.push_back(SEventBigMapInfo{"E1", "C1", 2, 60});
    SUserFontMailInfo mail;
    mail.m_strTitle = "T";
    u->m_mailInfo.m_vecMail.push_back(mail);
    auto* mission = new SMissionInfo();
    mission->m_strId = "M1";
    u->m_vecMission.push_back(mission);
    auto* frag = new SGeneralFragmentInfo();
    frag->m_unGeneralId = 10001;
    frag->m_usCount = 5;
    u->m_vecFragment.push_back(frag);
    u->m_unLoginTail1 = 100;
    u->m_unLoginTail2 = 200;
    u->m_bLoginFlag = true;
    u->m_nLoginTailByte = 3;
    return u;
}

// Works on the one global GameInfo, so within a test a second Login or Refresh meets the record
// left by the one before it.
class PlayerRecord : public modeltest::ModelTest {
protected:
    GameInfo& info = GameInfo::s_gameInfo;
    // Encodes the source with the game's own writer and decodes it with the login reader. No byte
    // may be left, so the two must agree on the length of every section. A mistake made alike on
    // both sides goes unseen here; the hand-written byte tests cover that.
    void Login(const SGameUserInfo& source) {
        ByteBuffer b(0);
        GameInfo::WriteLoginInfo(source, b);
        SocketPacket p = Packet(b);
        info.LoadUserInfo(&p);
        EXPECT_EQ(p.remaining(), 0u);
    }
    // `mask` chooses the sections that are written and is sent in front of them. `rest` receives
    // the number of unread bytes: 4 when the reader stopped exactly at the end, fewer when it ran
    // into the trailer, more when it stopped early.
    void Refresh(const SGameUserInfo& source, unsigned int mask, size_t* rest = nullptr) {
        ByteBuffer b(0);
        GameInfo::WriteUserInfo(source, mask, b);
        b << 0xABCDEFu;  // bytes behind the sections must stay unread
        SocketPacket p = Packet(b);
        info.UpdateUserInfo(&p);
        if (rest) *rest = p.remaining();
    }
};

// The checks fall into three kinds: values taken from the answer, values completed from the
// tables, and links worked out between the sections, such as team slots and partner flags.
TEST_F(PlayerRecord, LoginAnswerFillsEverySection) {
    const auto source = Source();
    Login(*source);
    const SGameUserInfo& u = info.m_userInfo;
    EXPECT_EQ(u.m_strUserName, "Player");
    EXPECT_EQ(u.m_strLoginText2, "42");
    EXPECT_EQ(u.m_dPremium, 16777217.0);  // whole units above 2^24 are kept
    EXPECT_EQ(u.m_dMoney, 4294967295.0);
    EXPECT_EQ(u.m_nPowerMax, 53);  // from the UpgradeLevel row of level 3
    EXPECT_EQ(u.m_nHp, 1240);
    ASSERT_EQ(u.m_vecStore.size(), 1u);
    EXPECT_EQ(u.m_vecStore[0].m_nWord, 4);
    EXPECT_EQ(u.m_vecGotGeneral.size(), 2u);
    ASSERT_EQ(u.m_vecBag.size(), 3u);
    const SUserGeneralInfo* first = u.m_vecBag[0]->m_pGeneral;
    EXPECT_EQ(first->m_strName, "Arden");  // completed from the tables
    EXPECT_FLOAT_EQ(first->m_fHpPlus, 2.5f);
    // Compares addresses, not contents: a team slot points at the general inside the bag and owns
    // nothing. Replacing the bag therefore means setting the slots again.
    EXPECT_EQ(u.m_pTeamGeneral[0], first);
    EXPECT_EQ(u.m_pTeamGeneral[1]->m_nBagId, 12);
    // The flag is not part of the general's own bytes. It is set from the partner list, which
    // names bag id 12, the second bag entry.
    EXPECT_EQ(u.m_vecBag[1]->m_pGeneral->m_byPartner, 1);
    EXPECT_EQ(u.m_vecBag[0]->m_pGeneral->m_byPartner, 0);
    ASSERT_FALSE(u.m_vecFragment.empty());
    EXPECT_EQ(u.m_vecFragment[0]->m_usCount, 5);
    EXPECT_EQ(info.GetEvaluate("StageSmall7"), 2);
    ASSERT_EQ(u.m_vecEventStage.size(), 1u);
    EXPECT_EQ(u.m_vecEventStage[0].m_nKind, 2);
    EXPECT_EQ(u.m_mailInfo.m_vecMail.size(), 1u);
    EXPECT_EQ(u.m_vecMission.size(), 1u);
    EXPECT_EQ(u.m_unLoginTail2, 200u);
    EXPECT_TRUE(u.m_bLoginFlag);
    EXPECT_EQ(u.m_nLoginTailByte, 3);
    // The guide step ends up in a second global object, so a login changes more than the player
    // record.
    EXPECT_EQ(GuideManager::Instance()->GetBigStep(), 4);
    EXPECT_EQ(info.m_sBattleResult, 0);
}

TEST_F(PlayerRecord, ARepeatedBagIdIsReportedAndKept) {
    auto source = Source();
    // Bag id 12 is already taken by the second entry. The log line names the position of the later
    // one, index 3, with its general and level.
    source->m_vecBag.push_back(new SUserBagGeneralInfo(Wire("10003", 12, 7)));
    testenv::LogCapture log;
    Login(*source);
    EXPECT_EQ(info.m_userInfo.m_vecBag.size(), 4u);
    EXPECT_TRUE(log.contains("------------Check BagID------------"));
    EXPECT_TRUE(log.contains("Now: BagId[12] vecBag[3] GeneralID[10003] Lev[7]"));
}

// Calls the reader of the base section directly with bytes written out by hand, so an error shared
// by writer and reader cannot hide. Numbers are sent with the highest byte first: 0, 0, 0, 9 is 9.
TEST_F(PlayerRecord, BaseSectionFromHandWrittenBytes) {
    // Behind the money come nine 32-bit values running from 1 to 9. As they all differ, a reader
    // that skips or swaps one is caught by the first (1) and the last (9).
    const std::vector<unsigned char> bytes = {
        0x01, 0x00, 0x00, 0x01,                // premium 2^24 + 1
        2,                                     // level
        0,    0,    0,    9,                   // experience
        0,    40,   0,    5,    0, 10, 0, 20,  // power, stage progress, bag size, friend limit
        1,    2,    3,    4,                   // step, invitations, revives, treasure count
        0xFF, 0xFF, 0xFF, 0xFF,                // money
        0,    0,    0,    1,    0, 0,  0, 2,  0, 0, 0, 3, 0, 0, 0, 4, 0, 0,
        0,    5,    0,    0,    0, 6,  0, 0,  0, 7, 0, 0, 0, 8, 0, 0, 0, 9,
        1,                      // base flag
        0,    60,   0,    24};  // power countdown, base value 24
    SocketPacket p = Packet(bytes);
    SGameUserInfo& u = info.m_userInfo;
    u.UpdateBase(&p);
    EXPECT_EQ(p.remaining(), 0u);
    EXPECT_EQ(u.m_dPremium, 16777217.0);
    EXPECT_EQ(u.m_dLevel, 2.0);
    EXPECT_EQ(u.m_nExp, 9);
    EXPECT_EQ(u.m_nPower, 40);
    EXPECT_EQ(u.m_dFriendLimit, 20.0);
    EXPECT_EQ(u.m_nTreasureCount, 4);
    EXPECT_EQ(u.m_dMoney, 4294967295.0);
    EXPECT_EQ(u.m_dLotteryPoints, 1.0);
    EXPECT_EQ(u.m_dMoneyKey, 9.0);
    EXPECT_TRUE(u.m_bBaseFlag);
    EXPECT_EQ(u.m_nPowerCD, 60);
    EXPECT_EQ(u.m_nBaseValue24, 24);
    // 400 is nowhere in the bytes; it is looked up for level 2 while the section is read.
    EXPECT_EQ(u.m_nNextExp, 400);

    // A level without an UpgradeLevel row: logged, and the level values read as 0.
    testenv::LogCapture log;
    std::vector<unsigned char> high = bytes;
    // The premium takes bytes 0 to 3, so byte 4 is the level.
    high[4] = 250;
    SocketPacket q = Packet(high);
    u.UpdateBase(&q);
    // The maximum must fall back to 0 and not keep the value that level 2 gave it a moment ago.
    EXPECT_EQ(u.m_nPowerMax, 0);
    EXPECT_TRUE(log.contains("no UpgradeLevel row for level 250"));
}

// Each section is refreshed by itself. The source is changed after the login and the record must
// follow one mask at a time, with the four trailer bytes left over.
TEST_F(PlayerRecord, EachRefreshMaskReadsItsSections) {
    auto source = Source();
    Login(*source);
    source->m_dPremium = 999;
    source->m_vecBag.push_back(new SUserBagGeneralInfo(Wire("10003", 14, 2)));
    auto* soldier = new SUserSoldierInfo();
    soldier->m_strSoldierId = "8";
    soldier->m_nLevel = 2;
    source->m_vecSoldier.push_back(soldier);
    // No id is set: the lookup of "StageSmall8" below shows that decoding builds it from the
    // number.
    SUserSmallMapInfo stage;
    stage.m_usNumber = 8;
    source->m_mapInfo.m_vecSmall.push_back(stage);
    auto* f = new SOtherUserInfo();
    f->m_unUserId = 77;
    f->m_bUsed = true;
    f->m_pGeneral = Wire("10001", 0, 3);
    source->m_vecFriend.push_back(f);
    // An end time on the tick clock, 90 s ahead. It travels in the friends section behind the
    // list, so a reader that forgot it would leave more than the 4 trailer bytes.
    source->m_ullUseFriendEnd = QvoTimeUtil::GetTickCount() + 90 * 1000;
    auto* r = new SOtherUserInfo();
    r->m_unUserId = 88;
    source->m_vecRequest.push_back(r);

    SGameUserInfo& u = info.m_userInfo;
    size_t rest = 0;
    Refresh(*source, 0, &rest);
    // The mask itself has been read, so what is left is the trailer alone.
    EXPECT_EQ(rest, 4u);  // mask 0 reads nothing
    EXPECT_NE(u.m_dPremium, 999.0);
    // Bit 0x1 selects the base section, where the premium is. The check before this one shows that
    // the changed value had not come in by another way.
    Refresh(*source, 0x1, &rest);
    EXPECT_EQ(u.m_dPremium, 999.0);
    EXPECT_EQ(rest, 4u);
    Refresh(*source, GameInfo::kMaskBag, &rest);
    EXPECT_EQ(u.m_vecBag.size(), 4u);
    EXPECT_EQ(rest, 4u);
    Refresh(*source, GameInfo::kMaskSoldiers, &rest);
    ASSERT_EQ(u.m_vecSoldier.size(), 1u);
    EXPECT_EQ(u.m_vecSoldier[0]->m_nLevel, 2);
    // Only id, level and lock state are sent for a soldier; the name is added from the tables.
    EXPECT_EQ(u.m_vecSoldier[0]->m_strName, "Cavalry troop");
    Refresh(*source, GameInfo::kMaskMaps, &rest);
    EXPECT_NE(u.m_mapInfo.FindSmallMapInfo("StageSmall8"), nullptr);
    EXPECT_EQ(rest, 4u);
    Refresh(*source, GameInfo::kMaskFriends, &rest);
    ASSERT_EQ(u.m_vecFriend.size(), 1u);
    // Friend 77 was marked as used, and the list of used friends is filled from that mark.
    EXPECT_EQ(u.m_vecUseFriend, (std::vector<unsigned int>{77}));  // the u16 used-friend time was read
    EXPECT_EQ(rest, 4u);
    Refresh(*source, GameInfo::kMaskRequests, &rest);
    ASSERT_EQ(u.m_vecRequest.size(), 1u);
    EXPECT_EQ(u.m_vecRequest[0]->m_unUserId, 88u);
    EXPECT_EQ(rest, 4u);
}

// The record is full of pointers and ids that refer to bag entries. After a refresh that removes
// one entry, each of them must lead into the new bag or be gone.
TEST_F(PlayerRecord, BagRefreshRebuildsEverythingThatPointedIntoIt) {
    auto source = Source();
    Login(*source);
    // The new bag no longer holds the leader (11); the first bag general not on the board leads instead.
    delete source->m_vecBag[0];
    // The vector holds plain pointers, so the deleted one has to be taken out before the record is
    // written or destroyed.
    source->m_vecBag.erase(source->m_vecBag.begin());
    Refresh(*source, GameInfo::kMaskBag);
    const SGameUserInfo& u = info.m_userInfo;
    ASSERT_EQ(u.m_vecBag.size(), 2u);
    ASSERT_NE(u.m_pTeamGeneral[0], nullptr);
    // The board was 11, 12 and the bag is now 12, 13. With 11 gone the first place is free; 12 is
    // first in the bag but already on the board, so 13 takes the place.
    EXPECT_EQ(u.m_pTeamGeneral[0]->m_nBagId, 13);
    EXPECT_EQ(u.m_pTeamGeneral[1]->m_nBagId, 12);
    // General 12 moved from bag index 1 to index 0 and is a new object; a slot that was not set
    // again would point at the freed one.
    EXPECT_EQ(u.m_pTeamGeneral[1], u.m_vecBag[0]->m_pGeneral);  // points into the new bag
    EXPECT_EQ(u.m_vecBag[0]->m_pGeneral->m_byPartner, 1);       // partner flags survive the refresh
    // The id must also leave the lookup map of the board, or a search would still find the missing
    // general.
    EXPECT_EQ(u.m_teamInfo.m_mapBoard.count(11), 0u);
    for (const SUserSoldierInfo* s : u.m_pSoldierSlot) {
        if (s) {
            EXPECT_FALSE(s->m_strSoldierId.empty());  // slots are valid records
        }
    }
}

TEST_F(PlayerRecord, BoardsLongerThanTheTeamAndShortListsAreSafe) {
    auto source = Source();
    // Seven positions on a board that holds five, with ids repeated, and a second board with none.
    source->m_teamInfo.m_vecBoard = {{11, 12, 13, 11, 12, 13, 11}, {}};
    Login(*source);
    const SGameUserInfo& u = info.m_userInfo;
    // The last of the five slots: the positions are 11, 12, 13, 11, 12, so index 4 is 12.
    // Positions six and seven have no slot.
    EXPECT_EQ(u.m_pTeamGeneral[4]->m_nBagId, 12);
    // The result is the position on the board: 13 stands at index 2. With two boards, -1 and 5 are
    // no boards and give -1.
    EXPECT_EQ(info.CheckGeneralBoard(0, 13), 2);
    EXPECT_EQ(info.CheckGeneralBoard(-1, 13), -1);
    EXPECT_EQ(info.CheckGeneralBoard(5, 13), -1);
    // The five positions kept hold three different ids, so the repeated 11 and 12 count once.
    EXPECT_EQ(info.m_userInfo.GetBagId2BoardTeam(9).size(), 3u);  // out of range: board 1
    EXPECT_TRUE(info.m_userInfo.GetTeamGenerals(2).empty());
}

// After each cut answer, every team slot that is set must point at a general in the current bag.
// The record is not reset between the rounds, so a pointer left over from one round would show in
// the next.
TEST_F(PlayerRecord, TruncatedLoginAnswersLeaveAConsistentRecord) {
    const auto source = Source();
    ByteBuffer whole(0);
    GameInfo::WriteLoginInfo(*source, whole);
    // Steps of 7 bytes put the cuts at changing places, in the middle of numbers and texts as well
    // as between them.
    for (uint32_t cut = 0; cut < whole.size(); cut += 7) {
        SocketPacket p(0);
        p.append(whole.contents(), cut);
        info.LoadUserInfo(&p);
        for (const SUserGeneralInfo* g : info.m_userInfo.m_pTeamGeneral) {
            if (!g) continue;
            bool inBag = false;
            for (const SUserBagGeneralInfo* e : info.m_userInfo.m_vecBag) inBag |= e->m_pGeneral == g;
            ASSERT_TRUE(inBag) << "cut at " << cut;
        }
    }
    // A lying count: 4 billion bag entries announced over a few bytes. The answer is refused whole.
    SocketPacket lie(0);
    // The count claims 4294967295 entries with four bytes behind it. It has to be checked against
    // the bytes left before anything is reserved or read.
    lie << GameInfo::kMaskBag << 0xFFFFFFFFu << 10001u;
    const size_t before = info.m_userInfo.m_vecBag.size();
    EXPECT_FALSE(info.UpdateUserInfo(&lie));
    EXPECT_EQ(info.m_userInfo.m_vecBag.size(), before);
}

// A refresh is all or nothing. This test sends answers that end too early in several ways and
// compares the record after each with a copy taken before.
TEST_F(PlayerRecord, AShortRefreshLeavesTheRecordAsItWas) {
    const auto source = Source();
    Login(*source);
    // A reference to the live record, while boards and premium below are copies; comparing u with
    // itself would prove nothing.
    const SGameUserInfo& u = info.m_userInfo;
    const auto boards = u.m_teamInfo.m_vecBoard;
    const double premium = u.m_dPremium;
    // Stays owned by this test: writing it into the buffer only reads it, so it is deleted after
    // the loop.
    auto* extra = Wire("10003", 14, 2);
    ByteBuffer whole(0);
    GameInfo::WriteUserInfo(*source, GameInfo::kMaskBase | GameInfo::kMaskBag | GameInfo::kMaskFriends,
                            whole);

    std::vector<std::pair<std::string, ByteBuffer>> cases;
    ByteBuffer maskOnly(0);
    maskOnly << GameInfo::kMaskBag;  // cut right after its mask
    cases.emplace_back("cut after the mask", maskOnly);
    ByteBuffer lyingCount(0);
    // Two entries are announced and one follows. That entry is complete, so a reader that stores
    // entries as they come would already have changed the bag.
    lyingCount << GameInfo::kMaskBag << 2u;
    RecordCodec::WriteBagGeneral(lyingCount, *extra);  // one record of the two announced, and nothing after
    cases.emplace_back("a bag count beyond its records", lyingCount);
    // The loop stops before the full size, so each case lacks at least one byte. Cut 0 does not
    // even have a mask.
    for (uint32_t cut = 0; cut < whole.size(); cut += 11) {
        ByteBuffer part(0);
        part.append(whole.contents(), cut);
        cases.emplace_back("cut at " + std::to_string(cut), part);
    }
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        SocketPacket p = Packet(bytes);
        EXPECT_FALSE(info.UpdateUserInfo(&p));
        EXPECT_EQ(u.m_vecBag.size(), 3u);
        EXPECT_EQ(u.m_teamInfo.m_vecBoard, boards);
        ASSERT_NE(u.m_pTeamGeneral[0], nullptr);
        EXPECT_EQ(u.m_pTeamGeneral[0]->m_nBagId, 11);
        // In the longer cuts whole sections are readable before the data runs out. They must not
        // be applied either, which the unchanged premium, bag and boards show.
        EXPECT_EQ(u.m_dPremium, premium);
    }
    delete extra;
    // The next whole refresh finds the boards as they were.
    SocketPacket p = Packet(whole);
    // The refused answers must leave nothing behind that would disturb a good one.
    EXPECT_TRUE(info.UpdateUserInfo(&p));
    EXPECT_EQ(u.m_teamInfo.m_vecBoard, boards);
    EXPECT_EQ(u.m_pTeamGeneral[1]->m_nBagId, 12);
}

// The login reader follows the same rule and reports a short answer by returning false. Name and
// bag stay from the earlier login, so a caller must look at the result and not at the record.
TEST_F(PlayerRecord, AShortLoginAnswerFailsTheLogin) {
    const auto source = Source();
    Login(*source);
    ByteBuffer whole(0);
    GameInfo::WriteLoginInfo(*source, whole);
    for (uint32_t cut = 0; cut < whole.size(); cut += 7) {
        SocketPacket p(0);
        p.append(whole.contents(), cut);  // 0: an answer of only its status byte
        EXPECT_FALSE(info.LoadUserInfo(&p)) << "cut at " << cut;
        EXPECT_EQ(info.m_userInfo.m_strUserName, "Player");
        EXPECT_EQ(info.m_userInfo.m_vecBag.size(), 3u);
    }
    SocketPacket p = Packet(whole);
    // The same bytes without a cut are accepted, so the refusals above are due to the missing end
    // alone.
    EXPECT_TRUE(info.LoadUserInfo(&p));
}

TEST_F(PlayerRecord, BoardsAreReadUpToWhatABoardHolds) {
    auto source = Source();
    // Every position but the first names 12, so the board that is kept shows how many positions
    // were taken: 11 and four times 12.
    std::vector<unsigned int> huge(1000000, 12);  // a million positions
    huge[0] = 11;
    source->m_teamInfo.m_vecBoard = {huge, {13}};
    Login(*source);
    const auto& boards = info.m_userInfo.m_teamInfo.m_vecBoard;
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0], (std::vector<unsigned int>{11, 12, 12, 12, 12}));
    // The second board must still come out whole: the limit on the first one may not shift the
    // place where the next is read. Login also checks that no byte is left.
    EXPECT_EQ(boards[1], (std::vector<unsigned int>{13}));
    EXPECT_EQ(info.m_userInfo.m_vecBag[1]->m_pGeneral->m_byPartner, 1);
}

// A refresh that is too short while the game waits for it must lead to a new request for the same
// sections. A local server answers that request, and the callback records which mask came back.
TEST_F(PlayerRecord, AShortReloginAnswerIsAskedForAgain) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    Login(*Source());
    CCLogicClient* client = info.GetClient();
    std::vector<unsigned int> masks;
    client->SetCallBack(
        [](SocketPacket* p, void* para) {
            // Packets with another command are stored as mask 0, so a stray one makes the final
            // comparison fail. The lambda captures nothing, because the callback is a plain
            // function; the list reaches it through the second argument.
            unsigned int mask = 0;
            if (p->GetCommand() == GameInfo::kCmdUserInfo) *p >> mask;
            static_cast<std::vector<unsigned int>*>(para)->push_back(mask);
        },
        &masks);
    ASSERT_TRUE(client->Connect("127.0.0.1", server.port()));
    // One time limit serves both loops: waiting for the connection and waiting for the answer.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!client->IsConnected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SocketPacket cut(0);
    cut << GameInfo::kMaskBag << 9u;  // nine bag generals announced, none sent
    GameInfo::WaitUpdateInfo(&cut);
    // Checked before the client is pumped, so this is the record right after the refusal, with the
    // three generals from the login.
    EXPECT_EQ(info.m_userInfo.m_vecBag.size(), 3u);
    while (masks.empty() && std::chrono::steady_clock::now() < until) {
        // Received packets reach the callback through this call, so `masks` is filled on this
        // thread and needs no lock.
        client->RunRecvLogic();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(masks, (std::vector<unsigned int>{GameInfo::kMaskBag}));
    // The client still holds the address of the local list, so it has to go before the test
    // returns.
    info.DeleteLogicClient();
}

TEST_F(PlayerRecord, RandomAnswersNeverReadOutOfRange) {
    // A fixed start value gives the same 200 rounds in every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step modulo 2^32. The low bits of such a generator repeat quickly,
        // so the upper 16 are used; a 32-bit value therefore takes two calls.
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const auto source = Source();
    ByteBuffer real(0);
    GameInfo::WriteLoginInfo(*source, real);
    for (int round = 0; round < 200; ++round) {
        SocketPacket p(0);
        // Odd rounds damage a real login answer, which gets deep into the sections before it goes
        // wrong. Even rounds send a random mask with up to 299 random bytes to the refresh reader.
        if (round % 2) {
            // A real answer with some bytes changed.
            p.append(real.contents(), real.size());
            // XOR with a value that is not zero changes the byte it hits, though a second hit on
            // the same place undoes the first. The length stays as it was. The cast is needed
            // because contents() gives read-only access.
            for (int k = 0; k < 4; ++k) const_cast<unsigned char*>(p.contents())[next() % p.size()] ^= 0x5A;
            info.LoadUserInfo(&p);
        } else {
            p << static_cast<unsigned int>(next() | (next() << 16));
            const unsigned n = next() % 300;
            for (unsigned i = 0; i < n; ++i) PutByte(p, next() & 0xFF);
            info.UpdateUserInfo(&p);
        }
    }
    SUCCEED();  // the sanitizers watch every read and every freed record
}

// Shows that the two warning lists depend on the call before: a soldier that has just become
// available is reported as new once, and from then on it can be reported for an upgrade.
TEST_F(PlayerRecord, SoldierWarningsFollowThePlayerLevel) {
    auto source = Source();
    auto* soldier = new SUserSoldierInfo();
    soldier->m_strSoldierId = "7";
    soldier->m_nLevel = 1;
    source->m_vecSoldier.push_back(soldier);
    source->m_dLevel = 12;
    Login(*source);
    // The soldiers are sent in a refresh of their own after the login, which sets the player level
    // to 12 first.
    ByteBuffer b(0);
    GameInfo::WriteUserInfo(*source, GameInfo::kMaskSoldiers, b);
    SocketPacket p = Packet(b);
    info.UpdateUserInfo(&p);
    SGameUserInfo& u = info.m_userInfo;
    ASSERT_EQ(u.m_vecSoldier.size(), 1u);
    u.m_vecSoldier[0]->m_bLocked = true;  // as if it had been locked before
    info.WarnSoldier();
    EXPECT_EQ(u.m_vecWarnSoldier.size(), 1u);  // unlocked at level 1: newly available
    EXPECT_TRUE(u.m_vecUpgradeSoldier.empty());
    // The first call has cleared the lock set above, so the soldier is no longer new. It now moves
    // to the upgrade list.
    info.WarnSoldier();
    EXPECT_TRUE(u.m_vecWarnSoldier.empty());
    EXPECT_EQ(u.m_vecUpgradeSoldier.size(), 1u);  // its next level unlocks at 10, the player is 12
}

TEST_F(PlayerRecord, FragmentsAndPowerCountdown) {
    SGameUserInfo& u = info.m_userInfo;
    u.InitFragmentInfo();
    ASSERT_FALSE(u.m_vecFragment.empty());
    SGeneralFragmentInfo* f = u.m_vecFragment[0];
    EXPECT_EQ(f->m_usMaxCount, 30);
    // The return value is the index of the record. An id without one gives the size of the list,
    // so a caller must compare before using it as an index.
    EXPECT_EQ(u.AddFragmentInfo(f->m_unGeneralId, 25), 0);
    u.AddFragmentInfo(f->m_unGeneralId, 25);
    // 25 + 25 would be 50; the count is held at the record's maximum of 30.
    EXPECT_EQ(f->m_usCount, 30);  // stops at the maximum
    EXPECT_EQ(u.AddFragmentInfo(424242, 1), static_cast<int>(u.m_vecFragment.size()));

    // Static because the clock function is a lambda without captures and could not reach a normal
    // local variable. It counts milliseconds: 102500 becomes 102 s and 500000 microseconds.
    static int now = 100000;
    clock_seam::SetWall([](int64_t* s, int64_t* us) {
        *s = now / 1000;
        *us = (now % 1000) * 1000;
    });
    u.SetPowerCD(10);
    now += 2500;
    // 2.5 s have passed and two whole seconds are taken off, 10 - 2 = 8. This reading also sets
    // the start for the next one.
    EXPECT_EQ(u.GetUpdatePowerCD(), 8);
    now += 600;  // 0.6 s after the restamp: not a whole second yet
    // 3.1 s after the start the value is still 8: the half second left over at the last reading is
    // dropped and not carried along.
    EXPECT_EQ(u.GetUpdatePowerCD(), 8);
    now += 20000;
    // More time has passed than was left, and the result stops at 0 and does not turn negative.
    EXPECT_EQ(u.GetUpdatePowerCD(), 0);
}

}  // namespace

namespace {

using Bytes = std::vector<unsigned char>;

// A text as it is sent: four length bytes, highest first, then the characters with no end mark.
// "Bo" becomes 0, 0, 0, 2, 'B', 'o'. Only the lowest length byte is set, so a text may have at
// most 255 bytes.
Bytes S(const std::string& s) {
    Bytes b(4 + s.size(), 0);
    b[3] = static_cast<unsigned char>(s.size());
    std::copy(s.begin(), s.end(), b.begin() + 4);
    return b;
}

// Puts the pieces one after another with nothing between them; counts and lengths have to be
// written by the test itself.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each test here feeds one section reader bytes laid out by hand, without the writer, so the order
// and width of the fields are fixed by the test and not by the code under test.
class SectionBytes : public modeltest::ModelTest {
protected:
    GameInfo& info = GameInfo::s_gameInfo;
};

TEST_F(SectionBytes, GeneralRecordsFromHandWrittenBytes) {
    // Bag general: id 10001, bag id 9, level 4, skill 2, HP plus 25, attack plus 39, locked, exp 300,
    // soldier 3.
    SocketPacket bag = Packet(Bytes{0, 0, 0x27, 0x11, 0, 0, 0, 9, 4, 2, 0, 25, 0, 39, 1, 0, 0, 1, 0x2C, 3});
    // The reader returns a new object that the caller owns. 0x2711 is 10001 and 0x012C is 300.
    std::unique_ptr<SUserBagGeneralInfo> entry(GameInfo::RecvCreateBagGeneral(&bag));
    const SUserGeneralInfo* g = entry->m_pGeneral;
    EXPECT_EQ(g->m_strGeneralId, "10001");
    EXPECT_EQ(g->m_nBagId, 9);
    EXPECT_EQ(g->m_nLevel, 4);
    // Plus values are sent as whole tenths: 25 is 2.5 and 39 is 3.9.
    EXPECT_FLOAT_EQ(g->m_fHpPlus, 2.5f);
    EXPECT_FLOAT_EQ(g->m_fAttackPlus, 3.9f);
    EXPECT_TRUE(g->m_bLock);
    EXPECT_EQ(g->m_nExp, 300);
    EXPECT_EQ(g->m_strName, "Arden");
    EXPECT_EQ(bag.remaining(), 0u);

    // Other player: user 5, name, account, level 7, used, 60 s; general 10002 at level 3, skill 1, 10 and 20.
    SocketPacket other = Packet(
        Join({{0, 0, 0, 5}, S("Bo"), S("acc-b"), {7, 1, 0, 0, 0, 60, 0, 0, 0x27, 0x12, 3, 1, 0, 10, 0, 20}}));
    // The general inside this record has a shorter layout than one in the bag: id, level, skill
    // and the two plus values, with no bag id, lock, experience or soldier.
    std::unique_ptr<SOtherUserInfo> o(GameInfo::RecvCreateOtherUser(&other));
    EXPECT_EQ(o->m_unUserId, 5u);
    EXPECT_EQ(o->m_strAccount, "acc-b");
    EXPECT_FLOAT_EQ(o->m_fLevel, 7.0f);
    EXPECT_TRUE(o->m_bUsed);
    EXPECT_EQ(o->m_unValue, 60u);
    ASSERT_NE(o->m_pGeneral, nullptr);
    EXPECT_EQ(o->m_pGeneral->m_nLevel, 3);
    EXPECT_FLOAT_EQ(o->m_pGeneral->m_fAttackPlus, 2.0f);

    // Synthesis recipe: target 10003; materials 10001 x 2 and 99999 x 1 (no row: left out).
    SocketPacket recipe = Packet(Join({S("R1"), {4, 0, 0, 0x27, 0x13, 0,    0, 0, 1, 0,    0,    0,
                                                 2, 2, 0, 0,    0x27, 0x11, 2, 0, 1, 0x86, 0x9F, 1}}));
    std::unique_ptr<SSynthesisInfo> r(GameInfo::RecvCreateSynthesisInfo(&recipe));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_byValue, 4);
    EXPECT_EQ(r->m_pTarget->m_strGeneralId, "10003");
    // Id 99999 has no row, so its material is dropped, but its bytes are still read; otherwise
    // something would remain at the end.
    ASSERT_EQ(r->m_vecMaterial.size(), 1u);
    EXPECT_EQ(r->m_vecMaterial[0].m_nCount, 2);
    EXPECT_EQ(recipe.remaining(), 0u);
    // A target without a row: the whole recipe is read, then discarded.
    SocketPacket orphan = Packet(Join({S("R2"), {0, 0, 1, 0x86, 0x9F, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {7}}));
    // No object comes back, yet the read position is at the end of the recipe: the extra byte 7 is
    // the only one left. In a list, the next recipe would start at the right place.
    EXPECT_EQ(GameInfo::RecvCreateSynthesisInfo(&orphan), nullptr);
    EXPECT_EQ(orphan.remaining(), 1u);
}

TEST_F(SectionBytes, PlayerSectionsFromHandWrittenBytes) {
    SGameUserInfo& u = info.m_userInfo;
    SocketPacket stores = Packet(Join({{0, 0, 0, 1}, S("St"), {1, 3, 1}}));
    u.UpdateStoreInfo(&stores);
    ASSERT_EQ(u.m_vecStore.size(), 1u);
    EXPECT_TRUE(u.m_vecStore[0].m_bFlag);
    EXPECT_EQ(u.m_vecStore[0].m_nTag, 2);  // stored minus one
    EXPECT_EQ(u.m_vecStore[0].m_nWord, 0);
    // The pointer leads into the vector itself, so it is valid until the next change of the store
    // list.
    EXPECT_EQ(info.CheckStore("St"), &u.m_vecStore[0]);
    EXPECT_EQ(info.CheckStore("none"), nullptr);

    SocketPacket events = Packet(Join({{0, 0, 0, 1}, S("E"), S("C"), {3, 0, 0, 0, 9}}));
    u.UpdateEventStage(&events);
    ASSERT_NE(u.GetEventStage("E"), nullptr);
    // The kind is also sent one higher than it is kept: 3 on the wire is 2 here.
    EXPECT_EQ(u.GetEventStage("E")->m_nKind, 2);
    u.DelEventStage("E");
    EXPECT_EQ(u.GetEventStage("E"), nullptr);

    // The records must exist first, because the update fills in fragments that are already in the
    // list and adds none.
    u.InitFragmentInfo();
    // Taken from the list so that the test does not depend on which general comes first in the
    // tables.
    const unsigned int id = u.m_vecFragment[0]->m_unGeneralId;
    // A count of 2, then 11 bytes for each entry: id, a 16-bit count, a flag byte and a 32-bit
    // value. The first entry uses the id found above, the second 0x9999.
    SocketPacket frags = Packet(Bytes{0,
                                      0,
                                      0,
                                      2,
                                      static_cast<unsigned char>(id >> 24),
                                      static_cast<unsigned char>(id >> 16),
                                      static_cast<unsigned char>(id >> 8),
                                      static_cast<unsigned char>(id),
                                      0,
                                      7,
                                      1,
                                      0,
                                      0,
                                      0,
                                      5,
                                      0,
                                      0,
                                      0x99,
                                      0x99,
                                      0,
                                      1,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0});
    u.UpdateFragmentInfo(&frags);  // the second id has no fragment record and is ignored
    EXPECT_EQ(u.m_vecFragment[0]->m_usCount, 7);
    EXPECT_EQ(u.m_vecFragment[0]->m_byFlag, 1);
    EXPECT_EQ(u.m_vecFragment[0]->m_unValue, 5u);

    SocketPacket soldiers = Packet(Bytes{0, 0, 0, 1, 9, 2, 0xFF});
    u.UpdateSoldiers(&soldiers);
    ASSERT_EQ(u.m_vecSoldier.size(), 1u);
    // The id is one byte on the wire and text in the record.
    EXPECT_EQ(u.m_vecSoldier[0]->m_strSoldierId, "9");
    // The lock byte is signed: 0xFF is -1.
    EXPECT_EQ(u.m_vecSoldier[0]->m_cServerLock, -1);
    EXPECT_EQ(u.m_vecSoldier[0]->m_strRowId, "Archer1_2");

    // Teams: current board 1 of two, then the partners.
    // Two bag generals (20 bytes each): bag ids 1 and 2.
    const Bytes one = {0, 0, 0x27, 0x11, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const Bytes two = {0, 0, 0x27, 0x12, 0, 0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    SocketPacket bag = Packet(Join({{0, 0, 0, 2}, one, two}));
    // The bag has to be there before the teams, since the boards name bag ids that are looked up
    // in it.
    u.UpdateBag(&bag, true);
    // Current board 1, then two boards, {1} and {2, 1}, then one partner, bag id 2. Each list
    // starts with a 32-bit count.
    SocketPacket teams = Packet(Bytes{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2,
                                      0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2});
    u.UpdateGeneralTeamInfoAndPartner(&teams);
    EXPECT_EQ(u.m_teamInfo.m_byCurrent, 1);
    // The current board counts from 0, so 1 means {2, 1} and its order gives the slots. Had the
    // first board been used, slot 0 would hold bag id 1.
    EXPECT_EQ(u.m_pTeamGeneral[0]->m_nBagId, 2);
    EXPECT_EQ(u.m_pTeamGeneral[1]->m_nBagId, 1);
    EXPECT_EQ(u.GetBagGeneralInfo(2)->m_pGeneral->m_byPartner, 1);
    EXPECT_EQ(u.GetBagGeneralInfo(1)->m_pGeneral->m_byPartner, 0);
    EXPECT_EQ(u.GetNowGeneralBoard1()->m_nBagId, 2);
    EXPECT_TRUE(info.IsUseGeneral(1));
    EXPECT_EQ(teams.remaining(), 0u);
}

// The rank list, the secret shop and the two constant recipe lists, each read from its own section.
TEST_F(SectionBytes, RankListSecretShopAndConstantRecipesFromHandWrittenBytes) {
    // Rank rows: three texts, byte 2, u32 300, u16 4, general 10001, byte 1, u16 5, u16 6.
    const Bytes row =
        Join({S("a"), S("b"), S("c"), {2, 0, 0, 1, 0x2C, 0, 4, 0, 0, 0x27, 0x11, 1, 0, 5, 0, 6}});
    // Three empty rows from before: the two that are sent must replace them, not follow them.
    info.m_vecRankInfo.resize(3);
    SocketPacket ranks = Packet(Join({{0, 0, 0, 2}, row, row}));
    info.UpdateRankInfo(&ranks);
    ASSERT_EQ(info.m_vecRankInfo.size(), 2u);  // replaces the earlier list
    // The second row is checked because a first row read with a wrong length would shift all its
    // fields.
    const SRankShowInfo& r = info.m_vecRankInfo[1];
    EXPECT_EQ(r.m_strText3, "c");
    EXPECT_EQ(r.m_byValue1, 2);
    EXPECT_EQ(r.m_unValue, 300u);
    EXPECT_EQ(r.m_usValue1, 4);
    EXPECT_EQ(r.m_strGeneralId, "10001");
    EXPECT_EQ(r.m_usValue3, 6);
    EXPECT_EQ(ranks.remaining(), 0u);
    SocketPacket lying = Packet(Bytes{0xFF, 0xFF, 0xFF, 0xFF});  // a count the bytes cannot hold
    info.UpdateRankInfo(&lying);
    // Unlike a refused refresh of the player record, a bad rank list does not keep the earlier
    // rows; the list ends up empty.
    EXPECT_TRUE(info.m_vecRankInfo.empty());

    // Secret shop: refresh price 20, 3600 s to renewal, one slot.
    SGameUserInfo& u = info.m_userInfo;
    SocketPacket shop =
        Packet(Bytes{0, 20, 0, 0, 0x0E, 0x10, 0, 0, 0, 1, 0, 9, 1, 0, 10, 0, 50, 0, 0, 0, 3, 0, 0, 0, 2});
    u.UpdateSecretShop(&shop);
    EXPECT_EQ(u.m_secretShop.m_usRefreshPrice, 20);
    // 0x0E10 is 3600.
    EXPECT_EQ(u.m_secretShop.m_unSeconds, 3600u);
    ASSERT_EQ(u.m_secretShop.m_vecItem.size(), 1u);
    EXPECT_EQ(u.m_secretShop.m_vecItem[0].m_usShopId, 9);
    EXPECT_EQ(u.m_secretShop.m_vecItem[0].m_unCount, 2u);
    EXPECT_EQ(shop.remaining(), 0u);

    // Constant recipes: one into list A (target 10003), none into list B.
    // Recipe: value 4, target 10003, words 1 and 2, one material 10001 x 2.
    const Bytes recipe =
        Join({S("R1"), {4, 0, 0, 0x27, 0x13, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0x27, 0x11, 2}});
    // Two lists in a row, each with its own count. The second count of 0 has to be read too, or
    // four bytes would remain.
    SocketPacket constants = Packet(Join({{0, 0, 0, 1}, recipe, {0, 0, 0, 0}}));
    u.UpdateConstantSynthesis(&constants);
    ASSERT_EQ(u.m_vecConstantA.size(), 1u);
    EXPECT_EQ(u.m_vecConstantA[0]->m_pTarget->m_strGeneralId, "10003");
    EXPECT_TRUE(u.m_vecConstantB.empty());
    EXPECT_EQ(constants.remaining(), 0u);
    // The recipe is now in the other list. List A held one before, so its being empty afterwards
    // shows that a count of 0 clears a list.
    SocketPacket swapped = Packet(Join({{0, 0, 0, 0}, {0, 0, 0, 1}, recipe}));
    u.UpdateConstantSynthesis(&swapped);  // each update replaces both lists
    EXPECT_TRUE(u.m_vecConstantA.empty());
    ASSERT_EQ(u.m_vecConstantB.size(), 1u);
    EXPECT_EQ(u.m_vecConstantB[0]->m_byValue, 4);
}

}  // namespace

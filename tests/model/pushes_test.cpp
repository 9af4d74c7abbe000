// Pushes and reward application on the client model.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ModelFixture.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/GameInfo.h"
#include "model/MissionRecords.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"

namespace {

using modeltest::Packet;

// Counts the callbacks. It is a local of the test, so the pointer to it in the shared GameInfo has
// to be cleared before it goes.
struct Listener : CCOtherRewardListener {
    int calls = 0;
    void Hit() { ++calls; }
};

class Pushes : public modeltest::ModelTest {
protected:
    GameInfo& info = GameInfo::s_gameInfo;
    // The model is one static object that outlives each test, so bag, obtained list and fragments
    // are put back to a known state. Tests that depend on other fields set those themselves.
    void SetUp() override {
        ModelTest::SetUp();
        info.m_userInfo.DelBag();
        info.m_userInfo.m_vecGotGeneral.clear();
        info.m_userInfo.InitFragmentInfo();
    }
};

TEST_F(Pushes, OtherRewardMailAndPremium) {
    Listener l;
    info.m_pOtherRewardTarget = &l;
    info.m_pOtherRewardCallBack = static_cast<OtherRewardCallBack>(&Listener::Hit);
    info.m_userInfo.m_otherInfo.m_bNew = 0;
    // An empty packet and a zero byte must both leave the flag alone and call nobody. Only the
    // byte 1 sets the flag and fires the callback.
    SocketPacket none = Packet(std::vector<unsigned char>{});
    info.RecvUpdateOtherReward(&none);
    SocketPacket zero = Packet(std::vector<unsigned char>{0});
    info.RecvUpdateOtherReward(&zero);
    EXPECT_EQ(l.calls, 0);
    EXPECT_EQ(info.m_userInfo.m_otherInfo.m_bNew, 0);
    SocketPacket one = Packet(std::vector<unsigned char>{1});
    info.RecvUpdateOtherReward(&one);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(info.m_userInfo.m_otherInfo.m_bNew, 1);
    info.m_pOtherRewardTarget = nullptr;
    info.m_pOtherRewardCallBack = nullptr;

    info.m_userInfo.m_mailInfo.m_bNew = 0;
    // The same empty packet is enough here: the arrival of a mail push is itself the news.
    info.RecvUpdateMailInfo(&none);
    EXPECT_EQ(info.m_userInfo.m_mailInfo.m_bNew, 1);

    // Most significant byte first: 0x01000003 is 16777219, an odd number above 2^24 that a float
    // cannot hold. Rounded to float it would become 16777220, and the last check would wrongly
    // find enough.
    SocketPacket premium = Packet(std::vector<unsigned char>{0x01, 0x00, 0x00, 0x03});
    info.RecvUpdateRmb(&premium);
    EXPECT_EQ(info.m_userInfo.m_dPremium, 16777219.0);
    EXPECT_TRUE(info.EnoughRMB(16777219));
    EXPECT_FALSE(info.EnoughRMB(16777220));
}

TEST_F(Pushes, BagGeneralsJoinTheBagOnceInTheObtainedList) {
    ByteBuffer b(0);
    PutByte(b, 2);
    SUserGeneralInfo g;
    g.m_strGeneralId = "10002";
    g.m_nLevel = 2;
    g.m_fHpPlus = 2.5f;
    // Two generals of one kind under different bag ids: the bag keys on the bag id and gets two
    // entries, while the obtained list keys on the kind and gets one.
    for (int bagId : {21, 22}) {
        g.m_nBagId = bagId;
        RecordCodec::WriteBagGeneral(b, g);
    }
    SocketPacket p = Packet(b);
    info.RecvAddBagGeneral(&p);
    ASSERT_EQ(info.m_userInfo.m_vecBag.size(), 2u);
    EXPECT_EQ(info.m_userInfo.m_vecBag[1]->m_pGeneral->m_nBagId, 22);
    EXPECT_FLOAT_EQ(info.m_userInfo.m_vecBag[0]->m_pGeneral->m_fHpPlus, 2.5f);
    // The record carries the kind as text, but the obtained list holds it as a number.
    EXPECT_EQ(info.m_userInfo.m_vecGotGeneral, (std::vector<unsigned int>{10002}));
    SocketPacket empty = Packet(std::vector<unsigned char>{});
    info.RecvAddBagGeneral(&empty);
    EXPECT_EQ(info.m_userInfo.m_vecBag.size(), 2u);

    // The same push again, and a general of another kind under a bag id the bag holds: nothing is added,
    // nothing replaced.
    SocketPacket again = Packet(b);
    info.RecvAddBagGeneral(&again);
    ByteBuffer other(0);
    PutByte(other, 1);
    // The record is reused with a new kind and bag id 21, which the first push has already taken.
    // Since it is refused, 10003 must not reach the obtained list either.
    g.m_strGeneralId = "10003";
    g.m_nBagId = 21;
    RecordCodec::WriteBagGeneral(other, g);
    SocketPacket taken = Packet(other);
    info.RecvAddBagGeneral(&taken);
    ASSERT_EQ(info.m_userInfo.m_vecBag.size(), 2u);
    EXPECT_EQ(info.m_userInfo.m_vecBag[0]->m_pGeneral->m_strGeneralId, "10002");
    EXPECT_EQ(info.m_userInfo.m_vecGotGeneral, (std::vector<unsigned int>{10002}));
}

TEST_F(Pushes, SynthesisNoticeAndMissions) {
    ByteBuffer b(0);
    b << std::string("GeneralName_1") << std::string("Somebody");
    PutByte(b, 1);
    SocketPacket p = Packet(b);
    // The tips live in a shared object and may hold earlier entries, so the test measures growth,
    // not an absolute size.
    const size_t before = SynthesisTips::Instance()->GetTips().size();
    info.RecvNiceFragment(&p);
    ASSERT_EQ(SynthesisTips::Instance()->GetTips().size(), before + 1);
    const SynthesisTipInfo& tip = SynthesisTips::Instance()->GetTips().back();
    // The packet carries a text key, not the name; the key is looked up before the tip is queued.
    EXPECT_EQ(tip.m_strGeneral, "Arden");
    EXPECT_EQ(tip.m_strPlayer, "Somebody");
    EXPECT_TRUE(tip.m_bSucceed);

    info.m_userInfo.DelMissionInfo();
    ByteBuffer missions(0);
    // The leading 16-bit value selects what the push contains. With 0x10 the mission list stays
    // empty, although a count and a mission id follow.
    missions << static_cast<unsigned short>(0x10) << 1u << std::string("M1") << std::string("T") << 0u;
    SocketPacket ignored = Packet(missions);
    info.RecvUpdateMissionInfo(&ignored);
    EXPECT_TRUE(info.m_userInfo.m_vecMission.empty());
    ByteBuffer read(0);
    // With 0x1 the list is read: a 32-bit count of one, two texts, then the progress byte 3 and
    // one more byte.
    read << static_cast<unsigned short>(0x1) << 1u << std::string("M1") << std::string("T");
    PutByte(read, 3);
    PutByte(read, 1);
    SocketPacket taken = Packet(read);
    info.RecvUpdateMissionInfo(&taken);
    ASSERT_EQ(info.m_userInfo.m_vecMission.size(), 1u);
    EXPECT_EQ(info.m_userInfo.m_vecMission[0]->m_byProgress, 3);
}

TEST_F(Pushes, RewardsByType) {
    SGameUserInfo& u = info.m_userInfo;
    u.m_dPremium = 0;
    // Exactly 2^24, the point from which a float can no longer count in ones.
    u.m_dMoney = 16777216;
    u.m_dRebirth = 100;
    u.m_dPractice = 200;
    u.m_dDuelPoints = 300;
    u.m_dSecretShop = 400;
    struct Case {
        int type, id, count;
        unsigned int result;
        double* counter;
        double expected;
    };
    // The rows run in order on one user record, so expectations build on each other: the row of
    // type 9 finds the money left by type 1, and type 42 the premium left by type 2. The expected
    // shop refresh is computed while the table is built, before any reward is applied.
    const Case cases[] = {
        {2, 0, 30, 15, &u.m_dPremium, 30},
        {1, 0, 1, 15, &u.m_dMoney, 16777217},  // exact beyond 2^24
        {12, 0, 2, 15, &u.m_dShopRefresh, u.m_dShopRefresh + 2},
        {4, 0, 3, 15, &u.m_dRebirth, 103},
        {5, 0, 4, 15, &u.m_dPractice, 204},
        {7, 0, 5, 15, &u.m_dDuelPoints, 305},
        {8, 0, 6, 15, &u.m_dSecretShop, 406},
        {9, 10001, 1, 0, &u.m_dMoney, 16777217},
        {42, 0, 5, 0, &u.m_dPremium, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each type that moves a counter here returns 15. Types 9 and 42 return 0, and their rows
        // point at a counter that must stay unchanged.
        EXPECT_EQ(GameInfo::GetRewardBase(&u, c.type, c.id, c.count), c.result);
        EXPECT_EQ(*c.counter, c.expected);
    }
    // Guards the access to element 0; the list was filled by InitFragmentInfo in SetUp.
    ASSERT_FALSE(u.m_vecFragment.empty());
    const unsigned int fragmentId = u.m_vecFragment[0]->m_unGeneralId;
    EXPECT_EQ(GameInfo::GetRewardBase(&u, 10, static_cast<int>(fragmentId), 3), 0xF0000000u);
    EXPECT_EQ(u.m_vecFragment[0]->m_usCount, 3);
}

// A push cut short changes nothing: no half-read general joins the bag, the mission list is not replaced by
// the part read, no tip is queued and the balance stays.
TEST_F(Pushes, APushCutShortChangesNothing) {
    SGameUserInfo& u = info.m_userInfo;
    // The bag, missions, tips and balance all start from known values, so any write by a refused
    // push shows.
    u.m_dPremium = 77;
    u.DelMissionInfo();
    u.m_vecMission.push_back(new SMissionInfo());
    u.m_vecMission.back()->m_strId = "kept";
    const size_t tips = SynthesisTips::Instance()->GetTips().size();

    ByteBuffer general(0);
    PutByte(general, 1);
    SUserGeneralInfo g;
    g.m_strGeneralId = "10002";
    // This bag id is free, so the general could be refused only because of the missing byte, not
    // as a duplicate.
    g.m_nBagId = 31;
    RecordCodec::WriteBagGeneral(general, g);
    ByteBuffer missions(0);
    // The count says two, but just one complete mission follows. Adding missions while reading
    // would replace the kept one before the shortage was noticed.
    missions << static_cast<unsigned short>(0x1) << 2u << std::string("M1") << std::string("T");
    PutByte(missions, 3);
    PutByte(missions, 1);
    ByteBuffer notice(0);
    notice << std::string("GeneralName_1") << std::string("Somebody");
    ByteBuffer premium(0);
    // Two bytes where the balance needs four.
    premium << static_cast<unsigned short>(5);
    ByteBuffer cutGeneral(0);
    cutGeneral.append(general.contents(), general.size() - 1);

    using Push = bool (GameInfo::*)(SocketPacket*);
    // Holds pointers to the buffers above, which must stay in place until the loop ends.
    const std::vector<std::tuple<std::string, const ByteBuffer*, Push>> cases = {
        {"a bag general cut before its last byte", &cutGeneral, &GameInfo::RecvAddBagGeneral},
        {"two missions announced, one sent", &missions, &GameInfo::RecvUpdateMissionInfo},
        {"a synthesis notice without its success byte", &notice, &GameInfo::RecvNiceFragment},
        {"half a balance", &premium, &GameInfo::RecvUpdateRmb},
    };
    for (const auto& [name, bytes, push] : cases) {
        SCOPED_TRACE(name);
        SocketPacket p = Packet(*bytes);
        // The return value tells the caller that the push was refused.
        EXPECT_FALSE((GameInfo::s_gameInfo.*push)(&p));
        // All the state is checked after each push, so a handler that touches another one's data
        // is caught too.
        EXPECT_TRUE(u.m_vecBag.empty());
        ASSERT_EQ(u.m_vecMission.size(), 1u);
        EXPECT_EQ(u.m_vecMission[0]->m_strId, "kept");
        EXPECT_EQ(SynthesisTips::Instance()->GetTips().size(), tips);
        EXPECT_EQ(u.m_dPremium, 77.0);
    }
}

}  // namespace

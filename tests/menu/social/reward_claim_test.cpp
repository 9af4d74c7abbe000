// The one reader of claim answers: flags, the dropped rewards and the bag section, against bodies that are
// whole, cut short at any byte or carry what the record does not know.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {

// Appends one reward through the record's own WriteBuf, so the test bodies follow the layout that
// the record writes instead of hand-made bytes. The id matters for types 0 and 10, where the tests
// pass a general's id; for types 1 and 2 they pass 0 and only the count counts.
void Drop(SocketPacket& p, uint8_t type, unsigned int id, unsigned int count) {
    SDropRewardItem d;
    d.m_byType = type;
    d.m_unId = id;
    d.m_unCount = count;
    d.WriteBuf(p);
}

// A bag section of one general "10003" with bag id 77.
void Bag(SocketPacket& p) {
    SGameUserInfo source;
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = "10003";
    g->m_nBagId = 77;
    g->m_nLevel = 1;
    source.m_vecBag.push_back(new SUserBagGeneralInfo(g));
    source.WriteBag(p);
}

// Each case starts from 1000 gold, 50 premium and a bag holding id 1, so a body that is not whole
// has to leave exactly those values behind.
TEST(RewardClaimAnswer, BodiesAreAppliedOnlyWhole) {
    const struct {
        const char* name;
        std::function<void(SocketPacket&)> body;
        bool whole;
        // Counts the rewards the answer lists, not those that change the user: a skipped type
        // still counts, while a body that is not whole yields 0 even if its first rewards could be
        // read.
        size_t items;
        double money, premium;  // after, from 1000 and 50
        bool bagRead;
    } cases[] = {
        {"gold and premium, no bag",
         [](SocketPacket& p) {
             // A body starts with the flags word and then the number of rewards that follow.
             p << 0x0Fu << 2u;
             Drop(p, 1, 0, 100);
             Drop(p, 2, 0, 5);
         },
         true, 2, 1100, 55, false},
        {"a general is shown but comes with the bag section",
         [](SocketPacket& p) {
             p << 0xF0u << 2u;
             // The type 0 reward adds nothing to the bag by itself. The bag section replaces the
             // old entry, so the bag ends with one general of id 77, not two or three.
             Drop(p, 0, 10003, 1);
             Drop(p, 1, 0, 7);
             Bag(p);
         },
         true, 2, 1007, 50, true},
        {"a type the record does not know is skipped",
         [](SocketPacket& p) {
             p << 0x0Fu << 2u;
             // Type 9 changes neither balance, but the reader must still step over its bytes to
             // reach the next reward, which takes premium from 50 to 51.
             Drop(p, 9, 0, 100);
             Drop(p, 2, 0, 1);
         },
         true, 2, 1000, 51, false},
        {"a count beyond the bytes applies nothing",
         [](SocketPacket& p) {
             // Three rewards are announced and the first is complete, yet its 10 gold must not be
             // paid because the second one breaks off.
             p << 0xFFu << 3u;
             Drop(p, 1, 0, 10);
             PutByte(p, 1);
             p << 0u;  // half an item
         },
         false, 0, 1000, 50, false},
        {"a bag section cut short keeps the bag",
         [](SocketPacket& p) {
             p << 0xF0u << 0u;
             p << 5u;  // five generals announced, none there
         },
         false, 0, 1000, 50, false},
        {"flags without their count", [](SocketPacket& p) { p << 0x0Fu; }, false, 0, 1000, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SGameUserInfo user;
        user.m_dMoney = 1000;
        user.m_dPremium = 50;
        auto* kept = new SUserGeneralInfo();
        kept->m_strGeneralId = "10001";
        kept->m_nBagId = 1;
        user.m_vecBag.push_back(new SUserBagGeneralInfo(kept));
        SocketPacket p;
        c.body(p);
        AnswerReader in(p, "RewardClaimTest");
        const SRewardClaim claim = RewardClaimAnswer::Read(in, user, nullptr);
        EXPECT_EQ(claim.whole, c.whole);
        EXPECT_EQ(claim.items.size(), c.items);
        EXPECT_EQ(user.m_dMoney, c.money);
        EXPECT_EQ(user.m_dPremium, c.premium);
        EXPECT_EQ(claim.bagRead, c.bagRead);
        // One entry is right in both outcomes: the kept general, or the one that replaced it. The
        // assertion stops the case here because the next line indexes the bag.
        ASSERT_EQ(user.m_vecBag.size(), 1u);
        EXPECT_EQ(user.m_vecBag[0]->m_pGeneral->m_nBagId, c.bagRead ? 77 : 1);
    }
}

TEST(RewardClaimAnswer, AClaimCutAtAnyByteAppliesNothing) {
    SocketPacket whole;
    whole << 0xF0u << 3u;
    Drop(whole, 1, 0, 1000);
    Drop(whole, 2, 0, 5);
    Drop(whole, 0, 10003, 1);
    Bag(whole);
    // The loop runs up to and including the full size. Cut 0 is an empty body, and the last round
    // proves that the same bytes do apply when complete, so the earlier rounds cannot pass merely
    // because the body was wrong.
    for (uint32_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        SGameUserInfo user;
        user.m_dMoney = 1000;
        user.m_dPremium = 50;
        SocketPacket p;
        p.append(whole.contents(), cut);
        AnswerReader in(p, "RewardClaimTest");
        const SRewardClaim claim = RewardClaimAnswer::Read(in, user, nullptr);
        const bool all = cut == whole.size();
        EXPECT_EQ(claim.whole, all);
        // Complete, the body gives 1000 + 1000 gold, 50 + 5 premium and one general from the bag
        // section. The cuts inside that section matter most: all three rewards are readable by
        // then and must still be held back.
        EXPECT_EQ(user.m_dMoney, all ? 2000 : 1000);
        EXPECT_EQ(user.m_dPremium, all ? 55 : 50);
        EXPECT_EQ(user.m_vecBag.size(), all ? 1u : 0u);
    }
}

TEST(RewardClaimAnswer, FragmentsGoToTheRecord) {
    SGameUserInfo user;
    auto* fragment = new SGeneralFragmentInfo();
    fragment->m_unGeneralId = 10001;
    // Two fragments held plus three dropped makes five, well under the maximum of 50, so the cap
    // plays no part here.
    fragment->m_usCount = 2;
    fragment->m_usMaxCount = 50;
    user.m_vecFragment.push_back(fragment);
    SocketPacket p;
    p << 0xF0000000u << 1u;
    // Type 10 finds its record by the general's id, so this id has to match the 10001 set above.
    Drop(p, 10, 10001, 3);
    AnswerReader in(p, "RewardClaimTest");
    const SRewardClaim claim = RewardClaimAnswer::Read(in, user, nullptr);
    EXPECT_TRUE(claim.whole);
    ASSERT_NE(user.FindFragmentInfo(10001), nullptr);
    EXPECT_EQ(user.FindFragmentInfo(10001)->m_usCount, 5);
}

}  // namespace

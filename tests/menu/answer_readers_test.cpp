// The pure readers of the friend screens', the name change's, the declaration's and the broadcast answers:
// every whole answer fills its record, every answer cut before its last byte says so, and a count the bytes
// cannot cover stops the reading. Broadcast notices stand on their own: those whole before a cut are kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/broadcast/NoticeAnswers.h"
#include "menu/social/SocialAnswers.h"
#include "model/RecordCodec.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {

using namespace social_answers;

ByteBuffer Bytes(const std::function<void(ByteBuffer&)>& write) {
    ByteBuffer b(0);
    write(b);
    return b;
}

// Runs `read` on the first `size` bytes of `body`.
template <class Answer>
bool ReadCut(const ByteBuffer& body, size_t size, bool (*read)(AnswerReader&, Answer&), Answer& out) {
    SocketPacket p(0);
    p.SetCommand(1);
    p.append(body.contents(), static_cast<unsigned int>(size));
    AnswerReader in(p, "Test");
    return read(in, out);
}

// The whole body reads; every body cut short of it does not.
template <class Answer>
Answer ExpectWholeOnly(const ByteBuffer& body, bool (*read)(AnswerReader&, Answer&)) {
    for (size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        Answer part;
        EXPECT_FALSE(ReadCut(body, cut, read, part));
    }
    Answer whole;
    EXPECT_TRUE(ReadCut(body, body.size(), read, whole));
    return whole;
}

void Player(ByteBuffer& b, unsigned int id, const std::string& name) {
    SOtherUserInfo user;
    user.m_unUserId = id;
    user.m_strName = name;
    user.m_fLevel = 7;
    RecordCodec::WriteOtherUser(b, user);
}

TEST(SocialAnswers, WholeAnswersFillTheirRecordsAndCutOnesDoNot) {
    {
        SCOPED_TRACE("friend request");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     PutByte(b, 1);
                                 }),
                                 ReadRequestFriend);
        EXPECT_EQ(a.status, 1);
        EXPECT_EQ(a.agreed, 1);
    }
    {
        SCOPED_TRACE("name change accepted");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << std::string("Iva") << 35u;
                                 }),
                                 ReadChangeName);
        EXPECT_EQ(a.name, "Iva");
        EXPECT_EQ(a.premium, 35u);
    }
    {
        SCOPED_TRACE("name change refused: the status is the whole answer");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 3); }), ReadChangeName);
        EXPECT_EQ(a.status, 3);
        EXPECT_TRUE(a.name.empty());
    }
    {
        SCOPED_TRACE("friend places bought");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << 20u << static_cast<unsigned short>(45);
                                 }),
                                 ReadAddFriendCount);
        EXPECT_EQ(a.premium, 20u);
        EXPECT_EQ(a.limit, 45);
    }
    {
        SCOPED_TRACE("declaration kept");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << std::string("hi");
                                 }),
                                 ReadSignature);
        EXPECT_EQ(a.echoed, "hi");
    }
    {
        SCOPED_TRACE("friend added or deleted");
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 2); }), ReadStatus).status, 2);
    }
    {
        SCOPED_TRACE("player found");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     Player(b, 42, "Rook");
                                 }),
                                 ReadFindUser);
        ASSERT_NE(a.user, nullptr);
        EXPECT_EQ(a.user->m_unUserId, 42u);
        EXPECT_EQ(a.user->m_strName, "Rook");
    }
    {
        SCOPED_TRACE("no such player");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 0); }), ReadFindUser);
        EXPECT_EQ(a.user, nullptr);
    }
    {
        SCOPED_TRACE("platform friends");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << 2u;
                                     Player(b, 5, "A");
                                     Player(b, 6, "B");
                                 }),
                                 ReadFriendList);
        ASSERT_EQ(a.friends.size(), 2u);
        EXPECT_EQ(a.friends[1]->m_unUserId, 6u);
    }
}

TEST(SocialAnswers, AFriendListCountBeyondItsRecordsIsNotWhole) {
    const ByteBuffer body = Bytes([](ByteBuffer& b) {
        PutByte(b, 1);
        b << 3u;
        Player(b, 5, "A");
        Player(b, 6, "B");
    });
    SFriendListAnswer a;
    EXPECT_FALSE(ReadCut(body, body.size(), ReadFriendList, a));
    const ByteBuffer huge = Bytes([](ByteBuffer& b) {
        PutByte(b, 1);
        b << 0xFFFFFFFFu;
    });
    SFriendListAnswer b;
    EXPECT_FALSE(ReadCut(huge, huge.size(), ReadFriendList, b));
    EXPECT_TRUE(b.friends.empty());
}

void Notice(ByteBuffer& b, const std::string& key, std::vector<uint8_t> types,
            std::vector<std::string> args) {
    b << key << static_cast<unsigned int>(types.size());
    for (uint8_t t : types) PutByte(b, t);
    b << static_cast<unsigned int>(args.size());
    for (const std::string& a : args) b << a;
}

TEST(NoticeAnswers, WholeListsReadAndCutOrLyingOnesDoNot) {
    const ByteBuffer body = Bytes([](ByteBuffer& b) {
        b << 2u;
        Notice(b, "NewsA", {1, 2}, {"x", "KeyY"});
        Notice(b, "NewsB", {}, {});
    });
    std::vector<MarqueeNetMsg> whole = ExpectWholeOnly(body, notice_answers::ReadNotices);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].m_strKey, "NewsA");
    EXPECT_EQ(whole[0].m_vArgs, (std::vector<std::string>{"x", "KeyY"}));
    EXPECT_EQ(whole[0].m_vArgTypes.size(), 2u);
    EXPECT_EQ(whole[1].m_strKey, "NewsB");

    const struct {
        const char* name;
        std::function<void(ByteBuffer&)> write;
        size_t kept;  // the notices whole before the cut
    } lying[] = {
        {"more notices than there are",
         [](ByteBuffer& b) {
             b << 2u;
             Notice(b, "A", {}, {});
         },
         0},
        {"a notice cut after a whole one",
         [](ByteBuffer& b) {
             b << 2u;
             Notice(b, "A", {}, {});
             b << std::string("BBBBBBBB") << 9u;
             PutByte(b, 1);
         },
         1},
        {"more argument types than bytes",
         [](ByteBuffer& b) {
             b << 1u << std::string("A") << 9u;
             PutByte(b, 1);
         },
         0},
        {"more arguments than bytes",
         [](ByteBuffer& b) { b << 1u << std::string("A") << 0u << 5u << std::string("x"); }, 0},
    };
    for (const auto& c : lying) {
        SCOPED_TRACE(c.name);
        const ByteBuffer lie = Bytes(c.write);
        std::vector<MarqueeNetMsg> out;
        EXPECT_FALSE(ReadCut(lie, lie.size(), notice_answers::ReadNotices, out));
        EXPECT_EQ(out.size(), c.kept);
    }
}

}  // namespace

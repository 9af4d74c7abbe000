// The pure readers of the friend screens', the name change's, the declaration's, the broadcast, the menu
// manager's own, the fragment and general synthesis', the pushes', the revive, the duel answers and the store
// and event map sections: every whole answer fills its record, every answer cut before its last byte says so,
// and a count the bytes cannot cover stops the reading. Broadcast notices stand on their own: those whole
// before a cut are kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/ReviveAnswer.h"
#include "menu/ManagerAnswers.h"
#include "menu/generals/ChipSynthAnswers.h"
#include "menu/generals/SynthesisAnswers.h"
#include "menu/broadcast/NoticeAnswers.h"
#include "menu/social/SocialAnswers.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/PushAnswers.h"
#include "model/RecordCodec.h"
#include "model/SeizeRecords.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "pvp/menus/DuelAnswers.h"
#include "support/SampleTables.h"
#include "support/TestEnv.h"

namespace {

using namespace social_answers;

// The lambda appends the fields in the order they are sent, so each test body shows the layout of
// its answer.
ByteBuffer Bytes(const std::function<void(ByteBuffer&)>& write) {
    ByteBuffer b(0);
    write(b);
    return b;
}

// Runs `read` on the first `size` bytes of `body`.
template <class Answer>
bool ReadCut(const ByteBuffer& body, size_t size, bool (*read)(AnswerReader&, Answer&), Answer& out) {
    // Each call makes its own packet and reader, so a reading that stopped halfway leaves no
    // position behind for the next cut. With size 0 nothing is appended and the reader meets an
    // empty answer.
    SocketPacket p(0);
    p.SetCommand(1);
    p.append(body.contents(), static_cast<unsigned int>(size));
    AnswerReader in(p, "Test");
    return read(in, out);
}

// The whole body reads; every body cut short of it does not.
template <class Answer>
Answer ExpectWholeOnly(const ByteBuffer& body, bool (*read)(AnswerReader&, Answer&)) {
    // Cuts run from 0 to one byte short of the end: a two-byte body is tried with 0 and 1 bytes,
    // then whole. The last cut also proves that the final byte is needed, so a body with a surplus
    // byte would fail here. For the same reason no shorter part of a body may be a complete answer
    // in itself; a refusal that ends at its status needs a body of its own.
    for (size_t cut = 0; cut < body.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        // A new record for each cut, so fields filled by one attempt cannot show up in the next.
        Answer part;
        EXPECT_FALSE(ReadCut(body, cut, read, part));
    }
    Answer whole;
    // EXPECT, because a fatal assertion cannot be used in a function that returns a value. On
    // failure the half-filled record is still returned, so callers check sizes and pointers with
    // ASSERT before they index or follow them.
    EXPECT_TRUE(ReadCut(body, body.size(), read, whole));
    return whole;
}

// Appends one player through the same codec the records use. Fields not set here go out with their
// defaults.
void Player(ByteBuffer& b, unsigned int id, const std::string& name) {
    SOtherUserInfo user;
    user.m_unUserId = id;
    user.m_strName = name;
    user.m_fLevel = 7;
    RecordCodec::WriteOtherUser(b, user);
}

// Each block pairs one reader with one body. Where a reader has both an accepted and a refused
// form, the status byte decides how much must follow, so both forms get a block.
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
                                     // The operand's type picks what is written: the explicit
                                     // string and the unsigned suffix keep a character pointer or
                                     // a signed int from being sent instead.
                                     b << std::string("Iva") << 35u;
                                 }),
                                 ReadChangeName);
        EXPECT_EQ(a.name, "Iva");
        EXPECT_EQ(a.premium, 35u);
    }
    {
        SCOPED_TRACE("name change refused: the status is the whole answer");
        // One byte is complete here because status 3 ends the answer. In the block above, the cut
        // that leaves only status 1 must fail, so the reader has to look at the status before
        // deciding that it is done.
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 3); }), ReadChangeName);
        EXPECT_EQ(a.status, 3);
        EXPECT_TRUE(a.name.empty());
    }
    {
        SCOPED_TRACE("friend places bought");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     // The limit goes out as a short; without the cast the literal
                                     // would be written as an int and the body would no longer
                                     // match the reader.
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
        // The player is held by pointer, and the block below expects null when the status is 0, so
        // this must stop the test before the fields are read.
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
                                     // The count goes ahead of the records. Among the cuts is one
                                     // that ends exactly after the first player; it must fail too,
                                     // since one whole friend out of two is not a whole list.
                                     b << 2u;
                                     Player(b, 5, "A");
                                     Player(b, 6, "B");
                                 }),
                                 ReadFriendList);
        ASSERT_EQ(a.friends.size(), 2u);
        // Checking the second friend shows that the reader moved past exactly the bytes of the
        // first.
        EXPECT_EQ(a.friends[1]->m_unUserId, 6u);
    }
}

TEST(SocialAnswers, AFriendListCountBeyondItsRecordsIsNotWhole) {
    // Promises three players and sends two. These bodies go straight to ReadCut because even their
    // full length must be refused, while ExpectWholeOnly would demand success there.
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
        // The largest 32-bit count with no record behind it. A reader that made room for the count
        // before comparing it with the bytes left would ask for billions of entries.
        b << 0xFFFFFFFFu;
    });
    SFriendListAnswer b;
    EXPECT_FALSE(ReadCut(huge, huge.size(), ReadFriendList, b));
    EXPECT_TRUE(b.friends.empty());
}

// Layout of one notice: the key, a count of argument types with one byte for each, then a count of
// arguments and their strings. The two counts are written separately, so the lists may differ in
// length.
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
        // A notice with no types and no arguments still carries both zero counts. They end the
        // body, so the last cuts fall inside them and must fail.
        Notice(b, "NewsB", {}, {});
    });
    // The record here is the list itself: the template takes the vector type from the reader's
    // signature.
    std::vector<MarqueeNetMsg> whole = ExpectWholeOnly(body, notice_answers::ReadNotices);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].m_strKey, "NewsA");
    EXPECT_EQ(whole[0].m_vArgs, (std::vector<std::string>{"x", "KeyY"}));
    EXPECT_EQ(whole[0].m_vArgTypes.size(), 2u);
    EXPECT_EQ(whole[1].m_strKey, "NewsB");

    // Each body lies about one count. The kept number is checked as well as the refusal, since
    // this reader leaves the notices it completed in the list even when it reports failure.
    const struct {
        const char* name;
        std::function<void(ByteBuffer&)> write;
        size_t kept;  // the notices whole before the cut
    } lying[] = {
        {"more notices than there are",
         [](ByteBuffer& b) {
             // Notice A is whole, yet none is kept: the bytes after the count are too few for two
             // notices, so the count is refused before A is stored.
             b << 2u;
             Notice(b, "A", {}, {});
         },
         0},
        {"a notice cut after a whole one",
         [](ByteBuffer& b) {
             b << 2u;
             Notice(b, "A", {}, {});
             // The long key makes the body large enough for a count of two to be believed. Reading
             // then fails inside the second notice, which promises nine types and holds one byte,
             // and the first notice stays.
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

TEST(ManagerAnswers, WholeAnswersFillTheirRecordsAndCutOnesDoNot) {
    using namespace manager_answers;
    {
        SCOPED_TRACE("soldier upgraded");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     // Every field gets a different number, so a reader that
                                     // swapped two of them would be caught.
                                     b << 1500u << 7u << 3u;
                                     PutByte(b, 4);
                                 }),
                                 ReadSoldierUpgrade);
        EXPECT_EQ(a.gold, 1500u);
        EXPECT_EQ(a.items, 7u);
        EXPECT_EQ(a.bagId, 3u);
        EXPECT_EQ(a.level, 4);
    }
    {
        SCOPED_TRACE("soldier upgrade refused: the status is the whole answer");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 2); }), ReadSoldierUpgrade);
        EXPECT_EQ(a.status, 2);
        // A refused upgrade leaves the gold at its default; the caller must look at the status
        // before using it.
        EXPECT_EQ(a.gold, 0u);
    }
    {
        SCOPED_TRACE("tutorial step saved");
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 1); }), ReadSaveGuide).saved, 1);
    }
}

// The general id and level are fixed, so tests tell these records apart by the bag id alone.
void BagGeneral(ByteBuffer& b, int bagId) {
    SUserGeneralInfo g;
    g.m_strGeneralId = "10002";
    g.m_nBagId = bagId;
    g.m_nLevel = 2;
    RecordCodec::WriteBagGeneral(b, g);
}

// Records differ by id and progress; the mission id is the same for all of them.
void Mission(ByteBuffer& b, const std::string& id, uint8_t progress) {
    SMissionInfo m;
    m.m_strId = id;
    m.m_strMissionId = "T";
    m.m_byProgress = progress;
    m.WriteBuf(b);
}

TEST(PushAnswers, WholePushesFillTheirRecordsAndCutOnesDoNot) {
    using namespace push_answers;
    {
        SCOPED_TRACE("other reward");
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 1); }), ReadOtherReward).flag, 1);
    }
    {
        SCOPED_TRACE("bag generals");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     // The count of generals is a single byte here, unlike the
                                     // four-byte count of the friend list.
                                     PutByte(b, 2);
                                     BagGeneral(b, 21);
                                     BagGeneral(b, 22);
                                 }),
                                 ReadBagGenerals);
        ASSERT_EQ(a.generals.size(), 2u);
        EXPECT_EQ(a.generals[1]->m_pGeneral->m_nBagId, 22);
    }
    {
        SCOPED_TRACE("synthesis notice");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     b << std::string("GeneralName_1") << std::string("Somebody");
                                     PutByte(b, 1);
                                 }),
                                 ReadSynthesisNotice);
        EXPECT_EQ(a.key, "GeneralName_1");
        EXPECT_EQ(a.player, "Somebody");
        EXPECT_EQ(a.success, 1);
    }
    {
        SCOPED_TRACE("premium");
        // 16777217 is 2 to the 24th plus 1, the first whole number a 32-bit float cannot hold.
        // Passed through a float it would come out as 16777216, so the check catches a premium
        // that loses precision on the way.
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { b << 16777217u; }), ReadPremium).premium,
                  16777217u);
    }
    {
        SCOPED_TRACE("missions");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     // The mask comes first and decides whether a count and
                                     // missions follow. With 0x1 they do, so a cut right after the
                                     // mask must fail; with 0x10 in the block below the same two
                                     // bytes are the whole push.
                                     b << static_cast<unsigned short>(0x1) << 2u;
                                     Mission(b, "M1", 3);
                                     Mission(b, "M2", 0);
                                 }),
                                 ReadMissions);
        ASSERT_EQ(a.missions.size(), 2u);
        EXPECT_EQ(a.missions[0].m_byProgress, 3);
        EXPECT_EQ(a.missions[1].m_strId, "M2");
    }
    {
        SCOPED_TRACE("a mask without the missions: the mask is the whole push");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) { b << static_cast<unsigned short>(0x10); }),
                                 ReadMissions);
        EXPECT_FALSE(a.HasMissions());
    }
}

TEST(PushAnswers, ACountBeyondItsRecordsIsNotWhole) {
    using namespace push_answers;
    const ByteBuffer generals = Bytes([](ByteBuffer& b) {
        // Says three and carries two, so the reader runs out of bytes at the third general.
        PutByte(b, 3);
        BagGeneral(b, 21);
        BagGeneral(b, 22);
    });
    SBagGeneralsPush g;
    EXPECT_FALSE(ReadCut(generals, generals.size(), ReadBagGenerals, g));
    const struct {
        const char* name;
        std::function<void(ByteBuffer&)> write;
    } missions[] = {
        {"one mission of two",
         [](ByteBuffer& b) {
             // The mask 0x2 also announces missions; if it did not, the mask alone would be a
             // whole push and the reading would succeed.
             b << static_cast<unsigned short>(0x2) << 2u;
             Mission(b, "M1", 1);
         }},
        {"four billion missions",
         [](ByteBuffer& b) { b << static_cast<unsigned short>(0x2) << 0xFFFFFFFFu; }},
    };
    for (const auto& c : missions) {
        SCOPED_TRACE(c.name);
        const ByteBuffer lie = Bytes(c.write);
        SMissionsPush m;
        EXPECT_FALSE(ReadCut(lie, lie.size(), ReadMissions, m));
    }
}

TEST(ReviveAnswer, WholeAnswersFillTheRecordAndCutOnesDoNot) {
    using revive_answer::SReviveAnswer;
    {
        SCOPED_TRACE("paid");
        // The second byte chooses the form: 0 is followed by the four-byte premium, 1 by a single
        // byte with the number of revives. The paid body is thus six bytes long and the free one
        // three.
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     PutByte(b, 0);
                                     b << 16777217u;
                                 }),
                                 revive_answer::Read);
        EXPECT_EQ(a.kind, SReviveAnswer::kPaid);
        EXPECT_EQ(a.premium, 16777217u);
    }
    {
        SCOPED_TRACE("free");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     PutByte(b, 1);
                                     PutByte(b, 2);
                                 }),
                                 revive_answer::Read);
        EXPECT_EQ(a.revives, 2);
        // The free form carries no premium, so the field keeps its default and must not be taken
        // as the player's new balance.
        EXPECT_EQ(a.premium, 0u);
    }
    {
        SCOPED_TRACE("refused: the status is the whole answer");
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 2); }), revive_answer::Read).status,
                  SReviveAnswer::kNoPremium);
    }
}

TEST(DuelAnswers, AWholeFightReadsAndACutOrLyingOneDoesNot) {
    // The three lists have different lengths, 2, 1 and 3, so mixing them up shows. Only the last
    // element of a list is marked, which checks that the reader stepped correctly over those
    // before it.
    SUserSeizeFight fight;
    fight.m_byWon = 1;
    fight.m_vecOwn.resize(2);
    fight.m_vecOwn[1].m_strGeneralId = "10002";
    fight.m_vecOpponent.resize(1);
    fight.m_vecFight.resize(3);
    fight.m_vecFight[2].m_unHp = 90;
    fight.m_strOppName = "Rook";
    const ByteBuffer body = Bytes([&](ByteBuffer& b) {
        PutByte(b, 1);
        fight.Write(b);
        // Points and cards stand behind the fight. They come out right only if the fight was read
        // to its exact end.
        b << 12u << 3u;
    });
    duel_answers::SDuelAnswer a = ExpectWholeOnly(body, duel_answers::ReadDuel);
    ASSERT_EQ(a.fight.m_vecOwn.size(), 2u);
    EXPECT_EQ(a.fight.m_vecOwn[1].m_strGeneralId, "10002");
    ASSERT_EQ(a.fight.m_vecFight.size(), 3u);
    EXPECT_EQ(a.fight.m_vecFight[2].m_unHp, 90u);
    EXPECT_EQ(a.fight.m_strOppName, "Rook");
    EXPECT_EQ(a.points, 12u);
    EXPECT_EQ(a.cards, 3u);

    // The own generals' count (after the status and the won byte) says more than the answer holds.
    std::vector<unsigned char> bytes(body.contents(), body.contents() + body.size());
    // Index 0 is the status and 1 the won byte, so this overwrites the start of the count of own
    // generals, turning 2 into at least 255. The length stays the same; the count is the only
    // thing wrong.
    bytes[2] = 0xFF;
    ByteBuffer lie(0);
    lie.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    duel_answers::SDuelAnswer b;
    EXPECT_FALSE(ReadCut(lie, lie.size(), duel_answers::ReadDuel, b));
    // A refusal is its status alone.
    EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 4); }), duel_answers::ReadDuel).status, 4);
}

TEST(ChipSynthAnswers, WholeAnswersFillTheirRecordsAndCutOnesDoNot) {
    using namespace chip_synth_answers;
    {
        SCOPED_TRACE("synthesis started");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     PutByte(b, 0);
                                     // The fields differ in width: four bytes for the fragment,
                                     // two for the count, one for the state and four for the
                                     // seconds. Reading one at the wrong width would shift all
                                     // those after it.
                                     b << 30001u << static_cast<unsigned short>(4);
                                     PutByte(b, 1);
                                     b << 600u;
                                 }),
                                 ReadSynthesis);
        EXPECT_EQ(a.fragment, 30001u);
        EXPECT_EQ(a.count, 4);
        EXPECT_EQ(a.state, 1);
        EXPECT_EQ(a.seconds, 600u);
    }
    {
        SCOPED_TRACE("synthesis refused: the status is the whole answer");
        EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 2); }), ReadSynthesis).status, 2);
    }
    {
        SCOPED_TRACE("price");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << static_cast<unsigned short>(25);
                                 }),
                                 ReadPrice);
        EXPECT_EQ(a.price, 25);
    }
    {
        SCOPED_TRACE("finished now");
        auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                     PutByte(b, 1);
                                     b << static_cast<unsigned short>(25);
                                     BagGeneral(b, 41);
                                 }),
                                 ReadFinishNow);
        EXPECT_EQ(a.price, 25);
        // The entry and the general inside it are two separate pointers; this check covers the
        // outer one only.
        ASSERT_NE(a.general, nullptr);
        EXPECT_EQ(a.general->m_pGeneral->m_nBagId, 41);
    }
}

// Sections have no status byte of their own. They open directly with a count or a record, so the
// reader has nothing but the counts to tell it where a section ends.
TEST(AnswerSections, WholeSectionsReadAndCutOrLyingOnesDoNot) {
    {
        SCOPED_TRACE("stores");
        const auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                           b << 2u << std::string("Jade6");
                                           PutByte(b, 1);
                                           PutByte(b, 3);
                                           PutByte(b, 1);
                                           b << std::string("Jade30");
                                           PutByte(b, 0);
                                           PutByte(b, 1);
                                           PutByte(b, 2);
                                       }),
                                       &RewardClaimAnswer::ReadSection<SStoreSection>);
        ASSERT_EQ(a.stores.size(), 2u);
        EXPECT_TRUE(a.stores[0].m_bFlag);
        // The tag is not stored as sent: Jade6 carries the bytes 1, 3 and 1, and 2 is the middle
        // one less one. The word checked below fits the same pattern, 1 from Jade30's last byte 2.
        EXPECT_EQ(a.stores[0].m_nTag, 2);
        EXPECT_EQ(a.stores[1].m_strId, "Jade30");
        EXPECT_EQ(a.stores[1].m_nWord, 1);
    }
    {
        SCOPED_TRACE("event map");
        const auto a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                           SUserMapInfo map;
                                           map.m_vecBig.resize(1);
                                           map.m_vecBig[0].m_strId = "c2";
                                           // Nothing marks where the map ends, so the event count
                                           // behind it reads correctly only if the map's reader
                                           // stops at its exact last byte.
                                           map.WriteBuf(b);
                                           b << 1u << std::string("e1") << std::string("c2");
                                           PutByte(b, 2);
                                           b << 3600u;
                                       }),
                                       &RewardClaimAnswer::ReadSection<SEventMapSection>);
        ASSERT_EQ(a.map.m_vecBig.size(), 1u);
        EXPECT_EQ(a.map.m_vecBig[0].m_strId, "c2");
        ASSERT_EQ(a.events.size(), 1u);
        // The kind was sent as 2 and is held as 1, one below the byte.
        EXPECT_EQ(a.events[0].m_nKind, 1);
        EXPECT_EQ(a.events[0].m_unSeconds, 3600u);
    }
    {
        SCOPED_TRACE("more stores than there are");
        // The four zero bytes are enough for the three that follow the first store's name, but
        // nowhere near enough for nine stores.
        const ByteBuffer lie = Bytes([](ByteBuffer& b) { b << 9u << std::string("Jade6") << 0u; });
        SStoreSection out;
        EXPECT_FALSE(ReadCut(lie, lie.size(), &RewardClaimAnswer::ReadSection<SStoreSection>, out));
    }
    {
        SCOPED_TRACE("four billion events after an empty map");
        // The two zero counts make up the empty map, so the reader gets as far as the event count
        // and must refuse it there.
        const ByteBuffer lie = Bytes([](ByteBuffer& b) { b << 0u << 0u << 0xFFFFFFFFu; });
        SEventMapSection out;
        EXPECT_FALSE(ReadCut(lie, lie.size(), &RewardClaimAnswer::ReadSection<SEventMapSection>, out));
    }
}

// A recipe of `target` from two of general 10001 (u32 ids, as the server sends them).
void Recipe(ByteBuffer& b, const std::string& id, unsigned int target) {
    // After the target come two numbers that the test does not check. Then follows the material
    // list: a one-byte length of 1, the general's id and the byte 2, how many of it are needed.
    b << id;
    PutByte(b, 1);
    b << target << 5u << 6u;
    PutByte(b, 1);
    b << 10001u;
    PutByte(b, 2);
}

// A recipe's generals come from the general table of the sample data.
class SynthesisAnswers : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The reader looks up each target in this table, so it must be loaded before any recipe is
        // read. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(testenv::LoadSampleTablesOnce());
    }
};

TEST_F(SynthesisAnswers, AWholeRecipeListReadsAndACutOrLyingOneDoesNot) {
    using namespace synthesis_answers;
    const SRecipesAnswer a = ExpectWholeOnly(Bytes([](ByteBuffer& b) {
                                                 PutByte(b, 1);
                                                 b << 3u;
                                                 Recipe(b, "R1", 10002);
                                                 Recipe(b, "R2", 99999);  // no such general: left out
                                                 Recipe(b, "R3", 10003);
                                             }),
                                             ReadRecipes);
    // Three recipes were sent and two are kept. An unknown target is not a reading error: its
    // recipe is dropped, but its bytes must still be consumed or R3 would be read from the wrong
    // place.
    ASSERT_EQ(a.recipes.size(), 2u);
    EXPECT_EQ(a.recipes[0]->m_strId, "R1");
    ASSERT_NE(a.recipes[0]->m_pTarget, nullptr);
    EXPECT_EQ(a.recipes[0]->m_pTarget->m_strGeneralId, "10002");
    ASSERT_EQ(a.recipes[0]->m_vecMaterial.size(), 1u);
    EXPECT_EQ(a.recipes[0]->m_vecMaterial[0].m_nCount, 2);
    EXPECT_EQ(a.recipes[1]->m_strId, "R3");
    EXPECT_EQ(ExpectWholeOnly(Bytes([](ByteBuffer& b) { PutByte(b, 0); }), ReadRecipes).status, 0);

    const ByteBuffer lie = Bytes([](ByteBuffer& b) {
        PutByte(b, 1);
        // Two recipes promised and one sent. Unlike an unknown target, a missing record makes the
        // whole answer fail.
        b << 2u;
        Recipe(b, "R1", 10002);
    });
    SRecipesAnswer out;
    EXPECT_FALSE(ReadCut(lie, lie.size(), ReadRecipes, out));
}

}  // namespace

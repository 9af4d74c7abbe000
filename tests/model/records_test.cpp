// Server records against hand-written bytes, so that a fault shared by a reader and its writer shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/MailRecords.h"
#include "model/MapRecords.h"
#include "model/MissionRecords.h"
#include "model/RankRecords.h"
#include "model/RewardRecords.h"
#include "model/SeizeRecords.h"
#include "model/ShopRecords.h"
#include "model/SBattleClearCheckInfo.h"

namespace {

using Bytes = std::vector<unsigned char>;
using modeltest::Packet;

// Builds a text as the server sends it: a 4-byte length with the highest byte first, then the
// characters without a terminator. "C1" becomes 0, 0, 0, 2, 'C', '1'. Only the lowest length byte
// is filled in, so the text may have at most 255 characters.
Bytes Str(const std::string& s) {
    Bytes b(4 + s.size(), 0);
    b[3] = static_cast<unsigned char>(s.size());
    std::copy(s.begin(), s.end(), b.begin() + 4);
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

template <typename R>
Bytes Written(R record) {
    ByteBuffer b(0);
    record.WriteBuf(b);
    return Bytes(b.contents(), b.contents() + b.size());
}

TEST(ServerRecords, MapRecordsFromBytes) {
    // A chapter without its limit flag is 3 bytes after its id; with it, 5.
    const Bytes plainChapter = Cat({Str("C1"), {4, 1, 0}});
    // State 2, a byte the test does not check, limit flag 1, then 3 used and 5 allowed. Without
    // the flag the last two bytes are absent.
    const Bytes limitedChapter = Cat({Str("C2"), {2, 0, 1, 3, 5}});
    // The records stand back to back, so reading one byte too many or too few for the first spoils
    // the second. The check for zero remaining bytes does the same for the end.
    ByteBuffer b = Packet(Cat({plainChapter, limitedChapter}));
    SUserBigMapInfo c1, c2;
    c1.ReadBuf(b);
    c2.ReadBuf(b);
    EXPECT_EQ(c1.m_strId, "C1");
    EXPECT_EQ(c1.m_byState, 4);
    // Not read from the packet, which has no such byte for this chapter; it is the value of an
    // unlimited record.
    EXPECT_EQ(c1.m_byUsed, 0);
    EXPECT_EQ(c2.m_byUsed, 3);
    EXPECT_EQ(c2.m_byAllowed, 5);
    EXPECT_EQ(b.remaining(), 0u);
    EXPECT_EQ(Written(c1), plainChapter);
    EXPECT_EQ(Written(c2), limitedChapter);

    // Stage: number 12, first, grade, sweep, limit flag 0; its id comes from the number.
    const Bytes stageBytes = {0, 12, 1, 3, 1, 0};
    ByteBuffer s = Packet(stageBytes);
    // The bytes 0, 12 are a 16-bit number that becomes part of the id. Writing has to turn the id
    // back into the same two bytes.
    SUserSmallMapInfo stage;
    stage.ReadBuf(s);
    EXPECT_EQ(stage.m_strId, "StageSmall12");
    EXPECT_EQ(stage.m_byGrade, 3);
    EXPECT_EQ(Written(stage), stageBytes);

    // The map section: stages first, then chapters.
    ByteBuffer m = Packet(Cat({{0, 0, 0, 1}, stageBytes, {0, 0, 0, 1}, plainChapter}));
    SUserMapInfo map;
    map.ReadBuf(m);
    ASSERT_NE(map.FindSmallMapInfo("StageSmall12"), nullptr);
    ASSERT_NE(map.FindBigMapInfo("C1"), nullptr);
    // A known stage takes only the attempt bytes, and only when it is limited.
    SUserSmallMapInfo update = stage;
    update.m_byGrade = 1;
    // The stage's limit flag is 0, so this 9 is ignored along with the changed grade, and the
    // stored record keeps grade 3 and 0 used.
    update.m_byUsed = 9;
    map.SetSmallMapInfo(update);
    EXPECT_EQ(map.FindSmallMapInfo("StageSmall12")->m_byGrade, 3);
    EXPECT_EQ(map.FindSmallMapInfo("StageSmall12")->m_byUsed, 0);
    SUserBigMapInfo newer = c2;
    // The map knew only C1, so C2 is added rather than merged, which makes two chapters.
    map.SetBigMapInfo(newer);
    EXPECT_EQ(map.m_vecBig.size(), 2u);
}

TEST(ServerRecords, RewardAndMailRecordsFromBytes) {
    struct Case {
        const char* name;
        Bytes bytes;
        // The lambdas capture nothing, so they convert to plain function pointers. An ASSERT that
        // fails inside one leaves only that lambda, and the loop goes on with the next case.
        void (*check)(ByteBuffer&);
    };
    const Case cases[] = {
        {"drop reward",
         {2, 0, 0, 0, 7, 0, 0, 0, 30},
         [](ByteBuffer& b) {
             SDropRewardItem r;
             r.ReadBuf(b);
             // One type byte, then id and count as 32-bit numbers: 9 bytes in all.
             EXPECT_EQ(r.m_byType, 2);
             EXPECT_EQ(r.m_unId, 7u);
             EXPECT_EQ(r.m_unCount, 30u);
             EXPECT_EQ(Written(r), Bytes({2, 0, 0, 0, 7, 0, 0, 0, 30}));
         }},
        {"month event with no days",
         {1, 3, 0},
         [](ByteBuffer& b) {
             SEventMonthInfo m;
             m.ReadBuf(b);
             // The final 0 is the number of days, so the list must stay empty.
             EXPECT_EQ(m.m_byLoginCount, 3);
             EXPECT_TRUE(m.m_vecMonth.empty());
         }},
        {"level reward with two items", Cat({Str("L10"), {10, 1, 2, 1}, Str("500"), {6}, Str("9")}),
         [](ByteBuffer& b) {
             SLevelRewardInfo l;
             l.ReadBuf(b);
             // The 2 in the leading bytes is the item count. Each item is a type byte followed by
             // its id as text: 1 with "500", then 6 with "9".
             ASSERT_EQ(l.m_vecItem.size(), 2u);
             EXPECT_EQ(l.m_vecItem[1].m_byType, 6);
             EXPECT_EQ(l.m_vecItem[1].m_strId, "9");
             EXPECT_EQ(Written(l), Cat({Str("L10"), {10, 1, 2, 1}, Str("500"), {6}, Str("9")}));
         }},
        {"mail with placeholders",
         Cat({{0, 0, 0, 1}, Str("T"), Str("X"), {0, 1, 0, 0}, {0, 0, 0, 2}, Str("a"), Str("b")}),
         [](ByteBuffer& b) {
             SUserMailInfo m;
             m.ReadBuf(b);
             ASSERT_EQ(m.m_vecMail.size(), 1u);
             // The bytes 0, 1, 0, 0 give 1 * 65536. Read in the opposite order they would give
             // 256.
             EXPECT_EQ(m.m_vecMail[0].m_unTime, 65536u);
             EXPECT_EQ(m.m_vecMail[0].m_vecParam, (std::vector<std::string>{"a", "b"}));
         }},
        {"mission", Cat({Str("M1"), Str("Task"), {4, 1}}),
         [](ByteBuffer& b) {
             SMissionInfo m;
             m.ReadBuf(b);
             // Two texts come first, and the second one fills this field.
             EXPECT_EQ(m.m_strMissionId, "Task");
             EXPECT_EQ(m.m_byProgress, 4);
             EXPECT_EQ(m.m_byState, 1);
         }},
        {"secret-shop slot: shop id first on the wire",
         {0, 9, 1, 0, 10, 0, 50, 0, 0, 0, 3, 0, 0, 0, 2},
         [](ByteBuffer& b) {
             SUserSecretShopItem i;
             i.ReadBuf(b);
             // The shop id and the price take two bytes each, the goods id and count four each.
             // Unequal values make a swap of two fields visible.
             EXPECT_EQ(i.m_usShopId, 9);
             EXPECT_EQ(i.m_byCurrency, 1);
             EXPECT_EQ(i.m_byGoodsType, 10);
             EXPECT_EQ(i.m_usPrice, 50);
             EXPECT_EQ(i.m_unGoodsId, 3u);
             EXPECT_EQ(i.m_unCount, 2u);
             EXPECT_EQ(Written(i), Bytes({0, 9, 1, 0, 10, 0, 50, 0, 0, 0, 3, 0, 0, 0, 2}));
         }},
        {"duel rank row",
         Cat({Str("acc"),
              Str("t"),
              Str("Name"),
              {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 5},
              {0, 0, 0x27, 0x11, 20, 1}}),
         [](ByteBuffer& b) {
             SPvpRankShowInfo r;
             r.ReadBuf(b);
             // The third of the three texts; the first two are not checked.
             EXPECT_EQ(r.m_strName, "Name");
             EXPECT_EQ(r.m_unPower, 256u);
             // 0x2711 is 10001.
             EXPECT_EQ(r.m_unGeneralId, 10001u);
             EXPECT_EQ(r.m_byHighlight, 1);
         }},
        {"hero-stage rank row", Cat({{0, 0, 0, 2}, Str("N"), {0, 0, 0, 3, 0, 0, 0, 4, 1}}),
         [](ByteBuffer& b) {
             SRankHeroMapInfo r;
             r.ReadBuf(b);
             EXPECT_EQ(r.m_strName, "N");
             // Comes from the second number after the name, so the 3 before it must be skipped.
             EXPECT_EQ(r.m_unSeconds, 4u);
             EXPECT_EQ(r.m_byFlag, 1);
         }},
        {"snatch section",
         Cat({{1, 1, 0, 0, 0x27, 0x11, 7, 0, 2, 0, 3, 0x3F, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
              {0},
              {0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 2, 0, 3, 0, 4},
              {0, 0, 0, 9},
              Str("Opp"),
              Str("x"),
              {5, 0, 0, 0, 8}}),
         [](ByteBuffer& b) {
             SUserSeizeFight f;
             f.Read(b);
             EXPECT_EQ(f.m_byWon, 1);
             ASSERT_EQ(f.m_vecOwn.size(), 1u);
             // Sent as the number 0x2711 but kept as text.
             EXPECT_EQ(f.m_vecOwn[0].m_strGeneralId, "10001");
             EXPECT_EQ(f.m_vecOwn[0].m_usAttackPlus, 2);
             // 3F C0 00 00 is 1.5 as an IEEE float, highest byte first.
             EXPECT_FLOAT_EQ(f.m_vecOwn[0].m_fAttackFactor, 1.5f);
             ASSERT_EQ(f.m_vecFight.size(), 1u);
             EXPECT_EQ(f.m_vecFight[0].m_usOppCriticals, 4);
             EXPECT_EQ(f.m_strOppName, "Opp");
             EXPECT_EQ(f.m_unOppPower, 8u);
             // Lists, texts and numbers of several widths are mixed here, so a wrong width
             // anywhere would leave bytes over or run short.
             EXPECT_EQ(b.remaining(), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPacket p = Packet(c.bytes);
        c.check(p);
    }
}

TEST(ServerRecords, LyingCountsStopAtTheEndOfTheData) {
    // Counts of 4 billion (u32 lists) and 255 (byte lists) over a few bytes.
    SocketPacket mail = Packet(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 'T'});
    SUserMailInfo m;
    m.ReadBuf(mail);
    // The count claims 4294967295 mails, but the data ends after the first title. The bound is 1
    // and not 0 because the test accepts a reader that keeps the partly read entry as well as one
    // that drops it.
    EXPECT_LE(m.m_vecMail.size(), 1u);
    SocketPacket other = Packet(Cat({Str("id"), Str("t"), {255, 1}}));
    SOtherRewardInfo o;
    o.ReadBuf(other);
    EXPECT_LE(o.m_vecItem.size(), 1u);
    SocketPacket seize = Packet(Bytes{1, 200, 0, 0});
    SUserSeizeFight f;
    f.Read(seize);
    // 200 entries are claimed with two bytes left. Reading must also not go on to invent fights
    // after the data has run out.
    EXPECT_LE(f.m_vecOwn.size(), 1u);
    EXPECT_TRUE(f.m_vecFight.empty());
}

}  // namespace

namespace {

// Checks the bytes by position, since this layout is verified through the writer alone.
TEST(ServerRecords, BattleClearStatisticsLayout) {
    SBattleClearCheckInfo info;
    // The fraction is cut off, not rounded: 1000 is 00 00 03 E8.
    info.m_fHpMaxTotal = 1000.9f;
    info.m_fHealTotal = -3.0f;  // a float that is no u32 goes as 0
    // 70000 is 00 01 11 70, a value that needs more than 16 bits.
    info.m_fDamageTotal = 70000.0f;
    info.m_unCostMs = 1;
    info.m_unAvgDispelMs = 2;
    info.m_unDispelCount = 3;
    info.m_fHpRate = 1.5f;
    for (unsigned int i = 0; i < 3; ++i) {
        SBattleClearCheckGI g;
        // The bag ids run 10, 11, 12, so a wrong order of the generals would show at the first
        // one.
        g.m_unBagId = 10 + i;
        g.m_byLevel = 5;
        g.m_bySkillLevel = 2;
        g.m_usSkillUses = 7;
        g.m_fSpecial = 1.5f;
        info.m_vecGeneral.push_back(g);
    }
    ByteBuffer b(0);
    info.WriteBuf(b);
    // An ASSERT, because the checks below read up to byte 68 through a raw pointer. The generals
    // start at 24 + 4 = 28, take 12 bytes each and end at 64.
    ASSERT_EQ(b.size(), 6u * 4 + 4 + 3 * 12 + 4);  // 68 bytes for three generals
    const unsigned char* d = b.contents();
    EXPECT_EQ(std::vector<unsigned char>(d, d + 12),
              (std::vector<unsigned char>{0, 0, 3, 0xE8, 0, 0, 0, 0, 0, 1, 0x11, 0x70}));
    // The first general: bag id 10, level 5, skill level 2, 7 uses, 1.5 as 3F C0 00 00.
    EXPECT_EQ(std::vector<unsigned char>(d + 28, d + 40),
              (std::vector<unsigned char>{0, 0, 0, 10, 5, 2, 0, 7, 0x3F, 0xC0, 0, 0}));
    // The last four bytes are the hit point rate, written after the generals. It has the same 1.5
    // as m_fSpecial, so only the position tells them apart.
    EXPECT_EQ(std::vector<unsigned char>(d + 64, d + 68), (std::vector<unsigned char>{0x3F, 0xC0, 0, 0}));
}

}  // namespace

// Answers read against the bytes they hold: a short or lying answer stops the reading instead of giving
// zeros that look like data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "support/TestEnv.h"

namespace {

// Copies the whole body behind the command, whatever its read position. No status byte is added
// here, so a test that calls Status() has to put one first in its body.
SocketPacket Answer(const ByteBuffer& body, uint16_t command = 66) {
    SocketPacket p(0);
    p.SetCommand(command);
    p.append(body.contents(), body.size());
    return p;
}

TEST(AnswerReader, WholeAnswerReadsEveryField) {
    // The body is 16 bytes: status 1, two for 513, four for 70000, a four-byte length with the
    // four letters of "name", and 0xFF. The reads must use the same widths in the same order to
    // end with nothing remaining; 0xFF comes back as -1 because it is read into a signed byte.
    ByteBuffer b(0);
    PutByte(b, 1);
    b << static_cast<unsigned short>(513) << 70000u << std::string("name");
    PutByte(b, 0xFF);
    SocketPacket p = Answer(b);
    AnswerReader in(p, "Test");
    EXPECT_EQ(in.Status(), 1);
    uint16_t a = 0;
    uint32_t c = 0;
    std::string s;
    int8_t d = 0;
    in >> a >> c >> s >> d;
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(a, 513);
    EXPECT_EQ(c, 70000u);
    EXPECT_EQ(s, "name");
    EXPECT_EQ(d, -1);
    EXPECT_EQ(in.Remaining(), 0u);
}

struct ShortCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

// The cases fail at different steps. The empty answer has no status byte to read, "status only"
// and the halved u32 lack a full four-byte string length, and the last two carry a length larger
// than the bytes behind it.
TEST(AnswerReader, ShortOrLyingAnswersStopTheReading) {
    const ShortCase cases[] = {
        {"empty answer", {}},
        {"status only", {1}},
        {"u32 cut in half", {1, 0, 0}},
        {"string longer than the answer", {1, 0, 0, 0, 9, 'a', 'b'}},
        {"string length of 4 GiB", {1, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPacket p(0);
        p.append(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        testenv::LogCapture log;
        AnswerReader in(p, "CCTestMenu::RecvBuy");
        in.Status();
        // Both variables start with values no failed read gives, so the checks below show that
        // they were overwritten and not just left alone.
        std::string text = "old";
        uint32_t after = 7;
        in >> text >> after;
        EXPECT_FALSE(in.Ok());
        // The two letters present in the length-9 case are not handed out, whereas a plain
        // ByteBuffer read keeps the part that is there.
        EXPECT_EQ(text, "");
        EXPECT_EQ(after, 0u);  // nothing more is read once stopped
        EXPECT_TRUE(log.contains("CCTestMenu::RecvBuy"));
    }
}

// The argument of Count is the size of one item in bytes. Three items of four bytes need 12,
// exactly what follows the first count, so the limit itself is accepted. One billion items would
// need 4,000,000,000 bytes with four left; the count then comes back as 0, so a loop over it does
// nothing.
TEST(AnswerReader, CountMustFitTheBytesLeft) {
    ByteBuffer b(0);
    b << 3u;
    for (int i = 0; i < 3; ++i) b << static_cast<unsigned int>(i);
    SocketPacket ok = Answer(b);
    AnswerReader good(ok, "Test");
    EXPECT_EQ(good.Count(4), 3u);
    EXPECT_TRUE(good.Ok());

    ByteBuffer lie(0);
    lie << 1000000000u << 1u;
    SocketPacket bad = Answer(lie);
    AnswerReader reader(bad, "Test");
    EXPECT_EQ(reader.Count(4), 0u);
    EXPECT_FALSE(reader.Ok());

    ByteBuffer small(0);
    PutByte(small, 2);
    PutByte(small, 9);
    SocketPacket one = Answer(small);
    AnswerReader byteCount(one, "Test");
    EXPECT_EQ(byteCount.CountU8(2), 0u);  // two items of two bytes need four
    EXPECT_FALSE(byteCount.Ok());
}

struct TwoWords {
    unsigned int a = 0, b = 0;
    void ReadBuf(ByteBuffer& buf) { buf >> a >> b; }
};

TEST(AnswerReader, RecordRunningPastTheEndStops) {
    ByteBuffer b(0);
    // Twelve bytes hold one and a half records: the first takes eight, and the second finds four
    // where it needs eight.
    b << 5u << 6u << 7u;
    SocketPacket p = Answer(b);
    AnswerReader in(p, "Test");
    TwoWords first, second;
    EXPECT_TRUE(in.Record(first));
    EXPECT_EQ(first.b, 6u);
    EXPECT_FALSE(in.Record(second));
    EXPECT_FALSE(in.Ok());
}

// A list whose count the bytes cannot cover ends right at the end of the data: still not a whole record.
struct WordList {
    std::vector<unsigned int> words;
    void ReadBuf(ByteBuffer& buf) { buf >> words; }
};

TEST(AnswerReader, RecordWithALyingCountStops) {
    ByteBuffer b(0);
    b << 3u << 1u << 2u;  // three words announced, two there
    SocketPacket p = Answer(b);
    AnswerReader in(p, "Test");
    WordList list;
    EXPECT_FALSE(in.Record(list));
    EXPECT_FALSE(in.Ok());
}

}  // namespace

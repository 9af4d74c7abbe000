/*
 * Pins down the byte format that ByteBuffer writes and how its readers behave when the data is
 * shorter than it claims. Write tests compare the raw bytes with literal expectations, while read
 * tests start from hand-made bytes or from a buffer just written. Reads move a position through
 * the data and must follow the order and widths of the writes. A read that finds too little sets
 * the overrun flag instead of failing loudly, so callers have to ask for it. The last test covers
 * the header fields that SocketPacket adds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/SocketPacket.h"

namespace {

// Copies from the start of the buffer up to size(), so bytes that were already read are included.
std::vector<unsigned char> Bytes(const ByteBuffer& b) {
    return std::vector<unsigned char>(b.contents(), b.contents() + b.size());
}

// Appends the bytes raw, without a length prefix, so a test can forge any length or count it
// likes.
ByteBuffer From(const std::vector<unsigned char>& bytes) {
    ByteBuffer b;
    b.append(bytes.data(), static_cast<unsigned>(bytes.size()));
    return b;
}

TEST(ByteBuffer, WritersAreBigEndianWithLengthPrefixedStrings) {
    struct Case {
        const char* name;
        void (*write)(ByteBuffer&);
        std::vector<unsigned char> expected;
    };
    // 5003 is 0x138B, so the high byte 0x13 comes first. Strings and lists start with a four-byte
    // count, which is written even when it is 0; append adds no prefix.
    const Case cases[] = {
        {"int 1", [](ByteBuffer& b) { b << 1; }, {0, 0, 0, 1}},
        {"u16 5003", [](ByteBuffer& b) { b << static_cast<unsigned short>(5003); }, {0x13, 0x8B}},
        {"u64", [](ByteBuffer& b) { b << 0x0102030405060708ull; }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"string abc", [](ByteBuffer& b) { b << std::string("abc"); }, {0, 0, 0, 3, 'a', 'b', 'c'}},
        {"empty string", [](ByteBuffer& b) { b << std::string(); }, {0, 0, 0, 0}},
        {"u32 list",
         [](ByteBuffer& b) {
             b << std::vector<unsigned int>{7, 0x01020304};
         },
         {0, 0, 0, 2, 0, 0, 0, 7, 1, 2, 3, 4}},
        {"append of nothing", [](ByteBuffer& b) { b.append(nullptr, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer b;
        c.write(b);
        EXPECT_EQ(Bytes(b), c.expected);
        EXPECT_EQ(b.wpos(), c.expected.size());
    }
}

TEST(ByteBuffer, ReadsRoundTripAndFloatsAreIeeeBits) {
    ByteBuffer b;
    // The last value is a float given as its bits: 0x3FC00000 has sign 0, exponent 127 and a
    // fraction of one half, which is 1.5.
    b << 0xFFFFFFFFu << static_cast<unsigned short>(65535) << std::string("hé") << -5 << 0x3FC00000u;
    const unsigned char one = 200;
    b.append(&one, 1);
    unsigned int u = 0;
    unsigned short s = 0;
    std::string text;
    int i = 0;
    float f = 0;
    signed char c = 0;
    b >> u >> s >> text >> i >> f >> c;
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(s, 65535);
    EXPECT_EQ(text, "hé");
    EXPECT_EQ(i, -5);
    EXPECT_FLOAT_EQ(f, 1.5f);
    // The byte 200 does not fit a signed char and reads back as -56.
    EXPECT_EQ(c, static_cast<signed char>(200));
    EXPECT_EQ(b.remaining(), 0u);
    EXPECT_FALSE(b.overrun());  // reading up to the last byte is no overrun
}

// One byte is there and two are asked for: the result is 0, not a value made from the 0x12, and
// the position still moves by two, to 2 in a buffer of size 1.
TEST(ByteBuffer, ReadsPastTheEndYieldZeroAndKeepAdvancing) {
    ByteBuffer b = From({0x12});
    unsigned short s = 7;
    EXPECT_FALSE(b.overrun());
    b >> s;
    EXPECT_TRUE(b.overrun());
    EXPECT_EQ(s, 0);
    EXPECT_EQ(b.rpos(), 2u);
    unsigned char c = 9;
    b >> c;
    EXPECT_EQ(c, 0);
    std::string text = "old";
    b >> text;
    EXPECT_EQ(text, "");
}

TEST(ByteBuffer, StringLongerThanTheDataIsCutAndLaterReadsYieldZero) {
    ByteBuffer b = From({0, 0, 0, 5, 'x', 'y', 'z'});
    std::string text;
    b >> text;
    EXPECT_EQ(text, "xyz");
    EXPECT_TRUE(b.overrun());
    // The position moves by the announced length: 4 + 5 = 9, two past the seven bytes present.
    EXPECT_EQ(b.rpos(), b.size() + 2);
    unsigned int u = 1;
    b >> u;
    EXPECT_EQ(u, 0u);
}

TEST(ByteBuffer, HugeLengthsNeitherWrapThePositionNorLoop) {
    // A string length near 2^32 must not wrap the read position back into the data.
    ByteBuffer b = From({0xFF, 0xFF, 0xFF, 0xFE, 'a', 'b', 0, 0, 0, 1});
    std::string text;
    b >> text;
    // In 32 bits, 4 + 0xFFFFFFFE would wrap to 2, back inside the data. The explicit length 6
    // keeps the zero bytes in the expected string, which would otherwise end after "ab".
    EXPECT_EQ(text, std::string("ab\0\0\0\1", 6));
    unsigned int after = 99;
    b >> after;
    EXPECT_EQ(after, 0u);
    EXPECT_GE(b.rpos(), b.size());

    // A list count of 4 billion over 6 bytes of items reads at most what is there.
    ByteBuffer list = From({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 0, 1});
    std::vector<unsigned int> items = {1, 2, 3};
    list >> items;
    // Six bytes make one whole item and the start of a second, so the list ends at two. The ASSERT
    // guards the indexing below.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], 9u);
    EXPECT_EQ(items[1], 0u);  // the second item is cut short and reads as 0
}

TEST(ByteBuffer, ListReaderReplacesOldItems) {
    ByteBuffer b;
    // The trailing 0u is read as the count of a second, empty list, which has to clear the items
    // left by the first.
    b << std::vector<std::string>{"a", "bc"} << 0u;
    std::vector<std::string> items = {"old", "older", "oldest"};
    b >> items;
    EXPECT_EQ(items, (std::vector<std::string>{"a", "bc"}));
    b >> items;
    EXPECT_TRUE(items.empty());
}

TEST(ByteBuffer, SwapReversesTheFourBytes) {
    EXPECT_EQ(static_cast<unsigned>(ByteBuffer::swap_int32(0x01020304)), 0x04030201u);
    ByteBuffer b = From({1, 2, 3, 4});
    // read<unsigned int>() returns the four bytes in the machine's own order, unlike >>. On a
    // little-endian machine that is 0x04030201, and the swap turns it into the big-endian value.
    EXPECT_EQ(static_cast<unsigned>(ByteBuffer::swap_int32(static_cast<int>(b.read<unsigned int>()))),
              0x01020304u);
}

TEST(SocketPacket, ConstructorsSetTheModuleField) {
    SocketPacket request;
    EXPECT_EQ(request.GetModule(), 5003);
    EXPECT_EQ(request.GetCommand(), 0);
    SocketPacket received(0);
    EXPECT_EQ(received.GetModule(), 0);
    received << 1;  // a size of 0 reserves nothing and still works as a buffer
    EXPECT_EQ(received.size(), 4u);
    received.SetCommand(65535);
    EXPECT_EQ(received.GetCommand(), 65535);  // compared unsigned
}

}  // namespace

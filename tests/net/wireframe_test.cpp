/*
 * Tests the framing of packets in both directions: building request and answer frames, cutting
 * them back out of a byte stream, and the check bytes that guard them. Fixed byte tables pin the
 * format, while Answer builds fresh frames with a fixed salt and Cut feeds chunks through the
 * cutter, leaving unconsumed bytes in the caller's rest string. The tests then compare the packets
 * that come out, in order. The digest tests work one level lower and compare the single fast pass
 * with the plain rule, and the last test reaches the same digests through the socket client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/CCSocketClient.h"
#include "net/WireFrame.h"

namespace {

// Copies by range, so zero bytes inside a frame are kept.
std::string Str(const std::vector<unsigned char>& v) {
    return std::string(v.begin(), v.end());
}

// Known answers: these bytes are what any compatible peer must produce and accept (docs/protocol.md).
// Request 22 with body str "1.1.15", str "acc"; words 0x01020304 and 0x7FFFFFFF; rules 5 and -128.
const std::vector<unsigned char> kRequest22 = {
    0x4D, 0x41, 0x52, 0x52, 0x44, 0x55, 0x4E, 0x45, 0x00, 0x00, 0x00, 0x25, 0x13, 0x8B, 0x05,
    0xE2, 0xEF, 0x54, 0x80, 0x70, 0x70, 0x46, 0x01, 0x02, 0x03, 0x04, 0x7F, 0xFF, 0xFF, 0xFF,
    0x00, 0x16, 0x00, 0x00, 0x00, 0x06, 0x31, 0x2E, 0x31, 0x2E, 0x31, 0x35, 0x00, 0x00, 0x00,
    0x03, 0x61, 0x63, 0x63, 0x45, 0x4E, 0x55, 0x44, 0x52, 0x52, 0x41, 0x4D};
// Answer 22 with body u8 1; words 7 and 9; rules 127 and -2.
const std::vector<unsigned char> kAnswer22 = {0x4D, 0x41, 0x52, 0x52, 0x44, 0x55, 0x4E, 0x45, 0x00, 0x00,
                                              0x00, 0x13, 0x00, 0x16, 0x7F, 0xCF, 0xFC, 0xFC, 0xFE, 0x5B,
                                              0x5B, 0x43, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x09,
                                              0x01, 0x45, 0x4E, 0x55, 0x44, 0x52, 0x52, 0x41, 0x4D};

class WireFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests cut damaged frames, so log lines are swallowed for the length of a test;
        // TearDown takes the sink away again.
        engine::SetLogSink([](const std::string&) {});
    }
    void TearDown() override { engine::SetLogSink(nullptr); }

    // The salt is fixed, so the same command and body give the same frame. With check on, the body
    // starts at byte 30, after 8 bytes of marker, 4 of length, 2 of command, 8 check bytes and 8
    // for the two words.
    static std::string Answer(uint16_t command, const std::string& body, bool check = true) {
        ByteBuffer b(0);
        b.append(body);
        wire::FrameSalt salt;
        salt.word1 = 11;
        salt.word2 = 22;
        salt.ruleA = 3;
        salt.ruleB = 4;
        return wire::BuildAnswerFrame(command, b, check, salt);
    }
    // Runs the cutter over the chunks as a reader would, collecting (command, body) of every packet.
    static std::vector<std::pair<int, std::string>> Cut(const std::vector<std::string>& chunks,
                                                        std::string& rest, bool check = true) {
        std::vector<std::pair<int, std::string>> out;
        for (const std::string& chunk : chunks) {
            // rest belongs to the caller, so a frame begun in one chunk, or in an earlier call of
            // Cut, is completed by later bytes.
            rest += chunk;
            bool more = true;
            // The loop stops on more alone. A null packet is no reason to stop, because a dropped
            // frame may have another one behind it.
            while (more) {
                std::unique_ptr<SocketPacket> p(wire::CutFrame(rest, check, wire::Direction::ToClient, more));
                if (p) {
                    // rpos stands past the header once the packet is cut, so the bytes from there
                    // to the end are the body.
                    out.emplace_back(p->GetCommand(),
                                     std::string(reinterpret_cast<const char*>(p->contents()) + p->rpos(),
                                                 p->size() - p->rpos()));
                }
            }
        }
        return out;
    }
};

// The length word 0x25 is 37: module 2, check bytes 8, salt words 8, command 2, then two strings
// of 4 + 6 and 4 + 3 bytes. Each string carries its own four-byte length in front.
TEST_F(WireFrame, KnownAnswerRequestFrame) {
    SocketPacket request;
    request.SetCommand(22);
    request << std::string("1.1.15") << std::string("acc");
    wire::FrameSalt salt;
    salt.word1 = 0x01020304;
    salt.word2 = 0x7FFFFFFF;
    salt.ruleA = 5;
    salt.ruleB = -128;
    EXPECT_EQ(wire::BuildRequestFrame(request, true, salt), Str(kRequest22));

    // And the server side cuts it back into module, command and body.
    std::string bytes = Str(kRequest22) + "x";
    bool more = false;
    std::unique_ptr<SocketPacket> p(wire::CutFrame(bytes, true, wire::Direction::ToServer, more));
    ASSERT_TRUE(p);
    // The request above sets no module, yet the frame carries one: bytes 0x13 and 0x8B are 19 *
    // 256 + 139 = 5003.
    EXPECT_EQ(p->GetModule(), 5003);
    EXPECT_EQ(p->GetCommand(), 22);
    std::string version, account;
    *p >> version >> account;
    EXPECT_EQ(version, "1.1.15");
    EXPECT_EQ(account, "acc");
    // Exactly one frame is taken, and the byte after it stays for the next cut.
    EXPECT_EQ(bytes, "x");
}

// An answer has no module, and its command comes before the check bytes, whereas a checked request
// puts it after the salt words. Length 0x13 is 19: command 2, check bytes 8, words 8, body 1.
TEST_F(WireFrame, KnownAnswerAnswerFrame) {
    ByteBuffer body(0);
    const unsigned char status = 1;
    body.append(&status, 1);
    wire::FrameSalt salt;
    salt.word1 = 7;
    salt.word2 = 9;
    salt.ruleA = 127;
    salt.ruleB = -2;
    // Rule 127 wraps to -128 and then -127, which share a variant, so the second and third digests
    // of the first group are both 0xFC. Rules -2, -1 and 0 give 0x5B twice and then 0x43.
    EXPECT_EQ(wire::BuildAnswerFrame(22, body, true, salt), Str(kAnswer22));
    std::string rest;
    const auto got = Cut({Str(kAnswer22)}, rest);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 22);
    EXPECT_EQ(got[0].second, std::string(1, '\x01'));
}

TEST_F(WireFrame, PlainFramesCarryNoCheckBytes) {
    SocketPacket request;
    request.SetCommand(1024);
    request << 7u;
    const std::string f = wire::BuildRequestFrame(request, false, wire::FrameSalt());
    // The literal is split before ENUDRRAM because E is a hex digit and would be read as part of
    // \x07. The size 28 is passed because the text contains zero bytes, where a plain literal
    // would end.
    EXPECT_EQ(f, std::string("MARRDUNE\0\0\0\x08\x13\x8B\x04\x00\0\0\0\x07"
                             "ENUDRRAM",
                             28));
    // An empty-body answer is 22 bytes and is taken once a 23rd byte has arrived.
    std::string rest;
    EXPECT_TRUE(Cut({Answer(1025, "", false)}, rest, false).empty());
    // The same rest is passed again, so the 22 bytes held back and the new M make 23. The M stays,
    // as it may begin the next marker.
    const auto got = Cut({"M"}, rest, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 1025);
    EXPECT_EQ(rest, "M");
}

TEST_F(WireFrame, RuleBytesWrapAndChooseVariantsBySignedRemainder) {
    const unsigned char d[] = {9, 8, 7, 6, 5, 4, 3};
    using wire::Digest;
    using wire::Family;
    // Remainders 2, -1 and -2 are all variant 2; -3 is variant 0; 127 is variant 1.
    EXPECT_EQ(Digest(Family::A, d, 7, 2), Digest(Family::A, d, 7, -1));
    // C++ remainders take the sign of the left operand: -1 % 3 is -1 and -2 % 3 is -2. Read as
    // unsigned, the byte -1 would be 255 and fall to variant 0.
    EXPECT_EQ(Digest(Family::A, d, 7, -2), Digest(Family::A, d, 7, -1));
    EXPECT_EQ(Digest(Family::B, d, 7, -3), Digest(Family::B, d, 7, 0));
    EXPECT_EQ(Digest(Family::B, d, 7, 127), Digest(Family::B, d, 7, 1));
    // Guards against a digest that ignores its rule, which would pass the equalities above.
    EXPECT_NE(Digest(Family::A, d, 7, 0), Digest(Family::A, d, 7, 1));
    // A rule byte of 127 checks under 127, -128 and -127.
    uint8_t cb[8];
    // cb[0] holds rule 127 and cb[4] rule 0. The three bytes after each are that family's digests
    // for the rule, rule + 1 and rule + 2, counted in int8_t.
    wire::MakeCheckBytes(d, 7, 127, 0, cb);
    EXPECT_EQ(static_cast<int8_t>(cb[1]), Digest(Family::A, d, 7, 127));
    EXPECT_EQ(static_cast<int8_t>(cb[2]), Digest(Family::A, d, 7, -128));
    EXPECT_EQ(static_cast<int8_t>(cb[3]), Digest(Family::A, d, 7, -127));
    EXPECT_TRUE(wire::VerifyCheckBytes(d, 7, cb));
    // The tail bytes count: changing the last byte of a 7-byte sequence changes a digest.
    const unsigned char e[] = {9, 8, 7, 6, 5, 4, 4};
    EXPECT_FALSE(wire::VerifyCheckBytes(e, 7, cb));
}

// The one pass that frames and verify use gives every digest, accumulators included (the trace shows them),
// exactly as the byte-by-byte rule does: for every rule byte on short lengths of each tail, and for the
// rules around the wrap and each variant on long ones.
TEST_F(WireFrame, OnePassDigestsMatchTheByteByByteRule) {
    std::vector<uint8_t> bytes(70000);
    uint32_t seed = 2024;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // The fixed seed makes a failure repeatable. Bits 16 to 23 are used because the low bits
        // of such a generator repeat after a short period.
        b = static_cast<uint8_t>(seed >> 16);
    }
    // An ASSERT in this lambda leaves only the lambda, so a mismatch ends the check of one length
    // and the next length still runs.
    auto check = [&bytes](size_t length, const std::vector<int>& rules) {
        const wire::AllDigests all = wire::TraceAllDigests(bytes.data(), length);
        for (int rule : rules) {
            for (wire::Family f : {wire::Family::A, wire::Family::B}) {
                const wire::DigestTrace one = wire::TraceDigest(f, bytes.data(), length, int8_t(rule));
                const wire::DigestTrace& got = all.Of(f, int8_t(rule));
                ASSERT_EQ(std::vector<int>(got.acc, got.acc + 3), std::vector<int>(one.acc, one.acc + 3))
                    << "length " << length << " rule " << rule << " family " << int(f);
                ASSERT_EQ(got.result, one.result);
            }
        }
    };
    std::vector<int> everyRule;
    // rule has to be wider than int8_t, which can never exceed 127 and would keep the loop from
    // ending.
    for (int rule = -128; rule <= 127; ++rule) everyRule.push_back(rule);
    for (size_t length = 0; length <= 200; ++length) check(length, everyRule);
    // Lengths around 256, 4096 and 65536 would show a counter that wraps or a block boundary
    // handled wrongly.
    for (size_t length : {255u, 256u, 257u, 1000u, 4095u, 4096u, 4097u, 10240u, 65536u, 65537u, 69999u})
        check(length, {-128, -127, -4, -3, -2, -1, 0, 1, 2, 3, 126, 127});

    // And the check bytes made and verified from it are the digests of the rule.
    uint8_t cb[wire::kCheckBytes];
    wire::MakeCheckBytes(bytes.data(), 1001, -1, 126, cb);
    // Family A runs over rules -1, 0 and 1. Family B runs over 126, 127 and 128, which as an
    // int8_t is -128.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<int8_t>(cb[1 + i]),
                  wire::Digest(wire::Family::A, bytes.data(), 1001, int8_t(-1 + i)));
        EXPECT_EQ(static_cast<int8_t>(cb[5 + i]),
                  wire::Digest(wire::Family::B, bytes.data(), 1001, static_cast<int8_t>(126 + i)));
    }
    EXPECT_TRUE(wire::VerifyCheckBytes(bytes.data(), 1001, cb));
    // Bytes 0 and 4 are the rules themselves; changing one changes which digests are computed, a
    // different question. The other six are stored digests, and a single flipped bit in one has to
    // be noticed.
    for (int at = 1; at < 8; ++at) {
        if (at == 4) continue;  // the second rule byte
        uint8_t bad[wire::kCheckBytes];
        std::copy(cb, cb + wire::kCheckBytes, bad);
        bad[at] ^= 0x40;
        EXPECT_FALSE(wire::VerifyCheckBytes(bytes.data(), 1001, bad)) << at;
    }
}

TEST_F(WireFrame, CutterTable) {
    const std::string a = Answer(10, "first");
    const std::string b = Answer(11, std::string("body with ENUDRRAM inside", 25));
    const std::string c = Answer(12, std::string(300, 'z'));
    std::string badCheck = Answer(13, "oops");
    // Index 30 is the first body byte, the o of oops, so markers and length still fit and only the
    // check can reject the frame.
    badCheck[30] ^= 0x01;  // one body byte changed after the check bytes were made
    std::string oversize = "MARRDUNE";
    // A length of 0x7FFFFFFF must not be waited for: the cutter has to pass over this marker and
    // find the frame behind it.
    oversize += std::string("\x7F\xFF\xFF\xFF", 4) + std::string(20, 'q');
    // Length 3 fits the payload, but a checked answer needs 18 bytes ahead of its body.
    std::string shortPayload = "MARRDUNE" + std::string("\0\0\0\x03", 4) + "abc" + "ENUDRRAM";

    // commands lists the expected packets in order, with dropped frames absent. restAtMost is a
    // ceiling on the bytes left over: 7 for pure junk, since at most seven bytes can be the
    // unfinished start of an eight-byte marker.
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<int> commands;
        size_t restAtMost;
    };
    const Case cases[] = {
        {"two frames in one read", {a + c}, {10, 12}, 0},
        {"one frame over three reads", {c.substr(0, 5), c.substr(5, 100), c.substr(105)}, {12}, 0},
        {"junk before a frame", {"garbage!!" + a}, {10}, 0},
        {"end marker inside a body", {b + a}, {11, 10}, 0},
        {"oversize length, then a frame", {oversize + a}, {10}, 0},
        {"payload too short for its header", {shortPayload + a}, {10}, 0},
        {"bad check bytes dropped, next taken", {badCheck + a}, {10}, 0},
        {"junk without a marker stays bounded", {std::string(100000, 'j'), std::string(100000, 'k')}, {}, 7},
        {"marker split across reads", {"xxxxMARR", a.substr(4)}, {10}, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::string rest;
        const auto got = Cut(tc.chunks, rest);
        std::vector<int> commands;
        for (const auto& g : got) commands.push_back(g.first);
        EXPECT_EQ(commands, tc.commands);
        EXPECT_LE(rest.size(), tc.restAtMost);

        // The same bytes in one buffer, cut by moving an offset: the buffer is never changed.
        std::string all;
        for (const std::string& chunk : tc.chunks) all += chunk;
        const std::string before = all;
        std::vector<int> byOffset;
        size_t offset = 0;
        bool more = true;
        while (more) {
            std::string payload;
            // A false return skips the parse only; continue goes back to the test of more, so the
            // walk does not end while more is true.
            if (!wire::TakeFrame(all, offset, payload, true, wire::Direction::ToClient, more)) continue;
            std::unique_ptr<SocketPacket> p(wire::ParseFrame(payload, true, wire::Direction::ToClient));
            if (p) byOffset.push_back(p->GetCommand());
        }
        EXPECT_EQ(byOffset, tc.commands);
        // The subtraction is unsigned, so an offset past the end would wrap to a huge number and
        // fail here too.
        EXPECT_LE(all.size() - offset, tc.restAtMost);
        EXPECT_EQ(all, before);

        // The same bytes over two reads, split at every byte: a frame that is not whole yet is waited for.
        if (all.size() > 4096) continue;
        // Each split cuts the whole buffer again, so the cost grows with the square of its size,
        // and long buffers are skipped above. Neither part is empty, as split runs from 1 to size
        // - 1.
        for (size_t split = 1; split < all.size(); ++split) {
            std::string splitRest;
            std::vector<int> splitCommands;
            for (const auto& g : Cut({all.substr(0, split), all.substr(split)}, splitRest))
                splitCommands.push_back(g.first);
            // One bad split is enough to report. ADD_FAILURE does not end the test, so the later
            // cases still run.
            if (splitCommands != tc.commands) {
                ADD_FAILURE() << "split at byte " << split << " of " << all.size();
                break;
            }
        }
    }
    std::string rest;
    // The table compares commands only. Here the body must come back whole, which a cutter that
    // ended the frame at the first end marker would not manage.
    const auto got = Cut({b}, rest);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, std::string("body with ENUDRRAM inside", 25));
}

TEST_F(WireFrame, PayloadsOneByteShorterThanTheirHeaderAreDroppedForEachHeaderKind) {
    struct Case {
        const char* name;
        wire::Direction direction;
        bool check;
        size_t header;
    };
    const Case cases[] = {
        {"checked request", wire::Direction::ToServer, true, wire::kRequestHeaderChecked},
        {"plain request", wire::Direction::ToServer, false, wire::kRequestHeaderPlain},
        {"checked answer", wire::Direction::ToClient, true, wire::kAnswerHeaderChecked},
        {"plain answer", wire::Direction::ToClient, false, wire::kAnswerHeaderPlain},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ByteBuffer body(0);
        body.append(std::string("good"));
        std::string good;
        if (tc.direction == wire::Direction::ToServer) {
            SocketPacket request;
            request.SetCommand(21);
            // append adds the raw bytes, where << would put a four-byte length in front of them.
            request.append(std::string("good"));
            good = wire::BuildRequestFrame(request, tc.check, wire::FrameSalt{});
        } else {
            good = wire::BuildAnswerFrame(21, body, tc.check, wire::FrameSalt{});
        }
        // One byte under the header, so 17 for a checked answer and 1 for a plain one. Markers and
        // length agree with it, leaving the header size as the only thing wrong.
        const size_t n = tc.header - 1;
        std::string length(4, '\0');
        // Only the last byte of the big-endian length is set, which is enough for n up to 255.
        length[3] = static_cast<char>(n);
        const std::string cutShort = "MARRDUNE" + length + std::string(n, 'h') + "ENUDRRAM";
        // The good frame follows directly, so a cutter that took a byte too many, or stopped at
        // the drop, would lose command 21.
        std::string bytes = cutShort + good;
        std::vector<int> commands;
        bool more = true;
        while (more) {
            std::unique_ptr<SocketPacket> p(wire::CutFrame(bytes, tc.check, tc.direction, more));
            if (p) commands.push_back(p->GetCommand());
        }
        EXPECT_EQ(commands, (std::vector<int>{21}));
    }
}

TEST_F(WireFrame, CheckFunctionsOfTheClient) {
    // The length word and payload of a received frame verify with the check bytes skipped.
    const std::string frame = Str(kAnswer22);
    ByteBuffer lp(0);
    // Taking the two 8-byte markers off the 39-byte frame leaves 23 bytes: the length word and the
    // 19-byte payload.
    lp.append(frame.substr(8, frame.size() - 16));
    EXPECT_TRUE(CCSocketClient::CheckPackData(lp));
    // 127 and 0xCF are the frame's first rule byte and the digest right after it; the next line is
    // one off and must fail.
    EXPECT_TRUE(CCSocketClient::CheckPackData(lp, 127, static_cast<signed char>(0xCF), true));
    EXPECT_FALSE(CCSocketClient::CheckPackData(lp, 127, static_cast<signed char>(0xCE), true));
    // -2 and 0x5B are the second rule byte and its first digest.
    EXPECT_TRUE(CCSocketClient::Check2PackData(lp, -2, 0x5B, true));
    ByteBuffer tiny(0);
    tiny.append(std::string("abc"));
    EXPECT_FALSE(CCSocketClient::CheckPackData(tiny));

    // A signed text: the data with its terminator is covered; a sign shorter than 8 bytes never verifies.
    const std::string data = "{\"md5\":1}";
    ByteBuffer covered(0);
    covered.append(data);
    const unsigned char zero = 0;
    // append copies the text without its terminator, so the zero is added by hand before signing.
    // CheckData below is given the text alone.
    covered.append(&zero, 1);
    const std::string sign = CCSocketClient::AddCheckPackData(covered);
    EXPECT_TRUE(CCSocketClient::CheckData(data, sign));
    EXPECT_FALSE(CCSocketClient::CheckData(data + " ", sign));
    EXPECT_FALSE(CCSocketClient::CheckData(data, sign.substr(0, 5)));
}

}  // namespace

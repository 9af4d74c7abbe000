#include "net/WireFrame.h"

#include <cstring>
#include <utility>

#include "engine/Log.h"
#include "foundation/QvoMath.h"

namespace wire {

const char kStartMarker[kMarkerBytes + 1] = "MARRDUNE";
const char kEndMarker[kMarkerBytes + 1] = "ENUDRRAM";

namespace {

// ---- The check-byte constants. Client and server must use exactly these values. ----
// Start values of the three accumulators, per variant.
constexpr uint8_t kStart[3][3] = {{0x5A, 0x13, 0x7C}, {0x2E, 0x61, 0x09}, {0x47, 0x3B, 0x70}};
// Which accumulator the first, second and third byte of a group updates, per family and variant.
constexpr uint8_t kPairA[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
constexpr uint8_t kPairB[3][3] = {{2, 1, 0}, {0, 2, 1}, {1, 0, 2}};
// Family A: acc += ((acc ^ byte) & mask) + byte, or - byte where kAddA is 0; per variant and accumulator.
constexpr uint8_t kMaskA[3][3] = {{0x3C, 0xA5, 0x5F}, {0x96, 0x0F, 0xE1}, {0x7B, 0xC3, 0x2D}};
constexpr uint8_t kAddA[3][3] = {{1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
// Family B: acc += byte + addend, or acc += addend - byte where kAddB is 0; per variant and accumulator.
constexpr uint8_t kAddendB[3][3] = {{3, 0, 7}, {0, 5, 1}, {11, 2, 0}};
constexpr uint8_t kAddB[3][3] = {{1, 0, 1}, {1, 1, 0}, {0, 1, 1}};
// Tail: the accumulator that a single remaining byte updates, and for two remaining bytes the accumulators of
// the one before the last and of the last; per variant (the same for both families).
constexpr uint8_t kTail1[3] = {1, 2, 0};
constexpr uint8_t kTail2First[3] = {2, 0, 1};
constexpr uint8_t kTail2Last[3] = {0, 1, 2};
// Tail steps: family A acc += byte ^ key; family B acc += addend - byte; per variant.
constexpr uint8_t kTailKeyA[3] = {0x69, 0xB4, 0x1D};
constexpr uint8_t kTailAddB[3] = {13, 17, 19};
// ---- end of the shared constants ----

int VariantOf(int8_t rule) {
    const int r = rule % 3;
    return r == 0 ? 0 : (r == 1 ? 1 : 2);
}

uint8_t StepA(uint8_t acc, uint8_t b, int v, int k) {
    const uint8_t mix = static_cast<uint8_t>((acc ^ b) & kMaskA[v][k]);
    return static_cast<uint8_t>(acc + (kAddA[v][k] ? mix + b : mix - b));
}

uint8_t StepB(uint8_t acc, uint8_t b, int v, int k) {
    return static_cast<uint8_t>(kAddB[v][k] ? acc + b + kAddendB[v][k] : acc + kAddendB[v][k] - b);
}

uint8_t TailStep(Family f, uint8_t acc, uint8_t b, int v) {
    if (f == Family::A) return static_cast<uint8_t>(acc + (b ^ kTailKeyA[v]));
    return static_cast<uint8_t>(acc + kTailAddB[v] - b);
}

// The last one or two bytes, then the sum of the accumulators.
void Finish(Family f, DigestTrace& t, const uint8_t* bytes, size_t count, int v) {
    if (count % 3 == 1) {
        t.acc[kTail1[v]] = TailStep(f, t.acc[kTail1[v]], bytes[count - 1], v);
    } else if (count % 3 == 2) {
        t.acc[kTail2First[v]] = TailStep(f, t.acc[kTail2First[v]], bytes[count - 2], v);
        t.acc[kTail2Last[v]] = TailStep(f, t.acc[kTail2Last[v]], bytes[count - 1], v);
    }
    t.result = static_cast<int8_t>(static_cast<uint8_t>(t.acc[0] + t.acc[1] + t.acc[2]));
}

// One digest byte by byte, as the rules are stated.
DigestTrace Compute(Family f, const uint8_t* bytes, size_t count, int8_t rule) {
    const int v = VariantOf(rule);
    DigestTrace t{{kStart[v][0], kStart[v][1], kStart[v][2]}, 0};
    const uint8_t(&pair)[3][3] = f == Family::A ? kPairA : kPairB;
    const size_t whole = count - count % 3;
    for (size_t i = 0; i < whole; i += 3) {
        for (int j = 0; j < 3; ++j) {
            const int k = pair[v][j];
            t.acc[k] =
                f == Family::A ? StepA(t.acc[k], bytes[i + j], v, k) : StepB(t.acc[k], bytes[i + j], v, k);
        }
    }
    Finish(f, t, bytes, count, v);
    return t;
}

// ---- All six digests in one pass ----
// Family A: the three variants' nine accumulators step together as lanes of one 16-byte vector, four lanes
// per place of a byte in a group (lane 4j + v: variant v's accumulator that the group's j-th byte updates;
// every fourth lane idles), so that a group's bytes reach their lanes by spreading each one over a word.
// Family B adds or subtracts every byte and an addend, so over whole groups its accumulators reduce to the
// byte sums of the three places of a group, summed on the same pass.
typedef uint8_t Lanes __attribute__((vector_size(16)));
typedef uint32_t Words __attribute__((vector_size(16)));

constexpr int kLanesPerPlace = 4;
template <int L>
constexpr bool Idle() {
    return L % kLanesPerPlace == 3 || L >= 3 * kLanesPerPlace;
}
template <int L>
constexpr int AccOfLane() {  // the accumulator lane L holds
    return Idle<L>() ? 0 : kPairA[L % kLanesPerPlace][L / kLanesPerPlace];
}
template <int L>
constexpr uint8_t LaneMask() {
    return Idle<L>() ? 0 : kMaskA[L % kLanesPerPlace][AccOfLane<L>()];
}
template <int L>
constexpr uint8_t LaneAdds() {
    return Idle<L>() ? 0 : (kAddA[L % kLanesPerPlace][AccOfLane<L>()] ? 0xFF : 0);
}
template <int L>
constexpr uint8_t LaneStart() {
    return Idle<L>() ? 0 : kStart[L % kLanesPerPlace][AccOfLane<L>()];
}

template <int... L>
void StepGroupsInLanesOf(const uint8_t* bytes, size_t whole, uint8_t (&acc)[3][3], uint32_t (&sums)[3],
                         std::integer_sequence<int, L...>) {
    const Lanes mask = {LaneMask<L>()...};
    const Lanes adds = {LaneAdds<L>()...};
    const Lanes subs = ~adds;
    Lanes lanes = {LaneStart<L>()...};
    constexpr uint32_t kSpread = 0x01010101u;  // one byte copied into the four of a word
    for (size_t i = 0; i < whole; i += 3) {
        const Words words = {bytes[i] * kSpread, bytes[i + 1] * kSpread, bytes[i + 2] * kSpread, 0};
        Lanes b;
        std::memcpy(&b, &words, sizeof b);
        lanes = lanes + ((lanes ^ b) & mask) + (b & adds) - (b & subs);
        sums[0] += bytes[i];
        sums[1] += bytes[i + 1];
        sums[2] += bytes[i + 2];
    }
    for (int j = 0; j < 3; ++j)
        for (int v = 0; v < 3; ++v) acc[v][kPairA[v][j]] = lanes[kLanesPerPlace * j + v];
}

void StepGroupsInLanes(const uint8_t* bytes, size_t whole, uint8_t (&acc)[3][3], uint32_t (&sums)[3]) {
    StepGroupsInLanesOf(bytes, whole, acc, sums, std::make_integer_sequence<int, 16>());
}

int8_t NextRule(int8_t rule, int step) {
    return static_cast<int8_t>(static_cast<uint8_t>(rule + step));  // wraps: 127 + 1 = -128
}

void PutU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void PutU16(std::string& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(b, 2);
}

uint32_t GetU32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t GetU16(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data()) + at;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Frame from its covered sequence: the first 6 bytes (length and the first header field), then the check
// bytes go in, then the rest.
std::string Assemble(const std::string& covered, bool check, const FrameSalt& salt) {
    std::string frame;
    frame.reserve(covered.size() + kMarkerBytes * 2 + kCheckBytes);
    frame.append(kStartMarker, kMarkerBytes);
    if (check) {
        uint8_t cb[kCheckBytes];
        MakeCheckBytes(reinterpret_cast<const uint8_t*>(covered.data()), covered.size(), salt.ruleA,
                       salt.ruleB, cb);
        frame.append(covered, 0, 6);
        frame.append(reinterpret_cast<const char*>(cb), kCheckBytes);
        frame.append(covered, 6, std::string::npos);
    } else {
        frame.append(covered);
    }
    frame.append(kEndMarker, kMarkerBytes);
    return frame;
}

}  // namespace

int8_t Digest(Family family, const uint8_t* bytes, size_t count, int8_t rule) {
    return Compute(family, bytes, count, rule).result;
}

DigestTrace TraceDigest(Family family, const uint8_t* bytes, size_t count, int8_t rule) {
    return Compute(family, bytes, count, rule);
}

const DigestTrace& AllDigests::Of(Family family, int8_t rule) const {
    return (family == Family::A ? a : b)[VariantOf(rule)];
}

AllDigests TraceAllDigests(const uint8_t* bytes, size_t count) {
    uint8_t acc[3][3];
    uint32_t sums[3] = {0, 0, 0};  // bytes at the first, second and third place of a group, mod 2^32
    const size_t whole = count - count % 3;
    StepGroupsInLanes(bytes, whole, acc, sums);
    const uint32_t groups = static_cast<uint32_t>(whole / 3);
    AllDigests all{};
    for (int v = 0; v < 3; ++v) {
        DigestTrace& ta = all.a[v];
        for (int k = 0; k < 3; ++k) ta.acc[k] = acc[v][k];
        Finish(Family::A, ta, bytes, count, v);
        DigestTrace& tb = all.b[v];
        for (int j = 0; j < 3; ++j) {
            const int k = kPairB[v][j];  // the accumulator the group's j-th byte goes to
            const uint32_t added = kAddB[v][k] ? sums[j] : 0u - sums[j];
            tb.acc[k] = static_cast<uint8_t>(kStart[v][k] + groups * kAddendB[v][k] + added);
        }
        Finish(Family::B, tb, bytes, count, v);
    }
    return all;
}

void MakeCheckBytes(const uint8_t* covered, size_t count, int8_t ruleA, int8_t ruleB,
                    uint8_t out[kCheckBytes]) {
    const AllDigests all = TraceAllDigests(covered, count);
    const int8_t rules[2] = {ruleA, ruleB};
    for (int g = 0; g < 2; ++g) {
        const Family f = g == 0 ? Family::A : Family::B;
        out[g * 4] = static_cast<uint8_t>(rules[g]);
        for (int i = 0; i < 3; ++i) {
            const int8_t rule = NextRule(rules[g], i);
            const DigestTrace& t = all.Of(f, rule);
            engine::trace(f == Family::A ? "AddCheckPackData c1=%d,c2=%d,c3=%d rule = %d, he = %d"
                                         : "AddCheck2PackData c1=%d,c2=%d,c3=%d rule = %d, he = %d",
                          int8_t(t.acc[0]), int8_t(t.acc[1]), int8_t(t.acc[2]), rule, t.result);
            out[g * 4 + 1 + i] = static_cast<uint8_t>(t.result);
        }
    }
}

bool VerifyCheckBytes(const uint8_t* covered, size_t count, const uint8_t check[kCheckBytes]) {
    const AllDigests all = TraceAllDigests(covered, count);
    bool ok = true;
    for (int g = 0; g < 2; ++g) {
        const Family f = g == 0 ? Family::A : Family::B;
        const int8_t base = static_cast<int8_t>(check[g * 4]);
        for (int i = 0; i < 3; ++i) {
            const int8_t rule = NextRule(base, i);
            const int8_t expected = static_cast<int8_t>(check[g * 4 + 1 + i]);
            const DigestTrace& t = all.Of(f, rule);
            engine::trace(f == Family::A ? "CheckPackData c1=%d,c2=%d,c3=%d rule=%d, he=%d, hePara=%d"
                                         : "Check2PackData c1=%d,c2=%d,c3=%d rule=%d, he=%d, hePara=%d",
                          int8_t(t.acc[0]), int8_t(t.acc[1]), int8_t(t.acc[2]), rule, t.result, expected);
            if (t.result != expected) return false;
        }
    }
    return ok;
}

FrameSalt DrawSalt() {
    FrameSalt s;
    s.word1 = QvoMath::Rand();
    s.word2 = QvoMath::Rand();
    s.ruleA = static_cast<int8_t>(static_cast<uint8_t>(QvoMath::Rand() & 0xFF));
    s.ruleB = static_cast<int8_t>(static_cast<uint8_t>(QvoMath::Rand() & 0xFF));
    return s;
}

std::string BuildRequestFrame(const SocketPacket& packet, bool check, const FrameSalt& salt) {
    const uint32_t bodyLen = packet.size();
    std::string covered;
    covered.reserve(bodyLen + kRequestHeaderChecked + kLengthBytes);
    PutU32(covered, bodyLen + static_cast<uint32_t>(check ? kRequestHeaderChecked : kRequestHeaderPlain));
    PutU16(covered, packet.GetModule());
    if (check) {
        PutU32(covered, static_cast<uint32_t>(salt.word1));
        PutU32(covered, static_cast<uint32_t>(salt.word2));
    }
    PutU16(covered, packet.GetCommand());
    covered.append(reinterpret_cast<const char*>(packet.contents()), bodyLen);
    return Assemble(covered, check, salt);
}

std::string BuildAnswerFrame(uint16_t command, const ByteBuffer& body, bool check, const FrameSalt& salt) {
    const uint32_t bodyLen = body.size();
    std::string covered;
    covered.reserve(bodyLen + kAnswerHeaderChecked + kLengthBytes);
    PutU32(covered, bodyLen + static_cast<uint32_t>(check ? kAnswerHeaderChecked : kAnswerHeaderPlain));
    PutU16(covered, command);
    if (check) {
        PutU32(covered, static_cast<uint32_t>(salt.word1));
        PutU32(covered, static_cast<uint32_t>(salt.word2));
    }
    covered.append(reinterpret_cast<const char*>(body.contents()), bodyLen);
    return Assemble(covered, check, salt);
}

bool TakeFrame(const std::string& bytes, size_t& offset, std::string& payload, bool check,
               Direction direction, bool& more) {
    more = false;
    if (offset > bytes.size()) offset = bytes.size();
    const size_t held = bytes.size() - offset;
    if (held < kMinCutBytes) return false;
    const size_t start = bytes.find(kStartMarker, offset, kMarkerBytes);
    if (start == std::string::npos) {
        // Keep only what could be the beginning of a start marker.
        offset = bytes.size() - (kMarkerBytes - 1);
        return false;
    }
    if (start > offset) {
        offset = start;
        more = true;
        return false;
    }
    const uint32_t length = GetU32(bytes, offset + kMarkerBytes);
    const size_t header = direction == Direction::ToClient
                              ? (check ? kAnswerHeaderChecked : kAnswerHeaderPlain)
                              : (check ? kRequestHeaderChecked : kRequestHeaderPlain);
    if (length > kMaxPayload || length < header) {
        offset += kMarkerBytes;  // not a frame: look for the next start marker
        more = true;
        return false;
    }
    const size_t total = kMarkerBytes + kLengthBytes + length + kMarkerBytes;
    if (held < total) return false;  // incomplete: wait for more bytes
    if (bytes.compare(offset + kMarkerBytes + kLengthBytes + length, kMarkerBytes, kEndMarker,
                      kMarkerBytes) != 0) {
        offset += kMarkerBytes;
        more = true;
        return false;
    }
    payload.assign(bytes, offset + kMarkerBytes, kLengthBytes + length);  // length word and payload
    offset += total;
    more = true;
    return true;
}

SocketPacket* ParseFrame(const std::string& lengthAndPayload, bool check, Direction direction) {
    const uint32_t length = static_cast<uint32_t>(lengthAndPayload.size() - kLengthBytes);
    if (check) {
        std::string covered;
        covered.reserve(lengthAndPayload.size());
        covered.append(lengthAndPayload, 0, 6);
        covered.append(lengthAndPayload, 6 + kCheckBytes, std::string::npos);
        const auto* cb = reinterpret_cast<const uint8_t*>(lengthAndPayload.data()) + 6;
        if (!VerifyCheckBytes(reinterpret_cast<const uint8_t*>(covered.data()), covered.size(), cb))
            return nullptr;
    }
    auto* packet = new SocketPacket(length);
    packet->resize(length);
    packet->wpos(0);
    packet->append(reinterpret_cast<const unsigned char*>(lengthAndPayload.data()) + kLengthBytes, length);
    const std::string& s = lengthAndPayload;
    if (direction == Direction::ToClient) {
        packet->SetCommand(GetU16(s, kLengthBytes));
        packet->rpos(static_cast<uint32_t>(check ? kAnswerHeaderChecked : kAnswerHeaderPlain));
    } else {
        packet->SetModule(GetU16(s, kLengthBytes));
        packet->SetCommand(GetU16(s, kLengthBytes + (check ? kRequestHeaderChecked - 2 : 2)));
        packet->rpos(static_cast<uint32_t>(check ? kRequestHeaderChecked : kRequestHeaderPlain));
    }
    return packet;
}

SocketPacket* CutFrame(std::string& bytes, bool check, Direction direction, bool& more) {
    std::string payload;
    size_t offset = 0;
    const bool taken = TakeFrame(bytes, offset, payload, check, direction, more);
    bytes.erase(0, offset);
    return taken ? ParseFrame(payload, check, direction) : nullptr;
}

}  // namespace wire

// The game server's wire frame: markers, length, header, check bytes; writing frames and cutting them out of
// a byte stream. Every constant that client and server must share lives in WireFrame.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/SocketPacket.h"

namespace wire {

constexpr size_t kMarkerBytes = 8;
extern const char kStartMarker[kMarkerBytes + 1];  // "MARRDUNE"
extern const char kEndMarker[kMarkerBytes + 1];    // "ENUDRRAM"
constexpr size_t kLengthBytes = 4;
constexpr size_t kCheckBytes = 8;
constexpr size_t kRequestHeaderChecked = 2 + kCheckBytes + 4 + 4 + 2;  // module, check, words, command: 20
constexpr size_t kRequestHeaderPlain = 2 + 2;                          // module, command: 4
constexpr size_t kAnswerHeaderChecked = 2 + kCheckBytes + 4 + 4;       // command, check, words: 18
constexpr size_t kAnswerHeaderPlain = 2;                               // command
constexpr size_t kMinCutBytes = 23;                 // the cutter looks at the buffer only from this size on
constexpr uint32_t kMaxPayload = 4u * 1024 * 1024;  // a longer length word is a corrupt frame
constexpr uint16_t kFirstDroppedCommand = 5004;

enum class Family { A, B };

// One digest of the covered bytes under one rule.
int8_t Digest(Family family, const uint8_t* bytes, size_t count, int8_t rule);

// A digest with the three accumulators it was summed from (the trace shows them).
struct DigestTrace {
    uint8_t acc[3];
    int8_t result;
};
DigestTrace TraceDigest(Family family, const uint8_t* bytes, size_t count, int8_t rule);
// Every digest of both families, computed in one pass over the bytes: a rule picks one of three variants.
struct AllDigests {
    DigestTrace a[3];  // family A, by variant
    DigestTrace b[3];  // family B, by variant
    const DigestTrace& Of(Family family, int8_t rule) const;
};
AllDigests TraceAllDigests(const uint8_t* bytes, size_t count);
// Eight check bytes for a covered sequence with the given rule bytes of the two groups.
void MakeCheckBytes(const uint8_t* covered, size_t count, int8_t ruleA, int8_t ruleB,
                    uint8_t out[kCheckBytes]);
// All six digests of the check bytes against the covered sequence.
bool VerifyCheckBytes(const uint8_t* covered, size_t count, const uint8_t check[kCheckBytes]);

// The header words of one frame; random values are drawn by the caller so that frames can be reproduced.
struct FrameSalt {
    int32_t word1 = 0;
    int32_t word2 = 0;
    int8_t ruleA = 0;
    int8_t ruleB = 0;
};
FrameSalt DrawSalt();  // two random words and two rule bytes from QvoMath::Rand

// A request frame (client to server): module field, [check bytes, two words,] command, body.
std::string BuildRequestFrame(const SocketPacket& packet, bool check, const FrameSalt& salt);
// An answer or push frame (server to client): command, [check bytes, two words,] body.
std::string BuildAnswerFrame(uint16_t command, const ByteBuffer& body, bool check, const FrameSalt& salt);

// Which way a frame travels; it fixes the header layout the cutter expects.
enum class Direction { ToClient, ToServer };

// Cuts the next whole frame out of the front of the byte string. Answers a new packet (owned by the caller)
// positioned at its body, or null when no verified frame could be taken; `more` tells whether the caller
// should call again (a frame was consumed or dropped) or wait for bytes. Bytes that can never start a frame
// are removed, so junk cannot make the string grow without bound.
SocketPacket* CutFrame(std::string& bytes, bool check, Direction direction, bool& more);

// The two halves of CutFrame, so that a reader can cut under its buffer lock and verify outside it.
// TakeFrame looks at the bytes from `offset` on and moves `offset` past what it consumed or dropped, so a
// reader cuts many frames out of one buffer and erases the front once; it copies the length word and payload
// of the next length-consistent frame into `lengthAndPayload`.
bool TakeFrame(const std::string& bytes, size_t& offset, std::string& lengthAndPayload, bool check,
               Direction direction, bool& more);
// Verifies (when checking) and builds the packet; null when the check bytes do not verify.
SocketPacket* ParseFrame(const std::string& lengthAndPayload, bool check, Direction direction);

}  // namespace wire

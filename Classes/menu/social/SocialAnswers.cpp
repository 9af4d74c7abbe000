/*
 * Decodes server answers into plain records, taking the leading byte first and, where later fields
 * depend on it, reading those only when it says they follow. A bare refusal therefore still counts
 * as a whole answer. A false result can leave the record partly filled, so callers check it before
 * they use the fields. Player records pass through ReadOtherUser, which hands over ownership only
 * after a complete read.
 */
#include "menu/social/SocialAnswers.h"

#include "model/RecordCodec.h"
#include "net/AnswerReader.h"

namespace social_answers {

namespace {
// Another player's record, read by the model's codec at the reader's position.
struct OtherUserRecord {
    std::unique_ptr<SOtherUserInfo> user;
    void ReadBuf(SocketPacket& packet) { user.reset(RecordCodec::RecvCreateOtherUser(&packet)); }
};
}  // namespace

bool ReadStatus(AnswerReader& in, SStatusAnswer& out) {
    in >> out.status;
    return in.Ok();
}

bool ReadRequestFriend(AnswerReader& in, SRequestFriendAnswer& out) {
    in >> out.status >> out.agreed;
    return in.Ok();
}

bool ReadChangeName(AnswerReader& in, SChangeNameAnswer& out) {
    in >> out.status;
    // Any status but 1 ends the answer here: name and premium keep their defaults and the result
    // is still true.
    if (in.Ok() && out.status == kStatusOk) in >> out.name >> out.premium;
    return in.Ok();
}

bool ReadOtherUser(AnswerReader& in, std::unique_ptr<SOtherUserInfo>& out) {
    OtherUserRecord record;
    if (!in.Record(record)) return false;  // the half-read record goes with `record`
    // Reached only after a full read; on failure `out` keeps what it held before.
    out = std::move(record.user);
    return true;
}

bool ReadFindUser(AnswerReader& in, SFindUserAnswer& out) {
    in >> out.found;
    // Nobody found is a whole answer with a null user, so the caller tests the user as well as the
    // result.
    if (!in.Ok() || out.found == 0) return in.Ok();
    return ReadOtherUser(in, out.user);
}

bool ReadFriendList(AnswerReader& in, SFriendListAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != kStatusOk) return in.Ok();
    const uint32_t n = in.Count(1);
    // If the reader fails in the second of three records, one friend is already in `out` and the
    // result is false.
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        std::unique_ptr<SOtherUserInfo> user;
        if (ReadOtherUser(in, user)) out.friends.push_back(std::move(user));
    }
    return in.Ok();
}

bool ReadAddFriendCount(AnswerReader& in, SAddFriendCountAnswer& out) {
    in >> out.status;
    if (in.Ok() && out.status == kStatusOk) in >> out.premium >> out.limit;
    return in.Ok();
}

bool ReadSignature(AnswerReader& in, SSignatureAnswer& out) {
    in >> out.status;
    if (in.Ok() && out.status == kStatusOk) in >> out.echoed;
    return in.Ok();
}

}  // namespace social_answers

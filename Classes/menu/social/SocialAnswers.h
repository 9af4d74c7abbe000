// The readers of the friend screens' and the player's own texts' answers: each fills a plain record from the
// answer's bytes and says whether the whole answer was there; the menu applies the record only then. None of
// them knows a menu or the player record.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace social_answers {

constexpr uint8_t kStatusOk = 1;

// A status byte and nothing else (adding a friend, deleting one).
struct SStatusAnswer {
    uint8_t status = 0;
};
bool ReadStatus(AnswerReader& in, SStatusAnswer& out);

// The answer to a friend request: u8 status, u8 agreed (1 the request was accepted, 0 refused).
struct SRequestFriendAnswer {
    uint8_t status = 0;
    uint8_t agreed = 0;
};
bool ReadRequestFriend(AnswerReader& in, SRequestFriendAnswer& out);

// The name change: u8 status; on 1 the new name (text) and the premium left (u32).
struct SChangeNameAnswer {
    uint8_t status = 0;
    std::string name;
    uint32_t premium = 0;
};
bool ReadChangeName(AnswerReader& in, SChangeNameAnswer& out);

// The friend search: u8 found; when not 0 the found player's record. The record belongs to the answer
// until the menu takes it.
struct SFindUserAnswer {
    uint8_t found = 0;
    std::unique_ptr<SOtherUserInfo> user;
};
bool ReadFindUser(AnswerReader& in, SFindUserAnswer& out);

// Buying friend places: u8 status; on 1 the premium left (u32) and the new friend limit (u16).
struct SAddFriendCountAnswer {
    uint8_t status = 0;
    uint32_t premium = 0;
    uint16_t limit = 0;
};
bool ReadAddFriendCount(AnswerReader& in, SAddFriendCountAnswer& out);

// The duel declaration: u8 status; on 1 the declaration as the server keeps it (text).
struct SSignatureAnswer {
    uint8_t status = 0;
    std::string echoed;
};
bool ReadSignature(AnswerReader& in, SSignatureAnswer& out);

// Another player's record at the reader's position.
bool ReadOtherUser(AnswerReader& in, std::unique_ptr<SOtherUserInfo>& out);

// The friends of the social platform added to the game's (command 46): u8 status; on 1 the whole friend
// list (u32 n, n player records), which replaces the player's.
struct SFriendListAnswer {
    uint8_t status = 0;
    std::vector<std::unique_ptr<SOtherUserInfo>> friends;
};
bool ReadFriendList(AnswerReader& in, SFriendListAnswer& out);

}  // namespace social_answers

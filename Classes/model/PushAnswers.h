// The readers of the pushes the server sends at any time, in the menus and in battle: each fills a plain
// record from the push's bytes and says whether the whole push was there; the model applies the record only
// then, so a push cut short changes nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/MissionRecords.h"
#include "model/SUserGeneralInfo.h"

class AnswerReader;

namespace push_answers {

// A reward of the other kind is waiting (command 52): u8, not 0 when there is one.
struct SOtherRewardPush {
    uint8_t flag = 0;
};
bool ReadOtherReward(AnswerReader& in, SOtherRewardPush& out);

// A bag-general record at the reader's position; false, with `out` untouched, when it is cut short.
bool ReadBagGeneral(AnswerReader& in, std::unique_ptr<SUserBagGeneralInfo>& out);

// Generals given to the bag (command 54): u8 n, n bag-general records. The records belong to the push until
// the bag takes them.
struct SBagGeneralsPush {
    std::vector<std::unique_ptr<SUserBagGeneralInfo>> generals;
};
bool ReadBagGenerals(AnswerReader& in, SBagGeneralsPush& out);

// A player's synthesis, for the tips (command 57): the general's text key, the player's name (texts) and
// u8 success.
struct SSynthesisNoticePush {
    std::string key, player;
    uint8_t success = 0;
};
bool ReadSynthesisNotice(AnswerReader& in, SSynthesisNoticePush& out);

// The premium currency's balance (command 72): u32.
struct SPremiumPush {
    uint32_t premium = 0;
};
bool ReadPremium(AnswerReader& in, SPremiumPush& out);

// A whole mission list at the reader's position: u32 n, n mission records.
bool ReadMissionList(AnswerReader& in, std::vector<SMissionInfo>& out);

// The daily missions (command 78): u16 mask; when it names the missions (any of kMissionBits), u32 n and n
// mission records, the whole list.
struct SMissionsPush {
    static constexpr uint16_t kMissionBits = 0xF;
    uint16_t mask = 0;
    bool HasMissions() const { return (mask & kMissionBits) != 0; }
    std::vector<SMissionInfo> missions;
};
bool ReadMissions(AnswerReader& in, SMissionsPush& out);

}  // namespace push_answers

// What the stage list and the hero-stage map share about starting a battle or a sweep: the two requests,
// the bag-full box, the team the battle takes and the sweep answer shown in its box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AnswerReader;
class CleanOutPopUp;
class GameInfo;
class MenuManger;
class SocketPacket;
struct SUserGeneralInfo;

namespace stage_requests {
constexpr int kTeamSlots = 5;

// Battle begin (command 6): u8 resend flag, u16 stage number.
SocketPacket* BattleBegin(uint8_t resend, const std::string& stageId);
// The sweep (command 68): u16 stage number.
SocketPacket* CleanOut(const std::string& stageId);
// The manager's bag-full box, returning to the party menu, shown when the bag is full; true then.
bool ShowBagFull(MenuManger* manager);
// The client model's five battle slots take the first five bag ids of the current team board (0 for an
// empty or unknown slot); the generals of the slots are returned, null for an empty one.
std::vector<const SUserGeneralInfo*> FillBattleGenerals(GameInfo& model);
// The sweep answer after its status byte of 1, applied to the player record and shown in the box; false,
// with nothing applied, when it is short.
bool ShowCleanOut(AnswerReader& in, MenuManger* manager, CleanOutPopUp* popup);
}  // namespace stage_requests

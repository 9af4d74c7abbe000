// The ranking of the hero stages (command 69): a fixed field of rivals and the sample account's best clear.
#pragma once
#include "DevState.h"
#include "net/SocketPacket.h"

namespace devserver {
// Keeps the clear of a hero stage when it beats the account's best; `statistics` is the battle-clear
// request read up to its statistics record.
void RecordHeroClear(DevState& state, int stage, SocketPacket& statistics);
}  // namespace devserver

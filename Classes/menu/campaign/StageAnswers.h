// The readers of the two answers that pay out a stage: battle clear (command 7) and the sweep (command 68).
// Each answer is first read on a copy into a scratch record; only an answer that holds every field it
// announces is applied to the player record, so a short or lying answer changes nothing. Every drop is
// applied, however many cards the screen has.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/RewardRecords.h"

class AnswerReader;
class GameInfo;
class MenuManger;

struct SCleanOutResult {
    uint32_t exp = 0, gold = 0;
    uint8_t first = 0, second = 0;  // only shown
    uint16_t power = 0;             // the power after the sweep
    std::vector<SDropRewardItem> drops;
    unsigned int generals = 0;  // bag generals added
};

struct SBattleClearResult {
    uint8_t status = 0;
    uint8_t progressFlag = 0;  // 0: the stage number may raise the stage progress
    uint8_t expMultiplier = 0, goldMultiplier = 0;
    uint32_t baseExp = 0, baseGold = 0;
    uint16_t stage = 0, power = 0;
    bool firstClear = false;
    uint16_t firstClearValue = 0;
    std::vector<SDropRewardItem> drops;
    unsigned int generals = 0;
    bool sale = false;
    std::string saleId;
    uint16_t salePrice = 0;
    uint32_t saleGeneral = 0;
};

namespace stage_answers {
// The sweep answer after its status byte of 1. False, with nothing applied, when it is short.
bool ReadCleanOut(AnswerReader& in, GameInfo& model, MenuManger* manager, SCleanOutResult& out);
// The battle-clear answer after a status other than 0. False, with nothing applied, when it is short.
// Gold, experience and the stage grade are the result screen's to apply; everything else is applied here,
// and the stage progress rises to the stage number when the progress flag is 0.
bool ReadBattleClear(AnswerReader& in, GameInfo& model, MenuManger* manager, SBattleClearResult& out);
}  // namespace stage_answers

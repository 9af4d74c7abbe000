// The readers of the answers the menu manager reads itself: each fills a plain record from the answer's bytes
// and says whether the whole answer was there; the manager applies the record only then. The refresh
// (command 18) and the pushes are read by the client model, which applies them whole or not at all.
#pragma once
#include <cstdint>

class AnswerReader;

namespace manager_answers {

// The soldier upgrade (command 10): u8 status; on 1 the gold left (u32), the upgrade items left (u32), the
// bag id of the general whose soldier rose (u32) and the soldier's new level (u8).
struct SSoldierUpgradeAnswer {
    static constexpr uint8_t kUpgraded = 1;
    uint8_t status = 0;
    uint32_t gold = 0, items = 0, bagId = 0;
    uint8_t level = 0;
};
bool ReadSoldierUpgrade(AnswerReader& in, SSoldierUpgradeAnswer& out);

// The tutorial step saved (command 51): u8, not 0 when the server kept it.
struct SSaveGuideAnswer {
    uint8_t saved = 0;
};
bool ReadSaveGuide(AnswerReader& in, SSaveGuideAnswer& out);

}  // namespace manager_answers

// The battle statistics record the client sends with battle clear (command 7), after the stage number and the
// result byte. The battle fills it from its statistics.
#pragma once
#include <cstdint>
#include <vector>

#include "model/SBaseBufInfo.h"

class BattleCheck;

// One general of the battle: 12 bytes on the wire.
struct SBattleClearCheckGI final : SBaseBufInfo {
    unsigned int m_unBagId = 0;
    uint8_t m_byLevel = 0;
    uint8_t m_bySkillLevel = 0;
    uint16_t m_usSkillUses = 0;
    float m_fSpecial = 0;  // special multiplier
    void WriteBuf(ByteBuffer& buf) override;
};

struct SBattleClearCheckInfo final : SBaseBufInfo {
    SBattleClearCheckInfo() = default;
    // From the statistics of a won battle (null: all zero); built by the battle, which owns the statistics.
    explicit SBattleClearCheckInfo(const BattleCheck* check);
    float m_fHpMaxTotal = 0;
    float m_fHealTotal = 0;
    float m_fDamageTotal = 0;
    unsigned int m_unCostMs = 0;       // battle milliseconds
    unsigned int m_unAvgDispelMs = 0;  // mean milliseconds per match
    unsigned int m_unDispelCount = 0;  // matches
    std::vector<SBattleClearCheckGI> m_vecGeneral;
    float m_fHpRate = 0;  // HP rate multiplier
    void WriteBuf(ByteBuffer& buf) override;
};

// A float as its IEEE-754 single bits, big-endian.
void PutFloatBits(ByteBuffer& buf, float value);

/*
 * Encodes the battle statistics as totals in u32 form, then a 32-bit count with the generals, and
 * last the raw bits of the HP rate.
 */
#include "model/SBattleClearCheckInfo.h"

#include <cstring>

namespace {
// A float total sent as a u32: negative or not-a-number values become 0, huge ones the largest u32.
unsigned int ToU32(float v) {
    // Written as a negation because every comparison with NaN is false.
    if (!(v > 0)) return 0;
    // The constant rounds to 2^32 as a float, so the cast below gets at most 4294967040.
    if (v >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(v);
}
}  // namespace

void PutFloatBits(ByteBuffer& buf, float value) {
    unsigned int bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    buf << bits;
}

void SBattleClearCheckGI::WriteBuf(ByteBuffer& buf) {
    buf << m_unBagId;
    PutByte(buf, m_byLevel);
    PutByte(buf, m_bySkillLevel);
    buf << m_usSkillUses;
    PutFloatBits(buf, m_fSpecial);
}

void SBattleClearCheckInfo::WriteBuf(ByteBuffer& buf) {
    buf << ToU32(m_fHpMaxTotal) << ToU32(m_fHealTotal) << ToU32(m_fDamageTotal) << m_unCostMs
        << m_unAvgDispelMs << m_unDispelCount << static_cast<unsigned int>(m_vecGeneral.size());
    for (SBattleClearCheckGI& g : m_vecGeneral) g.WriteBuf(buf);
    PutFloatBits(buf, m_fHpRate);
}

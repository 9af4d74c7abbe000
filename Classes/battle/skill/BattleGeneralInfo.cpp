#include "BattleGeneralInfo.h"

void BattleGeneralInfo::InitPower(float fullCharge, bool usable) {
    m_fPowerMax = m_fPower = fullCharge;
    m_bySkillUsable = usable ? 1 : 0;
}

#include "CEnemyModelTable.h"

#include "foundation/ZqCsvLine.h"

namespace {
const char* const kAttackPrefixes[CEnemyModelTable::kAttackCount] = {"Att", "Ski1", "Ski2", "Ski3"};
}

void AttInfo::Load(const ZqCsvLine& line, const std::string& prefix) {
    m_strID = line[prefix + "ID"].Str();
    m_nEffectType = line[prefix + "EffectType"].Int();
    m_strEffectID = line[prefix + "EffectID"].Str();
    m_strSoundID = line[prefix + "SoundID"].Str();
    m_strHitEffectID = line[prefix + "HitEffectID"].Str();
    m_strHitSoundID = line[prefix + "HitSoundID"].Str();
    m_nRate = line[prefix + "Rate"].Int();
    m_nCombo = line[prefix + "Combo"].Int();
}

void CEnemyModelTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CEnemyModelTable* row = new CEnemyModelTable;
    row->m_strID = line["ID"].Str();
    row->m_strArmsID = line["ArmsID"].Str();
    row->m_strModelID = line["ModelID"].Str();
    row->m_strIdleID = line["IdleID"].Str();
    row->m_strGoneID = line["GoneID"].Str();
    row->m_strAttPrepareEffectID = line["AttPrepareEffectID"].Str();
    for (int i = 0; i < kAttackCount; ++i) row->m_attInfo[i].Load(line, kAttackPrefixes[i]);
    AddRow(key, row);
}

/*
 * Fills one enemy model row from a line: the model's own text columns first, then its four
 * attacks. Each attack loads itself from a group of columns that differ only in their prefix.
 */
#include "CEnemyModelTable.h"

#include "foundation/ZqCsvLine.h"

namespace {
// The position here is the index in m_attInfo, so "Att" fills entry 0 and "Ski3" entry 3.
const char* const kAttackPrefixes[CEnemyModelTable::kAttackCount] = {"Att", "Ski1", "Ski2", "Ski3"};
}

// Column names are the prefix plus a fixed suffix: "Ski1" reads "Ski1EffectType".
void AttInfo::Load(const ZqCsvLine& line, const std::string& prefix) {
    m_strID = line.Text(prefix + "ID");
    m_nEffectType = line[prefix + "EffectType"].Int();
    m_strEffectID = line.Text(prefix + "EffectID");
    m_strSoundID = line.Text(prefix + "SoundID");
    m_strHitEffectID = line.Text(prefix + "HitEffectID");
    m_strHitSoundID = line.Text(prefix + "HitSoundID");
    m_nRate = line[prefix + "Rate"].Int();
    m_nCombo = line[prefix + "Combo"].Int();
}

void CEnemyModelTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CEnemyModelTable* row = new CEnemyModelTable;
    row->m_strID = line.Text("ID");
    row->m_strArmsID = line.Text("ArmsID");
    row->m_strModelID = line.Text("ModelID");
    row->m_strIdleID = line.Text("IdleID");
    row->m_strGoneID = line.Text("GoneID");
    row->m_strAttPrepareEffectID = line.Text("AttPrepareEffectID");
    for (int i = 0; i < kAttackCount; ++i) row->m_attInfo[i].Load(line, kAttackPrefixes[i]);
    AddRow(key, row);
}

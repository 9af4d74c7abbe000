#include "CSoidierTable.h"

#include "foundation/ZqCsvLine.h"

void CSoidierTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSoidierTable* row = new CSoidierTable;
    row->m_strID = line["ID"].Str();
    row->m_strMoveID = line["MoveID"].Str();
    row->m_strIdleID = line["IdleID"].Str();
    row->m_strDispelID = line["DispelID"].Str();
    row->m_strAttReadyID = line["AttReadyID"].Str();
    row->m_strAttackID = line["AttackID"].Str();
    row->m_strGoneID = line["GoneID"].Str();
    row->m_strAttackEffID = line["AttackEffID"].Str();
    row->m_strAttHitEffectID = line["AttHitEffectID"].Str();
    row->m_nAttEffectType = line["AttEffectType"].Int();
    row->m_nAttType = line["AttType"].Int();
    row->m_strArmsID = line["ArmsID"].Str();
    AddRow(key, row);
}

/*
 * Builds one row from one line: AttEffectType and AttType are converted to integers, and the other
 * cells, ids included, stay text. AddRow comes last because it takes the row over and frees it
 * when the key is already present.
 */
#include "CSoidierTable.h"

#include "foundation/ZqCsvLine.h"

void CSoidierTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSoidierTable* row = new CSoidierTable;
    row->m_strID = line.Text("ID");
    row->m_strMoveID = line.Text("MoveID");
    row->m_strIdleID = line.Text("IdleID");
    row->m_strDispelID = line.Text("DispelID");
    row->m_strAttReadyID = line.Text("AttReadyID");
    row->m_strAttackID = line.Text("AttackID");
    row->m_strGoneID = line.Text("GoneID");
    row->m_strAttackEffID = line.Text("AttackEffID");
    row->m_strAttHitEffectID = line.Text("AttHitEffectID");
    row->m_nAttEffectType = line["AttEffectType"].Int();
    row->m_nAttType = line["AttType"].Int();
    row->m_strArmsID = line.Text("ArmsID");
    AddRow(key, row);
}

// Soldier: the soldier pieces of the board and their attack animations.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// The object that loads holds the rows, which are objects of this class too. Ids are stored as
// written, and nothing here checks that they name an existing entry.
class CSoidierTable : public CResTable {
public:
    ~CSoidierTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strMoveID;
    TableText m_strIdleID;
    TableText m_strDispelID;
    TableText m_strAttReadyID;
    TableText m_strAttackID;
    TableText m_strGoneID;
    TableText m_strAttackEffID;
    TableText m_strAttHitEffectID;
    int m_nAttEffectType = 0;
    int m_nAttType = 0;
    TableText m_strArmsID;
};

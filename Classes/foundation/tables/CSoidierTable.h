// Soldier: the soldier pieces of the board and their attack animations.
#pragma once
#include <string>

#include "CResTable.h"

class CSoidierTable : public CResTable {
public:
    ~CSoidierTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strMoveID;
    std::string m_strIdleID;
    std::string m_strDispelID;
    std::string m_strAttReadyID;
    std::string m_strAttackID;
    std::string m_strGoneID;
    std::string m_strAttackEffID;
    std::string m_strAttHitEffectID;
    int m_nAttEffectType = 0;
    int m_nAttType = 0;
    std::string m_strArmsID;
};

// EnemyModel: the look and the four attacks of an enemy model.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// One attack of an enemy model, read from the columns of one prefix ("Att", "Ski1", "Ski2", "Ski3").
class AttInfo {
public:
    void Load(const ZqCsvLine& line, const std::string& prefix);

    TableText m_strID;
    int m_nEffectType = 0;
    TableText m_strEffectID;
    TableText m_strSoundID;
    TableText m_strHitEffectID;
    TableText m_strHitSoundID;
    int m_nCombo = 0;
    int m_nRate = 0;
};

class CEnemyModelTable : public CResTable {
public:
    static constexpr int kAttackCount = 4;  // the normal attack and three skills

    ~CEnemyModelTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strArmsID;
    TableText m_strModelID;
    TableText m_strIdleID;
    TableText m_strGoneID;
    TableText m_strAttPrepareEffectID;
    AttInfo m_attInfo[kAttackCount];
};

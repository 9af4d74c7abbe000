// EnemyModel: the look and the four attacks of an enemy model.
#pragma once
#include <string>

#include "CResTable.h"

// One attack of an enemy model, read from the columns of one prefix ("Att", "Ski1", "Ski2", "Ski3").
class AttInfo {
public:
    void Load(const ZqCsvLine& line, const std::string& prefix);

    std::string m_strID;
    int m_nEffectType = 0;
    std::string m_strEffectID;
    std::string m_strSoundID;
    std::string m_strHitEffectID;
    std::string m_strHitSoundID;
    int m_nCombo = 0;
    int m_nRate = 0;
};

class CEnemyModelTable : public CResTable {
public:
    static constexpr int kAttackCount = 4;  // the normal attack and three skills

    ~CEnemyModelTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strArmsID;
    std::string m_strModelID;
    std::string m_strIdleID;
    std::string m_strGoneID;
    std::string m_strAttPrepareEffectID;
    AttInfo m_attInfo[kAttackCount];
};

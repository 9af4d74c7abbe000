// Animation: named frame animations.
#pragma once
#include <string>

#include "CResTable.h"

class CAnimationTable : public CResTable {
public:
    ~CAnimationTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strScriptName;
    std::string m_strFileName;
    std::string m_strAnimation;
    std::string m_strSoundFile;
};

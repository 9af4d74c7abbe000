// Animation: named frame animations.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// The class is both the table and its row type: LoadLine runs on the table but fills a second
// instance, which AddRow takes.
class CAnimationTable : public CResTable {
public:
    ~CAnimationTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strScriptName;
    TableText m_strFileName;
    TableText m_strAnimation;
    TableText m_strSoundFile;
};

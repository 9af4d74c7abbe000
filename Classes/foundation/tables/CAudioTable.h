// Audio: a sound key and the sound file it plays.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CAudioTable : public CResTable {
public:
    ~CAudioTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strSoundFile;
};

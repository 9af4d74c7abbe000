// Audio: a sound key and the sound file it plays.
#pragma once
#include <string>

#include "CResTable.h"

class CAudioTable : public CResTable {
public:
    ~CAudioTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strSoundFile;
};

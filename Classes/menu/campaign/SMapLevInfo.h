// The client record of one campaign map entry, built from a MenuMapLevel row.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/tables/SMenuResources.h"

struct SMapLevInfo {
    virtual ~SMapLevInfo() = default;
    std::string m_strId;
    std::string m_strName;
    std::string m_strType;
    std::string m_strUnlockId;
    int m_nUnlockLevel = 0;
    uint8_t m_byLocked = 1;
    SMenuResources m_resPicture;
};

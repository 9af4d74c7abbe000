// Loading a table from an inline plain-text CSV, scrambled as the shipped files are.
#pragma once
#include <string>

#include "foundation/tables/CResTable.h"
#include "foundation/QvoFileUtil.h"

inline bool LoadPlain(CResTable& table, const std::string& plain, const std::string& name = "T.csv") {
    std::string text = plain;
    QvoFileUtil::Encryption(text);
    return table.Load(name, &text);
}

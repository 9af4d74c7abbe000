// The owner of every data table and the language lookup.
#pragma once
#include <string>

class CGameTable {
public:
    bool LoadLanguageLocalTable();  // "LanguageLocal.csv"
    bool LoadFile();                // every other data table; stops at the first failure
    std::string FindLanguage(const std::string& key) const { return key; }

    static CGameTable s_gameTable;
};

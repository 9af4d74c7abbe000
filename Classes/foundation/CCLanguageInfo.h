// The language value and the font name every label of the game uses.
#pragma once
#include <cstdint>
#include <string>

class CCLanguageInfo {
public:
    virtual ~CCLanguageInfo() = default;
    int32_t m_nLanguage = 0;
    std::string m_strFontName = "ArialRoundedMTBold";

    static CCLanguageInfo s_languageInfo;
};

// The unit texts of the time labels, in the char-map atlas's own characters: a prefix, the day, hour and
// minute glyphs and a suffix. Each label keeps one row of them per language.
#pragma once
#include <string>

struct STimeUnitTexts {
    static constexpr int kDay = 86400;  // seconds
    static constexpr int kHour = 3600;
    static constexpr int kMinute = 60;

    struct Row {
        const char *prefix, *day, *hour, *minute, *suffix;
    };
    // The row of the current language: the second for language 1, the first for any other.
    static STimeUnitTexts ForLanguage(const Row (&rows)[2]);

    // (prefix when asked for) + count + unit + suffix.
    std::string Text(long count, const std::string& unit, bool withPrefix = true) const;

    std::string m_strPrefix, m_strDay, m_strHour, m_strMinute, m_strSuffix;
};

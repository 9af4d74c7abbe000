/*
 * Picks one of two rows of unit glyphs by the current language and joins them around a number for
 * the time labels.
 */
#include "STimeUnitTexts.h"

#include "foundation/CCLanguageInfo.h"

STimeUnitTexts STimeUnitTexts::ForLanguage(const Row (&rows)[2]) {
    const Row& row = rows[CCLanguageInfo::s_languageInfo.m_nLanguage == 1 ? 1 : 0];
    return STimeUnitTexts{row.prefix, row.day, row.hour, row.minute, row.suffix};
}

std::string STimeUnitTexts::Text(long count, const std::string& unit, bool withPrefix) const {
    return (withPrefix ? m_strPrefix : std::string()) + std::to_string(count) + unit + m_strSuffix;
}

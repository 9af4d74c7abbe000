// Shown in place of a time or match limit that the stage gives as negative (no limit): it only carries the
// text for the win frame's mission lines and limits nothing.
#pragma once
#include <string>

#include "StateClearType.h"

class StateClearTypeMax : public StateClearType {
public:
    StateClearTypeMax() : StateClearType(kKillAll) {}

    void SetLanguage(const std::string& text) { m_strLanguage = text; }
    const std::string& GetLanguage() const { return m_strLanguage; }

private:
    std::string m_strLanguage;
};

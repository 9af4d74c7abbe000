// The banned-word filter, read from the list "NoName".
#pragma once
#include <string>
#include <vector>

class CCGameDirtyWord {
public:
    virtual ~CCGameDirtyWord() = default;
    bool LoadFile();
    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    std::vector<std::string> m_words;
};

// The banned-word filter over the scrambled word list "NoName", one word a line.
#pragma once
#include <string>
#include <vector>

class CCGameDirtyWord {
public:
    virtual ~CCGameDirtyWord() = default;
    // Reads the list where the data tables are read (the data pack, else the search paths); a missing list
    // is logged and lets every text pass.
    void Init();
    // True when the text, with every separator removed, holds a non-empty banned word as a byte substring.
    bool IsDirtyWord(std::string text) const;
    const std::vector<std::string>& GetWords() const { return m_vecWord; }

private:
    std::vector<std::string> m_vecWord;
    std::vector<std::string> m_vecSeparator;
};

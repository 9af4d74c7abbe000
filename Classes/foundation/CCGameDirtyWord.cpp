/*
 * Loads a word list and looks for its words as byte substrings of a text stripped of separators.
 * Until Init has succeeded both lists are empty and no text is flagged.
 */
#include "CCGameDirtyWord.h"

#include "QvoFileUtil.h"
#include "ResourceManager.h"
#include "engine/Log.h"

namespace {
const char kListName[] = "NoName";
const char kListExtension[] = ".csv";
const char* const kSeparators[] = {" ", "_", "|"};
}  // namespace

void CCGameDirtyWord::Init() {
    m_vecWord.clear();
    m_vecSeparator.clear();
    const std::string name = ResourceManager::GetResourceNameExtend(kListName, kListExtension);
    std::string text;
    if (!ResourceManager::LoadFile(name, text, ResourceManager::s_dataConfig, ResourceManager::s_dataFile)) {
        engine::log("--CCGameDirtyWord::Init: banned-word list %s not found, every name passes",
                    name.c_str());
        return;
    }
    // Must come before the splitting: line ends can only be found in the decoded text.
    QvoFileUtil::Decryption(text);
    QvoFileUtil::EraseStr(text, "\r");
    m_vecWord = QvoFileUtil::SplitStr(text, "\n");
    for (size_t i = 0; i < m_vecWord.size(); ++i)
        engine::trace("---m_vecWord[%d] = %s", static_cast<int>(i), m_vecWord[i].c_str());
    m_vecSeparator.assign(std::begin(kSeparators), std::end(kSeparators));
}

bool CCGameDirtyWord::IsDirtyWord(std::string text) const {
    if (text.empty()) return false;
    // With "bad" listed, "b_a|d" shrinks to "bad" and is caught.
    for (const auto& separator : m_vecSeparator) QvoFileUtil::StrErase(text, separator);
    if (text.empty()) return false;
    // An empty word is found in every text, so a blank list line would otherwise ban everything.
    for (const auto& word : m_vecWord)
        if (!word.empty() && text.find(word) != std::string::npos) return true;
    return false;
}

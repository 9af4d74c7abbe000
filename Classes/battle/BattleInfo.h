// A second statistics line of the battle, kept in memory only: its writers do nothing, so it stays empty and
// no file is written.
#pragma once
#include <string>
#include <vector>

class BattleInfo {
public:
    static constexpr int kTextCount = 8;

    void Init();  // path = writable path + "battle"; texts and lists emptied, the seventh text "0"
    std::string GetContent() const;

    void AppendCount(int) {}
    void SetValue(int, const std::string&) {}
    void PushBackValue(const std::string&, const std::string&) {}
    void SaveConfig() {}

    std::string m_strHead;
    std::vector<std::string> m_vecName;
    std::vector<std::string> m_vecValue;
    std::string m_strText[kTextCount];
    int m_nCount[3] = {};
    std::string m_strPath;
};

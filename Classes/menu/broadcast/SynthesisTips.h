// The queue of other players' fragment-synthesis notices, shown one at a time on the main-menu screen.
#pragma once
#include <deque>
#include <string>

struct SynthesisTipInfo {
    std::string m_strGeneral;  // the general's name, already language text
    std::string m_strPlayer;
    bool m_bSucceed = false;
};

class SynthesisTips {
public:
    static SynthesisTips* Instance();
    void Reset() { m_tips.clear(); }  // tests

    // Appends a tip.
    void PushTip(const std::string& general, const std::string& player, bool succeed);
    // Takes the oldest tip out into `info` (true); an empty queue gives empty names and false.
    bool PopTip(SynthesisTipInfo& info);
    bool HasTip() const { return !m_tips.empty(); }
    const std::deque<SynthesisTipInfo>& GetTips() const { return m_tips; }

private:
    SynthesisTips() = default;
    std::deque<SynthesisTipInfo> m_tips;
    static SynthesisTips* m_pInstance;
};

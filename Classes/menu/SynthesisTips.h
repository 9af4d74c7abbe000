// The queue of other players' fragment-synthesis notices shown on the main-menu screen.
#pragma once
#include <deque>
#include <string>

class SynthesisTips {
public:
    struct Tip {
        std::string m_strGeneral;
        std::string m_strPlayer;
        bool m_bSucceed;
    };
    static SynthesisTips* Instance();
    void PushTip(const std::string& general, const std::string& player, bool succeed);
    const std::deque<Tip>& GetTips() const { return m_tips; }

private:
    SynthesisTips() = default;
    std::deque<Tip> m_tips;
    static SynthesisTips* m_pInstance;
};

// A combo counter: the word "combo" and a number, parked far above its place while hidden.
#pragma once
#include "battle/enemy/EnemyNumber.h"

class CCAnimeEx;

class EnemyNumberCombo : public EnemyNumber {
public:
    static constexpr int kComboDigits = 6;
    static constexpr float kHiddenLift = 5000;

    static EnemyNumberCombo* Create(CCGameLayer* layer, const engine::Point& p, const engine::Size& box);
    ~EnemyNumberCombo() override;

    bool Init(CCGameLayer* layer, const engine::Point& p, const engine::Size& box);
    void Display(int count);
    void Hide();
    CCAnimeEx* GetComboWord() const { return m_pCombo; }

private:
    CCAnimeEx* m_pCombo = nullptr;
    float m_fBaseY = 0;
};

// A touchable frame-sequence panel that only logs its touches. Nothing creates it.
#pragma once
#include "CCAnimeEx.h"

class CCBattlePanel : public CCAnimeEx {
public:
    CCBattlePanel() = default;
    ~CCBattlePanel() override;
    bool Init(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

private:
    int m_nValue = 0;
};

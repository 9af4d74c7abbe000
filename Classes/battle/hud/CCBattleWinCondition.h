// The win-condition panel of the HUD: the labels of the stage's clear conditions.
#pragma once

class CCLabelAtlasNDM;

class CCBattleWinCondition {
public:
    CCBattleWinCondition() = default;
    virtual ~CCBattleWinCondition() = default;
    CCBattleWinCondition(const CCBattleWinCondition&) = delete;
    CCBattleWinCondition& operator=(const CCBattleWinCondition&) = delete;

    // Kill all: enemies killed against the total of all waves.
    CCLabelAtlasNDM* GetT0Num() const { return m_pT0Num; }

private:
    CCLabelAtlasNDM* m_pT0Num = nullptr;
};

// The frame of a lost battle without revive: its button returns to the campaign map.
#pragma once
#include "CCBattlePauseFrame.h"

class CCGameLayer;

class CCBattleFailedNoReliveFrame : public CCBattlePauseFrame {
public:
    void Init(CCGameLayer* layer) { m_pLayer = layer; }

private:
    CCGameLayer* m_pLayer = nullptr;
};

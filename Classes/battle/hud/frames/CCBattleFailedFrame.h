// The frame of a lost battle that offers a paid revive (the base form: give up or revive, with the premium
// currency shown). The HUD builds only its extended form, CCBattleFailedFrameEx.
#pragma once
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCBattleButton;
class CCBattleFailedReliveQuery;
class CCLabelAtlasNumber;

class CCBattleFailedFrame : public CCBattlePauseFrame {
public:
    static constexpr int kNumberDigits = 9;
    static constexpr int kNumberZOrder = 3;

    CCBattleFailedFrame();
    ~CCBattleFailedFrame() override;

    virtual void Init(CCGameLayer* layer, CCBattleFailedFrame* self);
    void Hide() override;
    void Display() override;
    // The extended frame's revive query; the base frame has none.
    virtual CCBattleFailedReliveQuery* GetBattleFailedReliveQuery() const { return nullptr; }

    CCLabelAtlasNumber* GetReliveLabel() const { return m_pReliveNum; }
    CCLabelAtlasNumber* GetPremiumLabel() const { return m_pPremiumNum; }

protected:
    // A number label of the frame's description at a point, shown.
    CCLabelAtlasNumber* MakeNumber(int value, float x, float y);
    void DeleteNumbers();

    CCBattleButton* m_pOK = nullptr;
    CCAnimeEx* m_pOKGray = nullptr;
    CCBattleButton* m_pCancel = nullptr;
    CCGameLayer* m_pNumberLayer = nullptr;
    CCLabelAtlasNumber* m_pReliveNum = nullptr;   // owned, made at each display
    CCLabelAtlasNumber* m_pPremiumNum = nullptr;  // owned, made at each display
    SLabelAtlasInfo m_numberInfo;
};

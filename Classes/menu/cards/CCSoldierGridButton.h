// A soldier card (no screen creates it): the unused or used card, the used glow, the greyed selection mark
// and the soldier's picture; a press tells the owner menu at once.
#pragma once
#include "foundation/CCLiveObject.h"
#include "ui/pictures/CCMenuAnime.h"

class CCGameMenu;
class CCSoldierImage;
struct SUserSoldierInfo;

class CCSoldierGridButton : public CCMenuAnime {
public:
    static constexpr float kImageScale = 0.7f;

    static CCSoldierGridButton* create(CCGameLayer* layer);  // null when Init fails
    bool Init(CCGameLayer* layer);
    void OnInit(CCGameMenu* menu);
    void SetSoldier(const SUserSoldierInfo* soldier);
    void SetUse(bool use);
    void SetOnSelect(bool select);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void OnShow() override;
    void OnHide() override;

    bool IsUse() const { return m_bUse; }
    bool IsSelect() const { return m_bSelect; }
    CCMenuAnime* GetUseGlow() const { return m_pUseGlow; }
    CCMenuAnime* GetSelectIcon() const { return m_pSelect; }
    CCSoldierImage* GetImage() const { return m_pImage; }

private:
    CCGameMenu* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    CCMenuAnime* m_pUseGlow = nullptr;  // keyed children: deleted with the card
    CCMenuAnime* m_pSelect = nullptr;
    CCSoldierImage* m_pImage = nullptr;
    bool m_bUse = false;
    bool m_bSelect = false;
};

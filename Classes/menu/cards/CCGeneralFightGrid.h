// A duel card of a general (no screen creates it): the card picture, blue with a place badge once it has a
// fight number, a glow for a buff, the name in its quality's colour and three numbers: battle power, attack
// and HP. A release only selects it.
#pragma once
#include "menu/cards/CCGeneralGridButton.h"

class CCGeneralFightGrid : public CCGeneralGridButton {
public:
    static constexpr float kBuffFadeSeconds = 0.5f;

    static CCGeneralFightGrid* create(CCGameLayer* layer);  // null when Init fails
    bool Init(CCGameLayer* layer);

    void SetGeneralInfo(SUserGeneralInfo* general);
    void SetFightNum(int n);
    void SetHasBuff(bool buff);
    void ShowBuffEffect();
    static engine::Color3B GetNameColor(int quality);

    void OnShow() override;
    void OnHide() override;
    void OnEnded() override;

    bool HasBuff() const { return m_bBuff; }
    CCMenuAnime* GetCard() const { return m_pCard; }
    CCMenuAnime* GetBadge() const { return m_pBadge; }
    CCMenuAnime* GetBuff() const { return m_pBuff; }
    CCFontShadowEx* GetNameFont() const { return m_pNameFont; }
    CCLabelAtlasNumber* GetPower() const { return m_pPower; }
    CCLabelAtlasNumber* GetAttackNumber() const { return m_pAttack; }
    CCLabelAtlasNumber* GetHpNumber() const { return m_pHp; }

private:
    CCMenuAnime* m_pCard = nullptr;  // keyed children: deleted with the card
    CCMenuAnime* m_pBadge = nullptr;
    CCMenuAnime* m_pBuff = nullptr;
    CCMenuAnime* m_pAppearance = nullptr;
    CCFontShadowEx* m_pNameFont = nullptr;
    CCLabelAtlasNumber* m_pPower = nullptr;
    CCLabelAtlasNumber* m_pAttack = nullptr;
    CCLabelAtlasNumber* m_pHp = nullptr;
    bool m_bBuff = false;
};

/*
 * Shows a text label and drives its scale through one pulse. Init builds the label and resets the
 * pulse, then repeated Run calls move it from shrinking (state 0) to growing (1) to finished (2).
 */
#include "SkillFontNameAnime.h"

#include "battle/skill/BattleSkillType.h"
#include "ui/labels/CCFontShadowEx.h"

SkillFontNameAnime::~SkillFontNameAnime() {
    delete m_pLabel;
}

void SkillFontNameAnime::Init(const std::string& text, const std::string& font, float fontSize,
                              const engine::Size& box, CCGameLayer* layer, float x, float y) {
    // Lets Init be called again without leaking the earlier label.
    delete m_pLabel;
    m_pLabel = CCFontShadowEx::create(text, font, fontSize, box, layer);
    if (m_pLabel) {
        m_pLabel->SetPosition(x, y);
        m_pLabel->SetColor(engine::Color3B(255, 255, 255));
        m_pLabel->SetShadow(engine::Color3B(0, 0, 0), 2, 1.5f);
        m_pLabel->OnShow();
    }
    m_fSpeed = kSpeed;
    m_fScale = kStartScale;
    m_sState = 0;
}

void SkillFontNameAnime::Run() {
    const float step = m_fSpeed * BattleSkillType::FrameFactor();
    if (m_sState == 0) {
        m_fScale -= step;
        if (m_fScale <= kSmallest) {
            // Clamped because steps rarely land on the limit: at a frame factor of 1 the sixth
            // step would go from 0.85 to 0.70.
            m_fScale = kSmallest;
            m_sState = 1;
        }
    } else if (m_sState == 1) {
        m_fScale += step;
        if (m_fScale >= 1.0f) {
            m_fScale = 1.0f;
            m_sState = 2;
        }
    } else {
        return;
    }
    // The states advance even without a label, so GetState still reaches 2.
    if (m_pLabel) m_pLabel->SetScale(m_fScale);
}

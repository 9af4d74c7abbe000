/*
 * Shows one soldier picture on a card with an in-use look and a selection overlay, and reports a
 * touch to its menu. SetUse and SetOnSelect store their flags even while the card is hidden, and
 * OnShow applies them to the overlays. OnInit binds the menu together with its live token, which
 * is checked before the menu is called.
 */
#include "menu/cards/CCSoldierGridButton.h"

#include "menu/CCGameMenu.h"
#include "menu/cards/CCSoldierImage.h"
#include "menu/buttons/MenuButtonCreate.h"
#include "model/SUserGeneralInfo.h"

namespace {
const char kSheet[] = "FrameTroop";

void Show(CCMenuAnime* part, bool show) {
    if (part) show ? part->OnShow() : part->OnHide();
}
}  // namespace

CCSoldierGridButton* CCSoldierGridButton::create(CCGameLayer* layer) {
    auto* card = new CCSoldierGridButton();
    if (!card->Init(layer)) {
        delete card;
        return nullptr;
    }
    return card;
}

bool CCSoldierGridButton::Init(CCGameLayer* layer) {
    if (!CCMenuAnime::Init(kSheet, "FrameSoldierChooseUnuse.png", layer, true)) return false;
    m_pUseGlow = CCMenuAnime::create(kSheet, "FrameSoldierChooseUseG.png", layer, false);
    // A refused child is deleted and its pointer cleared, so Show skips it later; the card works
    // without its overlays.
    if (m_pUseGlow && !AddChildTransform("ChooseUseG", m_pUseGlow)) {
        delete m_pUseGlow;
        m_pUseGlow = nullptr;
    }
    m_pSelect = CCMenuAnime::create(kSheet, "FrameSoldierChooseGray.png", layer, false);
    if (m_pSelect && !AddChildTransform("IconSelect", m_pSelect)) {
        delete m_pSelect;
        m_pSelect = nullptr;
    }
    return true;
}

void CCSoldierGridButton::OnInit(CCGameMenu* menu) {
    m_pOwner = menu;
    m_ownerToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
}

void CCSoldierGridButton::SetSoldier(const SUserSoldierInfo* soldier) {
    // Null keeps the picture already shown.
    if (!soldier) return;
    if (m_pImage) {
        // The picture child is made on the first call and reused afterwards, so its key is added
        // once and its scale set once.
        m_pImage->SetImage(soldier->m_resPicture);
    } else if ((m_pImage = CCSoldierImage::create(soldier->m_resPicture, GetLayer()))) {
        if (AddChildTransform("Image", m_pImage)) {
            m_pImage->SetScale(kImageScale);
        } else {
            delete m_pImage;
            m_pImage = nullptr;
        }
    }
    if (m_pImage && IsShown()) m_pImage->OnShow();
}

void CCSoldierGridButton::SetUse(bool use) {
    m_bUse = use;
    ChangeSpriteFrame(kSheet, use ? "FrameSoldierChooseUse.png" : "FrameSoldierChooseUnuse.png");
    Show(m_pUseGlow, use && IsShown());
}

void CCSoldierGridButton::SetOnSelect(bool select) {
    m_bSelect = select;
    Show(m_pSelect, select && IsShown());
}

// Reports on touch down, without waiting for a release.
void CCSoldierGridButton::TouchBegan(engine::Touch*, void*) {
    if (m_pOwner && !m_ownerToken.expired()) m_pOwner->OnEnded(this, "");
}

void CCSoldierGridButton::OnShow() {
    CCMenuAnime::OnShow();
    Show(m_pUseGlow, m_bUse);
    Show(m_pSelect, m_bSelect);
    Show(m_pImage, true);
}

void CCSoldierGridButton::OnHide() {
    Show(m_pUseGlow, false);
    Show(m_pSelect, false);
    Show(m_pImage, false);
    CCMenuAnime::OnHide();
}

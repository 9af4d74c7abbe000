/*
 * Extends the grid button with a duel card's pictures and figures, which it shows and hides
 * together with the base class. SetGeneralInfo hands the general to the base and fills the name
 * and numbers itself, at once even when the card is hidden. Fight number and buff are kept as
 * state: a change on a shown card is seen immediately, and OnShow brings it up on a hidden one.
 * Taps are recognised by the base class, which then calls OnEnded.
 */
#include "menu/cards/CCGeneralFightGrid.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/CCGameMenu.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kSheet[] = "MainDuel";
constexpr uint8_t kBuffOpacity = 100;

CCLabelAtlasNumber* CardNumber(CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = "GeneralsCardLvMax";
    info.itemWidth = 16;
    info.itemHeight = 28;
    info.startChar = '/';
    return CCLabelAtlasNumber::create(info, layer, 6, false);
}
}  // namespace

CCGeneralFightGrid* CCGeneralFightGrid::create(CCGameLayer* layer) {
    auto* card = new CCGeneralFightGrid();
    if (!card->Init(layer)) {
        delete card;
        return nullptr;
    }
    return card;
}

// The caller passes the general's star value. Values outside 1 to 6 give black.
engine::Color3B CCGeneralFightGrid::GetNameColor(int quality) {
    switch (quality) {
        case 1:
            return engine::Color3B(82, 82, 82);
        case 2:
            return engine::Color3B(77, 134, 19);
        case 3:
            return engine::Color3B(17, 82, 122);
        case 4:
            return engine::Color3B(208, 9, 159);
        case 5:
            return engine::Color3B(208, 33, 9);
        case 6:
            return engine::Color3B(241, 199, 0);
        default:
            return engine::Color3B(0, 0, 0);
    }
}

// The base goes first because the part offsets are shares of the height it sets up. With a height
// of 200 the badge sits at 80, the name at -110, and power, attack and HP at -140, -164 and -188.
bool CCGeneralFightGrid::Init(CCGameLayer* layer) {
    if (!CCGeneralGridButton::Init(layer)) return false;
    const float h = GetHeight();
    m_pCard = CCMenuAnime::create(kSheet, "DuelPanelGray.png", layer, false);
    AddPart("DuelPanel", m_pCard, 0, 0, -1);
    m_pBadge = CCMenuAnime::create(kSheet, "MainBagPvp1.png", layer, false);
    AddPart("DuelBadge", m_pBadge, 0, h * 0.4f, 7);
    m_pBuff = CCMenuAnime::create(kSheet, "DuelPanelDouble.png", layer, false);
    AddPart("DuelPanelDouble", m_pBuff, 0, 0, 8);
    m_pAppearance = CCMenuAnime::create(kSheet, "DuelPanelAppearance.png", layer, false);
    AddPart("DuelPanelAppearance", m_pAppearance, 0, 0, 2);
    m_pNameFont = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, 26,
                                         engine::Size(200, 26), layer);
    if (m_pNameFont) m_pNameFont->SetHorizontalAlignment(CCFontEx::kAlignCentre);
    AddPart("NameFont", m_pNameFont, 0, h * -0.55f, 7);
    m_pPower = CardNumber(layer);
    AddPart("Gen_BattlePower", m_pPower, 0, h * -0.7f, 7);
    m_pAttack = CardNumber(layer);
    AddPart("Gen_Attack", m_pAttack, 0, h * -0.82f, 7);
    m_pHp = CardNumber(layer);
    AddPart("Gen_HP", m_pHp, 0, h * -0.94f, 7);
    return true;
}

void CCGeneralFightGrid::SetGeneralInfo(SUserGeneralInfo* general) {
    // The base may put off its own look until the next show. A null general makes it empty, and
    // nothing more is done here.
    SetGeneral(general);
    if (!general) return;
    engine::log(" === %f === ", general->m_fPvpFightValue);
    if (m_pNameFont) {
        m_pNameFont->SetString(general->m_strName);
        m_pNameFont->SetColor(GetNameColor(general->m_byStar));
    }
    // The cast drops the fraction, so 1234.9 is shown as 1234.
    if (m_pPower) m_pPower->SetValue(static_cast<int>(general->m_fPvpFightValue));
    if (m_pAttack) m_pAttack->SetValue(general->GetAttack());
    if (m_pHp) m_pHp->SetValue(general->GetHp());
}

// The base ignores a negative number, so the pictures follow the number read back and not n: -1
// after 3 leaves the card blue with badge 3. A 0 turns it gray and hides the badge.
void CCGeneralFightGrid::SetFightNum(int n) {
    OnFightNum(n);
    if (m_pCard)
        m_pCard->ChangeSpriteFrame(kSheet, GetFightNum() >= 1 ? "DuelPanelBlue.png" : "DuelPanelGray.png");
    if (m_pBadge && GetFightNum() >= 1)
        m_pBadge->ChangeSpriteFrame(kSheet, "MainBagPvp" + std::to_string(GetFightNum()) + ".png");
    ShowPart(m_pBadge, IsShown() && GetFightNum() >= 1);
}

// On a hidden card only the flag changes, and OnShow starts the glow later.
void CCGeneralFightGrid::SetHasBuff(bool buff) {
    m_bBuff = buff;
    if (IsShown()) ShowBuffEffect();
}

// Fades the glow up in 0.5 s, then down in another 0.5 s to an opacity of 100 with a buff, or to 0
// without one. Taking a buff off a shown card therefore flashes once before the glow is gone.
void CCGeneralFightGrid::ShowBuffEffect() {
    if (!m_pBuff) return;
    m_pBuff->OnShow();
    engine::Sprite* glow = m_pBuff->GetSprite();
    if (!glow) return;
    // A sequence still running would change the opacity along with the new one.
    glow->stopAllActions();
    glow->setOpacity(0);
    glow->runAction(
        engine::Sequence::createWith(engine::FadeIn::create(kBuffFadeSeconds),
                                     engine::FadeTo::create(kBuffFadeSeconds, m_bBuff ? kBuffOpacity : 0)));
}

void CCGeneralFightGrid::OnShow() {
    ShowPart(m_pCard, true);
    ShowPart(m_pAppearance, true);
    ShowPart(m_pNameFont, true);
    ShowPart(m_pPower, true);
    ShowPart(m_pAttack, true);
    ShowPart(m_pHp, true);
    // The badge needs a number of at least 1, the same condition SetFightNum uses while the card
    // is shown.
    ShowPart(m_pBadge, GetFightNum() >= 1);
    CCGeneralGridButton::OnShow();
    if (m_bBuff) ShowBuffEffect();
}

void CCGeneralFightGrid::OnHide() {
    // The casts give the braced list a single element type, without which the loop does not
    // compile.
    for (CCTransform* part : {static_cast<CCTransform*>(m_pCard), static_cast<CCTransform*>(m_pBadge),
                              static_cast<CCTransform*>(m_pBuff), static_cast<CCTransform*>(m_pAppearance),
                              static_cast<CCTransform*>(m_pNameFont), static_cast<CCTransform*>(m_pPower),
                              static_cast<CCTransform*>(m_pAttack), static_cast<CCTransform*>(m_pHp)})
        ShowPart(part, false);
    CCGeneralGridButton::OnHide();
}

// Without an owner menu the tap does nothing.
void CCGeneralFightGrid::OnEnded() {
    if (CCGameMenu* owner = GetOwner()) owner->OnSelect(this);
}

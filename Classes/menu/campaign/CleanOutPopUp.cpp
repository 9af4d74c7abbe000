#include "menu/campaign/CleanOutPopUp.h"

#include <algorithm>

#include "engine/Director.h"
#include "foundation/CCAudioEx.h"
#include "menu/CCGameMenu.h"
#include "menu/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const char* const kLabelKeys[] = {"UserPower", "GetGold", "GetExp", "GetFightPower"};
const engine::Color3B kWhite(255, 255, 255);
}  // namespace

using popup_parts::Show;

CleanOutPopUp* CleanOutPopUp::create(CCGameMenu* owner) {
    auto* popup = new CleanOutPopUp();
    popup->initWith(owner);
    return popup;
}

CleanOutPopUp::~CleanOutPopUp() {
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pLevelUp}) delete part;
    delete m_pOk;
    for (CCFontShadowEx* label : m_pLabel) delete label;
}

bool CleanOutPopUp::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    m_pLayer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = 0.5f * win.width, cy = 0.5f * win.height;
    m_pBackdrop = popup_parts::MakeBackdrop(m_pLayer);
    m_pPanel = CCMenuAnime::create(kSheet, "SmallStageClearPanel.png", m_pLayer, false);
    if (m_pPanel) {
        m_pPanel->SetPosition(cx, cy);
        m_pPanel->SetZOrder(1);
        AddPopupChild("SmallStageClearPanel", m_pPanel);
    }
    const float ph = m_pPanel ? m_pPanel->GetHeight() : 0.5f * win.height;
    m_pOk = CCMenuOnEndedButton::create("MainPanel", "MainPanelButtonOK.png", m_pLayer);
    if (m_pOk) {
        m_pOk->OnInit(owner, "");
        m_pOk->SetZOrder(2);
        m_pOk->SetPosition(cx, cy - 0.4f * ph);
        AddPopupChild("okButton", m_pOk);
    }
    for (int i = 0; i < 4; ++i) {
        m_pLabel[i] = popup_parts::MakeLabel("", 24, engine::Size(200, 30), kWhite, m_pLayer);
        if (!m_pLabel[i]) continue;
        m_pLabel[i]->SetPosition(cx, cy + (0.3f - 0.1f * i) * ph);
        m_pLabel[i]->SetZOrder(2);
        AddPopupChild(kLabelKeys[i], m_pLabel[i]);
    }
    m_pLevelUp = CCMenuAnime::create("MainPanel", "ClearLevelUp1.png", m_pLayer, false);
    if (m_pLevelUp) {
        m_pLevelUp->SetPosition(cx, cy);
        m_pLevelUp->SetZOrder(3);
    }
    OnMoveOut();
    return true;
}

void CleanOutPopUp::setGetGenerals(const std::vector<SDropRewardItem>& drops, int power, int gold, int exp,
                                   int fight) {
    const size_t used = std::min<size_t>(drops.size(), kCards);
    m_vecCard.assign(drops.begin(), drops.begin() + static_cast<std::ptrdiff_t>(used));
    const int values[4] = {power, gold, exp, fight};
    for (int i = 0; i < 4; ++i)
        if (m_pLabel[i]) m_pLabel[i]->SetString(std::to_string(values[i]));
}

std::string CleanOutPopUp::GetLabelText(const std::string& key) const {
    for (int i = 0; i < 4; ++i)
        if (key == kLabelKeys[i] && m_pLabel[i]) return m_pLabel[i]->GetString();
    return std::string();
}

void CleanOutPopUp::OnMoveIn() {
    m_bShown = true;
    m_bLevelUp = false;
    GameInfo::s_gameInfo.m_audio.PlaySound("CleanOut");
    Show(m_pBackdrop, true);
    Show(m_pPanel, true);
    Show(m_pOk, true);
    for (CCFontShadowEx* label : m_pLabel) Show(label, true);
    m_fProgress = 0;
    m_bGrowing = true;
    if (m_pPanel) m_pPanel->OnSetScale(0);
}

void CleanOutPopUp::FixedUpdate() {
    if (!m_bGrowing) return;
    m_fProgress = std::min(1.0f, m_fProgress + kGrowStep);
    if (m_pPanel) m_pPanel->OnSetScale(m_fProgress);
    if (m_fProgress >= 1.0f) Finish();
}

void CleanOutPopUp::Finish() {
    m_bGrowing = false;
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_userInfo.m_nPower = m_usPowerAfter;
    m_bLevelUp = CCBattleClearMenu::CheckUserLevUp();
    if (m_bLevelUp) {
        Show(m_pLevelUp, true);
        model.m_audio.PlaySound("LevelUp");
    }
    if (MenuManger* manager = m_pOwnerMenu ? m_pOwnerMenu->GetMenuManger() : nullptr) {
        manager->SetPowerCD(model.m_userInfo.m_nPowerCD);
        manager->UpdateNumberInfo();
        manager->UpdateUserInfo();
    }
}

void CleanOutPopUp::OnMoveOut() {
    m_bShown = false;
    m_bGrowing = false;
    m_vecCard.clear();
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pLevelUp}) Show(part, false);
    Show(m_pOk, false);
    for (CCFontShadowEx* label : m_pLabel) Show(label, false);
}

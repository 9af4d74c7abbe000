/*
 * Runs a placeholder menu: the constructor settles the ids, InitEmpty stores the manager and
 * builds the label from it, and the move calls then only show or hide that label.
 */
#include "menu/CCEmptyMenu.h"

#include "foundation/CCLanguageInfo.h"
#include "menu/MenuManger.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
constexpr float kIdFontSize = 30;
const engine::Size kIdBox(600, 40);
const engine::Color3B kIdColour(230, 230, 230);
}  // namespace

CCEmptyMenu::CCEmptyMenu(const char* registryId, EIdRule rule)
    : m_strRegistryId(registryId), m_eIdRule(rule) {
    if (m_eIdRule == EIdRule::kOnCreate) m_strMenuId = m_strRegistryId;
}

CCEmptyMenu::~CCEmptyMenu() {
    delete m_pIdLabel;
    m_pIdLabel = nullptr;
}

void CCEmptyMenu::InitEmpty(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    // Without a layer the label stays null, so the move calls and IsIdShown test it before use.
    if (!layer) return;
    m_pIdLabel = CCFontShadowEx::create(m_strRegistryId, CCLanguageInfo::s_languageInfo.m_strFontName,
                                        kIdFontSize, kIdBox, layer);
    m_pIdLabel->SetColor(kIdColour);
    m_pIdLabel->SetHorizontalAlignment(CCFontEx::kAlignCentre);
    if (const CCTransform* back = manager->GetMenuBack()) {
        m_pIdLabel->SetPosition(back->GetRenderPositionX(), back->GetRenderPositionY());
    }
}

void CCEmptyMenu::OnMoveIn() {
    // Until this runs, a kOnMoveIn menu has an empty menu id unless a subclass sets one, and
    // ChangeToMenu would pass that empty id as the screen being left.
    if (m_eIdRule == EIdRule::kOnMoveIn) m_strMenuId = m_strRegistryId;
    if (m_pIdLabel) m_pIdLabel->OnShow();
}

void CCEmptyMenu::OnMoveOut() {
    if (m_pIdLabel) m_pIdLabel->OnHide();
}

bool CCEmptyMenu::IsIdShown() const {
    return m_pIdLabel && m_pIdLabel->IsShown();
}

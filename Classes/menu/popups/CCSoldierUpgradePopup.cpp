/*
 * Builds an upgrade confirmation on a popup frame and fills it with numbers. Labels are not stored
 * as members: Init adds them to the frame under the keys in kLabels, and the setters look them up
 * by key through GetLabel. SetEnough only stores the state; ShowEnough turns it into a grey OK
 * button and a blinking label, so set the state before OnMoveIn or call ShowEnough afterwards. OK
 * is passed to the owner and then closes the popup, while cancel only closes it.
 */
#include "menu/popups/CCSoldierUpgradePopup.h"

#include "engine/Actions.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/popups/PopupParts.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/VqCCLabelTTF.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// Also the colour a blinking label returns to, both within each blink and when ShowEnough resets
// it.
const engine::Color3B kText(230, 230, 230);
// Each row is a label's key and its first text. The keys must match those used by the setters and
// ShowEnough, or the lookups find nothing.
const char* const kLabels[][2] = {{"PanelUpgradeAttackFont", "Attack"},
                                  {"PanelUpgradeAttackFontRight", "Attack-r"},
                                  {"PanelUpgradeComboFont", "Count"},
                                  {"PanelUpgradeComboFontRight", "Count-r"},
                                  {"PanelUpgradeCritFont", "Crit"},
                                  {"PanelUpgradeCritFontRight", "Crit-r"},
                                  {"PanelUpgradeLv", ""},
                                  {"PanelUpgradeStar", "starstar"}};
// Matched with kLabels by index, so a new label needs an entry in both arrays or Init would read
// past their end. The third label, PanelUpgradeComboFont, gets x -0.2 and y 0.1.
constexpr float kLabelY[] = {0.2f, 0.2f, 0.1f, 0.1f, 0, 0, -0.12f, -0.22f};
constexpr float kLabelX[] = {-0.2f, 0.2f, -0.2f, 0.2f, -0.2f, 0.2f, 0, 0};
}  // namespace

CCSoldierUpgradePopup* CCSoldierUpgradePopup::create(CCGameMenu* owner) {
    auto* popup = new CCSoldierUpgradePopup();
    popup->Init(owner);
    return popup;
}

bool CCSoldierUpgradePopup::Init(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    // Without a frame no labels or buttons are made, and both button pointers stay null.
    if (!m_frame.Build(layer)) return false;
    if (m_frame.GetTitle())
        m_frame.GetTitle()->SetString(CGameTable::s_gameTable.FindLanguage("MainPanelTitleSoldierUpgrade"));
    const float w = m_frame.PanelWidth();
    for (size_t i = 0; i < sizeof kLabels / sizeof kLabels[0]; ++i)
        m_frame.AddLabel(kLabels[i][0], kLabels[i][1], 23, engine::Size(0.4f * w, 34), kLabelX[i], kLabelY[i],
                         kText);
    m_pOk = CCMenuPopupButton::create("MainPanel", "MainPanelButtonOK.png", layer, this);
    m_pCancel = CCMenuPopupButton::create("MainPanel", "MainPanelButtonCancel.png", layer, this);
    m_frame.Place("OkButton", m_pOk, 0.25f, -0.36f);
    m_frame.Place("CancelButton", m_pCancel, -0.25f, -0.36f);
    // Starts the popup hidden, through the same path that closes it later.
    OnMoveOut();
    return true;
}

CCFontShadowEx* CCSoldierUpgradePopup::GetLabel(const std::string& key) const {
    // The cast gives null if the child under this key is of another type, so every caller checks
    // the result.
    return m_frame.GetPanel() ? dynamic_cast<CCFontShadowEx*>(m_frame.GetPanel()->GetChild(key)) : nullptr;
}

// Each side is written on its own, so one missing label does not stop the other. SetAttack(120,
// 135) puts 120 on the left and 135 on the right.
void CCSoldierUpgradePopup::SetPair(const char* left, const char* right, int current, int next) {
    if (CCFontShadowEx* l = GetLabel(left)) l->SetString(std::to_string(current));
    if (CCFontShadowEx* r = GetLabel(right)) r->SetString(std::to_string(next));
}

void CCSoldierUpgradePopup::SetAttack(int current, int next) {
    SetPair("PanelUpgradeAttackFont", "PanelUpgradeAttackFontRight", current, next);
}

void CCSoldierUpgradePopup::SetAttackCount(int current, int next) {
    SetPair("PanelUpgradeComboFont", "PanelUpgradeComboFontRight", current, next);
}

void CCSoldierUpgradePopup::SetCrit(int current, int next) {
    SetPair("PanelUpgradeCritFont", "PanelUpgradeCritFontRight", current, next);
}

void CCSoldierUpgradePopup::SetLev(int level) {
    if (CCFontShadowEx* l = GetLabel("PanelUpgradeLv")) l->SetString(std::to_string(level));
}

void CCSoldierUpgradePopup::SetMoney(int money) {
    if (CCFontShadowEx* l = GetLabel("PanelUpgradeStar")) l->SetString(std::to_string(money));
}

bool CCSoldierUpgradePopup::IsBlinking(const std::string& key) const {
    return m_strBlinking == key;
}

void CCSoldierUpgradePopup::Blink(CCFontShadowEx* label) {
    if (!label) return;
    m_strBlinking = label->GetKey();
    if (engine::Node* node = label->GetLabel()) {
        // One round takes two seconds, one to red and one back to kText, and repeats until
        // ShowEnough stops it.
        node->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
            engine::TintTo::create(1, 255, 0, 0), engine::TintTo::create(1, kText.r, kText.g, kText.b))));
    }
}

void CCSoldierUpgradePopup::ShowEnough() {
    // Both labels are reset before a new blink starts, so a changed state cannot leave the old
    // label blinking or two loops on one label.
    for (const char* key : {"PanelUpgradeLv", "PanelUpgradeStar"}) {
        CCFontShadowEx* l = GetLabel(key);
        if (!l) continue;
        if (engine::Node* node = l->GetLabel()) node->stopAllActions();
        // Stopping a tint halfway leaves the label in a shade between the two colours, so the
        // normal one is set again.
        l->SetColor(kText);
    }
    m_strBlinking.clear();
    // Any state other than kEnough greys the button, including a value outside the enum.
    if (m_pOk) m_pOk->OnButtonGray(m_nEnough != kEnough);
    if (m_nEnough == kLevelShort) {
        Blink(GetLabel("PanelUpgradeLv"));
    } else if (m_nEnough == kMoneyShort || m_nEnough == kBothShort) {
        Blink(GetLabel("PanelUpgradeStar"));
    }
}

void CCSoldierUpgradePopup::OnMoveIn() {
    m_bShown = true;
    m_frame.ShowFrame();
    for (const auto& label : kLabels) popup_parts::Show(GetLabel(label[0]), true);
    popup_parts::Show(m_pOk, true);
    popup_parts::Show(m_pCancel, true);
    // Runs after the labels are shown and restarts the blink on each opening from the state stored
    // at that moment.
    ShowEnough();
}

void CCSoldierUpgradePopup::OnMoveOut() {
    m_bShown = false;
    for (const auto& label : kLabels) popup_parts::Show(GetLabel(label[0]), false);
    popup_parts::Show(m_pOk, false);
    popup_parts::Show(m_pCancel, false);
    m_frame.HideFrame();
}

void CCSoldierUpgradePopup::OnEnded(void* sender) {
    if (sender == m_pOk) {
        // The owner hears of the press before the popup closes, and gets the button itself as the
        // sender.
        if (m_pOwnerMenu) m_pOwnerMenu->OnEnded(sender, "");
        OnMoveOut();
    } else if (sender == m_pCancel) {
        OnMoveOut();
    }
}

void CCSoldierUpgradePopup::OnDrawRect() {
    if (!m_bShown) return;
    for (const auto& label : kLabels)
        if (CCFontShadowEx* l = GetLabel(label[0])) l->DisplayRect();
}

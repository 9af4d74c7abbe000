/*
 * Shows three rows of a name and a buff text on one panel, recoloured by whether the buff is
 * active. Init creates the labels as parts of the panel and files them by row number; SetInfo and
 * SetBuff find them again through GetName and GetBuff, so an unknown row is ignored. The close
 * button covers the whole panel, and a press on it runs through OnClose and OnEnded to OnMoveOut,
 * which hides everything.
 */
#include "menu/popups/CCPVPGeneralPopup.h"

#include "engine/Director.h"
#include "menu/popups/PopupParts.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;
using popup_parts::Show;

const engine::Color3B CCPVPGeneralPopup::HAS_BUFF(25, 25, 200);
const engine::Color3B CCPVPGeneralPopup::NO_BUFF(0, 0, 0);

namespace {
// Offsets from the panel's centre as parts of its height: on a panel 400 high the rows sit at 60,
// 0 and -60.
constexpr float kRowY[CCPVPGeneralPopup::kRowCount] = {0.15f, 0, -0.15f};
}

CCPVPGeneralPopup* CCPVPGeneralPopup::create(CCGameMenu* owner) {
    auto* popup = new CCPVPGeneralPopup();
    popup->Init(owner);
    return popup;
}

CCPVPGeneralPopup::~CCPVPGeneralPopup() {
    delete m_pPanel;
}

bool CCPVPGeneralPopup::Init(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPanel = CCMenuAnime::create("MainDuel", "DuelPanelPartyInfo.png", layer, false);
    // create does not look at this result, so a popup without a panel is still handed out. Its
    // maps stay empty and its pointers null, which the other methods check for.
    if (!m_pPanel) return false;
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
    m_pClose = Keep(m_pPanel, "CloseBack", CCEmptyButtonCB::create(layer, engine::Size(w, h)));
    if (m_pClose) m_pClose->SetCallFuncO(this, &CCPVPGeneralPopup::OnClose);
    for (int i = 0; i < kRowCount; ++i) {
        const std::string n = std::to_string(i);
        CCFontShadowEx* name =
            Keep(m_pPanel, "NameFont" + n,
                 popup_parts::MakeLabel("", 18, engine::Size(0.4f * w, 30), NO_BUFF, layer));
        CCFontShadowEx* buff =
            Keep(m_pPanel, "BuffFont" + n,
                 popup_parts::MakeLabel("", 18, engine::Size(0.5f * w, 30), NO_BUFF, layer));
        // Only labels that were made enter the maps, so the loops in Clear, OnShow and OnHide need
        // no null checks.
        if (name) {
            name->SetLocalPos(-0.25f * w, kRowY[i] * h);
            m_mapName[i] = name;
        }
        if (buff) {
            buff->SetLocalPos(0.2f * w, kRowY[i] * h);
            m_mapBuff[i] = buff;
        }
    }
    OnHide();
    return true;
}

CCFontShadowEx* CCPVPGeneralPopup::GetName(int row) const {
    auto it = m_mapName.find(row);
    return it == m_mapName.end() ? nullptr : it->second;
}

CCFontShadowEx* CCPVPGeneralPopup::GetBuff(int row) const {
    auto it = m_mapBuff.find(row);
    return it == m_mapBuff.end() ? nullptr : it->second;
}

void CCPVPGeneralPopup::SetInfo(int row, const std::string& name, const std::string& buff, bool hasBuff) {
    CCFontShadowEx* n = GetName(row);
    CCFontShadowEx* b = GetBuff(row);
    // Needs both labels and changes neither if one is missing, whereas SetBuff treats each on its
    // own.
    if (!n || !b) return;
    n->SetString(name);
    n->SetColor(hasBuff ? HAS_BUFF : NO_BUFF);
    b->SetString(buff);
    b->SetColor(hasBuff ? HAS_BUFF : NO_BUFF);
}

void CCPVPGeneralPopup::SetBuff(int row, const std::string& buff, bool hasBuff) {
    CCFontShadowEx* n = GetName(row);
    CCFontShadowEx* b = GetBuff(row);
    // The name keeps its text and only takes the new colour, so both halves of the row match.
    if (n) n->SetColor(hasBuff ? HAS_BUFF : NO_BUFF);
    if (!b) return;
    b->SetString(buff);
    b->SetColor(hasBuff ? HAS_BUFF : NO_BUFF);
}

// Empties the texts only; colours and visibility stay until the next SetInfo, SetBuff, OnShow or
// OnHide.
void CCPVPGeneralPopup::Clear() {
    for (auto& e : m_mapName) e.second->SetString("");
    for (auto& e : m_mapBuff) e.second->SetString("");
}

void CCPVPGeneralPopup::SetPosition(float x, float y) {
    CCGamePopupMenu::SetPosition(x, y);
    // Only the panel is moved here; labels and button were placed relative to it with local
    // positions.
    if (m_pPanel) m_pPanel->SetPosition(x, y);
}

void CCPVPGeneralPopup::OnShow() {
    Show(m_pPanel, true);
    if (m_pClose) m_pClose->OnShow();
    for (auto& e : m_mapName) Show(e.second, true);
    for (auto& e : m_mapBuff) Show(e.second, true);
}

void CCPVPGeneralPopup::OnHide() {
    Show(m_pPanel, false);
    if (m_pClose) m_pClose->OnHide();
    for (auto& e : m_mapName) Show(e.second, false);
    for (auto& e : m_mapBuff) Show(e.second, false);
}

#include "CCWarnPanel.h"

#include "foundation/tables/CGameTable.h"

CCWarnPanel* CCWarnPanel::create(CCGameLayer* layer, bool withCancel) {
    auto* panel = new CCWarnPanel();
    panel->Init(layer, withCancel);
    return panel;
}

void CCWarnPanel::Init(CCGameLayer* layer, bool withCancel) {
    m_pLayer = layer;
    m_bCancel = withCancel;
    m_bShow = false;
}

void CCWarnPanel::SetTitle(const std::string& key) {
    m_strTitle = CGameTable::s_gameTable.FindLanguage(key);
}

void CCWarnPanel::SetInfo(const std::string& key) {
    m_strInfo = CGameTable::s_gameTable.FindLanguage(key);
}

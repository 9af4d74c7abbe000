#include "CCConnectQuery.h"

#include "foundation/tables/CGameTable.h"

CCConnectQuery* CCConnectQuery::create(CCGameLayer* layer) {
    auto* query = new CCConnectQuery();
    query->Init(layer, false);
    return query;
}

void CCConnectQuery::Init(CCGameLayer* layer, bool withCancel) {
    m_pLayer = layer;
    m_bCancel = withCancel;
    m_bShow = false;
}

void CCConnectQuery::SetTitle(const std::string& key) {
    m_strTitle = CGameTable::s_gameTable.FindLanguage(key);
}

void CCConnectQuery::SetInfo(const std::string& key) {
    m_strInfo = CGameTable::s_gameTable.FindLanguage(key);
}

/*
 * Holds the data of a node that has no sprite; Init passes both names through Mapped before
 * storing them.
 */
#include "CCArmatureEx.h"

#include "foundation/ResourceManager.h"

namespace {
// An empty lookup result leaves the name unchanged.
std::string Mapped(const std::string& name) {
    const std::string m = ResourceManager::GetResourceName(name);
    return m.empty() ? name : m;
}
}  // namespace

CCArmatureEx::CCArmatureEx() {
    m_sTypeTag = kTagAnime;
}

bool CCArmatureEx::Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, int value) {
    m_strName1 = Mapped(name1);
    m_strName2 = Mapped(name2);
    m_pLayer = layer;
    m_nValue = value;
    return true;
}

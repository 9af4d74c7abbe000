#include "model/SUserBag.h"

#include "model/SUserGeneralInfo.h"

void SUserBag::reserve(size_t n) {
    m_entries.reserve(n);
    m_byId.reserve(n);
    m_idOf.reserve(n);
}

void SUserBag::push_back(SUserBagGeneralInfo* entry) {
    m_entries.push_back(entry);
    Index(entry);
}

void SUserBag::Index(SUserBagGeneralInfo* entry) const {
    if (!entry || !entry->m_pGeneral) return;
    const int bagId = entry->m_pGeneral->m_nBagId;
    m_idOf[entry] = bagId;
    m_byId.emplace(bagId, entry);  // a later entry of an id already there leaves the first in place
}

SUserBag::const_iterator SUserBag::erase(const_iterator at) {
    SUserBagGeneralInfo* const entry = *at;
    const size_t index = static_cast<size_t>(at - m_entries.begin());
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    const auto indexed = m_idOf.find(entry);
    if (indexed != m_idOf.end()) {
        const int bagId = indexed->second;
        m_idOf.erase(indexed);
        const auto first = m_byId.find(bagId);
        if (first != m_byId.end() && first->second == entry) {
            // A later entry of the same id, if any, becomes the first.
            m_byId.erase(first);
            for (size_t i = index; i < m_entries.size(); ++i) {
                const auto other = m_idOf.find(m_entries[i]);
                if (other != m_idOf.end() && other->second == bagId) {
                    m_byId.emplace(bagId, m_entries[i]);
                    break;
                }
            }
        }
    }
    return m_entries.begin() + static_cast<std::ptrdiff_t>(index);
}

void SUserBag::clear() {
    m_entries.clear();
    m_byId.clear();
    m_idOf.clear();
}

void SUserBag::Reindex() const {
    m_byId.clear();
    m_idOf.clear();
    for (SUserBagGeneralInfo* e : m_entries) Index(e);
}

SUserBagGeneralInfo* SUserBag::Find(int bagId) const {
    const auto it = m_byId.find(bagId);
    if (it == m_byId.end()) return nullptr;
    const SUserBagGeneralInfo* e = it->second;
    if (e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return it->second;
    // An entry's general was changed in place (bag ids are set when a general is read, so this is a fault
    // elsewhere): the index is built again from the entries.
    Reindex();
    const auto again = m_byId.find(bagId);
    return again == m_byId.end() ? nullptr : again->second;
}

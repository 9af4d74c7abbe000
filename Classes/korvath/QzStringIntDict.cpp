/*
 * Interns strings in two maps kept in step: m_names owns the text and gives its id, m_ids leads
 * from the id back to that same text. Nothing here removes an entry, so ids and returned text
 * pointers hold as long as the dictionary.
 */
#include "korvath/QzStringIntDict.h"

namespace korvath {

QzStringIntDict::QzStringIntDict(int base) : m_lastId(base) {}

bool QzStringIntDict::addString(const std::string& s, int* id) {
    auto it = m_names.find(s);
    if (it != m_names.end()) {
        if (id) *id = it->second;
        return false;
    }
    // With base 10 the first new string gets 11, the next 12.
    ++m_lastId;
    auto inserted = m_names.emplace(s, m_lastId).first;
    m_ids[m_lastId] = &inserted->first;  // node-based map: the key's address is stable
    if (id) *id = m_lastId;
    return true;
}

bool QzStringIntDict::addString(const std::string& s) {
    return addString(s, nullptr);
}

bool QzStringIntDict::getInt(const std::string& s, int* id) const {
    auto it = m_names.find(s);
    if (it == m_names.end()) return false;
    if (id) *id = it->second;
    return true;
}

const std::string* QzStringIntDict::getStringFromInt(int id) const {
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

}  // namespace korvath

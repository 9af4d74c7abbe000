// Interns strings as integer ids: ids are given out from base + 1 upward and never reused.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/Object.h"

namespace korvath {

class QzStringIntDict : public engine::Object {
public:
    explicit QzStringIntDict(int base);

    // True and the new id when s was unknown; false and the known id otherwise.
    bool addString(const std::string& s, int* id);
    bool addString(const std::string& s);
    // True and the id when s is known; *id untouched otherwise.
    bool getInt(const std::string& s, int* id) const;
    // The interned text of an id, or null when the id was never given out.
    const std::string* getStringFromInt(int id) const;
    int getLastId() const { return m_lastId; }

private:
    std::unordered_map<std::string, int> m_names;
    std::unordered_map<int, const std::string*> m_ids;  // refers to the keys held in m_names
    int m_lastId;
};

}  // namespace korvath

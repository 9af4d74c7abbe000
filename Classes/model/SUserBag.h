// The player's bag: its entries in the order they came, and an index by bag id kept with them through every
// change, so a look-up by bag id does not scan the bag. The entries are the owner's to delete.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

struct SUserBagGeneralInfo;

class SUserBag {
public:
    using Entries = std::vector<SUserBagGeneralInfo*>;
    using value_type = SUserBagGeneralInfo*;
    // Entries change only through the bag, which keeps its index with them.
    using const_iterator = Entries::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    SUserBagGeneralInfo* operator[](size_t index) const { return m_entries[index]; }
    SUserBagGeneralInfo* front() const { return m_entries.front(); }
    SUserBagGeneralInfo* back() const { return m_entries.back(); }
    const Entries& Items() const { return m_entries; }

    void reserve(size_t n);
    void push_back(SUserBagGeneralInfo* entry);  // an id already present keeps its first entry
    const_iterator erase(const_iterator at);     // the entry leaves the bag (it may be deleted already)
    void clear();                                // the entries leave the bag; they are not deleted

    // The first entry whose general has the bag id; null when none.
    SUserBagGeneralInfo* Find(int bagId) const;

private:
    void Index(SUserBagGeneralInfo* entry) const;
    void Reindex() const;

    Entries m_entries;
    mutable std::unordered_map<int, SUserBagGeneralInfo*> m_byId;  // bag id to its first entry
    // The bag id each entry with a general was indexed under: an entry may be deleted before it is erased,
    // so erasing never reads it.
    mutable std::unordered_map<const SUserBagGeneralInfo*, int> m_idOf;
};

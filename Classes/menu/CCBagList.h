// The shared bag of generals of the main-menu scene, as the menu manager keeps it: the player's bag and its
// capacity (5 places per bag level). The bag menus show it in the scrolling list.
#pragma once
#include <vector>

class MenuManger;
struct SUserBagGeneralInfo;

class CCBagList {
public:
    static constexpr unsigned kPlacesPerLevel = 5;

    // The bag is the player record's; not owned.
    static CCBagList* create(const std::vector<SUserBagGeneralInfo*>* bag, unsigned bagLevel,
                             MenuManger* manager);
    void Init(const std::vector<SUserBagGeneralInfo*>* bag, unsigned bagLevel, MenuManger* manager);

    void SetMaxCount(unsigned capacity) { m_uCapacity = capacity; }
    unsigned GetMaxCount() const { return m_uCapacity; }
    unsigned GetCount() const { return m_pBag ? static_cast<unsigned>(m_pBag->size()) : 0; }
    bool IsFull() const { return GetCount() >= m_uCapacity; }

private:
    const std::vector<SUserBagGeneralInfo*>* m_pBag = nullptr;
    unsigned m_uCapacity = 0;
    MenuManger* m_pManager = nullptr;
};

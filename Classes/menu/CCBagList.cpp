/*
 * Binds a borrowed bag to a capacity worked out once from the level: level 3 gives 15, and later
 * changes go through SetMaxCount.
 */
#include "menu/CCBagList.h"

CCBagList* CCBagList::create(const std::vector<SUserBagGeneralInfo*>* bag, unsigned bagLevel,
                             MenuManger* manager) {
    auto* list = new CCBagList();
    list->Init(bag, bagLevel, manager);
    return list;
}

void CCBagList::Init(const std::vector<SUserBagGeneralInfo*>* bag, unsigned bagLevel, MenuManger* manager) {
    m_pBag = bag;
    m_uCapacity = bagLevel * kPlacesPerLevel;
    m_pManager = manager;
}

// The shared bag of generals of the main-menu scene: one grid button per bag place (at least the capacity,
// 5 places per bag level), the chosen team's generals first in their team order and the others in one of
// six stable orders. Every bag-like menu binds it to itself and shows its buttons in the shared list.
// Buttons and the lock changes keep generals by bag id, so no general that a refresh or a sale deleted is
// ever reached through them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/SUserBag.h"

class CCGameMenu;
class CCGeneralGridButton;
class MenuManger;
struct SUserBagGeneralInfo;
struct SUserGeneralInfo;

class CCBagList {
public:
    static constexpr unsigned kPlacesPerLevel = 5;
    // Sort modes of OnShow; any other keeps the bag order.
    enum ESortMode { kSortStar = 0, kSortLev, kSortInfluence, kSortGet, kSortExp, kSortPrice, kSortModes };

    // The bag is the player record's: not owned, but DelItem deletes entries.
    static CCBagList* create(SUserBag* bag, unsigned bagLevel, MenuManger* manager);
    CCBagList() = default;
    virtual ~CCBagList();  // deletes every grid button
    CCBagList(const CCBagList&) = delete;
    CCBagList& operator=(const CCBagList&) = delete;
    void Init(SUserBag* bag, unsigned bagLevel, MenuManger* manager);

    void OnSetMenu(CCGameMenu* menu, const std::string& id);
    // Fills the buttons: the team's generals at their team positions (in use), the others after them in the
    // sort mode's order, the spare buttons empty.
    void OnShow(int sortMode, int team);
    void OnHide();
    // Hands these buttons to the shared scrolling list, which shows the ones in its band as it lays them out
    // and the others as they scroll in (a marked button shows its marks then); without a list, every one of
    // them is shown here.
    void ShowInList(const std::vector<CCGeneralGridButton*>& grid);

    CCGeneralGridButton* Find(const void* object) const;
    CCGeneralGridButton* Find(unsigned bagId) const;  // the first non-empty button showing it
    SUserBagGeneralInfo* FindInfo(const CCGeneralGridButton* button) const;
    SUserBagGeneralInfo* FindInfo(unsigned bagId) const;
    int FindCount(const std::string& generalId) const;
    std::vector<SUserGeneralInfo*> FindGeneralIds(const std::string& generalId) const;
    // Removes a general from the bag (deleting it); false when no entry has that bag id.
    bool DelItem(unsigned bagId);
    void DelItems(const std::vector<unsigned>& bagIds);
    // The buttons take the generals the bag now holds under their bag ids (after the bag was read again);
    // a button whose general has left the bag is emptied.
    void Rebind();

    // Generals whose lock flag changed, by bag id; the party hub sends them (command 9).
    void AddLockChange(unsigned bagId) { m_mapLockChange[bagId] = true; }
    // The recorded generals still in the bag, in ascending bag id order.
    std::map<unsigned, SUserGeneralInfo*> GetLockChanges() const;
    bool HasLockChanges() const { return !m_mapLockChange.empty(); }
    void ClearLockChanges() { m_mapLockChange.clear(); }

    void SetMaxCount(unsigned capacity) { m_uCapacity = capacity; }
    unsigned GetMaxCount() const { return m_uCapacity; }
    unsigned GetCount() const { return m_pBag ? static_cast<unsigned>(m_pBag->size()) : 0; }
    bool IsFull() const { return GetCount() >= m_uCapacity; }
    const std::vector<CCGeneralGridButton*>& GetButtons() const { return m_vecButtons; }
    unsigned GetBagIdOf(size_t index) const { return index < m_vecBagId.size() ? m_vecBagId[index] : 0; }
    // The general a button holds, null for an empty one; the list's own record, read without the button.
    SUserGeneralInfo* GetGeneralOf(size_t index) const {
        return index < m_vecGeneral.size() ? m_vecGeneral[index] : nullptr;
    }

    // A stable sort by the mode's key, larger first, equal keys by the higher level (the level order has no
    // second key); any other mode leaves the order.
    static void SortGenerals(int mode, std::vector<SUserGeneralInfo*>& generals);
    static bool SortBagStar(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool SortBagLev(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool SortBagInfluence(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool SortBagGet(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool SortBagExp(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool SortBagPrice(const SUserGeneralInfo* a, const SUserGeneralInfo* b);

private:
    CCGeneralGridButton* NewButton();
    void Resize(size_t count);
    void Show(size_t index, SUserGeneralInfo* general, bool inUse);
    void Empty(size_t index);

    std::map<unsigned, bool> m_mapLockChange;
    MenuManger* m_pManager = nullptr;
    CCGameMenu* m_pMenu = nullptr;
    std::string m_strTargetId;
    std::vector<CCGeneralGridButton*> m_vecButtons;  // owned
    std::vector<unsigned> m_vecBagId;                // what each button shows; 0 empty
    std::vector<SUserGeneralInfo*> m_vecGeneral;     // the general each button holds; null empty
    SUserBag* m_pBag = nullptr;
    // The first button showing each bag id, built again on the first look-up after the buttons changed.
    mutable std::unordered_map<unsigned, size_t> m_mapButtonOf;
    mutable bool m_bButtonsIndexed = false;
    unsigned m_uCapacity = 0;
};

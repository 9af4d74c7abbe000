/*
 * Keeps a choice of bag generals as a list of bag ids and mirrors it onto the buttons of a bag
 * grid. A touch goes through ShownBagId, which turns the sender into a bag id, then Toggle, which
 * changes the list and the button, and then UpdateGray if the choice has just become full or
 * stopped being full. Generals are looked up through GameInfo by id at each use, so no general
 * pointer is stored. Clear, Mark and UpdateGray reach only the buttons of the ids passed as shown.
 */
#include "menu/generals/CCBagChoice.h"

#include <algorithm>

#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

bool CCBagChoice::IsInTeam(unsigned bagId) {
    GameInfo& gi = GameInfo::s_gameInfo;
    const int id = static_cast<int>(bagId);
    return gi.m_userInfo.GetUseGenerals().count(id) != 0 || gi.IsUseGeneral(id);
}

bool CCBagChoice::IsPartner(const SUserGeneralInfo* general) {
    if (!general) return false;
    if (general->m_byPartner) return true;
    const std::vector<int>& partners = GameInfo::s_gameInfo.m_userInfo.m_teamInfo.m_vecPartner;
    return std::find(partners.begin(), partners.end(), general->m_nBagId) != partners.end();
}

SUserGeneralInfo* CCBagChoice::Find(unsigned bagId) {
    if (bagId == 0) return nullptr;
    SUserBagGeneralInfo* entry = GameInfo::s_gameInfo.m_userInfo.GetBagGeneralInfo(static_cast<int>(bagId));
    return entry ? entry->m_pGeneral : nullptr;
}

bool CCBagChoice::IsChosen(unsigned bagId) const {
    return std::find(m_vecChosen.begin(), m_vecChosen.end(), bagId) != m_vecChosen.end();
}

CCBagChoice::EToggle CCBagChoice::Toggle(CCBagList* bag, unsigned bagId) {
    const SUserGeneralInfo* general = Find(bagId);
    // The lock is tested before the list is searched, so a general that was locked after being
    // chosen cannot be un-chosen by a touch either.
    if (!general || general->m_bLock) return kIgnored;
    CCGeneralGridButton* button = bag ? bag->Find(bagId) : nullptr;
    auto it = std::find(m_vecChosen.begin(), m_vecChosen.end(), bagId);
    if (it != m_vecChosen.end()) {
        m_vecChosen.erase(it);
        if (button) button->OnChoose(false);
        return kRemoved;
    }
    if (IsFull()) return kIgnored;
    m_vecChosen.push_back(bagId);
    if (button) button->OnChoose(true);
    return kAdded;
}

bool CCBagChoice::Add(unsigned bagId) {
    if (IsFull() || IsChosen(bagId) || !Find(bagId)) return false;
    m_vecChosen.push_back(bagId);
    return true;
}

void CCBagChoice::Clear(CCBagList* bag, const std::vector<unsigned>& shown) {
    // Without a grid the ids are still dropped. The selected masks are not redone here; that is
    // UpdateGray's work.
    if (bag)
        for (unsigned id : shown)
            if (CCGeneralGridButton* button = bag->Find(id)) button->OnChoose(false);
    m_vecChosen.clear();
}

void CCBagChoice::Mark(CCBagList* bag, const std::vector<unsigned>& shown) const {
    if (!bag) return;
    // Matches are counted even when no button exists for them, so with 3 chosen the scan ends
    // after the third match instead of walking the rest of the bag.
    size_t found = 0;
    for (unsigned id : shown) {
        if (found >= m_vecChosen.size()) break;
        if (!IsChosen(id)) continue;
        if (CCGeneralGridButton* button = bag->Find(id)) button->OnChoose(true);
        ++found;
    }
}

void CCBagChoice::UpdateGray(CCBagList* bag, const std::vector<unsigned>& shown) const {
    if (!bag) return;
    const bool full = IsFull();
    for (unsigned id : shown) {
        if (IsChosen(id)) continue;
        CCGeneralGridButton* button = bag->Find(id);
        if (!button) continue;
        if (full)
            button->OnSelect();
        else
            button->OnUnselect();
    }
}

std::vector<unsigned> CCBagChoice::Live() const {
    std::vector<unsigned> out;
    for (unsigned id : m_vecChosen)
        if (Find(id)) out.push_back(id);
    // The choice itself is left as it is, so GetCount can be larger than the size of this result.
    return out;
}

unsigned CCBagChoice::ShownBagId(CCBagList* bag, const void* sender, const std::vector<unsigned>& shown) {
    CCGeneralGridButton* button = bag ? bag->Find(sender) : nullptr;
    const SUserBagGeneralInfo* entry = button ? bag->FindInfo(button) : nullptr;
    // The stored id is signed, and a negative one would become a huge unsigned number in the cast
    // below. Zero is refused because it is the answer for no general.
    if (!entry || !entry->m_pGeneral || entry->m_pGeneral->m_nBagId <= 0) return 0;
    const unsigned bagId = static_cast<unsigned>(entry->m_pGeneral->m_nBagId);
    return std::find(shown.begin(), shown.end(), bagId) != shown.end() ? bagId : 0;
}

bool CCBagChoice::Touch(CCBagList* bag, const void* sender, const std::vector<unsigned>& shown) {
    const unsigned bagId = ShownBagId(bag, sender, shown);
    if (bagId == 0) return false;
    const bool wasFull = IsFull();
    if (Toggle(bag, bagId) == kIgnored) return false;
    // With a limit of 5, the masks are redone only when the count goes from 4 to 5 or from 5 to 4;
    // other touches leave them correct.
    if (wasFull != IsFull()) UpdateGray(bag, shown);
    return true;
}

SUserGeneralInfo* CCBagChoice::CardGeneral(CCBagList* bag, const void* sender,
                                           const std::vector<unsigned>& shown) const {
    const unsigned bagId = ShownBagId(bag, sender, shown);
    if (bagId == 0 || (IsFull() && !IsChosen(bagId))) return nullptr;
    return Find(bagId);
}

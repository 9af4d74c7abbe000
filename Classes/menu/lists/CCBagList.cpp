/*
 * Shows a bag of generals as a grid of buttons, the chosen team's first and the others sorted
 * behind them. Three vectors run in parallel, with the button, bag id and general of each place,
 * and bag id 0 marks an empty one. OnShow fills the places, and DelItem and Rebind bring them back
 * in step when the bag changes. The list owns its buttons but not the bag, although DelItem
 * deletes entries from it.
 */
#include "menu/lists/CCBagList.h"

#include <algorithm>

#include "engine/Log.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SUserBag.h"
#include "model/SUserGeneralInfo.h"

namespace {

template <class Key>
bool Before(const SUserGeneralInfo* a, const SUserGeneralInfo* b, Key key) {
    // Higher keys come first, and equal keys fall back to the higher level: 5 stars at level 10
    // precede 4 stars at level 60, but follow 5 stars at level 20. Two generals equal in both give
    // false either way, as the sort requires.
    const auto ka = key(*a), kb = key(*b);
    if (ka != kb) return ka > kb;
    return a->m_nLevel > b->m_nLevel;
}

}  // namespace

bool CCBagList::SortBagStar(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo& g) { return static_cast<int>(g.m_byStar); });
}

bool CCBagList::SortBagLev(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return a->m_nLevel > b->m_nLevel;
}

bool CCBagList::SortBagInfluence(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo& g) { return g.m_nSpecialization; });
}

bool CCBagList::SortBagGet(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo& g) { return static_cast<unsigned>(g.m_nBagId); });
}

bool CCBagList::SortBagExp(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    // The fraction is cut off before comparing, so 10.9 and 10.2 count as equal and the level
    // decides.
    return Before(a, b, [](const SUserGeneralInfo& g) { return static_cast<int>(g.m_fFeedExp); });
}

bool CCBagList::SortBagPrice(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo& g) { return g.m_nSellPrice; });
}

void CCBagList::SortGenerals(int mode, std::vector<SUserGeneralInfo*>& generals) {
    using Order = bool (*)(const SUserGeneralInfo*, const SUserGeneralInfo*);
    // The position in this array is the sort mode, so its order has to match the mode numbers that
    // callers pass.
    static const Order kOrders[kSortModes] = {SortBagStar, SortBagLev, SortBagInfluence,
                                              SortBagGet,  SortBagExp, SortBagPrice};
    // An unknown mode leaves the generals in the order they came in.
    if (mode < 0 || mode >= kSortModes) return;
    // The stable sort keeps generals that compare equal in their bag order, so the grid does not
    // shuffle between two showings.
    std::stable_sort(generals.begin(), generals.end(), kOrders[mode]);
}

CCBagList* CCBagList::create(SUserBag* bag, unsigned bagLevel, MenuManger* manager) {
    auto* list = new CCBagList();
    list->Init(bag, bagLevel, manager);
    return list;
}

CCBagList::~CCBagList() {
    for (CCGeneralGridButton* button : m_vecButtons) delete button;
    m_vecButtons.clear();
    m_vecBagId.clear();
    m_vecGeneral.clear();
}

void CCBagList::Init(SUserBag* bag, unsigned bagLevel, MenuManger* manager) {
    m_pManager = manager;
    m_pBag = bag;
    m_uCapacity = bagLevel * kPlacesPerLevel;
    Resize(m_uCapacity);
    OnHide();
}

CCGeneralGridButton* CCBagList::NewButton() {
    CCGeneralGridButton* button =
        CCGeneralGridButton::create(m_pManager ? m_pManager->GetLayer(EPRIORITY_UI_500) : nullptr);
    if (!button) return nullptr;
    // Buttons made before OnSetMenu get the menu and id held so far; OnSetMenu then initialises
    // all of them again.
    button->OnInit(m_pMenu, m_strTargetId);
    button->SetParentList(m_pManager ? m_pManager->GetMenuList() : nullptr);
    return button;
}

// The three vectors grow and shrink together, so one index is valid in all of them. If a button
// cannot be made, the grid stays shorter than asked, and callers have to go by m_vecButtons.size()
// instead of count.
void CCBagList::Resize(size_t count) {
    while (m_vecButtons.size() < count) {
        CCGeneralGridButton* button = NewButton();
        if (!button) {
            engine::log("-----CCBagList: a grid button could not be made");
            break;
        }
        m_vecButtons.push_back(button);
        m_vecBagId.push_back(0);
        m_vecGeneral.push_back(nullptr);
        m_bButtonsIndexed = false;
    }
    while (m_vecButtons.size() > count) {
        // Places go from the end, and only the button is deleted: the general it showed belongs to
        // the bag.
        delete m_vecButtons.back();
        m_vecButtons.pop_back();
        m_vecBagId.pop_back();
        m_vecGeneral.pop_back();
        m_bButtonsIndexed = false;
    }
}

void CCBagList::OnSetMenu(CCGameMenu* menu, const std::string& id) {
    m_pMenu = menu;
    m_strTargetId = id;
    for (CCGeneralGridButton* button : m_vecButtons) button->OnInit(menu, id);
}

// The index has to be below the number of buttons, as it is not checked here.
void CCBagList::Show(size_t index, SUserGeneralInfo* general, bool inUse) {
    CCGeneralGridButton* button = m_vecButtons[index];
    button->SetGeneral(general);
    if (inUse) button->OnUse();
    m_vecBagId[index] = general ? static_cast<unsigned>(general->m_nBagId) : 0;
    m_vecGeneral[index] = general;
    m_bButtonsIndexed = false;
}

void CCBagList::Empty(size_t index) {
    m_vecButtons[index]->OnEmpty();
    m_vecBagId[index] = 0;
    m_vecGeneral[index] = nullptr;
    m_bButtonsIndexed = false;
}

void CCBagList::OnShow(int sortMode, int team) {
    const size_t n = m_pBag ? m_pBag->size() : 0;
    // A bag fuller than its capacity gets extra places: capacity 30 with 34 entries gives 34
    // buttons. Once the bag is smaller again, the grid shrinks back to 30.
    Resize(std::max<size_t>(m_uCapacity, n));

    // Team generals at their team positions; the team number is the player record's to judge.
    const std::map<int, int> positions = GameInfo::s_gameInfo.m_userInfo.GetBagId2BoardTeam(team);
    std::vector<SUserGeneralInfo*> placed(m_vecButtons.size(), nullptr);
    std::vector<SUserGeneralInfo*> others;
    size_t teamCount = 0;
    if (m_pBag) {
        for (SUserBagGeneralInfo* entry : *m_pBag) {
            if (!entry || !entry->m_pGeneral) continue;
            auto it = positions.find(entry->m_pGeneral->m_nBagId);
            const int at = it == positions.end() ? -1 : it->second;
            // A general whose team position lies outside the grid, or is already taken, is listed
            // with the others instead of being lost.
            if (at >= 0 && static_cast<size_t>(at) < placed.size() && !placed[at]) {
                placed[at] = entry->m_pGeneral;
                ++teamCount;
            } else {
                others.push_back(entry->m_pGeneral);
            }
        }
    }
    SortGenerals(sortMode, others);

    size_t index = 0;
    // Gaps between team positions are closed: generals at positions 0, 2 and 5 appear in places 0,
    // 1 and 2. The loop ends once all teamCount generals are out.
    for (size_t i = 0; i < placed.size() && index < teamCount; ++i) {
        if (!placed[i]) continue;
        Show(index++, placed[i], true);
    }
    for (SUserGeneralInfo* general : others) {
        // This can happen when Resize could not make all the buttons; the generals left over are
        // not shown.
        if (index >= m_vecButtons.size()) break;
        Show(index++, general, false);
    }
    // The places behind the last general may still hold one from an earlier showing.
    for (; index < m_vecButtons.size(); ++index) Empty(index);
}

void CCBagList::OnHide() {
    for (CCGeneralGridButton* button : m_vecButtons) button->OnHide();
}

void CCBagList::ShowInList(const std::vector<CCGeneralGridButton*>& grid) {
    // With a menu list the manager lays out the grid; without one the buttons are simply shown.
    if (m_pManager && m_pManager->GetMenuList()) {
        m_pManager->InitMenuList(grid, false);
        return;
    }
    for (CCGeneralGridButton* button : grid) button->OnShow();
}

// The pointer is only compared, never followed, so it may point to any kind of object.
CCGeneralGridButton* CCBagList::Find(const void* object) const {
    for (CCGeneralGridButton* button : m_vecButtons)
        if (button == object) return button;
    return nullptr;
}

CCGeneralGridButton* CCBagList::Find(unsigned bagId) const {
    // Zero marks empty places, so it must not match one.
    if (bagId == 0) return nullptr;
    // The index is rebuilt at the first search after a change, so filling a whole grid costs one
    // rebuild instead of one per place. If an id stood in two places, the first would be found.
    if (!m_bButtonsIndexed) {
        m_mapButtonOf.clear();
        for (size_t i = 0; i < m_vecButtons.size(); ++i)
            if (m_vecBagId[i]) m_mapButtonOf.emplace(m_vecBagId[i], i);
        m_bButtonsIndexed = true;
    }
    const auto it = m_mapButtonOf.find(bagId);
    return it == m_mapButtonOf.end() ? nullptr : m_vecButtons[it->second];
}

// Null both for a button of another list and for an empty place of this one.
SUserBagGeneralInfo* CCBagList::FindInfo(const CCGeneralGridButton* button) const {
    for (size_t i = 0; i < m_vecButtons.size(); ++i)
        if (m_vecButtons[i] == button) return m_vecBagId[i] ? FindInfo(m_vecBagId[i]) : nullptr;
    return nullptr;
}

SUserBagGeneralInfo* CCBagList::FindInfo(unsigned bagId) const {
    return m_pBag ? m_pBag->Find(static_cast<int>(bagId)) : nullptr;
}

int CCBagList::FindCount(const std::string& generalId) const {
    return static_cast<int>(FindGeneralIds(generalId).size());
}

// The whole bag is searched, including generals that have no button. The pointers stay the bag's
// and are valid only until the entry is deleted.
std::vector<SUserGeneralInfo*> CCBagList::FindGeneralIds(const std::string& generalId) const {
    std::vector<SUserGeneralInfo*> out;
    if (!m_pBag) return out;
    for (SUserBagGeneralInfo* entry : *m_pBag)
        if (entry && entry->m_pGeneral && entry->m_pGeneral->m_strGeneralId == generalId)
            out.push_back(entry->m_pGeneral);
    return out;
}

bool CCBagList::DelItem(unsigned bagId) {
    SUserBagGeneralInfo* entry = FindInfo(bagId);
    if (!entry) return false;
    bool shown = false;
    for (size_t i = 0; i < m_vecButtons.size(); ++i) {
        if (m_vecBagId[i] != bagId) continue;
        // The button lets go of the general before the entry is deleted below.
        Empty(i);
        shown = true;
    }
    if (!shown) engine::log("CCBagList::DelItem: It's can't find CCGeneralGridButton");
    engine::log("-----CCBagList::DelItem: Del bagId = %d", static_cast<int>(bagId));
    // A lock change still noted for this id has no general left to apply to.
    m_mapLockChange.erase(bagId);
    // The bag cannot be null here, because FindInfo gives no entry without one.
    m_pBag->erase(std::find(m_pBag->begin(), m_pBag->end(), entry));
    delete entry;
    // The player's teams point into the bag: they must not keep the general just deleted.
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // Only the player's own bag feeds the teams, so deleting from another bag leaves them alone.
    if (m_pBag == &user.m_vecBag) user.ResetGeneralTeamInfo();
    return true;
}

void CCBagList::DelItems(const std::vector<unsigned>& bagIds) {
    for (unsigned id : bagIds) DelItem(id);
}

// Brings the buttons up to date when the bag holds other objects under the same ids. Generals keep
// their places, as nothing is sorted again, and those gone from the bag leave an empty place.
void CCBagList::Rebind() {
    for (size_t i = 0; i < m_vecButtons.size(); ++i) {
        if (!m_vecBagId[i]) continue;
        SUserBagGeneralInfo* entry = FindInfo(m_vecBagId[i]);
        CCGeneralGridButton* button = m_vecButtons[i];
        if (!entry) {
            Empty(i);
        } else if (button->GetGeneralInfo() != entry->m_pGeneral) {
            button->SetHeadInfo(entry->m_pGeneral);
            button->OnLock();
            // The bag id stays the same, so the index used by Find remains valid.
            m_vecGeneral[i] = entry->m_pGeneral;
        }
    }
}

// Changes whose general has left the bag are skipped, and the pointers are looked up now instead
// of being taken from the time of the change.
std::map<unsigned, SUserGeneralInfo*> CCBagList::GetLockChanges() const {
    std::map<unsigned, SUserGeneralInfo*> out;
    for (const auto& change : m_mapLockChange)
        if (SUserBagGeneralInfo* entry = FindInfo(change.first)) out[change.first] = entry->m_pGeneral;
    return out;
}

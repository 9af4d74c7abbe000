/*
 * Finds generals in the player's bag, compares their duel ids, and fills or empties the grid and
 * title widgets that the party menus share. Nothing is stored here: each call reads the bag or the
 * manager's widgets again. ShowGrid is the core of the pickers: it filters the shared bag list and
 * hands the kept buttons to the shared scrolling list. GridBagId then turns a pressed button back
 * into a bag id, and HidePickerGrid clears both lists. A missing manager or widget gives null, 0
 * or an empty result.
 */
#include "menu/generals/CCTeamRules.h"

#include <limits>

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMenuAnime.h"

SUserGeneralInfo* CCTeamRules::FindGeneral(long long bagId) {
    // The range is checked before the cast to int, because an id such as 4294967297 would
    // typically narrow to 1 and find another general.
    if (bagId <= 0 || bagId > std::numeric_limits<int>::max()) return nullptr;  // no general has such an id
    const SUserBagGeneralInfo* entry =
        GameInfo::s_gameInfo.m_userInfo.GetBagGeneralInfo(static_cast<int>(bagId));
    return entry ? entry->m_pGeneral : nullptr;
}

bool CCTeamRules::HasSamePvpId(const std::vector<long long>& ids, int pvpId, int replacedIndex) {
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        // The replaced entry is left out by its position, not its id. With ids {0, 12, 15} and
        // replacedIndex 1, only 15 is looked up. A replacedIndex of -1 leaves nothing out.
        if (i == replacedIndex || ids[i] <= 0) continue;
        const SUserGeneralInfo* general = FindGeneral(ids[i]);
        if (general && general->m_nPvpId == pvpId) return true;
    }
    return false;
}

std::vector<long long> CCTeamRules::PartnersThenTeam(const std::vector<int>& partners,
                                                     const std::vector<unsigned int>& team) {
    // Empty entries are kept so that positions stay predictable: partner p is at p and team slot t
    // at partners.size() + t. With 3 partners, team slot 1 is index 4, and that is the
    // replacedIndex to pass to HasSamePvpId.
    std::vector<long long> ids(partners.begin(), partners.end());
    ids.insert(ids.end(), team.begin(), team.end());
    return ids;
}

namespace {
constexpr int kFightingType = 1;
constexpr float kTitlePanelSlide = 0.35f;
constexpr int kSlideFromLeft = 1;
}  // namespace

std::vector<unsigned int> CCTeamRules::ShowPickerGrid(MenuManger* manager, CCGameMenu* menu, int sort,
                                                      int board, size_t skip) {
    return ShowGrid(manager, menu, sort, board, skip, true,
                    [](const SUserGeneralInfo& g) { return g.m_nType == kFightingType && !g.m_byPartner; });
}

std::vector<unsigned int> CCTeamRules::ShowPickerGrid(
    MenuManger* manager, CCGameMenu* menu, int sort, int board, size_t skip,
    const std::function<bool(const SUserGeneralInfo&)>& keep) {
    return ShowGrid(manager, menu, sort, board, skip, false, keep);
}

std::vector<unsigned int> CCTeamRules::ShowGrid(MenuManger* manager, CCGameMenu* menu, int sort, int board,
                                                size_t skip, bool withEmpty,
                                                const std::function<bool(const SUserGeneralInfo&)>& keep) {
    std::vector<unsigned int> shown;
    CCBagList* bag = manager ? manager->GetBagList() : nullptr;
    if (!bag) return shown;
    bag->OnSetMenu(menu, "");
    bag->OnShow(sort, board);
    std::vector<CCGeneralGridButton*> kept;
    const std::vector<CCGeneralGridButton*>& buttons = bag->GetButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The index i addresses the button, its bag id and its general alike, so it is used only
        // after OnShow has laid the list out.
        const unsigned int bagId = bag->GetBagIdOf(i);
        const SUserGeneralInfo* general = bag->GetGeneralOf(i);
        // An id of 0 is an empty place and depends on withEmpty alone. Any other id needs a
        // general before keep is called, so keep never receives a missing one.
        const bool show = i >= skip && (bagId == 0 ? withEmpty : general && keep(*general));
        if (!show) {
            buttons[i]->OnHide();
            continue;
        }
        kept.push_back(buttons[i]);
        // Empty places are kept as buttons but add no id. Kept buttons with ids 0, 7 and 9 answer
        // {7, 9}, so an index into the answer is not a button index.
        if (bagId != 0) shown.push_back(bagId);
    }
    // The list shows the kept buttons in its band as it lays them out, and the others as they scroll in.
    if (CCMenuButtonList* list = manager->GetMenuList()) {
        // The old buttons go even when nothing was kept, otherwise the previous picker's buttons
        // would stay in the list.
        list->RemoveOldButton();
        if (!kept.empty()) list->InitListButton(kept, false);
    }
    return shown;
}

void CCTeamRules::HidePickerGrid(MenuManger* manager) {
    if (!manager) return;
    if (CCMenuButtonList* list = manager->GetMenuList()) list->RemoveOldButton();
    if (CCBagList* bag = manager->GetBagList()) bag->OnHide();
}

unsigned int CCTeamRules::GridBagId(MenuManger* manager, const void* sender) {
    CCBagList* bag = manager && sender ? manager->GetBagList() : nullptr;
    CCGeneralGridButton* button = bag ? bag->Find(sender) : nullptr;
    const SUserBagGeneralInfo* entry = button ? bag->FindInfo(button) : nullptr;
    // The sign is tested before the cast, since a bag id of -1 would turn into 4294967295 and pass
    // for a real one.
    return entry && entry->m_pGeneral && entry->m_pGeneral->m_nBagId > 0
               ? static_cast<unsigned int>(entry->m_pGeneral->m_nBagId)
               : 0;
}

CCMenuAnime* CCTeamRules::MakeTitle(MenuManger* manager, const std::string& sheet, const std::string& frame,
                                    float dy) {
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuAnime* title = layer ? CCMenuAnime::create(sheet, frame, layer, false) : nullptr;
    if (!title) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const CCMenuAnime* panel = manager->GetTitlePanel();
    if (panel) {
        // The x is the panel's home, not its current place, so a title made during the panel's
        // slide still lands correctly. With a panel height of 200, a dy of 0.1 puts the title 20
        // above the panel's y.
        title->SetPosition(manager->GetTitlePanelX(), panel->GetPositionY() + dy * panel->GetHeight());
    } else {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
    }
    title->OnHide();
    return title;
}

CCMenuTopButton* CCTeamRules::MakeReturn(MenuManger* manager, CCGameMenu* menu, const std::string& sheet,
                                         const std::string& frame, const std::string& target) {
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuTopButton* button = layer ? CCMenuTopButton::create(sheet, frame, layer) : nullptr;
    if (!button) return nullptr;
    button->OnInit(menu, target);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const CCMenuAnime* panel = manager->GetTitlePanel();
    // With a home x of 400 and a panel width of 500, the button stands at 400 - 200 = 200. Without
    // a panel it falls back to fractions of the window.
    const float x = panel ? manager->GetTitlePanelX() + panel->GetWidth() * -0.4f : win.width * 0.1f;
    const float y = panel ? panel->GetPositionY() + panel->GetHeight() * 0.09f : win.height * 0.9f;
    button->SetPosition(x, y);
    button->OnHide();
    return button;
}

void CCTeamRules::SlideTitlePanelIn(MenuManger* manager) {
    CCMenuAnime* panel = manager ? manager->GetTitlePanel() : nullptr;
    if (!panel) return;
    panel->OnShow();
    panel->OnButtonElasticMoveInX(kTitlePanelSlide, manager->GetTitlePanelX(), kSlideFromLeft);
}

void CCTeamRules::HideTitlePanel(MenuManger* manager) {
    CCMenuAnime* panel = manager ? manager->GetTitlePanel() : nullptr;
    if (!panel) return;
    // The slide is stopped before hiding, so that it does not go on moving a hidden panel.
    panel->StopMoveInAction();
    panel->OnHide();
}

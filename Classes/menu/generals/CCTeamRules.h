// The rules that the team editor and the partner menu share: generals are found by bag id in the player's
// bag at each use (a bag refresh leaves nothing dangling), and no two generals with one duel id
// ("PvP_ID") stand together in the current team and the partner list. Also the pieces of screen that the
// party menus share: the pickers' grid, the title and return button on the title panel.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CCGameMenu;
class CCMenuAnime;
class CCMenuTopButton;
class MenuManger;
struct SUserGeneralInfo;

class CCTeamRules {
public:
    // The general of a bag id in the player's bag; null for 0, negative and unknown ids.
    static SUserGeneralInfo* FindGeneral(long long bagId);
    // True when a general of `ids` (walked in order, ids <= 0 and unknown ids skipped) has the duel id
    // `pvpId`. The entry at `replacedIndex` is the one the new general takes the place of and is left out;
    // every other entry is checked, so a match after the replaced one still counts.
    static bool HasSamePvpId(const std::vector<long long>& ids, int pvpId, int replacedIndex);
    // The partners, then the ids of a team, as one list for HasSamePvpId.
    static std::vector<long long> PartnersThenTeam(const std::vector<int>& partners,
                                                   const std::vector<unsigned int>& team);

    // The pickers' grid: the shared bag list is handed to `menu` (empty target) and laid out in sort order
    // with board `board` first; the first `skip` buttons and those showing a general that is not a
    // fighting general or is a partner are hidden, the rest (empty places included) go into the shared
    // scrolling list. Answers the bag ids shown, in list order.
    static std::vector<unsigned int> ShowPickerGrid(MenuManger* manager, CCGameMenu* menu, int sort,
                                                    int board, size_t skip);
    // The same with the picker's own rule for the generals it shows; no empty places.
    static std::vector<unsigned int> ShowPickerGrid(MenuManger* manager, CCGameMenu* menu, int sort,
                                                    int board, size_t skip,
                                                    const std::function<bool(const SUserGeneralInfo&)>& keep);
    // Empties the shared scrolling list and hides the bag's buttons.
    static void HidePickerGrid(MenuManger* manager);
    // The bag id shown by `sender` when it is one of the bag's grid buttons with a general, else 0.
    static unsigned int GridBagId(MenuManger* manager, const void* sender);

    // A hidden title picture over the manager's title panel, `dy` of the panel's height above its place.
    static CCMenuAnime* MakeTitle(MenuManger* manager, const std::string& sheet, const std::string& frame,
                                  float dy);
    // A hidden return button of `menu` at -0.4 and 0.09 of the title panel's width and height.
    static CCMenuTopButton* MakeReturn(MenuManger* manager, CCGameMenu* menu, const std::string& sheet,
                                       const std::string& frame, const std::string& target);
    // Shows the title panel and slides it in from the left edge to its home (0.35 s).
    static void SlideTitlePanelIn(MenuManger* manager);
    // Stops the title panel's slide and hides it.
    static void HideTitlePanel(MenuManger* manager);

private:
    static std::vector<unsigned int> ShowGrid(MenuManger* manager, CCGameMenu* menu, int sort, int board,
                                              size_t skip, bool withEmpty,
                                              const std::function<bool(const SUserGeneralInfo&)>& keep);
};

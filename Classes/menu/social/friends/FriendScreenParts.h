// Parts the friend screens share: the title and back button in the manager's title panel, the sort button
// in the manager's menu back, and the title panel's slide.
#pragma once
#include <string>

class CCGameMenu;
class CCMenuSortButton;
class CCMenuTopButton;
class CCMenuTopTitle;
class MenuManger;

namespace friend_parts {

constexpr const char* kSheet = "MainFriend";

// The title picture of "MainFriend" and the "MainUI" back button (at -0.4 and 0.09 of the panel's size)
// under their keys in the title panel; null where a part cannot be set up.
void MakeTitle(CCGameMenu* menu, const std::string& frame, const std::string& titleKey,
               const std::string& backKey, const std::string& backTarget, CCMenuTopTitle*& title,
               CCMenuTopButton*& back);
// The same with the title picture taken from another sheet.
void MakeTitle(CCGameMenu* menu, const std::string& sheet, const std::string& frame,
               const std::string& titleKey, const std::string& backKey, const std::string& backTarget,
               CCMenuTopTitle*& title, CCMenuTopButton*& back);
// The sort button with the first sort picture, in the menu back at 0.325 of its width, under the key.
CCMenuSortButton* MakeSortButton(CCGameMenu* menu, const std::string& key);
// Shows the title panel sliding in from the left edge, or stops and hides it.
void ShowTitlePanel(MenuManger* manager, bool show);

}  // namespace friend_parts

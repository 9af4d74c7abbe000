// The list entries of the hub menus built from a menu-entry table ("MenuOther", "MenuFriend"): a framed
// row with a shadowed label that opens the row's target menu.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CCListButton;
class CCMenuTopTitle;
class CCPaperStageButton;
class CMenuTable;
class CResTable;
class MenuManger;

namespace social_entries {

constexpr float kLabelSize = 32;

// The rows in ascending order of their numeric id (a plain text order would put "10" before "2").
std::vector<const CMenuTable*> RowsInOrder(const CResTable& table);

// An entry parked off-screen for the owner menu id, with its "Word" label: the text in the language's font,
// boxed to the entry (or to a plain 180 x 32 box), in the hub colours. Null without a layer or picture.
CCPaperStageButton* Create(MenuManger* manager, const std::string& ownerId, const std::string& text,
                           const std::string& targetId, bool change, bool fitToButton);
// The same entry on another picture, its label in the given box.
CCPaperStageButton* Create(MenuManger* manager, const std::string& sheet, const std::string& frame,
                           const engine::Size& labelBox, const std::string& ownerId, const std::string& text,
                           const std::string& targetId, bool change);

// Shows or hides the entries and their labels.
void Show(const std::vector<CCListButton*>& entries, bool show);

// A hub menu shown or hidden: its title, its entries and the manager's title panel (sliding in on show).
void ShowHub(MenuManger* manager, CCMenuTopTitle* title, const std::vector<CCListButton*>& entries,
             bool show);

// The debug outlines of the entries' labels.
void DrawWordRects(const std::vector<CCListButton*>& entries);

}  // namespace social_entries

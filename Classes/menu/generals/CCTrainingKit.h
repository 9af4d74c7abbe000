// What the three training screens (strengthen, rebirth, practice) share: their tab strip with its level
// gates and tab switches, the success flash with "LevelUp" followed by the rising gains, and the removal of
// generals that the server took from the bag.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CCGameMenu;
class CCMenuAnime;
class CCMenuClickButton;
class MenuManger;
class UITable;

class CCTrainingKit {
public:
    static constexpr const char* kLevelUpSound = "LevelUp";
    static constexpr int kRisingTextZ = 1000;
    static constexpr float kTableX = -0.05f, kTableY = 0.575f;  // of the window, from its centre

    // The strip on the manager's layer 15 with the three tabs ("MainPractice" sheet); null without the
    // layer or its pictures. Hidden until ShowTable.
    static UITable* CreateTable(CCGameMenu* menu, MenuManger* manager);
    // Shows the strip with tab `current` (1 to 3) selected and the level gates of the player's level.
    static void ShowTable(UITable* table, int current);
    // A release on one of the strip's tabs: the general of the tab's screen is emptied and that screen is
    // opened (a menu's own tab rebuilds it). True when the sender was a tab, gray ones included.
    static bool OnTab(CCGameMenu* menu, UITable* table, const void* sender);

    // A hidden button of `menu` on the manager's layer 15 at (x, y) of the window from its centre; its
    // release switches to `target`, or runs the menu's OnEnded without one. Null without the layer or its
    // picture.
    static CCMenuClickButton* CreateButton(CCGameMenu* menu, const std::string& sheet,
                                           const std::string& frame, float x, float y,
                                           const std::string& target = "");
    // The back button to "PARTY" over the title panel.
    static CCMenuClickButton* CreateReturn(CCGameMenu* menu);

    // A hidden success picture on the manager's layer 15; null without the layer.
    static CCMenuAnime* CreateFlash(MenuManger* manager, const std::string& sheet, const std::string& frame);
    // The success flash at the centre of the window, with "LevelUp" when `sound`; at its end `done` runs.
    static void RunFlash(CCMenuAnime* picture, bool sound, std::function<void()> done);
    // The pairs of (style, text) rise from `at` on the manager's layer 15; the list is emptied.
    static void RunRisingTexts(MenuManger* manager, std::vector<std::string>& texts, const engine::Point& at);

    // Deletes the generals of these bag ids through the shared bag list (or from the player's bag when the
    // manager has none); the teams are rebuilt so that nothing points at a deleted general.
    static void RemoveFromBag(MenuManger* manager, const std::vector<unsigned>& bagIds);
};

// What the three training screens (strengthen, rebirth, practice) share: their tab strip with its level
// gates and tab switches, their panel with the pictures, numbers, texts, heads and touch areas placed on it,
// blinking and red tints, the success flash with "LevelUp" followed by the rising gains, and the removal of
// generals that the server took from the bag.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCEmptyChangeMenuButton;
class CCFontShadowEx;
class CCGameLayer;
class CCGameMenu;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CCTransform;
class CItemIcon;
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

    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr float kTintSeconds = 0.8f;

    // The number fonts: "MainNum" for money and exp, "MainPowerNum" for levels and values.
    static SLabelAtlasInfo MoneyFont();
    static SLabelAtlasInfo PowerFont();

    // The screen's panel, hidden, on the manager's layer 15 at (x, y) of the window from its centre. Every
    // widget below is a keyed child of it (deleted with it) placed at (x, y) of its size from its centre,
    // so hiding the panel hides them all; each stays hidden until shown itself.
    static CCMenuAnime* CreatePanel(MenuManger* manager, const std::string& sheet, const std::string& frame,
                                    float x, float y);
    // `child` under `key` at (x, y) of the panel's size with local z `z`, then hidden. Null, and the child
    // deleted, without a panel or when the key is taken.
    template <class T>
    static T* Put(CCTransform* panel, const std::string& key, T* child, float x, float y, int z = 0) {
        if (!Attach(panel, key, child, x, y, z)) {
            delete child;
            return nullptr;
        }
        child->OnHide();
        return child;
    }
    // Shows or hides any widget; a null one is skipped.
    template <class T>
    static void Show(T* widget, bool shown) {
        if (!widget) return;
        if (shown)
            widget->OnShow();
        else
            widget->OnHide();
    }

    static CCGameLayer* Layer(MenuManger* manager, int priority);
    // The render y of a label or text as it stands when shown (hidden ones lie kHideOffset above it).
    static float ShownY(const CCTransform& widget, bool shown);
    // A picture on the layer of `priority` (15 or 10).
    static CCMenuAnime* CreatePicture(CCTransform* panel, MenuManger* manager, const std::string& key,
                                      const std::string& sheet, const std::string& frame, float x, float y,
                                      int z = 0, int priority = 15);
    // A button of `menu`; its release switches to `target`, or runs the menu's OnEnded without one.
    static CCMenuClickButton* CreateButton(CCTransform* panel, CCGameMenu* menu, const std::string& key,
                                           const std::string& sheet, const std::string& frame, float x,
                                           float y, const std::string& target = "");
    // An invisible touch area of `size` whose release runs the menu's OnEnded.
    static CCEmptyChangeMenuButton* CreateArea(CCTransform* panel, CCGameMenu* menu, const std::string& key,
                                               const engine::Size& size, float x, float y, int z = 0,
                                               int priority = 15);
    static CCLabelAtlasNumber* CreateNumber(CCTransform* panel, MenuManger* manager, const std::string& key,
                                            const SLabelAtlasInfo& font, int digits, float x, float y);
    // A shadowed text in the language table's font, centred in its box.
    static CCFontShadowEx* CreateText(CCTransform* panel, MenuManger* manager, const std::string& key,
                                      float fontSize, const engine::Size& box, float x, float y);
    // A general portrait whose release runs the menu's OnSelect and OnEnded.
    static CCGeneralHeadButton* CreateHead(CCTransform* panel, CCGameMenu* menu, const std::string& key,
                                           float x, float y, int z = 0);
    // The icon of a reward item with its numbers, on the layer 10.
    static CItemIcon* CreateItemIcon(CCTransform* panel, MenuManger* manager, const std::string& key,
                                     const std::string& itemId, float x, float y);
    // A full-window touch area on the layer 10 that takes every touch while shown.
    static CCEmptyChangeMenuButton* CreateBlocker(MenuManger* manager);

    // Shows the picture blinking endlessly (fade `seconds` in and out, `pause` between), or stops the
    // blinking and hides it.
    static void Blink(CCMenuAnime* picture, bool on, float seconds = kBlinkSeconds, float pause = 0);
    // The number tints red and back endlessly (0.8 s each way), or stops and is white again.
    static void TintRed(CCLabelAtlasNumber* number, bool on);
    static bool IsTinting(const CCLabelAtlasNumber* number);
    // The back button to "PARTY" over the title panel.
    static CCMenuClickButton* CreateReturn(CCGameMenu* menu);

    // A hidden success picture on the manager's layer 15; null without the layer.
    static CCMenuAnime* CreateFlash(MenuManger* manager, const std::string& sheet, const std::string& frame);
    // The success flash at the centre of the window, with "LevelUp" when `sound`; at its end `done` runs.
    static void RunFlash(CCMenuAnime* picture, bool sound, std::function<void()> done,
                         std::function<void()> duringFade = nullptr);
    // The pairs of (style, text) rise from `at` on the manager's layer 15; the list is emptied.
    static void RunRisingTexts(MenuManger* manager, std::vector<std::string>& texts, const engine::Point& at);

    // Deletes the generals of these bag ids through the shared bag list (or from the player's bag when the
    // manager has none); the teams are rebuilt so that nothing points at a deleted general.
    static void RemoveFromBag(MenuManger* manager, const std::vector<unsigned>& bagIds);

    // `child` under `key` at (x, y) of the panel's size with local z `z`; false when there is no panel or
    // the key is taken (the child is then still the caller's).
    static bool Attach(CCTransform* panel, const std::string& key, CCTransform* child, float x, float y,
                       int z);
};

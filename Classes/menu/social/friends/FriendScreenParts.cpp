/*
 * Builds the shared widgets of the friend screens from the menu's manager and slides the title
 * panel in and out. The makers look up the layer at EPRIORITY_UI_15 and the panel that takes the
 * part, create the part, hand it to Keep under the caller's key and then place it by fractions of
 * that panel's size. A missing manager, layer or panel makes a function return before it creates
 * or moves anything.
 */
#include "menu/social/friends/FriendScreenParts.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"

using popup_parts::Keep;

namespace friend_parts {
namespace {
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size
constexpr float kSortX = 0.325f;                 // of the menu back's width
constexpr float kSortY = 0.3f;                   // of the menu back's height: under the user bar
constexpr float kSlide = 0.35f;
}  // namespace

void MakeTitle(CCGameMenu* menu, const std::string& frame, const std::string& titleKey,
               const std::string& backKey, const std::string& backTarget, CCMenuTopTitle*& title,
               CCMenuTopButton*& back) {
    MakeTitle(menu, kSheet, frame, titleKey, backKey, backTarget, title, back);
}

void MakeTitle(CCGameMenu* menu, const std::string& sheet, const std::string& frame,
               const std::string& titleKey, const std::string& backKey, const std::string& backTarget,
               CCMenuTopTitle*& title, CCMenuTopButton*& back) {
    MenuManger* manager = menu ? menu->GetMenuManger() : nullptr;
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuAnime* titles = manager ? manager->GetTitlePanel() : nullptr;
    // On this early return title and back keep the values they came in with, so a caller should
    // start them as null.
    if (!layer || !titles) return;
    title = Keep(titles, titleKey, CCMenuTopTitle::create(sheet, frame, layer));
    back = Keep(titles, backKey, CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
    if (back) {
        back->OnInit(menu, backTarget);
        // On a panel 500 wide and 100 high the button lands at (-200, 9) in local coordinates.
        back->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
    }
}

CCMenuSortButton* MakeSortButton(CCGameMenu* menu, const std::string& key) {
    MenuManger* manager = menu ? menu->GetMenuManger() : nullptr;
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCTransform* back = manager ? manager->GetMenuBack() : nullptr;
    if (!layer || !back) return nullptr;
    CCMenuSortButton* sort =
        Keep(back, key, CCMenuSortButton::create("MainUI", "FrameButtonQuality.png", layer));
    if (sort) {
        sort->OnInit(menu, "");
        sort->SetLocalPos(kSortX * back->GetWidth(), kSortY * back->GetHeight());
    }
    return sort;
}

void ShowTitlePanel(MenuManger* manager, bool show) {
    CCMenuAnime* titles = manager ? manager->GetTitlePanel() : nullptr;
    if (!titles) return;
    if (show) {
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, manager->GetTitlePanelX(), 1);
    } else {
        // A slide may still be running when the screen is left, so it is stopped before the panel
        // is hidden.
        titles->StopMoveInAction();
        titles->OnHide();
    }
}

}  // namespace friend_parts

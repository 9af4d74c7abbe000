// The sort button of a list menu: a release asks the owner for the next sort order.
#pragma once
#include "foundation/tables/SMenuResources.h"
#include "menu/buttons/CCMenuTopButton.h"

class CCMenuSortButton : public CCMenuTopButton {
public:
    static CCMenuSortButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    void OnEnded() override;
    // Shows the picture of the current order; a hidden button keeps its old picture.
    void OnChangeRes(const SMenuResources& picture);
};

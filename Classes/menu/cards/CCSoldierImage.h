// A soldier's picture as an image button (no screen creates it).
#pragma once
#include "foundation/tables/SMenuResources.h"
#include "ui/pictures/CCMenuAnime.h"

class CCSoldierImage : public CCMenuAnime {
public:
    static CCSoldierImage* create(const SMenuResources& picture, CCGameLayer* layer);  // null when empty
    void SetImage(const SMenuResources& picture);
};

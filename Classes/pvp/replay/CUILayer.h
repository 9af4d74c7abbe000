// The duel replay's buttons and result banner: fast and skip while playing, replay and exit once ended.
#pragma once
#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuItemSprite;
}  // namespace engine

class CBattleVeil;

class CUILayer : public engine::Layer {
public:
    enum State { kPlaying = 0, kEnded = 1 };
    enum Tag { kTagMenu = 0, kTagVictory = 3, kTagDefeat = 4 };
    enum ItemTag { kItemFast = 0, kItemFastOn = 1, kItemSkip = 2, kItemReplay = 3, kItemExit = 4 };
    static constexpr float kFastScale = 5;
    static constexpr float kButtonInset = 170;
    static constexpr float kTallButtonY = 100;

    static CUILayer* create();
    bool init() override;

    void SetUI(int state);
    void fastSpeed();
    engine::Node* getElement(int tag) const { return getChildByTag(tag); }
    engine::MenuItemSprite* getItem(int tag) const;
    CBattleVeil* getBanner(bool won) const;
};

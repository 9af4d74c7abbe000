// The versus intermission of the duel replay: a flash, a grey backdrop and the two generals' portraits,
// which slide in for a new general and stay where they are for one that fights on.
#pragma once
#include "engine/Layer.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class CPopLayer : public engine::Layer {
public:
    enum Tag { kTagBackdrop = 0, kTagFlash = 1, kTagOwnPortrait = 2, kTagOppPortrait = 3 };
    static constexpr float kOffScreen = 100;  // how far outside the window a new portrait starts
    static constexpr float kDrop = 200;       // the portraits stand this far below the right target

    static CPopLayer* create();
    ~CPopLayer() override;
    bool init() override;

    void ShowVs();  // holds twice: once for each portrait
    void HideVs();  // reports at once
    void Reset();   // hides everything without reporting
    void createVs(engine::Sprite* portrait, bool own);

    engine::Sprite* getPortrait(bool own) const { return own ? m_pOwn : m_pOpp; }
    const engine::Point& getTarget(bool own) const { return own ? m_left : m_right; }

private:
    void HideAll();

    engine::Sprite* m_pOwn = nullptr;
    engine::Sprite* m_pOpp = nullptr;
    engine::Point m_left, m_right;
    engine::Animation* m_pFlash = nullptr;
};

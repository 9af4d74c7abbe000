// The duel replay scene: replays the server-decided duel as a storyboard of steps played by BattlePlayer,
// on engine actions alone (no per-frame update of its own, no packets).
#pragma once
#include "engine/Layer.h"

namespace engine {
class Animation;
}

class CBattleLayer;
class CPopLayer;
class CUILayer;

class CPVPScene : public engine::Scene {
public:
    enum Tag { kTagBlack = 0, kTagBattle = 1, kTagPop = 2, kTagUI = 3 };
    enum Effect { kEffAttack = 0, kEffCrit, kEffSlay, kEffStalemate, kEffCount };
    static const char* const kMusicRow;  // the animation row naming the music

    static engine::Scene* scene();  // a new replay scene, as the transition scene asks for one
    static CPVPScene* create();
    ~CPVPScene() override;
    bool init() override;
    void initLayer();
    void initPlayer();  // builds the storyboard

    CBattleLayer* getBattleLayer() const;
    CPopLayer* getPopLayer() const;
    CUILayer* getUILayer() const;
    engine::Animation* getEffect(int effect) const;

private:
    engine::Animation* m_pEffects[kEffCount] = {};
};

// The duel replay's battle layer: the two fighter cards, the two team panels and the hit effects. Its
// storyboard operations read the current round and attack from PVPManager and the fight from
// PVPInfoManager; the attacker of an attack is the player when the model says so, the defender the other.
#pragma once
#include "engine/Layer.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class CBattleInfo;
class CBattleRole;

class CBattleLayer : public engine::Layer {
public:
    enum Tag {
        kTagOwnRole = 0,
        kTagOwnInfo = 1,
        kTagOppRole = 2,
        kTagOppInfo = 3,
        kTagKill = 4,
        kTagAttack = 5,
        kTagCrit = 6,
        kTagSlay = 7,
        kTagStalemate = 8,
    };
    static constexpr int kTeamSize = 6;

    static CBattleLayer* create();
    ~CBattleLayer() override;
    bool init() override;
    void initInfo();  // each panel's names and stars from the fight model

    // The effect animations the scene built once (attack, critical, slay, stalemate); retained here.
    void SetEffects(engine::Animation* attack, engine::Animation* crit, engine::Animation* slay,
                    engine::Animation* stalemate);

    // Storyboard operations.
    void Start();
    void Attack();
    void Eff_Att();
    void Eff_Crit();
    void Eff_Slay();
    void Hurt();
    void ShowHurtValue();
    void ReduceHp();
    void DoAttackEnd();
    void Die();
    void Eff_Kill();
    void FightEnd();
    void Eff_Stalemate();
    void RunBack();
    void Run();
    void Stalemate() {}
    void HideAni();
    void DoStart();
    void DoEnd();

    CBattleRole* getRole(bool own) const { return own ? m_pOwnRole : m_pOppRole; }
    CBattleInfo* getInfo(bool own) const { return own ? m_pOwnInfo : m_pOppInfo; }
    engine::Sprite* getEffect(int tag) const;
    const engine::Point& getRolePoint(bool own) const { return own ? m_ownPoint : m_oppPoint; }

private:
    bool OwnAttacks() const;
    void PlayEffect(int tag, engine::Animation* animation, const engine::Point& at, const char* sound);
    void Hold(float seconds);  // the layer waits, holding the step

    CBattleRole* m_pOwnRole = nullptr;
    CBattleRole* m_pOppRole = nullptr;
    CBattleInfo* m_pOwnInfo = nullptr;
    CBattleInfo* m_pOppInfo = nullptr;
    engine::Point m_ownPoint, m_oppPoint;
    engine::Animation* m_pAttack = nullptr;
    engine::Animation* m_pCrit = nullptr;
    engine::Animation* m_pSlay = nullptr;
    engine::Animation* m_pStalemate = nullptr;
    engine::Animation* m_pKill = nullptr;
};

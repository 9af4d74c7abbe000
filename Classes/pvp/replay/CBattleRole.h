// One fighter card of the duel replay: frame, name and level, health bar, hurt number and the general's
// picture. Role 0 is the player's (left, mirrored), role 1 the opponent's (right). The storyboard's
// operations that start actions hold the sequencer's step until they end.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class ProgressTimer;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CBattleRole : public engine::Node {
public:
    enum Tag { kTagFrame = 0, kTagPicture = 1, kTagHp = 2, kTagHurt = 3 };
    enum Role { kLeft = 0, kRight = 1 };
    static const engine::Point kPicturePoint;  // (0, -50)

    // Null when the node cannot be initialised. `picture` is the first general's full picture (may be null).
    static CBattleRole* create(int role, const std::string& name, int level, engine::SpriteFrame* picture);
    bool init(int role, const std::string& name, int level, engine::SpriteFrame* picture);

    const engine::Size& getSize() const { return m_size; }
    int getRole() const { return m_nRole; }

    void Reset();
    void SetGeneral(engine::SpriteFrame* frame);  // nothing for a missing frame
    void Attack(bool flag);                       // lunge toward the other card and back; holds
    void Crit(bool flag) { Attack(flag); }
    void Slay(bool flag) { Attack(flag); }
    void Hurt();                                           // tint and shake; holds
    void ShowHurtValue(int round, int attack, bool flag);  // the damage rises and fades; holds
    void ReduceHp(float fraction);  // the bar runs to the fraction (limited to 0..1); holds
    void Die();                     // the picture fades out; holds
    void Run();                     // a short dash toward the centre; holds
    void RunBack();                 // the picture stops and goes back to its place
    void Slalemate();               // the picture shakes until stopped; reports at once
    void Stalemate() {}

    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::ProgressTimer* getHpBar() const { return m_pHp; }
    engine::LabelAtlas* getHurtNumber() const { return m_pHurt; }
    engine::LabelTTF* getNameLabel() const { return m_pName; }
    engine::LabelAtlas* getLevelNumber() const { return m_pLevel; }
    const engine::Point& getHurtRest() const { return m_hurtRest; }

private:
    CBattleRole() = default;
    bool left() const { return m_nRole == kLeft; }
    float Toward() const { return m_nRole == kRight ? 1.0f : -1.0f; }  // the lunge's first direction

    int m_nRole = kLeft;
    engine::Size m_size;
    engine::Sprite* m_pPicture = nullptr;
    engine::ProgressTimer* m_pHp = nullptr;
    engine::LabelAtlas* m_pHurt = nullptr;
    engine::LabelTTF* m_pName = nullptr;
    engine::LabelAtlas* m_pLevel = nullptr;
    engine::Point m_hurtRest{100, 100};
    engine::Color3B m_pictureColour{255, 255, 255};
};

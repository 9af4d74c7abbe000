// A duel general's picture with its attack and health texts beside it, each coloured by the kind of value.
#pragma once
#include <string>

#include "engine/Sprite.h"

namespace engine {
class LabelTTF;
}

class CPVPGeneral : public engine::Sprite {
public:
    enum VALUE_TYPE { NORMAL = 1, BUFF = 2, HURT = 3 };
    enum Tag { kTagAttack = 0, kTagHp = 1 };
    static const engine::Color3B NORMAL_COL;  // (255, 255, 255)
    static const engine::Color3B BUFF_COL;    // (0, 255, 0)
    static const engine::Color3B HURT_COL;    // (255, 0, 0)

    // Null for a missing frame.
    static CPVPGeneral* create(engine::SpriteFrame* frame);
    bool initWithFrame(engine::SpriteFrame* frame);

    void setAttack(const std::string& text);
    void setHp(const std::string& text);
    void setAttackType(int type);
    void setHpType(int type);
    void setInfoVisible(bool shown);
    void reset();  // both texts shown, opaque, unscaled, unrotated

    engine::LabelTTF* getAttackLabel() const { return m_pAttack; }
    engine::LabelTTF* getHpLabel() const { return m_pHp; }
    static const engine::Color3B& ColourOf(int type);

private:
    CPVPGeneral() = default;
    engine::LabelTTF* m_pAttack = nullptr;
    engine::LabelTTF* m_pHp = nullptr;
};

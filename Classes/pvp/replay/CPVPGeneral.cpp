/*
 * Shows a general's picture with two text labels as its children, so the texts move with the
 * picture. initWithFrame sizes and places the labels from the picture's size, and the setters
 * later change only their text, colour or visibility. The setters use the labels unchecked, so
 * they need an initialised object, which create guarantees.
 */
#include "pvp/replay/CPVPGeneral.h"

#include "engine/Label.h"
#include "foundation/CCLanguageInfo.h"

namespace {
constexpr float kFont = 24;
constexpr int kZOrder = 1;
}  // namespace

const engine::Color3B CPVPGeneral::NORMAL_COL(255, 255, 255);
const engine::Color3B CPVPGeneral::BUFF_COL(0, 255, 0);
const engine::Color3B CPVPGeneral::HURT_COL(255, 0, 0);

CPVPGeneral* CPVPGeneral::create(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* general = new CPVPGeneral();
    if (!general->initWithFrame(frame)) {
        delete general;
        return nullptr;
    }
    general->autorelease();
    return general;
}

bool CPVPGeneral::initWithFrame(engine::SpriteFrame* frame) {
    if (!initWithSpriteFrame(frame)) return false;
    setZOrder(kZOrder);
    const engine::Size size = getContentSize();
    // For a picture of 100 by 200 the text box is 200 by 100, with attack at (-100, 100) and
    // health at (-100, -100) in the picture's own coordinates.
    const engine::Size box(size.width * 2, size.height / 2);
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    m_pAttack = engine::LabelTTF::create("att:123", font, kFont, box, engine::TextHAlignment::Left);
    m_pAttack->setPosition(-size.width, size.height / 2);
    addChild(m_pAttack, 0, kTagAttack);
    m_pHp = engine::LabelTTF::create("hp:321", font, kFont, box, engine::TextHAlignment::Left);
    m_pHp->setPosition(-size.width, -size.height / 2);
    addChild(m_pHp, 0, kTagHp);
    return true;
}

const engine::Color3B& CPVPGeneral::ColourOf(int type) {
    switch (type) {
        case NORMAL:
            return NORMAL_COL;
        case BUFF:
            return BUFF_COL;
        // HURT falls here together with every value outside the enum, so an unknown type such as 0
        // shows red.
        default:
            return HURT_COL;
    }
}

void CPVPGeneral::setAttack(const std::string& text) {
    m_pAttack->setString(text);
}

void CPVPGeneral::setHp(const std::string& text) {
    m_pHp->setString(text);
}

void CPVPGeneral::setAttackType(int type) {
    m_pAttack->setColor(ColourOf(type));
}

void CPVPGeneral::setHpType(int type) {
    m_pHp->setColor(ColourOf(type));
}

// Hides or shows only the two texts; the picture itself stays as it is.
void CPVPGeneral::setInfoVisible(bool shown) {
    m_pAttack->setVisible(shown);
    m_pHp->setVisible(shown);
}

// Undoes what actions may have done to the labels between uses. Text and colour are kept, so a
// label left red stays red until its type is set again.
void CPVPGeneral::reset() {
    for (engine::LabelTTF* label : {m_pAttack, m_pHp}) {
        label->setVisible(true);
        label->setOpacity(255);
        label->setScale(1);
        label->setRotation(0);
    }
}

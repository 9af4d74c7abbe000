/*
 * Builds a team panel from a background, up to five rows of name and star, and the power drawn
 * with bitmap digits, then greys names from the top as generals fall. Rows are found again by
 * child tag, so SetInfo, Die and DoEnd keep no label pointers. The team may be larger than the
 * rows: deaths are counted over the whole team, while only the rows that exist are coloured.
 */
#include "pvp/replay/CBattleInfo.h"

#include <algorithm>
#include <cstdio>

#include "pvp/replay/PvpArt.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CCLanguageInfo.h"

namespace {
const char* const kBackground = "DuelFrameBottom.png";
const char* const kStarSheet = "BagIcon";
const char* const kStarFrame = "MainBagButtonS%d.png";
const char* const kPowerMap = "BattlePowerNum.png";
// Cells 0 to 2 of the map, addressed from '0', form the caption. The value label addresses the
// same image from '-', three characters before '0', so its digits start at cell 3.
const char* const kPowerCaption = "012";
constexpr int kMaxStar = 6;
constexpr float kNameFont = 24;
const engine::Size kNameBox(128, 32);
constexpr unsigned kPowerCellW = 20, kPowerCellH = 22;
const float kRowY[CBattleInfo::kMaxRows] = {0.393f, 0.238f, 0.089f, -0.06f, -0.208f};
constexpr int kZBack = 1, kZRow = 2;
}  // namespace

const engine::Color3B CBattleInfo::COL_ALIVE(255, 255, 0);
const engine::Color3B CBattleInfo::COL_DEAD(166, 166, 166);

CBattleInfo* CBattleInfo::create(int n, const std::string& power) {
    auto* node = new CBattleInfo();
    if (!node->init(n, power)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CBattleInfo::init(int n, const std::string& power) {
    if (!engine::Node::init()) return false;
    m_nCount = std::max(n, 0);
    m_nRows = std::min(m_nCount, kMaxRows);
    m_nAlive = m_nRows;
    engine::Sprite* back = PvpArt::MakeSprite("", kBackground);
    addChild(back, kZBack, 0);
    m_size = back->getContentSize();
    const float w = m_size.width, h = m_size.height;
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    for (int i = 0; i < m_nRows; ++i) {
        engine::LabelTTF* name =
            engine::LabelTTF::create("", font, kNameFont, kNameBox, engine::TextHAlignment::Left);
        name->setColor(COL_ALIVE);
        name->setPosition(0.1f * w, kRowY[i] * h);
        addChild(name, kZRow, getNameTagFromIndex(i));
        // Star 1 only fills the sprite; the icon stays hidden until SetInfo gets a star in range.
        engine::Sprite* star = PvpArt::MakeSprite(kStarSheet, getStarResName(1));
        star->setVisible(false);
        star->setPosition(-0.285f * w, kRowY[i] * h);
        addChild(star, kZRow, getStarTagFromIndex(i));
    }
    engine::LabelAtlas* caption =
        engine::LabelAtlas::create(kPowerCaption, kPowerMap, kPowerCellW, kPowerCellH, '0');
    caption->setPosition(-0.285f * w, -0.3775f * h);
    addChild(caption, kZRow);
    engine::LabelAtlas* value = engine::LabelAtlas::create(power, kPowerMap, kPowerCellW, kPowerCellH, '-');
    value->setPosition(caption->getPositionX() + caption->getContentSize().width, -0.3775f * h);
    addChild(value, kZRow);
    return true;
}

std::string CBattleInfo::getStarResName(int star) {
    char name[32];
    std::snprintf(name, sizeof name, kStarFrame, star);
    return name;
}

// Star tags run from 8 to 12 and name tags from 2 to 6, so neither meets the other or the
// background's 0.
int CBattleInfo::getStarTagFromIndex(int index) {
    return index >= 0 && index < kMaxRows ? index + 8 : -1;
}

int CBattleInfo::getNameTagFromIndex(int index) {
    return index >= 0 && index < kMaxRows ? index + 2 : -1;
}

engine::LabelTTF* CBattleInfo::getName(int index) const {
    const int tag = getNameTagFromIndex(index);
    return tag < 0 ? nullptr : dynamic_cast<engine::LabelTTF*>(getChildByTag(tag));
}

void CBattleInfo::SetInfo(int index, const std::string& name, int star) {
    if (index < 0 || index >= m_nRows) return;
    if (engine::LabelTTF* label = getName(index)) label->setString(name);
    if (star < 0 || star > kMaxStar) return;
    auto* icon = dynamic_cast<engine::Sprite*>(getChildByTag(getStarTagFromIndex(index)));
    if (!icon) return;
    // Without a frame the icon keeps its previous picture but is still shown.
    if (engine::SpriteFrame* frame = PvpArt::Frame(kStarSheet, getStarResName(star)))
        icon->setDisplayFrame(frame);
    icon->setVisible(true);
}

// Repaints each row in one colour or the other, so Grey(0) also undoes earlier deaths.
void CBattleInfo::Grey(int count) {
    for (int i = 0; i < m_nRows; ++i)
        if (engine::LabelTTF* label = getName(i)) label->setColor(i < count ? COL_DEAD : COL_ALIVE);
}

void CBattleInfo::DoStart() {
    m_nAlive = m_nCount;
    Grey(0);
}

// With six generals after DoStart, the first death leaves 5 alive and greys one row; the sixth
// asks for six grey rows and colours the five there are.
void CBattleInfo::Die() {
    m_nAlive = std::max(m_nAlive - 1, 0);
    Grey(m_nCount - m_nAlive);
}

void CBattleInfo::DoEnd(int defeated) {
    for (int i = 0; i < std::min(defeated, m_nRows); ++i)
        if (engine::LabelTTF* label = getName(i)) label->setColor(COL_DEAD);
}

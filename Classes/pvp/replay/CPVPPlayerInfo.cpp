/*
 * Builds a player's strip in a single pass: the strip picture is the node itself, and the name and
 * two values become its children at fixed fractions of its width. The flag picks between two
 * layouts, glyph captions with numbers drawn from a char map, or icons with font labels. Nothing
 * is kept for later, so changed values need a new strip.
 */
#include "pvp/replay/CPVPPlayerInfo.h"

#include "pvp/replay/PvpArt.h"
#include "engine/Label.h"
#include "foundation/CCLanguageInfo.h"

namespace {
const char* const kStrip = "DuelTopInfo.png";
const char* const kLevelMap = "GeneralsLvNum.png";
const char* const kPowerMap = "BattlePowerNum.png";
constexpr float kFont = 24;
// On a strip 600 wide these put the name at x 90 and the two values at 240 and 390.
constexpr float kNameAt = 0.15f, kFirstAt = 0.4f, kSecondAt = 0.65f;

// A caption of char-map glyphs with its value right after it.
void AddPair(engine::Node* parent, const char* caption, const std::string& value, const char* map, unsigned w,
             unsigned h, unsigned valueStart, float x, float y) {
    // The caption counts glyphs from '0', so "234" draws the map's glyphs 2, 3 and 4 as one
    // picture in three pieces.
    engine::LabelAtlas* first = engine::LabelAtlas::create(caption, map, w, h, '0');
    first->setPosition(x, y);
    parent->addChild(first);
    // valueStart shifts the digits past the caption glyphs in the same map: with '+' (43) the
    // digit '0' (48) is glyph 5, and with '-' (45) it is glyph 3.
    engine::LabelAtlas* second = engine::LabelAtlas::create(value, map, w, h, valueStart);
    // The value starts where the caption ends; three glyphs 16 wide move it 48 to the right.
    second->setPosition(x + first->getContentSize().width, y);
    parent->addChild(second);
}

// An icon with a value beside it.
void AddIcon(engine::Node* parent, const char* sheet, const char* icon, const std::string& value, float x,
             float y) {
    engine::Sprite* sprite = PvpArt::MakeSprite(sheet, icon);
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    engine::LabelTTF* label =
        engine::LabelTTF::create(value, CCLanguageInfo::s_languageInfo.m_strFontName, kFont);
    label->setPosition(x + sprite->getContentSize().width, y);
    parent->addChild(label);
}
}  // namespace

CPVPPlayerInfo* CPVPPlayerInfo::create(int flag, const std::string& name, int level, const std::string& value,
                                       const std::string& secondValue) {
    auto* info = new CPVPPlayerInfo();
    if (!info->init(flag, name, level, value, secondValue)) {
        delete info;
        return nullptr;
    }
    info->autorelease();
    return info;
}

bool CPVPPlayerInfo::init(int flag, const std::string& name, int level, const std::string& value,
                          const std::string& secondValue) {
    engine::SpriteFrame* frame = PvpArt::Frame("", kStrip);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setFlipY(flag == FLAG);
    const engine::Size size = getContentSize();
    const float y = size.height / 2;
    engine::LabelTTF* label =
        engine::LabelTTF::create(name, CCLanguageInfo::s_languageInfo.m_strFontName, kFont);
    label->setPosition(kNameAt * size.width, y);
    addChild(label);
    if (flag == FLAG) {
        // The level map has its digits from glyph 5 and the power map from glyph 3, so each start
        // character must match its own map. secondValue plays no part in this layout.
        AddPair(this, "234", std::to_string(level), kLevelMap, 16, 22, '+', kFirstAt * size.width, y);
        AddPair(this, "012", value, kPowerMap, 20, 22, '-', kSecondAt * size.width, y);
    } else {
        // The order is the reverse of the parameters: secondValue, the gold, comes first and
        // value, the points, second. The level is not shown here.
        AddIcon(this, "MainFragment", "FragmentIconGold.png", secondValue, kFirstAt * size.width, y);
        AddIcon(this, "MainDuel", "FragmentIconPoint.png", value, kSecondAt * size.width, y);
    }
    return true;
}

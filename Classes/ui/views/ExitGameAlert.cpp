/*
 * Builds the alert that leaves the game: a panel picture, an OK button and two texts from the
 * language table. init turns touches on, creates the panel and then measures everything else from
 * its size, so the panel has to come first. The button and the texts are children of the panel and
 * move with it. Pressing the button calls ResFactory's exitGame.
 */
#include "ExitGameAlert.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "ui/ResFactory.h"

namespace {
const char kPanelFrame[] = "MainPanel.png";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kOkPressedFrame[] = "MainPanelButtonOKClick.png";
// Share of the panel height, unlike the two text positions below.
constexpr float kButtonY = 0.2f;
const char kTitleKey[] = "MainPanelTitleVexaLoginFail";
const char kTextKey[] = "SpecializationWarning_0122";
constexpr float kTitleSize = 32;
constexpr float kTextSize = 26;
const engine::Color3B kTitleColour(206, 186, 152);
const engine::Color3B kTextColour(80, 52, 35);
constexpr float kTitleY = 0.72f;  // of the panel width
constexpr float kTextY = 0.45f;   // of the panel width
constexpr float kTextBoxWidth = 0.7f;
constexpr float kTextBoxHeight = 0.5f;
}  // namespace

ExitGameAlert* ExitGameAlert::create() {
    return engine::CreateInitialised<ExitGameAlert>();
}

bool ExitGameAlert::init() {
    if (!engine::Layer::init()) return false;
    // The mode and priority are set before touches are turned on, so they are already in place at
    // that moment.
    setTouchMode(true, kTouchPriority, true);
    setTouchEnabled(true);
    ResFactory* factory = ResFactory::Instance();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrame(factory->GetSpriteFrame("", kPanelFrame));
    // The placeholder stands in for a missing picture, because the layout below needs a panel to
    // measure and to hold its children.
    if (!panel) panel = engine::Sprite::createWithSpriteFrame(factory->GetPlaceholderFrame());
    addChild(panel);
    const engine::Size ps = panel->getContentSize();

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrame(factory->GetSpriteFrame("", kOkFrame));
    engine::Sprite* pressed =
        engine::Sprite::createWithSpriteFrame(factory->GetSpriteFrame("", kOkPressedFrame));
    // The button depends on its normal picture; the texts are added with or without it.
    if (normal) {
        // The callback captures nothing and asks for the factory when pressed, so it holds no
        // pointer to this alert.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            normal, pressed, nullptr,
            [](engine::Object* sender) { ResFactory::Instance()->exitGame(sender); });
        item->setAnchorPoint(engine::Point(0.5f, 0.5f));
        engine::Menu* menu = engine::Menu::createWithItem(item);
        menu->setPosition(ps.width * 0.5f, ps.height * kButtonY);
        panel->addChild(menu);
    }
    AddTexts(panel);
    return true;
}

void ExitGameAlert::AddTexts(engine::Node* panel) {
    const engine::Size ps = panel->getContentSize();
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    engine::LabelTTF* title = engine::LabelTTF::create(
        CGameTable::s_gameTable.FindLanguage(kTitleKey), font, kTitleSize, engine::Size(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    title->setColor(kTitleColour);
    // Both heights are taken from the width: on a panel 500 wide the title is at y 360 and the
    // text at y 225, whatever the panel's height.
    title->setPosition(ps.width * 0.5f, ps.width * kTitleY);
    panel->addChild(title);
    // The text gets a box: a panel of 500 by 400 gives it 350 by 200.
    engine::LabelTTF* text =
        engine::LabelTTF::create(CGameTable::s_gameTable.FindLanguage(kTextKey), font, kTextSize,
                                 engine::Size(ps.width * kTextBoxWidth, ps.height * kTextBoxHeight),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    text->setColor(kTextColour);
    text->setPosition(ps.width * 0.5f, ps.width * kTextY);
    panel->addChild(text);
}

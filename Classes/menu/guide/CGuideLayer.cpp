/*
 * Dims the main-menu scene, cuts a clear hole over the current target and turns touches into
 * tutorial progress. init builds the nodes once and leaves the layer switched off; SetEnable shows
 * the layer, but the dim picture, panel and target frame appear only through the draw calls.
 * SetRect has to come before those calls, because the hole, the target frame and the panel are all
 * placed from m_rect. rDrawBackground shows the panel, so rDrawFontDescription has to follow it to
 * have the last word on whether the panel is visible. A touch in m_touchRect is then passed on or
 * reported to GuideManager.
 */
#include "menu/guide/CGuideLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/guide/GuideManager.h"
#include "ui/ResFactory.h"

namespace {
const char kSheet[] = "NewPlayer";
const char kPanelSheet[] = "MainPanel";
const char kPanelFrame[] = "NewPlayerPanel.png";
const char kTargetFrame[] = "NewPlayerTarget.png";
const char kTargetFlash[] = "NewPlayerTargetFlash";
constexpr int kTargetFlashFrames = 25;
constexpr float kTargetFlashDelay = 0.05f;
// Stands in for both the cut-out and the touch area until the first SetRect.
const engine::Rect kInitialRect(100, 100, 250, 250);

const engine::Color4B kDim(104, 92, 93, 200);
constexpr float kTextSize = 28;
constexpr float kNameSize = 25;
// Share of the panel's width and height given to the text: a 400 by 200 panel gets a 360 by 180
// text box.
constexpr float kTextBox = 0.9f;
constexpr float kPanelGap = 60;
constexpr float kPanelFitMargin = 20;
// Height of the dialogue panels as a fraction of the window; they ignore the cut-out.
constexpr float kDialogueY = 0.25f;

// The hand starts at 0.8 of the window height and moves down by 0.5 of it, so on a 960-high window
// it goes from 768 to 288.
constexpr float kArrowStartY = 0.8f;
constexpr float kArrowTravel = 0.5f;
constexpr float kArrowMoveSeconds = 1;
constexpr float kArrowFadeSeconds = 0.5f;
constexpr float kArrowPauseSeconds = 0.3f;

constexpr int kTipZ = 100;
const engine::Color3B kTipTitleColour(206, 186, 152);
const engine::Color3B kTipTextColour(80, 52, 35);
constexpr float kTipTitleSize = 32;
constexpr float kTipTextSize = 26;

engine::Size Win() {
    return engine::Director::getInstance().getWinSize();
}

// A zero or negative side counts as empty. Such a cut-out draws no hole, and such a touch
// rectangle can't be hit.
bool IsEmptyRect(const engine::Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}
}  // namespace

CGuideLayer* CGuideLayer::create() {
    return engine::CreateInitialised<CGuideLayer>();
}

// The three objects are released here because init retained them. The pointers are still null for
// whatever init did not reach before it failed.
CGuideLayer::~CGuideLayer() {
    engine::SafeRelease(m_pRender);
    engine::SafeRelease(m_pDim);
    engine::SafeRelease(m_pHole);
}

// Falls back from the named frame to the placeholder and then to a blank sprite, so callers use
// the result without a null check and a missing picture costs only a log line.
engine::Sprite* CGuideLayer::Picture(const std::string& atlas, const std::string& frame) {
    engine::SpriteFrame* f = ResFactory::Instance()->GetSpriteFrame(atlas, frame);
    if (!f) {
        engine::log("----CGuideLayer: no picture \"%s\"", frame.c_str());
        f = ResFactory::Instance()->GetPlaceholderFrame();
    }
    engine::Sprite* s = f ? engine::Sprite::createWithSpriteFrame(f) : nullptr;
    return s ? s : engine::Sprite::create();
}

bool CGuideLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(kSceneTag);
    setTouchMode(true, kTouchPriority, true);
    ResFactory::Instance()->Load(kSheet);
    const engine::Size win = Win();

    m_pRender = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!m_pRender) return false;
    // Only the texture goes into the node tree, through m_pOverlay. The render texture, the dim
    // layer and the hole are never added as children, so these retains are what keep them alive
    // between redraws.
    m_pRender->retain();
    // The dim colour, and the clear hole that destination-alpha blending punches into it.
    m_pDim = engine::LayerColor::create(kDim, win.width, win.height);
    m_pDim->retain();
    m_pHole = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0, 0);
    m_pHole->retain();
    // The hole's colour is all zeros and the destination factor is zero, so source times
    // destination alpha plus destination times zero gives zero for each channel. That erases the
    // dim colour, where normal blending of a transparent layer would leave it unchanged.
    m_pHole->setBlendFunc(engine::BlendFunc{engine::blend::kDstAlpha, engine::blend::kZero});
    m_pOverlay = engine::Sprite::createWithTexture(m_pRender->getTexture());
    // A render texture holds its picture upside down, so without the flip the hole would appear
    // mirrored vertically, away from its target.
    m_pOverlay->setFlipY(true);
    m_pOverlay->setAnchorPoint(engine::Point(0, 0));
    m_pOverlay->setPosition(0, 0);
    addChild(m_pOverlay, 0);
    m_rect = kInitialRect;
    m_touchRect = kInitialRect;

    m_pPanel = Picture(kSheet, kPanelFrame);
    addChild(m_pPanel, 1);
    const engine::Size panel = m_pPanel->getContentSize();
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    m_pText = engine::LabelTTF::create("", font, kTextSize,
                                       engine::Size(panel.width * kTextBox, panel.height * kTextBox));
    m_pPanel->addChild(m_pText, 2);
    m_pName =
        engine::LabelTTF::create("", font, kNameSize, engine::Size(panel.width * 2, panel.height * 0.6f),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    m_pPanel->addChild(m_pName, 2);

    m_pTarget = Picture(kSheet, kTargetFrame);
    addChild(m_pTarget, 1);

    InitTipPanel();

    engine::Sprite* normal = Picture(kSheet, "JumpGuideClick.png");
    engine::Sprite* pressed = Picture(kSheet, "JumpGuide.png");
    m_pSkipButton = engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::Object* sender) { callfunc_JumpGuid(sender); });
    m_pSkipButton->setTag(kSkipTag);
    m_pSkipMenu = engine::Menu::createWithItem(m_pSkipButton);
    m_pSkipMenu->setPosition(0, 0);
    const engine::Size skip = m_pSkipButton->getContentSize();
    // The button's right edge lies 320 units right of the window's centre, whatever the window's
    // width. With a 640-wide window and a 100-wide button, x is 320 + 320 - 50 = 590.
    m_pSkipButton->setPosition(win.width / 2 + 320 - skip.width / 2, win.height - skip.height * 0.6f);
    addChild(m_pSkipMenu, 1);

    // Has to stay last: SetEnable uses the overlay, the panel, the target, the skip menu and the
    // confirmation without null checks.
    SetEnable(false);
    return true;
}

// Builds the confirmation that the skip button opens. It sits at kTipZ, above the dim picture, the
// dialogue and the hand, and its buttons and labels are children of the panel, so their positions
// are fractions of the panel's size.
void CGuideLayer::InitTipPanel() {
    const engine::Size win = Win();
    m_pTipPanel = Picture(kPanelSheet, "MainPanel.png");
    m_pTipPanel->setPosition(win.width / 2, win.height / 2);
    addChild(m_pTipPanel, kTipZ);
    const engine::Size p = m_pTipPanel->getContentSize();

    auto makeButton = [this](const char* frame, int tag, float x, float y) {
        auto* item =
            engine::MenuItemSprite::create(Picture(kPanelSheet, frame), Picture(kPanelSheet, frame), nullptr,
                                           [this](engine::Object* sender) { callfunc_JumpGuid(sender); });
        item->setTag(tag);
        item->setPosition(x, y);
        m_pTipMenu->addItem(item);
    };
    // The menu must exist before the first makeButton call, since the lambda adds each item to
    // m_pTipMenu.
    m_pTipMenu = engine::Menu::create();
    m_pTipMenu->setPosition(0, 0);
    m_pTipPanel->addChild(m_pTipMenu, 1);
    makeButton("MainPanelButtonOK.png", kSkipOkTag, p.width * 0.725f, p.height * 0.15f);
    makeButton("MainPanelButtonCancel.png", kSkipCancelTag, p.width * 0.275f, p.height * 0.15f);

    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    engine::LabelTTF* title = engine::LabelTTF::create(
        CGameTable::s_gameTable.FindLanguage("MainPanelNewGuideJump"), font, kTipTitleSize,
        engine::Size(p.width, 48), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    title->setColor(kTipTitleColour);
    title->setPosition(p.width * 0.5f, p.height * 0.85f);
    m_pTipPanel->addChild(title, 1);
    engine::LabelTTF* text =
        engine::LabelTTF::create(CGameTable::s_gameTable.FindLanguage("SpecializationWarning_0106"), font,
                                 kTipTextSize, engine::Size(p.width * 0.7f, p.height * 0.5f),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    text->setColor(kTipTextColour);
    text->setPosition(p.width * 0.5f, p.height * 0.55f);
    m_pTipPanel->addChild(text, 1);
}

engine::MenuItem* CGuideLayer::GetTipButton(int tag) const {
    return m_pTipMenu ? dynamic_cast<engine::MenuItem*>(m_pTipMenu->getChildByTag(tag)) : nullptr;
}

// Shared callback of the skip button and both confirmation buttons, told apart by node tag. The
// skip button only opens the confirmation; the step is passed over when OK is pressed. A sender
// that is null or no node is ignored.
void CGuideLayer::callfunc_JumpGuid(engine::Object* sender) {
    engine::log("--------callfunc_JumpGuid---------");
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kSkipTag:
            ShowTip(true);
            break;
        case kSkipOkTag:
            GuideManager::Instance()->GotoNextStep();
            ShowTip(false);
            break;
        case kSkipCancelTag:
            ShowTip(false);
            break;
        default:
            break;
    }
}

void CGuideLayer::ShowTip(bool show) {
    // The engine menu answers touches while it is visible itself, whatever its panel shows.
    m_pTipPanel->setVisible(show);
    m_pTipMenu->setVisible(show);
}

void CGuideLayer::ApplyTouch(bool on) {
    setTouchEnabled(on && m_nBlocks == 0);
}

void CGuideLayer::SetEnable(bool on) {
    engine::log("----CGuideLayer::SetEnable----, enable: %s", on ? "true" : "false");
    // Remembered apart from the real touch state, so that SetCallFunEnabel can restore the wanted
    // state once the last box has closed.
    m_bEnabled = on;
    ApplyTouch(on);
    setVisible(on);
    // The engine menu answers touches on its own: it must not outlive the overlay's visibility.
    m_pSkipMenu->setVisible(on);
    m_pSkipMenu->setTouchEnabled(on);
    m_pTipMenu->setTouchEnabled(on);
    if (!on) {
        m_pOverlay->setVisible(false);
        m_pPanel->setVisible(false);
        m_pTarget->setVisible(false);
        ShowTip(false);
    }
}

// Also resets the touch area, so a touch rectangle that differs from the cut-out has to be set
// with SetTouchRect afterwards.
void CGuideLayer::SetRect(const engine::Rect& rect) {
    m_rect = rect;
    m_touchRect = rect;
}

// Redraws the texture from scratch: clear, dim the whole window, then cut the hole. The hole must
// be drawn after the dim layer, or the dim colour would cover it again. The panel picture comes
// from the type stored by the latest rDrawFontDescription.
void CGuideLayer::rDrawBackground(bool noHole) {
    const engine::Size win = Win();
    m_pRender->beginWithClear(0, 0, 0, 0);
    m_pDim->setContentSize(win);
    m_pRender->drawNode(m_pDim);
    if (!noHole && !IsEmptyRect(m_rect)) {
        m_pHole->setContentSize(m_rect.size);
        m_pHole->setPosition(m_rect.origin);
        m_pRender->drawNode(m_pHole);
    }
    m_pRender->end();
    m_pOverlay->setTexture(m_pRender->getTexture());
    m_pOverlay->setFlipY(true);
    m_pOverlay->setVisible(true);
    ChangePanel();
    m_pPanel->setVisible(true);
}

void CGuideLayer::rDrawArrow() {
    // Removes the earlier hand, so repeated calls don't leave several moving at once.
    CleanArrow();
    const engine::Size win = Win();
    engine::Sprite* arrow = Picture(kSheet, kTargetFrame);
    const engine::Point start(win.width * 0.5f, win.height * kArrowStartY);
    arrow->setPosition(start);
    addChild(arrow, 1, kArrowTag);
    // One round takes 1 + 0.5 + 0.3 = 1.8 seconds: move down, fade out, jump back to the start
    // while invisible, pause. The zero-length FadeIn restores the opacity that the previous
    // round's FadeOut took away.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
        engine::Show::create(), engine::FadeIn::create(0),
        engine::MoveBy::create(kArrowMoveSeconds, engine::Point(0, -win.height * kArrowTravel)),
        engine::FadeOut::create(kArrowFadeSeconds), engine::Place::create(start),
        engine::DelayTime::create(kArrowPauseSeconds))));
}

void CGuideLayer::CleanArrow() {
    removeChildByTag(kArrowTag);
}

// Types below 3 share the plain panel, and the dialogue types get a left or right picture. If the
// frame is missing, the panel keeps the picture it had.
void CGuideLayer::ChangePanel() {
    const char* frame = m_nPanelType < 3                ? kPanelFrame
                        : m_nPanelType == kDialogueLeft ? "DialogueLeft.png"
                                                        : "DialogueRight.png";
    if (engine::SpriteFrame* f = ResFactory::Instance()->GetSpriteFrame(kSheet, frame)) {
        m_pPanel->setDisplayFrame(f);
    } else {
        engine::log("----CGuideLayer::ChangePanel: no picture \"%s\"", frame);
    }
}

// Lays out one step for its panel type. It first hides what the previous step left, then places
// the target frame, the panel and the text, and calls rDrawPanelInfo for the dialogue types. The
// head, word and icon sprites are kept hidden for reuse.
void CGuideLayer::rDrawFontDescription(int type, const std::string& text, const SMenuResources& head,
                                       const std::string& name, const SMenuResources& icon,
                                       const SMenuResources& word) {
    m_pPanel->setVisible(false);
    for (engine::Sprite* s : {m_pHead, m_pWord, m_pIcon})
        if (s) s->setVisible(false);
    m_pName->setString("");
    m_nPanelType = type;
    const engine::Size win = Win();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();

    const engine::Point centre(m_rect.origin.x + m_rect.size.width / 2,
                               m_rect.origin.y + m_rect.size.height / 2);
    // A cut-out covering the whole screen points at nothing in particular, so the frame goes to
    // the middle, raised by half its own height.
    if (m_rect.size == visible || m_rect.size == win) {
        m_pTarget->setPosition(win.width / 2, win.height / 2 + m_pTarget->getContentSize().height / 2);
    } else {
        m_pTarget->setPosition(centre);
    }

    // The picture has to be set before the size is read, because everything below is measured from
    // the new panel's size.
    ChangePanel();
    const engine::Size panel = m_pPanel->getContentSize();
    if (type > kPenetrateText) {
        m_pPanel->setPosition(win.width * 0.5f, win.height * kDialogueY);
    } else {
        const float top = m_rect.origin.y + m_rect.size.height;
        // Puts the panel above the target if it fits, otherwise below. With a visible height of
        // 960, a 200-high panel and a target from 600 to 700, 700 + 200 + 20 = 920 fits, so the
        // panel's y is 650 + 60 + 100 = 810. With a target from 700 to 800 the sum is 1020, and y
        // becomes 750 - 160 = 590.
        const bool fitsAbove = top + panel.height + kPanelFitMargin < visible.height;
        const float dy = kPanelGap + panel.height / 2;
        m_pPanel->setPosition(centre.x, fitsAbove ? centre.y + dy : centre.y - dy);
    }
    m_pText->setString(text);
    m_pPanel->setVisible(type != kPenetrateNoText);

    // Ends the previous step's endless flash, which would otherwise run on beside the new one.
    m_pTarget->stopAllActions();
    if (type == kPenetrateNoText || type == kPenetrateText) {
        m_pTarget->setVisible(true);
        // Without an animation the target frame still shows, only without flashing.
        if (engine::Animation* flash = ResFactory::Instance()->CreateAnim(
                kSheet, kTargetFlash, 1, kTargetFlashFrames, 1, kTargetFlashDelay))
            m_pTarget->runAction(engine::RepeatForever::create(engine::Animate::create(flash)));
    } else {
        m_pTarget->setVisible(false);
    }

    m_pText->setDimensions(engine::Size(panel.width * kTextBox, panel.height * kTextBox));
    if (type <= 3) {
        m_pText->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pText->setHorizontalAlignment(engine::TextHAlignment::Center);
        m_pText->setVerticalAlignment(engine::TextVAlignment::Center);
        m_pText->setPosition(panel.width / 2, panel.height / 2);
    } else {
        rDrawPanelInfo(head, name, icon, word);
        // Dialogue text hangs from its top edge, so it grows downwards from a fixed line however
        // long it is.
        m_pText->setAnchorPoint(engine::Point(0.5f, 1));
        m_pText->setHorizontalAlignment(engine::TextHAlignment::Left);
        m_pText->setVerticalAlignment(engine::TextVAlignment::Top);
        m_pText->setPosition(panel.width * 0.5f, panel.height * 0.19f);
    }
}

// Creates the sprite on first use and stores it through the reference; later calls only swap its
// frame. With an empty resource or a missing frame the sprite stays as it was, either null or
// hidden by rDrawFontDescription, which is why callers test the pointer afterwards.
void CGuideLayer::ShowPicture(engine::Sprite*& sprite, engine::Node* parent, const SMenuResources& res,
                              int z) {
    if (res.IsEmpty()) return;
    engine::SpriteFrame* f = ResFactory::Instance()->GetSpriteFrame(res.m_strPlist, res.m_strFrame);
    if (!f) {
        engine::log("----CGuideLayer: no picture \"%s\"", res.m_strFrame.c_str());
        return;
    }
    if (!sprite) {
        sprite = engine::Sprite::createWithSpriteFrame(f);
        parent->addChild(sprite, z);
    } else {
        sprite->setDisplayFrame(f);
    }
    // A reused word may have been stopped in mid-fade and an icon in mid-slide, so old actions are
    // dropped and full opacity is restored before the picture shows.
    sprite->stopAllActions();
    sprite->setOpacity(255);
    sprite->setVisible(true);
}

// Fills a dialogue panel with the speaker's head and name, an icon and a blinking word. Each part
// is optional, and one that is empty stays hidden. The name mirrors with the side: 0.19 of the
// panel's width on the left, 0.81 on the right.
void CGuideLayer::rDrawPanelInfo(const SMenuResources& head, const std::string& name,
                                 const SMenuResources& icon, const SMenuResources& word) {
    const engine::Size p = m_pPanel->getContentSize();
    const bool left = m_nPanelType == kDialogueLeft;
    ShowPicture(m_pHead, m_pPanel, head, 1);
    if (m_pHead && !head.IsEmpty()) m_pHead->setPosition(left ? 0 : p.width * 0.6f, p.height * 0.75f);
    if (!name.empty()) {
        m_pName->setString(name);
        m_pName->setPosition(p.width * (left ? 0.19f : 0.81f), p.height * 0.83f);
    }
    ShowPicture(m_pIcon, m_pPanel, icon, 1);
    if (m_pIcon && !icon.IsEmpty()) {
        const engine::Point rest(p.width * 0.69f, p.height * 0.1f);
        // The icon starts 200 units to the right of its resting place and slides in within a tenth
        // of a second.
        m_pIcon->setPosition(rest.x + 200, rest.y);
        m_pIcon->runAction(engine::MoveTo::create(0.1f, rest));
    }
    ShowPicture(m_pWord, m_pPanel, word, 1);
    if (m_pWord && !word.IsEmpty()) {
        m_pWord->setPosition(p.width * 0.5f, p.height * 0.25f);
        m_pWord->runAction(engine::RepeatForever::create(
            engine::Sequence::createWith(engine::FadeOut::create(1), engine::FadeIn::create(1))));
    }
}

void CGuideLayer::SetCallFunUnable() {
    // The count changes in every state, even when the touches are left alone, so that a later
    // SetEnable(true) still finds the open box and keeps the layer's touches off.
    ++m_nBlocks;
    const int state = GuideManager::Instance()->GetState();
    if (state == GuideManager::kStateTriggered || state == GuideManager::kStateShown) ApplyTouch(false);
}

void CGuideLayer::SetCallFunEnabel() {
    // A close without a matching open is ignored, so the count can't go negative. With two boxes
    // open, the first close leaves 1 and touches stay off; the second leaves 0 and m_bEnabled
    // decides.
    if (m_nBlocks > 0) --m_nBlocks;
    const int state = GuideManager::Instance()->GetState();
    if (state == GuideManager::kStateTriggered || state == GuideManager::kStateShown) ApplyTouch(m_bEnabled);
}

bool CGuideLayer::onTouchBegan(engine::Touch* touch) {
    engine::log("-------CGuideLayer::ccTouchBegan----------");
    // While the confirmation is open, touches that reach the layer are swallowed, so the step
    // beneath can't be finished by accident.
    if (m_pTipPanel->isVisible()) return true;
    const engine::Point p = touch->getLocation();
    if (!IsEmptyRect(m_touchRect) && m_touchRect.containsPoint(p)) {
        GuideManager* guide = GuideManager::Instance();
        // Returning false lets the game's own control receive the touch. Otherwise the touch
        // itself completes the step: the current guide action runs first, then the manager is
        // asked to trigger.
        if (guide->IsCurPenetrate()) return false;
        guide->DoCurGuide();
        guide->TriggerGuide();
        return true;
    }
    return true;
}

/*
 * Covers locked controls with marks and shows an explanation while a finger rests on one. AddLock
 * stores a rectangle and a hidden picture under the same path. Press finds the touched rectangle,
 * keeps its path in m_strPressed and schedules ShowInfo, which looks the picture up by that path.
 * Lifting the finger or losing the touch goes through Cancel, which uses the same path to hide the
 * picture again.
 */
#include "menu/guide/CLockLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "ui/ResFactory.h"

namespace {
const char kAtlas[] = "MainUnlock";
const char kShowInfoKey[] = "CLockLayer::ShowInfo";
const char kPng[] = ".png";

engine::Sprite* Picture(const std::string& frame) {
    engine::SpriteFrame* f = ResFactory::Instance()->GetSpriteFrame(kAtlas, frame);
    if (!f) {
        engine::log("-------CLockLayer: no picture \"%s\"", frame.c_str());
        f = ResFactory::Instance()->GetPlaceholderFrame();
    }
    engine::Sprite* s = f ? engine::Sprite::createWithSpriteFrame(f) : nullptr;
    return s ? s : engine::Sprite::create();
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

CLockLayer* CLockLayer::create() {
    return engine::CreateInitialised<CLockLayer>();
}

bool CLockLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(kSceneTag);
    ResFactory::Instance()->Load(kAtlas);
    setTouchMode(true, kTouchPriority, true);
    SetEnable(false);
    return true;
}

void CLockLayer::AddLock(const std::string& path, const engine::Rect& rect, const std::string& explanation,
                         const std::string& lockPicture) {
    engine::Sprite* mark = Picture(lockPicture);
    mark->setPosition(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    addChild(mark, 1);
    ++m_nLockCount;
    m_mapRect[path] = rect;
    // The table names the picture without its ending; a name that has it already is taken as it is.
    engine::Sprite* info = Picture(EndsWith(explanation, kPng) ? explanation : explanation + kPng);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    info->setPosition(win.width / 2, win.height / 2);
    info->setVisible(false);
    addChild(info, 2);
    // When a path is added again, its old explanation leaves the layer before the map entry is
    // replaced; otherwise nothing could find that picture again.
    auto old = m_mapInfo.find(path);
    if (old != m_mapInfo.end()) removeChild(old->second);
    m_mapInfo[path] = info;
}

// The map holds plain pointers to children, so it is emptied together with the layer, and the
// pending ShowInfo is dropped too.
void CLockLayer::CleanLock() {
    unschedule(kShowInfoKey);
    m_nLockCount = 0;
    m_mapRect.clear();
    m_mapInfo.clear();
    m_strPressed.clear();
    removeAllChildren();
}

void CLockLayer::SetEnable(bool on) {
    if (on) setTouchMode(true, kTouchPriority, true);
    setTouchEnabled(on);
    setVisible(on);
}

engine::Sprite* CLockLayer::GetInfo(const std::string& path) const {
    auto it = m_mapInfo.find(path);
    return it == m_mapInfo.end() ? nullptr : it->second;
}

void CLockLayer::ShowInfo() {
    engine::log("%s", InfoLogLine());
    engine::Sprite* info = GetInfo(m_strPressed);
    if (!info) return;
    // Stops an unfinished growth and starts again from nothing, so each press shows the full 0.15
    // second zoom.
    info->stopAllActions();
    info->setScale(0);
    info->setVisible(true);
    info->runAction(engine::ScaleTo::create(kShowSeconds, 1));
}

void CLockLayer::CancelSteps() {
    // A finger lifted before the next frame cancels the scheduled call, so a very quick tap shows
    // nothing.
    unschedule(kShowInfoKey);
    if (engine::Sprite* info = GetInfo(m_strPressed)) {
        info->stopAllActions();
        info->setVisible(false);
    }
}

void CLockLayer::Cancel() {
    engine::log("-------CLockLayer::Cancel----------");
    CancelSteps();
}

bool CLockLayer::Press(engine::Touch* touch) {
    m_strPressed.clear();
    const engine::Point p = touch->getLocation();
    // Paths are tried in sorted order and the first hit wins, so overlapping rectangles give the
    // press to the lower path.
    for (const auto& entry : m_mapRect) {
        if (!entry.second.containsPoint(p)) continue;
        m_strPressed = entry.first;
        scheduleOnce(
            kShowInfoKey, [this](float) { ShowInfo(); }, 0);
        return true;
    }
    return false;
}

bool CLockLayer::onTouchBegan(engine::Touch* touch) {
    // Must run before Press, which clears m_strPressed: without the old path the earlier picture
    // could not be found and would stay visible.
    Cancel();
    engine::log("-------CLockLayer::ccTouchBegan----------");
    return Press(touch);
}

void CLockLayer::onTouchEnded(engine::Touch*) {
    engine::log("-------CLockLayer::ccTouchEnded----------");
    Cancel();
}

void CLockLayer::onTouchCancelled(engine::Touch*) {
    engine::log("-------CLockLayer::ccTouchCancelled----------");
    Cancel();
}

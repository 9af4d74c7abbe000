/*
 * Keeps a picture widget's stored place, its sprite and its child widgets in step while it is
 * shown, hidden, pressed, faded or moved. Moves and slides run as engine actions on the sprite, so
 * the stored place lags behind until RestoreAllChildPos reads the sprite's position back and
 * settles the children. The running actions are held in m_pMoveIn, m_pSlide and m_pFade so that
 * they can be stopped later. The first OnShow or OnHide also joins a touchable widget to the
 * layer's touch set; later calls act only when m_bShown has to change.
 */
#include "CCMenuAnime.h"

#include <cmath>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCAudioEx.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelBMFontEx.h"
#include "ui/labels/VqCCLabelTTF.h"
#include "ui/WidgetMotion.h"

namespace {
// The search starts again after each erase, so a whole list is stripped: "a.png;b.png" becomes
// "a;b". FrameWithEnding builds on this, turning "a.png" into "aGray.png" or "aClick.png".
std::string WithoutPng(std::string s) {
    const std::string png = ".png";
    for (size_t pos; (pos = s.find(png)) != std::string::npos;) s.erase(pos, png.size());
    return s;
}
}  // namespace

// Returns null when Init fails, after deleting the half-built widget, so the result has to be
// checked.
CCMenuAnime* CCMenuAnime::create(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                                 bool touchable) {
    auto* b = new CCMenuAnime();
    if (!b->Init(atlas, frames, layer, touchable)) {
        delete b;
        return nullptr;
    }
    return b;
}

CCMenuAnime* CCMenuAnime::create(const SMenuResources& res, CCGameLayer* layer, bool touchable) {
    return create(res.m_strPlist, res.m_strFrame, layer, touchable);
}

CCMenuAnime::CCMenuAnime() {
    m_sTypeTag = kTagMenuAnime;
}

// Move-in and slide actions carry callbacks that capture this widget. They are stopped on the
// sprite first, since one firing later would reach a deleted object.
CCMenuAnime::~CCMenuAnime() {
    // The sprite belongs to the layer: once the layer is gone, so is the sprite.
    if (m_pSprite && CCGameLayer::IsLive(m_pLayer)) m_pSprite->stopAllActions();
    stopAllActions();
    widget_motion::Clear(m_pMoveIn);
    widget_motion::Clear(m_pSlide);
    widget_motion::Clear(m_pFade);
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

bool CCMenuAnime::Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                       bool touchable) {
    m_bShown = false;
    m_bInPlace = true;
    m_bTouchable = touchable;
    m_bFadeRemembered = false;
    SetRes(atlas, frames);
    if (touchable) CCSpriteManager::GetSpriteFramePtr(atlas, frames);  // loads the atlas early
    // An empty frame string becomes an empty list instead of being split.
    const std::vector<std::string> list = frames.empty() ? std::vector<std::string>() : SplitStr(frames, ";");
    if (!CCAnimeEx::Init(atlas, list, layer, 1)) return false;
    // Sends the next OnShow or OnHide down its first-time branch, where the touch registration
    // happens.
    m_bFirstShowDone = false;
    return true;
}

void CCMenuAnime::SetRes(const std::string& atlas, const std::string& frames) {
    m_res.m_strPlist = atlas;
    m_res.m_strFrame = frames;
}

// The names are stored as well as shown, because releasing a press and leaving the gray state both
// go back to the picture named in m_res.
void CCMenuAnime::ChangeSpriteFrame(const std::string& atlas, const std::string& frames) {
    SetRes(atlas, frames);
    CCSpriteManager::SetSpriteFramePtr(this, atlas, frames);
}

void CCMenuAnime::SetPositionAlone(float x, float y) {
    if (m_bShown) {
        SetPosition(x, y);
        return;
    }
    SetPos(x, y);
    // Only a widget with children has anything to catch up. The flag postpones that work, which
    // saves moving the parts of hidden list entries at every step of a drag.
    if (GetChildLength() > 0) m_bPartsBehind = true;
}

void CCMenuAnime::SlideMoveYAlone(float dy, bool moving) {
    if (m_bShown) {
        SlideMoveY(dy, moving);
        return;
    }
    m_bMoving = moving;
    SetPosY(GetPositionY() + dy);
    if (GetChildLength() > 0) m_bPartsBehind = true;
}

// A full placement replaces the postponed one, so the flag is dropped and the next OnShow does not
// place the parts a second time.
void CCMenuAnime::SetPosition(float x, float y) {
    m_bPartsBehind = false;
    CCAnimeEx::SetPosition(x, y);
}

void CCMenuAnime::SetLocalPos(float x, float y) {
    m_bPartsBehind = false;
    CCAnimeEx::SetLocalPos(x, y);
}

void CCMenuAnime::Move(float dx, float dy) {
    m_bPartsBehind = false;
    CCAnimeEx::Move(dx, dy);
}

void CCMenuAnime::CatchUpParts() {
    if (!m_bPartsBehind) return;
    m_bPartsBehind = false;
    SetAllChildPosition(GetRenderPositionX(), GetRenderPositionY());
}

// Works after either kind of first call. A widget at local x 40 whose first call was OnHide stands
// at 10040 with m_bInPlace false, and OnShowByPos brings it back to 40. If OnShow comes first,
// there is no shift to undo and x is left alone.
void CCMenuAnime::OnShow() {
    CatchUpParts();
    if (m_bFirstShowDone) {
        if (m_bShown) return;
        OnShowByPos();
    } else {
        if (m_bTouchable && CCGameLayer::IsLive(m_pLayer)) m_pLayer->AddTouchTransform(this);
        m_bInPlace = true;
        m_bFirstShowDone = true;
    }
    // Placed again from the parent's render position, which may have changed while this widget was
    // hidden.
    if (CCTransform* parent = GetParent())
        SetPosition(parent->GetRenderPositionX(), parent->GetRenderPositionY());
    RunAnime();
    // Only the fade time is remembered, so a fade started again here has no pause, whatever pause
    // it was first given.
    if (m_bFadeRemembered) OnButtonFade(m_fFadeTime, 0);
    m_bShown = true;
}

void CCMenuAnime::OnHide() {
    if (m_bFirstShowDone) {
        if (!m_bShown) return;
        OnHideByPos();
        StopAnime();
    } else {
        // A widget that starts out hidden must register here, because the later OnShow no longer
        // takes the first-time branch.
        if (m_bTouchable && CCGameLayer::IsLive(m_pLayer)) m_pLayer->AddTouchTransform(this);
        m_bInPlace = false;
        SetLocalPosX(GetLocalPositionX() + kHideOffset);
        m_bFirstShowDone = true;
    }
    m_bShown = false;
}

// m_bInPlace makes the shift happen once per hide. Without it a second call would take a widget
// from 40 to -9960.
void CCMenuAnime::OnShowByPos() {
    if (m_bInPlace) return;
    SetLocalPosX(GetLocalPositionX() - kHideOffset);
    m_bInPlace = true;
}

void CCMenuAnime::OnHideByPos() {
    if (!m_bInPlace) return;
    SetLocalPosX(GetLocalPositionX() + kHideOffset);
    m_bInPlace = false;
}

std::string CCMenuAnime::FrameWithEnding(const char* ending) const {
    return WithoutPng(m_res.m_strFrame) + ending;
}

void CCMenuAnime::OnButtonGray(bool gray) {
    const std::string frames = gray ? FrameWithEnding("Gray.png") : m_res.m_strFrame;
    // A missing gray picture leaves the button as it is: never a frame list that shows nothing.
    if (gray && !CCSpriteManager::GetSpriteFramePtr(m_res.m_strPlist, frames)) {
        engine::log("--CCMenuAnime::OnButtonGray: no frame %s", frames.c_str());
    } else {
        // The gray name must not stay in m_res, whatever the call does to it. From "aGray.png" the
        // next gray name would be "aGrayGray.png", and un-graying would have no normal name to
        // return to.
        const SMenuResources keep = m_res;
        CCSpriteManager::SetSpriteFramePtr(this, m_res.m_strPlist, frames);
        m_res = keep;
    }
    // Set even when the gray picture was missing, so IsGray tells the state asked for, not the
    // picture on screen.
    m_bGray = gray;
}

void CCMenuAnime::OnButtonClick(bool pressed) {
    if (!m_pSprite) return;
    if (pressed) {
        if (engine::SpriteFrame* f =
                CCSpriteManager::GetSpriteFramePtr(m_res.m_strPlist, FrameWithEnding("Click.png")))
            m_pSprite->setDisplayFrame(f);
        // Does not depend on the picture: a button without a "Click" frame keeps its look but
        // still sounds.
        if (!m_strClickSound.empty()) CCAudioEx::Shared().PlaySound(m_strClickSound, false, false);
    } else if (engine::SpriteFrame* f =
                   CCSpriteManager::GetSpriteFramePtr(m_res.m_strPlist, m_res.m_strFrame)) {
        m_pSprite->setDisplayFrame(f);
    }
}

void CCMenuAnime::OnButtonFade(float t, float pause) {
    if (m_pSprite) {
        engine::Action* fade = CCSpriteManager::CreateRepeatFade(t, pause);
        m_pSprite->runAction(fade);
        widget_motion::Hold(m_pFade, fade);
    }
    for (const auto& kv : GetChildDic())
        if (auto* b = dynamic_cast<CCMenuAnime*>(kv.second)) b->OnButtonFade(t, 0);
    // Remembered even without a sprite, so that OnShow starts the fade again and StopFadeAction
    // does not return early but goes on to the children.
    m_bFadeRemembered = true;
    m_fFadeTime = t;
}

void CCMenuAnime::StopFadeAction() {
    if (!m_bFadeRemembered) return;
    if (m_pSprite && m_pFade) m_pSprite->stopAction(m_pFade);
    for (const auto& kv : GetChildDic())
        if (auto* b = dynamic_cast<CCMenuAnime*>(kv.second)) b->StopFadeAction();
    widget_motion::Clear(m_pFade);
    m_bFadeRemembered = false;
}

void CCMenuAnime::OnButtonFadeIn(float t) {
    if (m_pSprite) m_pSprite->runAction(engine::FadeIn::create(t));
    for (const auto& kv : GetChildDic())
        if (auto* b = dynamic_cast<CCMenuAnime*>(kv.second)) b->OnButtonFadeIn(t);
}

void CCMenuAnime::OnSetScale(float s) {
    if (!m_pSprite) return;
    m_pSprite->setScale(s);
    for (const auto& kv : GetChildDic()) {
        CCTransform* c = kv.second;
        engine::Node* node = nullptr;
        if (auto* b = dynamic_cast<CCMenuAnime*>(c)) {
            if ((node = b->GetSprite())) node->setScale(s);
        } else if (auto* f = dynamic_cast<CCFontEx*>(c)) {
            if (VqCCLabelTTF* l = f->GetLabel()) {
                l->setLabelScale(s);
                node = l;
            }
        } else if (auto* m = dynamic_cast<CCLabelBMFontEx*>(c)) {
            if ((node = m->GetLabel())) node->setScale(node->getScaleX() * s);
        }
        // Offsets scale about the widget's own position: a child at local x 40 with s 0.5 is drawn
        // 20 from it. Only the node moves; the child's stored local position keeps its 40.
        if (node)
            node->setPosition(GetPositionX() + c->GetLocalPositionX() * s,
                              GetPositionY() + c->GetLocalPositionY() * s);
    }
}

void CCMenuAnime::OnButtonScale(bool up) {
    if (m_pSprite) m_pSprite->setScale(m_pSprite->getScaleX() + (up ? kScaleStep : -kScaleStep));
    for (const auto& kv : GetChildDic()) {
        auto* b = dynamic_cast<CCMenuAnime*>(kv.second);
        if (!b) continue;
        b->OnButtonScale(up);
        // The two factors are inverses, so a press and its release cancel out: a local x of 40
        // goes to 50 and back to 40. The sprite's scale is stepped by addition instead, from 1 to
        // 1.2 and back.
        const float k = up ? 1 / kChildScaleStep : kChildScaleStep;
        b->SetLocalPos(b->GetLocalPositionX() * k, b->GetLocalPositionY() * k);
    }
}

void CCMenuAnime::OnButtonElasticMoveInX(float t, float targetX, int side) {
    // A move-in still running is stopped and its places settled first, so that the new one does
    // not start from a half-moved state.
    if (m_bMoving && m_pMoveIn) {
        StopMoveInAction();
        RestoreAllChildPos();
    }
    if (!m_pSprite) return;
    const float start = widget_motion::MoveInStartX(side, GetWidth());
    SetPositionX(start);
    // The action moves by a distance, not to a place: from a start of -100 to a target of 60 it is
    // 160.
    const float dx = targetX - start;
    widget_motion::ElasticMoveWithChildren(this, m_pSprite, m_pMoveIn, t, dx, [this] { MoveInCallBack(); });
    m_bMoving = true;
}

// No end callback is passed, so m_bMoving stays set until another call, such as StopMoveInAction
// or RestoreAllChildPos, clears it.
void CCMenuAnime::ElasticMoveInX(float t, float dx) {
    if (widget_motion::ElasticMoveWithChildren(this, m_pSprite, m_pMoveIn, t, dx)) m_bMoving = true;
}

void CCMenuAnime::MoveInCallBack() {
    if (!m_bMoving) return;
    StopMoveInAction();
    RestoreAllChildPos();
    widget_motion::Clear(m_pMoveIn);
    m_bMoving = false;
}

void CCMenuAnime::StopMoveInAction() {
    if (widget_motion::StopMoveInWithChildren(this, m_pSprite, m_pMoveIn)) m_bMoving = false;
}

void CCMenuAnime::RestoreAllChildPos() {
    if (!m_pSprite) {
        widget_motion::RestoreChildren(this, nullptr, true);
        return;
    }
    const engine::Point p = m_pSprite->getPosition();
    // The stored place leaves out the local offset, so it is subtracted: a sprite at x 300 with
    // local x 40 gives 260.
    SetPos(p.x - GetLocalPositionX(), p.y - GetLocalPositionY());
    m_bMoving = false;
    widget_motion::RestoreChildren(this, &p, true);
}

// Expects the distance without its sign. The limits are exclusive, so 30 falls in the second band
// and gives 8.7. The fixed 0.2 at the end matters: a share of the rest alone would never bring it
// to zero.
float CCMenuAnime::SlideBlock(float d) {
    if (d > 30) return d * 0.31f;
    if (d > 20) return d * 0.29f;
    if (d > 10) return d * 0.27f;
    if (d > 5) return d * 0.25f;
    return 0.2f;
}

// dy is the travel of one step, not of the whole slide. Starting at 40, the steps are 40, then
// 27.6, then about 19.6, so the slide slows down and covers far more than 40.
void CCMenuAnime::OnButtonSlide(float dy) {
    if (m_pSprite) {
        m_fSlideRest = dy;
        engine::Action* seq =
            engine::Sequence::createWith(engine::MoveBy::create(kSlideStepSeconds, engine::Point(0, dy)),
                                         engine::CallFunc::create([this] { SlideCallBack(); }));
        m_pSprite->runAction(seq);
        widget_motion::Hold(m_pSlide, seq);
    }
    for (const auto& kv : GetChildDic())
        if (auto* b = dynamic_cast<CCMenuAnime*>(kv.second)) b->OnButtonSlide(dy);
    m_bMoving = true;
}

void CCMenuAnime::SlideCallBack() {
    const float sign = m_fSlideRest < 0 ? -1.0f : 1.0f;
    const float before = m_fSlideRest;
    m_fSlideRest -= SlideBlock(std::fabs(m_fSlideRest)) * sign;
    // Goes on only while the rest keeps its sign. A rest of 0.1 less 0.2 is -0.1, which ends the
    // slide; a rest of 0 ends it at once.
    if ((before > 0 && m_fSlideRest > 0) || (before < 0 && m_fSlideRest < 0)) {
        OnButtonSlide(m_fSlideRest);
        return;
    }
    if (m_pSprite)
        engine::log("---------S(%f, %f) T(%f, %f)", m_pSprite->getPositionX(), m_pSprite->getPositionY(),
                    GetPositionX(), GetPositionY());
    RestoreAllChildPos();
    widget_motion::Clear(m_pSlide);
    m_bMoving = false;
}

void CCMenuAnime::StopSlideAction() {
    if (!m_pSlide) return;
    if (m_pSprite) m_pSprite->stopAction(m_pSlide);
    for (const auto& kv : GetChildDic()) {
        if (auto* b = dynamic_cast<CCMenuAnime*>(kv.second))
            b->StopMoveInAction();
        else if (auto* m = dynamic_cast<CCLabelBMFontEx*>(kv.second))
            m->StopMoveInAction();
    }
    // The sprite was stopped part way through a step, so the widget takes over the place it
    // actually reached.
    RestoreAllChildPos();
    widget_motion::Clear(m_pSlide);
    m_bMoving = false;
}

void CCMenuAnime::StopAction() {
    StopMoveInAction();
    StopSlideAction();
    StopFadeAction();
    m_bFadeRemembered = false;
}

void CCMenuAnime::FollowMoveIn(const engine::Point* own, bool) {
    RestoreAllChildPos();
    if (!m_pSprite && own) SetPos(*own);
}

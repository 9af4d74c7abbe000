/*
 * Blocks touches as soon as Display is called and brings up the panel with its spinner after a
 * short delay. The delay is an action on the layer, whose callback runs Show; Hide or another
 * Display cancels it through StopAction. The panel is shown and hidden by moving it, so m_bShow
 * must match its actual position.
 */
#include "CCConnectFrame.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kGroup[] = "MainLoading";
const char kPanelFrame[] = "MainLoadingPanel.png";
const char kJumpKey[] = "m_pJump";
constexpr float kPanelY = 0.3f;            // of the window's height
constexpr float kPanelTouchHeight = 5.0f;  // windows high: the panel takes every touch of its column
void IgnoreTouch(engine::Touch*, void*) {}
}  // namespace

CCConnectFrame* CCConnectFrame::create(CCGameLayer* layer) {
    auto* frame = new CCConnectFrame();
    frame->Init(layer);
    return frame;
}

CCConnectFrame::~CCConnectFrame() {
    // The pending callback captures this frame, so it must be stopped before the frame is gone.
    StopAction();
    Clear();
}

void CCConnectFrame::Clear() {
    delete m_pPanel;  // and the spinner, its child
    m_pPanel = nullptr;
    m_pJump = nullptr;
    m_vecAnimes.clear();
    delete m_pBlocker;
    m_pBlocker = nullptr;
}

void CCConnectFrame::Init(CCGameLayer* layer) {
    StopAction();
    Clear();
    m_pLayer = layer;
    // The panel is built at its visible place, so the flag starts as true; otherwise the first
    // Hide would return early and leave it there.
    m_bShow = true;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPanel =
        CCAnimeTouch::Create(kGroup, {kPanelFrame}, layer, 1, &IgnoreTouch, &IgnoreTouch, &IgnoreTouch);
    if (m_pPanel) {
        m_pPanel->SetPosition(win.width / 2, kPanelY * win.height);
        m_pPanel->SetOriginalSize(engine::Size(win.width, kPanelTouchHeight * win.height));
    }
    m_pBlocker = CCEmptyButtonCB::create(layer, win);
    m_pBlocker->SetPosition(win.width / 2, win.height / 2);
    m_pBlocker->SetLocalZOrder(kBlockerZ);
    m_pBlocker->OnHide();
    std::vector<std::string> frames;
    for (int i = 1; i <= kSpinnerFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MainLoading%d.png", i);
        frames.push_back(name);
    }
    m_pJump = CCAnimeEx::Create(kGroup, frames, layer, 0);
    if (m_pJump) {
        m_pJump->SetPosition(win.width / 2, kPanelY * win.height);
        // The spinner needs the panel as its owner. Without a panel, or if the panel refuses it,
        // it is deleted here and the frame goes on without one.
        if (!m_pPanel || !m_pPanel->AddChildTransform(kJumpKey, m_pJump)) {
            delete m_pJump;
            m_pJump = nullptr;
        } else {
            m_vecAnimes.push_back(m_pJump);
        }
    }
}

void CCConnectFrame::Display() {
    // A repeated Display starts the delay afresh, leaving one pending action at most.
    StopAction();
    if (m_pBlocker) m_pBlocker->OnShow();
    // The delay needs a live layer to run on; without one the panel is shown at once.
    if (!CCGameLayer::IsLive(m_pLayer)) {
        Show();
        return;
    }
    engine::Action* pending = engine::Sequence::createWith(engine::DelayTime::create(kShowDelaySeconds),
                                                           engine::CallFunc::create([this] {
                                                               // Run out: nothing is pending any more.
                                                               widget_motion::Clear(m_pPending);
                                                               Show();
                                                           }));
    m_pLayer->runAction(pending);
    widget_motion::Hold(m_pPending, pending);
}

void CCConnectFrame::Show() {
    if (m_bShow) return;
    if (m_pPanel) {
        m_pPanel->RunAnime();
        // Undoes the shift made by Hide. The m_bShow test above keeps two calls in a row from
        // moving the panel twice.
        m_pPanel->MoveY(-CCTransform::kHideOffset);
    }
    for (CCAnimeEx* anime : m_vecAnimes) anime->RunAnime();
    m_bShow = true;
}

void CCConnectFrame::Hide() {
    // When Hide comes within the delay, this cancels the panel before it has appeared.
    StopAction();
    if (m_pBlocker) m_pBlocker->OnHide();
    if (!m_bShow) return;
    if (m_pPanel) {
        m_pPanel->StopAnime();
        m_pPanel->MoveY(CCTransform::kHideOffset);
    }
    for (CCAnimeEx* anime : m_vecAnimes) anime->StopAnime();
    m_bShow = false;
}

void CCConnectFrame::StopAction() {
    if (!m_pPending) return;
    // A layer that is no longer live must not be called, so then just the handle is dropped.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->stopAction(m_pPending);
    widget_motion::Clear(m_pPending);
}

bool CCConnectFrame::IsBlocking() const {
    // Already true during the delay, before the panel can be seen.
    return m_pBlocker && m_pBlocker->IsShown();
}

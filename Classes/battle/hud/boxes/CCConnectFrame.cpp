/*
 * Covers the wait for a request: touches are blocked from Display on, and the loading panel
 * follows after a delay, so that a short wait passes without it. The panel is built, shown and
 * hidden by the loading_panel functions, while this class keeps the delay, the blocker and the
 * shown flag. Hide ends all three, whichever stage the wait has reached.
 */
#include "battle/hud/boxes/CCConnectFrame.h"

#include "engine/Actions.h"
#include "battle/hud/boxes/LoadingPanel.h"
#include "engine/Director.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kJumpKey[] = "m_pJump";
}  // namespace

CCConnectFrame* CCConnectFrame::create(CCGameLayer* layer) {
    auto* frame = new CCConnectFrame();
    frame->Init(layer);
    return frame;
}

CCConnectFrame::~CCConnectFrame() {
    // This comes first because the pending callback would otherwise run on a deleted frame.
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
    // Starting as true lets the first Hide go through to loading_panel::Hide and not return early.
    m_bShow = true;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The panel and the spinner come back through the last two arguments, and either is tested
    // before later use here.
    loading_panel::Build(layer, kJumpKey, m_pPanel, m_pJump);
    if (m_pJump) m_vecAnimes.push_back(m_pJump);
    // Only while shown does the blocker take the touches that reach its layer.
    m_pBlocker = CCEmptyButtonCB::create(layer, win);
    m_pBlocker->SetPosition(win.width / 2, win.height / 2);
    m_pBlocker->SetLocalZOrder(kBlockerZ);
    m_pBlocker->OnHide();
}

void CCConnectFrame::Display() {
    // Cancels an earlier delay, so that repeated calls don't leave several callbacks waiting.
    StopAction();
    if (m_pBlocker) m_pBlocker->OnShow();
    // No live layer means nothing to run the delay on, so the panel appears immediately.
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
    loading_panel::Show(m_pPanel, m_pJump);
    m_bShow = true;
}

void CCConnectFrame::Hide() {
    StopAction();
    // Done before the m_bShow test, because during the delay the blocker is up while the panel
    // isn't.
    if (m_pBlocker) m_pBlocker->OnHide();
    if (!m_bShow) return;
    loading_panel::Hide(m_pPanel, m_pJump);
    m_bShow = false;
}

void CCConnectFrame::StopAction() {
    if (!m_pPending) return;
    // The action is stopped on a live layer alone; the handle is cleared in both cases.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->stopAction(m_pPending);
    widget_motion::Clear(m_pPending);
}

bool CCConnectFrame::IsBlocking() const {
    return m_pBlocker && m_pBlocker->IsShown();
}

/*
 * Wraps the shared loading panel in an object that owns it and remembers whether it is shown, so
 * that the panel is moved only on a real change.
 */
#include "battle/hud/boxes/CCLoadFrame.h"

#include "battle/hud/boxes/LoadingPanel.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kJumpKey[] = "pJump";
}

CCLoadFrame* CCLoadFrame::create(CCGameLayer* layer) {
    auto* frame = new CCLoadFrame();
    frame->Init(layer);
    // Init leaves m_bShow set, so this call passes the guard and really hides the panel.
    frame->OnHide();
    return frame;
}

CCLoadFrame::~CCLoadFrame() {
    delete m_pPanel;  // and the spinner, its child
}

void CCLoadFrame::Init(CCGameLayer* layer) {
    delete m_pPanel;
    m_pPanel = nullptr;
    m_pJump = nullptr;
    m_vecAnimes.clear();
    loading_panel::Build(layer, kJumpKey, m_pPanel, m_pJump);
    if (m_pJump) m_vecAnimes.push_back(m_pJump);
    m_bShow = true;
}

void CCLoadFrame::OnShow() {
    // Show moves the panel by a relative step; a second one in a row would push it off its place.
    if (m_bShow) return;
    loading_panel::Show(m_pPanel, m_pJump);
    m_bShow = true;
}

void CCLoadFrame::OnHide() {
    if (!m_bShow) return;
    loading_panel::Hide(m_pPanel, m_pJump);
    m_bShow = false;
}

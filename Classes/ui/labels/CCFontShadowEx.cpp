/*
 * Shows and hides a text label by having the base build and drop its engine label, and slides it
 * in along x together with its child widgets. OnShow and OnHide work as a pair through m_bShown,
 * so repeated calls change nothing. A move-in started by the buttons is accepted while the label
 * is shown; it ends in MoveInCallBack, or early through StopMoveInAction.
 */
#include "CCFontShadowEx.h"

#include "ui/WidgetMotion.h"
#include "VqCCLabelTTF.h"

CCFontShadowEx* CCFontShadowEx::create(const std::string& text, const std::string& fontName, float fontSize,
                                       const engine::Size& box, CCGameLayer* layer) {
    auto* label = new CCFontShadowEx();
    if (!label->Init(text, fontName, fontSize, box, layer)) {
        delete label;
        return nullptr;
    }
    return label;
}

CCFontShadowEx::~CCFontShadowEx() {
    widget_motion::Clear(m_pMoveIn);
}

bool CCFontShadowEx::Init(const std::string& text, const std::string& fontName, float fontSize,
                          const engine::Size& box, CCGameLayer* layer) {
    if (!CCFontEx::Init(text, fontName, fontSize, box, layer)) return false;
    m_bShown = false;
    m_bFirstShowDone = false;
    return true;
}

void CCFontShadowEx::OnShow() {
    if (m_bShown) return;
    // The first show has no earlier hide to undo, so y stays as set. Later shows take back what
    // the last hide added: 100 becomes 10100 on hide and 100 again here.
    if (m_bFirstShowDone)
        SetLocalPosY(GetLocalPositionY() - kHideOffset);
    else
        m_bFirstShowDone = true;
    RunFont();
    m_bShown = true;
}

void CCFontShadowEx::OnHide() {
    if (!m_bShown) return;
    SetLocalPosY(GetLocalPositionY() + kHideOffset);
    // The move-in is stopped before StopFont, while m_pLabel can still be handed over.
    StopMoveInAction();
    StopFont();
    m_bShown = false;
}

void CCFontShadowEx::OnButtonElasticMoveInX(float t, float targetX, int side) {
    if (m_bMoving && m_pMoveIn) {
        StopMoveInAction();
        RestoreAllChildPos();
    }
    if (!m_bShown) return;
    const float start = widget_motion::MoveInStartX(side, engine::Node::getContentSize().width);
    SetPositionX(start);
    // The distance is measured from the start so that the slide ends on targetX: from -200 to 300
    // is 500.
    ElasticMoveInX(t, targetX - start);
}

void CCFontShadowEx::ElasticMoveInX(float t, float dx) {
    if (widget_motion::ElasticMoveWithChildren(this, m_pLabel, m_pMoveIn, t, dx,
                                               [this] { MoveInCallBack(); }))
        m_bMoving = true;
}

void CCFontShadowEx::MoveInCallBack() {
    if (!m_bMoving) return;
    StopMoveInAction();
    RestoreAllChildPos();
    widget_motion::Clear(m_pMoveIn);
    m_bMoving = false;
}

void CCFontShadowEx::StopMoveInAction() {
    if (widget_motion::StopMoveInWithChildren(this, m_pLabel, m_pMoveIn)) m_bMoving = false;
}

void CCFontShadowEx::RestoreAllChildPos() {
    widget_motion::RestoreFromNode(this, m_pLabel, false);
}

void CCFontShadowEx::FollowMoveIn(const engine::Point* own, bool) {
    RestoreAllChildPos();
    if (!m_pLabel && own) SetPos(*own);
}

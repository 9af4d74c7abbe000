/*
 * Builds and animates the picture frame around a box. Build must run first, because labels and
 * children are sized and placed from the panel's dimensions and belong to it. StartScaleIn then
 * sets the small starting scale, and StepScaleIn, called once a frame, grows the panel until it
 * reports completion. The backdrop is not scaled by this animation.
 */
#include "menu/boxes/CCPopupFrame.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "foundation/CCLanguageInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MainPanel";
const char kBackdrop[] = "MainPanelGray.png";
const char kPanel[] = "MainPanel.png";
constexpr float kBackdropHeight = 1.3f;  // of the window's height
constexpr float kTitleFontSize = 32;
constexpr float kTitleBoxHeight = 48;
constexpr float kTitleY = 0.35f;
const engine::Color3B kTitleColour(206, 186, 152);
const engine::Color3B kTitleShadow(68, 52, 39);
constexpr int kTitleShadowOffset = 2;
constexpr float kTitleShadowSize = 1.5f;
}  // namespace

// The title and other placed children are not deleted here, since the panel deletes them; a second
// delete would free them twice.
CCPopupFrame::~CCPopupFrame() {
    delete m_pBackdrop;
    delete m_pPanel;  // and its children
}

bool CCPopupFrame::Build(CCGameLayer* layer) {
    m_pLayer = layer;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = CCMenuAnime::create(kSheet, kBackdrop, layer, true);
    m_pPanel = CCMenuAnime::create(kSheet, kPanel, layer, false);
    // On failure, a picture that was created stays in its member for the destructor to delete.
    if (!m_pBackdrop || !m_pPanel) return false;
    m_pBackdrop->SetPosition(win.width / 2, win.height / 2);
    m_pBackdrop->SetLocalZOrder(0);
    // The check avoids dividing by zero. For a window 640 high and a picture 104 high, the scale
    // is 1.3 * 640 / 104 = 8.
    if (m_pBackdrop->GetHeight() > 0)
        m_pBackdrop->SetScale(kBackdropHeight * win.height / m_pBackdrop->GetHeight());
    m_pBackdrop->SetOriginalSize(win);  // the whole window: nothing behind the box takes a touch
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    m_pPanel->SetLocalZOrder(1);
    // Made after the panel, whose width sets the label's box and which takes the label as a child.
    m_pTitle = AddLabel("Title", "", kTitleFontSize, engine::Size(PanelWidth(), kTitleBoxHeight), 0, kTitleY,
                        kTitleColour);
    if (m_pTitle) m_pTitle->SetShadow(kTitleShadow, kTitleShadowOffset, kTitleShadowSize);
    return true;
}

CCFontShadowEx* CCPopupFrame::AddLabel(const std::string& key, const std::string& text, float fontSize,
                                       const engine::Size& box, float x, float y,
                                       const engine::Color3B& colour) {
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, fontSize, box, m_pLayer);
    if (!label) return nullptr;
    label->SetColor(colour);
    label->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Center));
    label->SetVerticalAlignment(static_cast<int>(engine::TextVAlignment::Center));
    Place(key, label, x, y);
    return label;
}

void CCPopupFrame::Place(const std::string& key, CCTransform* child, float x, float y) {
    if (!child || !m_pPanel) return;
    // Offsets are fractions of the panel's size: in a panel 400 high, the title's y of 0.35
    // becomes 140.
    child->SetLocalPos(x * PanelWidth(), y * PanelHeight());
    // The panel owns a child it accepts; one it refuses is deleted here, so Place takes over the
    // child in both cases.
    if (!m_pPanel->AddChildTransform(key, child)) delete child;
}

float CCPopupFrame::PanelWidth() const {
    return m_pPanel ? m_pPanel->GetWidth() : 0;
}

float CCPopupFrame::PanelHeight() const {
    return m_pPanel ? m_pPanel->GetHeight() : 0;
}

void CCPopupFrame::StartScaleIn() {
    m_fScale = kScaleStart;
    m_bScaling = true;
    ApplyScale();
}

bool CCPopupFrame::StepScaleIn() {
    if (!m_bScaling) return false;
    // From 0.1, seven steps reach about 0.94; the eighth would give 1.06 and is cut to exactly 1.
    m_fScale += kScaleStep;
    const bool done = m_fScale >= 1;
    if (done) {
        m_fScale = 1;
        m_bScaling = false;
    }
    ApplyScale();
    // True for a single call per animation, because the flag is now cleared and later calls return
    // false at the top.
    return done;
}

void CCPopupFrame::ApplyScale() {
    if (m_pPanel) m_pPanel->OnSetScale(m_fScale);
}

void CCPopupFrame::ShowFrame() {
    if (m_pBackdrop) m_pBackdrop->OnShow();
    if (m_pPanel) m_pPanel->OnShow();
    if (m_pTitle) m_pTitle->OnShow();
}

void CCPopupFrame::HideFrame() {
    // The reverse of the order in ShowFrame.
    if (m_pTitle) m_pTitle->OnHide();
    if (m_pPanel) m_pPanel->OnHide();
    if (m_pBackdrop) m_pBackdrop->OnHide();
}

void CCPopupFrame::ShowPart(CCMenuAnime* part, bool show) {
    if (!part) return;
    if (show) {
        part->OnShow();
    } else {
        part->OnHide();
    }
}

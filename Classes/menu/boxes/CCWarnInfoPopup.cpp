/*
 * Builds a message box on the owner's layer and keeps its shown state in step with the frame, the
 * buttons and the message. Derived boxes reuse the same steps: BuildFrame first, then PlaceButton
 * for each button, then Finish. OnMoveIn and OnMoveOut wrap OnShow and OnHide and also switch the
 * tutorial overlay, which a plain OnShow or OnHide leaves alone. FixedUpdate must run for the
 * scale-in to advance.
 */
#include "menu/boxes/CCWarnInfoPopup.h"

#include "engine/Layer.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/guide/CCGuideOverlay.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
const char kSheet[] = "MainPanel";
const char kOk[] = "MainPanelButtonOK.png";
const char kCancel[] = "MainPanelButtonCancel.png";
constexpr float kButtonY = -0.36f;
constexpr float kButtonX = 0.25f;
constexpr float kMessageFontSize = 26;
constexpr float kMessageY = 0.04f;
const engine::Color3B kMessageColour(80, 52, 35);
// Four lines of numerals until SetInfo gives the text.
const char kMessagePlaceholder[] = "\xE4\xB8\x80\n\xE4\xBA\x8C\n\xE4\xB8\x89\n\xE5\x9B\x9B";
}  // namespace

CCWarnInfoPopup* CCWarnInfoPopup::create(CCGameMenu* owner, bool withCancel) {
    auto* box = new CCWarnInfoPopup();
    box->SetOwnerMenu(owner);
    CCGameLayer* layer = LayerOf(owner, kLayerPriority);
    // A zero size asks BuildFrame for its default message area. If the build fails no button is
    // made, and the hidden box is still returned.
    if (box->BuildFrame(layer, engine::Size(0, 0))) {
        auto* ok = CCMenuOnEndedButton::create(kSheet, kOk, layer);
        if (ok) ok->OnInit(owner, "");
        // A lone OK stands in the middle at 0; with Cancel, OK moves to 0.25 and Cancel takes
        // -0.25.
        box->PlaceButton("OkButton", ok, withCancel ? kButtonX : 0, kButtonY);
        box->m_pOkButton = ok;
        if (withCancel) {
            auto* cancel = CCMenuOnEndedButton::create(kSheet, kCancel, layer);
            if (cancel) cancel->OnInit(owner, "");
            box->PlaceButton("CancelButton", cancel, -kButtonX, kButtonY);
            box->m_pCancelButton = cancel;
        }
    }
    box->Finish();
    return box;
}

CCWarnInfoPopup::~CCWarnInfoPopup() = default;  // the frame deletes the panel with its buttons and labels

CCGameLayer* CCWarnInfoPopup::LayerOf(CCGameMenu* owner, int priority) {
    return owner ? owner->GetManagerLayer(priority) : nullptr;
}

// Only the width decides whether the given size is used. On a panel of 500 by 400, a width of 0
// gives a message area of 350 by 200, while 389 by 198 is taken as it is.
bool CCWarnInfoPopup::BuildFrame(CCGameLayer* layer, const engine::Size& messageBox) {
    if (!m_frame.Build(layer)) return false;
    const float pw = m_frame.PanelWidth(), ph = m_frame.PanelHeight();
    const engine::Size box = messageBox.width > 0 ? messageBox : engine::Size(0.7f * pw, 0.5f * ph);
    m_pMessage =
        m_frame.AddLabel("FontMsg", kMessagePlaceholder, kMessageFontSize, box, 0, kMessageY, kMessageColour);
    AddPopupChild("Title", m_frame.GetTitle());
    AddPopupChild("FontMsg", m_pMessage);
    return true;
}

// A null button is neither placed nor registered, so callers may pass a failed create straight in.
void CCWarnInfoPopup::PlaceButton(const std::string& key, CCMenuClickButton* button, float x, float y) {
    if (!button) return;
    m_frame.Place(key, button, x, y);
    AddPopupChild(key, button);
}

// The cast gives null if the node under the tag is of another type, and callers then skip the
// overlay.
CCGuideOverlay* CCWarnInfoPopup::GuideLayer() {
    engine::Scene* scene = CCGameLayer::GetScene();
    return scene ? dynamic_cast<CCGuideOverlay*>(scene->getChildByTag(CCGuideOverlay::kSceneTag)) : nullptr;
}

void CCWarnInfoPopup::SetTitle(const std::string& key) {
    SetString(CGameTable::s_gameTable.FindLanguage(key));
}

void CCWarnInfoPopup::SetInfo(const std::string& key) {
    if (m_pMessage) m_pMessage->SetString(CGameTable::s_gameTable.FindLanguage(key));
}

// Takes finished text; SetTitle comes here after its language lookup.
void CCWarnInfoPopup::SetString(const std::string& text) {
    if (m_frame.GetTitle()) m_frame.GetTitle()->SetString(text);
}

void CCWarnInfoPopup::OnShow() {
    if (m_bShown) return;
    m_frame.ShowFrame();
    if (m_pOkButton) m_pOkButton->OnShow();
    if (m_pCancelButton) m_pCancelButton->OnShow();
    if (m_pMessage) m_pMessage->OnShow();
    m_bShown = true;
}

void CCWarnInfoPopup::OnHide() {
    if (!m_bShown) return;
    if (m_pOkButton) m_pOkButton->OnHide();
    if (m_pCancelButton) m_pCancelButton->OnHide();
    if (m_pMessage) m_pMessage->OnHide();
    m_frame.HideFrame();
    m_bShown = false;
}

void CCWarnInfoPopup::OnMoveIn() {
    // Read before OnShow, which sets m_bShown. The scale-in below starts on every call, even for a
    // box already open.
    const bool wasShown = m_bShown;
    OnShow();
    m_frame.StartScaleIn();
    // Only the opening switches the tutorial off, so a box moved in twice asks once.
    if (CCGuideOverlay* guide = wasShown ? nullptr : GuideLayer()) guide->SetCallFunUnable();
}

void CCWarnInfoPopup::OnMoveOut() {
    // Read before OnHide clears it, so moving out a box that is already hidden does not switch the
    // tutorial on again.
    const bool wasShown = m_bShown;
    OnHide();
    if (CCGuideOverlay* guide = wasShown ? GuideLayer() : nullptr) guide->SetCallFunEnabel();
}

void CCWarnInfoPopup::FixedUpdate() {
    m_frame.StepScaleIn();
}

void CCWarnInfoPopup::OnDrawRect() {
    if (m_pMessage) m_pMessage->DisplayRect();
}

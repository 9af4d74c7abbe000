/*
 * Builds the capacity box once, hidden, and then only shows, hides and scales it. The picture
 * passed as icon picks the variant, which decides the button pictures and whether the close button
 * appears. The owner calls OnMoveIn to open the box, and FixedUpdate steps the scale-in and brings
 * the two counts back when it is done. The buttons report to the box, which hands each release on
 * to the owner menu.
 */
#include "menu/boxes/CCWarnBagFullPopup.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/MenuManger.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kSheet[] = "MainPanel";
constexpr float kButtonX = 0.25f;
constexpr float kButtonY = -0.36f;

// Both counts are built here and differ only in their digit map, its first character and the cell
// size.
CCLabelAtlasNumber* CountLabel(const char* map, uint32_t first, uint32_t w, uint32_t h, CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.startChar = first;
    info.itemWidth = w;
    info.itemHeight = h;
    return CCLabelAtlasNumber::create(info, layer, 3, false);
}
}  // namespace

CCWarnBagFullPopup* CCWarnBagFullPopup::create(CCGameMenu* owner, const std::string& title,
                                               const SMenuResources& icon, const SMenuResources& word) {
    auto* box = new CCWarnBagFullPopup();
    box->SetOwnerMenu(owner);
    MenuManger* manager = owner ? owner->GetMenuManger() : nullptr;
    CCGameLayer* layer = manager ? manager->GetLayer(kLayerPriority) : nullptr;
    // Set before the buttons are made, because their pictures depend on it.
    box->m_bBag = icon.m_strFrame == kBagIcon;
    // If the frame can't be built, the part pointers stay null and the box is still returned, so
    // the other methods check each part before using it.
    if (box->m_frame.Build(layer)) {
        CCPopupFrame& f = box->m_frame;
        if (f.GetTitle()) f.GetTitle()->SetString(title);
        box->m_pIcon = CCMenuAnime::create(icon, layer, false);
        f.Place("BagIcon", box->m_pIcon, -0.2f, 0.14f);
        box->m_pWord = CCMenuAnime::create(word, layer, false);
        f.Place("WordIcon", box->m_pWord, 0, -0.12f);
        // The slash comes just before '0' in ASCII (47 and 48), so a map starting at it holds the
        // slash and the digits in one run.
        box->m_pMaxCount = CountLabel("PanelBagSmallNum", '/', 26, 36, layer);
        if (box->m_pMaxCount) box->m_pMaxCount->SetOtherFirst("/");
        f.Place("MaxBagCount", box->m_pMaxCount, 0.15f, 0.12f);
        box->m_pCurCount = CountLabel("PanelBagBigNum", '0', 34, 36, layer);
        f.Place("CurBagCount", box->m_pCurCount, 0.145f, 0.127f);
        const char* ok = box->m_bBag ? "MainPanelButtonExpand.png" : "MainPanelButtonOK.png";
        const char* cancel = box->m_bBag ? "MainBagButtonSell.png" : "MainPanelButtonCancel.png";
        box->m_pOk = CCMenuPopupButton::create(kSheet, ok, layer, box);
        f.Place("OkButton", box->m_pOk, kButtonX, kButtonY);
        box->m_pCancel = CCMenuPopupButton::create(kSheet, cancel, layer, box);
        f.Place("CancelButton", box->m_pCancel, -kButtonX, kButtonY);
        box->m_pClose = CCMenuPopupButton::create(kSheet, "MainPanelClose.png", layer, box);
        f.Place("___CloseButton", box->m_pClose, 0.4f, 0.4f);
        box->AddPopupChild("OkButton", box->m_pOk);
        box->AddPopupChild("CancelButton", box->m_pCancel);
        box->AddPopupChild("___CloseButton", box->m_pClose);
    }
    // m_bShown starts true, so this call gets past the guard in OnHide and really hides the new
    // parts.
    box->OnHide();
    return box;
}

CCWarnBagFullPopup::~CCWarnBagFullPopup() = default;  // the frame deletes the panel with its children

void CCWarnBagFullPopup::SetValue(int current, int maximum) {
    if (m_pCurCount) m_pCurCount->SetValue(current);
    if (m_pMaxCount) m_pMaxCount->SetValue(maximum);
}

// Only the frame changes: the new one is looked up in the plist the word picture was created with.
void CCWarnBagFullPopup::SetWordIcon(const std::string& frame) {
    if (m_pWord) m_pWord->ChangeSpriteFrame(m_pWord->GetRes().m_strPlist, frame);
}

void CCWarnBagFullPopup::ShowCounts(bool show) {
    for (CCLabelAtlasNumber* count : {m_pMaxCount, m_pCurCount}) {
        if (!count) continue;
        if (show) {
            count->OnShow();
        } else {
            count->OnHide();
        }
    }
}

void CCWarnBagFullPopup::OnShow() {
    if (m_bShown) return;
    m_frame.ShowFrame();
    // The casts give the list one element type, which the loop over pictures and buttons needs.
    for (CCMenuAnime* part : {static_cast<CCMenuAnime*>(m_pIcon), static_cast<CCMenuAnime*>(m_pWord),
                              static_cast<CCMenuAnime*>(m_pOk), static_cast<CCMenuAnime*>(m_pCancel)}) {
        CCPopupFrame::ShowPart(part, true);
    }
    ShowCounts(true);
    // Outside the bag variant the close button stays hidden, while OnHide hides it in both.
    CCPopupFrame::ShowPart(m_pClose, m_bBag);
    m_bShown = true;
}

void CCWarnBagFullPopup::OnHide() {
    if (!m_bShown) return;
    for (CCMenuAnime* part : {static_cast<CCMenuAnime*>(m_pIcon), static_cast<CCMenuAnime*>(m_pWord),
                              static_cast<CCMenuAnime*>(m_pOk), static_cast<CCMenuAnime*>(m_pCancel),
                              static_cast<CCMenuAnime*>(m_pClose)}) {
        CCPopupFrame::ShowPart(part, false);
    }
    ShowCounts(false);
    m_frame.HideFrame();
    m_bShown = false;
}

// The counts are hidden last because OnShow has just shown them; they stay away while the panel
// grows, until FixedUpdate sees the scale-in end.
void CCWarnBagFullPopup::OnMoveIn() {
    m_frame.ApplyScale();
    OnShow();
    m_frame.StartScaleIn();
    ShowCounts(false);
}

void CCWarnBagFullPopup::OnMoveOut() {
    OnHide();
}

void CCWarnBagFullPopup::FixedUpdate() {
    if (m_frame.StepScaleIn()) ShowCounts(true);
}

// Without an owner or a sender the release is dropped.
void CCWarnBagFullPopup::OnEnded(void* sender) {
    CCGameMenu* owner = GetOwnerMenu();
    if (owner && sender) owner->OnEnded(sender, "");
}

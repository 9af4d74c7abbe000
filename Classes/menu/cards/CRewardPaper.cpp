/*
 * Builds a reward card and keeps its icons, claim button, got mark and close button in step with
 * whether the card is shown. AddIcon parses a text cell and passes it to AddGeneral, AddChip or
 * AddItem, each of which makes an icon and hands it to Place for the next free position. SetState
 * stores the claim state and ShowGet turns it into what is visible. Icons stay until ClearIcon, so
 * call that before filling the card again; once four are placed, further ones are dropped
 * silently.
 */
#include "menu/cards/CRewardPaper.h"

#include <cstdlib>

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCGeneralFregment.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/cards/CGeneralIcon.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/views/CItemIcon.h"

using popup_parts::Keep;

namespace {
const char kPlaceholderSheet[] = "FrameAvatarPic";
const char kPlaceholderFrame[] = "FrameAvatarPic.png";

// A whole decimal number, or false.
bool ReadCount(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The end check refuses trailing text: "12" gives 12, "12a" stops at the letter and fails. The
    // range is tested before the cast so that the value fits an int, and out is written only on
    // success.
    if (*end != '\0' || v < 0 || v > 0x7fffffff) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

CRewardPaper* CRewardPaper::create(CCGameMenu* owner, const std::string& sheet, const std::string& frame,
                                   CCGameLayer* layer) {
    auto* card = new CRewardPaper();
    if (!card->Init(owner, sheet, frame, layer, false)) {
        delete card;
        return nullptr;
    }
    return card;
}

bool CRewardPaper::Init(CCGameMenu* owner, const std::string& sheet, const std::string& frame,
                        CCGameLayer* layer, bool touchable) {
    if (!CCMenuAnime::Init(sheet, frame, layer, touchable)) return false;
    // The owner is kept as a plain pointer that AddItem follows, so it must still be alive
    // whenever items are added.
    m_pOwner = owner;
    m_pLayer = layer;
    const float w = GetWidth(), h = GetHeight();
    m_pTitle = Keep(this, "Title",
                    CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, 20,
                                           engine::Size(w * 0.5f, h * 0.2f), layer));
    if (m_pTitle) {
        m_pTitle->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        m_pTitle->SetVerticalAlignment(CCFontEx::kAlignCentre);
        m_pTitle->SetShadow(engine::Color3B(0, 0, 0), 2, 1.5f);
        m_pTitle->SetLocalPos(0, h * 0.3f);
        m_pTitle->SetLocalZOrder(1);
    }
    m_pGetButton =
        Keep(this, "GetButton", CCMenuOnSelectButton::create("GameReward", "RewardPanelGet.png", layer));
    if (m_pGetButton) {
        m_pGetButton->OnInit(owner, "");
        m_pGetButton->SetLocalPos(w * 0.36f, 0);
        m_pGetButton->SetLocalZOrder(1);
    }
    m_pGot = Keep(this, "Got", CCMenuAnime::create("GameReward", "RewardPanelGot.png", layer, false));
    if (m_pGot) {
        // Same spot as the claim button; ShowGet shows at most one of the two.
        m_pGot->SetLocalPos(w * 0.36f, 0);
        m_pGot->SetLocalZOrder(1);
    }
    m_pClose = Keep(this, "Close_RewardButton",
                    CCMenuOnEndedButton::create("FrameStage", "StageRewardPanelClose.png", layer));
    if (m_pClose) {
        m_pClose->OnInit(owner, "");
        m_pClose->SetLocalPos(w * 0.45f, h * 0.32f);
        m_pClose->SetLocalZOrder(1);
    }
    // With a width of 500 the icons stand at x = -180, -80, 20 and 120, leaving the claim button
    // its place at 180.
    for (int i = 0; i < kMaxIcon; ++i) m_iconPos[i] = engine::Point(w * (0.2f * i - 0.36f), 0);
    // The card starts at the hide offset and stays out of view until it is moved.
    SetPosition(0, kHideOffset);
    SetOriginalSize(engine::Size(w, h * 0.85f));
    return true;
}

void CRewardPaper::SetTitle(const std::string& text) {
    if (m_pTitle) m_pTitle->SetString(text);
}

void CRewardPaper::SetState(int state) {
    if (state == m_nState) return;
    m_nState = state;
    // On a hidden card this shows nothing; the stored state takes effect when OnShow calls
    // ShowGet.
    ShowGet();
}

CCMenuOnSelectButton* CRewardPaper::GetButton() const {
    return m_nState == kClaimGray || m_nState == kClaimActive ? m_pGetButton : nullptr;
}

void CRewardPaper::ShowGet() {
    const bool shown = IsShown();
    if (m_pGetButton) {
        if (shown && (m_nState == kClaimGray || m_nState == kClaimActive)) {
            m_pGetButton->OnShow();
            // Called in both claim states, so going from kClaimGray to kClaimActive also takes the
            // grey off.
            m_pGetButton->OnButtonGray(m_nState == kClaimGray);
        } else {
            m_pGetButton->OnHide();
        }
    }
    if (m_pGot) {
        if (shown && m_nState == kClaimed) {
            m_pGot->OnShow();
        } else {
            m_pGot->OnHide();
        }
    }
}

void CRewardPaper::ClearIcon() {
    for (int i = 0; i < kMaxIcon; ++i) {
        if (!m_pIcon[i]) continue;
        delete m_pIcon[i];  // its destructor drops its key
        m_pIcon[i] = nullptr;
    }
    // Place builds its keys from this count, so after the reset it starts again at "ItemIcon0",
    // which the deletions above have freed.
    m_nIconCount = 0;
}

void CRewardPaper::AddIcon(int type, const std::string& text) {
    if (type == kTypeGeneral) {
        AddGeneral(text);
        return;
    }
    if (type == kTypeFragment) {
        const size_t star = text.find('*');
        int count = 0;
        // "7*3" gives id "7" and count 3; "7", "*3", "7*" and "7*3*1" are skipped.
        if (star == std::string::npos || star == 0 || text.find('*', star + 1) != std::string::npos ||
            !ReadCount(text.substr(star + 1), count)) {
            engine::log("CRewardPaper::AddIcon: fragment cell \"%s\" is not id*count, skipped", text.c_str());
            return;
        }
        AddChip(text.substr(0, star), count);
        return;
    }
    int count = 0;
    if (!ReadCount(text, count)) {
        engine::log("CRewardPaper::AddIcon: count \"%s\" of type %d is not a number, skipped", text.c_str(),
                    type);
        return;
    }
    // Any other type number becomes the item id itself: type 3 with text "20" adds 20 of item "3".
    AddItem(std::to_string(type), count);
}

void CRewardPaper::AddGeneral(const std::string& id) {
    // The limit is tested before the icon is made, so a full card creates nothing that would have
    // to be deleted.
    if (m_nIconCount >= kMaxIcon) return;
    CGeneralIcon* icon = CGeneralIcon::create(id, m_pLayer);
    if (!icon) engine::log("CRewardPaper: general %s has no GeneralInfo row", id.c_str());
    // A null icon still goes to Place, so an unknown general takes up a position with the
    // placeholder picture.
    Place(icon);
}

void CRewardPaper::AddChip(const std::string& id, int count) {
    if (m_nIconCount >= kMaxIcon) return;
    CCGeneralFregment* icon = CCGeneralFregment::create(m_pLayer);
    if (icon) {
        icon->SetId(id);  // an id without a row keeps the head placeholder
        icon->SetCount(count);
        icon->ShowName(true);
    }
    Place(icon);
}

void CRewardPaper::AddItem(const std::string& type, int count) {
    if (m_nIconCount >= kMaxIcon) return;
    CCGameLayer* panels = nullptr;
    // Falls back to the card's own layer when the owner, its manager or the manager's layer is
    // null.
    if (m_pOwner && m_pOwner->GetMenuManger()) panels = m_pOwner->GetMenuManger()->GetLayer(EPRIORITY_UI_10);
    CItemIcon* icon = CItemIcon::create(type, m_pLayer, panels ? panels : m_pLayer);
    if (icon) {
        icon->SetCount(count);
    } else {
        engine::log("CRewardPaper: item %s has no RewardItem row", type.c_str());
    }
    Place(icon);
}

// Takes over the icon: it becomes a keyed child of the card or is deleted here. The count grows
// only on success, so the entries below m_nIconCount are never null and the loops in OnShow and
// OnHide need no check.
void CRewardPaper::Place(CCMenuAnime* icon) {
    if (!icon) icon = CCMenuAnime::create(kPlaceholderSheet, kPlaceholderFrame, m_pLayer, false);
    if (!icon) {
        engine::log("CRewardPaper: no placeholder picture, icon %d skipped", m_nIconCount);
        return;
    }
    const int i = m_nIconCount;
    icon->SetLocalPos(m_iconPos[i].x, m_iconPos[i].y);
    icon->SetLocalZOrder(1);
    if (!AddChildTransform("ItemIcon" + std::to_string(i), icon)) {
        delete icon;
        return;
    }
    m_pIcon[i] = icon;
    ++m_nIconCount;
    // An icon added to a card already on show has missed the card's OnShow, so it is shown here.
    if (IsShown()) icon->OnShow();
}

void CRewardPaper::OnShow() {
    CCMenuAnime::OnShow();
    for (int i = 0; i < m_nIconCount; ++i) m_pIcon[i]->OnShow();
    if (m_pTitle) m_pTitle->OnShow();
    ShowGet();
    if (m_pClose) {
        // SetCloseShown only stores its flag, which is read here; on a card already shown, the
        // change waits for the next OnShow.
        if (m_bCloseShown) {
            m_pClose->OnShow();
        } else {
            m_pClose->OnHide();
        }
    }
}

void CRewardPaper::OnHide() {
    CCMenuAnime::OnHide();
    for (int i = 0; i < m_nIconCount; ++i) m_pIcon[i]->OnHide();
    if (m_pTitle) m_pTitle->OnHide();
    // Hidden whatever the claim state; m_nState is kept, so the next OnShow restores the right
    // one.
    if (m_pGetButton) m_pGetButton->OnHide();
    if (m_pGot) m_pGot->OnHide();
    if (m_pClose) m_pClose->OnHide();
}

void CRewardPaper::OnEnded() {
    CCPaperStageButton::OnEnded();
}

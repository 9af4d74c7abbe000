/*
 * Builds the whole podium once from GameInfo's rank list: initWith makes the panel, BuildSlot
 * fills one slot at a time with HeadOf choosing the picture, and OnShow and OnHide only switch
 * what was made. The list is not read again, so a changed ranking needs a new popup. The close
 * area's callback runs through OnClose and OnEnded to the owner; the popup does not hide itself
 * there.
 */
#include "menu/popups/CCGameRankPopUp.h"

#include "engine/Director.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCGameMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;
using popup_parts::Show;

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const char kPlaceholderSheet[] = "FrameAvatarPic";
const char kPlaceholderFrame[] = "FrameAvatarPic.png";
const char* const kCrown[CCGameRankPopUp::kSlotCount] = {"DuelRankPanelOne.png", "DuelRankPanelTwo.png",
                                                         "DuelRankPanelThree.png"};
// Slot places on the panel, of its width and height: the first in the middle, raised.
constexpr float kSlotX[CCGameRankPopUp::kSlotCount] = {0, -0.3f, 0.3f};
// On a panel 800 by 500 the first slot is at (0, 60), the second at (-240, 25) and the third at
// (240, 25).
constexpr float kSlotY[CCGameRankPopUp::kSlotCount] = {0.12f, 0.05f, 0.05f};

// The head picture of the entry's leading general; the empty avatar frame when the general is not in the
// tables.
CCMenuAnime* HeadOf(const SRankShowInfo* entry, CCGameLayer* layer) {
    // A missing entry, an empty id, an id without a table row and a picture that cannot be made
    // all end at the placeholder below.
    if (entry && !entry->m_strGeneralId.empty()) {
        const CGeneralInfoTable* row =
            FindRow<CGeneralInfoTable>(CGameTable::s_gameTable.m_GeneralInfo, entry->m_strGeneralId);
        if (row) {
            const SMenuResources& head = row->m_sexInfo.m_resHead;
            if (CCMenuAnime* pic = CCMenuAnime::create(head.m_strPlist, head.m_strFrame, layer, false))
                return pic;
        }
    }
    return CCMenuAnime::create(kPlaceholderSheet, kPlaceholderFrame, layer, false);
}
}  // namespace

CCGameRankPopUp* CCGameRankPopUp::Create(CCGameMenu* owner) {
    auto* popup = new CCGameRankPopUp();
    popup->initWith(owner);
    return popup;
}

CCGameRankPopUp::~CCGameRankPopUp() {
    // The close area is not a child of the panel and needs its own delete; heads, crowns and
    // labels go with the panel.
    delete m_pClose;
    delete m_pPanel;
}

bool CCGameRankPopUp::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPanel = CCMenuAnime::create("MainDuel", "DuelRankPanel.png", layer, false);
    if (!m_pPanel) return false;
    m_pPanel->SetPosition(0.5f * win.width, 0.43f * win.height);
    const float h = m_pPanel->GetHeight();
    m_pTop = Keep(m_pPanel, "DuelRankMenu_Panel_top",
                  CCMenuAnime::create("MainDuel", "DuelRankPanelTop.png", layer, false));
    if (m_pTop) m_pTop->SetLocalPos(0, 0.5f * h);
    // BuildSlot reads the panel's size without a check, so it must run after the null test above.
    for (int i = 0; i < kSlotCount; ++i) BuildSlot(i, layer);
    const std::vector<SRankShowInfo>& list = GameInfo::s_gameInfo.m_vecRankInfo;
    // An empty list has no first entry to take the mark from, so m_pMark then stays null.
    if (!list.empty()) {
        m_pMark = Keep(m_pPanel, "Crown_Mark",
                       popup_parts::MakeLabel(list[0].m_strText3, 22, engine::Size(330, 44), kWhite, layer));
        if (m_pMark) m_pMark->SetLocalPos(0, -0.3f * h);
    }
    // Its own widget at the window centre: it covers the whole window, wherever the panel is.
    m_pClose = CCEmptyButtonCB::create(layer, win);
    if (m_pClose) {
        m_pClose->SetPosition(0.5f * win.width, 0.5f * win.height);
        m_pClose->SetCallFuncO(this, &CCGameRankPopUp::OnClose);
    }
    OnHide();
    return true;
}

void CCGameRankPopUp::BuildSlot(int slot, CCGameLayer* layer) {
    const std::vector<SRankShowInfo>& list = GameInfo::s_gameInfo.m_vecRankInfo;
    // Null for a slot past the end of the list: with two entries, slot 2 has none. The pointer
    // goes into the model's vector and is used only during this call.
    const SRankShowInfo* entry = static_cast<size_t>(slot) < list.size() ? &list[slot] : nullptr;
    const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
    SSlot& s = m_slot[slot];
    s.head = Keep(m_pPanel, "Head" + std::to_string(slot), HeadOf(entry, layer));
    if (!s.head) return;
    s.head->SetLocalPos(kSlotX[slot] * w, kSlotY[slot] * h);
    const float hh = s.head->GetHeight();
    s.crown = Keep(s.head, "Crown_head", CCMenuAnime::create("MainDuel", kCrown[slot], layer, false));
    if (s.crown) s.crown->SetLocalPos(0, 0.55f * hh);
    // A slot without an entry keeps its head and crown but has no level or name.
    if (!entry) return;
    // In ASCII '-', '.' and '/' come right before '0', so the digits begin three places after the
    // start character.
    s.level = Keep(s.head, "Crown_Lev", CCLabelAtlasEx::create("GeneralsLvNum", 16, 22, '-', layer));
    if (s.level) {
        s.level->SetOtherFirst("-./");
        s.level->SetString(std::to_string(entry->m_byValue1));
        s.level->SetLocalPos(0, -0.35f * hh);
    }
    s.name = Keep(s.head, "Crown_Name",
                  popup_parts::MakeLabel(entry->m_strText2, 22, engine::Size(200, 30), kWhite, layer));
    if (s.name) {
        s.name->SetShadow(kBlack, 2, 1.5f);
        // 18 past half the head's height: a head 100 high puts the name at -68, with the level at
        // -35.
        s.name->SetLocalPos(0, -0.5f * hh - 18);
    }
}

void CCGameRankPopUp::OnEnded(void* sender) {
    if (m_pOwnerMenu) m_pOwnerMenu->OnEnded(sender, "");
}

void CCGameRankPopUp::OnShow() {
    Show(m_pPanel, true);
    Show(m_pTop, true);
    for (SSlot& s : m_slot) {
        Show(s.head, true);
        Show(s.crown, true);
        Show(s.level, true);
        Show(s.name, true);
    }
    Show(m_pMark, true);
    if (m_pClose) m_pClose->OnShow();
}

void CCGameRankPopUp::OnHide() {
    Show(m_pPanel, false);
    Show(m_pTop, false);
    for (SSlot& s : m_slot) {
        Show(s.head, false);
        Show(s.crown, false);
        Show(s.level, false);
        Show(s.name, false);
    }
    Show(m_pMark, false);
    if (m_pClose) m_pClose->OnHide();
}

/*
 * Shows the partner slots beside one member of the current team per page, with that member's bonds
 * lit or grey. Touching a slot stores its index and opens the partner picker, which comes back
 * through ChangeGeneral; a long touch on a filled slot opens the remove box, which ends in the
 * same call with id 0. The request carries the stored slot index, so a slot must be selected
 * first. The model changes only when a good answer arrives, after which the screen is left and
 * entered again to redraw from it.
 */
#include "menu/generals/CCPartnerMenu.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/popups/CCGeneralDischargePopup.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"

using popup_parts::Show;

// Black marks a fulfilled bond. SetText works out the bright flag by comparing with this colour,
// so Bright and Grey must stay different.
engine::Color3B CCPartnerMenu::Bright = {0, 0, 0};
engine::Color3B CCPartnerMenu::Grey = {128, 128, 128};

namespace {
// Offsets from the panel's centre as fractions of its width and height: two columns of three rows.
const float kSlotX[2] = {-0.63f, 0.63f};
const float kSlotY[3] = {0.354f, 0.115f, -0.142f};
const std::string kNone;
constexpr uint8_t kStateOk = 1;
const SStatusWarning kStateWarnings[] = {
    {2, "MainPanelLittleGaysMore", "SpecializationWarning_0119"},
    {3, "MainPanelSameGeneralCant", "SpecializationWarning_0115"},
};
// Taken by position, so the order of kStateWarnings matters: the local check for a double must
// show the same box as the server's state 3.
const SStatusWarning kSameGeneral = kStateWarnings[1];
const SStatusWarning kNetworkWeak = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};

constexpr int kSlotZ = 1;
const char kSlotSound[] = "but002";
constexpr int kPageZ = 2;
// Page pictures exist for 1 to 5; UpdataPage leaves the picture alone for a page outside that
// range.
constexpr int kPageKeys = 5;

std::string PageFrame(int page) {
    return "FrameGroupPanelPage" + std::to_string(page) + ".png";
}
}  // namespace

CCPartnerMenu* CCPartnerMenu::create(MenuManger* manager) {
    auto* menu = new CCPartnerMenu();
    menu->InitMenu(manager);
    return menu;
}

CCPartnerMenu::~CCPartnerMenu() {
    for (auto* s : m_pSlot) delete s;
    for (auto* l : m_pExplain) delete l;
    delete m_pNameLabel;
    delete m_pBack;
    delete m_pPagePicture;
    delete m_pPrePage;
    delete m_pNextPage;
    delete m_pReturn;
    delete m_pGotoTeam;
    delete m_pRemoveBox;
}

// Builds the widgets once and ends hidden. Without a layer the slots, labels and buttons stay
// null, which is why later methods test them; the remove box is made either way.
void CCPartnerMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (layer) {
        if (CCMenuAnime* title = CCTeamRules::MakeTitle(manager, "", "MainLittleGaysTitle.png", 0))
            m_pTitle = title;
        m_pReturn = CCTeamRules::MakeReturn(manager, this, "MainUI", "FrameConfirmSave.png", "");
        if (m_pReturn) AddChild("CCPartnerMenu_return", m_pReturn);
        m_pBack = CCMenuAnime::create("", "FrameGroupPanelPageJibanPanel.png", layer, false);
        if (m_pBack) {
            m_pBack->SetPosition(win.width * 0.5f, win.height * 0.5f);
            AddChild("CCPartnerMenu_Back", m_pBack);
        }
        // The panel's nodes are placed in fractions of its size around its centre.
        const float cx = win.width * 0.5f, cy = win.height * 0.5f;
        // A missing back picture, or one without a size, falls back to a share of the window, so
        // the nodes still spread out: a window 1000 wide gives a panel width of 900.
        const float pw = m_pBack && m_pBack->GetWidth() > 0 ? m_pBack->GetWidth() : win.width * 0.9f;
        const float ph = m_pBack && m_pBack->GetHeight() > 0 ? m_pBack->GetHeight() : win.height * 0.6f;
        for (int i = 0; i < kPartnerSlots; ++i) {
            m_pSlot[i] = CCStrengthenEmptyButton::create(layer);
            m_pSlot[i]->OnInit(this, "");
            // Slots fill the left column first. Slot 4 has column 4 / 3 = 1 and row 4 % 3 = 1, so
            // it stands at x 0.63 and y 0.115 from the centre.
            m_pSlot[i]->SetPosition(cx + pw * kSlotX[i / 3], cy + ph * kSlotY[i % 3]);
            m_pSlot[i]->SetZOrder(kSlotZ);
            AddChild("CCPartnerMenu_Grid" + std::to_string(i), m_pSlot[i]);
        }
        const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
        for (int i = 0; i < kBondLabels; ++i) {
            m_pExplain[i] = CCFontShadowEx::create("", font, 25.6f, engine::Size(pw * 0.7f, 200), layer);
            if (!m_pExplain[i]) continue;
            m_pExplain[i]->SetPosition(cx, cy + ph * (0.3f - 0.1f * i));
            AddChild("m_pExplain" + std::to_string(i), m_pExplain[i]);
        }
        m_pNameLabel = CCFontShadowEx::create("", font, 32, engine::Size(pw, 40), layer);
        if (m_pNameLabel) {
            m_pNameLabel->SetHorizontalAlignment(0);
            m_pNameLabel->SetPosition(cx, cy + ph * 0.45f);
            AddChild("General_Name", m_pNameLabel);
        }
        m_pPagePicture = CCMenuAnime::create("", PageFrame(1), layer, false);
        if (m_pPagePicture) {
            m_pPagePicture->SetPosition(cx, cy - ph * 0.4f);
            AddChild("page", m_pPagePicture);
        }
        m_pPrePage = CCMenuOnEndedButton::create("", "FrameGroupPanelPage.png", layer);
        m_pNextPage = CCMenuOnEndedButton::create("", "FrameGroupPanelPage.png", layer);
        if (m_pPrePage) {
            m_pPrePage->OnInit(this, "");
            m_pPrePage->SetPosition(cx - pw * 0.4f, cy - ph * 0.4f);
            m_pPrePage->SetZOrder(kPageZ);
            AddChild("CCPartnerMenu_m_pPrePage", m_pPrePage);
        }
        if (m_pNextPage) {
            m_pNextPage->OnInit(this, "");
            // Both page buttons use the same picture; the next button mirrors it.
            m_pNextPage->SetFlipX(true);
            m_pNextPage->SetPosition(cx + pw * 0.4f, cy - ph * 0.4f);
            m_pNextPage->SetZOrder(kPageZ);
            AddChild("CCPartnerMenu_m_pNextPage", m_pNextPage);
        }
        m_pGotoTeam = CCMenuOnEndedButton::create("", "FrameTroopButtonParty.png", layer);
        if (m_pGotoTeam) {
            m_pGotoTeam->OnInit(this, "");
            m_pGotoTeam->SetPosition(win.width * 0.85f, win.height * 0.8f);
            m_pGotoTeam->SetZOrder(kPageZ);
            AddChild("CCPartnerMenu_GotoMenu", m_pGotoTeam);
        }
    }
    m_pRemoveBox = CCGeneralDischargePopup::create(this, true, true, true, false, false, false);
    OnHide();
}

void CCPartnerMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pRemoveBox) m_pRemoveBox->FixedUpdate();
}

void CCPartnerMenu::ShowParts(bool shown) {
    for (CCMenuAnime* part :
         std::initializer_list<CCMenuAnime*>{m_pBack, m_pPagePicture, m_pPrePage, m_pNextPage, m_pReturn,
                                             m_pGotoTeam, static_cast<CCMenuAnime*>(m_pTitle)})
        Show(part, shown);
    for (auto* l : m_pExplain) Show(l, shown);
    Show(m_pNameLabel, shown);
}

// Empties the slots and their bag ids before showing them. UpdataPage fills them again, so it has
// to run after this.
void CCPartnerMenu::OnShow() {
    for (int i = 0; i < kPartnerSlots; ++i) {
        m_unSlotBagId[i] = 0;
        if (!m_pSlot[i]) continue;
        m_pSlot[i]->OnEmpty();
        m_pSlot[i]->OnShow();
    }
    ShowParts(true);
    CCTeamRules::SlideTitlePanelIn(m_pMenuManger);
}

void CCPartnerMenu::OnHide() {
    for (auto* s : m_pSlot)
        if (s) s->OnHide();
    ShowParts(false);
}

void CCPartnerMenu::OnMoveIn() {
    // Set directly because GotoPage refuses page 1 when the team is empty, which would leave the
    // page of the last visit standing.
    m_nPage = 1;
    OnShow();
    GotoPage(1);
}

void CCPartnerMenu::OnMoveOut() {
    m_warnings.Close();
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnHide();
    CCTeamRules::HideTitlePanel(m_pMenuManger);
    OnHide();
}

namespace {
// Points into the model, or is null when the current index lies past the boards. Fetch it anew for
// each use: a change of the boards can invalidate it.
const std::vector<unsigned int>* CurrentTeam() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    return t.m_byCurrent < t.m_vecBoard.size() ? &t.m_vecBoard[t.m_byCurrent] : nullptr;
}
int TeamSize() {
    const std::vector<unsigned int>* team = CurrentTeam();
    return team ? static_cast<int>(team->size()) : 0;
}
}  // namespace

// A page needs a team member behind it, so a refused page leaves the screen as it is. With three
// members page 4 is refused, and so is page 0 from the previous button on page 1; there is no
// wrap-around.
void CCPartnerMenu::GotoPage(int page) {
    if (page < 1 || page > kPages || TeamSize() < page) return;
    m_nPage = page;
    UpdataPage();
}

void CCPartnerMenu::ClearText() {
    for (int i = 0; i < kBondLabels; ++i) {
        m_strBond[i].clear();
        m_bBright[i] = false;
        if (m_pExplain[i]) m_pExplain[i]->SetString("");
    }
}

void CCPartnerMenu::UpdataPage() {
    if (m_pPagePicture && m_nPage >= 1 && m_nPage <= kPageKeys)
        m_pPagePicture->ChangeSpriteFrame("", PageFrame(m_nPage));
    // Name and bonds are cleared before the checks, so an early return shows blanks rather than
    // the texts of the page before. The slots are not touched by an early return.
    m_strName.clear();
    if (m_pNameLabel) m_pNameLabel->SetString("");
    ClearText();
    const std::vector<unsigned int>* team = CurrentTeam();
    if (!team || static_cast<int>(team->size()) < m_nPage) return;
    const SUserGeneralInfo* member = CCTeamRules::FindGeneral((*team)[m_nPage - 1]);
    if (!member) return;
    m_strName = member->m_strName;
    if (m_pNameLabel) m_pNameLabel->SetString(m_strName);
    const std::vector<int>& partners = GameInfo::s_gameInfo.m_userInfo.m_teamInfo.m_vecPartner;
    // The partners belong to the whole team, so the slots are the same on each page; what differs
    // is the member's name and bonds. A slot past the end of the list, or whose general is no
    // longer found, gets id 0 and is drawn empty.
    for (int i = 0; i < kPartnerSlots; ++i) {
        SUserGeneralInfo* g =
            i < static_cast<int>(partners.size()) ? CCTeamRules::FindGeneral(partners[i]) : nullptr;
        m_unSlotBagId[i] = g ? static_cast<unsigned int>(partners[i]) : 0;
        if (!m_pSlot[i]) continue;
        if (g)
            m_pSlot[i]->SetGeneralInfo(g);
        else
            m_pSlot[i]->OnEmpty();
    }
    UpdateText(m_nPage - 1);
}

// Lights a bond when its m_nPartner equals the m_nPvpId of a partner or a team mate. For a bond
// with m_nPartner 12, one such general with m_nPvpId 12 is enough. The index counts from 0, one
// less than the page.
void CCPartnerMenu::UpdateText(int index) {
    const std::vector<unsigned int>* team = CurrentTeam();
    if (!team || index < 0 || index >= static_cast<int>(team->size())) {
        engine::log("CCPartnerMenu::UpdateText is wrong, index = %d", index);
        return;
    }
    const SUserGeneralInfo* member = CCTeamRules::FindGeneral((*team)[index]);
    if (!member) return;
    std::vector<const SUserGeneralInfo*> completers;
    for (int id : GameInfo::s_gameInfo.m_userInfo.m_teamInfo.m_vecPartner)
        if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) completers.push_back(g);
    for (unsigned int id : *team)
        if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id))
            if (g->m_strGeneralId != member->m_strGeneralId) completers.push_back(g);
    // Bonds beyond the number of labels are not shown.
    const int bonds = std::min(static_cast<int>(member->m_vecBond.size()), kBondLabels);
    for (int b = 0; b < bonds; ++b) {
        const SGeneralBond& bond = member->m_vecBond[b];
        bool bright = false;
        for (const SUserGeneralInfo* g : completers) bright = bright || g->m_nPvpId == bond.m_nPartner;
        // The text list may be shorter than the bond list; the bond's name stands in for a missing
        // text.
        const std::string& text =
            b < static_cast<int>(member->m_vecBondText.size()) ? member->m_vecBondText[b] : bond.m_strName;
        SetText(text.c_str(), b, bright ? Bright : Grey);
    }
}

void CCPartnerMenu::SetText(const char* text, int index, const engine::Color3B& colour) {
    engine::log("CCPartnerMenu::SetText  %s", text ? text : "");
    // Labels fill from the last one backwards: bond 0 goes to label kBondLabels - 1, bond 1 to the
    // one before. GetBondText and IsBondBright take the label number, not the bond's. An index
    // past the last bond makes the label negative and is dropped by the next test.
    const int label = kBondLabels - 1 - index;
    if (index < 0 || label < 0) return;
    m_strBond[label] = text ? text : "";
    m_bBright[label] = colour.r == Bright.r && colour.g == Bright.g && colour.b == Bright.b;
    if (m_pExplain[label]) {
        m_pExplain[label]->SetString(m_strBond[label]);
        m_pExplain[label]->SetColor(colour);
    }
}

// Type 3 looks up "JibanEffectWord_3"; a type outside 0 to 4 gives an empty text without a lookup.
std::string CCPartnerMenu::GetBuffTypeStr(int type) {
    if (type < 0 || type > 4) return "";
    return CGameTable::s_gameTable.FindLanguage("JibanEffectWord_" + std::to_string(type));
}

// A touch may name the slot button or the head inside it, so both count as the slot. Gives -1 for
// a null or foreign sender.
int CCPartnerMenu::SlotOf(const void* sender) const {
    for (int i = 0; i < kPartnerSlots; ++i)
        if (sender && m_pSlot[i] &&
            (sender == m_pSlot[i] || sender == static_cast<const void*>(m_pSlot[i]->GetHead())))
            return i;
    return -1;
}

bool CCPartnerMenu::FindGenerals(void* sender) {
    const int slot = SlotOf(sender);
    if (slot < 0) return false;
    m_nSelectIndex = slot;
    return true;
}

void CCPartnerMenu::OnSlot(int slot) {
    if (slot < 0 || slot >= kPartnerSlots) return;
    // The index outlives the visit to the picker: ChangeGeneral and SendChangePartner read it when
    // the choice comes back.
    m_nSelectIndex = slot;
    GameInfo::s_gameInfo.m_audio.PlaySound(kSlotSound);
    ChangeToMenu("MENU_PARTNER_BAG");
}

// Puts the general into the selected slot, or empties the slot for id 0, which skips the checks.
// An id not found in the bag is dropped without a message.
void CCPartnerMenu::ChangeGeneral(unsigned int bagId) {
    if (bagId != 0) {
        const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
        if (!g) return;
        const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
        static const std::vector<unsigned int> kNoTeam;
        const std::vector<unsigned int>& team0 = t.m_vecBoard.empty() ? kNoTeam : t.m_vecBoard[0];
        // The slot's present partner is left out of the comparison, since it is being replaced. If
        // slot 1 holds m_nPvpId 12, another copy with 12 may go into slot 1, but in slot 2 it gets
        // the warning. A slot past the end of the list replaces nobody, so -1 leaves nothing out.
        const bool inList = m_nSelectIndex >= 0 && m_nSelectIndex < static_cast<int>(t.m_vecPartner.size());
        if (CCTeamRules::HasSamePvpId(CCTeamRules::PartnersThenTeam(t.m_vecPartner, team0), g->m_nPvpId,
                                      inList ? m_nSelectIndex : -1)) {
            m_warnings.Show(kSameGeneral);
            return;
        }
    }
    m_unSendingId = bagId;
    SendChangePartner();
}

// The body is the slot index as one byte, then the bag id, 0 meaning empty the slot; the order is
// part of the protocol. The model stays as it is until the answer comes.
void CCPartnerMenu::SendChangePartner() {
    engine::log("CCPartnerMenu::SendChangePartner  index = %d, bagId = %d", m_nSelectIndex,
                static_cast<int>(m_unSendingId));
    auto* p = new SocketPacket();
    p->SetCommand(kChangePartnerCommand);
    PutByte(*p, static_cast<unsigned int>(m_nSelectIndex));
    *p << m_unSendingId;
    if (SendPacket(p, true) == ESendResult::kDropped) m_warnings.ShowError();
}

// Each failure shows a box and returns before the model is touched, so the old partners stay in
// force.
void CCPartnerMenu::RecvChangePartner(SocketPacket* packet) {
    AnswerReader in(*packet, "CCPartnerMenu::RecvChangePartner");
    const uint8_t state = in.Status();
    if (!in) {
        m_warnings.Show(kNetworkWeak);
        return;
    }
    engine::log("CCPartnerMenu::RecvChangePartner state = %d", state);
    if (state != kStateOk) {
        // States 2 and 3 have warnings of their own; every other one (100 included) is the network box.
        const SStatusWarning* warning = &kNetworkWeak;
        for (const SStatusWarning& w : kStateWarnings)
            if (w.status == state) warning = &w;
        m_warnings.Show(*warning);
        return;
    }
    // The whole list first: a short answer keeps the model's partners.
    const uint32_t n = in.Count(4);
    std::vector<int> partners;
    // Stops at the first failed read. An id added by that read does no harm, as the check after
    // the loop discards the whole list.
    for (uint32_t i = 0; i < n && in; ++i) {
        int32_t id = 0;
        in >> id;
        partners.push_back(id);
    }
    if (!in) {
        m_warnings.Show(kNetworkWeak);
        return;
    }
    m_unSendingId = 0;
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Old flags are cleared before new ones are set, because a general can be in both lists. Going
    // from 5, 8 to 8, 9 clears 5 and 8, then sets 8 and 9; the other way round 8 would end at 0.
    for (int id : u.m_teamInfo.m_vecPartner)
        if (SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) g->m_byPartner = 0;
    u.m_teamInfo.m_vecPartner = partners;
    for (int id : partners)
        if (SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) g->m_byPartner = 1;
    // Leaving and entering again redraws from the new list. It also closes an open remove box or
    // warning and returns to page 1.
    OnMoveOut();
    OnMoveIn();
}

void CCPartnerMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kChangePartnerCommand) RecvChangePartner(packet);
}

void CCPartnerMenu::OnLongEnded(void* sender, std::string) {
    engine::log("CCPartnerMenu::OnLongEnded");
    const int slot = SlotOf(sender);
    if (slot < 0 || m_unSlotBagId[slot] == 0 || !m_pRemoveBox) return;
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(m_unSlotBagId[slot]);
    if (!g) return;
    // Selected only after the slot proves filled, so that the box's button later empties this
    // slot.
    m_nSelectIndex = slot;
    m_pRemoveBox->SetGeneralInfo(g);
    m_pRemoveBox->OnMoveIn();
}

// The box closes without waiting for the answer; the slot keeps its general on screen until that
// arrives.
void CCPartnerMenu::OnRemoveSelected() {
    ChangeGeneral(0);
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnHide();
}

// The warning box gets the touch first, so a press meant for it can't also work the screen. The
// sender is tested for null before each comparison, since a button that was not created is null
// too and would match.
void CCPartnerMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    const int slot = SlotOf(sender);
    if (slot >= 0) {
        OnSlot(slot);
    } else if (m_pRemoveBox && sender && sender == m_pRemoveBox->GetButton(CCGeneralInfoPopup::kSelect)) {
        OnRemoveSelected();
    } else if (sender && sender == m_pPrePage) {
        GotoPage(m_nPage - 1);
    } else if (sender && sender == m_pNextPage) {
        GotoPage(m_nPage + 1);
    } else if (sender && (sender == m_pReturn || sender == m_pGotoTeam)) {
        ChangeToMenu("PARTY_GENERAL");
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

// Gives 0 for an empty slot and for an index out of range alike.
unsigned int CCPartnerMenu::GetSlotBagId(int slot) const {
    return slot >= 0 && slot < kPartnerSlots ? m_unSlotBagId[slot] : 0;
}

// Returns a reference, so the fallback is a constant that lives as long as the program; a
// temporary string would dangle.
const std::string& CCPartnerMenu::GetBondText(int label) const {
    return label >= 0 && label < kBondLabels ? m_strBond[label] : kNone;
}

bool CCPartnerMenu::IsBondBright(int label) const {
    return label >= 0 && label < kBondLabels && m_bBright[label];
}

CCStrengthenEmptyButton* CCPartnerMenu::GetSlot(int slot) const {
    return slot >= 0 && slot < kPartnerSlots ? m_pSlot[slot] : nullptr;
}

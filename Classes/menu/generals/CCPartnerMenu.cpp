#include "menu/generals/CCPartnerMenu.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCMenuOnEndedButton.h"
#include "menu/CCMenuTopButton.h"
#include "menu/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"

engine::Color3B CCPartnerMenu::Bright = {0, 0, 0};
engine::Color3B CCPartnerMenu::Grey = {128, 128, 128};

namespace {
const float kSlotX[2] = {-0.63f, 0.63f};
const float kSlotY[3] = {0.354f, 0.115f, -0.142f};
const std::string kNone;
constexpr uint8_t kStateOk = 1;
const SStatusWarning kStateWarnings[] = {
    {2, "MainPanelLittleGaysMore", "SpecializationWarning_0119"},
    {3, "MainPanelSameGeneralCant", "SpecializationWarning_0115"},
};
const SStatusWarning kSameGeneral = kStateWarnings[1];
const SStatusWarning kNetworkWeak = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};

template <class T>
void Show(T* w, bool shown) {
    if (!w) return;
    if (shown)
        w->OnShow();
    else
        w->OnHide();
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
    delete m_pPrePage;
    delete m_pNextPage;
    delete m_pReturn;
    delete m_pGotoTeam;
    delete m_pRemoveBox;
}

void CCPartnerMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = win.width * 0.5f, cy = win.height * 0.5f, pw = win.width * 0.45f, ph = win.height * 0.5f;
    if (layer) {
        for (int i = 0; i < kPartnerSlots; ++i) {
            m_pSlot[i] = CCMenuOnEndedButton::create("", "FrameGroupPanelPageGrid.png", layer);
            if (!m_pSlot[i]) continue;
            m_pSlot[i]->OnInit(this, "");
            m_pSlot[i]->SetPosition(cx + pw * kSlotX[i / 3], cy + ph * kSlotY[i % 3]);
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
            m_pNameLabel->SetPosition(cx, cy + ph * 0.45f);
            AddChild("General_Name", m_pNameLabel);
        }
        m_pPrePage = CCMenuOnEndedButton::create("", "FrameGroupPanelPage.png", layer);
        m_pNextPage = CCMenuOnEndedButton::create("", "FrameGroupPanelPage.png", layer);
        if (m_pPrePage) {
            m_pPrePage->OnInit(this, "");
            m_pPrePage->SetPosition(cx - pw * 0.4f, cy);
            AddChild("CCPartnerMenu_m_pPrePage", m_pPrePage);
        }
        if (m_pNextPage) {
            m_pNextPage->OnInit(this, "");
            m_pNextPage->SetPosition(cx + pw * 0.4f, cy);
            AddChild("CCPartnerMenu_m_pNextPage", m_pNextPage);
        }
        m_pReturn = CCMenuTopButton::create("MainUI", "FrameConfirmSave.png", layer);
        if (m_pReturn) {
            m_pReturn->OnInit(this, "");
            m_pReturn->SetPosition(win.width * 0.1f, win.height * 0.9f);
            AddChild("CCPartnerMenu_return", m_pReturn);
        }
        m_pGotoTeam = CCMenuOnEndedButton::create("", "FrameTroopButtonParty.png", layer);
        if (m_pGotoTeam) {
            m_pGotoTeam->OnInit(this, "");
            m_pGotoTeam->SetPosition(win.width * 0.85f, win.height * 0.8f);
            AddChild("CCPartnerMenu_GotoMenu", m_pGotoTeam);
        }
    }
    m_pRemoveBox = CCWarnInfoPopup::create(this, true);
    OnHide();
}

void CCPartnerMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pRemoveBox) m_pRemoveBox->FixedUpdate();
}

void CCPartnerMenu::OnShow() {
    for (int i = 0; i < kPartnerSlots; ++i) {
        m_unSlotBagId[i] = 0;
        Show(m_pSlot[i], true);
    }
    for (auto* l : m_pExplain) Show(l, true);
    Show(m_pNameLabel, true);
    Show(m_pPrePage, true);
    Show(m_pNextPage, true);
    Show(m_pReturn, true);
    Show(m_pGotoTeam, true);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCPartnerMenu::OnHide() {
    for (auto* s : m_pSlot) Show(s, false);
    for (auto* l : m_pExplain) Show(l, false);
    Show(m_pNameLabel, false);
    Show(m_pPrePage, false);
    Show(m_pNextPage, false);
    Show(m_pReturn, false);
    Show(m_pGotoTeam, false);
}

void CCPartnerMenu::OnMoveIn() {
    m_nPage = 1;
    OnShow();
    GotoPage(1);
}

void CCPartnerMenu::OnMoveOut() {
    m_warnings.Close();
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnMoveOut();
    OnHide();
}

namespace {
const std::vector<unsigned int>* CurrentTeam() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    return t.m_byCurrent < t.m_vecBoard.size() ? &t.m_vecBoard[t.m_byCurrent] : nullptr;
}
int TeamSize() {
    const std::vector<unsigned int>* team = CurrentTeam();
    return team ? static_cast<int>(team->size()) : 0;
}
}  // namespace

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
    for (int i = 0; i < kPartnerSlots; ++i)
        m_unSlotBagId[i] = i < static_cast<int>(partners.size()) && CCTeamRules::FindGeneral(partners[i])
                               ? static_cast<unsigned int>(partners[i])
                               : 0;
    UpdateText(m_nPage - 1);
}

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
    const int bonds = std::min(static_cast<int>(member->m_vecBond.size()), kBondLabels);
    for (int b = 0; b < bonds; ++b) {
        const SGeneralBond& bond = member->m_vecBond[b];
        bool bright = false;
        for (const SUserGeneralInfo* g : completers) bright = bright || g->m_nPvpId == bond.m_nPartner;
        const std::string& text =
            b < static_cast<int>(member->m_vecBondText.size()) ? member->m_vecBondText[b] : bond.m_strName;
        SetText(text.c_str(), b, bright ? Bright : Grey);
    }
}

void CCPartnerMenu::SetText(const char* text, int index, const engine::Color3B& colour) {
    engine::log("CCPartnerMenu::SetText  %s", text ? text : "");
    const int label = kBondLabels - 1 - index;
    if (index < 0 || label < 0) return;
    m_strBond[label] = text ? text : "";
    m_bBright[label] = colour.r == Bright.r && colour.g == Bright.g && colour.b == Bright.b;
    if (m_pExplain[label]) {
        m_pExplain[label]->SetString(m_strBond[label]);
        m_pExplain[label]->SetColor(colour);
    }
}

std::string CCPartnerMenu::GetBuffTypeStr(int type) {
    if (type < 0 || type > 4) return "";
    return CGameTable::s_gameTable.FindLanguage("JibanEffectWord_" + std::to_string(type));
}

int CCPartnerMenu::SlotOf(const void* sender) const {
    for (int i = 0; i < kPartnerSlots; ++i)
        if (sender && sender == m_pSlot[i]) return i;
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
    m_nSelectIndex = slot;
    ChangeToMenu("MENU_PARTNER_BAG");
}

void CCPartnerMenu::ChangeGeneral(unsigned int bagId) {
    if (bagId != 0) {
        const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
        if (!g) return;
        const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
        static const std::vector<unsigned int> kNoTeam;
        const std::vector<unsigned int>& team0 = t.m_vecBoard.empty() ? kNoTeam : t.m_vecBoard[0];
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

void CCPartnerMenu::SendChangePartner() {
    engine::log("CCPartnerMenu::SendChangePartner  index = %d, bagId = %d", m_nSelectIndex,
                static_cast<int>(m_unSendingId));
    auto* p = new SocketPacket();
    p->SetCommand(kChangePartnerCommand);
    PutByte(*p, static_cast<unsigned int>(m_nSelectIndex));
    *p << m_unSendingId;
    if (SendPacket(p, true) == ESendResult::kDropped) m_warnings.ShowError();
}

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
    for (int id : u.m_teamInfo.m_vecPartner)
        if (SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) g->m_byPartner = 0;
    u.m_teamInfo.m_vecPartner = partners;
    for (int id : partners)
        if (SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) g->m_byPartner = 1;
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
    m_nSelectIndex = slot;
    if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(m_unSlotBagId[slot])) {
        m_pRemoveBox->SetString(g->m_strName);
        m_pRemoveBox->OnMoveIn();
    }
}

void CCPartnerMenu::OnRemoveSelected() {
    ChangeGeneral(0);
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnMoveOut();
}

void CCPartnerMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    const int slot = SlotOf(sender);
    if (slot >= 0) {
        OnSlot(slot);
    } else if (m_pRemoveBox && m_pRemoveBox->IsOkButton(sender)) {
        OnRemoveSelected();
    } else if (m_pRemoveBox && m_pRemoveBox->IsCancelButton(sender)) {
        m_pRemoveBox->OnMoveOut();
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

unsigned int CCPartnerMenu::GetSlotBagId(int slot) const {
    return slot >= 0 && slot < kPartnerSlots ? m_unSlotBagId[slot] : 0;
}

const std::string& CCPartnerMenu::GetBondText(int label) const {
    return label >= 0 && label < kBondLabels ? m_strBond[label] : kNone;
}

bool CCPartnerMenu::IsBondBright(int label) const {
    return label >= 0 && label < kBondLabels && m_bBright[label];
}

CCMenuClickButton* CCPartnerMenu::GetSlot(int slot) const {
    return slot >= 0 && slot < kPartnerSlots ? m_pSlot[slot] : nullptr;
}

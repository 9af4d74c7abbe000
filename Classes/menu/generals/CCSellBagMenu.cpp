/*
 * Lets the player choose generals from the shared bag, by hand or automatically, and sells them in
 * one request. ShowList filters the bag into m_vecList, the ids on display, while m_choice holds
 * the chosen ids; grid marks, greying, price and count are derived from these two. OnSelect and
 * GetAutoGeneral change the choice, and SendSellGeneral sends what is still in the bag.
 * RecvSellGeneral then applies the server's answer through AddMoneyAndDel and must rebuild the
 * list afterwards, because the bag has changed.
 */
#include "menu/generals/CCSellBagMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCAudioEx.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCBagTabs.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
constexpr uint8_t kStatusOk = 1;
constexpr int kFightingType = 1;
const char kSheet[] = "MainBag";
const char kSuccessSound[] = "but31";

using popup_parts::Shown;
}  // namespace

CCSellBagMenu* CCSellBagMenu::create(MenuManger* manager) {
    auto* menu = new CCSellBagMenu();
    menu->InitMenu(manager);
    return menu;
}

// Widgets that were never created are null, and deleting null does nothing, so a menu built
// without a layer goes through the same list.
CCSellBagMenu::~CCSellBagMenu() {
    delete m_pReturn;
    delete m_pTable;
    delete m_pSort;
    delete m_pPanel;
    delete m_pRechoose;
    delete m_pSell;
    for (CCMenuAnime* p : m_pPicture) delete p;
    delete m_pMoney;
    delete m_pAmount;
    delete m_pCapacity;
    delete m_pAuto;
    delete m_pSuccess;
    delete m_pCard;
    delete m_pAutoPopup;
    delete m_pFailPopup;
}

// Without a layer the widgets in the first block stay null, which is why later methods test them
// before use. The card and the two popups are created either way.
void CCSellBagMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Offsets are fractions of the window measured from its centre. The back button's (-0.425,
    // 0.4) on a 1000 by 600 window gives x = 1000 * 0.075 = 75 and y = 600 * 0.9 = 540. A null
    // widget is skipped.
    auto at = [&](CCTransform* w, float x, float y) {
        if (w) w->SetPosition(win.width * (0.5f + x), win.height * (0.5f + y));
    };
    if (layer) {
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, "PARTY");
            m_pReturn = back;
        }
        at(m_pReturn, -0.425f, 0.4f);
        m_pTable = CCBagTabs::Create(this, layer);
        at(m_pTable, -0.05f, 0.4f);
        if ((m_pSort = CCMenuSortButton::create(kSheet, m_resSort[kSortFirst].m_strFrame, layer)))
            m_pSort->OnInit(this, "");
        at(m_pSort, 0.325f, 0.3f);
        m_pPanel = CCMenuAnime::create("MainUI", "MainBagPanel.png", layer, false);
        at(m_pPanel, 0, -0.4f);
        if ((m_pRechoose = CCMenuClickButton::create(kSheet, "MainBagButtonRechoose.png", layer)))
            m_pRechoose->OnInit(this, "");
        at(m_pRechoose, -0.3f, -0.42f);
        if ((m_pSell = CCMenuClickButton::create(kSheet, "MainBagButtonSell.png", layer)))
            m_pSell->OnInit(this, "");
        at(m_pSell, 0.3f, -0.42f);
        const char* const pictures[4] = {"MainBagPanelEmpty.png", "MainBagPanelGold.png",
                                         "MainBagPanelAmount.png", "MainBagPanelCapacity.png"};
        for (int i = 0; i < 4; ++i) {
            m_pPicture[i] = CCMenuAnime::create(kSheet, pictures[i], layer, false);
            // i % 2 picks the column and i / 2 the row: picture 0 has the offset (-0.1, -0.36) and
            // picture 3 has (0, -0.41).
            at(m_pPicture[i], -0.1f + 0.1f * (i % 2), -0.36f - 0.05f * (i / 2));
        }
        m_pMoney = CCLabelAtlasNumber::create(popup_parts::TrainingNumberFont(), layer, 8, false);
        at(m_pMoney, 0.05f, -0.36f);
        m_pAmount = CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 2);
        at(m_pAmount, 0.05f, -0.41f);
        m_pCapacity = CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 3);
        at(m_pCapacity, 0.05f, -0.46f);
        if ((m_pAuto = CCMenuClickButton::create("FrameStrengthen", "StrengthenAutoChoose.png", layer)))
            m_pAuto->OnInit(this, "");
        at(m_pAuto, 0.325f, 0.22f);
        m_pSuccess = CCMenuAnime::create("FrameStrengthen", "FrameStrengthenNormalSuccess.png", layer, false);
    }
    m_pCard = CCGeneralInfoPopup::create(this, false, true, true, true, true, true);
    m_pAutoPopup = CCWarnInfoPopup::create(this, false);
    m_pAutoPopup->SetTitle("MainPanelTitleCantAutoSell");
    m_pAutoPopup->SetInfo("SpecializationWarning_0107");
    m_pFailPopup = CCWarnInfoPopup::create(this, false);
    m_pFailPopup->SetTitle("MainPanelTitleManyAccount");
    m_pFailPopup->SetInfo("SpecializationWarning_0021");
    AddChild("SellBagMenu_return", m_pReturn);
    AddChild("UITable", m_pTable);
    AddChild("SellBagMenu_Sort", m_pSort);
    AddChild("RechooseButton", m_pRechoose);
    AddChild("SellButton", m_pSell);
    // The keys follow the order of the pictures array above, so both must change together.
    const char* const keys[4] = {"NumberBack", "MoneyWord", "AmountWord", "CapacityWord"};
    for (int i = 0; i < 4; ++i) AddChild(keys[i], m_pPicture[i]);
    AddChild("MoenyNum", m_pMoney);
    AddChild("AmountNum", m_pAmount);
    AddChild("CapacityNum", m_pCapacity);
    AddChild("AutoChoose_button", m_pAuto);
    ShowWidgets(false);
    Shown(m_pSuccess, false);
}

// m_pSuccess is not switched here: InitMenu hides it and SucceFlash runs it when a sale succeeds.
void CCSellBagMenu::ShowWidgets(bool shown) {
    Shown(m_pReturn, shown);
    // Showing the tabs goes through CCBagTabs, which needs the id of the menu they appear in;
    // hiding them does not.
    if (shown)
        CCBagTabs::Show(m_pTable, kMenuId);
    else
        Shown(m_pTable, false);
    Shown(m_pSort, shown);
    Shown(m_pPanel, shown);
    Shown(m_pRechoose, shown);
    Shown(m_pSell, shown);
    for (CCMenuAnime* p : m_pPicture) Shown(p, shown);
    Shown(m_pMoney, shown);
    Shown(m_pAmount, shown);
    Shown(m_pCapacity, shown);
    Shown(m_pAuto, shown);
}

void CCSellBagMenu::FixedUpdate() {
    if (m_pCard) m_pCard->FixedUpdate();
    if (m_pAutoPopup) m_pAutoPopup->FixedUpdate();
    if (m_pFailPopup) m_pFailPopup->FixedUpdate();
}

bool CCSellBagMenu::IsListed(const SUserGeneralInfo* general) {
    return general && !CCBagChoice::IsInTeam(static_cast<unsigned>(general->m_nBagId)) &&
           !CCBagChoice::IsPartner(general);
}

// The star limit applies to fighting generals only. A type 1 general of star 3 qualifies and one
// of star 4 does not, while type 4 qualifies with any star. A lock rules out both types.
bool CCSellBagMenu::IsAutoCandidate(const SUserGeneralInfo* general) {
    if (!IsListed(general) || general->m_bLock) return false;
    return (general->m_nType == kFightingType && general->m_byStar <= kMaxAutoStar) ||
           general->m_nType == kSellableType;
}

// Highest price first. The comparison must stay strict: with >=, two equal prices would each come
// before the other, which std::stable_sort does not allow.
bool CCSellBagMenu::SortAutoSelected(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return a->m_nSellPrice > b->m_nSellPrice;
}

int CCSellBagMenu::GetPrice() const {
    int total = 0;
    // The generals are looked up by id on each call, and an id that is no longer in the bag adds
    // nothing. With prices 100 and 250 and one missing id the total is 350.
    for (unsigned id : m_choice.GetChosen())
        if (const SUserGeneralInfo* g = CCBagChoice::Find(id)) total += g->m_nSellPrice;
    return total;
}

void CCSellBagMenu::UpdateLabels() {
    if (m_pMoney) m_pMoney->SetValue(GetPrice());
    if (m_pAmount) m_pAmount->SetValue(static_cast<int>(m_choice.GetCount()), static_cast<int>(kMaxChosen));
    // With nothing chosen the sell button is grey.
    if (m_pSell) m_pSell->OnButtonGray(m_choice.GetCount() == 0);
}

void CCSellBagMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    // The choice is emptied before UpdateLabels and ShowList read it, so each visit starts with
    // price 0 and 0 of 20 chosen. The sort order is not reset and carries over from the last
    // visit.
    m_choice.Reset();
    if (m_pCapacity && bag) m_pCapacity->SetRightValue(static_cast<int>(bag->GetMaxCount()));
    ShowWidgets(true);
    UpdateLabels();
    if (bag) bag->OnSetMenu(this, "");
    ShowList(m_nSortIndex);
}

void CCSellBagMenu::OnMoveOut() {
    // The grid buttons leave the shared menu list before the bag is hidden.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetBagList()) m_pMenuManger->GetBagList()->OnHide();
    ShowWidgets(false);
    m_vecList.clear();
}

void CCSellBagMenu::ShowList(int sort) {
    // Only 0 and 5 are valid here; a value other than 5 falls back to 0.
    m_nSortIndex = sort == kSortSecond ? kSortSecond : kSortFirst;
    // Cleared before the bag is checked, so without a bag no ids of an earlier list remain.
    m_vecList.clear();
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return;
    // This is the count of the whole bag, including generals that the filter below leaves out,
    // because it is shown against the bag's capacity.
    if (m_pCapacity) m_pCapacity->SetLeftValue(static_cast<int>(bag->GetCount()));
    if (m_pSort) m_pSort->OnChangeRes(m_resSort[m_nSortIndex]);
    // The bag is arranged in the new order first; the loop below then reads buttons, ids and
    // generals by the same index.
    bag->OnShow(m_nSortIndex, 1);
    std::vector<CCGeneralGridButton*> grid;
    const std::vector<CCGeneralGridButton*>& buttons = bag->GetButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const unsigned bagId = bag->GetBagIdOf(i);
        const SUserGeneralInfo* general = bag->GetGeneralOf(i);
        // Team members and partners have buttons in the shared bag too, so these are hidden here
        // and kept out of both lists.
        if (!IsListed(general)) {
            buttons[i]->OnHide();
            continue;
        }
        m_vecList.push_back(bagId);
        grid.push_back(buttons[i]);
    }
    // Passing false marks the chosen generals again without changing the choice, so a selection
    // survives a change of order.
    OnClearOrSelect(false);
    UpdateGray();
    for (CCGeneralGridButton* button : grid) {
        const SUserGeneralInfo* general = button->GetGeneralInfo();
        if (general && general->m_nType == kSellableType) button->OnAssist(kSellableType);
    }
    // m_vecList and grid were filled together, so the ids follow the order in which the buttons
    // are handed over.
    bag->ShowInList(grid);
}

void CCSellBagMenu::OnSortChange() {
    ShowList(m_nSortIndex == kSortFirst ? kSortSecond : kSortFirst);
}

// With true the choice is emptied and greying, price and count follow. With false the existing
// choice is only drawn again on the grid, so the price needs no update.
void CCSellBagMenu::OnClearOrSelect(bool clear) {
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (clear) {
        m_choice.Clear(bag, m_vecList);
        // Emptying the choice makes room under the limit of 20, so the greying has to be worked
        // out again.
        UpdateGray();
        UpdateLabels();
    } else {
        m_choice.Mark(bag, m_vecList);
    }
    if (m_pAmount) m_pAmount->SetValue(static_cast<int>(m_choice.GetCount()), static_cast<int>(kMaxChosen));
}

void CCSellBagMenu::UpdateGray() {
    m_choice.UpdateGray(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, m_vecList);
}

void CCSellBagMenu::OnSelect(void* gridButton) {
    // The labels are renewed only when Touch returns true.
    if (m_choice.Touch(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, gridButton, m_vecList))
        UpdateLabels();
}

// Replaces the current choice with the dearest generals that qualify, up to the limit of 20. With
// 25 candidates the five cheapest are left out.
void CCSellBagMenu::GetAutoGeneral() {
    std::vector<SUserGeneralInfo*> candidates;
    for (SUserBagGeneralInfo* entry : GameInfo::s_gameInfo.m_userInfo.m_vecBag)
        if (entry && IsAutoCandidate(entry->m_pGeneral)) candidates.push_back(entry->m_pGeneral);
    // The stable sort keeps generals of equal price in bag order, so the same bag gives the same
    // choice each time.
    std::stable_sort(candidates.begin(), candidates.end(), SortAutoSelected);
    // This runs before the test for candidates, so a choice made by hand is lost even when only
    // the popup appears.
    OnClearOrSelect(true);
    if (candidates.empty()) {
        ShowPopup(m_pAutoPopup);
        return;
    }
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    for (const SUserGeneralInfo* general : candidates) {
        if (m_choice.IsFull()) break;
        const unsigned bagId = static_cast<unsigned>(general->m_nBagId);
        CCGeneralGridButton* button = bag ? bag->Find(bagId) : nullptr;
        // The candidates come from the model, not from the grid. One without a button or outside
        // the displayed list is passed over, so the player can see each general that is chosen.
        if (!button || std::find(m_vecList.begin(), m_vecList.end(), bagId) == m_vecList.end()) continue;
        // The button is marked only if the id was accepted, which keeps the marks in step with the
        // choice.
        if (m_choice.Add(bagId)) button->OnChoose(true);
    }
    // Greying and labels are brought up to date once, after the whole choice is made.
    UpdateGray();
    UpdateLabels();
}

void CCSellBagMenu::ShowPopup(CCWarnInfoPopup* popup) {
    if (popup) popup->OnMoveIn();
}

void CCSellBagMenu::OnEnded(void* sender, std::string targetId) {
    if (m_pAutoPopup && m_pAutoPopup->IsOkButton(sender)) {
        m_pAutoPopup->OnMoveOut();
    } else if (m_pFailPopup && m_pFailPopup->IsOkButton(sender)) {
        m_pFailPopup->OnMoveOut();
        // After a failed sale the local bag may differ from the server's, so OK asks for fresh
        // data.
        if (m_pMenuManger) m_pMenuManger->SendUpdateUserInfo(kRefreshMask, "PARTY");
    } else if (sender && sender == m_pRechoose) {
        OnClearOrSelect(true);
    } else if (sender && sender == m_pSell) {
        SendSellGeneral();
    } else if (sender && sender == m_pAuto) {
        GetAutoGeneral();
    } else if (CCBagTabs::OnTab(this, m_pTable, sender)) {
    } else if (m_pMenuManger && m_pMenuManger->GetBagList() && m_pMenuManger->GetBagList()->Find(sender)) {
        // A grid button's release: its choice was made in OnSelect.
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCSellBagMenu::OnLongEnded(void* sender, std::string) {
    // CardGeneral returns null when there is no general to show for this sender, and then no card
    // opens.
    SUserGeneralInfo* general =
        m_choice.CardGeneral(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, sender, m_vecList);
    if (!general || !m_pCard) return;
    m_pCard->SetGeneralInfo(general);
    m_pCard->OnMoveIn();
}

void CCSellBagMenu::SendSellGeneral() {
    // Only generals still in the bag are offered; the choice holds bag ids, never pointers.
    const std::vector<unsigned> ids = m_choice.Live();
    // An empty choice sends nothing, and the upper limit of 20 also keeps the count within the
    // single byte written below.
    if (ids.empty() || ids.size() > kMaxChosen) {
        engine::log("---CCSellBagMenu::SendSellGeneral: %d generals chosen", static_cast<int>(ids.size()));
        return;
    }
    auto* p = new SocketPacket();
    p->SetCommand(kSellCommand);
    // The count goes first so that the reader knows how many ids follow: for three generals, the
    // byte 3 and then three ids.
    PutByte(*p, static_cast<uint8_t>(ids.size()));
    for (unsigned id : ids) *p << id;
    SendWithRefresh(p, kRefreshMask, "PARTY");
}

void CCSellBagMenu::RecvSellGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCSellBagMenu::RecvSellGeneral");
    const uint8_t status = in.Status();
    uint32_t money = 0;
    std::vector<unsigned int> sold;
    // Money and ids are read only after a good status; with another status both stay empty and the
    // popup follows.
    if (status == kStatusOk) {
        in >> money;
        const uint32_t n = in.Count(4);
        sold.resize(n);
        for (unsigned int& id : sold) in >> id;
    }
    // A reading error counts as a failure too, so a list that breaks off halfway adds no money and
    // removes no general.
    if (status != kStatusOk || !in) {
        // The choice stays; the popup's OK refreshes the bag and the money from the server.
        ShowPopup(m_pFailPopup);
        return;
    }
    AddMoneyAndDel(static_cast<int>(money), sold);
    if (m_pSell) m_pSell->OnButtonGray(true);
    // The list is rebuilt after the removal, so ids, grid and bag count no longer include the sold
    // generals. The order stays the same.
    ShowList(m_nSortIndex);
    SucceFlash();
}

void CCSellBagMenu::AddMoneyAndDel(int money, std::vector<unsigned int> ids) {
    // The choice is emptied first, so the labels at the end show price 0 and no chosen generals.
    m_choice.Reset();
    // The shared menu list lets go of the grid buttons before their bag items are deleted.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr) {
        // An id that the bag does not have is logged and the rest are still removed.
        for (unsigned id : ids)
            if (!bag->DelItem(id)) engine::log("---CCSellBagMenu::AddMoneyAndDel: no bag id %u", id);
    }
    // The amount comes from the answer, not from GetPrice, and is added before UpdateNumberInfo so
    // that the display has the new sum.
    GameInfo::s_gameInfo.m_userInfo.m_dMoney += money;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    UpdateLabels();
}

void CCSellBagMenu::SucceFlash() {
    CCAudioEx::Shared().PlaySound(kSuccessSound, false, false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Half the width and half the height put the flash in the middle of the window.
    CCMenuFlash::Run(m_pSuccess, win.width * 0.5f, win.height * 0.5f);
}

void CCSellBagMenu::OnRecvPacket(SocketPacket* packet) {
    // Answers to other commands are ignored here.
    if (packet->GetCommand() == kSellCommand) RecvSellGeneral(packet);
}

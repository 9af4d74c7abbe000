/*
 * Sells bag space through a chain of boxes. Entering opens the capacity box, its OK button checks
 * the price and sends the request, and the answer either updates the player's data and leaves the
 * menu or opens a warning box. The OK button of each warning leads on: to the currency shop, to
 * the item store, or to the same request again. The step count, to be set before entering, decides
 * the price, the amount sent and, unless the bag is full, the word picture.
 */
#include "menu/generals/CCAddBagMenu.h"

#include "engine/Log.h"
#include "foundation/CCAudioEx.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCBagList.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {
const char kSheet[] = "MainPanel";
const char kTitleKey[] = "MainPanelTitleBag";
const char kWordFull[] = "MainPanelWordBagFull.png";
const char kWordOneStep[] = "MainPanelWordBagExpansion.png";
const char kWordFourSteps[] = "MainPanelWordBagExpansionT.png";
const char kBoughtSound[] = "but008";
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusLimit = 2;
constexpr uint8_t kStatusPremium = 3;
struct PopupTexts {
    const char* title;
    const char* text;
};
// In the order of EPopup, because InitMenu uses one index for this table and for m_pPopup.
const PopupTexts kPopupTexts[CCAddBagMenu::kPopupCount] = {
    {"MainPanelTitleRMB", "SpecializationWarning_0007"},
    {"MainPanelTitleBagCaps", "SpecializationWarning_0019"},
    {"MainPanelTitleError", "SpecializationWarning_0017"},
};
}  // namespace

CCAddBagMenu* CCAddBagMenu::create(MenuManger* manager) {
    auto* menu = new CCAddBagMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCAddBagMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    SMenuResources icon, word;
    icon.m_strPlist = kSheet;
    icon.m_strFrame = CCWarnBagFullPopup::kBagIcon;
    word.m_strPlist = kSheet;
    word.m_strFrame = kWordFull;
    m_pBagFullPopup =
        CCWarnBagFullPopup::create(this, CGameTable::s_gameTable.FindLanguage(kTitleKey), icon, word);
    for (int i = 0; i < kPopupCount; ++i) {
        m_pPopup[i] = CCWarnInfoPopup::create(this, false);
        m_pPopup[i]->SetTitle(kPopupTexts[i].title);
        m_pPopup[i]->SetInfo(kPopupTexts[i].text);
    }
}

CCAddBagMenu::~CCAddBagMenu() {
    delete m_pBagFullPopup;
    m_pBagFullPopup = nullptr;
    for (CCWarnInfoPopup*& popup : m_pPopup) {
        delete popup;
        popup = nullptr;
    }
}

CCWarnInfoPopup* CCAddBagMenu::GetPopup(EPopup which) const {
    return which >= 0 && which < kPopupCount ? m_pPopup[which] : nullptr;
}

void CCAddBagMenu::ShowPopup(EPopup which) {
    if (CCWarnInfoPopup* popup = GetPopup(which)) popup->OnMoveIn();
}

void CCAddBagMenu::FixedUpdate() {
    if (m_pBagFullPopup) m_pBagFullPopup->FixedUpdate();
    for (CCWarnInfoPopup* popup : m_pPopup)
        if (popup) popup->FixedUpdate();
}

void CCAddBagMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    // Overwrites a return id set earlier, so a caller that wants another target must set it after
    // entering.
    m_strReturnId = "JADE";
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const int count = static_cast<int>(user.m_vecBag.size());
    // m_dBagSize counts levels, not places, so without a bag list it is multiplied by the places
    // per level.
    const int capacity =
        bag ? static_cast<int>(bag->GetMaxCount())
            : static_cast<int>(user.m_dBagSize) * static_cast<int>(CCBagList::kPlacesPerLevel);
    // A full bag shows its own word picture whatever the step count is, but OK still buys m_nSteps
    // steps.
    if (m_pMenuManger && m_pMenuManger->IsBagFull())
        m_strWordFrame = kWordFull;
    else
        m_strWordFrame = m_nSteps == 1 ? kWordOneStep : kWordFourSteps;
    if (!m_pBagFullPopup) return;
    m_pBagFullPopup->SetValue(count, capacity);
    m_pBagFullPopup->SetWordIcon(m_strWordFrame);
    m_pBagFullPopup->OnMoveIn();
}

void CCAddBagMenu::OnMoveOut() {
    // The boxes are not closed here: the OnEnded branch of each box button closes its box before
    // it changes the menu.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
}

void CCAddBagMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    CCWarnBagFullPopup* box = m_pBagFullPopup;
    if (box && sender == box->GetOkButton()) {
        box->OnMoveOut();
        // Checked here first, so that a known shortfall sends no request; the answer can still
        // report one with kStatusPremium.
        if (GameInfo::s_gameInfo.EnoughRMB(m_nSteps == 4 ? kPriceFourSteps : kPriceOneStep))
            SendAddBag();
        else
            ShowPopup(kPopupPremium);
    } else if (box && sender == box->GetCancelButton()) {
        box->OnMoveOut();
        // Cancel does not go back: it leads to selling generals as the other way to gain room, and
        // only the close button returns to the item store.
        ChangeToMenu("GENERAL_SELL_BAG");
    } else if (box && sender == box->GetCloseButton()) {
        box->OnMoveOut();
        ChangeToMenu("JADE");
    } else if (m_pPopup[kPopupPremium] && m_pPopup[kPopupPremium]->IsOkButton(sender)) {
        m_pPopup[kPopupPremium]->OnMoveOut();
        ChangeToMenu("RMB_SHOP");
    } else if (m_pPopup[kPopupLimit] && m_pPopup[kPopupLimit]->IsOkButton(sender)) {
        m_pPopup[kPopupLimit]->OnMoveOut();
        ChangeToMenu("JADE");
    } else if (m_pPopup[kPopupError] && m_pPopup[kPopupError]->IsOkButton(sender)) {
        m_pPopup[kPopupError]->OnMoveOut();
        // Repeats the request with the current step count. The price is not checked again here; a
        // shortfall then comes back as a status.
        SendAddBag();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCAddBagMenu::SendAddBag() {
    auto* p = new SocketPacket();
    // The body is the current bag level in two bytes, then the steps, 1 or 4, in one byte. The
    // server reads them by position, so the order and widths must stay.
    p->SetCommand(kAddBagCommand);
    *p << static_cast<uint16_t>(GameInfo::s_gameInfo.m_userInfo.m_dBagSize);
    PutByte(*p, static_cast<uint8_t>(m_nSteps));
    SendWithRefresh(p, kRefreshMask, "PARTY");
}

void CCAddBagMenu::RecvAddBag(SocketPacket* packet) {
    AnswerReader in(*packet, "CCAddBagMenu::RecvAddBag");
    const uint8_t status = in.Status();
    uint8_t level = 0;
    uint32_t premium = 0;
    // The two values follow only an OK status. If the packet ends too early, the reader turns
    // false, nothing is stored and the error box opens although the status was OK.
    if (status == kStatusOk) in >> level >> premium;
    if (status == kStatusOk && in) {
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        // The answer carries new totals, not differences, so they replace the old values. This
        // must come before UpdateNumberInfo, which refreshes what depends on them.
        user.m_dBagSize = level;
        user.m_dPremium = premium;
        if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();  // the numbers and the bag's capacity
        CCAudioEx::Shared().PlaySound(kBoughtSound);
        ChangeToMenu(m_strReturnId);
    } else if (status == kStatusLimit) {
        ShowPopup(kPopupLimit);
    } else if (status == kStatusPremium) {
        ShowPopup(kPopupPremium);
    } else {
        ShowPopup(kPopupError);
    }
}

void CCAddBagMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kAddBagCommand) RecvAddBag(packet);
}

/*
 * Lists one card for each usable CMenuJadeTable row and turns the row id of a pressed buy button
 * into a menu change, an exchange or a key purchase. The cards are built once, hidden, in
 * InitMenu; OnMoveIn lends them to the manager's list and OnMoveOut takes them back. OnEnded
 * serves the popup and the warnings before the page's own buttons. A key purchase checks the
 * balance locally, and its answer then overwrites the player's premium and key numbers.
 */
#include "menu/social/shops/CCJadeMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuJadeTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCAddBagMenu.h"
#include "menu/popups/CCFirstTopUpPopup.h"
#include "menu/social/shops/CCJadeToMoneyMenu.h"
#include "menu/social/shops/CCPowerRestoreMenu.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kSheet[] = "FrameRmb";
const char kRmbShopId[] = "RMB_SHOP";
const char kPowerId[] = "POWER_RESTORE";
const char kAddBagId[] = "ADD_BAG";
constexpr int kCardZOrder = -1900;
constexpr float kFont = 22, kPriceFont = 28;
const engine::Color3B kTextColour(202, 156, 102);
const engine::Color3B kShadowColour(58, 18, 11);
// Serves both a balance that is too low and a key answer that failed or was cut short. OnEnded
// recognises the box by this title and moves on to RMB_SHOP after its OK.
const SStatusWarning kShortfall = {0, "MainPanelTitleRMB", "SpecializationWarning_0007"};
const SStatusWarning kKeysBought = {1, "MainPanelBuyKeySuss", "SpecializationWarning_0120"};

// x and y are fractions of the card's size: x = 0.33 on a card 600 wide puts the label at 198.
// When the label cannot be made, nothing is attached and null comes back.
CCFontShadowEx* AddText(CCPaperStageButton* card, CCGameLayer* layer, const char* key,
                        const std::string& text, float size, const engine::Size& box, float x, float y,
                        bool left) {
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, size, box, layer);
    if (!label) return nullptr;
    if (left) label->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Left));
    label->SetColor(kTextColour);
    label->SetShadow(kShadowColour, 0, 1);
    label->SetLocalPos(card->GetWidth() * x, card->GetHeight() * y);
    card->AddChildTransform(key, label);
    return label;
}

template <class F>
void EachChild(CCTransform* card, F f) {
    for (const auto& child : card->GetChildDic()) f(child.second);
}

// Children are stored as CCTransform, so the cast finds which OnShow or OnHide to call. A child of
// neither type is left as it is.
void ShowNode(CCTransform* node, bool show) {
    if (auto* anime = dynamic_cast<CCMenuAnime*>(node)) {
        show ? anime->OnShow() : anime->OnHide();
    } else if (auto* label = dynamic_cast<CCFontShadowEx*>(node)) {
        show ? label->OnShow() : label->OnHide();
    }
}
}  // namespace

CCJadeMenu* CCJadeMenu::create(MenuManger* manager) {
    auto* menu = new CCJadeMenu();
    menu->InitMenu(manager);
    return menu;
}

CCJadeMenu::~CCJadeMenu() {
    // The manager's list may still hold these cards, so it lets go of them before they are
    // deleted; otherwise it would keep dangling pointers.
    if (!m_vecCard.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    for (CCPaperStageButton* card : m_vecCard) delete card;
    delete m_pPurchase;
    delete m_pFirstTopUp;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCJadeMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    // Both layers are needed before anything is built. Without them there are no cards, and the
    // show and hide methods pass over what is absent.
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "TitleShop.png", shell, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("JadeMenu_Title", title);
        title->OnHide();
    }
    m_pPurchase = CCMenuOnEndedButton::create(kSheet, "FrameRmbButtonBuy.png", shell);
    if (m_pPurchase) {
        m_pPurchase->OnInit(this, "");
        m_pPurchase->SetPosition(win.width * 0.5f, win.height * 0.75f);
        m_pFlash = CCMenuAnime::create("GameReward", "RewardDailyFlash.png", shell, false);
        if (m_pFlash) {
            m_pFlash->SetLocalZOrder(-1);
            m_pPurchase->AddChildTransform("flash", m_pFlash);
        }
        AddChild("m_pPurchaseJade", m_pPurchase);
        m_pPurchase->OnHide();
    }
    const CGameTable& tables = CGameTable::s_gameTable;
    for (const auto& entry : tables.m_MenuJade.GetStrData()) {
        const auto* row = dynamic_cast<const CMenuJadeTable*>(entry.second);
        if (!row) continue;
        CCPaperStageButton* card = CCPaperStageButton::create("MainOther", "FrameItemPaper.png", list);
        if (!card) continue;
        card->SetPosition(0, CCTransform::kHideOffset);
        card->SetZOrder(kCardZOrder);
        card->SetManager(manager);
        card->SetOwnerId(m_strMenuId);
        const float w = card->GetWidth(), h = card->GetHeight();
        const std::vector<std::string> icon = CCAnimeEx::SplitStr(row->m_strItemIconRes, "|");
        // The cell holds a sheet and a picture joined by a bar, as in "Sheet|pic.png". Any other
        // number of parts is logged, and the card is kept without an icon.
        if (icon.size() == 2) {
            if (CCMenuAnime* pic = CCMenuAnime::create(icon[0], icon[1], list, false)) {
                pic->SetLocalPos(-0.378f * w, 0.057f * h);
                card->AddChildTransform("1_Icon", pic);
            }
        } else {
            engine::log("--CCJadeMenu: row %s has no picture \"%s\"", row->m_strID.c_str(),
                        row->m_strItemIconRes.c_str());
        }
        AddText(card, list, "2_Name", tables.FindLanguage(row->m_strItemName), kFont,
                engine::Size(w * 0.5f, 44), -0.1f, 0.105f, false);
        AddText(card, list, "3_Word", tables.FindLanguage(row->m_strItemWord), kFont,
                engine::Size(w * 0.6f, 44), -0.01f, -0.1f, true);
        AddText(card, list, "4_Price", tables.FindLanguage(row->m_strItemPrice), kPriceFont,
                engine::Size(w * 0.5f, 56), 0.33f, 0.05f, true);
        if (CCMenuOnEndedButton* buy = CCMenuOnEndedButton::create(kSheet, "FrameRmbBuy.png", list)) {
            // The row id travels as the button's target id: OnEnded passes it to Buy, and
            // GetBuyButton searches by it.
            buy->OnInit(this, row->m_strID);
            buy->SetLocalPos(0.33f * w, 0.05f * h);
            buy->SetLocalZOrder(1);
            card->AddChildTransform("5_Purchase", buy);
        }
        card->OnHide();
        // The card and its children are switched separately, here as in OnMoveIn and OnMoveOut, so
        // a new child type must also be handled by ShowNode.
        EachChild(card, [](CCTransform* c) { ShowNode(c, false); });
        m_vecCard.push_back(card);
    }
    m_pFirstTopUp = CCFirstTopUpPopup::create(this, "");
    if (m_pFirstTopUp) m_pFirstTopUp->OnMoveOut();
}

// A card without a buy button is passed over, and an unknown row id gives null.
CCMenuOnEndedButton* CCJadeMenu::GetBuyButton(const std::string& rowId) const {
    for (CCPaperStageButton* card : m_vecCard) {
        auto* buy = dynamic_cast<CCMenuOnEndedButton*>(card->GetChild("5_Purchase"));
        if (buy && buy->GetTargetId() == rowId) return buy;
    }
    return nullptr;
}

void CCJadeMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    m_bShown = true;
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pPurchase) m_pPurchase->OnShow();
    if (m_pFlash) {
        m_pFlash->OnShow();
        m_pFlash->OnButtonFade(1, 0);
    }
    // Emptied first, so that moving in twice without a move-out does not list a card twice.
    m_vecListButton.clear();
    for (CCPaperStageButton* card : m_vecCard) {
        card->OnShow();
        EachChild(card, [](CCTransform* c) { ShowNode(c, true); });
        m_vecListButton.push_back(card);
    }
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
    // Comes last because the list is set up from m_vecListButton, which must hold the shown cards
    // by then.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCJadeMenu::OnMoveOut() {
    m_bShown = false;
    m_warnings.Close();
    // The list drops the cards before they are hidden. They stay alive in m_vecCard for the next
    // move-in.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pPurchase) m_pPurchase->OnHide();
    if (m_pFlash) {
        // Ends the fade begun in OnMoveIn, so it does not run on while the picture is hidden.
        m_pFlash->StopFadeAction();
        m_pFlash->OnHide();
    }
    for (CCPaperStageButton* card : m_vecCard) {
        card->OnHide();
        EachChild(card, [](CCTransform* c) { ShowNode(c, false); });
    }
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // The panel is the manager's, so this menu stops the slide it started and hides the panel
        // but does not delete it.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCJadeMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pFirstTopUp) m_pFirstTopUp->FixedUpdate();
}

void CCJadeMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_pFirstTopUp && sender == static_cast<void*>(m_pFirstTopUp->GetButton())) {
        m_pFirstTopUp->OnMoveOut();
        return;
    }
    if (m_warnings.IsOk(sender)) {
        // The title is read before OnEnded handles the box, since closing it may lose the title.
        // The OK of kKeysBought only closes the box.
        const bool shortfall = m_warnings.GetTitleKey() == kShortfall.title;
        m_warnings.OnEnded(sender);
        if (shortfall) ChangeToMenu(kRmbShopId);
        return;
    }
    // A sender that the warning takes as its own goes no further.
    if (m_warnings.OnEnded(sender)) return;
    if (sender == m_pPurchase) {
        ChangeToMenu(kRmbShopId);
        return;
    }
    for (CCPaperStageButton* card : m_vecCard) {
        // Matching the pointer rather than the id means that only a card's own button starts a
        // purchase. As sender is not null here, a card without a button cannot match.
        if (card->GetChild("5_Purchase") == sender) {
            Buy(targetId);
            return;
        }
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCJadeMenu::Buy(const std::string& rowId) {
    MenuManger* m = m_pMenuManger;
    if (!m) return;
    auto* power = dynamic_cast<CCPowerRestoreMenu*>(m->GetGameMenu(kPowerId));
    if (rowId == "ItemStoreItem1" || rowId == "ItemStoreItem2") {
        // The amount is set before the menu change, so the incoming menu already has it. If the
        // cast fails, the change is still requested without an amount.
        if (power) power->SetRestoreCount(rowId == "ItemStoreItem1" ? kPowerSmall : kPowerLarge);
        ChangeToMenu(kPowerId);
    } else if (rowId == "ItemStoreItem3" || rowId == "ItemStoreItem4") {
        auto* bag =
            m_pMenuManger ? dynamic_cast<CCAddBagMenu*>(m_pMenuManger->GetGameMenu(kAddBagId)) : nullptr;
        // Item 3 asks for 1 and item 4 for 4.
        if (bag) bag->setAddCount(rowId == "ItemStoreItem3" ? 1 : 4);
        ChangeToMenu(kAddBagId);
    } else if (rowId == "ItemStoreItem5") {
        engine::log("changeID == ItemStoreItem5");
        SendGetKey(1);
    } else if (rowId == "ItemStoreItem6") {
        engine::log("changeID == ItemStoreItem6");
        SendGetKey(10);
    } else if (auto* exchange =
                   dynamic_cast<CCJadeToMoneyMenu*>(m->GetGameMenu(CCJadeToMoneyMenu::kMenuId))) {
        // Every row id not named above lands here, and the exchange menu takes over without a menu
        // change from this side. If that menu is not found, the press does nothing.
        exchange->SetExchangeId(rowId);
    }
}

// Only n == 10 selects the ten-key offer. Any other value, 5 for example, is priced and sent as a
// single key.
void CCJadeMenu::SendGetKey(int n) {
    const double price = n == 10 ? kTenKeyPrice : kOneKeyPrice;
    // A balance equal to the price passes. Nothing is deducted here; the balance changes when
    // RecvGetKey stores the answer.
    if (GameInfo::s_gameInfo.m_userInfo.m_dPremium < price) {
        m_warnings.Show(kShortfall);
        return;
    }
    auto* p = new SocketPacket();
    p->SetCommand(kCmdGetKey);
    // The byte names the offer, not the number of keys: 1 for ten keys, 0 for one.
    PutByte(*p, n == 10 ? 1 : 0);
    // Only kFailed brings up the error box; other results, even if not kSent, pass without a
    // message.
    if (SendPacket(p, true) == ESendResult::kFailed) m_warnings.ShowError();
}

void CCJadeMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdGetKey) RecvGetKey(packet);
}

void CCJadeMenu::RecvGetKey(SocketPacket* packet) {
    AnswerReader in(*packet, "CCJadeMenu::RecvGetKey");
    const uint8_t status = in.Status();
    uint32_t premium = 0, keys = 0;
    if (status == 1) in >> premium >> keys;
    // Both numbers are read into locals first, so an answer that ends after the premium changes
    // neither field.
    if (status != 1 || !in) {
        m_warnings.Show(kShortfall);
        return;
    }
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The values replace the old ones and are not added: a player with 500 premium who receives
    // 450 and 3 ends with 450 premium and 3 keys.
    u.m_dPremium = premium;
    u.m_dMoneyKey = keys;
    if (m_pMenuManger) {
        // The displays are refreshed after both fields are written, so they do not show the old
        // numbers.
        m_pMenuManger->UpdateUserInfo();
        m_pMenuManger->UpdateNumberInfo();
    }
    m_warnings.Show(kKeysBought);
}

/*
 * Sells premium currency in two exchanges with the server: an order, then its confirmation. A
 * tapped card becomes m_pSelected, SendBuyJade orders its StoreID, and RecvBuyJade keeps the order
 * id and registers a callback in the shared product info. HandToPayment runs that callback, which
 * re-enters the shop and sends the confirmation; RecvRequestBuyJade then credits the currency and
 * replaces the store list. A non-empty m_strOrderId marks an order still to be credited. Which
 * cards are listed, and with which tag and word, is worked out again on each OnMoveIn.
 */
#include "menu/social/shops/CCRmbShopMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CRmbStoreTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/CCPlatformManager.h"
#include "model/PlatformController.h"
#include "net/AnswerReader.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
const char kSheet[] = "FrameRmb";
// The tag and word numbers in the user's store info index these two arrays, so the order of the
// pictures matters and new ones belong at the end.
const char* const kTags[CCRmbShopMenu::kTagCount] = {"FrameRmbTagHotSell.png", "FrameRmbTagOverValue.png"};
const char* const kWords[CCRmbShopMenu::kWordCount] = {
    "FrameRmbWordBuyOnlyone.png", "FrameRmbWordFirstDouble.png", "FrameRmbWordFirstHalf.png",
    "FrameRmbWordFirstFree.png"};
constexpr int kTypeRebate = 0;  // rows of this Type carry the rebate, the gift word and the price text
constexpr int kWordZ = 15;

// Finds the real type at run time, since pictures and text labels are shown through different
// classes. A null node or one of another type is ignored, so callers pass GetChild results
// unchecked.
void ShowNode(CCTransform* node, bool show) {
    if (auto* anime = dynamic_cast<CCMenuAnime*>(node)) {
        show ? anime->OnShow() : anime->OnHide();
    } else if (auto* label = dynamic_cast<CCFontShadowEx*>(node)) {
        show ? label->OnShow() : label->OnHide();
    }
}

CCMenuAnime* Picture(const SMenuResources& res, CCGameLayer* layer) {
    return CCMenuAnime::create(res, layer, false);
}
}  // namespace

CCRmbShopMenu* CCRmbShopMenu::create(MenuManger* manager) {
    auto* menu = new CCRmbShopMenu();
    menu->InitMenu(manager);
    return menu;
}

CCRmbShopMenu::~CCRmbShopMenu() {
    SProductInfoKorvath& pending = GameInfo::s_gameInfo.m_productInfo;
    // The shared product info holds a raw pointer to this menu. Left in place, a later run of the
    // callback would call into a destroyed object; an entry registered by another target is not
    // touched.
    if (pending.m_pTarget == this) {
        pending.m_pTarget = nullptr;
        pending.m_pCallBack = nullptr;
        pending.m_bPending = 0;
    }
    // The menu list was given raw card pointers, so it has to let go of them before the cards are
    // deleted below.
    if (!m_vecListButton.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    for (auto& entry : m_mapPaper) delete entry.second.paper;
    delete m_pBack;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCRmbShopMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "TitleBuyRmb.png", shell, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("RmbShopMenu_Title", title);
        title->OnHide();
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, kStoreId);
        const CCMenuAnime* bar = manager->GetTitlePanel();
        back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                          bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
        m_pBack = back;
        AddChild("RmbShopMenu_return", back);
        back->OnHide();
    }
    const CGameTable& tables = CGameTable::s_gameTable;
    for (const auto& entry : tables.m_MenuRmbStore.GetStrData()) {
        const auto* row = dynamic_cast<const CRmbStoreTable*>(entry.second);
        if (!row) continue;
        CCPaperStageButton* card = CCPaperStageButton::create(kSheet, "FrameRmbPaper.png", list);
        if (!card) continue;
        card->SetPosition(0, CCTransform::kHideOffset);
        card->SetManager(manager);
        card->SetOwnerId(kMenuId);
        const float w = card->GetWidth(), h = card->GetHeight();
        if (CCMenuAnime* left = Picture(row->m_resLeftIcon, list)) {
            // The tag hangs on the left icon, not on the card, so code that shows or hides it must
            // go one level deeper. On an icon of 100 by 100 it sits at -18.5, 26 from the icon's
            // position.
            if (CCMenuAnime* tag = CCMenuAnime::create(kSheet, kTags[0], list, false)) {
                tag->SetLocalPos(-0.185f * left->GetWidth(), 0.26f * left->GetHeight());
                left->AddChildTransform("RmbTag", tag);
            }
            card->AddChildTransform("LeftIcon", left);
        }
        // The first picture is only a start value: SetWord swaps it, and wordShown decides whether
        // it appears.
        if (CCMenuAnime* word = CCMenuAnime::create(kSheet, kWords[0], list, false)) {
            word->SetLocalZOrder(kWordZ);
            card->AddChildTransform("RmbWord", word);
        }
        if (CCMenuAnime* pic = Picture(row->m_resPaperLeftIcon, list))
            card->AddChildTransform("PaperLeftIcon", pic);
        if (CCMenuAnime* pic = Picture(row->m_resPaperCenterIcon, list))
            card->AddChildTransform("PaperCenterIcon", pic);
        if (CCMenuOnSelectButton* buy = CCMenuOnSelectButton::create(kSheet, "FrameRmbBuy.png", list)) {
            buy->OnInit(this, "");
            buy->SetLocalPos(0.303f * w, 0.028f * h);
            card->AddChildTransform("BuyButton", buy);
        }
        if (row->m_nType == kTypeRebate) {
            if (CCMenuAnime* pic = Picture(row->m_resPaperRebateIcon, list))
                card->AddChildTransform("PaperRebateIcon", pic);
            if (CCMenuAnime* pic = CCMenuAnime::create(kSheet, "FrameRmbWordSend.png", list, false))
                card->AddChildTransform("PaperSongIcon", pic);
            if (CCFontShadowEx* price = CCFontShadowEx::create(tables.FindLanguage(row->m_strPaperPrice),
                                                               CCLanguageInfo::s_languageInfo.m_strFontName,
                                                               22, engine::Size(w * 0.5f, 30), list)) {
                price->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Left));
                card->AddChildTransform("PaperPrice", price);
            }
        }
        // Cards are keyed by the row's ID, while StoreID is kept beside it as the key for
        // CheckStore and for the order sent to the server.
        SRmbPaperStage& paper = m_mapPaper[row->m_strID];
        paper.paper = card;
        paper.storeId = row->m_strStoreID;
        paper.type = row->m_nType;
    }
    HidePaper();
}

// Uses find instead of operator[], so asking for an unknown id adds no empty entry.
SRmbPaperStage* CCRmbShopMenu::FindPaper(const std::string& id) {
    auto it = m_mapPaper.find(id);
    return it == m_mapPaper.end() ? nullptr : &it->second;
}

CCMenuOnSelectButton* CCRmbShopMenu::GetBuyButton(const std::string& rowId) {
    SRmbPaperStage* p = FindPaper(rowId);
    return p && p->paper ? dynamic_cast<CCMenuOnSelectButton*>(p->paper->GetChild("BuyButton")) : nullptr;
}

// Keeps the choice in tagShown and shows the picture only while the shop is on screen. Index 1
// selects the second picture; -1 hides the tag.
void CCRmbShopMenu::SetTag(const std::string& id, int index) {
    SRmbPaperStage* p = FindPaper(id);
    CCTransform* left = p && p->paper ? p->paper->GetChild("LeftIcon") : nullptr;
    auto* tag = dynamic_cast<CCMenuAnime*>(left ? left->GetChild("RmbTag") : nullptr);
    if (!tag) return;
    // An index the shop has no picture for shows nothing.
    p->tagShown = index >= 0 && index < kTagCount;
    if (p->tagShown) tag->ChangeSpriteFrame(kSheet, kTags[index]);
    ShowNode(tag, p->tagShown && m_bShown);
}

// Works like SetTag, except that the word is a direct child of the card.
void CCRmbShopMenu::SetWord(const std::string& id, int index) {
    SRmbPaperStage* p = FindPaper(id);
    auto* word = dynamic_cast<CCMenuAnime*>(p && p->paper ? p->paper->GetChild("RmbWord") : nullptr);
    if (!word) return;
    p->wordShown = index >= 0 && index < kWordCount;
    if (p->wordShown) word->ChangeSpriteFrame(kSheet, kWords[index]);
    ShowNode(word, p->wordShown && m_bShown);
}

// A disabled button is greyed, not hidden.
void CCRmbShopMenu::SetBuy(const std::string& id, bool enabled) {
    SRmbPaperStage* p = FindPaper(id);
    if (auto* buy = dynamic_cast<CCMenuAnime*>(p && p->paper ? p->paper->GetChild("BuyButton") : nullptr))
        buy->OnButtonGray(!enabled);
}

void CCRmbShopMenu::ShowPaper() {
    // The listed cards: a product without store information stays hidden.
    for (auto& entry : m_mapPaper) {
        SRmbPaperStage& p = entry.second;
        if (!p.paper || !Find(p.paper)) continue;
        p.paper->OnShow();
        for (const auto& child : p.paper->GetChildDic()) {
            // The word is handled apart because the general call below would show it even for a
            // product that has none.
            if (child.first == "RmbWord") {
                ShowNode(child.second, p.wordShown);
                continue;
            }
            // The left icon and its tag are separate nodes, so the tag follows its own flag after
            // the icon is shown.
            ShowNode(child.second, true);
            if (child.first == "LeftIcon") ShowNode(child.second->GetChild("RmbTag"), p.tagShown);
            if (child.first == "PaperSongIcon")
                if (auto* song = dynamic_cast<CCMenuAnime*>(child.second)) song->OnButtonFade(2, 0);
        }
    }
}

// Goes through all cards, listed or not. tagShown and wordShown keep their values, so hiding
// doesn't lose what SetTag and SetWord chose.
void CCRmbShopMenu::HidePaper() {
    for (auto& entry : m_mapPaper) {
        CCPaperStageButton* card = entry.second.paper;
        if (!card) continue;
        card->OnHide();
        for (const auto& child : card->GetChildDic()) {
            ShowNode(child.second, false);
            if (child.first == "LeftIcon") ShowNode(child.second->GetChild("RmbTag"), false);
        }
    }
}

// Also used to refresh a shop that is already open, from OnEnded and from the purchase callback,
// so each step must bear being repeated.
void CCRmbShopMenu::OnMoveIn() {
    // Set before GetStoreInfo, because SetTag and SetWord read it to decide whether to show their
    // picture.
    m_bShown = true;
    // The cast holds because InitMenu stores nothing but a CCMenuAnime in m_pTitle.
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pBack) m_pBack->OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
    // Has to come before ShowPaper, which shows just the cards listed here.
    GetStoreInfo();
    ShowPaper();
}

void CCRmbShopMenu::GetStoreInfo() {
    // The previous list is emptied first; otherwise a second OnMoveIn would enter each card twice.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    for (auto& entry : m_mapPaper) {
        SRmbPaperStage& p = entry.second;
        const SUserStoreInfo* info = GameInfo::s_gameInfo.CheckStore(p.storeId);
        // A row whose StoreID has no store info is left out of the list, and its tag and word are
        // not updated.
        if (!info || !p.paper) continue;
        SetTag(entry.first, info->m_nTag);
        SetWord(entry.first, info->m_nWord);
        m_vecListButton.push_back(p.paper);
    }
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCRmbShopMenu::OnMoveOut() {
    m_bShown = false;
    m_warnings.Close();
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pBack) m_pBack->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // The slide started by OnMoveIn may still be running, so it is stopped before the panel is
        // hidden.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    HidePaper();
}

void CCRmbShopMenu::OnSelect(void* sender) {
    if (!sender) return;
    for (auto& entry : m_mapPaper) {
        if (!entry.second.paper || entry.second.paper->GetChild("BuyButton") != sender) continue;
        // The choice is remembered because the order may go out later, from OnEnded, once the
        // player accepts the box. The map never moves or erases entries, so the pointer stays
        // valid.
        m_pSelected = &entry.second;
        // A value of 1 asks the player first; any other value orders at once.
        if (PlatformController::getInstance()->m_nConfirm == 1) {
            m_warnings.Show(kWarning);
        } else {
            SendBuyJade();
        }
        return;
    }
}

void CCRmbShopMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOk(sender)) {
        // Copied before the box handles the click, since the title decides what the OK means.
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (title == kWarning.title) {
            SendBuyJade();
        } else if (title == kConfirmError.title) {
            // The order id was kept when this box came up, so the same order is confirmed again
            // instead of a new one being placed.
            SendRequestBuyJade();
        } else {
            OnMoveIn();  // the failure and success boxes re-enter the shop
        }
        return;
    }
    // Clicks the box accepts as its own, other than OK, end here without an order; the rest go to
    // the base class.
    if (m_warnings.OnEnded(sender)) return;
    CCGameMenu::OnEnded(sender, targetId);
}

void CCRmbShopMenu::SendBuyJade() {
    if (!m_pSelected) return;
    if (m_pSelected->storeId.empty()) {
        engine::log("--CCRmbShopMenu: a product without a StoreID is not ordered");
        return;
    }
    GameInfo& model = GameInfo::s_gameInfo;
    // Created at the first order and kept in the model, so later orders reuse it.
    if (!model.m_pPlatformManager) model.m_pPlatformManager = new CCPlatformManager();
    auto* p = new SocketPacket();
    p->SetCommand(kCmdBuyJade);
    *p << model.m_pPlatformManager->GetPlatformAccount() << m_pSelected->storeId;
    // The shop is left only if the packet went out; with any other result the cards stay up for
    // another try. The callback brings the shop back through OnMoveIn.
    if (SendWithRefresh(p, GameInfo::kMaskBase, kStoreId) == ESendResult::kSent) OnMoveOut();
}

void CCRmbShopMenu::SendRequestBuyJade() {
    // Only an order the server gave is confirmed, and only until it is credited.
    if (m_strOrderId.empty()) {
        engine::log("--CCRmbShopMenu: no order to confirm");
        return;
    }
    auto* p = new SocketPacket();
    p->SetCommand(kCmdRequestBuyJade);
    *p << m_strOrderId << PlatformController::getInstance()->GetStoredUid();
    // The method hands itself over as the one to repeat, so each repeat builds a fresh packet from
    // the current order id. Once the order is credited and the id cleared, a repeat stops at the
    // check above.
    SendWithRepeat(p, &CCRmbShopMenu::SendRequestBuyJade);
}

void CCRmbShopMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdBuyJade) RecvBuyJade(packet);
    if (packet->GetCommand() == kCmdRequestBuyJade) RecvRequestBuyJade(packet);
}

void CCRmbShopMenu::RecvBuyJade(SocketPacket* packet) {
    AnswerReader in(*packet, "CCRmbShopMenu::RecvBuyJade");
    const uint8_t status = in.Status();
    Product order;
    if (status == 1) {
        // All numbers come before the four texts in the answer, so the two loops can't be swapped.
        for (uint32_t& v : order.value) in >> v;
        for (int i = 0; i < 4; ++i) in >> order.text[i];
    }
    // An answer is accepted only with status 1, a complete body and a non-empty first text,
    // because that text becomes the order id.
    if (status != 1 || !in || order.text[0].empty()) {
        engine::log("--CCRmbShopMenu: the order answer %d carries no order", status);
        m_warnings.Show(kBuyFailure);
        return;
    }
    GameInfo& model = GameInfo::s_gameInfo;
    // The id is kept here for the confirmation and in the shared product info; both copies are
    // cleared together once the order is credited.
    m_strOrderId = order.text[0];
    model.m_productInfo.m_strText1 = order.text[0];
    model.m_productInfo.m_bPending = 1;
    model.m_productInfo.m_pTarget = this;
    // The cast turns a method of this class into one of CCPurchaseTarget. That holds only while
    // m_pTarget is an object of this class, so the two are set together.
    model.m_productInfo.m_pCallBack = static_cast<PurchaseCallBack>(&CCRmbShopMenu::RecvBuyJadeByOstren);
    HandToPayment();
}

void CCRmbShopMenu::HandToPayment() {
    SProductInfoKorvath& pending = GameInfo::s_gameInfo.m_productInfo;
    if (!pending.m_bPending || !pending.m_pTarget || !pending.m_pCallBack) return;
    // Target and callback are copied and the flag is cleared before the call, so the callback may
    // change the shared info, and another HandToPayment finds nothing pending.
    CCPurchaseTarget* target = pending.m_pTarget;
    const PurchaseCallBack done = pending.m_pCallBack;
    pending.m_bPending = 0;
    (target->*done)(nullptr);
}

void CCRmbShopMenu::RecvBuyJadeByOstren(void*) {
    // SendBuyJade left the shop after sending, so it is opened again first and the result box
    // appears over it.
    OnMoveIn();
    SendRequestBuyJade();
}

void CCRmbShopMenu::RecvRequestBuyJade(SocketPacket* packet) {
    AnswerReader in(*packet, "CCRmbShopMenu::RecvRequestBuyJade");
    const uint8_t status = in.Status();
    // Checked before the body is read. The order id stays set, which is what lets the OK of this
    // box send the confirmation again.
    if (status == kConfirmError.status) {
        m_warnings.Show(kConfirmError);
        return;
    }
    uint32_t gained = 0;
    if (status == 1) in >> gained;
    SStoreSection stores;
    // The tests run from left to right, so the store section is read only after status 1 and a
    // good amount. It goes into a local, and a damaged answer leaves both the stored list and the
    // balance unchanged.
    if (status != 1 || !in || !RewardClaimAnswer::ReadSection(in, stores)) {
        engine::log("--CCRmbShopMenu: confirm answered %d", status);
        m_warnings.Show(kBuyFailure);
        return;
    }
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    u.m_vecStore = std::move(stores.stores);
    // One credit per order: a repeated confirm's answer adds nothing more.
    if (!m_strOrderId.empty() && m_setCredited.insert(m_strOrderId).second) {
        // insert reports true only for an id not yet in the set: a balance of 40 with 60 gained
        // becomes 100 once. A second answer finds the order id already cleared and takes the other
        // branch. The set lasts as long as this menu.
        u.m_dPremium += gained;
    } else {
        engine::log("--CCRmbShopMenu: order %s was credited already", m_strOrderId.c_str());
    }
    // From here SendRequestBuyJade refuses to send until a new order is answered.
    m_strOrderId.clear();
    GameInfo::s_gameInfo.m_productInfo.m_strText1.clear();
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    // The OK of this box runs OnMoveIn, which asks CheckStore again after the store list was
    // replaced above.
    m_warnings.Show(kBuySuccess);
}

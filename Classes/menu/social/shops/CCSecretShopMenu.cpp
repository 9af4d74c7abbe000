/*
 * Runs a shop screen whose goods, balances and countdown come from the server, while the shop
 * record itself lives in the shared GameInfo. Moving in asks for the goods; the answer overwrites
 * that record, stamps the clock and replays the cards' entrance. From then on FixedUpdate derives
 * the time left from stamp and stored seconds, and asks again once it reaches zero. Presses arrive
 * in OnEnded, which either opens a question box or acts on the answer to one, so a purchase is
 * sent only after its confirm. Balances change only when an answer brings new totals, never at the
 * moment of sending.
 */
#include "menu/social/shops/CCSecretShopMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/LanguageFormat.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "menu/social/shops/CSecretShopPaper.h"
#include "menu/social/shops/ShopAnswers.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNTM.h"

namespace {
const char kSheet[] = "SecretShop";
const char kRmbShopId[] = "RMB_SHOP";
const char kSmeltId[] = "GENERAL_SMELT";
constexpr float kSlideSeconds = 0.35f;

// The countdown's stamp and the earliest time of the next request both come from this clock, which
// keeps them comparable. The retry wait is added to it directly, so its ticks count as
// milliseconds.
uint64_t Now() {
    return QvoTimeUtil::GetTickCount();
}

// Rounds down so that a label never promises more than is held: 12.9 reads "12". CheckBuy floors
// the balance too, so the crystal figure on screen and the one tested agree.
std::string Whole(double v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}
}  // namespace

CCSecretShopMenu* CCSecretShopMenu::create(MenuManger* manager) {
    auto* menu = new CCSecretShopMenu();
    menu->InitMenu(manager);
    return menu;
}

// Cards that were never created are null, which delete accepts. The refresh button, icon, labels
// and timer have no delete here because they hang from m_pInfo. m_pTitle is inherited and outlives
// this body, so it is cleared rather than left pointing at freed memory.
CCSecretShopMenu::~CCSecretShopMenu() {
    for (CSecretShopPaper* card : m_pCards) delete card;
    delete m_pBack;
    delete m_pSmelt;
    delete m_pInfo;
    delete m_pGeneralCard;
    delete m_pTitle;
    m_pTitle = nullptr;
}

// Builds every node once and leaves it hidden; OnMoveIn and OnShow reveal them later. If either
// layer is absent it returns early and create still hands out the menu, with all its node pointers
// null. That is why the other methods test each pointer before using it.
void CCSecretShopMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool tall = IsIphone5(win.width, win.height);
    const CCTransform* panel = manager->GetMenuBack();
    // Positions below are fractions of the menu's back panel. Without a panel, or with one of zero
    // size, the window's size is used so that the cards do not collapse onto a single point.
    const float pw = panel && panel->GetWidth() > 0 ? panel->GetWidth() : win.width;
    const float ph = panel && panel->GetHeight() > 0 ? panel->GetHeight() : win.height;
    const float px = panel ? panel->GetPositionX() : win.width * 0.5f;
    const float py = panel ? panel->GetPositionY() : win.height * 0.5f;
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "TitleSecretShop.png", shell, false)) {
        const CCMenuAnime* bar = manager->getMenuUserInfo();
        title->SetPosition(win.width * 0.5f,
                           bar ? bar->GetPositionY() + bar->GetHeight() * 0.3f : win.height * 0.85f);
        m_pTitle = title;
        AddChild("CCSecretShopMenu_Title", title);
        title->OnHide();
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, "PARTY");
        const CCMenuAnime* bar = manager->GetTitlePanel();
        back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                          bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
        m_pBack = back;
        AddChild("CCSecretShopMenu_Return", back);
        back->OnHide();
    }
    m_pSmelt = CCMenuOnEndedButton::create(kSheet, "GoToPractice.png", shell);
    if (m_pSmelt) {
        m_pSmelt->OnInit(this, "");
        m_pSmelt->SetPosition(px + 0.38f * pw, py + ph * (tall ? 0.575f : 0.6f));
        AddChild("CCSecretShopMenu_GotoMenu", m_pSmelt);
        m_pSmelt->OnHide();
    }
    m_pInfo = CCMenuAnime::create(kSheet, "SecretShopInfoPanel.png", shell, false);
    if (m_pInfo) {
        m_pInfo->SetPosition(px, py - 0.375f * ph);
        AddChild("ShopInfoPanel", m_pInfo);
        const float iw = m_pInfo->GetWidth();
        m_pRefresh = CCMenuOnEndedButton::create(kSheet, "SecretShopRefresh.png", shell);
        if (m_pRefresh) {
            m_pRefresh->OnInit(this, "");
            m_pRefresh->SetLocalPos(0.3f * iw, 0);
            m_pInfo->AddChildTransform("CCSecretShopMenu_Button", m_pRefresh);
            AddChild("CCSecretShopMenu_Button", m_pRefresh);
        }
        m_pCardIcon = CCMenuAnime::create(kSheet, "SecretShopInfoPanelRefresh.png", shell, false);
        if (m_pCardIcon) m_pInfo->AddChildTransform("PublicIconRefresh", m_pCardIcon);
        const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
        m_pCardCount = CCFontShadowEx::create("", font, 22, engine::Size(120, 30), shell);
        if (m_pCardCount) m_pInfo->AddChildTransform("m_pPublicIconRefreshNum", m_pCardCount);
        SLabelAtlasInfo digits;
        digits.strMapFile = "LotteryNum";
        digits.itemWidth = 14;
        digits.itemHeight = 20;
        digits.startChar = '0';
        m_pTime = CCLabelAtlasNTM::create(digits, ":", ":", shell, 2);
        if (m_pTime) {
            m_pTime->SetShowZero(true, true, true);
            m_pTime->SetLocalPos(-0.2f * iw, 0);
            m_pInfo->AddChildTransform("RefreshTime", m_pTime);
        }
        m_pHave = CCFontShadowEx::create("", font, 22, engine::Size(200, 30), shell);
        if (m_pHave) m_pInfo->AddChildTransform("Have", m_pHave);
    }
    // v is the height of the first row and t the step between rows. On a tall screen the three
    // rows sit at -0.1, 0.15 and 0.4 of the panel height from its centre; otherwise at -0.15, 0.12
    // and 0.39.
    const float v = tall ? -0.1f : -0.15f, t = tall ? 0.25f : 0.27f;
    for (int i = 0; i < kCardCount; ++i) {
        m_pCards[i] = CSecretShopPaper::create(this, list);
        if (!m_pCards[i]) continue;
        // Even cards form the left column and odd ones the right, with i / 2 as the row: card 5 is
        // on the right in row 2. The x is kept because OnShow needs the resting place again for
        // each slide.
        m_fCardX[i] = px + pw * (i % 2 == 0 ? -0.25f : 0.25f);
        m_pCards[i]->SetPosition(m_fCardX[i], py + ph * (v + static_cast<float>(i / 2) * t));
        AddChild("CCSecretShopMenu_papaer" + std::to_string(i), m_pCards[i]);
    }
    m_pGeneralCard = CCGeneralCheckPopup::create(this, false, true, false, false, false, false);
    if (m_pGeneralCard) m_pGeneralCard->OnHide();
    OnHide();
}

// The pointer reaches into the shared record's vector, so it holds only until RecvGoods or
// RecvRefresh replaces that record. Fetch it anew for each use and do not store it.
const SUserSecretShopItem* CCSecretShopMenu::Goods(int i) const {
    const auto& items = GameInfo::s_gameInfo.m_userInfo.m_secretShop.m_vecItem;
    return i >= 0 && static_cast<size_t>(i) < items.size() ? &items[static_cast<size_t>(i)] : nullptr;
}

void CCSecretShopMenu::OnMoveIn() {
    m_bIn = true;
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pBack) m_pBack->OnShow();
    if (m_pSmelt) m_pSmelt->OnShow();
    // Clears any wait left from an earlier visit, so the doubling starts afresh from its first
    // step.
    m_unRetryMs = 0;
    m_ullNextAsk = 0;
    SendGoods();
}

void CCSecretShopMenu::OnMoveOut() {
    m_bIn = false;
    m_warnings.Close();
    if (m_pGeneralCard) m_pGeneralCard->OnMoveOut();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pBack) m_pBack->OnHide();
    if (m_pSmelt) m_pSmelt->OnHide();
    for (CSecretShopPaper* card : m_pCards)
        if (card) card->StopMoveInAction();
    OnHide();
    // A request still under way stops counting once the shop is left. Were the flag kept, the
    // countdown check in FixedUpdate would stay blocked until some goods answer cleared it.
    m_bAsking = false;
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

// Covers only what depends on the goods. The title, back and smelt buttons are left alone, so the
// player can still leave while the shop waits for an answer. Clearing m_bShown also stops
// FixedUpdate from sending countdown requests.
void CCSecretShopMenu::OnHide() {
    m_bShown = false;
    for (CSecretShopPaper* card : m_pCards)
        if (card) card->OnHide();
    for (CCMenuAnime* node : {m_pInfo, static_cast<CCMenuAnime*>(m_pRefresh), m_pCardIcon})
        if (node) node->OnHide();
    for (CCFontShadowEx* label : {m_pCardCount, m_pHave})
        if (label) label->OnHide();
    if (m_pTime) m_pTime->OnHide();
}

// Fills the nodes from GameInfo on each call, so the record and balances must be updated first.
// The timer is left out on purpose: FixedUpdate reveals it.
void CCSecretShopMenu::OnShow() {
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    for (CCMenuAnime* node : {m_pInfo, static_cast<CCMenuAnime*>(m_pRefresh), m_pCardIcon})
        if (node) node->OnShow();
    if (m_pHave) {
        m_pHave->SetString(Whole(u.m_dSecretShop));
        m_pHave->OnShow();
    }
    // Only the goods the list holds: a shorter list leaves its last cards hidden.
    for (int i = 0; i < kCardCount; ++i) {
        CSecretShopPaper* card = m_pCards[i];
        const SUserSecretShopItem* goods = Goods(i);
        if (!card) continue;
        if (!goods) {
            card->OnHide();
            continue;
        }
        card->SetItem(std::to_string(goods->m_unGoodsId), goods->m_byCurrency, goods->m_byGoodsType,
                      goods->m_byBought != 0, goods->m_usPrice, goods->m_unCount);
        card->OnShow();
        // Puts the card back at its resting x before the slide begins, so a slide cut short by an
        // earlier refresh cannot leave it displaced.
        card->SetPositionX(m_fCardX[i]);
        card->OnButtonElasticMoveInX(kSlideSeconds, m_fCardX[i], i % 2 == 0 ? -1 : 1);
    }
    if (m_pCardCount) {
        m_pCardCount->SetString("x" + Whole(u.m_dShopRefresh));
        m_pCardCount->OnShow();
    }
    m_bShown = true;
}

void CCSecretShopMenu::RefreshList() {
    OnHide();
    OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kSlideSeconds, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

// m_bAsking is raised only if the packet really went out. FixedUpdate reads it straight after the
// call to tell a sent request from a failed one.
void CCSecretShopMenu::SendGoods() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdGoods);
    PutByte(*p, 1);
    if (SendPacket(p, true) == ESendResult::kSent) m_bAsking = true;
}

// The waits run 2000, 4000, 8000, 16000 and 32000 ms, then stay at 60000, since the next doubling
// to 64000 is capped. An answer with seconds left, or moving in again, resets the series.
void CCSecretShopMenu::AskAgainLater() {
    m_unRetryMs = m_unRetryMs == 0 ? kRetryFirstMs : std::min(kRetryMostMs, m_unRetryMs * 2);
    m_ullNextAsk = Now() + m_unRetryMs;
    engine::log("--CCSecretShopMenu: the goods are asked for again in %u ms", m_unRetryMs);
}

void CCSecretShopMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pGeneralCard) m_pGeneralCard->FixedUpdate();
    // The time left is worked out from the stamp and the stored seconds, not counted down per
    // frame, so uneven or skipped frames cause no drift. The clock part runs even while the list
    // is hidden.
    const int seconds = CCLotteryMenuEx::SecondsLeft(m_ullStamp, m_nStoredSeconds);
    if (seconds != m_nShownSeconds) {
        m_nShownSeconds = seconds;
        // For 7325 seconds the three values are 2, 2 and 5.
        if (m_pTime) m_pTime->SetValue(seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    }
    if (!m_bShown) return;
    // Waits until the info panel has stopped moving before the timer appears.
    if (m_pTime && !m_pTime->IsShown() && !(m_pInfo && m_pInfo->IsMoving())) m_pTime->OnShow();
    // All three conditions matter: the countdown is over, no request is pending, and the back-off
    // has passed. Without the last, an answer of 0 seconds would bring a new request on the very
    // next frame.
    if (m_nShownSeconds <= 0 && !m_bAsking && Now() >= m_ullNextAsk) {
        engine::log("------CCSecretShopMenu::  time <= 0--------");
        SendGoods();
        if (m_bAsking) {
            OnHide();  // until the answer
        } else {
            AskAgainLater();  // not sent: no new request every frame
        }
    }
}

// Tests the warning box first, then the shop's own buttons, and passes whatever is left to the
// base class. For an OK, the box's title tells which question was answered.
void CCSecretShopMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    const bool ok = m_warnings.IsOk(sender), cancel = m_warnings.IsCancel(sender);
    if (ok || cancel) {
        // The title is copied before the box handles the press, so the choice below does not
        // depend on what the box keeps afterwards.
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (!ok) return;
        if (title == kBuyConfirm.title) {
            SendBuy();
        } else if (title == kShortfall.title) {
            ChangeToMenu(kRmbShopId);
        } else if (title == kNoCard.title) {
            CheckRmb();
        }
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (sender == m_pRefresh) {
        CheckRefresh();
        return;
    }
    if (sender == m_pSmelt) {
        ChangeToMenu(kSmeltId);
        return;
    }
    if (m_pGeneralCard && sender == m_pGeneralCard->GetCloseBack()) return;  // the card closed itself
    for (int i = 0; i < kCardCount; ++i) {
        CSecretShopPaper* card = m_pCards[i];
        if (!card) continue;
        if (sender == card) {
            CheckBuy(i);
            return;
        }
        if (sender == card->GetIcon() && card->GetGeneral() && m_pGeneralCard) {
            m_pGeneralCard->SetGeneralInfo(card->GetGeneral());
            m_pGeneralCard->OnMoveIn();
            return;
        }
    }
    CCGameMenu::OnEnded(sender, targetId);
}

std::string CCSecretShopMenu::BuyText(uint64_t cost, bool premium, uint32_t count, const std::string& name) {
    const CGameTable& t = CGameTable::s_gameTable;
    return LanguageFormat::FormatKey(
        kBuyConfirm.text,
        {std::to_string(cost), t.FindLanguage(premium ? "PublicIconJade" : "PublicIconCrystal"),
         std::to_string(count), name});
}

// Only checks and asks; the purchase goes out from SendBuy after the OK. Goods already bought, or
// a card without goods, are ignored silently.
void CCSecretShopMenu::CheckBuy(int index) {
    const SUserSecretShopItem* goods = Goods(index);
    CSecretShopPaper* card = GetCard(index);
    if (!goods || !card || goods->m_byBought) return;
    // The price is widened before multiplying, so a large count cannot overflow a 32-bit product.
    const uint64_t cost = static_cast<uint64_t>(goods->m_usPrice) * goods->m_unCount;
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const bool premium = goods->m_byCurrency == CSecretShopPaper::kCurrencyPremium;
    // Fractions of a unit do not buy anything: at price 500 and count 10 the cost is 5000, and a
    // balance of 4999.9 counts as 4999 and is refused.
    const double held = std::floor(premium ? u.m_dPremium : u.m_dSecretShop);
    if (held < static_cast<double>(cost)) {
        m_warnings.Show(premium ? kShortfall : kNoCrystal);
        return;
    }
    m_strConfirmText = BuyText(cost, premium, goods->m_unCount, card->GetName());
    // SendBuy takes no argument and sends this id, so it must be set before the box opens.
    m_usSelectId = goods->m_usShopId;
    m_warnings.Show(kBuyConfirm.title, m_strConfirmText, true);
}

void CCSecretShopMenu::SendBuy() {
    engine::log("--------buy  buy----------");
    auto* p = new SocketPacket();
    p->SetCommand(kCmdBuy);
    *p << m_usSelectId;
    SendPacket(p, true);
}

// Records how the refresh will be paid before CheckRmb runs. With a card it goes straight on;
// without one, the box asks first and its OK leads to CheckRmb.
void CCSecretShopMenu::CheckRefresh() {
    engine::log("--------CCSecretShopMenu:: refresh----------");
    if (GameInfo::s_gameInfo.m_userInfo.m_dShopRefresh < 1.0) {
        m_byRefreshMode = kModePremium;
        m_warnings.Show(kNoCard, true);
        return;
    }
    m_byRefreshMode = kModeCard;
    CheckRmb();
}

void CCSecretShopMenu::CheckRmb() {
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    if (u.m_dPremium < u.m_secretShop.m_usRefreshPrice) {
        m_warnings.Show(kShortfall);
        return;
    }
    auto* p = new SocketPacket();
    p->SetCommand(kCmdRefresh);
    // The byte sent is the reverse of the stored mode: a card (1) goes out as 0, premium currency
    // (0) as 1.
    PutByte(*p, static_cast<unsigned>(1 - m_byRefreshMode));
    SendPacket(p, true);
}

void CCSecretShopMenu::OnRecvPacket(SocketPacket* packet) {
    // The handlers dereference the packet without a test of their own, so null has to stop here.
    if (!packet) return;
    switch (packet->GetCommand()) {
        case kCmdGoods:
            RecvGoods(packet);
            break;
        case kCmdBuy:
            RecvBuy(packet);
            break;
        case kCmdRefresh:
            RecvRefresh(packet);
            break;
        default:
            break;
    }
}

void CCSecretShopMenu::RecvGoods(SocketPacket* packet) {
    m_bAsking = false;
    AnswerReader in(*packet, "CCSecretShopMenu::RecvGoods");
    shop_answers::SGoodsAnswer answer;
    const bool whole = shop_answers::ReadGoods(in, answer);
    if (whole && answer.status == shop_answers::kStatusOk) {
        const SUserSecretShopInfo& record = answer.shop;
        GameInfo::s_gameInfo.m_userInfo.m_secretShop = record;
        // Capped at the largest int, because a larger unsigned value could turn negative in the
        // cast and look like a countdown already over.
        m_nStoredSeconds = static_cast<int>(std::min<uint32_t>(record.m_unSeconds, 0x7FFFFFFF));
        m_ullStamp = Now();
        m_nShownSeconds = 0;
        // Zero seconds is a valid answer whose goods are still shown, but the countdown is over at
        // once, so the next request has to be delayed.
        if (record.m_unSeconds == 0) {
            AskAgainLater();
        } else {
            m_unRetryMs = 0;
            m_ullNextAsk = 0;
        }
        RefreshList();
        return;
    }
    const uint8_t status = answer.status;
    // A failed answer shows the list the shop had and asks again later.
    AskAgainLater();
    // A countdown request hid the list, so a failure has to bring it back. If the list is still
    // showing there is no need to replay the entrance, and after moving out it must stay hidden.
    if (!m_bShown && m_bIn) RefreshList();
    // Status 1 means success in the other two answers, so it is passed on as 0 here, where the
    // answer has failed.
    m_warnings.ShowStatus(status == 1 ? 0 : status);
}

void CCSecretShopMenu::RecvBuy(SocketPacket* packet) {
    AnswerReader in(*packet, "CCSecretShopMenu::RecvBuy");
    shop_answers::SBuyAnswer answer;
    const bool whole = shop_answers::ReadBuy(in, answer);
    const uint8_t status = answer.status;
    if (status == kNoCard.status) {
        m_warnings.Show(kNoCard, true);
        return;
    }
    // Refusals are judged by status alone, before completeness is looked at, so a refusal shows
    // its own message even if the rest could not be read.
    if (status != 1) {
        m_warnings.ShowStatus(status, {kWasGot, kShortfall, kNoCrystal});
        return;
    }
    if (!whole) {
        m_warnings.ShowError();
        return;
    }
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    // The answer carries the new balance rather than the amount spent, so it is assigned, not
    // subtracted.
    if (answer.currency == CSecretShopPaper::kCurrencyPremium) {
        u.m_dPremium = answer.total;
    } else {
        u.m_dSecretShop = answer.total;
    }
    if (answer.general) {
        // release() gives up the answer's ownership, so the general is not destroyed with the
        // answer when this method returns.
        model.AddGeneralToBag(answer.general.release());
    } else {
        const SDropRewardItem& item = answer.item;
        GameInfo::GetRewardBase(&u, item.m_byType, static_cast<int>(item.m_unId),
                                static_cast<int>(item.m_unCount));
    }
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    // The goods are matched by the id in the answer, not by m_usSelectId, which may have changed
    // since the request. This must come before RefreshList, which reads the bought mark for the
    // cards.
    for (SUserSecretShopItem& goods : u.m_secretShop.m_vecItem)
        if (goods.m_usShopId == answer.id) goods.m_byBought = 1;
    RefreshList();
}

void CCSecretShopMenu::RecvRefresh(SocketPacket* packet) {
    AnswerReader in(*packet, "CCSecretShopMenu::RecvRefresh");
    shop_answers::SRefreshAnswer answer;
    const bool whole = shop_answers::ReadRefresh(in, answer);
    const uint8_t status = answer.status;
    if (status == 1) {
        if (!whole) {
            m_warnings.ShowError();
            return;
        }
        // Nothing is stored until the answer is known to be complete, so a broken one leaves the
        // old goods and balances in place. Both balances are new totals.
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        u.m_dPremium = answer.premium;
        u.m_dShopRefresh = answer.cards;
        u.m_secretShop = answer.shop;
        if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
        RefreshList();
        return;
    }
    if (status == 2) {
        m_warnings.Show(kShortfall);
    } else if (status == 3) {
        m_warnings.Show(kNoCard, true);
    } else {
        m_warnings.ShowStatus(status);
    }
}

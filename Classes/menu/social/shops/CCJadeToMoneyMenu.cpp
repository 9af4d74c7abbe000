/*
 * Performs one exchange of premium currency for gold as soon as the menu is entered, so
 * SetExchangeId has to run before the move in. SendJadeToMoney sends that id, and RecvJadeToMoney
 * either stores the two new balances and goes back to the store or puts up a warning box. The OK
 * of that box takes the same way back through OnEnded.
 */
#include "menu/social/shops/CCJadeToMoneyMenu.h"

#include "engine/Director.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMoneyStoreTable.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"

namespace {
const char kSheet[] = "FrameRmb";

// Showing or hiding goes to the card first and then to each direct child that is a CCMenuAnime;
// children of another type are left as they are.
void ShowCard(CCPaperStageButton* card, bool show) {
    if (!card) return;
    show ? card->OnShow() : card->OnHide();
    for (const auto& child : card->GetChildDic())
        if (auto* anime = dynamic_cast<CCMenuAnime*>(child.second)) show ? anime->OnShow() : anime->OnHide();
}
}  // namespace

CCJadeToMoneyMenu* CCJadeToMoneyMenu::create(MenuManger* manager) {
    auto* menu = new CCJadeToMoneyMenu();
    menu->InitMenu(manager);
    return menu;
}

CCJadeToMoneyMenu::~CCJadeToMoneyMenu() {
    for (auto& entry : m_mapPaper) delete entry.second.paper;
    delete m_pBack;
    delete m_pTitle;
    // m_pTitle belongs to the base class, whose destructor runs after this one, so it is cleared
    // to leave no dangling pointer there.
    m_pTitle = nullptr;
}

void CCJadeToMoneyMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    // A non-null shell also proves that manager is non-null, which the unchecked manager-> calls
    // below rely on.
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuTopTitle* title = CCMenuTopTitle::create(kSheet, "TitleExchangeGold.png", shell)) {
        const CCMenuAnime* bar = manager->getMenuUserInfo();
        // With a user info bar at y 600 and 100 high the title sits at 630; without a bar, a
        // window 640 high puts it at 544.
        title->OnInit(bar ? bar->GetPositionY() + bar->GetHeight() * 0.3f : win.height * 0.85f);
        m_pTitle = title;
        AddChild("JadeToMoneyMenu_Title", title);
        title->OnHide();
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, kStoreId);
        const CCMenuAnime* bar = manager->GetTitlePanel();
        // A panel with resting x 480 and width 800 puts the button at x 480 - 320 = 160.
        back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                          bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
        m_pBack = back;
        AddChild("JadeToMoneyMenu_return", back);
        back->OnHide();
    }
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMoneyStore.GetStrData()) {
        const auto* row = dynamic_cast<const CMoneyStoreTable*>(entry.second);
        if (!row) continue;
        CCPaperStageButton* card = CCPaperStageButton::create(kSheet, "FrameRmbPaper.png", list);
        if (!card) continue;
        card->SetPosition(0, CCTransform::kHideOffset);
        const float w = card->GetWidth(), h = card->GetHeight();
        if (CCMenuAnime* left = CCMenuAnime::create(kSheet, "FrameRmbIconGold.png", list, false))
            card->AddChildTransform("LeftIcon", left);
        if (CCMenuAnime* price = CCMenuAnime::create(row->m_resPriceIcon, list, false)) {
            price->SetLocalPos(-0.1f * w, 0);
            card->AddChildTransform("PriceIcon", price);
        }
        if (CCMenuOnSelectButton* exchange =
                CCMenuOnSelectButton::create(kSheet, "FrameRmbExchange.png", list)) {
            exchange->OnInit(this, "");
            exchange->SetLocalPos(0.303f * w, 0.028f * h);
            exchange->SetLocalZOrder(2);
            card->AddChildTransform("ExchangeButton", exchange);
        }
        // operator[] adds an entry with a null paper for a new StoreID, so the delete does nothing
        // then.
        SMoneyStorePaper& paper = m_mapPaper[row->m_strStoreID];
        delete paper.paper;  // a repeated StoreID keeps the last row
        paper = SMoneyStorePaper{card, row->m_nType, row->m_strID};
        ShowCard(card, false);
    }
}

void CCJadeToMoneyMenu::ShowPaper() {
    for (auto& entry : m_mapPaper) ShowCard(entry.second.paper, true);
}

void CCJadeToMoneyMenu::HidePaper() {
    for (auto& entry : m_mapPaper) ShowCard(entry.second.paper, false);
}

void CCJadeToMoneyMenu::OnSelect(void* sender) {
    if (!sender) return;
    for (const auto& entry : m_mapPaper) {
        if (!entry.second.paper || entry.second.paper->GetChild("ExchangeButton") != sender) continue;
        // The pointer stays valid because std::map never moves its elements and no entry is erased
        // while the menu lives.
        m_pSelected = &entry.second;
        SendJadeToMoney();
        return;
    }
}

// No balance is checked before sending; a shortfall comes back as status 3 and is shown by
// RecvJadeToMoney.
void CCJadeToMoneyMenu::SendJadeToMoney() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdJadeToMoney);
    *p << m_strExchangeId;
    SendWithRefresh(p, GameInfo::kMaskBase, "PARTY");
}

void CCJadeToMoneyMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOk(sender)) {
        m_warnings.OnEnded(sender);
        ChangeToMenu(kStoreId);
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCJadeToMoneyMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdJadeToMoney) RecvJadeToMoney(packet);
}

void CCJadeToMoneyMenu::RecvJadeToMoney(SocketPacket* packet) {
    AnswerReader in(*packet, "CCJadeToMoneyMenu::RecvJadeToMoney");
    const uint8_t status = in.Status();
    if (status == 1) {
        uint32_t premium = 0, gold = 0;
        in >> premium >> gold;
        // Both numbers are read into locals and tested first, so a truncated answer changes
        // neither balance.
        if (!in) {
            m_warnings.ShowError();
            return;
        }
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        // The answer carries new totals, not differences: with 500 premium before, an answer of
        // 480 and 12000 sets exactly those two values.
        u.m_dPremium = premium;
        u.m_dMoney = gold;
        if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
        GameInfo::s_gameInfo.m_audio.PlaySound("but008", false, false);
        ChangeToMenu(kStoreId);
    } else if (status == 2) {
        // The server refused without a reason: the player stays.
    } else if (status == kShortfall.status) {
        m_warnings.Show(kShortfall);
    } else {
        m_warnings.ShowError();
    }
}

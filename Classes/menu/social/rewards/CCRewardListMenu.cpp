/*
 * Carries the common life of a reward menu: building cards, lending them to the manager's list,
 * claiming and rebuilding. A derived menu's Create calls AddCard, which enters a card in the key
 * map, the owned vector and the row vector, and DeleteCards empties all three together. A claim
 * answer is read whole before the records change; Rebuild then moves out and in, so the cards are
 * made from the new records. The virtual OnMoveIn lets a derived menu request its data before it
 * shows anything.
 */
#include "menu/social/rewards/CCRewardListMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {
const char kSheet[] = "GameReward";
const char kFlashFrame[] = "RewardPanelFlashGot.png";
const char kPartyId[] = "PARTY";
constexpr float kPanelSlideSeconds = 0.35f;
}  // namespace

CCRewardListMenu::~CCRewardListMenu() {
    // The cards go first, while the manager can still be reached to take them out of its list; the
    // manager must therefore outlive this menu.
    DeleteCards();
    delete m_pBack;
    delete m_pFlash;
}

void CCRewardListMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    // Without both layers the menu stays without title, back button and flash, which is why later
    // code tests these pointers before use.
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, m_look.titleFrame, shell, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        title->OnHide();
        m_pTitle = title;
        AddChild(m_look.titleNode, title);
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, kPartyId);
        const CCMenuAnime* bar = manager->GetTitlePanel();
        // The button is placed relative to the title panel's resting place: with a panel X of 480
        // and a width of 500 it lands at 280. Without a panel it falls back to a tenth of the
        // window's width.
        const float x = bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f;
        const float y = bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f;
        back->SetPosition(x, y);
        back->OnHide();
        m_pBack = back;
        AddChild(m_look.backNode, back);
    }
    m_pFlash = CCMenuAnime::create(kSheet, kFlashFrame, list, false);
    if (m_pFlash) m_pFlash->OnHide();
}

// The record's numbers are not in display order: 1 ranks 0, 0 ranks 1 and 2 ranks 2. Unknown
// states rank 3 and so go last.
int CCRewardListMenu::StateRank(uint8_t state) {
    switch (state) {
        case 1:
            return 0;
        case 0:
            return 1;
        case 2:
            return 2;
        default:
            return 3;
    }
}

void CCRewardListMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

CRewardPaper* CCRewardListMenu::FindCard(const std::string& key) const {
    auto it = m_mapCard.find(key);
    return it == m_mapCard.end() ? nullptr : it->second;
}

CRewardPaper* CCRewardListMenu::AddCard(const std::string& key) {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!list) return nullptr;
    // Tested before a card is created, so a duplicate costs nothing to undo. The first reward
    // under a key keeps its card; callers skip the null.
    if (m_mapCard.count(key)) {
        engine::log("--CCRewardListMenu: a second reward under the key %s, not listed", key.c_str());
        return nullptr;
    }
    CRewardPaper* card = CRewardPaper::create(this, kSheet, m_look.cardFrame, list);
    if (!card) return nullptr;
    card->SetManager(m_pMenuManger);
    card->SetOwnerId(m_strMenuId);
    // The same pointer goes into three containers, but m_vecCard alone owns it; the map and the
    // row vector must never delete it.
    m_mapCard[key] = card;
    m_vecCard.push_back(card);
    m_vecListButton.push_back(card);
    return card;
}

void CCRewardListMenu::MoveInShow() {
    m_bIn = true;
    // Old cards must go before Create runs, or their keys would still be in the map and AddCard
    // would refuse the new ones as duplicates. This also covers a second call without a move out,
    // as when an event list arrives again.
    DeleteCards();
    Create();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pBack) m_pBack->OnShow();
    for (CRewardPaper* card : m_vecCard) card->OnShow();
    if (!m_pMenuManger) return;
    m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
    if (CCMenuAnime* panel = m_pMenuManger->GetTitlePanel()) {
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kPanelSlideSeconds, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCRewardListMenu::OnMoveOut() {
    m_bIn = false;
    m_warnings.Close();
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pBack) m_pBack->OnHide();
    if (m_pFlash) m_pFlash->OnHide();
    for (CRewardPaper* card : m_vecCard) card->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // The slide is stopped before the panel is hidden, so that leaving during the move in does
        // not let it run on.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    DeleteCards();
}

void CCRewardListMenu::DeleteCards() {
    // The manager's list lets go of the cards before they go.
    if (!m_vecCard.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    // Also works when there are no cards, so the call in MoveInShow right after a move out does
    // nothing.
    m_vecListButton.clear();  // the cards below are the rows
    m_mapCard.clear();
    for (CRewardPaper* card : m_vecCard) delete card;
    m_vecCard.clear();
}

// Matches by address against the cards' claim buttons and leaves key unchanged when none fits.
bool CCRewardListMenu::FindKeyOfButton(const void* sender, std::string& key) const {
    if (!sender) return false;
    for (const auto& entry : m_mapCard) {
        if (entry.second && entry.second->GetButton() == sender) {
            key = entry.first;
            return true;
        }
    }
    return false;
}

ESendResult CCRewardListMenu::SendClaim(SocketPacket* packet) {
    return SendWithRefresh(packet, kClaimRefreshMask, kPartyId);
}

bool CCRewardListMenu::RecvStatusClaim(SocketPacket* packet, const char* who,
                                       const std::function<bool(AnswerReader&)>& section,
                                       const std::function<void()>& apply) {
    AnswerReader in(*packet, who);
    const uint8_t status = in.Status();
    SRewardClaim claim;
    // The order of the tests is the order of the bytes: status, section, claim. The first failure
    // stops the reading, and since section fills the caller's copy and ReadClaim a local one, no
    // record has changed by then.
    if (!in || status != 1 || !section(in) || !RewardClaimAnswer::ReadClaim(in, claim)) {
        engine::log("--%s: claim answered %d; nothing applied", who, status);
        m_warnings.ShowError();
        return false;
    }
    // The records are updated before Rebuild, because Create reads them; the flash follows it,
    // because OnMoveOut hides the flash.
    apply();
    RewardClaimAnswer::Apply(claim, GameInfo::s_gameInfo.m_userInfo, m_pMenuManger);
    Rebuild();
    SucceFlash();
    return true;
}

void CCRewardListMenu::Rebuild() {
    OnMoveOut();
    OnMoveIn();
}

void CCRewardListMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.IsOk(sender)) {
        // Copied before OnEnded handles the press, so the branches below still know which box it
        // was.
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (title == kGiftEmpty.title) {
            ChangeToMenu(kPartyId);
        } else if (title == kRewardGot.title) {
            OnRewardGot();
        }
        return;
    }
    // Presses on a box other than its OK are offered to the box before the base class treats them
    // as menu navigation.
    if (m_warnings.OnEnded(sender)) return;
    CCGameMenu::OnEnded(sender, targetId);
}

void CCRewardListMenu::SucceFlash() {
    GameInfo::s_gameInfo.m_audio.PlaySound("but31", false, false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCMenuFlash::Run(m_pFlash, win.width * 0.5f, win.height * 0.5f);
}

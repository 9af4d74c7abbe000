/*
 * Sends a draw request, books the answer into the player's data and plays the reveal. OnEnded
 * stores the choice and sends it; OnRecvPacket hands the matching answer to RecvLottery, which
 * takes off the cost, puts the generals in the bag, lists them in m_vecDrawn and starts the flash.
 * From there FixedUpdate drives everything by tick times: the flash brings in either one card or a
 * grid whose heads are covered, filled and uncovered in turn. In the grid, m_vecHeads[i] stands
 * for m_vecDrawn[i]. The menu id and kind come in through the constructor, so the same flow also
 * serves the premium draw.
 */
#include "menu/social/lotteries/CCLotteryNormalMenu.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/effects/MenuFrames.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "ui/buttons/CCEmptyButtonCB.h"

namespace {
const char kSheet[] = "FrameLottery";
const char kPartyId[] = "PARTY";
constexpr int kBlockerZ = 1, kFlashZ = 29;
constexpr float kFlashScale = 8;
const char kFlashFrames[] = "LotteryFlash";  // LotteryFlash1.png, LotteryFlash2.png, ...
constexpr float kFlashFrameSeconds = 0.05f;

uint64_t Now() {
    return QvoTimeUtil::GetTickCount();
}

// Works in two ways. With fadeSeconds at 0 or less it sets opacity at once and ignores in;
// otherwise it ignores opacity and in picks the direction of the fade.
void SetCover(CCGeneralHeadButton* head, int opacity, float fadeSeconds, bool in) {
    CCMenuAnime* cover = head ? head->GetWhite() : nullptr;
    if (!cover) return;
    cover->OnShow();
    engine::Sprite* sprite = cover->GetSprite();
    if (!sprite) return;
    // A fade still running from an earlier step would go on changing the opacity set below.
    sprite->stopAllActions();
    if (fadeSeconds <= 0) {
        sprite->setOpacity(static_cast<uint8_t>(opacity));
        return;
    }
    if (in) {
        sprite->runAction(engine::FadeIn::create(fadeSeconds));
    } else {
        sprite->runAction(engine::FadeOut::create(fadeSeconds));
    }
}
}  // namespace

CCLotteryNormalMenu* CCLotteryNormalMenu::create(MenuManger* manager) {
    auto* menu = new CCLotteryNormalMenu(kMenuId, kKindFriend);
    menu->InitMenu(manager);
    return menu;
}

CCLotteryNormalMenu::CCLotteryNormalMenu(const char* menuId, int kind) : m_nKind(kind), m_warnings(this) {
    m_strMenuId = menuId;
}

CCLotteryNormalMenu::~CCLotteryNormalMenu() {
    // The generals in m_vecDrawn are not freed here, because RecvLottery gave them to the bag.
    for (CCGeneralHeadButton* head : m_vecHeads) delete head;
    delete m_pOnce;
    delete m_pTen;
    delete m_pOk;
    delete m_pBlocker;
    delete m_pFlash;
    delete m_pCard;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCLotteryNormalMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pOnce = CCMenuOnEndedButton::create("MainPanel", "DrawOnce.png", layer);
    m_pTen = CCMenuOnEndedButton::create("MainPanel", "DrawTen.png", layer);
    // Both buttons stay hidden. They serve as senders: the hub passes one of them to OnEnded,
    // which compares pointers to tell one draw from ten.
    for (CCMenuOnEndedButton* b : {m_pOnce, m_pTen}) {
        if (!b) continue;
        b->OnInit(this, "");
        b->OnHide();
    }
    m_pOk = CCMenuTopButton::create(kSheet, "MonthRewardOK.png", layer);
    if (m_pOk) {
        static_cast<CCMenuTopButton*>(m_pOk)->OnInit(this, kHubId);
        m_pOk->SetPosition(win.width * 0.5f, win.height * 0.2f);
        m_pOk->OnHide();
    }
    // A window-sized empty button that RecvLottery shows and ShowLotteryIn hides, so it lies over
    // the screen from the answer until the results are in.
    m_pBlocker = CCEmptyButtonCB::create(layer, win);
    if (m_pBlocker) {
        m_pBlocker->SetZOrder(kBlockerZ);
        m_pBlocker->SetPosition(win.width * 0.5f, win.height * 0.5f);
        m_pBlocker->SetCallFuncO(this, &CCLotteryNormalMenu::OnBlocker);
        m_pBlocker->OnHide();
    }
    m_pFlash = CCMenuAnime::create(kSheet, "LotteryFlash1.png", layer, false);
    if (m_pFlash) {
        m_pFlash->SetZOrder(kFlashZ);
        m_pFlash->SetPosition(win.width * 0.5f, win.height * 0.5f);
        m_pFlash->OnHide();
    }
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "TitleLotteryResult.png", layer, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("LotteryGodMenu_Title", title);
        title->OnHide();
    }
    m_pCard = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    if (m_pCard) {
        m_pCard->OnHide();
        AddChild("GeneralCheckPopup", m_pCard);  // the parent of the tutorial steps over the card
    }
}

void CCLotteryNormalMenu::OnMoveIn() {
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCLotteryNormalMenu::OnMoveOut() {
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pOk) m_pOk->OnHide();
    if (m_pBlocker) m_pBlocker->OnHide();
    for (CCGeneralHeadButton* head : m_vecHeads) head->OnHide();
    m_bReveal = false;
    m_warnings.Close();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

// Gives the seconds the hub last showed, not a fresh count. The result is 0 both when that
// countdown has run out and when there is no hub.
int CCLotteryNormalMenu::HubPremiumSeconds() const {
    auto* hub = m_pMenuManger ? dynamic_cast<CCLotteryMenuEx*>(m_pMenuManger->GetGameMenu(kHubId)) : nullptr;
    return hub ? hub->GetGodShownSeconds() : 0;
}

void CCLotteryNormalMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (sender == m_pOnce || sender == m_pTen) {
        // The choice is kept in a member because a retry after an error sends it again without a
        // new button press.
        m_byChoice = sender == m_pOnce ? kChoiceOnce : kChoiceTen;
        SendLottery();
        return;
    }
    // A single draw shows just the card, so closing it leaves nothing to look at and leads back to
    // the hub.
    if (m_pCard && sender == m_pCard->GetCloseBack()) {
        // The card's own handling has closed it; a premium ten draw keeps its grid.
        if (!(m_nKind == kKindPremium && !m_bSingle)) ChangeToMenu(kHubId);
        return;
    }
    if (m_warnings.IsOk(sender)) {
        // Copied before m_warnings handles the click, since the test below needs the title of the
        // box that was open. Both boxes share the OK check, and the title alone tells a shortfall
        // from an error.
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (title == Shortfall().title) {
            ChangeToMenu(ShortfallTarget());
        } else {
            SendLottery();  // the error box's OK draws again with the same choice
        }
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    for (CCGeneralHeadButton* head : m_vecHeads) {
        if (sender != head) continue;
        // Heads are cleared before each reveal, so one that has not been filled yet has no general
        // and a click on it does nothing.
        if (m_pCard && head->GetGeneralInfo()) {
            m_pCard->SetGeneralInfo(head->GetGeneralInfo());
            m_pCard->OnMoveIn();
        }
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCLotteryNormalMenu::SendLottery() {
    SendDraw(Command(), m_byChoice);
}

void CCLotteryNormalMenu::SendDraw(uint16_t command, uint8_t choice) {
    auto* p = new SocketPacket();
    p->SetCommand(command);
    PutByte(*p, choice);
    SendWithRefresh(p, GameInfo::kMaskBase | GameInfo::kMaskBag, kPartyId);
}

void CCLotteryNormalMenu::OnRecvLotteryError(int status) {
    // The two boxes lead to different places: OK on the shortfall box goes to ShortfallTarget,
    // while OK on the error box repeats the draw.
    if (status == kStatusShort) {
        ShowShortfall();
    } else {
        m_warnings.ShowError();
    }
}

void CCLotteryNormalMenu::OnRecvPacket(SocketPacket* packet) {
    // A null packet or an answer to another command is ignored, so a menu reacts just to its own
    // draws.
    if (packet && packet->GetCommand() == Command()) RecvLottery(packet);
}

void CCLotteryNormalMenu::OnLottery(const lottery_answers::SDrawAnswer& answer) {
    // The balance is lowered by what the answer says was charged: 250 points and a cost of 100
    // leave 150. This has to come before AfterLottery, which writes the new balance into the hub's
    // label.
    GameInfo::s_gameInfo.m_userInfo.m_dLotteryPoints -= answer.cost;
}

void CCLotteryNormalMenu::AfterLottery() {
    auto* hub = m_pMenuManger ? dynamic_cast<CCLotteryMenuEx*>(m_pMenuManger->GetGameMenu(kHubId)) : nullptr;
    if (hub) hub->UpdateRefLotteryInfo();
}

void CCLotteryNormalMenu::RecvLottery(SocketPacket* packet) {
    AnswerReader in(*packet, "CCLotteryNormalMenu::RecvLottery");
    lottery_answers::SDrawAnswer answer;
    const bool whole = lottery_answers::ReadDraw(in, DrawPart(), answer);
    // The status is tested before completeness, so a short answer that carries an error status
    // still gets the box for that status.
    if (answer.status != kStatusOk) {
        OnRecvLotteryError(answer.status);
        return;
    }
    if (!whole) {  // a cut-short answer changes nothing
        engine::log("--CCLotteryNormalMenu: the answer to %d is cut short", Command());
        m_warnings.ShowError();
        return;
    }
    OnLottery(answer);
    m_vecDrawn.clear();
    for (std::unique_ptr<SUserBagGeneralInfo>& entry : answer.generals) {
        if (!entry->m_pGeneral) continue;
        // Taken before release(), which leaves entry null. m_vecDrawn only borrows the generals,
        // so its pointers hold for as long as the bag keeps them.
        SUserGeneralInfo* general = entry->m_pGeneral;
        if (!GameInfo::s_gameInfo.AddGeneralToBag(entry.release()))
            continue;  // a bag id the bag holds: not drawn
        m_vecDrawn.push_back(general);
    }
    AfterLottery();
    // The layout follows the type in the answer and not m_byChoice. It must be set before the
    // flash reaches the results, where OnLotteryIn reads it.
    m_bSingle = answer.type == 0;
    if (m_pBlocker) m_pBlocker->OnShow();
    PlayWhiteFlash();
    if (m_pMenuManger) m_pMenuManger->UpdateTipNum();
}

void CCLotteryNormalMenu::PlayWhiteFlash() {
    // The flags and start time are set even when there is no flash picture, because FixedUpdate
    // needs them to bring in the results.
    m_bFlashing = true;
    m_bResultsIn = false;
    m_ullFlashStart = Now();
    if (!m_pFlash) return;
    m_pFlash->OnShow();
    m_pFlash->SetScale(kFlashScale);
    menu_frames::Play(m_pFlash, kFlashFrames, menu_frames::CountFrames(kFlashFrames), kFlashFrameSeconds);
}

void CCLotteryNormalMenu::ShowLotteryIn() {
    OnLotteryIn();
    if (m_pBlocker) m_pBlocker->OnHide();
}

void CCLotteryNormalMenu::LayoutHeads() {
    CCMenuButtonList* list = m_pMenuManger ? m_pMenuManger->GetMenuList() : nullptr;
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = list ? list->GetWidth() : win.width, H = list ? list->GetHeight() : win.height * 0.6f;
    const float lx = list ? list->GetPositionX() : win.width * 0.5f;
    const float ly = list ? list->GetPositionY() : win.height * 0.5f;
    const bool tall = IsIphone5(win.width, win.height);
    // The pool of heads grows to the largest draw so far and does not shrink. If a head cannot be
    // made there are fewer heads than generals, which is why the reveal steps take the smaller of
    // the two counts.
    while (m_vecHeads.size() < m_vecDrawn.size()) {
        CCGeneralHeadButton* head = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait);
        if (!head) break;
        head->OnInit(this, "");
        m_vecHeads.push_back(head);
    }
    for (size_t i = 0; i < m_vecHeads.size(); ++i) {
        CCGeneralHeadButton* head = m_vecHeads[i];
        const float w = head->GetWidth(), h = head->GetHeight();
        // A quarter of the free width is the step that fits five heads from edge to edge. With W
        // 600 and w 100 it is 125, so column 0 sits 250 left of the centre and column 4 sits 250
        // right of it.
        const float cellW = (W - w) * 0.25f, cellH = (H - h) / (tall ? 4 : 3);
        const size_t col = i % kHeadsPerRow, row = i / kHeadsPerRow;
        // Row 0 lies one head height above the list's centre, and later rows go down from there by
        // cellH.
        head->SetPosition(lx - W / 2 + w / 2 + col * cellW, ly + h - row * cellH);
    }
}

void CCLotteryNormalMenu::OnLotteryIn() {
    GameInfo::s_gameInfo.m_audio.PlaySound("but015", false, false);
    if (m_bSingle) {
        if (m_pCard && !m_vecDrawn.empty()) {
            m_pCard->SetGeneralInfo(m_vecDrawn[0]);
            m_pCard->OnMoveIn();
        }
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
        return;
    }
    if (m_pOk) m_pOk->OnShow();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->ChangeSpriteFrame(kSheet, "TitleLotteryResult.png");
    // The grid follows each answer: heads are made as needed and kept for later draws, and only as many
    // as this answer drew are shown.
    LayoutHeads();
    for (size_t i = 0; i < m_vecHeads.size(); ++i) {
        CCGeneralHeadButton* head = m_vecHeads[i];
        // Clears the face left from an earlier draw, so that it does not show before this head's
        // turn comes.
        head->SetHeadInfo(nullptr);
        if (i < m_vecDrawn.size()) {
            head->OnShow();
            SetCover(head, 0, 0, true);
        } else {
            head->OnHide();
        }
    }
    // Two counters walk the same heads: m_nFadeIndex counts covers started and m_nFillIndex counts
    // faces filled, while m_vecCoverDone[i] is the tick at which cover i is fully in. They are
    // reset together, or old times would be matched with new heads.
    m_nFadeIndex = m_nFillIndex = 0;
    m_vecCoverDone.clear();
    m_bReveal = true;
    m_ullNextStep = Now() + kFirstStepMs;
}

void CCLotteryNormalMenu::TenLotteryIn() {
    const size_t shown = std::min(m_vecHeads.size(), m_vecDrawn.size());
    if (m_nFadeIndex >= shown) {
        // This stops new covers only. Heads already covered are still filled, because the loop in
        // FixedUpdate does not test m_bReveal.
        m_bReveal = false;
        return;
    }
    SetCover(m_vecHeads[m_nFadeIndex], 0, kCoverInMs / 1000.0f, true);
    // Times are added in head order and so do not decrease, which lets FixedUpdate look at just
    // the next one.
    m_vecCoverDone.push_back(Now() + kCoverInMs);
    ++m_nFadeIndex;
    m_ullNextStep = Now() + kStepMs;
}

void CCLotteryNormalMenu::LotteryTenCallBack() {
    const size_t shown = std::min(m_vecHeads.size(), m_vecDrawn.size());
    if (m_nFillIndex >= shown) return;
    CCGeneralHeadButton* head = m_vecHeads[m_nFillIndex];
    // The face is set while the cover is fully in, so the change is hidden; the fade-out then
    // uncovers it.
    head->SetHeadInfo(m_vecDrawn[m_nFillIndex]);
    SetCover(head, 255, kCoverOutMs / 1000.0f, false);
    ++m_nFillIndex;
}

void CCLotteryNormalMenu::FixedUpdate() {
    const uint64_t now = Now();
    if (m_bFlashing) {
        const uint64_t since = now - m_ullFlashStart;
        // The results come in while the flash is still showing, and it is hidden kFlashHideMs
        // later. m_bResultsIn makes ShowLotteryIn run once per flash.
        if (!m_bResultsIn && since >= static_cast<uint64_t>(kRevealAfterMs)) {
            m_bResultsIn = true;
            ShowLotteryIn();
        }
        // Tested separately and not as an else, so after a long frame one call can bring in the
        // results and end the flash, in that order.
        if (since >= static_cast<uint64_t>(kRevealAfterMs + kFlashHideMs)) {
            m_bFlashing = false;
            if (m_pFlash) m_pFlash->OnHide();
        }
    }
    // At most one new cover starts per call, whereas the loop after it can fill several heads to
    // catch up after a slow frame.
    if (m_bReveal && now >= m_ullNextStep) TenLotteryIn();
    while (m_nFillIndex < m_vecCoverDone.size() && now >= m_vecCoverDone[m_nFillIndex]) LotteryTenCallBack();
    m_warnings.FixedUpdate();
    if (m_pCard) m_pCard->FixedUpdate();
}

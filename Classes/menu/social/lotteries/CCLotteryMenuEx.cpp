/*
 * Shows the draw buttons and keeps two free-draw countdowns current while the hub is on screen.
 * InitMenu builds everything once and leaves it hidden; OnMoveIn and OnMoveOut switch it, and
 * FixedUpdate calls UpdateFree for both countdowns while m_bShown is set. The last shown seconds,
 * m_nGodShown and m_nPvpShown, are the shared state: they limit redraws and decide whether a draw
 * shows its price or its free text. A click on a draw ends in Draw, which changes to the reveal
 * screen and then acts as a press of the matching draw menu's own button.
 */
#include "menu/social/lotteries/CCLotteryMenuEx.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/social/lotteries/CCLotteryGodMenu.h"
#include "menu/social/lotteries/CCLotteryNormalMenu.h"
#include "menu/social/lotteries/CCLotteryPvpMenu.h"
#include "menu/social/lotteries/LotteryPopup.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNTM.h"

namespace {
const char kSheet[] = "FrameLottery";
constexpr float kButtonY = 0.02f, kButtonX = 0.32f;
constexpr float kSmallFont = 20, kFreeFont = 28;

// Hangs a one-line label on a button, with y as a fraction of the button's height: 0.3 on a button
// 200 high gives an offset of 60. Returns null when the button or the label is missing, so callers
// keep the result and test it before use.
CCFontShadowEx* AddLabel(CCMenuOnEndedButton* button, CCGameLayer* layer, const char* key,
                         const std::string& text, float size, float boxWidth, float y) {
    if (!button) return nullptr;
    CCFontShadowEx* label = CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, size,
                                                   engine::Size(boxWidth, size), layer);
    if (!label) return nullptr;
    label->SetLocalPos(0, button->GetHeight() * y);
    button->AddChildTransform(key, label);
    return label;
}

CCLabelAtlasNTM* AddCodeTime(CCMenuOnEndedButton* button, CCGameLayer* layer) {
    if (!button) return nullptr;
    SLabelAtlasInfo info;
    info.strMapFile = "LotteryNum";
    info.itemWidth = 14;
    info.itemHeight = 20;
    info.startChar = '0';
    info.alignment = 2;
    CCLabelAtlasNTM* label = CCLabelAtlasNTM::create(info, ":", ":", layer, 2);
    if (!label) return nullptr;
    label->SetShowZero(true, true, true);
    label->SetOtherLast(";<=");  // glyphs of the map after the digits, drawn behind the time
    // This is the same height as the free text, which can share the place because UpdateFree hides
    // one when it shows the other.
    label->SetLocalPos(0, button->GetHeight() * -0.3f);
    button->AddChildTransform("CodeTime", label);
    return label;
}

std::string Text(const char* key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}
}  // namespace

CCLotteryMenuEx* CCLotteryMenuEx::create(MenuManger* manager) {
    auto* menu = new CCLotteryMenuEx();
    menu->InitMenu(manager);
    return menu;
}

// The labels are not deleted here because they go with their buttons. m_pTitle is inherited, so it
// is cleared for the base destructor that runs after this one.
CCLotteryMenuEx::~CCLotteryMenuEx() {
    delete m_pPopup;
    delete m_pFriend;
    delete m_pPvp;
    delete m_pGod;
    delete m_pAll;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCLotteryMenuEx::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "TitleLottery.png", layer, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("LotteryMenu_Title", title);
        title->OnHide();
    }
    // The buttons are placed relative to the menu's background, with the window standing in for a
    // missing background or a zero size. With a background 600 wide centred at 320, kButtonX puts
    // the friend button at 320 - 192 = 128 and the premium button at 512.
    const CCTransform* back = manager->GetMenuBack();
    const float pw = back && back->GetWidth() > 0 ? back->GetWidth() : win.width;
    const float ph = back && back->GetHeight() > 0 ? back->GetHeight() : win.height;
    const float px = back ? back->GetPositionX() : win.width * 0.5f;
    const float py = back ? back->GetPositionY() : win.height * 0.5f;
    struct {
        CCMenuOnEndedButton** button;
        const char* frame;
        const char* node;
        float x;
    } const buttons[] = {
        {&m_pFriend, "LotteryNormalButton.png", "NormalLottery_ClickButton", -kButtonX},
        {&m_pPvp, "LotteryPvpButton.png", "PvpLottery_ClickButton", 0},
        {&m_pGod, "LotteryGodButton.png", "JadeLottery_ClickButton", kButtonX},
    };
    // The table holds the addresses of the member pointers, so this loop is what fills m_pFriend,
    // m_pPvp and m_pGod. It has to run before the labels are added; a button that fails stays null
    // and gets no labels.
    for (const auto& b : buttons) {
        *b.button = CCMenuOnEndedButton::create(kSheet, b.frame, layer);
        if (!*b.button) continue;
        (*b.button)->OnInit(this, "");
        (*b.button)->SetPosition(px + pw * b.x, py + ph * kButtonY);
        AddChild(b.node, *b.button);
    }
    // The number here is display text. The friend points taken off come from the answer's cost, in
    // CCLotteryNormalMenu::OnLottery.
    m_pFriendPrice =
        AddLabel(m_pFriend, layer, "Need", Text("LotteryWordNormal") + "100", kSmallFont, 300, 0.3f);
    m_pHeld = AddLabel(m_pFriend, layer, "CurHave", "", kSmallFont, 300, -0.3f);
    m_pPvpPrice = AddLabel(m_pPvp, layer, "Need", Text("LotteryWordPvp") + "100", kSmallFont, 300, 0.3f);
    m_pPvpFree = AddLabel(m_pPvp, layer, "Free", Text("LotteryWordFree"), kFreeFont, 420, -0.3f);
    m_pPvpTime = AddCodeTime(m_pPvp, layer);
    m_pGodPrice = AddLabel(m_pGod, layer, "Need", Text("LotteryWordGod") + "280", kSmallFont, 300, 0.3f);
    m_pGodFree = AddLabel(m_pGod, layer, "Free", Text("LotteryWordFree"), kFreeFont, 420, -0.3f);
    m_pGodTime = AddCodeTime(m_pGod, layer);
    m_pAll = CCMenuOnEndedButton::create(kSheet, "ButtonAllGenerals.png", layer);
    if (m_pAll) {
        m_pAll->OnInit(this, "");
        const float y = IsIphone5(win.width, win.height) ? 0.55f : 0.6f;
        m_pAll->SetPosition(px + pw * 0.35f, py + ph * y);
        AddChild("Lottery_AllGenerals", m_pAll);
    }
    // Leaves everything built so far hidden and m_bShown false. The popup does not exist yet, so
    // OnMoveOut passes over it.
    OnMoveOut();
    m_pPopup = LotteryPopup::create(this, manager->GetLayer(EPRIORITY_UI_10));
    if (m_pPopup) GuideManager::Instance()->AddRootNode("LotteryPopup", m_pPopup, this);
    UpdateRefLotteryInfo();
    ResetGodFreeTime();
    ResetPvpFreeTime();
}

void CCLotteryMenuEx::OnMoveIn() {
    m_bShown = true;
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    for (CCMenuOnEndedButton* b : {m_pFriend, m_pPvp, m_pGod, m_pAll})
        if (b) b->OnShow();
    // The friend draw has no countdown, so its labels are shown outright. Those of the other two
    // draws are left to UpdateFree, which picks between price and free text.
    for (CCFontShadowEx* l : {m_pFriendPrice, m_pHeld})
        if (l) l->OnShow();
    // The free texts, prices and countdowns follow the countdowns.
    UpdateRefLotteryInfo();
    // UpdateFree does not run while the hub is hidden, so the shown seconds may be out of date.
    // They are recomputed before the two UpdateFree calls, which choose by them.
    ResetGodFreeTime();
    ResetPvpFreeTime();
    UpdateFree(false);
    UpdateFree(true);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCLotteryMenuEx::OnMoveOut() {
    m_bShown = false;
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    for (CCMenuOnEndedButton* b : {m_pFriend, m_pPvp, m_pGod, m_pAll})
        if (b) b->OnHide();
    for (CCFontShadowEx* l : {m_pFriendPrice, m_pHeld, m_pPvpPrice, m_pPvpFree, m_pGodPrice, m_pGodFree})
        if (l) l->OnHide();
    for (CCLabelAtlasNTM* t : {m_pPvpTime, m_pGodTime})
        if (t) t->OnHide();
    if (m_pPopup) m_pPopup->OnMoveOut();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCLotteryMenuEx::UpdateRefLotteryInfo() {
    if (!m_pHeld) return;
    const double points = GameInfo::s_gameInfo.m_userInfo.m_dLotteryPoints;
    // The whole-number cast also sets the format: std::to_string of the double 250 would give
    // "250.000000".
    m_pHeld->SetString(Text("LotteryWordHave") + std::to_string(static_cast<long long>(points)));
}

// With 90 stored seconds and 12500 ms elapsed, 12 whole seconds are taken off and 78 remain. A
// negative elapsed time counts as 0, which returns the stored seconds unchanged.
int CCLotteryMenuEx::SecondsLeft(uint64_t stamp, int storedSeconds) {
    const double elapsed = QvoTimeUtil::GetTickMinus(stamp);
    const long long whole = elapsed > 0 ? static_cast<long long>(elapsed) / 1000 : 0;
    const long long left = static_cast<long long>(storedSeconds) - whole;
    return left > 0 ? static_cast<int>(left) : 0;
}

void CCLotteryMenuEx::UpdateCodeTime(uint64_t stamp, int storedSeconds, int& lastShown,
                                     CCLabelAtlasNTM* label) {
    const int seconds = SecondsLeft(stamp, storedSeconds);
    if (seconds == lastShown) return;
    // Stored even when there is no label, because UpdateFree and GetGodShownSeconds depend on this
    // value and not on the drawn text.
    lastShown = seconds;
    // For example, 3725 seconds are passed on as 1, 2 and 5.
    if (label) label->SetValue(seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

void CCLotteryMenuEx::ResetGodFreeTime() {
    const GameInfo& m = GameInfo::s_gameInfo;
    m_nGodShown = -1;  // always redrawn
    UpdateCodeTime(m.m_ullPremiumFreeTick, m.m_nPremiumFreeSeconds, m_nGodShown, m_pGodTime);
}

void CCLotteryMenuEx::ResetPvpFreeTime() {
    const GameInfo& m = GameInfo::s_gameInfo;
    // SecondsLeft gives 0 or more, so -1 cannot equal its result and the label is rewritten even
    // if the countdown restarts at the number last shown.
    m_nPvpShown = -1;
    UpdateCodeTime(m.m_ullDuelFreeTick, m.m_nDuelFreeSeconds, m_nPvpShown, m_pPvpTime);
}

void CCLotteryMenuEx::UpdateFree(bool god) {
    const GameInfo& m = GameInfo::s_gameInfo;
    int& shown = god ? m_nGodShown : m_nPvpShown;
    CCFontShadowEx* price = GetPriceLabel(god);
    CCFontShadowEx* free = GetFreeLabel(god);
    CCLabelAtlasNTM* time = GetCodeTime(god);
    // shown is a reference to the member, so UpdateCodeTime counts it down in place. Once it
    // reaches 0 this branch is no longer taken and the stamps are not read again; a new countdown
    // is picked up through ResetGodFreeTime or ResetPvpFreeTime.
    if (shown > 0) {
        if (god) {
            UpdateCodeTime(m.m_ullPremiumFreeTick, m.m_nPremiumFreeSeconds, shown, time);
        } else {
            UpdateCodeTime(m.m_ullDuelFreeTick, m.m_nDuelFreeSeconds, shown, time);
        }
        // The price label's visibility tells which state is on screen, so the swap and the notice
        // to the popup run once per change and not on every update. When this call takes the count
        // from 1 to 0, the free text appears on the next call.
        if (price && !price->IsShown()) {
            if (free) free->OnHide();
            price->OnShow();
            if (time) time->OnShow();
            if (god && m_pPopup) m_pPopup->updateOnceLottery(false);
        }
    } else if (free && !free->IsShown()) {
        free->OnShow();
        if (price) price->OnHide();
        if (time) time->OnHide();
        if (god && m_pPopup) m_pPopup->updateOnceLottery(true);
    }
}

void CCLotteryMenuEx::FixedUpdate() {
    if (m_pPopup) m_pPopup->FixedUpdate();
    if (!m_bShown) return;
    UpdateFree(false);
    UpdateFree(true);
}

void CCLotteryMenuEx::Draw(const char* menuId, bool ten) {
    if (!m_pMenuManger) return;
    // The cast means that every draw menu reached this way must derive from CCLotteryNormalMenu.
    // An id that yields no such menu ends here, before the screen changes.
    auto* draw = dynamic_cast<CCLotteryNormalMenu*>(m_pMenuManger->GetGameMenu(menuId));
    if (!draw) return;
    ChangeToMenu(CCLotteryNormalMenu::kRevealId);
    // Passing the draw menu its own button as sender is what selects one or ten draws there; a
    // null button makes its OnEnded return at once.
    draw->OnEnded(ten ? static_cast<void*>(draw->GetTenButton()) : static_cast<void*>(draw->GetOnceButton()),
                  "");
}

void CCLotteryMenuEx::OnSelect(void*) {
    if (m_pPopup) m_pPopup->OnMoveOut();
}

void CCLotteryMenuEx::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    // The choice box opens only after the bag check further down has passed, so its two buttons go
    // straight to the draw.
    if (m_pPopup && (sender == m_pPopup->GetOnceButton() || sender == m_pPopup->GetTenButton())) {
        const bool ten = sender == m_pPopup->GetTenButton();
        m_pPopup->OnMoveOut();
        Draw(CCLotteryGodMenu::kMenuId, ten);
        return;
    }
    // Handled ahead of the bag check, so the list of all generals opens with a full bag too.
    if (sender == m_pAll) {
        ChangeToMenu(kAllGeneralsId);
        return;
    }
    if (sender != m_pFriend && sender != m_pPvp && sender != m_pGod) {
        CCGameMenu::OnEnded(sender, targetId);
        return;
    }
    if (m_pMenuManger && m_pMenuManger->ShowBagFull(kMenuId)) {
        engine::log("--CCLotteryMenuEx: the bag is full; no draw");
        return;
    }
    if (sender == m_pFriend) {
        Draw(CCLotteryNormalMenu::kMenuId, false);
    } else if (sender == m_pPvp) {
        Draw(CCLotteryPvpMenu::kMenuId, false);
    } else if (m_pPopup) {
        m_pPopup->OnMoveIn();
        // The guide runs after the box has moved in, since InitMenu registered that box as one of
        // its root nodes.
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
    }
}

/*
 * Builds the whole party board once in InitMenu and leaves it hidden; after that, entering and
 * leaving only show, refresh and hide the same widgets. OnMoveIn shows the board, counts the
 * badges from the model, slides the troop buttons in and registers the menu as the model's reward
 * listener, and OnMoveOut undoes this. Touches arrive in OnEnded, which identifies a button by its
 * pointer. Lock flags take a separate path: SendGSTeamChange reads the pending changes from the
 * bag list, and they stay pending there until RecvSoldierTeamChange gets an accepting answer.
 */
#include "menu/generals/CCPartyMenu.h"

#include <algorithm>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/ResourceManager.h"
#include "menu/lists/CCBagList.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCSmeltMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/PlatformController.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"
#include "ui/WidgetMotion.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCMainTipNum.h"

using popup_parts::Show;

namespace {
// One button of the board: its child key, its picture, the target handed to OnInit and its place.
// x is an offset from the centre as a share of the width, so -0.35 on a window 640 wide gives 640
// * 0.15 = 96.
struct SButtonRow {
    const char* key;
    const char* sheet;
    const char* frame;
    const char* target;
    float x;  // of the width
    int row;  // 0 top, 1 row A, 2 row B
};
// The rows must stay in the order of EButton, because the same index picks the row here and the
// slot in m_pButton. Strengthen, Equip and Smelt are handled by index in OnEnded, not by their
// target.
const SButtonRow kButtons[CCPartyMenu::kButtonCount] = {
    {"PartyMenu_RewardEvent", "GameReward", "RewardEvent.png", "REWARD_EVENT", -0.2f, 0},
    {"PartyMenu_RewardLevel", "GameReward", "RewardLevel.png", "REWARD_LEVEL", 0, 0},
    {"PartyMenu_RewardDaily", "GameReward", "RewardDaily.png", "REWARD_DAILY", 0.2f, 0},
    {"PartyMenu_RewardChicken", "GameReward", "RewardEventList.png", "FIRST_TOPUP", 0.4f, 0},
    {"PartyMenu_OpenTeam", "FrameTroop", "FrameTroopTeam.png", "PARTY_GENERAL", -0.35f, 1},
    {"PartyMenu_Strengthen", "FrameTroop", "FrameTroopUpgrade.png", "", -0.1166f, 1},
    {"PartyMenu_Task", "", "FrameChooseQuest.png", "TASK_MENU", 0.1166f, 1},
    {"PartyMenu_Treasure", "FrameTroop", "FrameTreasureChoose.png", "TREASURE_BOS", 0.35f, 1},
    {"PartyMenu_Bag", "FrameTroop", "FrameTroopBag.png", "GENERAL_CAMP", -0.4f, 2},
    {"PartyMenu_Equip", "", "FrameChooseEquipment.png", "", -0.2f, 2},
    {"PartyMenu_Smelt", "FrameTroop", "FrameTroopMelting.png", "", 0, 2},
    {"PartyMenu_RewardSecretShop", "GameReward", "FrameSecretShop.png", "SECRET_SHOP", 0.2f, 2},
    {"PartyMenu_ChooseFriend", "FrameTroop", "FrameChooseFriend.png", "FRIEND", 0.4f, 2},
};
// In the order of the first three buttons: event, level, daily. The flashes, the badges and the
// counts in UpdateTip share this index.
const char* const kFlashFrame[3] = {"RewardEventFlash.png", "RewardLevelFlash.png", "RewardDailyFlash.png"};
constexpr int kDecorations = CCPartyMenu::kDecorations;
struct SDecoration {
    const char* key;
    const char* frame;
    float x, y;  // from the window's centre
    int z;
};
// The frame animation of each decoration ("" for none) and whether a pause follows each run.
const char* const kDecorationAnime[kDecorations] = {"MainUnderlyingPicBigFlag", "MainUnderlyingPicSmallFlag",
                                                    "MainUnderlyingLeaf", "", "MainUnderlyingReed"};
// Index of the sun in both decoration tables; its animation alone gets the pause.
constexpr int kSun = 2;
constexpr float kDecorationScale = 2;
constexpr float kDecorationFrameSeconds = 0.05f;
constexpr float kSunPause = 2;
// Distance from the lower edge of the user bar down to the centres of the top row.
constexpr float kBelowUserBar = 50;
constexpr float kTipFade = 0.7f;
constexpr float kEndlessFade = 1.0f;
constexpr uint8_t kClaimable = 1;
constexpr uint8_t kMissionDone = 2;

}  // namespace

// Without a manager or a layer the menu is still returned, but with no buttons, badges or
// decorations. This is why the other methods test each widget before using it.
CCPartyMenu* CCPartyMenu::create(MenuManger* manager) {
    auto* menu = new CCPartyMenu();
    menu->InitMenu(manager);
    return menu;
}

CCPartyMenu::~CCPartyMenu() {
    GameInfo& gi = GameInfo::s_gameInfo;
    // The listener is cleared only while it is still this menu, so that a listener registered
    // later by another object survives. Left in place, the model would call into a deleted menu.
    if (gi.m_pOtherRewardTarget == this) {
        gi.m_pOtherRewardTarget = nullptr;
        gi.m_pOtherRewardCallBack = nullptr;
        gi.m_nOtherRewardAdjust = 0;
    }
    // Flashes and badges are attached to the buttons, so they are deleted before them.
    for (auto* f : m_pFlash) delete f;
    for (auto* t : m_pTip) delete t;
    delete m_pTaskTip;
    delete m_pFragmentMark;
    delete m_pFriendTips;
    // Must come before the decorations are deleted, since stopping an animation goes through the
    // decoration's sprite.
    StopDecorations();
    for (auto* d : m_pDecoration) delete d;
    for (auto* b : m_pButton) delete b;
    delete m_pWarning;
}

void CCPartyMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    // Created even when there is no layer. Its OK button is what makes OnEnded send the lock
    // changes.
    m_pWarning = CCWarnInfoPopup::create(this, false);
    m_pWarning->SetTitle("MainPanelTitleError");
    m_pWarning->SetInfo("SpecializationWarning_0017");
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (layer) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        const bool tall = IsIphone5(win.width, win.height);
        const CCMenuAnime* bar = manager->getMenuUserInfo();
        // Measured from the window's centre. With a height of 960 and a bar at y 900 that is 80
        // high: 900 - 40 - 50 - 480 = 330, a share of 0.34375, which puts the top row at y 810, 50
        // below the bar's edge at 860.
        const float topY = bar ? bar->GetPositionY() - bar->GetHeight() / 2 - kBelowUserBar - win.height / 2
                               : win.height * 0.3f;
        // Shares of the height from the centre, indexed by SButtonRow::row. Row A sits lower on
        // tall screens.
        const float rowY[3] = {topY / win.height, tall ? -0.165f : -0.1f, -0.37f};
        for (int i = 0; i < kButtonCount; ++i) {
            const SButtonRow& r = kButtons[i];
            m_pButton[i] = CCMenuClickButton::create(r.sheet, r.frame, layer);
            if (!m_pButton[i]) continue;
            m_pButton[i]->OnInit(this, r.target);
            if (r.row == 0) m_pButton[i]->SetClickSound("but001");
            const float x = win.width * (0.5f + r.x);
            m_pButton[i]->SetPosition(x, win.height * (0.5f + rowY[r.row]));
            m_pButton[i]->SetZOrder(r.row == 0 ? 10 : 5);
            AddChild(r.key, m_pButton[i]);
            // Only buttons from kOpenTeam on are remembered here, so only they slide in; the
            // reward row stays in place. Null buttons were skipped above, so the map's users need
            // no check.
            if (i >= kFirstTroopButton) m_mapHomeX[m_pButton[i]] = x;
        }
        // A badge sits at a share of its button's size, above it; a flash lies behind it.
        const auto attach = [](CCMenuClickButton* button, const char* key, CCMenuAnime* part, float x,
                               float y, int z) {
            // The part is placed only after it has been attached, as its position is local to the
            // button. Shares of 0.4 and 0.45 on a button of 100 by 80 give an offset of 40 and 36.
            if (!button || !part || !button->AddChildTransform(key, part)) return;
            part->SetLocalPos(x * button->GetWidth(), y * button->GetHeight());
            part->SetLocalZOrder(z);
        };
        for (int i = 0; i < 3; ++i) {
            m_pFlash[i] = CCMenuAnime::create("GameReward", kFlashFrame[i], layer, false);
            m_pTip[i] = CCMainTipNum::create(layer);
            attach(m_pButton[i], "Flash", m_pFlash[i], 0, 0, -1);
            attach(m_pButton[i], "TipNum", m_pTip[i], 0.4f, 0.45f, 1);
        }
        m_pTaskTip = CCMainTipNum::create(layer);
        attach(m_pButton[kTask], "TipNum", m_pTaskTip, 0.3f, 0.4f, 1);
        m_pFragmentMark = CCMenuAnime::create("MainTipNum", "MainTipNumFragment.png", layer, false);
        if (m_pButton[kBag] && m_pFragmentMark &&
            m_pButton[kBag]->AddChildTransform("TipNum", m_pFragmentMark)) {
            // Placed by the size of a reward button, as the other badges.
            const CCMenuClickButton* reward = m_pButton[kRewardLevel];
            // Without that reward button the mark keeps its default position, but still gets its
            // order above the bag button.
            if (reward) m_pFragmentMark->SetLocalPos(0.4f * reward->GetWidth(), 0.45f * reward->GetHeight());
            m_pFragmentMark->SetLocalZOrder(1);
        }
        m_pFriendTips = CCMenuAnime::create("FrameTroop", "FrameTroopButtonEvent.png", layer, false);
        attach(m_pButton[kChooseFriend], "PartyMenu_Friend_Tips", m_pFriendTips, 0, 0, 1);
        // The flags, the sun and the reed start from a white picture that their frame animations replace.
        const float flagX = 0.185f, flagY = tall ? 0.255f : 0.5f;
        const float barrierY = tall ? -0.375f : -0.3f;
        // Offsets from the centre, worked out per screen shape. On a 640 by 960 window that is not
        // tall, the big flag lands at x 320 + 118.4 and y 480 + 480, the top edge; the small one
        // hangs 30 left and 10 below, behind it. The order must match kDecorationAnime and kSun.
        const SDecoration decorations[kDecorations] = {
            {"FlashFlag", "MainUnderlyingFlashWhite.png", flagX * win.width, flagY * win.height, 2},
            {"m_pFlashSmallFlag", "MainUnderlyingFlashWhite.png", flagX * win.width - 30,
             flagY * win.height - 10, 1},
            {"FlashSun", "MainUnderlyingFlashWhite.png", (tall ? 0.13f : 0.15f) * win.width,
             (tall ? 0.32f : 0.55f) * win.height, 2},
            {"m_pBarrier", "MainUnderlyingPicBarricades.png", 0, barrierY * win.height, 2},
            {"FlashReed", "MainUnderlyingFlashWhite.png", 0, barrierY * win.height + 80, 1},
        };
        for (int i = 0; i < kDecorations; ++i) {
            const SDecoration& d = decorations[i];
            m_pDecoration[i] = CCMenuAnime::create("", d.frame, layer, false);
            if (!m_pDecoration[i]) continue;
            m_pDecoration[i]->SetScale(kDecorationScale);
            m_pDecoration[i]->SetPosition(win.width / 2 + d.x, win.height / 2 + d.y);
            m_pDecoration[i]->SetZOrder(d.z);
            AddChild(d.key, m_pDecoration[i]);
        }
    }
    // The widgets stay hidden until OnMoveIn.
    OnHide();
}

// Null for an index out of range and also for a button whose picture could not be created.
CCMenuClickButton* CCPartyMenu::GetButton(int which) const {
    return which >= 0 && which < kButtonCount ? m_pButton[which] : nullptr;
}

// Only the event, level and daily buttons, 0 to 2, carry a badge here; the fourth reward button
// has none.
CCMainTipNum* CCPartyMenu::GetTip(int rewardButton) const {
    return rewardButton >= 0 && rewardButton < 3 ? m_pTip[rewardButton] : nullptr;
}

bool CCPartyMenu::IsFlashFading(int rewardButton) const {
    return rewardButton >= 0 && rewardButton < 3 && m_bFlashFading[rewardButton];
}

void CCPartyMenu::FixedUpdate() {
    if (m_pWarning) m_pWarning->FixedUpdate();
}

void CCPartyMenu::OnMoveIn() {
    engine::log("---CCPartyMenu::OnMoveIn");
    m_strMenuId = kMenuId;
    // OnShow comes before UpdateTip: it shows the three reward badges in general, while UpdateTip
    // fills in their values and decides on the task badge and the fragment mark.
    OnShow();
    UpdateTip();
    ElasticMoveInX();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // A slide of the title still under way is stopped before the panel is hidden.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    GameInfo& gi = GameInfo::s_gameInfo;
    gi.m_pOtherRewardTarget = this;
    // The cast turns a member pointer of this class into one of the listener base. It may only be
    // called on a CCPartyMenu, so target and callback are set and cleared together.
    gi.m_pOtherRewardCallBack = static_cast<OtherRewardCallBack>(&CCPartyMenu::callBackEventVisible);
    gi.m_nOtherRewardAdjust = 0;
}

void CCPartyMenu::OnMoveOut() {
    // Stops the buttons first, so no slide goes on moving them once they are hidden.
    StopElasticMoveInX();
    OnHide();
    GameInfo& gi = GameInfo::s_gameInfo;
    gi.m_pOtherRewardTarget = nullptr;
    gi.m_pOtherRewardCallBack = nullptr;
    gi.m_nOtherRewardAdjust = 0;
}

void CCPartyMenu::OnShow() {
    const GameInfo& gi = GameInfo::s_gameInfo;
    const SGameUserInfo& u = gi.m_userInfo;
    m_bShown = true;
    // The reward row is left out of this loop because two of its buttons depend on conditions
    // tested below.
    for (int i = kFirstTroopButton; i < kButtonCount; ++i) Show(m_pButton[i], true);
    if (!u.m_vecRequest.empty() && m_pFriendTips) {
        m_pFriendTips->OnShow();
        m_pFriendTips->OnButtonFade(kEndlessFade, 0);
    } else {
        Show(m_pFriendTips, false);
    }
    // The event button stays hidden when nothing is new and the list is empty. The model can still
    // reveal it later through callBackEventVisible.
    SetRewardEventVisible(u.m_otherInfo.m_bNew || !u.m_otherInfo.m_vecOther.empty());
    const PlatformController* platform = PlatformController::getInstance();
    // Hidden on the "appstore" channel only; without a platform controller the button is shown.
    Show(m_pButton[kRewardChicken], !platform || platform->m_strChannelName != "appstore");
    Show(m_pButton[kRewardDaily], true);
    Show(m_pButton[kRewardLevel], true);
    for (auto* t : m_pTip) Show(t, true);
    for (auto* d : m_pDecoration) Show(d, true);
    RunDecorations();
}

void CCPartyMenu::RunDecorations() {
    // Makes a repeated call harmless: otherwise a second endless animation would run on the same
    // sprite and the first would no longer be reachable.
    StopDecorations();
    for (int i = 0; i < kDecorations; ++i) {
        engine::Sprite* sprite = m_pDecoration[i] ? m_pDecoration[i]->GetSprite() : nullptr;
        if (!sprite || !*kDecorationAnime[i]) continue;
        engine::Animation* frames =
            ResFactory::Instance()->CreateAnim("", kDecorationAnime[i], 0, 0, 1, kDecorationFrameSeconds);
        // A decoration without frames is logged and keeps its starting picture; the others still
        // run.
        if (!frames || frames->getFrames().empty()) {
            engine::log("---CCPartyMenu: no frames of \"%s\"", kDecorationAnime[i]);
            continue;
        }
        engine::ActionInterval* run = engine::Animate::create(frames);
        // The pause becomes part of the repeated run. With ten frames of 0.05 seconds, the sun
        // moves for half a second and rests for two.
        if (i == kSun) run = engine::Sequence::createWith(run, engine::DelayTime::create(kSunPause));
        engine::Action* forever = engine::RepeatForever::create(run);
        sprite->runAction(forever);
        // The action is kept so that StopDecorations can stop exactly this one and
        // IsDecorationAnimated can report it.
        widget_motion::Hold(m_pDecorationAnime[i], forever);
    }
}

void CCPartyMenu::StopDecorations() {
    for (int i = 0; i < kDecorations; ++i) {
        if (!m_pDecorationAnime[i]) continue;
        // The sprite is told to stop while the action is still held; only then is the hold given
        // up.
        if (m_pDecoration[i] && m_pDecoration[i]->GetSprite())
            m_pDecoration[i]->GetSprite()->stopAction(m_pDecorationAnime[i]);
        widget_motion::Clear(m_pDecorationAnime[i]);
    }
}

bool CCPartyMenu::IsDecorationAnimated(int decoration) const {
    return decoration >= 0 && decoration < kDecorations && m_pDecorationAnime[decoration];
}

void CCPartyMenu::OnHide() {
    for (auto* b : m_pButton) Show(b, false);
    for (auto* f : m_pFlash) {
        // The fade ends before the flash is hidden, so it does not keep running on a hidden
        // picture.
        if (f) f->StopFadeAction();
        Show(f, false);
    }
    for (auto* t : m_pTip) Show(t, false);
    Show(m_pTaskTip, false);
    Show(m_pFragmentMark, false);
    Show(m_pFriendTips, false);
    StopDecorations();
    for (auto* d : m_pDecoration) Show(d, false);
    m_bShown = false;
    m_bEventShown = false;
    for (bool& f : m_bFlashFading) f = false;
}

void CCPartyMenu::SetRewardEventVisible(bool visible) {
    m_bEventShown = visible;
    Show(m_pButton[kRewardEvent], visible);
    Show(m_pFlash[kRewardEvent], visible);
    if (visible && m_pFlash[kRewardEvent]) m_pFlash[kRewardEvent]->OnButtonFade(kEndlessFade, 0);
}

void CCPartyMenu::UpdateTip() {
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Level and daily badges count only the rewards in the claimable state, while the event badge
    // counts every listed entry.
    m_nLevelTip =
        static_cast<int>(std::count_if(u.m_levelInfo.m_vecLevel.begin(), u.m_levelInfo.m_vecLevel.end(),
                                       [](const SLevelRewardInfo& r) { return r.m_byState == kClaimable; }));
    m_nDailyTip =
        static_cast<int>(std::count_if(u.m_monthInfo.m_vecMonth.begin(), u.m_monthInfo.m_vecMonth.end(),
                                       [](const SMonthRewardInfo& r) { return r.m_byState == kClaimable; }));
    m_nEventTip = static_cast<int>(u.m_otherInfo.m_vecOther.size());
    const int counts[3] = {m_nEventTip, m_nLevelTip, m_nDailyTip};
    for (int i = 0; i < 3; ++i)
        if (m_pTip[i]) m_pTip[i]->SetValue(counts[i]);
    UpdateTaskTip();
    for (int i = 0; i < 3; ++i) {
        // A flash pulses only when its badge has something to count.
        m_bFlashFading[i] = counts[i] != 0;
        if (m_bFlashFading[i] && m_pFlash[i]) m_pFlash[i]->OnButtonFade(kTipFade, 0);
    }
    // The fragment marker: shown when a fragment with any count reaches its required count.
    m_bFragmentMark = false;
    // Works on a copy, so the sort leaves the model's order alone. Null entries are removed
    // because SortByCount reads both of its arguments.
    std::vector<SGeneralFragmentInfo*> fragments(u.m_vecFragment.begin(), u.m_vecFragment.end());
    fragments.erase(std::remove(fragments.begin(), fragments.end(), nullptr), fragments.end());
    std::stable_sort(fragments.begin(), fragments.end(), &CCPartyMenu::SortByCount);
    for (const SGeneralFragmentInfo* f : fragments) {
        // The highest counts come first, so the first zero ends the search. It also keeps a
        // fragment with count 0 and requirement 0 from passing the test below. For 30 of 50, 10 of
        // 10 and 0 of 5, the second entry sets the mark and the third is not reached.
        if (f->m_usCount == 0) break;
        if (f->m_usMaxCount <= f->m_usCount) {
            m_bFragmentMark = true;
            break;
        }
    }
    Show(m_pFragmentMark, m_bFragmentMark);
}

// Can be called alone to refresh the task badge. The count is stored even when the badge widget is
// missing, and a count of zero hides the badge.
void CCPartyMenu::UpdateTaskTip() {
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    int count = 0;
    for (const SMissionInfo* m : u.m_vecMission)
        if (m && m->m_byState == kMissionDone) ++count;
    engine::log("---UI refresh taskCount: %d--", count);
    m_nTaskTip = count;
    if (!m_pTaskTip) return;
    if (count == 0)
        m_pTaskTip->OnHide();
    else
        m_pTaskTip->SetValue(count);
}

void CCPartyMenu::ClearTrainingChoice() {
    if (!m_pMenuManger) return;
    // A menu that is not found, or is of another type, is skipped.
    if (auto* strengthen =
            dynamic_cast<CCStrengthenMenu*>(m_pMenuManger->GetGameMenu(CCStrengthenMenu::kMenuId)))
        strengthen->SetSelectedGeneralInfo(nullptr);
    if (auto* practice = dynamic_cast<CCPracticeMenu*>(m_pMenuManger->GetGameMenu(CCPracticeMenu::kMenuId)))
        practice->SetSelectedGeneralInfo(nullptr);
    if (auto* rebirth =
            dynamic_cast<CCGeneralRebirthMenu*>(m_pMenuManger->GetGameMenu(CCGeneralRebirthMenu::kMenuId)))
        rebirth->setEvoGeneralInfo(nullptr);
}

// Descending by count. The comparison must stay strict, as the sort requires; equal counts then
// keep their order. Neither pointer may be null.
bool CCPartyMenu::SortByCount(SGeneralFragmentInfo* a, SGeneralFragmentInfo* b) {
    return a->m_usCount > b->m_usCount;
}

void CCPartyMenu::ElasticMoveInX() {
    // Aims at the stored home x and not at the current position, since an interrupted slide may
    // have left a button elsewhere.
    for (const auto& home : m_mapHomeX) home.first->OnButtonElasticMoveInX(0.35f, home.second, -1);
}

void CCPartyMenu::StopElasticMoveInX() {
    for (const auto& home : m_mapHomeX) home.first->StopMoveInAction();
}

int CCPartyMenu::ButtonOf(const void* sender) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (sender && sender == m_pButton[i]) return i;
    return -1;
}

void CCPartyMenu::OnEnded(void* sender, std::string targetId) {
    // The warning's OK button is not one of the board's buttons, so it is handled before the
    // lookup.
    if (m_pWarning && m_pWarning->IsOkButton(sender)) {
        m_pWarning->OnMoveOut();
        SendGSTeamChange();
        return;
    }
    switch (ButtonOf(sender)) {
        case kStrengthen:
            // Cleared before the change of menu, so that the strengthen screen opens without the
            // general chosen last time.
            ClearTrainingChoice();
            ChangeToMenu(CCStrengthenMenu::kMenuId);
            break;
        case kSmelt:
            if (auto* smelt = m_pMenuManger ? dynamic_cast<CCSmeltMenu*>(
                                                  m_pMenuManger->GetGameMenu(CCSmeltMenu::kMenuId))
                                            : nullptr)
                smelt->SetSelectedGeneralInfo(nullptr);
            ChangeToMenu(CCSmeltMenu::kMenuId);
            break;
        case kEquip:
            break;
        // Also reached with -1, for senders that are not on the board; the base class then decides
        // by the target.
        default:
            CCGameMenu::OnEnded(sender, targetId);
            break;
    }
}

void CCPartyMenu::SendGSTeamChange() {
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return;
    // A local copy, so the count written and the entries that follow agree. The generals
    // themselves are not copied and must not be null, as their lock flag is read below.
    const std::map<unsigned, SUserGeneralInfo*> changes = bag->GetLockChanges();
    // With nothing changed, no packet is sent.
    if (changes.empty()) return;
    auto* p = new SocketPacket();
    p->SetCommand(kLockChangeCommand);
    // Two fixed bytes, then the number of changes, then an id and a lock byte for each. Two
    // changes give the count 2 and two such pairs; the answer's reader depends on none of this.
    PutByte(*p, 0);
    PutByte(*p, 1);
    *p << static_cast<uint16_t>(changes.size());
    for (const auto& c : changes) {
        *p << static_cast<unsigned int>(c.first);
        PutByte(*p, c.second->m_bLock ? 1 : 0);
    }
    // Registered with the manager only when the packet was really sent. As this method reads the
    // bag list anew, a later call sends whatever is pending at that time.
    if (SendPacket(p, true) == ESendResult::kSent && m_pMenuManger)
        m_pMenuManger->SetSendCallFunc(this, &CCPartyMenu::SendGSTeamChange);
}

void CCPartyMenu::RecvSoldierTeamChange(SocketPacket* packet) {
    AnswerReader in(*packet, "CCPartyMenu::RecvSoldierTeamChange");
    // The status is read first, because only then does testing the reader tell whether the read
    // worked.
    const uint8_t status = in.Status();
    // An unreadable answer or a status of zero leaves the changes in the bag list, so the next
    // call of SendGSTeamChange includes them again.
    if (in && status != 0 && m_pMenuManger && m_pMenuManger->GetBagList())
        m_pMenuManger->GetBagList()->ClearLockChanges();
}

void CCPartyMenu::OnRecvPacket(SocketPacket* packet) {
    // Answers to other commands are ignored here.
    if (packet->GetCommand() == kLockChangeCommand) RecvSoldierTeamChange(packet);
}

/*
 * Builds the bar at the top of the main menu, shows the user record in it and lets power grow back
 * with time. CreateFrame has to run first, because CreateVip and CreateWidgets measure and hang
 * their parts on m_pUserInfo without testing it. InitUserInfo then writes the values directly,
 * while later updates give some numbers a target that RollNumbers works towards frame by frame.
 * For power, SetPowerCD starts a countdown, FixedUpdatePowerCD advances it, and RegeneratePower
 * credits the record once it stops counting.
 */
#include "menu/MenuUserBar.h"

#include <algorithm>

#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/LanguageFormat.h"
#include "foundation/StringUtil.h"
#include "menu/MenuManger.h"
#include "menu/ShellLayout.h"
#include "menu/lists/CCBagList.h"
#include "menu/social/other/CCPlayerInfoPopUp.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/numbers/CCLabelAtlasTNM.h"
#include "ui/numbers/CCMainTipNum.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CCBloodBar.h"

using shell_layout::ClampInt;
using shell_layout::kMainSheet;
using shell_layout::PlaceChild;

namespace {

// The id the lottery menu has in the menu registry; UpdateTipNum uses it to find that menu's tip
// number.
const char kLottery[] = "LOTTERY";

// Layout: design values of the pictures; the rules (edges, offsets) are the game's.
constexpr float kVipX = -0.435f, kVipY = 0.35f;
constexpr float kPlayerInfoHeight = 0.8f;
constexpr float kAddHitScale = 1.5f;
constexpr float kNameFontSize = 26;

// On a bar 1000 wide and 100 high, kMoneyPlace {0.3, 0.18} lies 300 to the right of the centre and
// 18 from it vertically. An offset of 0.5 would be the edge.
struct Place {
    float x, y;  // fractions of the bar's size, from its centre
};
const Place kNamePlace{-0.28f, 0.18f};
const Place kPowerCDPlace{0.05f, -0.22f};
const Place kPowerPlace{0.05f, 0.18f};
const Place kLevelPlace{-0.36f, -0.2f};
const Place kMoneyPlace{0.3f, 0.18f};
const Place kRmbPlace{0.3f, -0.2f};
const Place kAddPowerPlace{0.18f, 0.18f};
const Place kAddRmbPlace{0.44f, -0.2f};
const Place kAddMoneyPlace{0.44f, 0.18f};
const Place kExpBarPlace{-0.2f, -0.2f};
const Place kPowerBarPlace{0.05f, 0.0f};

// In ASCII '.' and '/' come directly before '0', and ':' directly after '9'. A map that starts at
// '/' can thus hold the power label's separator and its digits in one unbroken run, so `first` has
// to match the first character of the picture.
SLabelAtlasInfo CharMap(const char* picture, uint32_t w, uint32_t h, char first) {
    SLabelAtlasInfo info;
    info.strMapFile = picture;
    info.itemWidth = w;
    info.itemHeight = h;
    info.startChar = static_cast<unsigned char>(first);
    return info;
}

// A whole of zero or less gives an empty bar instead of a division by zero. The result is not
// limited to 1: 30 of 120 gives 0.25, but 150 of 120 gives 1.25.
float Fraction(double part, double whole) {
    return whole > 0 ? static_cast<float>(part / whole) : 0.0f;
}

// Returns the game's shared record itself, not a copy: power added through this reference is the
// real power.
SGameUserInfo& Record() {
    return GameInfo::s_gameInfo.m_userInfo;
}

}  // namespace

// ---- building ----

void MenuUserBar::CreateFrame(CCGameLayer* panels, CCGameLayer* shell) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPlayerInfoPopUp = CCPlayerInfoPopUp::create(panels, m_pManager);
    m_pUserInfo = CCMenuAnime::create(kMainSheet, "MainFrameTop.png", shell, false);
    // The position is the centre of the picture, so half its height is subtracted to put its upper
    // edge at the window's: a bar 100 high in a window 640 high is centred at 590.
    m_pUserInfo->SetPosition(win.width * 0.5f, win.height - m_pUserInfo->GetHeight() * 0.5f);
    m_pUserInfo->OnShow();
}

void MenuUserBar::CreateVip(CCGameLayer* panels, CCGameLayer* shell) {
    // The VIP picture, under a touch area of its size.
    m_byVip = Record().m_bTopUp ? 1 : 0;
    // The picture is made before the button because the button takes its size from it, although
    // the picture is then hung on the button.
    m_pVipPicture = CCMenuAnime::create(kMainSheet, "MainFrameTopVipGray.png", shell, false);
    m_pVipButton = CCEmptyButtonCB::create(shell, m_pVipPicture->GetOrginalSize());
    m_pVipButton->SetCallFuncO(m_pManager, &MenuManger::CallBackFunc_VipButton);
    PlaceChild(m_pUserInfo, "MainFrame_VipButton", m_pVipButton, kVipX * m_pUserInfo->GetWidth(),
               kVipY * m_pUserInfo->GetHeight());
    PlaceChild(m_pVipButton, "MainFrame_GreyVip", m_pVipPicture, 0, 0);
    m_pVipLight = CCAnimeEx::Create(kMainSheet, std::vector<std::string>{"MainFrameTopVip.png"}, shell, 0);
    PlaceChild(m_pVipButton, "MainFrame_LightVip", m_pVipLight, 0, 0);
    if (m_pVipLight) m_pVipLight->StopAnime();
    // On the excluded channel the grey picture is left as it was created, without a call to show
    // it.
    if (PlatformController::getInstance()->m_strChannelName != "appstore") m_pVipPicture->OnShow();

    m_pVipYesPanel = CCWarnPanel::create(panels, false);
    m_pVipYesPanel->SetTitle("MainPanelTitleVipYes");
    m_pVipYesPanel->SetInfo(LanguageFormat::FormatKey("SpecializationWarning_0038", {"1"}));
    m_pVipNoPanel = CCWarnPanel::create(panels, true);
    m_pVipNoPanel->SetTitle("MainPanelTitleVipNo");
    m_pVipNoPanel->SetInfo("SpecializationWarning_0037");
    // Both panels share one OK handler, so the handler has to find out for itself which case it is
    // in. The cancel handler is wired for the second panel only.
    for (CCWarnPanel* panel : {m_pVipYesPanel, m_pVipNoPanel})
        if (panel->GetOkButton())
            panel->GetOkButton()->SetCallFuncO(m_pManager, &MenuManger::CallBackFunc_VipOkButton);
    if (m_pVipNoPanel->GetCancelButton())
        m_pVipNoPanel->GetCancelButton()->SetCallFuncO(m_pManager, &MenuManger::CallBackFunc_VipCancelButton);
}

void MenuUserBar::CreateWidgets(CCGameLayer* shell) {
    const float bw = m_pUserInfo->GetWidth(), bh = m_pUserInfo->GetHeight();
    // Turns a Place into an offset in the bar's units, using the width and height read once above.
    auto at = [&](const Place& p) { return engine::Point(p.x * bw, p.y * bh); };
    m_pNameLabel = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kNameFontSize,
                                          engine::Size(0.3f * bw, 0.3f * bh), shell);
    m_pNameLabel->SetColor(engine::Color3B(255, 255, 255));
    m_pNameLabel->SetHorizontalAlignment(0);
    PlaceChild(m_pUserInfo, "UserName", m_pNameLabel, at(kNamePlace).x, at(kNamePlace).y);
    m_pNameLabel->OnShow();
    m_pPowerCD = CCLabelAtlasTNM::create(CharMap("MainPowerCD", 16, 20, '.'), ":", shell);
    PlaceChild(m_pUserInfo, "UserPowerCD", m_pPowerCD, at(kPowerCDPlace).x, at(kPowerCDPlace).y);
    m_pPowerNumber = CCLabelAtlasNDM::create(CharMap("MainPowerNum", 16, 22, '/'), "/", shell, 3);
    if (m_pPowerNumber) m_pPowerNumber->SetShowZero(false, false);
    PlaceChild(m_pUserInfo, "UserPower", m_pPowerNumber, at(kPowerPlace).x, at(kPowerPlace).y);
    m_pLevelNumber = CCLabelAtlasNumber::create(CharMap("MainLvNum", 20, 22, '0'), shell, 3, false);
    PlaceChild(m_pUserInfo, "LV", m_pLevelNumber, at(kLevelPlace).x, at(kLevelPlace).y);
    m_pMoneyNumber = CCLabelAtlasNumber::create(CharMap("MainNum", 16, 18, '.'), shell, 8, false);
    PlaceChild(m_pUserInfo, "Money", m_pMoneyNumber, at(kMoneyPlace).x, at(kMoneyPlace).y);
    m_pRmbNumber = CCLabelAtlasNumber::create(CharMap("MainNum", 16, 18, '.'), shell, 7, false);
    PlaceChild(m_pUserInfo, "RMB", m_pRmbNumber, at(kRmbPlace).x, at(kRmbPlace).y);
    for (CCLabelAtlasEx* label :
         {static_cast<CCLabelAtlasEx*>(m_pPowerNumber), static_cast<CCLabelAtlasEx*>(m_pLevelNumber),
          static_cast<CCLabelAtlasEx*>(m_pMoneyNumber), static_cast<CCLabelAtlasEx*>(m_pRmbNumber)})
        if (label) label->OnShow();

    m_pPlayerInfoButton = CCEmptyButtonCB::create(shell, engine::Size(bw, kPlayerInfoHeight * bh));
    m_pPlayerInfoButton->SetCallFuncO(m_pManager, &MenuManger::CallBackFunc_Adds);
    m_pPlayerInfoButton->SetTouchable(false);  // until the first menu shows
    PlaceChild(m_pUserInfo, "m_pPlayerInfoButton", m_pPlayerInfoButton, 0, 0);

    // Holds the address of the member pointer, so one loop can create the three buttons and still
    // store each in its own member.
    struct AddDef {
        CCButtonClickCB** button;
        const char* key;
        Place place;
    };
    for (const AddDef& def :
         {AddDef{&m_pAddPower, "Add_Power", kAddPowerPlace}, AddDef{&m_pAddRmb, "Add_Jade", kAddRmbPlace},
          AddDef{&m_pAddMoney, "Add_Gold", kAddMoneyPlace}}) {
        CCButtonClickCB* button = CCButtonClickCB::create(kMainSheet, "MainFrameTopAdd.png", shell);
        // Enlarges the button's size to one and a half times in both directions, so a button of 40
        // by 40 gets 60 by 60.
        button->SetOriginalSize(
            engine::Size(button->GetWidth() * kAddHitScale, button->GetHeight() * kAddHitScale));
        button->SetCallFuncO(m_pManager, &MenuManger::CallBackFunc_Adds);
        PlaceChild(m_pUserInfo, def.key, button, at(def.place).x, at(def.place).y);
        button->OnShow();
        *def.button = button;
    }
    m_bAddButtonShown = true;

    // The two bars are not hung on the frame like the other widgets. Their position is worked out
    // once from where the frame stands now, so the frame must already be in place.
    m_pExpBar = CCBloodBar::Create(kMainSheet, {"MainExpPadding.png"}, shell,
                                   m_pUserInfo->GetRenderPositionX() + at(kExpBarPlace).x,
                                   m_pUserInfo->GetRenderPositionY() + at(kExpBarPlace).y, 0);
    m_pPowerBar = CCBloodBar::Create(kMainSheet, {"MainPowerPadding.png"}, shell,
                                     m_pUserInfo->GetRenderPositionX() + at(kPowerBarPlace).x,
                                     m_pUserInfo->GetRenderPositionY() + at(kPowerBarPlace).y, 0);
}

// Sets values outright instead of giving targets, so the first display does not roll up from zero.
// Widgets that do not exist are skipped.
void MenuUserBar::InitUserInfo() {
    SGameUserInfo& u = Record();
    if (m_pNameLabel) m_pNameLabel->SetString(u.m_strUserName);
    if (m_pPowerNumber) m_pPowerNumber->SetValue(u.m_nPower, u.m_nPowerMax);
    if (m_pLevelNumber) m_pLevelNumber->SetValue(ClampInt(u.m_dLevel));
    if (m_pMoneyNumber) m_pMoneyNumber->SetValue(ClampInt(u.m_dMoney));
    if (m_pRmbNumber) m_pRmbNumber->SetValue(ClampInt(u.m_dPremium));
    if (m_pExpBar) m_pExpBar->SetScale(Fraction(u.m_nExp, u.m_nNextExp));
    if (m_pPowerBar) m_pPowerBar->SetScale(Fraction(u.m_nPower, u.m_nPowerMax));
    const int powerCD = u.GetUpdatePowerCD();
    engine::log("----InitMenuUserInfo  powerCD = %d", powerCD);
    // Also starts or hides the countdown, so the power values of the record must be up to date by
    // now.
    SetPowerCD(powerCD);
}

void MenuUserBar::DeleteWidgets() {
    // Deleted separately, because they are not children of the frame and would outlive it.
    delete m_pExpBar;
    m_pExpBar = nullptr;
    delete m_pPowerBar;
    m_pPowerBar = nullptr;
    delete m_pUserInfo;  // with every widget hung on it
    m_pUserInfo = nullptr;
    // From here to the labels the pointers are only cleared: these widgets went with the frame,
    // and deleting them again would free them twice. The null values also turn later updates and
    // frame calls into no-ops.
    m_pVipButton = nullptr;
    m_pVipPicture = nullptr;
    m_pVipLight = nullptr;
    m_pPlayerInfoButton = nullptr;
    m_pAddPower = m_pAddRmb = m_pAddMoney = nullptr;
    m_pNameLabel = nullptr;
    m_pPowerCD = nullptr;
    m_pPowerNumber = nullptr;
    m_pLevelNumber = m_pMoneyNumber = m_pRmbNumber = nullptr;
    if (m_pVipYesPanel) m_pVipYesPanel->release();
    m_pVipYesPanel = nullptr;
    if (m_pVipNoPanel) m_pVipNoPanel->release();
    m_pVipNoPanel = nullptr;
    delete m_pPlayerInfoPopUp;
    m_pPlayerInfoPopUp = nullptr;
}

// ---- the record's numbers ----

void MenuUserBar::UpdateUserInfo() {
    const SGameUserInfo& u = Record();
    if (m_pPowerNumber) m_pPowerNumber->SetTargetVlaue(u.m_nPower, u.m_nPowerMax);
    if (m_pLevelNumber) m_pLevelNumber->SetValue(ClampInt(u.m_dLevel));
    if (m_pExpBar) m_pExpBar->SetScale(Fraction(u.m_nExp, u.m_nNextExp));
    // Power above its maximum still shows in the number, but the bar stops at full: 150 of 120
    // gives a scale of 1, not 1.25.
    if (m_pPowerBar) m_pPowerBar->SetScale(Fraction(std::min(u.m_nPower, u.m_nPowerMax), u.m_nPowerMax));
    if (m_pNameLabel) m_pNameLabel->SetString(u.m_strUserName);
    UpdateTipNum();
}

// Without a bag only the numbers and the tip are refreshed. Money and premium receive targets
// here, which RollNumbers then carries out.
void MenuUserBar::UpdateNumberInfo(CCBagList* bag) {
    const SGameUserInfo& u = Record();
    if (m_pMoneyNumber) m_pMoneyNumber->SetTargetValue(ClampInt(u.m_dMoney));
    if (m_pRmbNumber) m_pRmbNumber->SetTargetValue(ClampInt(u.m_dPremium));
    if (bag) {
        bag->SetMaxCount(static_cast<unsigned>(kBagPerLevel * ClampInt(u.m_dBagSize)));
        bag->Rebind();  // the bag may have been read again: no button keeps a general that is gone
    }
    UpdateTipNum();
}

// Adds up the draws the user can pay for in three currencies. Each quotient becomes a whole number
// before the sum, so the currencies are counted separately.
void MenuUserBar::UpdateTipNum() {
    const SGameUserInfo& u = Record();
    const int draws = ClampInt(u.m_dLotteryPoints / kTipLotteryFriendPoints) +
                      ClampInt(u.m_dPremium / kTipLotteryPremium) +
                      ClampInt(u.m_dDuelPoints / kTipLotteryDuelPoints);
    // The cast yields null both when there is no tip and when it is of another type, and the
    // update is then skipped.
    if (auto* tip = dynamic_cast<CCMainTipNum*>(m_pManager->GetTipNum(kLottery))) tip->SetValue(draws);
}

// Reads the flag from the record again and swaps the grey picture for the lit animation or back,
// so call it after the record's top-up flag has changed.
void MenuUserBar::updateVipInfo() {
    m_byVip = Record().m_bTopUp ? 1 : 0;
    if (m_byVip) {
        if (m_pVipPicture) m_pVipPicture->OnHide();
        if (m_pVipLight) m_pVipLight->RunAnime();
    } else {
        if (m_pVipPicture) m_pVipPicture->OnShow();
        if (m_pVipLight) m_pVipLight->StopAnime();
    }
}

void MenuUserBar::SetUserInfoCanTouch(bool on) {
    if (m_pPlayerInfoButton) m_pPlayerInfoButton->SetTouchable(on);
}

void MenuUserBar::ShowAddButton(bool show) {
    // Remembered even if no button exists yet or any more.
    m_bAddButtonShown = show;
    for (CCButtonClickCB* button : {m_pAddPower, m_pAddRmb, m_pAddMoney}) {
        if (!button) continue;
        if (show) {
            button->OnShow();
        } else {
            button->OnHide();
        }
    }
}

// The indexes follow the order power, premium, money; any other index gives null, so the caller
// must test the result.
CCButtonClickCB* MenuUserBar::GetAddButton(int index) const {
    switch (index) {
        case 0:
            return m_pAddPower;
        case 1:
            return m_pAddRmb;
        case 2:
            return m_pAddMoney;
        default:
            return nullptr;
    }
}

// ---- power ----

void MenuUserBar::SetPowerCD(int seconds) {
    if (!m_pPowerCD) return;
    const int interval = Record().GetPowerInterval();
    // Checked before the remainder is taken, which would otherwise divide by zero.
    if (interval <= 0) {
        CheckUserPowerCD();  // hides the countdown
        return;
    }
    const int rest = seconds % interval;
    // With an interval of 300, 750 seconds leave 150. For 600 the remainder is 0, yet a whole
    // interval lies ahead, so 300 is set; 0 seconds stay 0.
    m_pPowerCD->SetSecond(rest == 0 && seconds >= interval ? interval : rest);
    CheckUserPowerCD();
}

// Starts the countdown and returns true if power is below its maximum; otherwise hides it and
// returns false. The seconds must be set beforehand, because Begin runs here.
bool MenuUserBar::CheckUserPowerCD() {
    if (!m_pPowerCD) return false;
    const SGameUserInfo& u = Record();
    if (u.GetPowerInterval() <= 0) {
        // Without an interval power cannot come back by itself: no countdown and no regeneration.
        if (!m_bNoIntervalLogged)
            engine::log("---MenuUserBar::CheckUserPowerCD: no power interval, no regeneration");
        // Limits the message to once for this object, however often the check is repeated.
        m_bNoIntervalLogged = true;
        m_pPowerCD->OnHide();
        return false;
    }
    if (u.m_nPower >= u.m_nPowerMax) {
        m_pPowerCD->OnHide();
        return false;
    }
    // Restarts the clock from which CheckUserTimePowerCD measures the elapsed time.
    m_nPowerCDStart = millisecondNow();
    m_pPowerCD->OnShow();
    m_pPowerCD->Begin();
    return true;
}

// Credits the power earned since the countdown began and sets the seconds for the next one. It
// expects a finished countdown, so at least one point is given even if less than a full interval
// has passed, as after a countdown that began partway.
void MenuUserBar::CheckUserTimePowerCD() {
    SGameUserInfo& u = Record();
    const int interval = u.GetPowerInterval();
    if (interval <= 0 || !m_pPowerCD) return;
    const int elapsed = MillisecondsBetween(m_nPowerCDStart, millisecondNow()) / 1000;
    int gain = 1;
    if (interval < elapsed) {
        // Covers time in which no frame ran. With an interval of 300 and 750 seconds elapsed, 2
        // points are due and 150 seconds remain until the next.
        gain = elapsed / interval;
        m_pPowerCD->SetSecond(interval - elapsed % interval);
    } else {
        m_pPowerCD->SetSecond(interval);
    }
    // Caps the gain: 118 plus 5 with a maximum of 120 ends at 120. AddUserPower lets only power
    // below the maximum get here.
    u.m_nPower = std::min(u.m_nPowerMax, u.m_nPower + gain);
}

void MenuUserBar::AddUserPower() {
    SGameUserInfo& u = Record();
    if (u.m_nPower >= u.m_nPowerMax || u.GetPowerInterval() <= 0) return;
    // Must come before CheckUserPowerCD, which overwrites the start time this needs. That call in
    // turn sees the raised power and hides the countdown if it is now full.
    CheckUserTimePowerCD();
    CheckUserPowerCD();
    if (m_pPowerNumber) m_pPowerNumber->SetValue(u.m_nPower, u.m_nPowerMax);
    if (m_pPowerBar) m_pPowerBar->SetScale(Fraction(u.m_nPower, u.m_nPowerMax));
}

// ---- the frame ----

void MenuUserBar::FixedUpdatePowerCD() {
    if (m_pPowerCD) m_pPowerCD->FixedUpdate();
}

void MenuUserBar::RegeneratePower() {
    // A countdown hidden at full power is not counting either; AddUserPower then returns at its
    // first test, so calling this each frame adds nothing.
    if (m_pPowerCD && !m_pPowerCD->IsCounting()) AddUserPower();
}

// The level is missing here because it is set directly and has nothing to roll.
void MenuUserBar::RollNumbers() {
    if (m_pExpBar) m_pExpBar->Run();
    if (m_pPowerBar) m_pPowerBar->Run();
    if (m_pPowerNumber) m_pPowerNumber->Run(kPowerRollStepMs);
    if (m_pMoneyNumber) m_pMoneyNumber->FixedUpdate(0);
    if (m_pRmbNumber) m_pRmbNumber->FixedUpdate(0);
}

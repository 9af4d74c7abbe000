/*
 * Shows one fragment's synthesis: its general's picture, then either a start button or a countdown
 * with a button to finish at once. OnMoveIn takes the fragment id from the fragment bag, and
 * UpdateState chooses between the two views by m_nSecondsLeft. Touches send a request that carries
 * the fragment id, and OnRecvPacket passes the answer to the matching Recv method, which updates
 * the player record before the view or the menu changes. Finishing at once takes two requests: the
 * first asks the price and fills a popup, and the popup's OK sends the second.
 */
#include "menu/generals/CCChipSynthMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCChipBagMenu.h"
#include "menu/generals/ChipSynthAnswers.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNTM.h"

namespace {
const char kSheet[] = "MainFragment";
constexpr uint8_t kStatusOk = chip_synth_answers::kStatusOk;
constexpr uint8_t kStatusCannot = 2;
constexpr uint8_t kSynthesising = 1;
constexpr float kBlink = 1.0f;
constexpr float kTitleSlide = 0.35f;
const char kPriceTextKey[] = "SpecializationWarning_0074";

using popup_parts::Shown;
}  // namespace

CCChipSynthMenu* CCChipSynthMenu::create(MenuManger* manager) {
    auto* menu = new CCChipSynthMenu();
    menu->InitMenu(manager);
    return menu;
}

CCChipSynthMenu::~CCChipSynthMenu() {
    delete m_pGeneralPicture;
    delete m_pReturn;
    delete m_pPanel;
    delete m_pStart;
    delete m_pFinish;
    delete m_pStartTip;
    delete m_pLeftTime;
    delete m_pIng;
    delete m_pTime;
    // The general kept for its picture belongs to this menu as well, so it is deleted with the
    // widgets and popups.
    for (CCWarnInfoPopup* popup : m_pPopup) delete popup;
    delete m_pGeneral;
}

void CCChipSynthMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Places a widget by its offset from the screen centre, in fractions of the window: a y of
    // 0.42 lands at 0.92 of the height. Null is accepted, so a widget that failed to load needs no
    // check at the call.
    auto at = [&](CCTransform* w, float x, float y) {
        if (w) w->SetPosition(win.width * (0.5f + x), win.height * (0.5f + y));
    };
    if (layer) {
        m_pTitle = CCMenuAnime::create(kSheet, "TitleMixing.png", layer, false);
        at(m_pTitle, 0, 0.42f);
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, CCChipBagMenu::kMenuId);
            m_pReturn = back;
        }
        at(m_pReturn, -0.4f, 0.42f);
        m_pPanel = CCMenuAnime::create(kSheet, "FragmentMixPanel.png", layer, false);
        at(m_pPanel, 0, 0.05f);
        if ((m_pStart = CCMenuOnSelectButton::create(kSheet, "MixPanelButtonStart.png", layer)))
            m_pStart->OnInit(this, "");
        at(m_pStart, 0, -0.3f);
        if ((m_pFinish = CCMenuOnSelectButton::create(kSheet, "MixPanelButtonDone.png", layer)))
            m_pFinish->OnInit(this, "");
        // The same spot as the start button; UpdateState shows only one of the two.
        at(m_pFinish, 0, -0.3f);
        m_pStartTip = CCMenuAnime::create(kSheet, "FragmentMixPanelWord.png", layer, false);
        at(m_pStartTip, 0, -0.18f);
        m_pLeftTime = CCMenuAnime::create(kSheet, "FragmentMixPanelTime.png", layer, false);
        at(m_pLeftTime, -0.1f, -0.18f);
        m_pIng = CCMenuAnime::create(kSheet, "FragmentWordMixing.png", layer, false);
        at(m_pIng, 0, -0.1f);
        SLabelAtlasInfo font;
        font.strMapFile = "BagTagNum";
        font.itemWidth = 20;
        font.itemHeight = 30;
        font.startChar = '/';
        m_pTime = CCLabelAtlasNTM::create(font, ":", ":", layer, 2);
        at(m_pTime, 0.1f, -0.18f);
    }
    // The rows are stored in m_pPopup by position and read back by EPopup value, so their order
    // has to follow that enum.
    const struct {
        const char* title;
        const char* text;
        bool cancel;
    } popups[kPopupCount] = {
        {"MainPanelMixingDone", kPriceTextKey, true},
        {"MainPanelCantMixing", "SpecializationWarning_0075", false},
        {"MainPanelTitleError", "SpecializationWarning_0017", false},
    };
    for (int i = 0; i < kPopupCount; ++i) {
        m_pPopup[i] = CCWarnInfoPopup::create(this, popups[i].cancel);
        m_pPopup[i]->SetTitle(popups[i].title);
        m_pPopup[i]->SetInfo(popups[i].text);
    }
    AddChild("CCChipSynthMenu_Title", m_pTitle);
    AddChild("CCChipSynthMenu_Return", m_pReturn);
    AddChild("CCChipSynthMenu_back", m_pPanel);
    AddChild("CCChipSynthMenu_Start", m_pStart);
    AddChild("CCChipSynthMenu_Finish", m_pFinish);
    AddChild("CCChipSynthMenu_StartTip", m_pStartTip);
    AddChild("CCChipSynthMenu_LeftTime", m_pLeftTime);
    AddChild("CCChipSynthMenu_Ing", m_pIng);
    AddChild("TimeUpdate", m_pTime);
    OnHide();
}

CCWarnInfoPopup* CCChipSynthMenu::GetPopup(EPopup which) const {
    return which >= 0 && which < kPopupCount ? m_pPopup[which] : nullptr;
}

void CCChipSynthMenu::ShowPopup(EPopup which) {
    if (CCWarnInfoPopup* popup = GetPopup(which)) popup->OnMoveIn();
}

// The fragment is looked up at each use instead of being kept as a pointer, so a changed player
// record cannot leave a stale one behind. Null when no fragment is set or the record does not have
// it.
SGeneralFragmentInfo* CCChipSynthMenu::Fragment() const {
    return m_unFragmentId ? GameInfo::s_gameInfo.m_userInfo.FindFragmentInfo(m_unFragmentId) : nullptr;
}

void CCChipSynthMenu::FixedUpdate() {
    for (CCWarnInfoPopup* popup : m_pPopup)
        if (popup) popup->FixedUpdate();
    // The clock runs only while its digits are shown; OnHide and UpdateState switch this flag.
    if (m_bTimeShown) UpdateCodeTime();
}

// Keeps the length and the starting tick, and the time left is worked out from both.
// m_nSecondsLeft therefore stays at the starting length and does not fall as time passes.
void CCChipSynthMenu::StartCountdown(int seconds) {
    m_nSecondsLeft = std::max(0, seconds);
    m_ullStartTick = QvoTimeUtil::GetTickCount();
    // Zero matches the zeros that UpdateState draws first, so the next update sees a different
    // number and draws the real time.
    m_nLastShown = 0;
}

void CCChipSynthMenu::OnMoveIn() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    auto* bag = m_pMenuManger
                    ? dynamic_cast<CCChipBagMenu*>(m_pMenuManger->GetGameMenu(CCChipBagMenu::kMenuId))
                    : nullptr;
    // Read once on entry: later requests use this copy, whatever the bag's choice becomes.
    m_unFragmentId = bag ? bag->GetChosen() : 0;
    // Clears the time of the fragment shown before, or an idle fragment would open in the
    // countdown view.
    m_nSecondsLeft = 0;
    const SGeneralFragmentInfo* f = Fragment();
    if (!f) {
        engine::log("---CCChipSynthMenu::OnMoveIn: no fragment %u", m_unFragmentId);
        // With the id at zero SendFragment sends nothing, and the menu stays hidden because OnShow
        // is not reached.
        m_unFragmentId = 0;
        return;
    }
    // The record's value is taken as seconds only while the flag says that the synthesis is
    // running.
    if (f->m_byFlag == kSynthesising) StartCountdown(static_cast<int>(f->m_unValue));
    // A general made only to look up the picture that belongs to the fragment's id; it does not
    // enter the player's bag. The one from the previous visit is deleted first.
    delete m_pGeneral;
    m_pGeneral = new SUserGeneralInfo();
    m_pGeneral->m_strGeneralId = std::to_string(f->m_unGeneralId);
    if (!GameInfo::InitGeneralInfo(m_pGeneral, false))
        engine::log("---CCChipSynthMenu::OnMoveIn: no general %u", f->m_unGeneralId);
    const SMenuResources& picture = m_pGeneral->m_resImage;
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    // The picture widget is made on the first visit and later only changes its frame, so it keeps
    // its place on the panel.
    if (!m_pGeneralPicture && layer) {
        m_pGeneralPicture = CCMenuAnime::create(picture, layer, false);
        if (m_pGeneralPicture && m_pPanel)
            m_pGeneralPicture->SetPosition(m_pPanel->GetPositionX(), m_pPanel->GetPositionY());
    } else if (m_pGeneralPicture) {
        m_pGeneralPicture->ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
    }
    // The frame name is remembered because OnMoveOut needs it to release the picture from
    // ResFactory.
    m_strGeneralSheet = picture.m_strPlist;
    m_strGeneralFrame = picture.m_strFrame;
    OnShow();
}

void CCChipSynthMenu::OnShow() {
    // Picks the view that fits m_nSecondsLeft, so StartCountdown has to run before this for a
    // running synthesis.
    UpdateState();
    Shown(m_pGeneralPicture, true);
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnShow();
    Shown(m_pReturn, true);
    Shown(m_pPanel, true);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCChipSynthMenu::OnHide() {
    Shown(m_pGeneralPicture, false);
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnHide();
    Shown(m_pReturn, false);
    Shown(m_pPanel, false);
    Shown(m_pStart, false);
    Shown(m_pFinish, false);
    Shown(m_pStartTip, false);
    Shown(m_pLeftTime, false);
    if (m_pIng) {
        // The blinking is stopped before hiding, so no fade keeps running on a hidden word.
        m_pIng->StopFadeAction();
        m_pIng->OnHide();
    }
    Shown(m_pTime, false);
    // Stops FixedUpdate from redrawing the clock while the menu is hidden.
    m_bTimeShown = false;
}

void CCChipSynthMenu::OnMoveOut() {
    OnHide();
    // Popups are closed along with the menu, or an open one would stay over the next menu.
    for (CCWarnInfoPopup* popup : m_pPopup)
        if (popup && popup->IsShown()) popup->OnMoveOut();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    // Released only after OnHide has taken the picture off the screen.
    if (!m_strGeneralFrame.empty()) ResFactory::Instance()->Del(m_strGeneralFrame);
}

// Switches between the start view and the countdown view. It looks at the starting length in
// m_nSecondsLeft, so a clock that has run down to zero does not change the view by itself.
void CCChipSynthMenu::UpdateState() {
    const bool counting = m_nSecondsLeft >= 1;
    Shown(m_pStartTip, !counting);
    Shown(m_pStart, !counting);
    Shown(m_pLeftTime, counting);
    Shown(m_pFinish, counting);
    Shown(m_pTime, counting);
    m_bTimeShown = counting;
    if (m_pIng) {
        // Any earlier fade is stopped first, so calling this twice does not stack two blinks on
        // the word.
        m_pIng->StopFadeAction();
        if (counting) {
            m_pIng->OnShow();
            m_pIng->OnButtonFade(kBlink, 0);
        } else {
            m_pIng->OnHide();
        }
    }
    // Draws zeros for the moment; the next FixedUpdate replaces them with the real time.
    if (counting) ShowCountdown(0);
}

// Splits seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5. The hours run from 0 to
// 23.
void CCChipSynthMenu::ShowCountdown(int remaining) {
    m_nShown[0] = remaining / 3600 % 24;
    m_nShown[1] = remaining / 60 % 60;
    m_nShown[2] = remaining % 60;
    if (m_pTime) m_pTime->SetValue(m_nShown[0], m_nShown[1], m_nShown[2]);
}

void CCChipSynthMenu::UpdateCodeTime() {
    const double elapsedMs = QvoTimeUtil::GetTickMinus(m_ullStartTick);
    // Milliseconds are cut to whole seconds, and a negative difference counts as none. With 60
    // seconds at the start and 2500 ms gone, 2 have elapsed and 58 remain.
    const int elapsed = elapsedMs > 0 ? static_cast<int>(elapsedMs / 1000) : 0;
    // Held at zero once the time is over, so the clock never shows a negative value.
    const int remaining = std::max(0, m_nSecondsLeft - elapsed);
    // FixedUpdate runs far more often than once a second, so the digits are set only when the
    // number changes.
    if (remaining == m_nLastShown) return;
    m_nLastShown = remaining;
    ShowCountdown(remaining);
}

void CCChipSynthMenu::OnSelect(void* sender) {
    if (!sender) return;
    // Starting sends its request at once, while finishing first asks for the price, which the
    // player then confirms in the popup.
    if (sender == m_pStart)
        SendFragmentSynthesis();
    else if (sender == m_pFinish)
        SendGetFragmentRmb();
}

void CCChipSynthMenu::OnEnded(void* sender, std::string targetId) {
    CCWarnInfoPopup* finish = m_pPopup[kPopupFinish];
    if (finish && finish->IsCancelButton(sender)) {
        finish->OnMoveOut();
    } else if (finish && finish->IsOkButton(sender)) {
        finish->OnMoveOut();
        // This is the only place that sends the paid request, after the player has seen the price.
        SendImmediatelyFragment();
    } else if (m_pPopup[kPopupCannot] && m_pPopup[kPopupCannot]->IsOkButton(sender)) {
        m_pPopup[kPopupCannot]->OnMoveOut();
        // A refused synthesis leads back to the fragment bag, while the error popup below just
        // closes and leaves the player here.
        ChangeToMenu(CCChipBagMenu::kMenuId);
    } else if (m_pPopup[kPopupError] && m_pPopup[kPopupError]->IsOkButton(sender)) {
        m_pPopup[kPopupError]->OnMoveOut();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

// The three requests share one form: the command followed by the fragment id. Without a fragment
// nothing is sent.
void CCChipSynthMenu::SendFragment(uint16_t command) {
    if (m_unFragmentId == 0) return;
    auto* p = new SocketPacket();
    p->SetCommand(command);
    *p << m_unFragmentId;
    SendPacket(p, true);
}

void CCChipSynthMenu::SendFragmentSynthesis() {
    SendFragment(kSynthesisCommand);
}

void CCChipSynthMenu::SendGetFragmentRmb() {
    SendFragment(kPriceCommand);
}

void CCChipSynthMenu::SendImmediatelyFragment() {
    SendFragment(kFinishCommand);
}

void CCChipSynthMenu::RecvFragmentSynthesis(SocketPacket* packet) {
    chip_synth_answers::SSynthesisAnswer answer;
    AnswerReader in(*packet, "CCChipSynthMenu::RecvFragmentSynthesis");
    const bool whole = chip_synth_answers::ReadSynthesis(in, answer);
    // Tested before whole, so an answer that ends early after this status still gets its own popup
    // and not the general error.
    if (answer.status == kStatusCannot) {
        ShowPopup(kPopupCannot);
        return;
    }
    const bool ok = whole && answer.status == kStatusOk;
    SGeneralFragmentInfo* f =
        ok ? GameInfo::s_gameInfo.m_userInfo.FindFragmentInfo(answer.fragment) : nullptr;
    if (!f) {
        if (ok) engine::log("---CCChipSynthMenu::RecvFragmentSynthesis: no fragment %u", answer.fragment);
        ShowPopup(kPopupError);
        return;
    }
    // The record is updated before any change of menu, because the fragment bag builds its rows
    // from it when it opens.
    f->m_usCount = answer.count;
    f->m_byFlag = answer.state;
    f->m_unValue = answer.seconds;
    // The synthesis is already complete, so there is no countdown to show.
    if (answer.done != 0) {
        ChangeToMenu(CCChipBagMenu::kMenuId);
        return;
    }
    // The player may have opened another fragment since asking. The record is then up to date, but
    // this view keeps its own clock.
    if (answer.fragment != m_unFragmentId) return;
    StartCountdown(static_cast<int>(answer.seconds));
    UpdateState();
}

// Puts the price in place of the first %d and returns a text without one unchanged. "Pay %d now"
// with 50 finds it at 4, skips its two characters and gives "Pay 50 now". The text is not used as
// a printf format, so other percent signs in a translation do no harm.
std::string CCChipSynthMenu::FormatPrice(const std::string& text, int price) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(price) + text.substr(at + 2);
}

void CCChipSynthMenu::RecvGetFragmentRmb(SocketPacket* packet) {
    chip_synth_answers::SPriceAnswer answer;
    AnswerReader in(*packet, "CCChipSynthMenu::RecvGetFragmentRmb");
    if (!chip_synth_answers::ReadPrice(in, answer) || answer.status != kStatusOk) {
        ShowPopup(kPopupError);
        return;
    }
    m_strFinishText = FormatPrice(CGameTable::s_gameTable.FindLanguage(kPriceTextKey), answer.price);
    if (CCWarnInfoPopup* finish = m_pPopup[kPopupFinish]) {
        // The text is set before the popup moves in, so a price from an earlier request is not
        // seen.
        if (finish->GetMessageLabel()) finish->GetMessageLabel()->SetString(m_strFinishText);
        finish->OnMoveIn();
    }
}

void CCChipSynthMenu::RecvImmediatelyFragment(SocketPacket* packet) {
    chip_synth_answers::SFinishNowAnswer answer;
    AnswerReader in(*packet, "CCChipSynthMenu::RecvImmediatelyFragment");
    if (!chip_synth_answers::ReadFinishNow(in, answer) || answer.status != kStatusOk) {
        // The synthesis goes on as the record says; the player is told the request failed.
        ShowPopup(kPopupError);
        return;
    }
    GameInfo& gi = GameInfo::s_gameInfo;
    // The answer gives up its ownership here, so the general is not deleted when the answer goes
    // out of scope.
    gi.AddGeneralToBag(answer.general.release());
    // The local balance stops at zero: 30 with a price of 50 gives 0 and not -20.
    gi.m_userInfo.m_dPremium = std::max(0.0, gi.m_userInfo.m_dPremium - answer.price);
    // The general is made: the fragment is no longer under synthesis.
    if (SGeneralFragmentInfo* f = Fragment()) {
        f->m_byFlag = 0;
        f->m_unValue = 0;
    }
    // Called after the balance has changed, so the numbers on screen are refreshed from the new
    // value.
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    ChangeToMenu(CCChipBagMenu::kMenuId);
}

void CCChipSynthMenu::OnRecvPacket(SocketPacket* packet) {
    switch (packet->GetCommand()) {
        case kSynthesisCommand:
            RecvFragmentSynthesis(packet);
            break;
        case kPriceCommand:
            RecvGetFragmentRmb(packet);
            break;
        case kFinishCommand:
            RecvImmediatelyFragment(packet);
            break;
        // Answers to other commands are left alone.
        default:
            break;
    }
}

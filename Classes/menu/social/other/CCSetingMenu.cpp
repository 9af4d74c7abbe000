/*
 * Shows the two audio switches and passes each press on to the audio object. m_cMusic and m_cSound
 * hold the state on screen: OnMoveIn reads them from GameInfo, OnShow draws the ticks from them,
 * and OnEnded flips one and writes it back. The tick pictures only display the state, while
 * separate empty buttons placed over them take the presses. Title and back button hang on the
 * manager's title panel, and the settings panel on its menu back when that takes it.
 */
#include "menu/social/other/CCSetingMenu.h"

#include "engine/Log.h"
#include "engine/Director.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"

using popup_parts::Keep;

namespace {
constexpr float kSlide = 0.35f;
constexpr float kTickX = 0.17f;                                              // of the panel width
// The music tick and its press area have heights of their own, while the sound tick and its area
// share kSoundY.
constexpr float kMusicTickY = 0.13f, kMusicAreaY = 0.11f, kSoundY = -0.11f;  // of the panel height
constexpr float kBackX = -0.4f, kBackY = 0.09f;                              // of the title panel's size
}  // namespace

CCSetingMenu* CCSetingMenu::create(MenuManger* manager) {
    auto* menu = new CCSetingMenu();
    menu->Init(manager);
    return menu;
}

// A panel taken by the menu back is freed by it, so deleting it here too would free it twice.
// m_bOwnPanel is set only when the panel found no such parent.
CCSetingMenu::~CCSetingMenu() {
    if (m_bOwnPanel) delete m_pPanel;
}

void CCSetingMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---CCSetingMenu::Init: no layer, the menu shows nothing");
        return;
    }
    if (CCMenuAnime* titles = manager->GetTitlePanel()) {
        m_pTopTitle =
            Keep(titles, "SetingMenu_Title", CCMenuTopTitle::create("MainOther", "TitleSetting.png", layer));
        m_pBackButton =
            Keep(titles, "SetingMenu_return", CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, "OTHER");
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    m_pPanel = CCMenuAnime::create("MainOther", "PanelSetting.png", layer, true);
    // True when there is no menu back and also when the menu back refuses the child; in both cases
    // the panel still has no owner.
    if (m_pPanel &&
        !(manager->GetMenuBack() && manager->GetMenuBack()->AddChildTransform("SetingMenu_Back", m_pPanel))) {
        // No menu back to hold it: the panel stands at the window centre and the menu keeps it.
        const engine::Size win = engine::Director::getInstance().getWinSize();
        m_pPanel->SetPosition(win.width / 2, win.height / 2);
        m_bOwnPanel = true;
    }
    if (m_pPanel) {
        const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
        m_pMusicPick = Keep(m_pPanel, "MusicPick",
                            CCMenuAnime::create("MainOther", "PanelSettingRight.png", layer, false));
        m_pSoundPick = Keep(m_pPanel, "SoundPick",
                            CCMenuAnime::create("MainOther", "PanelSettingRight.png", layer, false));
        if (m_pMusicPick) m_pMusicPick->SetLocalPos(kTickX * w, kMusicTickY * h);
        if (m_pSoundPick) m_pSoundPick->SetLocalPos(kTickX * w, kSoundY * h);
        // The press area is wider and higher than the tick: four times its width and twice its
        // height. With the fallback of 40 by 40 that gives 160 by 80.
        const engine::Size tick = m_pMusicPick ? m_pMusicPick->GetOrginalSize() : engine::Size(40, 40);
        const engine::Size area(4 * tick.width, 2 * tick.height);
        m_pMusicButton = Keep(m_pPanel, "MusicButton", CCEmptyChangeMenuButton::create(layer, area));
        m_pSoundButton = Keep(m_pPanel, "SoundButton", CCEmptyChangeMenuButton::create(layer, area));
        if (m_pMusicButton) {
            // The target is empty because a switch leads to no other menu; OnEnded knows it by the
            // sender.
            m_pMusicButton->OnInit(this, "");
            m_pMusicButton->SetLocalPos(kTickX * w, kMusicAreaY * h);
        }
        if (m_pSoundButton) {
            m_pSoundButton->OnInit(this, "");
            m_pSoundButton->SetLocalPos(kTickX * w, kSoundY * h);
        }
    }
    // Both flags are only placeholders here; the saved state is read at each OnMoveIn.
    m_cMusic = m_cSound = 0;
    OnHide();
}

void CCSetingMenu::GetAodioInfo() {
    m_cMusic = GameInfo::s_gameInfo.m_audio.IsMusicOn() ? 1 : 0;
    m_cSound = GameInfo::s_gameInfo.m_audio.IsSoundOn() ? 1 : 0;
}

void CCSetingMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    // Has to come before OnShow, which picks the visible ticks from the two flags.
    GetAodioInfo();
    OnShow();
}

void CCSetingMenu::OnMoveOut() {
    OnHide();
}

void CCSetingMenu::OnShow() {
    if (m_pTopTitle) m_pTopTitle->OnShow();
    if (m_pBackButton) m_pBackButton->OnShow();
    if (m_pPanel) m_pPanel->OnShow();
    if (m_pMusicButton) m_pMusicButton->OnShow();
    if (m_pSoundButton) m_pSoundButton->OnShow();
    // A tick is hidden explicitly when its switch is off, because it is a separate child that may
    // still be visible.
    if (m_pMusicPick) m_cMusic ? m_pMusicPick->OnShow() : m_pMusicPick->OnHide();
    if (m_pSoundPick) m_cSound ? m_pSoundPick->OnShow() : m_pSoundPick->OnHide();
    OtherShow();
    // The slide ends at the menu back's x position, so without a menu back the panel stays where
    // Init put it.
    if (m_pPanel && m_pMenuManger && m_pMenuManger->GetMenuBack()) {
        m_pPanel->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetMenuBack()->GetRenderPositionX(), 0);
    }
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCSetingMenu::OnHide() {
    // The slides are stopped first, so that no movement goes on after the parts are hidden.
    if (m_pPanel) m_pPanel->StopMoveInAction();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->StopMoveInAction();
        titles->OnHide();
    }
    if (m_pTopTitle) m_pTopTitle->OnHide();
    if (m_pBackButton) m_pBackButton->OnHide();
    if (m_pPanel) m_pPanel->OnHide();
    if (m_pMusicButton) m_pMusicButton->OnHide();
    if (m_pSoundButton) m_pSoundButton->OnHide();
    if (m_pMusicPick) m_pMusicPick->OnHide();
    if (m_pSoundPick) m_pSoundPick->OnHide();
    OtherHide();
}

void CCSetingMenu::OnEnded(void* sender, std::string) {
    // The null test matters: if the button could not be made, a null sender would equal the null
    // member and flip the switch.
    if (sender && sender == m_pMusicButton) {
        // The flag is flipped first, since both the audio object and the tick take their new state
        // from it. A press with m_cMusic at 1 makes it 0, calls SetMusic(false) and hides the
        // tick.
        m_cMusic = m_cMusic ? 0 : 1;
        GameInfo::s_gameInfo.m_audio.SetMusic(m_cMusic != 0);
        if (m_pMusicPick) m_cMusic ? m_pMusicPick->OnShow() : m_pMusicPick->OnHide();
    } else if (sender && sender == m_pSoundButton) {
        m_cSound = m_cSound ? 0 : 1;
        GameInfo::s_gameInfo.m_audio.SetSound(m_cSound != 0);
        if (m_pSoundPick) m_cSound ? m_pSoundPick->OnShow() : m_pSoundPick->OnHide();
    }
}

void CCSetingMenu::OnDrawRect() {
    if (m_pMusicButton) m_pMusicButton->DisplayRect();
    if (m_pSoundButton) m_pSoundButton->DisplayRect();
}

/*
 * Builds one list entry per row of the friend table, answers the presses on them and shows the
 * outcome of a binding. Init makes the title, the back button, the entries and the badge once and
 * leaves them hidden; OnMoveIn and OnMoveOut then show and hide those same pieces. OnSelect
 * decides whether a press opens the target at once or asks the server first. GameInfo holds what
 * outlives the hub: the tick of the last friends request, the binding flag and the pointer back to
 * this object.
 */
#include "menu/social/friends/CCFriendMenu.h"

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/SocialMenuEntries.h"
#include "model/GameInfo.h"
#include "ui/numbers/CCMainTipNum.h"

using popup_parts::Keep;

namespace {
constexpr float kBackX = -0.4f, kBackY = 0.09f;     // of the title panel's size
constexpr float kBadgeX = 0.35f, kBadgeY = 0.028f;  // of the entry's size
constexpr float kSlide = 0.35f;
const char kRequests[] = "REQUEST_FRIEND";
const char kFriends[] = "MY_FRIEND";
const SStatusWarning kBindingFailed = {0, "MainPanelVexaFailed", "SpecializationWarning_0112"};
const SStatusWarning kBindingDone = {0, "MainPanelVexaSuccess", "SpecializationWarning_0111"};
}  // namespace

CCFriendMenu* CCFriendMenu::create(MenuManger* manager) {
    auto* menu = new CCFriendMenu();
    menu->Init(manager);
    return menu;
}

CCFriendMenu::CCFriendMenu() : m_warnings(this) {}

CCFriendMenu::~CCFriendMenu() {
    GameInfo& gi = GameInfo::s_gameInfo;
    // The model keeps a raw pointer to the hub, so it is cleared before the object goes. The
    // comparison protects a newer registration: if a second hub has run Init since, the target is
    // that one and stays.
    if (gi.m_pBindingTarget == this) {
        gi.m_pBindingTarget = nullptr;
        gi.m_pBindingCallBack = nullptr;
    }
}

void CCFriendMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    GameInfo& gi = GameInfo::s_gameInfo;
    // Registered ahead of the layer check, so the hub is the receiver even when it has nothing to
    // show. The callback is a pointer to member and is useless without its object, so the two are
    // set and cleared as a pair.
    gi.m_pBindingTarget = this;
    gi.m_pBindingCallBack = static_cast<BindingCallBack>(&CCFriendMenu::bindingCallBack);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---CCFriendMenu::Init: no layer, the menu shows nothing");
        return;
    }
    if (CCMenuAnime* titles = manager->GetTitlePanel()) {
        m_pTopTitle =
            Keep(titles, "Friends_Title", CCMenuTopTitle::create("MainFriend", "TitleFriend.png", layer));
        m_pBackButton =
            Keep(titles, "FriendMenu_Return", CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, "PARTY");
            // The offsets are fractions: on a title panel of 1000 by 100 the button lands at
            // (-400, 9).
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    const CGameTable& tables = CGameTable::s_gameTable;
    for (const CMenuTable* row : social_entries::RowsInOrder(tables.m_MenuFriend)) {
        // False for the requests entry alone: a press on it opens nothing by itself, and OnSelect
        // asks the server instead.
        const bool change = row->m_strChangeMenuId != kRequests;
        AddEntry(tables.FindLanguage(row->m_strResources), row->m_strChangeMenuId, change, true);
    }
    // The platform entries belong to channels 5 and 6; this build's channel has none.
    if (CCPaperStageButton* requests = GetEntry(kRequests)) {
        if (CCMainTipNum* badge = Keep(requests, "TipNum", CCMainTipNum::create(layer))) {
            badge->SetLocalPos(kBadgeX * requests->GetWidth(), kBadgeY * requests->GetHeight());
            badge->SetLocalZOrder(1);
        }
    }
    // Read once here and handed to the list on each entry, so a later move of the list does not
    // shift the hub's entries.
    if (CCMenuButtonList* list = manager->GetMenuList()) m_fListX = list->GetRenderPositionX();
    OnHide();
}

void CCFriendMenu::AddEntry(const std::string& text, const std::string& targetId, bool change,
                            bool fitToButton) {
    // A failed creation adds nothing, so no null pointer enters the list from here.
    if (CCPaperStageButton* entry =
            social_entries::Create(m_pMenuManger, kMenuId, text, targetId, change, fitToButton))
        m_vecListButton.push_back(entry);
}

void CCFriendMenu::AddOtherFunction(const std::string& label, const std::string& targetId) {
    AddEntry(label, targetId, false, false);
}

CCPaperStageButton* CCFriendMenu::GetEntry(const std::string& targetId) const {
    // Searches in list order, so the first of two entries with the same target wins. Rows of
    // another button type fail the cast and are passed over.
    for (CCListButton* row : m_vecListButton) {
        auto* entry = dynamic_cast<CCPaperStageButton*>(row);
        if (entry && entry->GetTargetId() == targetId) return entry;
    }
    return nullptr;
}

void CCFriendMenu::bindingCallBack() {
    // The flag is read at the moment of the call, so the model has to set it before calling back.
    // Any value but 0 counts as success.
    m_warnings.Show(GameInfo::s_gameInfo.m_byBinding != 0 ? kBindingDone : kBindingFailed);
}

void CCFriendMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCFriendMenu::OnSelect(void* sender) {
    auto* entry = static_cast<CCPaperStageButton*>(sender);
    // The cast above checks nothing, so Find has to recognise the pointer before anything is read
    // through it.
    if (!entry || !Find(entry) || !m_pMenuManger) return;
    const std::string& target = entry->GetTargetId();
    if (target == kRequests) {
        m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskRequests, kRequests);
    } else if (target == kFriends) {
        // The friends held are shown at once unless the last refresh is more than ten minutes old.
        uint64_t& asked = GameInfo::s_gameInfo.m_ullFriendRequestTick;
        // Four minutes after the last request the difference is 240000, below 600000, and the
        // entry opens the list itself; after eleven minutes it is 660000 and the server is asked.
        // Exactly 600000 still counts as fresh. Both branches set the change flag because the
        // previous press may have left it the other way.
        if (QvoTimeUtil::GetTickMinus(asked) > kFriendRefreshMs) {
            entry->SetChange(false);
            // The reference writes into GameInfo, so the ten minutes count from the sending of the
            // request and go on when the hub is left.
            asked = QvoTimeUtil::GetTickCount();
            m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskFriends, kFriends);
        } else {
            entry->SetChange(true);
        }
    }
}

void CCFriendMenu::OnShow() {
    if (m_pTopTitle) m_pTopTitle->OnShow();
    if (m_pBackButton) m_pBackButton->OnShow();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
    social_entries::Show(m_vecListButton, true);
    if (CCPaperStageButton* requests = GetEntry(kRequests)) {
        // The number is taken from the model at each show; requests that arrive while the hub is
        // open do not change the badge by this path.
        if (auto* badge = dynamic_cast<CCMainTipNum*>(requests->GetChild("TipNum")))
            badge->SetValue(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_vecRequest.size()));
    }
}

void CCFriendMenu::OnHide() {
    if (m_pTopTitle) m_pTopTitle->OnHide();
    if (m_pBackButton) m_pBackButton->OnHide();
    social_entries::Show(m_vecListButton, false);
    if (CCPaperStageButton* requests = GetEntry(kRequests)) {
        if (auto* badge = dynamic_cast<CCMainTipNum*>(requests->GetChild("TipNum"))) badge->OnHide();
    }
    // The title panel belongs to the manager, so a slide still running is stopped here rather than
    // left to go on after the hub is hidden.
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr)
        titles->StopMoveInAction();
}

void CCFriendMenu::OnMoveIn() {
    engine::log("---CCFriendMenu::OnMoveIn");
    m_strMenuId = kMenuId;
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCFriendMenu::OnMoveOut() {
    OnHide();
    m_warnings.Close();
}

void CCFriendMenu::OnDrawRect() {
    for (CCListButton* entry : m_vecListButton) {
        if (CCTransform* word = entry->GetChild("Word")) word->DisplayRect();
    }
}

void CCFriendMenu::OnEnded(void* sender, std::string targetId) {
    // Read before the box handles the press, because afterwards it may be closed and no longer
    // tell which message it carried. Only the failure box leads on to another menu; the other one
    // just ends the press.
    const bool failed = m_warnings.IsOpen() && m_warnings.GetTitleKey() == kBindingFailed.title;
    if (m_warnings.OnEnded(sender)) {
        if (failed) ChangeToMenu("PARTY");
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

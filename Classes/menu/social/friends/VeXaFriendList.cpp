/*
 * Runs a scrolling list of user rows whose photos arrive later than the rows. newListItem makes a
 * row, files it in the row vector and under its user id, and queues a download; onShow makes the
 * rows visible and hands them to the manager's list; FixedUpdate then moves finished photos from
 * the queue into their rows. The queue holds plain row pointers, so it has to be emptied before
 * the rows are deleted. Presses go through OnEnded, where the warning box comes first.
 */
#include "menu/social/friends/VeXaFriendList.h"

#include <algorithm>

#include "battle/hud/boxes/CCConnectFrame.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/friends/VEXAUserInfoPopUp.h"
#include "menu/social/friends/VeXaUserInfo.h"
#include "model/HttpResManager.h"
#include "model/HttpResSprite.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;

namespace {
const char kRowSheet[] = "MainOther";
constexpr int kParkedZOrder = -1900;
constexpr float kNickSize = 22;
constexpr float kNickWidth = 0.8f, kNickHeight = 44;  // width of the row's, height in points
constexpr float kNickX = -0.1f, kNickY = 0.1f;        // of the row's size, as the others below
constexpr float kLookX = 0.33f, kPartY = 0.055f;
constexpr float kHeadX = -0.385f;
constexpr float kSexX = 0.17f;
// These keys must match the ones newListItem gives its parts, spelling included. ShowRow finds the
// parts through them, and a part under another key would not follow its row when that is shown or
// hidden.
const char* const kParts[] = {"nickName", "LookBtton", "UserHead", "UserSex"};

// Scales a picture to the photo width.
void FitPhotoWidth(CCMenuAnime* head, float width) {
    // A picture 200 wide gets scale 0.5 and one 50 wide gets scale 2; a width of 0 leaves the
    // scale alone instead of dividing by it.
    if (head && width > 0) head->SetScale(VeXaFriendList::kPhotoWidth / width);
}
}  // namespace

VeXaFriendList* VeXaFriendList::create(MenuManger* manager) {
    auto* menu = new VeXaFriendList();
    menu->initWith(manager);
    return menu;
}

VeXaFriendList::VeXaFriendList() : m_warnings(this) {}

// The waiting entries point at rows and the shared list may still hold them, so both let go before
// the rows are deleted. Clearing the vector leaves no dangling pointers in it.
VeXaFriendList::~VeXaFriendList() {
    ReleaseWaiting();
    TakeRowsFromSharedList();
    for (CCListButton* row : m_vecListButton) delete row;
    m_vecListButton.clear();
    delete m_pUserInfo;
    if (m_pConnectFrame) m_pConnectFrame->release();
}

void VeXaFriendList::initWith(MenuManger* manager) {
    // Comes first because MakeTitle asks this menu for its manager.
    Init(manager);
    friend_parts::MakeTitle(this, "TitleFriend.png", "FriendMenuVEXA_title", "FriendMenuVEXA_Return",
                            kBackTarget, m_pTopTitle, m_pBackButton);
    m_pUserInfo = VEXAUserInfoPopUp::create(this);
    if (CCGameLayer* top = manager ? manager->GetLayer(EPRIORITY_UI_1) : nullptr) {
        m_pConnectFrame = CCConnectFrame::create(top);
        m_pConnectFrame->Hide();
    }
    // The list's x is read once here and kept for onShow, which passes it to InitMenuList.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX();
    m_bOnScreen = false;
    m_bListBuilt = false;
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
}

CCPaperStageButton* VeXaFriendList::newListItem(VeXaUserInfo* info) {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!info || !layer) return nullptr;
    CCPaperStageButton* row = CCPaperStageButton::create(kRowSheet, "FrameNamePaper.png", layer);
    if (!row) return nullptr;
    row->SetManager(m_pMenuManger);
    row->SetOwnerId(kMenuId);
    row->SetTargetId(info->m_strUserId);
    row->SetChange(false);
    row->SetZOrder(kParkedZOrder);
    const float w = row->GetWidth(), h = row->GetHeight();
    if (CCFontShadowEx* nick =
            Keep(row, "nickName",
                 CCFontShadowEx::create(info->m_strNickName, CCLanguageInfo::s_languageInfo.m_strFontName,
                                        kNickSize, engine::Size(kNickWidth * w, kNickHeight), layer)))
        nick->SetLocalPos(kNickX * w, kNickY * h);
    if (CCMenuClickButton* look =
            Keep(row, "LookBtton", CCMenuClickButton::create(kRowSheet, "VexaInfoPaperCheck.png", layer))) {
        look->OnInit(this, "");
        look->SetLocalPos(kLookX * w, kPartY * h);
    }
    if (CCMenuAnime* head =
            Keep(row, "UserHead", CCMenuAnime::create(kRowSheet, "DefaultPhoto.png", layer, false))) {
        FitPhotoWidth(head, head->GetWidth());
        head->SetLocalPos(kHeadX * w, kPartY * h);
    }
    if (CCMenuAnime* sex =
            Keep(row, "UserSex",
                 CCMenuAnime::create(VEXAUserInfoPopUp::kSheet, VEXAUserInfoPopUp::SexFrame(info->m_strSex),
                                     layer, false)))
        sex->SetLocalPos(kSexX * w, kPartY * h);
    // The vector owns the row and the map only finds it. A second row for the same user id takes
    // the first one's place in the map, while both stay in the vector.
    m_vecListButton.push_back(row);
    m_mapRows[info->m_strUserId] = row;
    // The photo is cached under the user id; the cache refuses an id that is no plain file name and an
    // address that is no web address, and the row then keeps its default picture.
    HttpResSprite* photo = HttpResSprite::create("", "", kPhotoSeconds);
    // This reference keeps the download alive while it waits. FixedUpdate gives it back once the
    // download is done, ReleaseWaiting when the wait is dropped.
    photo->retain();
    m_vecWaiting.push_back({row, info->m_strUserId, photo});
    photo->resetImageAddress(info->m_strPhotoUrl.c_str(), info->m_strUserId.c_str(), kPhotoSeconds);
    return row;
}

void VeXaFriendList::resetListItemInfo(VeXaUserInfo* info, CCPaperStageButton* row) {
    if (!info || !row) return;
    row->SetTargetId(info->m_strUserId);
    // A missing child, or one of another type, makes the cast null and is passed over. The head
    // picture is not touched here.
    if (auto* nick = dynamic_cast<CCFontShadowEx*>(row->GetChild("nickName")))
        nick->SetString(info->m_strNickName);
    if (auto* sex = dynamic_cast<CCMenuAnime*>(row->GetChild("UserSex")))
        sex->ChangeSpriteFrame(VEXAUserInfoPopUp::kSheet, VEXAUserInfoPopUp::SexFrame(info->m_strSex));
}

CCPaperStageButton* VeXaFriendList::FindRow(const std::string& userId) const {
    auto it = m_mapRows.find(userId);
    return it == m_mapRows.end() ? nullptr : it->second;
}

void VeXaFriendList::ShowRow(CCPaperStageButton* row, bool show) {
    if (!row) return;
    popup_parts::Show(static_cast<CCMenuAnime*>(row), show);
    for (const char* key : kParts) {
        CCTransform* part = row->GetChild(key);
        // Labels and pictures are shown through different types, so the part's real type is tested
        // first. A missing part is null, fails both casts and is skipped.
        if (auto* label = dynamic_cast<CCFontShadowEx*>(part))
            popup_parts::Show(label, show);
        else if (auto* picture = dynamic_cast<CCMenuAnime*>(part))
            popup_parts::Show(picture, show);
    }
}

void VeXaFriendList::onShow() {
    // The cast is unchecked: it relies on the vector holding CCPaperStageButton rows, which is
    // what newListItem puts there.
    for (CCListButton* row : m_vecListButton) ShowRow(static_cast<CCPaperStageButton*>(row), true);
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
    m_bListBuilt = true;
}

void VeXaFriendList::ReleaseWaiting() {
    for (SWaitingRow& w : m_vecWaiting) w.photo->release();
    m_vecWaiting.clear();
}

// The row objects stay in m_vecListButton, which owns them; the lookup by id and the queue are
// what is emptied.
void VeXaFriendList::addListItems() {
    m_mapRows.clear();
    ReleaseWaiting();
}

void VeXaFriendList::PutPhoto(CCPaperStageButton* row, const std::string& userId) {
    auto* head = dynamic_cast<CCMenuAnime*>(row->GetChild("UserHead"));
    HttpResManager* cache = HttpResManager::getInstance();
    engine::Texture2D* texture = head ? cache->CheckFileExits(userId) : nullptr;
    if (!texture) {
        engine::log("---VeXaFriendList::FixedUpdate: no photo for %s, the default picture stays",
                    userId.c_str());
        return;
    }
    // The frame covers the whole texture, and the scale follows from the texture's own width: a
    // photo 400 wide gets 0.25.
    const engine::Size size = texture->getContentSize();
    head->SetSpriteTexture(engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height)));
    FitPhotoWidth(head, size.width);
}

void VeXaFriendList::FixedUpdate() {
    CCMenuButtonList* list = m_pMenuManger ? m_pMenuManger->GetMenuList() : nullptr;
    // Photos are put in once onShow has built the list and while the list stands still. Until then
    // finished downloads stay queued.
    if (m_bListBuilt && !(list && list->IsMove())) {
        for (auto it = m_vecWaiting.begin(); it != m_vecWaiting.end();) {
            if (!it->photo->IsDone()) {
                ++it;
                continue;
            }
            // The map may no longer lead to this row: with two rows for user "7" it names the
            // later one, so the earlier keeps its default picture. The entry leaves the queue
            // either way, also when the cache has no photo.
            if (FindRow(it->userId) == it->row) PutPhoto(it->row, it->userId);
            it->photo->release();
            it = m_vecWaiting.erase(it);
        }
    }
    if (m_pUserInfo) m_pUserInfo->FixedUpdate();
    m_warnings.FixedUpdate();
}

void VeXaFriendList::OnMoveIn() {
    m_strMenuId = kMenuId;
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
    m_bOnScreen = true;
}

void VeXaFriendList::OnMoveOut() {
    m_bOnScreen = false;
    // Stops FixedUpdate from putting in photos until onShow runs again; the queue itself is kept.
    m_bListBuilt = false;
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
    if (m_pConnectFrame) m_pConnectFrame->Hide();
    for (CCListButton* row : m_vecListButton) ShowRow(static_cast<CCPaperStageButton*>(row), false);
}

void VeXaFriendList::OnEnded(void* sender, std::string targetId) {
    // Asked before the press is handed on, because the OK button also leads back to kBackTarget.
    // Other presses that the box takes end at the next test.
    if (m_warnings.IsOpen() && m_warnings.IsOk(sender)) {
        m_warnings.OnEnded(sender);
        ChangeToMenu(kBackTarget);
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    // The pressed look button is traced back to its row by comparing pointers; the press is logged
    // with the row's user id and goes no further. A null sender matches nothing, even in a row
    // without a look button.
    for (CCListButton* row : m_vecListButton) {
        if (sender && row->GetChild("LookBtton") == sender) {
            engine::log("---VeXaFriendList::OnEnded: look at %s",
                        static_cast<CCPaperStageButton*>(row)->GetTargetId().c_str());
            return;
        }
    }
    // A press without a target is dropped here.
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

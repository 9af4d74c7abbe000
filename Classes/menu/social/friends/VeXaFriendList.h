// The social-platform friend list, registered under "FRIEND_VEXA" and reached only by a menu-entry row that
// names it: a title and a back button to "FRIEND" over the list of platform friends, one row per user with
// nickname, photo, sex and a look button, and the user card. Nothing in this build receives platform
// friends, so the list stays empty; the fillers (newListItem, resetListItemInfo, onShow, addListItems)
// are kept for a platform that delivers them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCConnectFrame;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;
class HttpResSprite;
class VEXAUserInfoPopUp;
struct VeXaUserInfo;

class VeXaFriendList : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "FRIEND_VEXA";
    static constexpr const char* kBackTarget = "FRIEND";
    static constexpr SStatusWarning kFetchFailed = {0, "MainPanelGetVexaFriendError",
                                                    "SpecializationWarning_0118"};
    static constexpr float kPhotoWidth = 100;
    static constexpr int kPhotoSeconds = 30;

    static VeXaFriendList* create(MenuManger* manager);
    VeXaFriendList();
    ~VeXaFriendList() override;

    void initWith(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;

    // A row for a user, parked off-screen; its photo is asked for under the user id, and the row waits
    // for it. Null without a layer or picture.
    CCPaperStageButton* newListItem(VeXaUserInfo* info);
    // Rewrites a row's user id, nickname and sex picture from a record.
    void resetListItemInfo(VeXaUserInfo* info, CCPaperStageButton* row);
    // Shows every row and hands the rows to the manager's scrolling list.
    void onShow();
    // Forgets the users' rows by id and stops waiting for their photos.
    void addListItems();

    bool IsOnScreen() const { return m_bOnScreen; }
    bool IsListBuilt() const { return m_bListBuilt; }
    CCMenuTopTitle* GetTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }
    VEXAUserInfoPopUp* GetUserInfo() const { return m_pUserInfo; }
    CCConnectFrame* GetConnectFrame() const { return m_pConnectFrame; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }
    CCPaperStageButton* FindRow(const std::string& userId) const;
    size_t GetWaitingCount() const { return m_vecWaiting.size(); }

private:
    struct SWaitingRow {
        CCPaperStageButton* row;  // one of m_vecListButton
        std::string userId;
        HttpResSprite* photo;  // the download, retained
    };
    void ShowRow(CCPaperStageButton* row, bool show);
    void ReleaseWaiting();
    // The row's head picture becomes the cached photo of the user, 100 points wide.
    void PutPhoto(CCPaperStageButton* row, const std::string& userId);

    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;                 // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;              // owned by the manager's title panel
    VEXAUserInfoPopUp* m_pUserInfo = nullptr;              // owned
    CCConnectFrame* m_pConnectFrame = nullptr;             // retained
    std::map<std::string, CCPaperStageButton*> m_mapRows;  // user id -> row
    std::vector<SWaitingRow> m_vecWaiting;
    bool m_bOnScreen = false;
    bool m_bListBuilt = false;
};

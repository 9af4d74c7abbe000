// The friends hub, registered under "FRIEND": one list entry per "MenuFriend" row. The friend-list entry
// refreshes the friends from the server at most every ten minutes; the request entry refreshes the requests
// on every press and carries a badge with their number.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/GameInfo.h"

class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;

class CCFriendMenu : public CCBindingReceiver, public CCGameMenu {
public:
    static constexpr const char* kMenuId = "FRIEND";
    static constexpr double kFriendRefreshMs = 600000;  // the friend list is asked for again after this
    static CCFriendMenu* create(MenuManger* manager);
    CCFriendMenu();
    ~CCFriendMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;

    void OnShow();
    void OnHide();
    // A plain-label entry (change flag 0: a press opens nothing) appended to the list.
    void AddOtherFunction(const std::string& label, const std::string& targetId);
    // The social-platform binding result: the success box when the model's flag is set, else the failure
    // box (whose OK leads to "PARTY"). The hub is the model's binding receiver from Init to its end.
    void bindingCallBack();

    CCMenuTopTitle* GetTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }
    CCPaperStageButton* GetEntry(const std::string& targetId) const;
    CCMenuWarnings& GetWarnings() { return m_warnings; }

private:
    void AddEntry(const std::string& text, const std::string& targetId, bool change, bool fitToButton);

    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
};

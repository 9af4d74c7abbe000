// The mail screen, registered under "REWARD_EMAIL": one row per mail, its title and a body built from a
// template text and the mail's parameters. After a new-mail push the list is fetched again (request 60)
// when the screen is entered.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCMenuTopButton;
class CCMenuTopTitle;
struct SUserFontMailInfo;

class CCMailMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "REWARD_EMAIL";
    static constexpr uint16_t kCmdMailList = 60;
    static constexpr uint32_t kRefreshMask = 0xF;
    static CCMailMenu* create(MenuManger* manager);
    CCMailMenu();
    ~CCMailMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendGetMailInfo();
    void RecvGetMailInfo(SocketPacket* packet);
    static void ParseMailInfo(std::string& title, std::string& body, const SUserFontMailInfo& mail);
    // The body of a template cut at its "%s" markers: the text before the first marker, then each parameter
    // followed by the text after its marker; parameters beyond the markers are appended as they are.
    static std::string BuildBody(const std::string& text, const std::vector<std::string>& params);
    void CreateList();
    void ShowList();
    void HideList();
    void DelList();
    void OnShow();
    void OnHide();

    CCMenuWarnings& GetWarnings() { return m_warnings; }
    bool IsAwaitingList() const { return m_bAwaiting; }

private:
    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    bool m_bAwaiting = false;                  // request 60 sent, its answer not in yet
};

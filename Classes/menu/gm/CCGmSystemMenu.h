// The game-master list, menu id "GM_SYSTEM": one entry per command screen, and the dispatch of answer 30 to
// the screen of its sub-command. Nothing creates it in this edition.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "menu/CCGameMenu.h"

class CCMenuTopButton;

class CCGmSystemMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GM_SYSTEM";
    static CCGmSystemMenu* create(MenuManger* manager);

    // Creates and registers the seven command screens, then the back button and the entries.
    void Init(MenuManger* manager);
    void InitOtherMenu();
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnShow();
    void OnHide();
    void OnRecvPacket(SocketPacket* packet) override;
    // Answer 30: the sub-command byte picks the screen, which reads the rest; unknown or unregistered
    // sub-commands are dropped.
    void RecvGmSystemPacket(SocketPacket* packet);

    const std::map<std::string, std::string>& GetLabels() const { return m_mapLabel; }
    const std::map<uint8_t, std::string>& GetSubCommandIds() const { return m_mapSubCommand; }

private:
    CCMenuTopButton* m_pBackButton = nullptr;        // owned by the manager's title panel
    std::map<std::string, std::string> m_mapLabel;   // menu id -> label
    std::map<uint8_t, std::string> m_mapSubCommand;  // sub-command -> menu id
};

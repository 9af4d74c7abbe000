// The item store ("JADE", a main-bar menu): one card per "MenuJade" row with a buy button, a button to the
// real-money shop above the list. The rows buy power (through "POWER_RESTORE"), open the bag expansion, buy
// keys (command 77), or, for any other row id, name the exchange the exchange menu sends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCFirstTopUpPopup;
class CCMenuAnime;
class CCMenuOnEndedButton;
class CCPaperStageButton;

class CCJadeMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "JADE";
    static constexpr uint16_t kCmdGetKey = 77;
    static constexpr double kOneKeyPrice = 20, kTenKeyPrice = 190;
    static constexpr int kPowerSmall = 60, kPowerLarge = 120;
    static constexpr int kBagSmall = 1, kBagLarge = 4;

    static CCJadeMenu* create(MenuManger* manager);
    ~CCJadeMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The manager's hook before the store is entered from the main bar; the store shows no offer there.
    void ShowInfo() {}

    // n = 1 or 10: checks the premium currency against the price, then sends 77.
    void SendGetKey(int n);
    void RecvGetKey(SocketPacket* packet);

    bool IsShown() const { return m_bShown; }
    const std::vector<CCPaperStageButton*>& GetCards() const { return m_vecCard; }
    // The buy button of the card of that row id, or null.
    CCMenuOnEndedButton* GetBuyButton(const std::string& rowId) const;
    CCMenuOnEndedButton* GetPurchaseButton() const { return m_pPurchase; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCJadeMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);
    void Buy(const std::string& rowId);

    bool m_bShown = false;
    std::vector<CCPaperStageButton*> m_vecCard;  // owned, with their children
    CCMenuOnEndedButton* m_pPurchase = nullptr;  // owned, with its highlight
    CCMenuAnime* m_pFlash = nullptr;
    CCFirstTopUpPopup* m_pFirstTopUp = nullptr;  // owned
    CCMenuWarnings m_warnings;
};

// The power purchase ("POWER_RESTORE"): no screen of its own. Moving in asks to confirm the purchase of the
// amount the item store chose (or says that power is full); the confirm sends command 13, and the answer
// returns to the store.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCMenuClickButton;

class CCPowerRestoreMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "POWER_RESTORE";
    static constexpr const char* kStoreId = "JADE";
    static constexpr uint16_t kCmdPowerRestore = 13;
    static constexpr double kLeastPremium = 0.5;
    static constexpr SStatusWarning kConfirm = {0, "MainPanelTitleOutPowerMax", "SpecializationWarning_0051"};
    static constexpr SStatusWarning kPowerFull = {2, "MainPanelTitlePowerFull", "SpecializationWarning_0004"};
    static constexpr SStatusWarning kShortfall = {3, "MainPanelTitleRMB", "SpecializationWarning_0007"};

    static CCPowerRestoreMenu* create(MenuManger* manager);
    ~CCPowerRestoreMenu() override;

    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SetRestoreCount(int amount) { m_nRestoreCount = amount; }
    int GetRestoreCount() const { return m_nRestoreCount; }
    void SendPowerRestore();
    void RecvPowerRestore(SocketPacket* packet);
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCPowerRestoreMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);

    std::string m_strReturnId = kStoreId;
    int m_nRestoreCount = 0;
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuWarnings m_warnings;
};

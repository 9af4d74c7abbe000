// The exchange of premium currency for gold ("JADE_TO_MONEY"): no screen of its own. Moving in sends the
// exchange named by the item store (command 28); the answer returns to the store. Its cards, one per
// "MenuMoneyStore" row, are built but never shown.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCMenuClickButton;
class CCMenuOnSelectButton;
class CCPaperStageButton;

// One exchange card: the paper, its "MenuMoneyStore" Type and ID.
struct SMoneyStorePaper {
    CCPaperStageButton* paper = nullptr;  // owned by the menu
    int type = 0;
    std::string id;
};

class CCJadeToMoneyMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "JADE_TO_MONEY";
    static constexpr const char* kStoreId = "JADE";
    static constexpr uint16_t kCmdJadeToMoney = 28;
    static constexpr SStatusWarning kShortfall = {3, "MainPanelTitleRMB", "SpecializationWarning_0007"};

    static CCJadeToMoneyMenu* create(MenuManger* manager);
    ~CCJadeToMoneyMenu() override;

    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnMoveIn() override { SendJadeToMoney(); }
    void OnMoveOut() override {}
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SetExchangeId(const std::string& id) { m_strExchangeId = id; }
    const std::string& GetExchangeId() const { return m_strExchangeId; }
    void SendJadeToMoney();
    void RecvJadeToMoney(SocketPacket* packet);
    void ShowPaper();
    void HidePaper();

    // The cards by StoreID.
    const std::map<std::string, SMoneyStorePaper>& GetPapers() const { return m_mapPaper; }
    const SMoneyStorePaper* GetSelected() const { return m_pSelected; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCJadeToMoneyMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);

    std::string m_strExchangeId;
    const SMoneyStorePaper* m_pSelected = nullptr;
    std::map<std::string, SMoneyStorePaper> m_mapPaper;
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuWarnings m_warnings;
};

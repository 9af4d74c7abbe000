// The real-money shop ("RMB_SHOP"): the "MenuRmbStore" products the server sent store information for,
// with their tag and word pictures. A buy asks the server for an order (command 23); the order goes to the
// channel's payment, whose completion re-enters the shop and confirms the order (command 24) with the order
// id the server gave. The confirm may be repeated (time-out, status 2); each order is credited once, and
// only with what the server's answer says.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/GameInfo.h"

class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnSelectButton;
class CCPaperStageButton;

// One product card: the paper, its StoreID and Type, and whether its tag and word show.
struct SRmbPaperStage {
    CCPaperStageButton* paper = nullptr;  // owned by the shop, with its children
    std::string storeId;
    int type = 0;
    bool tagShown = false;
    bool wordShown = false;
};

// A purchase order as the order answer gives it.
struct Product {
    uint32_t value[3] = {0, 0, 0};
    std::string text[7];
};

// The purchase target comes first, so that the model's call through its member pointer reaches the shop
// unadjusted.
class CCRmbShopMenu : public CCPurchaseTarget, public CCGameMenu {
public:
    static constexpr const char* kMenuId = "RMB_SHOP";
    static constexpr const char* kStoreId = "JADE";
    static constexpr uint16_t kCmdBuyJade = 23;
    static constexpr uint16_t kCmdRequestBuyJade = 24;
    static constexpr int kTagCount = 2, kWordCount = 4;
    static constexpr SStatusWarning kConfirmError = {2, "MainPanelTitleError", "SpecializationWarning_0017"};
    static constexpr SStatusWarning kBuyFailure = {0, "MainPanelTitleBuyFailure",
                                                   "SpecializationWarning_0028"};
    static constexpr SStatusWarning kBuySuccess = {1, "MainPanelTitleBuySuccess",
                                                   "SpecializationWarning_0027"};
    static constexpr SStatusWarning kWarning = {0, "MainPanelTitleWarning", "SpecializationWarning_0113"};

    static CCRmbShopMenu* create(MenuManger* manager);
    ~CCRmbShopMenu() override;

    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void GetStoreInfo();
    SRmbPaperStage* FindPaper(const std::string& id);
    void SetTag(const std::string& id, int index);
    void SetWord(const std::string& id, int index);
    void SetBuy(const std::string& id, bool enabled);
    void ShowPaper();
    void HidePaper();
    void SendBuyJade();
    void SendRequestBuyJade();
    void RecvBuyJade(SocketPacket* packet);
    void RecvRequestBuyJade(SocketPacket* packet);
    // The purchase-done callback: re-enters the shop and confirms the order.
    void RecvBuyJadeByOstren(void* data);

    // The buy button of the card of a row id, or null.
    CCMenuOnSelectButton* GetBuyButton(const std::string& rowId);
    const std::map<std::string, SRmbPaperStage>& GetPapers() const { return m_mapPaper; }
    const SRmbPaperStage* GetSelected() const { return m_pSelected; }
    const std::string& GetOrderId() const { return m_strOrderId; }
    bool IsShown() const { return m_bShown; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCRmbShopMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);
    // Hands the order to the channel's payment. This edition's channel has no payment service of its own,
    // so the stand-in completes at once through the pending purchase.
    void HandToPayment();

    std::map<std::string, SRmbPaperStage> m_mapPaper;  // by row ID
    SRmbPaperStage* m_pSelected = nullptr;
    bool m_bShown = false;
    std::string m_strOrderId;              // the order being confirmed; empty when none
    std::set<std::string> m_setCredited;   // orders whose premium was added
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuWarnings m_warnings;
};

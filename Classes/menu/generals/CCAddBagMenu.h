// The bag expansion ("ADD_BAG"): it has no screen of its own; entering it opens the bag-capacity box,
// whose buttons buy bag space for premium currency (command 14), go to selling or go back to the item
// store. The menu manager lends the capacity box to other menus.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"

class CCWarnBagFullPopup;
class CCWarnInfoPopup;

class CCAddBagMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "ADD_BAG";
    static constexpr uint16_t kAddBagCommand = 14;
    static constexpr int kPriceOneStep = 50;  // premium currency for one step, and for four
    static constexpr int kPriceFourSteps = 200;
    static constexpr uint32_t kRefreshMask = 15;  // base values
    enum EPopup { kPopupPremium, kPopupLimit, kPopupError, kPopupCount };

    static CCAddBagMenu* create(MenuManger* manager);
    ~CCAddBagMenu() override;

    void FixedUpdate() override;  // its four boxes
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Steps to buy: 4 when n is 4, otherwise 1.
    void setAddCount(int n) { m_nSteps = n == 4 ? 4 : 1; }
    int GetAddCount() const { return m_nSteps; }
    void SendAddBag();
    void RecvAddBag(SocketPacket* packet);

    CCWarnBagFullPopup* GetBagFullPopup() const { return m_pBagFullPopup; }
    CCWarnInfoPopup* GetPopup(EPopup which) const;
    // Where a bought expansion leaves to; entering the menu sets it to the item store.
    void SetReturnId(const std::string& id) { m_strReturnId = id; }
    const std::string& GetReturnId() const { return m_strReturnId; }
    const std::string& GetWordFrame() const { return m_strWordFrame; }

protected:
    CCAddBagMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void ShowPopup(EPopup which);

    int m_nSteps = 1;
    std::string m_strReturnId = "JADE";
    std::string m_strWordFrame;                     // the capacity box's word picture
    CCWarnBagFullPopup* m_pBagFullPopup = nullptr;  // owned
    CCWarnInfoPopup* m_pPopup[kPopupCount] = {};    // owned
};

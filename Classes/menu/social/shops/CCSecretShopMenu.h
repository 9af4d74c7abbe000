// The secret shop ("SECRET_SHOP"): six goods chosen by the server (65), each bought once for crystal or
// premium currency (66), renewed by a server countdown or early with a refresh card or premium currency
// (67). A countdown that runs out while the shop is shown asks for the goods again, backing off while the
// server keeps answering 0 seconds or failing.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/ShopRecords.h"

class CCFontShadowEx;
class CCGeneralCheckPopup;
class CCLabelAtlasNTM;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnEndedButton;
class CSecretShopPaper;

class CCSecretShopMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "SECRET_SHOP";
    static constexpr uint16_t kCmdGoods = 65;
    static constexpr uint16_t kCmdBuy = 66;
    static constexpr uint16_t kCmdRefresh = 67;
    static constexpr int kCardCount = 6;
    static constexpr uint8_t kModeCard = 1, kModePremium = 0;
    // The first wait before the goods are asked for again after a 0-second or failed answer; each further
    // one doubles, up to the most.
    static constexpr uint32_t kRetryFirstMs = 2000, kRetryMostMs = 60000;
    static constexpr SStatusWarning kBuyConfirm = {0, "MainPanelTitleSecretShopBuy",
                                                   "SpecializationWarning_0093"};
    static constexpr SStatusWarning kShortfall = {3, "MainPanelTitleRMB", "SpecializationWarning_0007"};
    static constexpr SStatusWarning kNoCard = {5, "MainPanelNotRefreshCard", "SpecializationWarning_0108"};
    static constexpr SStatusWarning kNoCrystal = {4, "MainPanelTitleNotEnoughCrystal",
                                                  "SpecializationWarning_0092"};
    static constexpr SStatusWarning kWasGot = {2, "MainPanelTitleSecretShopWasGot",
                                               "SpecializationWarning_0094"};

    static CCSecretShopMenu* create(MenuManger* manager);
    ~CCSecretShopMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendGoods();
    void CheckBuy(int index);
    void SendBuy();
    void CheckRefresh();
    void CheckRmb();
    void RecvGoods(SocketPacket* packet);
    void RecvBuy(SocketPacket* packet);
    void RecvRefresh(SocketPacket* packet);
    // Hides everything and shows the list again with the main bar sliding in.
    void RefreshList();
    void OnShow();
    void OnHide();
    // The buy confirm's text: the format of "SpecializationWarning_0093" with the cost, the currency's
    // name, the count and the goods' name, of any length.
    static std::string BuyText(uint64_t cost, bool premium, uint32_t count, const std::string& name);

    CSecretShopPaper* GetCard(int i) const { return i >= 0 && i < kCardCount ? m_pCards[i] : nullptr; }
    int GetCountdown() const { return m_nShownSeconds; }
    uint16_t GetSelectId() const { return m_usSelectId; }
    uint8_t GetRefreshMode() const { return m_byRefreshMode; }
    bool IsShown() const { return m_bShown; }
    bool IsAsking() const { return m_bAsking; }
    CCMenuOnEndedButton* GetRefreshButton() const { return m_pRefresh; }
    CCFontShadowEx* GetCrystalLabel() const { return m_pHave; }
    CCFontShadowEx* GetCardLabel() const { return m_pCardCount; }
    CCGeneralCheckPopup* GetGeneralCard() const { return m_pGeneralCard; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }
    const std::string& GetConfirmText() const { return m_strConfirmText; }

protected:
    CCSecretShopMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);
    // The goods of card i, or null past the end of the list.
    const SUserSecretShopItem* Goods(int i) const;
    void AskAgainLater();

    CSecretShopPaper* m_pCards[kCardCount] = {};  // owned
    float m_fCardX[kCardCount] = {};
    uint16_t m_usSelectId = 0;
    uint8_t m_byRefreshMode = kModePremium;
    int m_nStoredSeconds = 0, m_nShownSeconds = 0;
    uint64_t m_ullStamp = 0;
    bool m_bShown = false;
    bool m_bIn = false;         // moved in
    bool m_bAsking = false;     // a goods request is out while the shop waits hidden
    uint64_t m_ullNextAsk = 0;  // no countdown request before this tick
    uint32_t m_unRetryMs = 0;   // the wait after the next 0-second or failed answer
    std::string m_strConfirmText;
    CCMenuClickButton* m_pBack = nullptr;     // owned
    CCMenuOnEndedButton* m_pSmelt = nullptr;  // owned
    CCMenuAnime* m_pInfo = nullptr;           // owned, with the children below
    CCMenuOnEndedButton* m_pRefresh = nullptr;
    CCMenuAnime* m_pCardIcon = nullptr;
    CCFontShadowEx* m_pCardCount = nullptr;
    CCLabelAtlasNTM* m_pTime = nullptr;
    CCFontShadowEx* m_pHave = nullptr;
    CCGeneralCheckPopup* m_pGeneralCard = nullptr;  // owned
    CCMenuWarnings m_warnings;
};

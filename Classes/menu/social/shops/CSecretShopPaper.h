// One goods card of the secret shop: the goods' icon (a general head, a fragment or a reward item), its
// name, its price with the currency's icon, and the bought mark. A touch on the card goes to the shop's
// OnEnded.
#pragma once
#include <cstdint>
#include <string>

#include "menu/buttons/CCMenuTouchButton.h"

class CCFontShadowEx;
class CCGameLayer;
class CCGameMenu;
class CCTransform;
struct SUserGeneralInfo;

class CSecretShopPaper : public CCMenuTouchButton {
public:
    static constexpr uint8_t kKindGeneral = 0, kKindFragment = 10;
    static constexpr uint8_t kCurrencyPremium = 1;

    static CSecretShopPaper* create(CCGameMenu* owner, CCGameLayer* layer);
    ~CSecretShopPaper() override;

    // The goods: the item id (a general or fragment id, as text), its currency, kind, bought flag, unit
    // price and count.
    void SetItem(const std::string& itemId, uint8_t currency, uint8_t kind, bool bought, uint16_t price,
                 uint32_t count);
    void OnShow() override;
    void OnHide() override;

    bool IsBought() const { return m_bBought; }
    bool IsPremium() const { return m_byCurrency == kCurrencyPremium; }
    const std::string& GetName() const { return m_strName; }
    CCTransform* GetIcon() const { return m_pIcon; }
    SUserGeneralInfo* GetGeneral() const { return m_pGeneral; }
    CCMenuAnime* GetGot() const { return m_pGot; }
    CCMenuAnime* GetCurrencyIcon() const { return m_pCurrency; }
    CCFontShadowEx* GetPriceLabel() const { return m_pPrice; }
    CCFontShadowEx* GetNameLabel() const { return m_pNameLabel; }

private:
    CSecretShopPaper() = default;
    bool InitPaper(CCGameMenu* owner, CCGameLayer* layer);
    void RemoveIcon();

    CCGameMenu* m_pShop = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    CCTransform* m_pIcon = nullptr;          // keyed child "ItemIcon"
    SUserGeneralInfo* m_pGeneral = nullptr;  // owned: the general a head shows
    CCMenuAnime* m_pCurrency = nullptr;      // keyed children
    CCMenuAnime* m_pGot = nullptr;           //
    CCFontShadowEx* m_pNameLabel = nullptr;  //
    CCFontShadowEx* m_pPrice = nullptr;      //
    bool m_bBought = false;
    bool m_bShown = false;
    uint8_t m_byCurrency = 0xFF;  // none yet
    std::string m_strName;
};

// The one-time sale offer of a general after a battle: the general's full picture over a turning flash, the
// price, and buy and cancel buttons that report to the owner menu.
#pragma once
#include <string>

#include "menu/CCGamePopupMenu.h"

class CCGameLayer;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuOnEndedButton;

class CCGameSalePopUp : public CCGamePopupMenu {
public:
    static constexpr float kFlashSeconds = 6;
    static constexpr float kFlashDegrees = 720;

    static CCGameSalePopUp* Create(CCGameMenu* owner);
    ~CCGameSalePopUp() override;

    // Nothing for a general id without a row in the data tables.
    void SetGeneral(const std::string& generalId, int price);
    void FixedUpdate() override {}
    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnEnded(void* sender) override;
    void OnShow();
    void OnHide();

    const std::string& GetGeneralFrame() const { return m_strFrame; }
    CCMenuAnime* GetGeneral() const { return m_pGeneral; }
    CCLabelAtlasNumber* GetPrice() const { return m_pPrice; }
    CCMenuOnEndedButton* GetBuyButton() const { return m_pBuy; }
    CCMenuOnEndedButton* GetCancelButton() const { return m_pCancel; }

private:
    bool initWith(CCGameMenu* owner);

    CCGameLayer* m_pLayer = nullptr;
    std::string m_strFrame;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned, and the rest
    CCMenuAnime* m_pFlash = nullptr;
    CCMenuAnime* m_pGeneral = nullptr;
    CCMenuAnime* m_pWord = nullptr;  // with the price as its child
    CCLabelAtlasNumber* m_pPrice = nullptr;
    CCMenuOnEndedButton* m_pBuy = nullptr;
    CCMenuOnEndedButton* m_pCancel = nullptr;
};

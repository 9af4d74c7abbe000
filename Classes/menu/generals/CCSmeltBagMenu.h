// The smelt bag ("GENERAL_SMELT_BAG"): picks up to four fighting generals that may be smelted, stand in
// no team, are not locked and are not partners, for the four slots of the smelt screen.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/generals/CCBagChoice.h"

class CCGeneralInfoPopup;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuSortButton;
class CCSmeltMenu;
struct SUserGeneralInfo;

class CCSmeltBagMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SMELT_BAG";
    static constexpr int kSortCount = 6;

    static CCSmeltBagMenu* create(MenuManger* manager);
    ~CCSmeltBagMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* gridButton) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;
    void OnShow();
    void OnHide();

    void ShowList(int sort);
    void OnClearOrSelect(bool clear);
    void UpdateGray();
    // A fighting general that may be smelted, on no board, not locked and not a partner.
    static bool IsListed(const SUserGeneralInfo* general);

    const std::vector<unsigned int>& GetList() const { return m_vecList; }
    const std::vector<unsigned int>& GetChosen() const { return m_choice.GetChosen(); }
    CCMenuAnime* GetTip() const { return m_pTip; }
    CCMenuClickButton* GetOkButton() const { return m_pOk; }
    CCMenuClickButton* GetRechooseButton() const { return m_pRechoose; }
    CCMenuClickButton* GetReturnButton() const { return m_pReturn; }
    CCLabelAtlasNDM* GetAmountLabel() const { return m_pAmount; }
    CCGeneralInfoPopup* GetCard() const { return m_pCard; }

protected:
    CCSmeltBagMenu() : m_choice(4) { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    CCSmeltMenu* Smelt() const;
    void UpdateCount();

    CCBagChoice m_choice;
    std::vector<unsigned int> m_vecList;
    CCMenuClickButton* m_pReturn = nullptr;  // owned, as is every widget below (the title is the base's)
    CCMenuSortButton* m_pSort = nullptr;
    CCMenuAnime* m_pTip = nullptr;
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuClickButton* m_pRechoose = nullptr;
    CCMenuClickButton* m_pOk = nullptr;
    CCMenuAnime* m_pPicture[3] = {};  // number back, amount and capacity words
    CCLabelAtlasNDM* m_pAmount = nullptr;
    CCLabelAtlasNDM* m_pCapacity = nullptr;
    CCGeneralInfoPopup* m_pCard = nullptr;
};

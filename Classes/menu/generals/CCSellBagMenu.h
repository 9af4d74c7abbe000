// The sell bag ("GENERAL_SELL_BAG"): up to 20 generals that stand in no team and are not partners are
// chosen from the shared bag and sold at once for money (command 16). Locked generals are shown but cannot
// be chosen. The price shown before the answer is a preview: the money gained and the generals removed are
// the answer's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/generals/CCBagChoice.h"

class CCGeneralInfoPopup;
class CCLabelAtlasNDM;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuSortButton;
class CCWarnInfoPopup;
class UITable;
struct SUserGeneralInfo;

class CCSellBagMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SELL_BAG";
    static constexpr uint16_t kSellCommand = 16;
    static constexpr size_t kMaxChosen = 20;
    static constexpr uint32_t kRefreshMask = 255;  // base and bag
    static constexpr int kSortFirst = 0;           // the sort switch toggles between these two
    static constexpr int kSortSecond = 5;
    static constexpr int kSellableType = 4;  // a general the bag marks with its type badge
    static constexpr int kMaxAutoStar = 3;   // fighting generals above this star are never auto-chosen

    static CCSellBagMenu* create(MenuManger* manager);
    ~CCSellBagMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* gridButton) override;  // toggles a general
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;  // the card of the touched general
    void OnSortChange() override;
    void OnRecvPacket(SocketPacket* packet) override;

    void ShowList(int sort);
    void OnClearOrSelect(bool clear);
    void UpdateGray();
    void GetAutoGeneral();
    static bool SortAutoSelected(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    void SendSellGeneral();
    void RecvSellGeneral(SocketPacket* packet);
    void AddMoneyAndDel(int money, std::vector<unsigned int> ids);
    void SucceFlash();

    // Listed: not on a board and not a partner. Taken by the automatic choice: listed, not locked, and a
    // fighting general of star 3 or less or a general of the sellable type.
    static bool IsListed(const SUserGeneralInfo* general);
    static bool IsAutoCandidate(const SUserGeneralInfo* general);

    const std::vector<unsigned int>& GetList() const { return m_vecList; }  // bag ids, in list order
    const std::vector<unsigned int>& GetChosen() const { return m_choice.GetChosen(); }
    int GetPrice() const;  // the chosen generals' total price, a preview
    int GetSort() const { return m_nSortIndex; }
    CCMenuClickButton* GetSellButton() const { return m_pSell; }
    CCMenuClickButton* GetRechooseButton() const { return m_pRechoose; }
    CCMenuClickButton* GetAutoButton() const { return m_pAuto; }
    CCLabelAtlasNumber* GetMoneyLabel() const { return m_pMoney; }
    CCLabelAtlasNDM* GetAmountLabel() const { return m_pAmount; }
    CCLabelAtlasNDM* GetCapacityLabel() const { return m_pCapacity; }
    CCWarnInfoPopup* GetAutoPopup() const { return m_pAutoPopup; }
    CCWarnInfoPopup* GetFailPopup() const { return m_pFailPopup; }
    CCGeneralInfoPopup* GetCard() const { return m_pCard; }
    UITable* GetTable() const { return m_pTable; }

protected:
    CCSellBagMenu() : m_choice(kMaxChosen) { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void ShowWidgets(bool shown);
    void UpdateLabels();
    void ShowPopup(CCWarnInfoPopup* popup);

    CCBagChoice m_choice;
    std::vector<unsigned int> m_vecList;
    CCMenuClickButton* m_pReturn = nullptr;  // owned, as is every widget below
    UITable* m_pTable = nullptr;
    CCMenuSortButton* m_pSort = nullptr;
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuClickButton* m_pRechoose = nullptr;
    CCMenuClickButton* m_pSell = nullptr;
    CCMenuAnime* m_pPicture[4] = {};  // number back, money, amount and capacity words
    CCLabelAtlasNumber* m_pMoney = nullptr;
    CCLabelAtlasNDM* m_pAmount = nullptr;
    CCLabelAtlasNDM* m_pCapacity = nullptr;
    CCMenuClickButton* m_pAuto = nullptr;
    CCMenuAnime* m_pSuccess = nullptr;
    CCGeneralInfoPopup* m_pCard = nullptr;
    CCWarnInfoPopup* m_pAutoPopup = nullptr;
    CCWarnInfoPopup* m_pFailPopup = nullptr;
};

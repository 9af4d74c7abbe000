// The smelt screen ("GENERAL_SMELT"): up to four star-4 fighting generals in four slots are smelted for
// soul, crystal, medicine and money (command 61). The yield shown before the answer is a preview; after a
// success the player's values are the totals the answer carries. Slots hold bag ids, looked up in the bag
// at each use, so a general that left the bag simply drops out of its slot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCAnimeEx;
class CCGeneralHeadButton;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnSelectButton;
class CCWarnInfoPopup;
class CItemIcon;
struct SUserGeneralInfo;

// What smelting a list of generals yields, with running totals as the preview computes them.
struct SSmeltYield {
    int soul = 0;
    int crystal = 0;
    int medicine = 0;
    int money = 0;
};

class CCSmeltMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SMELT";
    static constexpr uint16_t kSmeltCommand = 61;
    static constexpr int kSlots = 4;
    static constexpr int kSmeltStar = 4;          // the only star the automatic choice takes
    static constexpr uint32_t kRefreshMask = 15;  // base values
    enum EIcon { kIconSoul, kIconCrystal, kIconMedicine, kIconMoney, kIconCount };

    static CCSmeltMenu* create(MenuManger* manager);
    ~CCSmeltMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // a slot: opens the smelt bag
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Puts a general into the first empty slot (nothing when all four are filled or it is slotted
    // already); null empties all four.
    void SetSelectedGeneralInfo(SUserGeneralInfo* general);
    void Update();  // the preview
    // Every candidate, weakest first; the auto-choice popup when there is none, else the slots take the
    // first four.
    void GetAutoGeneral(std::vector<SUserGeneralInfo*>& out);
    static bool SortAutoSelected(const SUserGeneralInfo* a, const SUserGeneralInfo* b);
    static bool IsAutoCandidate(const SUserGeneralInfo* general);
    void SendSmeltGeneral();
    void RecvSmeltGeneral(SocketPacket* packet);
    void ShowFlash();
    void HideAni() { Update(); }

    // The yield of these generals, in this order: soul, crystal and medicine summed, and after each
    // general money = int(money + float(total exp / 3 + medicine x 20 + soul x 100) x 0.8) with the
    // running medicine and soul.
    static SSmeltYield Preview(const std::vector<const SUserGeneralInfo*>& generals);

    std::vector<unsigned int> GetSlots() const;  // the filled slots' bag ids, slot 0 first
    const SSmeltYield& GetYield() const { return m_yield; }
    CCMenuClickButton* GetSmeltButton() const { return m_pSmelt; }
    CCMenuClickButton* GetAutoButton() const { return m_pAuto; }
    CCMenuClickButton* GetShopButton() const { return m_pShop; }
    CCMenuOnSelectButton* GetSlotButton(int slot) const;
    CCMenuAnime* GetAddMark(int slot) const;
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCWarnInfoPopup* GetStatusPopup() const { return m_pStatusPopup; }
    CCWarnInfoPopup* GetAutoPopup() const { return m_pAutoPopup; }
    CCWarnInfoPopup* GetErrorPopup() const { return m_pErrorPopup; }

protected:
    CCSmeltMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void OnShow();
    void OnHide();
    // The slots' generals still in the bag, gaps closed.
    std::vector<SUserGeneralInfo*> Filled();
    void ShowStatus(const char* title, const char* text);

    unsigned int m_unSlot[kSlots] = {};  // bag ids; 0 empty
    SSmeltYield m_yield;
    CCMenuClickButton* m_pReturn = nullptr;  // owned, as is every widget below (the title is the base's)
    CCMenuAnime* m_pBack = nullptr;
    CCMenuClickButton* m_pShop = nullptr;
    CCMenuClickButton* m_pAuto = nullptr;
    CCMenuClickButton* m_pSmelt = nullptr;
    CCMenuAnime* m_pFlash = nullptr;
    CCMenuAnime* m_pPanel = nullptr;
    CItemIcon* m_pIcon[kIconCount] = {};
    CCMenuAnime* m_pFace[kSlots] = {};
    CCMenuOnSelectButton* m_pSlotButton[kSlots] = {};
    CCGeneralHeadButton* m_pHead[kSlots] = {};
    CCMenuAnime* m_pAdd[kSlots] = {};
    CCAnimeEx* m_pSlotFlash[kSlots] = {};
    CCWarnInfoPopup* m_pStatusPopup = nullptr;
    CCWarnInfoPopup* m_pAutoPopup = nullptr;
    CCWarnInfoPopup* m_pErrorPopup = nullptr;
    bool m_bShown = false;
};

// The partners ("MENU_PARTNER"): page by page one member of the current team with its bonds, each bright
// when a partner or another team member completes it and grey otherwise, and the six partner slots. A slot
// press opens the partner picker ("MENU_PARTNER_BAG"); a choice or a removal is sent at once (command 76).
#pragma once
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCFontShadowEx;
class CCGeneralDischargePopup;
class CCMenuAnime;
class CCMenuClickButton;
class CCStrengthenEmptyButton;

class CCPartnerMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "MENU_PARTNER";
    static constexpr uint16_t kChangePartnerCommand = 76;
    static constexpr int kPartnerSlots = 6;
    static constexpr int kBondLabels = 6;
    static constexpr int kPages = 5;
    static engine::Color3B Bright;
    static engine::Color3B Grey;

    static CCPartnerMenu* create(MenuManger* manager);
    ~CCPartnerMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void GotoPage(int page);
    void UpdataPage();
    void UpdateText(int index);
    void ClearText();
    // Writes label 5 - index; an index outside the six labels writes nothing.
    void SetText(const char* text, int index, const engine::Color3B& colour);
    static std::string GetBuffTypeStr(int type);
    bool FindGenerals(void* sender);  // a slot's touch: it becomes the selected slot
    void ChangeGeneral(unsigned int bagId);
    void SendChangePartner();
    void RecvChangePartner(SocketPacket* packet);
    // A slot press (to the picker) and the removal of the selected slot's partner.
    void OnSlot(int slot);
    void OnRemoveSelected();

    int GetPage() const { return m_nPage; }
    int GetSelectIndex() const { return m_nSelectIndex; }
    void SetSelectIndex(int slot) { m_nSelectIndex = slot; }
    unsigned int GetSendingId() const { return m_unSendingId; }
    unsigned int GetSlotBagId(int slot) const;
    const std::string& GetBondText(int label) const;
    bool IsBondBright(int label) const;
    const std::string& GetGeneralName() const { return m_strName; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }
    CCMenuClickButton* GetNextPage() const { return m_pNextPage; }
    CCStrengthenEmptyButton* GetSlot(int slot) const;
    CCGeneralDischargePopup* GetRemoveBox() const { return m_pRemoveBox; }

protected:
    CCPartnerMenu() : m_warnings(this) { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void OnShow();
    void OnHide();
    void ShowParts(bool shown);
    int SlotOf(const void* sender) const;  // a slot or the head it shows

    int m_nPage = 1;
    int m_nSelectIndex = 0;
    unsigned int m_unSendingId = 0;
    std::string m_strName;
    unsigned int m_unSlotBagId[kPartnerSlots] = {};
    std::string m_strBond[kBondLabels];
    bool m_bBright[kBondLabels] = {};
    CCStrengthenEmptyButton* m_pSlot[kPartnerSlots] = {};  // owned; they show generals of the bag
    CCFontShadowEx* m_pExplain[kBondLabels] = {};          // owned
    CCFontShadowEx* m_pNameLabel = nullptr;                // owned
    CCMenuAnime* m_pBack = nullptr;                        // owned: the bond panel
    CCMenuAnime* m_pPagePicture = nullptr;                 // owned
    CCMenuClickButton* m_pPrePage = nullptr;               // owned
    CCMenuClickButton* m_pNextPage = nullptr;              // owned
    CCMenuClickButton* m_pReturn = nullptr;                // owned
    CCMenuClickButton* m_pGotoTeam = nullptr;              // owned
    CCGeneralDischargePopup* m_pRemoveBox = nullptr;       // owned: the held slot's card, select removes
    CCMenuWarnings m_warnings;                             // the send warning and the answer warnings
};

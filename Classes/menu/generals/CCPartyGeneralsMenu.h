// The team editor of the party ("PARTY_GENERAL"): the five slots of the current team with the team's HP
// total and fight power. Edits go straight into the model's teams, remembered in a snapshot taken when an
// edit starts; leaving by the save or partner button sends them (command 8), leaving any other way rolls
// them back. A slot press opens the picker ("GENERAL_TEAM"), which hands its choice back to ChangeGeneral.
// Slots hold bag ids only: the generals are looked up in the bag at each use.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCEmptyButtonBegineCB;
class CCFontShadowEx;
class CCGeneralDischargePopup;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuClickButton;
class CCMenuAnime;
class CCWarnInfoPopup;

class CCPartyGeneralsMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "PARTY_GENERAL";
    static constexpr uint16_t kChangeTeamCommand = 8;
    static constexpr int kSlots = 5;
    static constexpr int kLockPictures = 2;  // over the fourth and fifth slots
    // How GoOut leaves: to the picker, after the server's answer, or by saving (when changed).
    enum MenuState { kToPicker = 0, kAnswered = 1, kLeave = 2 };

    static CCPartyGeneralsMenu* create(MenuManger* manager);
    ~CCPartyGeneralsMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void InitInfo();  // the snapshot: the current index and the first five ids of every team
    void GoBack();    // the snapshot back into the model
    void UpdateInfo();
    void UpdateLockGird();
    void ChangeGeneral(unsigned int bagId);
    void SendChangeTeam();
    void RecvChangeTeam(SocketPacket* packet);
    void GoOut(const std::string& target, int state);
    bool IsMainGeneral(unsigned int bagId) const;
    // The open slot whose head was touched becomes the selected slot; false for any other sender.
    bool FindGenerals(void* sender);
    void FindGeneralsCmd(void* sender) { FindGenerals(sender); }
    void beginCallBack(void* sender);
    void endCallBack(void* sender);
    static const char* GetLockLev(int n);
    void ChangeTeamNum(void*) {}

    // The save and partner buttons, and the remove card's select.
    void OnSave() { GoOut("PARTY", kLeave); }
    void OnPartner();
    void OnRemoveSelected();

    // For the picker: the selected slot and what it holds, the returning flag.
    int GetSelectIndex() const { return m_nSelectIndex; }
    void SetSelectIndex(int index) { m_nSelectIndex = index; }
    unsigned int GetSelectedBagId() const;  // 0 when no slot or an empty one is selected
    void SetReturning(bool returning) { m_bReturning = returning; }
    bool IsReturning() const { return m_bReturning; }

    bool IsChanged() const { return m_bChanged; }
    bool IsRefused() const { return m_bRefused; }
    bool IsGoingToPicker() const { return m_bGotoPicker; }
    int GetLockCount() const { return m_nLockCount; }
    int GetHpTotal() const { return m_nHpTotal; }
    int GetFightPower() const { return m_nFightPower; }
    float GetHpBonus() const { return m_fHpBonus; }
    unsigned int GetSlotBagId(int slot) const;  // the general a slot shows, 0 for none
    bool IsSlotOpen(int slot) const;            // shown and not locked
    bool IsLockShown(int lock) const;
    CCWarnInfoPopup* GetWarning() const { return m_pWarning; }
    CCGeneralDischargePopup* GetRemoveBox() const { return m_pRemoveBox; }
    CCGeneralHeadButton* GetHead(int slot) const;
    CCEmptyButtonBegineCB* GetLockTouch(int lock) const;
    bool IsUnlockShown(int lock) const;

protected:
    CCPartyGeneralsMenu() : m_warnings(this) { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void OnShow();
    void OnHide();
    void ShowParts(bool shown);  // every node but the slots and the locks
    void ShowLocks(int locked);  // the last `locked` lock pictures with their touch areas
    // The current team of the model, or null when the index is outside the list of teams.
    std::vector<unsigned int>* CurrentTeam() const;
    int SlotOf(const void* sender) const;

    // The snapshot.
    uint8_t m_bySnapCurrent = 0;
    std::vector<std::vector<unsigned int>> m_vecSnapTeams;
    int m_nLockCount = 0;
    int m_nSelectIndex = -1;
    bool m_bChanged = false;
    bool m_bGotoPicker = false;
    bool m_bReturnPartner = false;
    bool m_bRefused = false;
    bool m_bReturning = false;  // the picker hands back a choice
    unsigned int m_unSlotBagId[kSlots] = {};
    bool m_bSlotShown[kSlots] = {};
    bool m_bLockShown[kLockPictures] = {};
    int m_nHpTotal = 0;
    int m_nFightPower = 0;
    float m_fHpBonus = 0;

    CCGeneralHeadButton* m_pHead[kSlots] = {};                // owned; they show generals of the bag
    CCMenuAnime* m_pLock[kLockPictures] = {};                 // owned
    CCEmptyButtonBegineCB* m_pLockTouch[kLockPictures] = {};  // keyed children of the locks
    CCMenuAnime* m_pUnlock[kLockPictures] = {};               // owned
    CCMenuClickButton* m_pSave = nullptr;                     // owned
    CCMenuClickButton* m_pPartner = nullptr;                  // owned
    CCMenuAnime* m_pHpBack = nullptr;                         // owned
    CCFontShadowEx* m_pHpLabel = nullptr;                     // keyed child of the HP back
    CCMenuAnime* m_pFightBack = nullptr;                      // owned
    CCLabelAtlasNumber* m_pPowerLabel = nullptr;              // keyed child of the power back
    CCMenuAnime* m_pLeader = nullptr;                         // owned
    CCWarnInfoPopup* m_pWarning = nullptr;                    // owned: a pick broke the duel-id rule
    CCGeneralDischargePopup* m_pRemoveBox = nullptr;          // owned: the held slot's card, select removes
    CCMenuWarnings m_warnings;
};

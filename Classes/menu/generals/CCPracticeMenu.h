// The practice screen, registered under "GENERAL_PRACTICE": one request (62) raises the chosen general's
// skill level by one step for medicine and money, whose costs come from the general's two per-level lists.
// The general is kept by bag id, so a bag refresh while the screen is open leaves nothing dangling; after a
// success the money and the medicine are the totals the server answered, never a client-side subtraction.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCEmptyChangeMenuButton;
class CCFontShadowEx;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CItemIcon;
class UITable;
struct SUserGeneralInfo;

class CCPracticeMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_PRACTICE";
    static constexpr const char* kBagMenuId = "GENERAL_PRACTICE_BAG";
    static constexpr uint16_t kCommand = 62;
    static constexpr int kMaxSkillLevel = 20;
    static constexpr uint32_t kTimeOutMask = 15;
    static constexpr const char* kReturnMenu = "PARTY";
    static constexpr int kTab = 3;

    // The next step's cost; an index past the end of a list costs 0 of it.
    struct SCost {
        int medicine = 0;
        int money = 0;
    };

    static CCPracticeMenu* create(MenuManger* manager);
    CCPracticeMenu() : m_warnings(this) { m_strMenuId = kMenuId; }
    ~CCPracticeMenu() override;

    static SCost StepCost(const SUserGeneralInfo& general);
    static bool IsAtMax(const SUserGeneralInfo& general);
    // Below the maximum and medicine enough (money is the server's to check).
    static bool CanPractise(const SUserGeneralInfo& general, double medicine);
    // The gains of reaching `level`: for each "%s" of the template in order, the k-th base plus n times the
    // k-th step (single precision, integer part) at n = level minus the same at level - 1, appended as
    // decimal text when above 0.
    static std::string GainsText(const std::string& explainTemplate, const std::string& bases,
                                 const std::string& steps, int level);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // the general button or the head: the practice bag
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The general a general card or the picker hands over; kept by bag id (null empties it).
    void SetSelectedGeneralInfo(SUserGeneralInfo* general);
    SUserGeneralInfo* GetSelectedGeneralInfo() const;  // null when none or no longer in the bag
    int GetBagId() const { return m_nBagId; }
    // Fills the screen's state from the chosen general.
    void Update();
    // The practice button: sends 62 only while the step is possible.
    void OnPracticeButton();
    void SendPracticeGeneral();

    // What the screen shows.
    const SCost& GetCost() const { return m_cost; }
    bool IsCanPractise() const { return m_bCanPractise; }
    bool IsMaxShown() const { return m_bMaxShown; }
    bool IsMedicineShort() const { return m_bMedicineShort; }  // the owned medicine in red
    const std::string& GetSkillInfo() const { return m_strSkillInfo; }
    const std::string& GetLevelText(int i) const { return m_strLevel[i == 0 ? 0 : 1]; }
    const std::vector<std::string>& GetRisingTexts() const { return m_vecRisingText; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    UITable* GetTable() const { return m_pTable; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    CCMenuClickButton* GetPracticeButton() const { return m_pPracticeButton; }
    bool IsShown() const { return m_bShown; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCMenuAnime* GetPicture(const std::string& key) const;  // a picture of the panel by its key
    CCGeneralHeadButton* GetHead() const { return m_pHead; }
    CCLabelAtlasNumber* GetGoldLabel() const { return m_pGold; }
    CItemIcon* GetMedicineIcon() const { return m_pMedicine; }
    CCFontShadowEx* GetSkillNameText() const { return m_pSkillName; }
    CCFontShadowEx* GetSkillInfoText() const { return m_pSkillInfo; }
    CCFontShadowEx* GetLevelLabel(int i) const { return m_pLevel[i == 0 ? 0 : 1]; }

private:
    void InitWidgets();
    // Shows the screen's widgets and fills them from the chosen general.
    void OnShow();
    void OnHide();
    void ShowWidgets();
    void RecvPracticeGeneral(SocketPacket* packet);
    void ShowFlash();
    void callFunc_AnimeOver();

    int m_nBagId = 0;  // 0: none
    SCost m_cost;
    bool m_bCanPractise = false;
    bool m_bMaxShown = false;
    bool m_bMedicineShort = false;
    std::string m_strSkillInfo;
    std::string m_strLevel[2];
    std::vector<std::string> m_vecRisingText;
    CCMenuWarnings m_warnings;
    UITable* m_pTable = nullptr;             // owned
    CCMenuClickButton* m_pReturn = nullptr;  // owned
    CCMenuAnime* m_pFlash = nullptr;         // owned
    CCMenuAnime* m_pBack = nullptr;          // owned
    CCMenuAnime* m_pPanel = nullptr;         // owned; every widget below is its keyed child
    CCMenuClickButton* m_pPracticeButton = nullptr;
    CCEmptyChangeMenuButton* m_pGeneralButton = nullptr;
    CCGeneralHeadButton* m_pHead = nullptr;
    CCLabelAtlasNumber* m_pGold = nullptr;
    CItemIcon* m_pMedicine = nullptr;
    CCFontShadowEx* m_pSkillName = nullptr;
    CCFontShadowEx* m_pSkillInfo = nullptr;
    CCFontShadowEx* m_pLevel[2] = {};
    bool m_bShown = false;
};

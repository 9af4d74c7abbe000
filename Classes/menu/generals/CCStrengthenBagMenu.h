// The material bag of the strengthen screen, registered under "GENERAL_STRENGTHEN_BAG": the generals that
// stand in no team, are not partners and are not the target; a touch chooses or un-chooses one (never a
// locked one, never a seventh). OK hands the choice to the strengthen screen; back and re-choose drop it.
#pragma once
#include <vector>

#include "menu/generals/CCTrainingPickerMenu.h"

class CCLabelAtlasNDM;
class CCLabelAtlasNumber;
class CCStrengthenMenu;

class CCStrengthenBagMenu : public CCTrainingPickerMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_STRENGTHEN_BAG";
    static CCStrengthenBagMenu* create(MenuManger* manager);
    ~CCStrengthenBagMenu() override;

    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;
    bool IsOffered(const SUserGeneralInfo& general) const override;
    void OnPick(SUserGeneralInfo* general) override;

    // The working choice: bag ids in the order chosen.
    const std::vector<int>& GetWorking() const { return m_vecWorking; }
    int GetExpSum() const;  // the feeding exp of the working choice, each truncated
    void OnClear();         // the re-choose button
    void OnOk();            // the OK button: the working choice becomes the screen's materials
    CCMenuClickButton* GetOkButton() const { return m_pOk; }
    CCMenuClickButton* GetRechooseButton() const { return m_pRechoose; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCLabelAtlasNumber* GetExpLabel() const { return m_pExp; }
    CCLabelAtlasNDM* GetAmountLabel() const { return m_pAmount; }  // chosen of six
    CCLabelAtlasNDM* GetCapacityLabel() const { return m_pCapacity; }

private:
    CCStrengthenBagMenu();
    void InitButtons();
    void UpdateMarks();
    void UpdateLabels();

    std::vector<int> m_vecWorking;
    CCMenuClickButton* m_pOk = nullptr;        // owned
    CCMenuClickButton* m_pRechoose = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;           // owned; the pictures and labels are its keyed children
    CCLabelAtlasNumber* m_pExp = nullptr;
    CCLabelAtlasNDM* m_pAmount = nullptr;
    CCLabelAtlasNDM* m_pCapacity = nullptr;
};

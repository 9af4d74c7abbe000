// The base of the training screens' pickers: the shared bag in the chosen sort with only the generals the
// picker offers, a touch on one of them picks it, a long touch opens its general card, and the back button
// returns to the picker's screen. Generals are kept by bag id; a bag refresh leaves nothing dangling.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCGeneralInfoPopup;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuSortButton;
struct SUserGeneralInfo;

class CCTrainingPickerMenu : public CCGameMenu {
public:
    static constexpr int kSortCount = 6;

    ~CCTrainingPickerMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;

    void ShowList(int sort);
    // The bag ids shown, in list order.
    const std::vector<unsigned int>& GetList() const { return m_vecList; }
    // A touch on a general of the list (what a grid button's release does).
    void OnTouchGeneral(unsigned int bagId);
    CCGeneralInfoPopup* GetCard() const { return m_pCard; }
    CCMenuSortButton* GetSortButton() const { return m_pSort; }
    CCMenuAnime* GetPaper() const { return m_pPaper; }
    CCLabelAtlasNDM* GetCountLabel() const { return m_pCount; }  // generals in the bag of its capacity

    // Whether the picker offers the general.
    virtual bool IsOffered(const SUserGeneralInfo& general) const = 0;
    // A touched general of the list.
    virtual void OnPick(SUserGeneralInfo* general) = 0;

protected:
    CCTrainingPickerMenu(const char* menuId, const char* screenId, const char* keyPrefix);
    // The title picture, the back button to the screen, the sort button and the general card.
    void InitPicker(MenuManger* manager, const std::string& titleSheet, const std::string& titleFrame);
    // The paper under the title with the bag's count label "BagTagNum", shown while the picker is.
    void InitPaper(const std::string& key);
    template <class T>
    T* MenuOf(const char* id) const {
        return dynamic_cast<T*>(MenuById(id));
    }
    CCGameMenu* MenuById(const char* id) const;  // null without the manager or the menu

    std::string m_strScreenId;
    std::string m_strKeyPrefix;
    std::vector<unsigned int> m_vecList;
    CCMenuAnime* m_pTitlePicture = nullptr;  // owned
    CCMenuClickButton* m_pReturn = nullptr;  // owned
    CCMenuSortButton* m_pSort = nullptr;     // owned
    CCGeneralInfoPopup* m_pCard = nullptr;   // owned
    CCMenuAnime* m_pPaper = nullptr;         // owned, with the count label as its keyed child
    CCLabelAtlasNDM* m_pCount = nullptr;
};

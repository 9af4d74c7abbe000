// The portrait of a bag place: a head of type 1 with the marks of the bag screens (in use, chosen, locked,
// assist) that lives in the shared scrolling list: its touches also go to the list, and a drag of the list
// never counts as a release on it.
#pragma once
#include <map>

#include "menu/cards/CCGeneralHeadButton.h"

class CCMenuButtonList;

class CCGeneralGridButton : public CCGeneralHeadButton {
public:
    static CCGeneralGridButton* create(CCGameLayer* layer);  // null when Init fails
    bool Init(CCGameLayer* layer);

    void SetGeneral(SUserGeneralInfo* general);
    void OnUse();
    void OnNonuse();
    void OnChoose(bool chosen);
    void OnLock();
    void OnAssist(int bagType);  // 2 the experience mark, 4 the gold mark, any other nothing
    void OnFightNum(int n);

    void SetParentList(CCMenuButtonList* list) { m_pParentList = list; }
    CCMenuButtonList* GetParentList() const { return m_pParentList; }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    void OnShow() override;
    void OnHide() override;
    void OnEmpty() override;

    bool IsUse() const { return m_bUse; }
    bool IsChoose() const { return m_bChoose; }
    bool IsAssistShown() const { return m_bAssist; }
    int GetFightNum() const { return m_nFightNum; }
    CCMenuAnime* GetTickOff() const { return m_pTickOff; }
    CCMenuAnime* GetChoose() const { return m_pChooseIcon; }
    CCMenuAnime* GetLockIcon() const { return m_pLockIcon; }
    CCMenuAnime* GetAssistIcon() const { return m_pAssistIcon; }

    // The look waits for the next show: bound or emptied while hidden.
    bool IsLookPending() const { return m_bLookPending; }

private:
    void GeneralLook(SUserGeneralInfo* general);
    void EmptyLook();
    void BuildLook();

    CCMenuAnime* m_pTickOff = nullptr;     // child of the selection frame
    CCMenuAnime* m_pChooseIcon = nullptr;  // child of the selection frame
    CCMenuAnime* m_pLockIcon = nullptr;
    CCMenuAnime* m_pAssistIcon = nullptr;
    bool m_bUse = false;
    bool m_bChoose = false;
    int m_nFightNum = 0;
    bool m_bAssist = false;
    std::map<int, const char*> m_mapAssist;
    CCMenuButtonList* m_pParentList = nullptr;
    bool m_bMoved = false;
    bool m_bLookPending = false;
    bool m_bPartsHidden = false;  // hidden in full since it was last shown
};

// The top-three duel ranking: three crown slots for the first entries of the model's rank list, the first
// entry's mark, and a close area over the whole window that reports to the owner menu. No screen opens it.
#pragma once
#include <string>

#include "menu/CCGamePopupMenu.h"

class CCEmptyButtonCB;
class CCFontShadowEx;
class CCGameLayer;
class CCLabelAtlasEx;
class CCMenuAnime;

class CCGameRankPopUp : public CCGamePopupMenu {
public:
    static constexpr int kSlotCount = 3;

    static CCGameRankPopUp* Create(CCGameMenu* owner);
    ~CCGameRankPopUp() override;

    void FixedUpdate() override {}
    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override { OnHide(); }
    void OnDrawRect() override {}
    void OnEnded(void* sender) override;
    void OnShow();
    void OnHide();
    void SetRankInfo() {}
    void OnClose(CCEmptyButtonCB* sender) { OnEnded(sender); }

    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCMenuAnime* GetTop() const { return m_pTop; }
    // The slot's picture (the leading general's head or the empty avatar frame); null for a slot out of
    // range.
    CCMenuAnime* GetHead(int slot) const { return InSlot(slot) ? m_slot[slot].head : nullptr; }
    CCMenuAnime* GetCrown(int slot) const { return InSlot(slot) ? m_slot[slot].crown : nullptr; }
    CCLabelAtlasEx* GetLevel(int slot) const { return InSlot(slot) ? m_slot[slot].level : nullptr; }
    CCFontShadowEx* GetName(int slot) const { return InSlot(slot) ? m_slot[slot].name : nullptr; }
    CCFontShadowEx* GetMark() const { return m_pMark; }
    CCEmptyButtonCB* GetCloseBack() const { return m_pClose; }

private:
    struct SSlot {
        CCMenuAnime* head = nullptr;  // child of the panel; the rest are its children
        CCMenuAnime* crown = nullptr;
        CCLabelAtlasEx* level = nullptr;
        CCFontShadowEx* name = nullptr;
    };
    static bool InSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    bool initWith(CCGameMenu* owner);
    void BuildSlot(int slot, CCGameLayer* layer);

    CCMenuAnime* m_pPanel = nullptr;  // owned, with the rest
    CCMenuAnime* m_pTop = nullptr;
    SSlot m_slot[kSlotCount];
    CCFontShadowEx* m_pMark = nullptr;
    CCEmptyButtonCB* m_pClose = nullptr;  // owned: "CloseBack", over the whole window
};

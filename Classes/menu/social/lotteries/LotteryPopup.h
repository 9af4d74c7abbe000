// The premium draw's choice box over the lottery hub: once (with its price or "free" picture) or ten
// times, with the count of premium draws that still bring a special general. A touch outside closes it.
#pragma once
#include "menu/CCGamePopupMenu.h"

class CCEmptyButtonCB;
class CCGameLayer;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuOnEndedButton;

class LotteryPopup : public CCGamePopupMenu {
public:
    static LotteryPopup* create(CCGameMenu* owner, CCGameLayer* layer);
    ~LotteryPopup() override;

    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}

    // The once price picture: "DrawFree.png" when free, else "DrawPrice.png".
    void updateOnceLottery(bool free);
    // A count above 0 shows the first caption and the number, 0 the second caption alone.
    void updateGodGeneral();

    bool IsShown() const { return m_bShown; }
    bool IsOnceFree() const { return m_bFree; }
    CCMenuOnEndedButton* GetOnceButton() const { return m_pOnce; }
    CCMenuOnEndedButton* GetTenButton() const { return m_pTen; }
    CCEmptyButtonCB* GetBlocker() const { return m_pBlocker; }
    CCLabelAtlasNumber* GetCount() const { return m_pCount; }
    CCMenuAnime* GetCaption() const { return m_pCaption; }

private:
    LotteryPopup() = default;
    bool Init(CCGameMenu* owner, CCGameLayer* layer);
    void OnBlocker(CCEmptyButtonCB* sender);

    bool m_bShown = false;
    bool m_bFree = false;
    CCEmptyButtonCB* m_pBlocker = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;        // owned, with the children below
    CCMenuOnEndedButton* m_pOnce = nullptr;
    CCMenuOnEndedButton* m_pTen = nullptr;
    CCLabelAtlasNumber* m_pCount = nullptr;
    CCMenuAnime* m_pPrice = nullptr;
    CCMenuAnime* m_pCaption = nullptr;
};

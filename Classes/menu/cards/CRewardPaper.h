// The reward card of the reward lists: a title, up to four reward icons (generals, fragments or items), a
// claim button reporting to the owner's OnSelect, a "got" mark, and a close button the treasure box uses.
#pragma once
#include <string>

#include "menu/lists/CCPaperStageButton.h"

class CCFontShadowEx;
class CCGameMenu;
class CCMenuOnEndedButton;
class CCMenuOnSelectButton;

class CRewardPaper : public CCPaperStageButton {
public:
    enum RewardState { kNoClaim = 0, kClaimGray = 1, kClaimActive = 2, kClaimed = 3 };
    static constexpr int kMaxIcon = 4;
    static constexpr int kTypeGeneral = 0;
    static constexpr int kTypeFragment = 10;

    static CRewardPaper* create(CCGameMenu* owner, const std::string& sheet, const std::string& frame,
                                CCGameLayer* layer);
    bool Init(CCGameMenu* owner, const std::string& sheet, const std::string& frame, CCGameLayer* layer,
              bool touchable);

    void SetTitle(const std::string& text);
    void SetState(int state);
    int GetState() const { return m_nState; }
    CCMenuOnSelectButton* GetButton() const;  // the claim button in states 1 and 2, else null
    void ClearIcon();
    // Type 0 a general id, type 10 "fragment id*count", any other an item of that type with the count.
    // A cell that cannot be read is skipped with a log line.
    void AddIcon(int type, const std::string& text);
    void AddGeneral(const std::string& id);
    void AddChip(const std::string& id, int count);
    void AddItem(const std::string& type, int count);
    void SetCloseShown(bool shown) { m_bCloseShown = shown; }

    void OnShow() override;
    void OnHide() override;
    void OnEnded() override;

    int GetIconCount() const { return m_nIconCount; }
    CCMenuAnime* GetIcon(int i) const { return i >= 0 && i < m_nIconCount ? m_pIcon[i] : nullptr; }
    CCFontShadowEx* GetTitle() const { return m_pTitle; }
    CCMenuAnime* GetGot() const { return m_pGot; }
    CCMenuOnSelectButton* GetClaimButton() const { return m_pGetButton; }
    CCMenuOnEndedButton* GetCloseButton() const { return m_pClose; }

private:
    void ShowGet();
    void Place(CCMenuAnime* icon);  // the next icon place; a null icon is a placeholder picture

    CCGameMenu* m_pOwner = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    CCFontShadowEx* m_pTitle = nullptr;  // this and the rest: keyed children, deleted with the card
    CCMenuOnSelectButton* m_pGetButton = nullptr;
    CCMenuAnime* m_pGot = nullptr;
    CCMenuOnEndedButton* m_pClose = nullptr;
    bool m_bCloseShown = false;
    CCMenuAnime* m_pIcon[kMaxIcon] = {};
    int m_nIconCount = 0;
    engine::Point m_iconPos[kMaxIcon];
    int m_nState = kNoClaim;
};

// The star-reward box of a campaign chapter: a reward card with the chapter's star rewards, the stars won
// out of the chapter's maximum and a claim button active once every star is won and the reward not taken.
// Its buttons report to the owner menu.
#pragma once
#include "menu/CCGamePopupMenu.h"
#include "menu/campaign/SBigMapLevInfo.h"

class CCFontShadowEx;
class CCMenuAnime;
class CCMenuOnEndedButton;
class CRewardPaper;

class CCBigStageReward : public CCGamePopupMenu {
public:
    static CCBigStageReward* create(CCGameMenu* owner);
    ~CCBigStageReward() override;

    void SetStageInfo(const SBigMapLevInfo& chapter);
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}

    const SBigMapLevInfo& GetStageInfo() const { return m_stage; }
    CRewardPaper* GetPaper() const { return m_pPaper; }
    CCMenuOnEndedButton* GetCloseButton() const { return m_pClose; }
    CCFontShadowEx* GetStarCount() const { return m_pStarCount; }

private:
    bool Init(CCGameMenu* owner);

    SBigMapLevInfo m_stage;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CRewardPaper* m_pPaper = nullptr;    // owned, with the parts below
    CCMenuOnEndedButton* m_pClose = nullptr;
    CCMenuAnime* m_pStar = nullptr;
    CCFontShadowEx* m_pStarCount = nullptr;
};

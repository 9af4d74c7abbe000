/*
 * Builds the box once in Init, fills it for a chapter in SetStageInfo and switches its parts in
 * OnMoveIn and OnMoveOut. The star picture and the star count hang on the card as keyed children,
 * so their places are worked out from the card's size. The reward icons come from the chapter
 * passed in, while the stars won and the taken flag come from the player's record in GameInfo.
 */
#include "menu/popups/CCBigStageReward.h"

#include <cstdio>

#include "engine/Director.h"
#include "foundation/LanguageFormat.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;
using popup_parts::Show;

// Init's result is not looked at: a box whose card could not be made is still returned, with
// GetPaper null.
CCBigStageReward* CCBigStageReward::create(CCGameMenu* owner) {
    auto* box = new CCBigStageReward();
    box->Init(owner);
    return box;
}

// Star, count and close button are parts of the card, so deleting them here too would free them
// twice.
CCBigStageReward::~CCBigStageReward() {
    delete m_pPaper;
    delete m_pBackdrop;
}

bool CCBigStageReward::Init(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pPaper = CRewardPaper::create(owner, "FrameStage", "StageRewardPanel.png", layer);
    if (!m_pPaper) return false;
    m_pPaper->SetPosition(win.width / 2, win.height / 2);
    m_pPaper->SetZOrder(3);
    AddPopupChild("PaperBack", m_pPaper);
    const float h = m_pPaper->GetHeight() / 0.85f;  // the picture height: the card takes 0.85 of it
    // The card's close button ("Close_RewardButton" at 0.45 w, 0.32 h) reports to the owner's OnEnded.
    m_pPaper->SetCloseShown(true);
    m_pClose = m_pPaper->GetCloseButton();
    m_pStar = Keep(m_pPaper, "Close_RewardStar",
                   CCMenuAnime::create("FrameStage", "FrameStagePaperStar.png", layer, false));
    if (m_pStar) {
        m_pStar->SetLocalPos(0, 0.39f * h);
        m_pStar->SetLocalZOrder(1);
    }
    m_pStarCount =
        Keep(m_pPaper, "StageStarCount",
             popup_parts::MakeLabel("", 30, engine::Size(210, 30), engine::Color3B(255, 255, 255), layer));
    if (m_pStarCount) {
        m_pStarCount->SetHorizontalAlignment(0);
        m_pStarCount->SetShadow(engine::Color3B(0, 0, 0), 2, 1.5f);
        // Starts from the star's right side: a star 60 wide at x 0 gives 30.06, so the label sits
        // at 141.06.
        const float sx = m_pStar ? m_pStar->GetLocalPositionX() + 0.501f * m_pStar->GetWidth() : 0;
        m_pStarCount->SetLocalPos(sx + 111, 0.39f * h);
        m_pStarCount->SetLocalZOrder(1);
    }
    OnMoveOut();
    return true;
}

void CCBigStageReward::SetStageInfo(const SBigMapLevInfo& chapter) {
    if (!m_pPaper) return;
    // Icons are added one by one below, so the last chapter's must go first or they would pile up.
    m_pPaper->ClearIcon();
    m_stage = chapter;
    for (const SRewardItemInfo& reward : chapter.m_vecStarReward)
        m_pPaper->AddIcon(reward.m_byType, reward.m_strId);
    m_pPaper->SetTitle(
        LanguageFormat::FormatKey("RewardStageTitle_01", {std::to_string(chapter.m_nMaxStar)}));
    const SUserBigMapInfo* record = GameInfo::s_gameInfo.FindBigMapInfo(chapter.m_strId);
    if (!record) {
        m_pPaper->SetState(CRewardPaper::kClaimGray);
        return;
    }
    char stars[32];
    std::snprintf(stars, sizeof stars, "%d/%d", record->m_byState, chapter.m_nMaxStar);
    if (m_pStarCount) m_pStarCount->SetString(stars);
    // The test above zero keeps a chapter with a maximum of 0 from being claimable at 0 stars.
    // With a maximum of 30, a record of 30 not yet taken is active and one of 29 is gray.
    const bool claimable =
        record->m_byState > 0 && record->m_byState >= chapter.m_nMaxStar && !record->m_byReward;
    m_pPaper->SetState(claimable ? CRewardPaper::kClaimActive : CRewardPaper::kClaimGray);
}

void CCBigStageReward::OnMoveIn() {
    Show(m_pPaper, true);
    Show(m_pClose, true);
    Show(m_pBackdrop, true);
    Show(m_pStarCount, true);
    Show(m_pStar, true);
}

void CCBigStageReward::OnMoveOut() {
    Show(m_pPaper, false);
    Show(m_pClose, false);
    Show(m_pBackdrop, false);
    Show(m_pStarCount, false);
    Show(m_pStar, false);
}

/*
 * Turns a touch on a skill picture into either a launch or a description, chosen at the press and
 * finished at the release. m_sTouchState carries the choice from one callback to the next, and
 * both ways of ending a touch return it to idle.
 */
#include "CCBattleSkill.h"

#include "battle/BattleManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"

CCBattleSkill* CCBattleSkill::Create(const std::string& group, const std::string& picture,
                                     CCGameLayer* layer) {
    auto* button = new CCBattleSkill();
    if (!button->Init(group, picture, layer, true)) {
        delete button;
        return nullptr;
    }
    button->OnShow();
    return button;
}

void CCBattleSkill::TouchBegan(engine::Touch*, void*) {
    // A press during a running touch is ignored, so it can't replace the choice already made.
    if (m_sTouchState != kTouchIdle || !m_pGeneralInfo) return;
    const BattleManager* battle = BattleManager::s_pBattleManager;
    const bool autoPlay = battle && battle->IsAuto();
    if (!autoPlay && m_pGeneralInfo->IsSkillReady()) {
        m_sTouchState = kTouchLaunchArmed;
        return;
    }
    m_sTouchState = kTouchShowingContent;
    m_pGeneralInfo->ShowSkillContent();
}

void CCBattleSkill::TouchEnded(engine::Touch*, void*) {
    if (m_pGeneralInfo) {
        // Readiness is asked again because it may have changed since the press; if it's gone, the
        // release does nothing.
        if (m_sTouchState == kTouchLaunchArmed && m_pGeneralInfo->IsSkillReady()) {
            if (PlayerInfo* player = BattleManager::s_pPlayerInfo) player->HideAllSkillPanelName();
            m_pGeneralInfo->LaunchSkill();
        } else if (m_sTouchState == kTouchShowingContent) {
            m_pGeneralInfo->HideSkillContent();
        }
    }
    m_sTouchState = kTouchIdle;
}

void CCBattleSkill::TouchCancelled(engine::Touch*, void*) {
    if (m_pGeneralInfo && m_sTouchState == kTouchShowingContent) m_pGeneralInfo->HideSkillContent();
    m_sTouchState = kTouchIdle;
}

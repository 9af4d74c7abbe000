/*
 * Starts the board's auto-play and keeps its own countdown of the same time, so that the skill
 * ends by itself. Init turns both times from milliseconds into frames, the unit Run counts in.
 */
#include "BattleSkillManagerType42.h"

#include "battle/board/DispelManager.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "battle/skill/SkillCell.h"
#include "engine/Log.h"

void BattleSkillManagerType42::Init(BattleUIManager*) {
    m_fElapsed = 0;
    if (m_pSkillInfo) {
        m_fTimeLeft = SkillCell::MsToFrames(m_pSkillInfo->m_fAnimationTime);
        m_fStep = SkillCell::MsToFrames(m_pSkillInfo->m_fValue);
    }
    if (m_fStep <= 0) {
        // Without a step the board would never swap and the skill never end.
        engine::log("--BattleSkillManagerType42::Init: step %f is not above 0, no auto-play", m_fStep);
        m_fTimeLeft = 0;
    } else if (DispelManager* board = DispelManager::s_pDispelManager) {
        board->InitSkillType42(m_fTimeLeft, m_fStep, 0);
    }
    SkillExtractOnInit();
}

bool BattleSkillManagerType42::Run() {
    if (!RunP0Logic()) return false;
    bool done = m_fTimeLeft <= 0;
    if (!done) {
        m_fElapsed += FrameFactor();
        if (m_fElapsed >= m_fStep) {
            // Time goes down by whole steps: 60 frames with a step of 25 leave 35, 10 and -15, so
            // the skill lasts three steps.
            m_fTimeLeft -= m_fStep;
            m_fElapsed = 0;
        }
    }
    done = done && RunVecEffect();
    SkillExtractOnEnd(done);
    return done;
}

/*
 * Changes the board once during Init; Run then only waits for the start animation and the effects.
 */
#include "BattleSkillManagerType41.h"

#include "battle/board/DispelManager.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "engine/Log.h"

void BattleSkillManagerType41::Init(BattleUIManager*) {
    DispelManager* board = DispelManager::s_pDispelManager;
    // The empty test protects the read of the first element below.
    if (m_pSkillInfo && !m_pSkillInfo->m_vecTargetQuality.empty()) {
        const std::vector<int>& list = m_pSkillInfo->m_vecTargetQuality;
        if (board) {
            // The target quality list is reused here: {3, 1, 2} means kind 3 with the values 1 and
            // 2.
            board->InitSkillType41(list[0], m_pSkillInfo->m_nAttCount,
                                   std::vector<int>(list.begin() + 1, list.end()));
        } else {
            engine::log("--BattleSkillManagerType41::Init: no board to change");
        }
    }
    SkillExtractOnInit();
}

bool BattleSkillManagerType41::Run() {
    if (!RunP0Logic()) return false;
    const bool done = RunVecEffect();
    SkillExtractOnEnd(done);
    return done;
}

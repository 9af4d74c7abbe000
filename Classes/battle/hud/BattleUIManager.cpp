#include "BattleUIManager.h"

#include "CCBattleFailedNoReliveFrame.h"
#include "CCConnectFrame.h"
#include "CCWarnPanel.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Log.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/tables/CMainGeneralSkillTable.h"
#include "model/GameInfo.h"

namespace {
const char kWarnTitle[] = "失败";
}

BattleUIManager::~BattleUIManager() {
    delete m_pFailedNoReliveFrame;
}

int BattleUIManager::Init(StageManager* stage, CCConnectFrame* connectFrame, CCWarnPanel** warnPanel) {
    m_pStageManager = stage;
    m_pEnemyManager = stage ? stage->GetEnemyManager() : nullptr;
    CCGameLayer* top = BattleManager::create(kTopLayerPriority, nullptr);
    CCGameLayer* frames = BattleManager::create(kFrameLayerPriority, nullptr);
    if (connectFrame) {
        connectFrame->Init(top);
        connectFrame->Hide();
    }
    if (warnPanel) {
        delete *warnPanel;
        *warnPanel = CCWarnPanel::create(top, false);
        (*warnPanel)->SetTitle(kWarnTitle);
    }
    delete m_pFailedNoReliveFrame;
    m_pFailedNoReliveFrame = new CCBattleFailedNoReliveFrame();
    m_pFailedNoReliveFrame->Init(frames);
    InitPlayerSide();
    return 1;
}

CCGameLayer* BattleUIManager::GetSkillBackLayer() const {
    return BattleManager::create(kSkillBackLayerPriority, nullptr);
}

CCGameLayer* BattleUIManager::GetSkillMiddleLayer() const {
    return BattleManager::create(kSkillMiddleLayerPriority, nullptr);
}

void BattleUIManager::InitPlayerSide() {
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    if (!player || !m_pGeneralTable) return;
    SUserGeneralInfo* const* team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
    for (int slot = 0; slot < SGameUserInfo::kTeamGenerals; ++slot) {
        const SUserGeneralInfo* g =
            m_vecGeneralInfo.empty()
                ? team[slot]
                : (slot < static_cast<int>(m_vecGeneralInfo.size()) ? m_vecGeneralInfo[slot] : nullptr);
        if (!g) continue;
        const CGeneralTable* row = FindRow<CGeneralTable>(*m_pGeneralTable, g->m_strGeneralId);
        if (!row) {
            engine::log("--BattleUIManager::InitPlayerSide: no General row \"%s\", slot %d left empty",
                        g->m_strGeneralId.c_str(), slot);
            continue;
        }
        // The first slot holds the main general, whose MainGeneralSkill row gives the passive skills.
        if (slot == 0 && m_pMainSkillTable && !row->m_strMainGeneralSkillID.empty())
            if (const CMainGeneralSkillTable* skill =
                    FindRow<CMainGeneralSkillTable>(*m_pMainSkillTable, row->m_strMainGeneralSkillID))
                player->GetMainSkillManager().CreateMainSkills(row->m_strMainGeneralSkillID, *skill,
                                                               m_pAnimationTable);
        player->AppendDefence(static_cast<float>(g->m_nDefence));
    }
}

void BattleUIManager::RunStateAnime() {
    // No start banner plays yet: the intro ends as soon as it has started.
    if (BattleManager::s_stateAnime == BattleManager::kIntroRunning)
        BattleManager::s_stateAnime = BattleManager::kIntroOver;
}

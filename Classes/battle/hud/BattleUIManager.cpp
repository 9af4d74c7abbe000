#include "BattleUIManager.h"

#include "CCBattleFailedNoReliveFrame.h"
#include "CCConnectFrame.h"
#include "CCWarnPanel.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"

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
    return 1;
}

CCGameLayer* BattleUIManager::GetSkillBackLayer() const {
    return BattleManager::create(kSkillBackLayerPriority, nullptr);
}

void BattleUIManager::RunStateAnime() {
    // No start banner plays yet: the intro ends as soon as it has started.
    if (BattleManager::s_stateAnime == BattleManager::kIntroRunning)
        BattleManager::s_stateAnime = BattleManager::kIntroOver;
}

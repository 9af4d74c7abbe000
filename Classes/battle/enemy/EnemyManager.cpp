#include "EnemyManager.h"

#include "battle/StageManager.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/StateClearType4.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearTypeMax.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/CCBattleFailedNoReliveFrame.h"
#include "foundation/QvoFileUtil.h"

namespace {
template <typename T>
void Replace(T*& slot, T* c) {
    if (slot != c) delete slot;
    slot = c;
}
}  // namespace

EnemyManager::~EnemyManager() {
    delete m_pClearType;
    delete m_pClearType1;
    delete m_pClearType2;
    delete m_pClearType3;
    delete m_pClearType3Max;
    delete m_pClearType4;
    delete m_pClearType5;
    delete m_pClearType5Max;
}

int EnemyManager::Init(const std::string& key, const std::string& path, BattleUIManager* hud,
                       StageManager* stage) {
    m_pBattleUIManager = hud;
    m_pStageManager = stage;
    m_unWaveIndex = 0;
    m_bWon = false;
    if (m_pClearType) m_pClearType->SetTargetNum(0);
    return 1;
}

int EnemyManager::Run() {
    return RunStageType1();
}

int EnemyManager::RunStageType1() {
    const int waves = RefreshEnemy();
    return JudgeClearTypes(waves, m_pStageManager ? m_pStageManager->GetRule() : 0);
}

int EnemyManager::RefreshEnemy() {
    if (m_unWaveIndex >= m_vecEnemyMatrix.size()) return 1;
    return -1;
}

void EnemyManager::DisplayFailed() {
    if (!m_pBattleUIManager) return;
    if (CCBattleFailedNoReliveFrame* frame = m_pBattleUIManager->GetBattleFailedNoReliveFrame())
        frame->Display();
}

int EnemyManager::JudgeClearTypes(int waveAnswer, int finishRule) {
    if (m_pClearType4) {
        const int verdict = m_pClearType4->IsClear() ? kVerdictWon : kVerdictNotYet;
        m_pClearType4->Run();
        if (verdict == kVerdictWon) m_bWon = true;
        return verdict;
    }
    if (m_bWon) return kVerdictWon;
    const bool limitsEnd = finishRule == 1 || finishRule == 2;
    bool alive = true;
    if (m_pClearType3) {
        if (m_pClearType3->IsClear() && limitsEnd) {
            DisplayFailed();
            alive = false;
        }
        m_pClearType3->Run();
    }
    if (m_pClearType5 && alive && m_pClearType5->IsClear() && limitsEnd) {
        DisplayFailed();
        alive = false;
    }
    if (!alive) return kVerdictNotYet;
    int present = 0, met = 0;
    if (m_pClearType) {
        ++present;
        if (waveAnswer == 1) ++met;
    }
    if (m_pClearType1) {
        ++present;
        if (m_pClearType1->IsClear()) ++met;
    }
    if (m_pClearType2) {
        ++present;
        if (m_pClearType2->IsClear()) ++met;
    }
    if (present > 0 && met == present) {
        m_bWon = true;
        return kVerdictWon;
    }
    return kVerdictNotYet;
}

void EnemyManager::PushBackTargetOfStateClearType2(const std::string& code, int count) {
    if (!m_pClearType2 || count <= 0) return;
    const std::vector<std::string> parts = QvoFileUtil::SplitStr(code, "|");
    std::string id;
    if (parts.size() == 1) {
        id = parts[0];
    } else if (parts.size() == 2 && (parts[0] == "d" || parts[0] == "b")) {
        id = parts[1];
    }
    if (id.empty() || !m_pClearType2->IsFind(id)) return;
    for (int i = 0; i < count; ++i) m_pClearType2->PushTarget(id);
}

void EnemyManager::SetClearType(StateClearType* c) {
    Replace(m_pClearType, c);
}
void EnemyManager::SetClearType1(StateClearType1* c) {
    Replace(m_pClearType1, c);
}
void EnemyManager::SetClearType2(StateClearType2* c) {
    Replace(m_pClearType2, c);
}
void EnemyManager::SetClearType3(StateClearType3* c) {
    Replace(m_pClearType3, c);
}
void EnemyManager::SetClearType3Max(StateClearTypeMax* c) {
    Replace(m_pClearType3Max, c);
}
void EnemyManager::SetClearType4(StateClearType4* c) {
    Replace(m_pClearType4, c);
}
void EnemyManager::SetClearType5(StateClearType5* c) {
    Replace(m_pClearType5, c);
}
void EnemyManager::SetClearType5Max(StateClearTypeMax* c) {
    Replace(m_pClearType5Max, c);
}

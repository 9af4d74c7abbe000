#include "HostBattle.h"

#include "battle/BattleManager.h"
#include "battle/BattleSence.h"
#include "battle/StageManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Layer.h"
#include "foundation/ProcessExit.h"
#include "model/GameInfo.h"

namespace {

std::string g_stage;
bool g_taken = false;

// The battle's watcher as a node of its scene, after the battle's own update; the verdict ends the process.
class Watch : public engine::Node {
public:
    static Watch* create() {
        auto* w = new Watch();
        w->autorelease();
        return w;
    }
    void onEnter() override {
        engine::Node::onEnter();
        scheduleUpdate(1);
    }
    void update(float) override {
        if (m_bExited || m_watch.Update() == HostBattleWatch::kRunning) return;
        m_bExited = true;
        ExitProcess(kExitOk);
    }

private:
    HostBattleWatch m_watch{g_stage};
    bool m_bExited = false;
};

}  // namespace

HostBattleWatch::EVerdict HostBattleWatch::Update() {
    BattleManager* m = BattleManager::s_pBattleManager;
    if (!m || m_eVerdict != kRunning) return m_eVerdict;
    if (BattleManager::s_stateAnime != BattleManager::kIntroOver) return kRunning;
    if (!m->IsAuto()) {
        m->SetAuto(HostBattle::kAutoIntervalMs);
        engine::log("--HostBattle: stage %s on auto-play", m_strStage.c_str());
    }
    EnemyManager* enemies = m->GetStageManager()->GetEnemyManager();
    if (enemies) {
        const size_t waves = enemies->GetVecEnemyMatrix().size();
        if (enemies->GetWaveIndex() != m_unWave) {
            m_unWave = enemies->GetWaveIndex();
            if (m_unWave < waves) engine::log("--HostBattle: wave %u of %zu", m_unWave + 1, waves);
        }
        for (const EnemyInfo* e : enemies->GetVecEnemy())
            if (e && e->GetState() == EnemyInfo::kStateDead && m_setKilled.insert(e->GetSerial()).second)
                engine::log("--HostBattle: enemy %s killed (%zu so far)", e->GetID().c_str(),
                            m_setKilled.size());
    }
    BattleUIManager* hud = m->GetBattleUIManager();
    const bool won = hud->GetWinFrame() && hud->GetWinFrame()->IsShown();
    const bool lost = hud->GetBattleFailedNoReliveFrame() && hud->GetBattleFailedNoReliveFrame()->IsDisplay();
    if (!won && !lost) return kRunning;
    m_eVerdict = won ? kWon : kLost;
    engine::log("--HostBattle: verdict %s after %zu kills, %.1f s of battle", won ? "won" : "lost",
                m_setKilled.size(), m->GetBattleCheck()->GetCostMinisecond() / 1000.0);
    return m_eVerdict;
}

void HostBattle::SetStage(const std::string& stage) {
    g_stage = stage;
    g_taken = false;
}

const std::string& HostBattle::GetStage() {
    return g_stage;
}

engine::Scene* HostBattle::TakeScene() {
    if (g_stage.empty() || g_taken) return nullptr;
    g_taken = true;
    engine::log("--HostBattle: entering stage %s", g_stage.c_str());
    GameInfo::s_gameInfo.m_strBattleStageId = g_stage;
    engine::Scene* scene = BattleSence::scene();
    if (scene) scene->addChild(Watch::create());
    return scene;
}

/*
 * Plays one stage without a player and ends the process at its verdict. The stage name and the
 * taken flag are shared by the static calls, used in the order SetStage, Start, TakeScene.
 * TakeScene hangs a watcher node on the battle scene, and that node polls HostBattleWatch each
 * frame. The watch itself only taps, logs and reports a verdict, so other code can drive it
 * without ending the process.
 */
#include "HostBattle.h"

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleSence.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleDialogueBase.h"
#include "battle/hud/BattleDialogueManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/hud/CCBattleDialogue.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Layer.h"
#include "foundation/ProcessExit.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"

namespace {

std::string g_stage;
// True once the scene has been handed out; SetStage clears it.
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
        // The flag keeps the exit request to one, however many frames still run after it.
        if (m_bExited || m_watch.Update() == HostBattleWatch::kRunning) return;
        m_bExited = true;
        ExitProcess(kExitOk);
    }

private:
    HostBattleWatch m_watch{g_stage};
    bool m_bExited = false;
};

}  // namespace

// Runs once per frame and taps only what is shown at that moment, so a talk of several lines is
// worked through line by line over the frames. A missing dialogue manager or HUD is skipped.
void HostBattleWatch::TapThrough(BattleManager* m) {
    const BattleDialogueManager* dialogues = BattleDialogueManager::s_pBattleDialogueManager;
    const BattleDialogueBase* talk = dialogues ? dialogues->GetRunning() : nullptr;
    if (talk && talk->GetState() == BattleDialogueBase::kStateShown && talk->GetShown()) {
        engine::log("--HostBattle: dialogue line tapped");
        talk->GetShown()->TouchEnded(nullptr, nullptr);
    }
    BattleUIManager* hud = m->GetBattleUIManager();
    if (hud && IsTutorialTapWanted(hud->GetNewPlayerState())) {
        engine::log("--HostBattle: tutorial step %d tapped", hud->GetNewPlayerState());
        BattleUIManager::NewPlayerTouchEnd(nullptr, nullptr);
    }
}

// The waiting states are listed one by one, so a state not named here gets no tap.
bool HostBattleWatch::IsTutorialTapWanted(int16_t state) {
    switch (state) {
        case BattleUIManager::kNewPlayerStep1:
        case BattleUIManager::kNewPlayerStep2:
        case BattleUIManager::kNewPlayerStep3:
        case BattleUIManager::kNewPlayerStep4:
        case BattleUIManager::kNewPlayerReady:
        case BattleUIManager::kPicOneShown:
        case BattleUIManager::kPicTwoShown:
        case BattleUIManager::kPicThreeShown:
        case BattleUIManager::kPairOneShown:
        case BattleUIManager::kPairTwoShown:
            return true;
        default:
            return false;
    }
}

HostBattleWatch::EVerdict HostBattleWatch::Update() {
    BattleManager* m = BattleManager::s_pBattleManager;
    // Without a battle the verdict stays at running. Once a verdict is reached it is returned
    // unchanged and nothing is tapped or logged again.
    if (!m || m_eVerdict != kRunning) return m_eVerdict;
    // The taps come before the intro check, so panels that stand before the intro is over are
    // tapped too.
    TapThrough(m);
    if (BattleManager::s_stateAnime != BattleManager::kIntroOver) return kRunning;
    // This is asked each frame, so auto-play is switched on again if something has turned it off.
    if (!m->IsAuto()) {
        m->SetAuto(HostBattle::kAutoIntervalMs);
        engine::log("--HostBattle: stage %s on auto-play", m_strStage.c_str());
    }
    EnemyManager* enemies = m->GetStageManager()->GetEnemyManager();
    if (enemies) {
        const size_t waves = enemies->GetVecEnemyMatrix().size();
        // The stored wave starts at the largest unsigned value, so index 0 already counts as a
        // change and is logged as wave 1. An index at or past the number of waves is stored but
        // not logged.
        if (enemies->GetWaveIndex() != m_unWave) {
            m_unWave = enemies->GetWaveIndex();
            if (m_unWave < waves) engine::log("--HostBattle: wave %u of %zu", m_unWave + 1, waves);
        }
        // A dead enemy can be met here on several frames. Its serial goes into the set only once,
        // so each kill is logged and counted once.
        for (const EnemyInfo* e : enemies->GetVecEnemy())
            if (e && e->GetState() == EnemyInfo::kStateDead && m_setKilled.insert(e->GetSerial()).second)
                engine::log("--HostBattle: enemy %s killed (%zu so far)", e->GetID().c_str(),
                            m_setKilled.size());
    }
    BattleUIManager* hud = m->GetBattleUIManager();
    const bool won = hud->GetWinFrame() && hud->GetWinFrame()->IsShown();
    const bool lost = hud->GetBattleFailedNoReliveFrame() && hud->GetBattleFailedNoReliveFrame()->IsDisplay();
    if (!won && !lost) return kRunning;
    // A win takes precedence if both frames are up.
    m_eVerdict = won ? kWon : kLost;
    engine::log("--HostBattle: verdict %s after %zu kills, %.1f s of battle, %d kept swaps, seed %llu",
                won ? "won" : "lost", m_setKilled.size(), m->GetBattleCheck()->GetCostMinisecond() / 1000.0,
                m->GetDispelManager()->GetDispelCount(),
                static_cast<unsigned long long>(BattleRandom::Instance().GetSeed()));
    return m_eVerdict;
}

void HostBattle::SetStage(const std::string& stage) {
    g_stage = stage;
    g_taken = false;
}

const std::string& HostBattle::GetStage() {
    return g_stage;
}

void HostBattle::Start() {
    // Both an unset stage and a known one return here; only a name missing from the table ends the
    // process.
    if (g_stage.empty() || FindRow<CStageTable>(CGameTable::s_gameTable.m_Stage, g_stage)) return;
    engine::log("--HostBattle: the stage tables have no battle stage \"%s\"; ending", g_stage.c_str());
    ExitProcess(kExitUnknownHostStage);
}

engine::Scene* HostBattle::TakeScene() {
    if (g_stage.empty() || g_taken) return nullptr;
    // Set before the scene is made, so a failed creation also uses up the one request.
    g_taken = true;
    engine::log("--HostBattle: entering stage %s", g_stage.c_str());
    // The stage id must be stored before the scene is created, so that it is there while the
    // battle is set up.
    GameInfo::s_gameInfo.m_strBattleStageId = g_stage;
    engine::Scene* scene = BattleSence::scene();
    if (scene) scene->addChild(Watch::create());
    return scene;
}

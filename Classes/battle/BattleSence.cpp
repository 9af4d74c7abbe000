#include "BattleSence.h"

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"

namespace {
BattleSence::LeaveSceneFn g_leaveScene = nullptr;
const char kFixedUpdateKey[] = "BattleSence::FixedUpdate";
}  // namespace

void BattleSence::SetLeaveScene(LeaveSceneFn fn) {
    g_leaveScene = fn;
}

engine::Scene* BattleSence::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("BattleSence");
    CCGameLayer::InitSence(scene);
    if (BattleSence* layer = BattleSence::create()) scene->addChild(layer);
    return scene;
}

BattleSence* BattleSence::create() {
    return engine::CreateInitialised<BattleSence>();
}

BattleSence::~BattleSence() {
    if (!m_pBattleManager) return;
    // Replaced without leaving: the battle ends here, and nothing keeps pointing at it. When a newer battle
    // has started meanwhile, the statics are already that battle's and stay as they are.
    if (BattleManager::s_pBattleManager == m_pBattleManager) {
        delete BattleManager::s_pPlayerInfo;
        BattleManager::s_pPlayerInfo = nullptr;
        BattleManager::s_mapLayer.clear();
        BattleManager::s_bChangeScene = false;
    }
    delete m_pBattleManager;
    m_pBattleManager = nullptr;
}

bool BattleSence::init() {
    if (!engine::Layer::init()) return false;
    CCAnimeEx::s_AnimeCount = 0;
    m_sEndState = kEndRunning;
    m_pBattleManager = new BattleManager();
    BattleManager::s_pBattleManager = m_pBattleManager;
    if (!m_pBattleManager->Init()) {
        // A stage that cannot be played: the battle never runs on it and goes back as it would after a loss.
        m_bDataError = true;
        BattleManager::s_bChangeScene = true;
    }
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void BattleSence::draw(engine::Renderer& renderer, const engine::AffineTransform& world) {
    if (m_pBattleManager) m_pBattleManager->Draw();
    engine::Layer::draw(renderer, world);
}

void BattleSence::FixedUpdate(float) {
    // Replaced by a newer battle whose scene is already built: the statics are that battle's, and this one
    // runs no more (its frame would end the newer battle's intro with its own HUD).
    if (BattleManager::s_pBattleManager != m_pBattleManager) return;
    if (m_sEndState != kEndLeft && m_pBattleManager && !m_bDataError) m_pBattleManager->Run();
    if (BattleManager::s_bChangeScene && m_sEndState == kEndRunning) {
        m_sEndState = kEndLeaving;
        m_ullLeaveTick = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(kLeaveDelayMs);
    }
    if (m_sEndState == kEndLeaving && QvoTimeUtil::GetTickMinus(m_ullLeaveTick) > kLeaveDelayMs) Leave();
}

void BattleSence::StoreStatistics() {
    const BattleCheck& check = *m_pBattleManager->GetBattleCheck();
    GameInfo& model = GameInfo::s_gameInfo;
    delete model.m_pBattleCheck;
    model.m_pBattleCheck = new BattleCheck(check);
    engine::log(
        "--BattleSence::Leave: matches %d, skill uses %d, ms per match %d, battle ms %d, HP total %.0f, "
        "healed %.0f, damage %.0f, HP impossible %d",
        check.GetDispelCount(), check.GetSkillTotal(), check.GetAvgDispelMinisecond(),
        check.GetCostMinisecond(), check.GetHpMaxTotal(), check.GetHpHealTotal(), check.GetCostTotal(),
        check.CheckHp() ? 1 : 0);
}

void BattleSence::Leave() {
    m_sEndState = kEndLeft;
    BattleCheck* check = m_pBattleManager->GetBattleCheck();
    check->m_fDispelCount = static_cast<float>(m_pBattleManager->GetDispelManager()->GetDispelCount());
    if (BattleManager::s_bSuccessStage) StoreStatistics();
    if (!BattleManager::s_stageID.empty()) {
        BattleManager::s_stageID.clear();
        // A tutorial battle that never ran (its stage could not be played) is not reported as over.
        if (!m_bDataError) {
            auto* packet = new SocketPacket();
            packet->SetCommand(kCommandLeaveTutorial);
            const unsigned char body = static_cast<unsigned char>(BattleRandom::Instance().Draw() & 0xFF);
            packet->append(&body, 1);
            GameInfo::s_gameInfo.GetClient()->Send(packet, false);
        }
    }
    delete BattleManager::s_pPlayerInfo;
    BattleManager::s_pPlayerInfo = nullptr;
    BattleManager::s_bChangeScene = false;
    delete m_pBattleManager;
    m_pBattleManager = nullptr;
    BattleManager::ClearMapLayer();

    engine::Scene* next = g_leaveScene ? g_leaveScene() : nullptr;
    if (next) {
        engine::Director::getInstance().replaceScene(next);
    } else {
        engine::log("--BattleSence::Leave: no scene follows the battle");
    }
    unscheduleAllSelectors();
}

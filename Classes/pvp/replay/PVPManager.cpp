/*
 * Drives the replay's life on one scene: start() resets the counters and layers and sets
 * BattlePlayer going, doEnd() brings up the end state, and replay() runs start() again on the
 * remembered scene. quit() only books Leave(), which tears the scene down and hands over to the
 * transition scene.
 */
#include "pvp/replay/PVPManager.h"

#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CBattleLayer.h"
#include "pvp/replay/CPVPScene.h"
#include "pvp/replay/CPopLayer.h"
#include "pvp/replay/CUILayer.h"
#include "pvp/PVPInfoManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "model/GameInfo.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"

namespace {
const char* const kLeaveKey = "PVPManager::Leave";
}

PVPManager* PVPManager::s_pInstance = nullptr;

PVPManager* PVPManager::Instance() {
    if (!s_pInstance) s_pInstance = new PVPManager();
    return s_pInstance;
}

void PVPManager::Release() {
    if (!s_pInstance) return;
    s_pInstance->release();
    s_pInstance = nullptr;
}

void PVPManager::start(CPVPScene* scene) {
    if (!scene) return;
    m_pScene = scene;
    m_nRound = 0;
    m_nAttack = 0;
    if (CBattleLayer* battle = scene->getBattleLayer()) battle->DoStart();
    if (CUILayer* ui = scene->getUILayer()) ui->SetUI(CUILayer::kPlaying);
    BattlePlayer::Instance()->setSpeed(1);
    // Checked after the layers are reset, so doEnd() switches the buttons from a known playing
    // state to the ended one.
    if (PVPInfoManager::Instance()->isEmpytSoldier()) {
        engine::log("--PVPManager::start: a side has no general; the replay ends at once");
        doEnd();
        return;
    }
    BattlePlayer::Instance()->play();
}

void PVPManager::replay() {
    if (m_bLeaving) return;
    start(m_pScene);
}

void PVPManager::nextRound() {
    ++m_nRound;
    // Attacks are counted within their round.
    m_nAttack = 0;
}

void PVPManager::doEnd() {
    GameInfo::s_gameInfo.m_audio.StopAllSound();
    BattlePlayer::Instance()->stop();
    // Sound and playback stop even when no scene was ever started.
    if (!m_pScene) return;
    if (CBattleLayer* battle = m_pScene->getBattleLayer()) battle->DoEnd();
    if (CPopLayer* pop = m_pScene->getPopLayer()) pop->Reset();
    if (CUILayer* ui = m_pScene->getUILayer()) ui->SetUI(CUILayer::kEnded);
}

void PVPManager::quit() {
    if (m_bLeaving || !m_pScene) return;
    // Nothing sets this back, so it also blocks replay() for the rest of this manager's life.
    m_bLeaving = true;
    m_pScene->scheduleOnce(
        kLeaveKey, [this](float) { Leave(); }, 0);
}

void PVPManager::Leave() {
    GameInfo::s_gameInfo.m_audio.StopAllSound();
    BattlePlayer::Release();
    // The nodes go before the caches are emptied, so that they no longer hold the pictures being
    // dropped.
    if (engine::Scene* running = engine::Director::getInstance().getRunningScene())
        running->removeAllChildren();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
    PVPInfoManager::Release();
    GameInfo::s_gameInfo.m_sBattleResult = kSceneEntryDuel;
    LoginManager::s_cChangeScene = LoginManager::kSceneMainMenu;
    engine::Director::getInstance().replaceScene(LoadChangeScene::scene());
    // A replay left at fast speed would otherwise carry its time scale into the next scene.
    engine::Director::getInstance().getScheduler()->setTimeScale(1);
}

#include "LoadChangeScene.h"

#include "LoginManager.h"
#include "LoginSence.h"
#include "MenuScene.h"
#include "battle/BattleSence.h"
#include "battle/hud/CCLoadFrame.h"
#include "battle/hud/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

namespace {
LoadChangeScene::SceneFn g_duelScene = nullptr;
const char kFixedUpdateKey[] = "LoadChangeScene::FixedUpdate";
const char kErrorTitle[] = "MainPanelTitleError";
const char kErrorText[] = "SpecializationWarning_0002";
const char kNewVersionTitle[] = "MainPanelTitleNewVersion";
const char kNewVersionText[] = "SpecializationWarning_0022";
}  // namespace

void LoadChangeScene::SetDuelScene(SceneFn fn) {
    g_duelScene = fn;
}

engine::Scene* LoadChangeScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("LoadChangeScene");
    CCGameLayer::InitSence(scene);
    if (LoadChangeScene* layer = LoadChangeScene::create()) scene->addChild(layer);
    return scene;
}

engine::Scene* LoadChangeScene::SceneAfterBattle() {
    LoginManager::s_cChangeScene = LoginManager::kSceneMainMenu;
    return scene();
}

LoadChangeScene* LoadChangeScene::create() {
    return engine::CreateInitialised<LoadChangeScene>();
}

LoadChangeScene::~LoadChangeScene() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (client->GetCallBackFun() == &LoadChangeScene::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    delete m_pErrorPanel;
    delete m_pNewVersionPanel;
    delete m_pLoadFrame;
}

bool LoadChangeScene::init() {
    if (!engine::Layer::init()) return false;
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&LoadChangeScene::RunRecvLogic, this);
    m_pBoxLayer = CCGameLayer::create(kBoxLayerPriority, nullptr);
    m_pErrorPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pErrorPanel->SetTitle(kErrorTitle);
    m_pErrorPanel->SetInfo(kErrorText);
    m_pNewVersionPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pNewVersionPanel->SetTitle(kNewVersionTitle);
    m_pNewVersionPanel->SetInfo(kNewVersionText);
    m_pLoadFrame = CCLoadFrame::create(m_pBoxLayer);
    m_bLeft = false;
    m_bReady = true;
    m_ullStartTick = QvoTimeUtil::GetTickCount();
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

engine::Scene* LoadChangeScene::NextScene() const {
    switch (LoginManager::s_cChangeScene) {
        case LoginManager::kSceneMainMenu:
            return MenuScene::scene();
        case LoginManager::kSceneBattle:
            return BattleSence::scene();
        case LoginManager::kSceneDuel:
            if (g_duelScene) return g_duelScene();
            engine::log("--LoadChangeScene::FixedUpdate: no duel scene registered");
            return nullptr;
        case LoginManager::kSceneLogin:
            return LoginSence::scene();
        default:
            return nullptr;
    }
}

void LoadChangeScene::FixedUpdate(float) {
    if (m_bLeft || !m_bReady || QvoTimeUtil::GetTickMinus(m_ullStartTick) <= kChangeDelayMs) return;
    m_bLeft = true;
    if (engine::Scene* next = NextScene()) {
        engine::Director::getInstance().replaceScene(next);
        ResFactory::Instance()->AddMask(next);
    }
    unscheduleAllSelectors();
}

void LoadChangeScene::PackLogic(SocketPacket*) {
    m_bAwaiting = false;
}

void LoadChangeScene::RunRecvLogic(SocketPacket* packet, void* scene) {
    if (scene) static_cast<LoadChangeScene*>(scene)->PackLogic(packet);
}

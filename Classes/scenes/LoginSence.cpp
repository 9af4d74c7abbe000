/*
 * Runs the login manager once per scheduled update until it reports that the scene may leave,
 * waits a moment, then swaps in the scene chosen by the manager's static selector. The state moves
 * one way, from running to leaving to left, so the swap happens once.
 */
#include "LoginSence.h"

#include "LoadUserInfoScene.h"
#include "LoginManager.h"
#include "UserCreateSence.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

namespace {
const char kFixedUpdateKey[] = "LoginSence::FixedUpdate";
}

engine::Scene* LoginSence::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("LoginSence");
    CCGameLayer::InitSence(scene);
    if (LoginSence* layer = LoginSence::create()) scene->addChild(layer);
    return scene;
}

LoginSence* LoginSence::create() {
    return engine::CreateInitialised<LoginSence>();
}

LoginSence::~LoginSence() {
    // Null after Leave(), where this delete does nothing.
    delete m_pManager;
}

bool LoginSence::init() {
    if (!engine::Layer::init()) return false;
    m_sState = kStateRunning;
    m_pManager = new LoginManager();
    m_pManager->Init();
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void LoginSence::FixedUpdate(float) {
    if (m_sState == kStateLeft) return;
    // Run() is still called during the delay; the state test keeps later true results from pushing
    // the leave moment back.
    if (m_pManager && m_pManager->Run() && m_sState == kStateRunning) {
        m_sState = kStateLeaving;
        // With Run() true at tick 10000 this stores 10500, and the scene leaves once the tick
        // passes 11000.
        m_ullLeaveTick = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(kLeaveDelayMs);
    }
    if (m_sState == kStateLeaving && QvoTimeUtil::GetTickMinus(m_ullLeaveTick) > kLeaveDelayMs) Leave();
}

void LoginSence::Leave() {
    m_sState = kStateLeft;
    // The selector read below is static, so it outlives the manager.
    delete m_pManager;
    m_pManager = nullptr;
    engine::Scene* next = nullptr;
    switch (LoginManager::s_cChangeScene) {
        case LoginManager::kSceneUserCreate:
            next = UserCreateSence::scene();  // with its side masks
            engine::Director::getInstance().replaceScene(next);
            // Returns early so that AddMask() below doesn't run for this scene.
            unscheduleAllSelectors();
            return;
        case LoginManager::kSceneUserLoading:
        case LoginManager::kSceneBattle:
            next = LoadUserInfoScene::scene();
            break;
        default:
            // Only the account check sets the selector here; any other value goes on to user loading.
            engine::log("--LoginSence::Leave: selector %d unknown; going to user loading",
                        LoginManager::s_cChangeScene);
            next = LoadUserInfoScene::scene();
            break;
    }
    engine::Director::getInstance().replaceScene(next);
    ResFactory::Instance()->AddMask(next);
    unscheduleAllSelectors();
}

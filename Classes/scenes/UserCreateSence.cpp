/*
 * Hosts the creation manager and steps through three states: running, leaving, left. FixedUpdate
 * calls the manager's Run each frame; its first true result starts the leave timer, and when that
 * has passed the manager is deleted and the user-loading scene takes over. The left state makes a
 * further call return at once.
 */
#include "UserCreateSence.h"

#include "LoadUserInfoScene.h"
#include "UserCreateManager.h"
#include "engine/Director.h"
#include "foundation/QvoTimeUtil.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

namespace {
const char kFixedUpdateKey[] = "UserCreateSence::FixedUpdate";
}

engine::Scene* UserCreateSence::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("UserCreateSence");
    CCGameLayer::InitSence(scene);
    if (UserCreateSence* layer = UserCreateSence::create()) scene->addChild(layer);
    ResFactory::Instance()->AddMask(scene);
    return scene;
}

UserCreateSence* UserCreateSence::create() {
    return engine::CreateInitialised<UserCreateSence>();
}

UserCreateSence::~UserCreateSence() {
    delete m_pManager;
}

bool UserCreateSence::init() {
    if (!engine::Layer::init()) return false;
    m_sState = kStateRunning;
    m_pManager = new UserCreateManager();
    m_pManager->Init();
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void UserCreateSence::FixedUpdate(float) {
    if (m_sState == kStateLeft) return;
    // Run comes before the state test, so the manager is still served while leaving, but the leave
    // tick is set only once.
    if (m_pManager && m_pManager->Run() && m_sState == kStateRunning) {
        m_sState = kStateLeaving;
        m_ullLeaveTick = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(kLeaveDelayMs);
    }
    if (m_sState != kStateLeaving || QvoTimeUtil::GetTickMinus(m_ullLeaveTick) <= kLeaveDelayMs) return;
    m_sState = kStateLeft;
    // Deleted before the next scene is built: the destructor removes its layers and gives up the
    // client callback.
    delete m_pManager;
    m_pManager = nullptr;
    engine::Scene* next = LoadUserInfoScene::scene();
    engine::Director::getInstance().replaceScene(next);
    ResFactory::Instance()->AddMask(next);
    unscheduleAllSelectors();
}

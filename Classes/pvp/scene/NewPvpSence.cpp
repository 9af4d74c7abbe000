/*
 * Hosts one duel: init() creates the manager and schedules FixedUpdate(), which runs it and
 * watches the leave flag. The end state moves from running to leaving to left and never back. The
 * manager is deleted either in Leave() or, if the scene is replaced earlier, in the destructor.
 */
#include "pvp/scene/NewPvpSence.h"

#include "pvp/scene/NewPvpManager.h"
#include "engine/Director.h"
#include "foundation/QvoTimeUtil.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kFixedUpdateKey[] = "NewPvpSence::FixedUpdate";
}  // namespace

engine::Scene* NewPvpSence::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("NewPvpSence");
    // Has to precede create(), because the manager asks CCGameLayer for the current scene while
    // the layer initialises.
    CCGameLayer::InitSence(scene);
    if (NewPvpSence* layer = NewPvpSence::create()) scene->addChild(layer);
    return scene;
}

NewPvpSence* NewPvpSence::create() {
    return engine::CreateInitialised<NewPvpSence>();
}

NewPvpSence::~NewPvpSence() {
    if (!m_pManager) return;
    // Replaced without leaving: the statics stop pointing at this duel, unless a newer one holds them.
    if (NewPvpManager::s_pNewPvpManager == m_pManager) {
        NewPvpManager::s_mapLayer.clear();
        NewPvpManager::s_bChangeScene = false;
    }
    delete m_pManager;
    m_pManager = nullptr;
}

bool NewPvpSence::init() {
    if (!engine::Layer::init()) return false;
    CCAnimeEx::s_AnimeCount = 0;
    m_sEndState = kEndRunning;
    m_pManager = new NewPvpManager();
    NewPvpManager::s_pNewPvpManager = m_pManager;
    // If this fails the layer still exists, but without updates.
    if (m_pManager->Init())
        schedule(
            kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void NewPvpSence::FixedUpdate(float) {
    if (m_sEndState != kEndLeft && m_pManager) m_pManager->Run();
    if (NewPvpManager::s_bChangeScene && m_sEndState == kEndRunning) {
        m_sEndState = kEndLeaving;
        // Seen at tick 10000, the flag stores 10500, and the check below passes once 11000 is
        // exceeded.
        m_ullLeaveTick = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(kLeaveDelayMs);
    }
    if (m_sEndState == kEndLeaving && QvoTimeUtil::GetTickMinus(m_ullLeaveTick) > kLeaveDelayMs) Leave();
}

void NewPvpSence::Leave() {
    m_sEndState = kEndLeft;
    // Frame pieces and buttons are deleted while their layers still exist; the null pointer then
    // tells the destructor that nothing is left to do.
    delete m_pManager;
    m_pManager = nullptr;
    NewPvpManager::s_bChangeScene = false;
    NewPvpManager::ClearMapLayer();
    LoginManager::s_cChangeScene = LoginManager::kSceneMainMenu;
    engine::Director::getInstance().replaceScene(LoadChangeScene::scene());
    unscheduleAllSelectors();
}

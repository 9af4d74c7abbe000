/*
 * Builds the main menu and drives it through a per-frame callback that init schedules. scene()
 * names the new scene to CCGameLayer before it makes the layer, so game layers created while init
 * runs land in that scene. FixedUpdate then polls the clock and the manager's request flag, and
 * Leave deletes the manager and swaps scenes. After that the null manager pointer makes a further
 * FixedUpdate return at once.
 */
#include "MenuScene.h"

#include "LoadChangeScene.h"
#include "LoginManager.h"
#include "LoginSence.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CAudioTable.h"
#include "foundation/tables/CGameTable.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kFixedUpdateKey[] = "MenuScene::FixedUpdate";
const char kMusicRow[] = "MainUI";
const char kRule[] = "\n\n\n-------------------------------";
}  // namespace

MenuScene* MenuScene::m_sMenuScene = nullptr;

engine::Scene* MenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("MenuScene");
    CCGameLayer::InitSence(scene);
    MenuScene* layer = MenuScene::create();
    m_sMenuScene = layer;
    if (layer) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create() {
    return engine::CreateInitialised<MenuScene>();
}

MenuScene::~MenuScene() {
    engine::log("--------------MenuScene::~MenuScene");
    delete m_pMenuManger;
    m_pMenuManger = nullptr;
    // A newer menu scene may already have stored its own layer here, so only this layer's own
    // entry is cleared.
    if (m_sMenuScene == this) m_sMenuScene = nullptr;
}

bool MenuScene::init() {
    if (!engine::Layer::init()) return false;
    m_bFirstMenuPending = true;
    CCAnimeEx::s_AnimeCount = 0;
    m_pMenuManger = new MenuManger();
    engine::log("---new MenuManger");
    m_pMenuManger->InitMenu();
    engine::log("---InitMenu End");
    m_ullSceneStart = QvoTimeUtil::GetTickCount();
    if (const CAudioTable* row = FindRow<CAudioTable>(CGameTable::s_gameTable.m_Audio, kMusicRow))
        GameInfo::s_gameInfo.m_audio.PlayMusic(row->m_strSoundFile, true);
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void MenuScene::FixedUpdate(float) {
    if (!m_pMenuManger) return;
    if (m_bFirstMenuPending && QvoTimeUtil::GetTickMinus(m_ullSceneStart) > kFirstMenuMs) {
        m_pMenuManger->InitFriend();
        m_bFirstMenuPending = false;
    }
    if (!m_bLeaving && m_pMenuManger->IsChangeScene()) {
        // A request made during the manager's update is seen here, on the next frame.
        m_bLeaving = true;
        // The moment is set ahead and must then be passed by the same delay: a request seen at
        // tick 10000 gives 10500, and Leave runs once the tick exceeds 11000.
        m_ullLeaveMoment = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(kLeaveDelayMs);
    } else {
        // Skipped only on the frame that notices the request; the manager keeps updating during
        // the delay.
        m_pMenuManger->FixedUpdate();
    }
    if (m_bLeaving && QvoTimeUtil::GetTickMinus(m_ullLeaveMoment) > kLeaveDelayMs) Leave();
}

void MenuScene::Leave() {
    m_bLeaving = false;
    engine::log("%s", kRule);
    engine::log("--MenuScene::Leave: %zu textures cached", engine::TextureCache::getInstance().count());
    engine::log("%s", kRule);
    // Read before the manager is deleted; the logout flag below is static and outlives it.
    const int target = m_pMenuManger->GetTargetScene();
    delete m_pMenuManger;
    m_pMenuManger = nullptr;
    engine::Scene* next = nullptr;
    if (MenuManger::s_bUnLoginChangeScene) {
        next = LoginSence::scene();
    } else {
        LoginManager::s_cChangeScene = static_cast<int8_t>(target);
        next = LoadChangeScene::scene();
    }
    engine::Director::getInstance().replaceScene(next);
    unscheduleAllSelectors();
}

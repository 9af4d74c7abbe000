/*
 * Brings the game up in one fixed sequence and then hands the director its first scene. The view,
 * the search paths and the animation indexes come first, then the language table and the data
 * packs, then the scene callbacks, and only after those LogsScene and the host's drivers. A table
 * that fails to load ends the process before a scene runs. Later the platform's background and
 * foreground hooks pause and resume that same director.
 */
#include "AppDelegate.h"

#include <clocale>

#include "battle/BattleSence.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/CCFrameEx.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/CLogOut.h"
#include "foundation/ProcessExit.h"
#include "foundation/ResourceManager.h"
#include "korvath/LoadInfoLib.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "model/GameInfo.h"
#include "model/HttpResManager.h"
#include "pvp/replay/CPVPScene.h"
#include "pvp/menus/PvpMenus.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/HostBattle.h"
#include "scenes/HostRoad.h"
#include "HostTour.h"
#include "scenes/LogsScene.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeightTall = 1136;
constexpr float kDesignHeightTablet = 960;
const char kFrameIndex[] = "asset.json";
const char kSymbolIndex[] = "asset/anim/animxml.index";
const char kFrameAtlasIndex[] = "asset/anim/plist.index";
const char kUnusedIndex[] = "asset/anim/unused.index";
// The configuration server's address; nothing sends a request to it.
const char kConfigServerUrl[] = "http://127.0.0.1:8080/WebPlatform/ChoiseConfigure";
// Apart from the first call, each one follows the work it names, so when start-up stops, the last
// line logged gives the last stage that finished.
void LogStep(const char* step) {
    engine::log("--AppDelegate::applicationDidFinishLaunching: %s", step);
}
}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    LogStep("start-up");
    // Only character handling is switched; the numeric category is left alone, so parsing and
    // printing of decimals stay as they were.
    setlocale(LC_CTYPE, "UTF-8");

    CLogOut::m_pInstance = new CLogOut("");
    HttpResManager::getInstance()->Reset();
    LogStep("log file opened, image cache reset");

    engine::Director& director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    director.setOpenGLView(view);
    // Platforms other than these two keep whatever design resolution the view already has.
    switch (getTargetPlatform()) {
        case engine::kTargetIpad:
            view->setDesignResolutionSize(kDesignWidth, kDesignHeightTablet,
                                          engine::ResolutionPolicy::FixedHeight);
            break;
        case engine::kTargetAndroid:
            view->setDesignResolutionSize(kDesignWidth, kDesignHeightTall,
                                          engine::ResolutionPolicy::FixedHeight);
            break;
        default:
            break;
    }

    LogStep("design resolution set");

    // The search paths are taken from this same instance on the next line, so the index has to be
    // read first.
    CCFrameEx::getInstance()->initLocalRes(kFrameIndex);
    engine::FileUtils::getInstance().setSearchPaths(CCFrameEx::getInstance()->getSearchGroups());

    LogStep("frame index read, search paths set");

    korvath::LoadInfoLib::loadInfoLib(kSymbolIndex, kFrameAtlasIndex, kUnusedIndex);
    LogStep("animation indexes read");

    GameInfo& model = GameInfo::s_gameInfo;
    model.m_gameServerInit.initWith(kConfigServerUrl);
    model.m_audio.Init();
    ResourceManager::InitResourcePath();
    model.m_gameConfig.Init();
    LogStep("resource folder and settings path ready");

    if (!CGameTable::s_gameTable.LoadLanguageLocalTable()) {
        engine::log(
            "--AppDelegate::applicationDidFinishLaunching: the language table failed to load, exiting");
        ExitProcess(kExitDataTableFailed);
        return false;
    }
    // The result is kept instead of tested at once, so that the packs are released on success and
    // failure alike before the process exits.
    const bool tablesLoaded = ResourceManager::LoadAllResPack();
    if (tablesLoaded) model.m_dirtyWord.Init();  // read from the packs, before they are released
    ResourceManager::ReleaseResPack();
    if (!tablesLoaded) {
        engine::log("--AppDelegate::applicationDidFinishLaunching: a data table failed to load, exiting");
        ExitProcess(kExitDataTableFailed);
        return false;
    }

    LogStep("data tables loaded");

    MarqueeInfoManager::Instance()->InitLocalMsg();
    // The scene road's turns that lead up the layers: out of a battle, and into the duel replay.
    BattleSence::SetLeaveScene(&LoadChangeScene::SceneAfterBattle);
    LoadChangeScene::SetDuelScene(&CPVPScene::scene);
    pvp_menus::Register();
    director.runWithScene(LogsScene::Scene());
    HostBattle::Start();
    HostRoad::Start();
    // Safe to call unconditionally: with the screen tour off and an empty account name it
    // schedules nothing. Otherwise it adds a once-a-frame poll to the director's scheduler and
    // returns at once.
    HostTour::Start();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
}

/*
 * Runs the pause between two scenes: a scheduled tick waits out a short delay, then builds the
 * scene the shared selector names and hands it to the director. Beside that it carries a request
 * loop for battle clear, in which a failed send, a refused or short answer and a timeout raise the
 * error panel, whose OK button sends again. The ready flag decides which of the two the tick runs;
 * a good answer sets it, so the loop ends in the same scene change. The panels are made in init,
 * before the tick or a button can use them.
 */
#include "LoadChangeScene.h"

#include "LoginManager.h"
#include "LoginSence.h"
#include "MenuScene.h"
#include "battle/BattleSence.h"
#include "battle/hud/boxes/CCLoadFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {
LoadChangeScene::SceneFn g_duelScene = nullptr;
const char kFixedUpdateKey[] = "LoadChangeScene::FixedUpdate";
const char kErrorTitle[] = "MainPanelTitleError";
const char kErrorText[] = "SpecializationWarning_0002";
const char kNewVersionTitle[] = "MainPanelTitleNewVersion";
const char kNewVersionText[] = "SpecializationWarning_0022";
const char kSmallStage[] = "StageSmall";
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

// Overwrites the shared selector, so its value from before the battle is lost. NextScene reads it
// only after the delay, so a later write in that time would still win.
engine::Scene* LoadChangeScene::SceneAfterBattle() {
    LoginManager::s_cChangeScene = LoginManager::kSceneMainMenu;
    return scene();
}

LoadChangeScene* LoadChangeScene::create() {
    return engine::CreateInitialised<LoadChangeScene>();
}

// The client holds a bare pointer to this layer, which must be cleared before the layer goes. It
// is cleared only while it still names this layer: NextScene builds the following scene while this
// one is alive, and that scene may have registered itself already.
LoadChangeScene::~LoadChangeScene() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (client->GetCallBackFun() == &LoadChangeScene::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    delete m_pErrorPanel;
    delete m_pNewVersionPanel;
    delete m_pLoadFrame;
    if (m_pBoxLayer) m_pBoxLayer->release();
}

bool LoadChangeScene::init() {
    if (!engine::Layer::init()) return false;
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&LoadChangeScene::RunRecvLogic, this);
    m_pBoxLayer = CCGameLayer::create(kBoxLayerPriority, nullptr);
    if (m_pBoxLayer) m_pBoxLayer->retain();  // held until the panels on it are gone
    m_pErrorPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pErrorPanel->SetTitle(kErrorTitle);
    m_pErrorPanel->SetInfo(kErrorText);
    if (CCButtonClickCB* ok = m_pErrorPanel->GetOkButton())
        ok->SetCallFuncO(this, &LoadChangeScene::OnButtonEnded);
    m_pNewVersionPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pNewVersionPanel->SetTitle(kNewVersionTitle);
    m_pNewVersionPanel->SetInfo(kNewVersionText);
    if (CCButtonClickCB* ok = m_pNewVersionPanel->GetOkButton())
        ok->SetCallFuncO(this, &LoadChangeScene::OnButtonEnded);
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
            engine::log("--LoadChangeScene::FixedUpdate: no duel scene registered; going to the main menu");
            return MenuScene::scene();
        case LoginManager::kSceneLogin:
            return LoginSence::scene();
        default:
            engine::log("--LoadChangeScene::FixedUpdate: selector %d unknown; going to the main menu",
                        LoginManager::s_cChangeScene);
            return MenuScene::scene();
    }
}

void LoadChangeScene::FixedUpdate(float) {
    if (!m_bReady) {
        GameInfo::s_gameInfo.GetClient()->RunRecvLogic();
        // Clearing the flag makes the timeout fire once and lets PackLogic drop an answer that
        // comes after it. At exactly 30000 ms the wait is over.
        if (m_bAwaiting && QvoTimeUtil::GetTickMinus(m_ullSendTick) >= kAnswerLimitMs) {
            m_bAwaiting = false;
            m_pErrorPanel->OnMoveIn();
        }
        return;
    }
    if (m_bLeft || QvoTimeUtil::GetTickMinus(m_ullStartTick) <= kChangeDelayMs) return;
    // Set before the next scene is built, so a further tick cannot build and replace a second
    // time.
    m_bLeft = true;
    if (engine::Scene* next = NextScene()) {
        engine::Director::getInstance().replaceScene(next);
        ResFactory::Instance()->AddMask(next);
    }
    unscheduleAllSelectors();
}

void LoadChangeScene::PackLogic(SocketPacket* packet) {
    if (packet->GetCommand() != kCmdBattleClear) return;
    // Only the answer to the request still awaited counts: a repeat or an unasked one is not read.
    if (m_bReady || !m_bAwaiting) {
        engine::log("---LoadChangeScene::PackLogic: battle clear answer not awaited, dropped");
        return;
    }
    m_bAwaiting = false;
    RecvBattleClear(packet);
}

void LoadChangeScene::SendBattleClear() {
    GameInfo& model = GameInfo::s_gameInfo;
    // The stage goes out as a bare number: "StageSmall12" becomes "12" and is sent as 12. Text
    // that does not start with a number gives 0 through atoi.
    const std::string number = ReStrErase(model.m_strBattleStageId, kSmallStage);
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBattleClear);
    *packet << static_cast<unsigned short>(std::atoi(number.c_str()));
    PutByte(*packet, model.m_battleClearInfo.m_byGrade);
    if (model.GetClient()->Send(packet, true) < 0) {
        m_pErrorPanel->OnMoveIn();
        return;
    }
    m_bAwaiting = true;
    m_ullSendTick = QvoTimeUtil::GetTickCount();
}

// Reads into locals first and copies to the shared record only when the status is not 0 and the
// fields were all there, so a refused or short answer leaves the record untouched. Progress and
// stage are not kept, but must be read for the fields after them to come out right.
void LoadChangeScene::RecvBattleClear(SocketPacket* packet) {
    // The head of the answer as the battle-result screen reads it: the result, the gains and the power.
    SBattleClearInfo& info = GameInfo::s_gameInfo.m_battleClearInfo;
    AnswerReader in(*packet, "LoadChangeScene::RecvBattleClear");
    const uint8_t status = in.Status();
    uint8_t progress = 0, expMultiplier = 0, goldMultiplier = 0;
    uint32_t baseExp = 0, baseGold = 0;
    uint16_t stage = 0, power = 0;
    in >> progress >> expMultiplier >> baseExp >> goldMultiplier >> baseGold >> stage >> power;
    if (status == 0 || !in) {
        m_pErrorPanel->OnMoveIn();
        return;
    }
    info.m_byResult = status;
    info.m_fExpMultiplier = expMultiplier;
    info.m_unBaseExp = baseExp;
    info.m_fGoldMultiplier = goldMultiplier;
    info.m_unBaseGold = baseGold;
    info.m_unPowerAfter = power;
    // Switches FixedUpdate to its leaving branch. The start tick still dates from init, so if more
    // than 200 ms have gone by since then, the scene changes at the next tick.
    m_bReady = true;
}

// Both panels share this handler and are told apart by their OK button: the error panel sends the
// request again, the new-version panel ends the process.
void LoadChangeScene::OnButtonEnded(CCButtonClickCB* button) {
    if (m_pErrorPanel->GetOkButton() == button) {
        m_pErrorPanel->OnMoveOut();
        SendBattleClear();
    } else if (m_pNewVersionPanel->GetOkButton() == button) {
        m_pNewVersionPanel->OnMoveOut();
        ExitProcess(kExitOk);
    }
}

void LoadChangeScene::RunRecvLogic(SocketPacket* packet, void* scene) {
    if (scene) static_cast<LoadChangeScene*>(scene)->PackLogic(packet);
}

/*
 * Logs the player in and hands over to the next scene. init builds the panels and sends the
 * request; a scheduled tick pumps the network client, whose callback brings the answer through
 * PackLogic to RecvLogin, which fills the shared game record. Once that is loaded the tick stops
 * reading packets, waits a short delay and opens the scene the shared selector calls for. A failed
 * send, a refused or short answer and a timeout raise the error panel, whose OK button sends the
 * request again.
 */
#include "LoadUserInfoScene.h"

#include "CTipScene.h"
#include "HostBattle.h"
#include "LoginManager.h"
#include "MenuScene.h"
#include "battle/BattleManager.h"
#include "battle/BattleSence.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "battle/hud/boxes/CCLoadFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {
const char kFixedUpdateKey[] = "LoadUserInfoScene::FixedUpdate";
const char kErrorTitle[] = "MainPanelTitleError";
const char kErrorText[] = "SpecializationWarning_0002";
const char kNewVersionTitle[] = "MainPanelTitleNewVersion";
const char kNewVersionText[] = "SpecializationWarning_0022";
}  // namespace

engine::Scene* LoadUserInfoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("LoadUserInfoScene");
    CCGameLayer::InitSence(scene);
    if (LoadUserInfoScene* layer = LoadUserInfoScene::create()) scene->addChild(layer);
    return scene;
}

LoadUserInfoScene* LoadUserInfoScene::create() {
    return engine::CreateInitialised<LoadUserInfoScene>();
}

// The client is detached only while it still points here: the next scene is built before this one
// is destroyed and may already have registered its own callback, which must not be cut off.
LoadUserInfoScene::~LoadUserInfoScene() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (client->GetCallBackFun() == &LoadUserInfoScene::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    delete m_pErrorPanel;
    delete m_pNewVersionPanel;
    delete m_pConnectFrame;
    delete m_pLoadFrame;
    if (m_pBoxLayer) m_pBoxLayer->release();
}

bool LoadUserInfoScene::init() {
    if (!engine::Layer::init()) return false;
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&LoadUserInfoScene::RunRecvLogic, this);
    m_pBoxLayer = CCGameLayer::create(kBoxLayerPriority, nullptr);
    if (m_pBoxLayer) m_pBoxLayer->retain();  // held until the panels on it are gone
    m_pErrorPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pErrorPanel->SetTitle(kErrorTitle);
    m_pErrorPanel->SetInfo(kErrorText);
    if (CCButtonClickCB* ok = m_pErrorPanel->GetOkButton())
        ok->SetCallFuncO(this, &LoadUserInfoScene::OnButtonEnded);
    m_pConnectFrame = CCConnectFrame::create(m_pBoxLayer);
    m_pConnectFrame->Hide();
    m_pNewVersionPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pNewVersionPanel->SetTitle(kNewVersionTitle);
    m_pNewVersionPanel->SetInfo(kNewVersionText);
    if (CCButtonClickCB* ok = m_pNewVersionPanel->GetOkButton())
        ok->SetCallFuncO(this, &LoadUserInfoScene::OnButtonEnded);
    m_pLoadFrame = CCLoadFrame::create(m_pBoxLayer);
    m_bLoaded = m_bAwaiting = m_bLeft = false;
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    // Comes last because a failed send needs the connect frame and the error panel at once, and
    // because a successful one sets m_bAwaiting, which the reset above would clear again.
    SendLogin();
    return true;
}

void LoadUserInfoScene::SendLogin() {
    GameInfo& model = GameInfo::s_gameInfo;
    m_pConnectFrame->Display();
    const std::string account = model.m_pPlatformManager->GetPlatformAccount();
    // Kept for RecvLogin, which stores it as "id" once the login is accepted.
    model.m_strPlatformAccount = account;
    DerviceInfo* device = DerviceInfo::getInstance();
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdLogin);
    *packet << model.m_strVersion << account << device->getInfoWithKey(DerviceInfo::s_strMacAddress)
            << device->getInfoWithKey(DerviceInfo::s_strPhoneNumber)
            << device->getInfoWithKey(DerviceInfo::s_strDerviceModel)
            << device->getInfoWithKey(DerviceInfo::s_strDerviceVersion)
            << device->getInfoWithKey(DerviceInfo::s_strEmail)
            << device->getInfoWithKey(DerviceInfo::s_strSource);
    engine::log("send login game ver = %s", model.m_strVersion.c_str());
    // The request carries the account: only its size goes to the debug trace, never its bytes.
    engine::trace("LoadUserInfoScene::SendLogin pack[%u bytes]", packet->size());
    if (model.GetClient()->Send(packet, true) < 0) {
        engine::log("--LoadUserInfoScene::SendLogin: the login request was not sent");
        m_pConnectFrame->Hide();
        m_pErrorPanel->OnMoveIn();
        return;
    }
    m_bAwaiting = true;
    m_ullSendTick = QvoTimeUtil::GetTickCount();
}

void LoadUserInfoScene::RunRecvLogic(SocketPacket* packet, void* scene) {
    if (scene && packet) static_cast<LoadUserInfoScene*>(scene)->PackLogic(packet);
}

// Any packet ends the wait and takes the connect frame away, whatever its command. So a
// new-version packet also stops the timeout, which would otherwise raise the error panel as well.
void LoadUserInfoScene::PackLogic(SocketPacket* packet) {
    m_pConnectFrame->Hide();
    m_bAwaiting = false;
    engine::log("---LoadUserInfoScene::PackLogic");
    switch (packet->GetCommand()) {
        case kCmdLogin:
            RecvLogin(packet);
            break;
        case kCmdNewVersion:
            m_pNewVersionPanel->OnMoveIn();
            break;
        default:
            break;
    }
}

void LoadUserInfoScene::RecvLogin(SocketPacket* packet) {
    if (m_bLoaded) return;  // the record is read once; the scene is on its way out
    GameInfo& model = GameInfo::s_gameInfo;
    AnswerReader in(*packet, "LoadUserInfoScene::RecvLogin");
    const uint8_t state = in.Status();
    engine::log("LoadUserInfoScene::RecvLogin: _state = %d", state);
    if (state == 0) {
        m_pErrorPanel->OnMoveIn();
        return;
    }
    // Written before the record is read, so the account stays saved even when LoadUserInfo then
    // fails. LoginManager compares this "id" with the platform's account in its account check.
    model.m_gameConfig.SetValue("id", model.m_strPlatformAccount);
    model.m_gameConfig.SaveConfig();
    engine::log("------LOAD USER INFO :%u", packet->size());
    if (!model.LoadUserInfo(packet)) {
        // A record cut short is not a login: the player is asked to try again.
        m_pErrorPanel->OnMoveIn();
        return;
    }
    // Ends the reading of packets in FixedUpdate; the leave delay counts from this moment.
    m_bLoaded = true;
    m_ullLoadTick = QvoTimeUtil::GetTickCount();
    m_pLoadFrame->OnShow();
}

engine::Scene* LoadUserInfoScene::NextScene() const {
    switch (LoginManager::s_cChangeScene) {
        case LoginManager::kSceneBattle:
            return BattleSence::scene();
        case LoginManager::kSceneTip:
            return CTipScene::create();
        default:
            // HostBattle is asked only when the selector names neither a battle nor the tip scene.
            // A scene it returns is used without a further look at the selector. Values above the
            // main menu's are logged; lower ones go to the menu silently.
            if (engine::Scene* battle = HostBattle::TakeScene()) return battle;
            if (LoginManager::s_cChangeScene > LoginManager::kSceneMainMenu)
                engine::log("--LoadUserInfoScene::FixedUpdate: selector %d unknown; going to the main menu",
                            LoginManager::s_cChangeScene);
            return MenuScene::scene();
    }
}

void LoadUserInfoScene::FixedUpdate(float) {
    if (!m_bLoaded) {
        GameInfo::s_gameInfo.GetClient()->RunRecvLogic();
        if (m_bAwaiting && QvoTimeUtil::GetTickMinus(m_ullSendTick) >= kAnswerLimitMs) {
            engine::log("--LoadUserInfoScene::FixedUpdate: no answer to the login request");
            m_bAwaiting = false;
            // PackLogic does not check m_bAwaiting, so it could not tell a late answer from the
            // answer to a retry; the connection is given up before the player can send again.
            GameInfo::s_gameInfo.GetClient()->UnConnect();
            m_pConnectFrame->Hide();
            m_pErrorPanel->OnMoveIn();
        }
        return;
    }
    // At exactly 200 ms the scene still stays; m_bLeft limits the steps below to one run.
    if (m_bLeft || QvoTimeUtil::GetTickMinus(m_ullLoadTick) <= kLeaveDelayMs) return;
    m_bLeft = true;
    BattleManager::s_stageID.clear();
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // The flag works once: it is cleared as it is used, and it overrides whatever the selector
    // held, a battle included. It must be handled before NextScene reads the selector.
    if (user.m_bLoginFlag) {
        user.m_bLoginFlag = false;
        LoginManager::s_cChangeScene = LoginManager::kSceneTip;
    }
    engine::Scene* next = NextScene();
    unscheduleAllSelectors();
    engine::Director::getInstance().replaceScene(next);
    ResFactory::Instance()->AddMask(next);
}

// A retry goes through the whole of SendLogin, with the account fetched afresh, a new packet and a
// new send time.
void LoadUserInfoScene::OnButtonEnded(CCButtonClickCB* button) {
    if (m_pErrorPanel->GetOkButton() == button) {
        m_pErrorPanel->OnMoveOut();
        SendLogin();
    } else if (m_pNewVersionPanel->GetOkButton() == button) {
        m_pNewVersionPanel->OnMoveOut();
        ExitProcess(kExitOk);
    }
}

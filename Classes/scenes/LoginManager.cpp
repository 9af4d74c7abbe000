/*
 * Drives the login screen as a chain of small state machines that Run steps once a call. The
 * cover's touch state leads from the start button to an open connection, the platform's login
 * state then leads to a user id, and s_nRecvCreateUser follows the account check until its answer
 * is in and Run returns true. Packets come in through one static callback, which changes the
 * states the next step reads. The scene to open is left in s_cChangeScene, which other scenes read
 * too. A failed connection or account check shows a query and sets the cover back to idle for a
 * new start.
 */
#include "LoginManager.h"

#include <unistd.h>

#include <cstdlib>

#include "ChooseAeroPopUp.h"
#include "LoginButton.h"
#include "battle/hud/frames/CCBattleEnterQuery.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoMath.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameAreaTable.h"
#include "foundation/tables/CGameParameterTable.h"
#include "foundation/tables/CGameTable.h"
#include "menu/social/CBroadcastPanel.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "net/AnswerReader.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// The settings' text for a value that is not set; s_strArea starts with it too.
const char kNil[] = "nil";
const char kNullAccount[] = "(null)";
const char kLoginFailed[] = "LoginFailed";
const char kGuestSwitch[] = "GameGuestSwitch";
const char kCreatedName[] = "Pelloq_T";

const char kCoverSheet[] = "GameCover";
const char kCoverFrame[] = "CoverPhoto.png";
const char kLogoFrame[] = "CoverLogo.png";
const char kAeroFrame[] = "ChooseServerBlack.png";
const char kNewFrame[] = "ChooseServerNew.png";
const char kHotFrame[] = "ChooseServerHot.png";
const char kStartFrame[] = "GueesgLogin.png";
const char kStateKey[] = "Aero_state";
const char kFontKey[] = "Aero_font";
const char kVersionFont[] = "Arial";
const char kVersionPrefix[] = "Ver:";

const char kErrorTitle[] = "MainPanelTitleError";
const char kErrorText[] = "SpecializationWarning_0002";
const char kMaintainTitle[] = "MainPanelTitleMaintain";
const char kMaintainText[] = "SpecializationWarning_0014";
const char kBattleTitle[] = "MainPanelTitleBattle";
const char kBattleText[] = "SpecializationWarning_0015";
const char kNewVersionTitle[] = "MainPanelTitleNewVersion";
const char kNewVersionText[] = "SpecializationWarning_0022";
const char kAgreementTitle[] = "Alert!";
const char kAgreementText[] = "게임이용약관에 동의해 주세요.";

constexpr float kLogoY = 0.8f;
// In points, left of the window; the other logo places are fractions of its size. In a window 960
// wide the logo goes to 576, then back to 480.
constexpr float kLogoStartX = -1000;
constexpr float kLogoPassX = 0.6f;
constexpr float kLogoEndX = 0.5f;
constexpr float kLogoFirstSeconds = 1.2f;
constexpr float kLogoSecondSeconds = 0.2f;
constexpr float kVersionFontSize = 22;
const engine::Size kVersionBox(200, 44);
constexpr float kVersionX = 0.2f, kVersionY = 0.04f;
constexpr float kAeroX = 0.5f, kAeroY = 0.2f;
constexpr float kStartX = 0.5f, kStartY = 0.1f;
constexpr int kButtonZ = 2;
constexpr float kStateX = 0.4f;  // of the button's width
constexpr int kStateZ = 1;
constexpr int kFontZ = 2;
constexpr float kAeroFontSize = 22;
const engine::Size kAeroFontBox(176, 44);
constexpr int kChannelWithPlatformState = 3;
constexpr unsigned kConnectWaitUs = 1000000;
constexpr unsigned char kCheckSceneByte = 50;

std::string g_overrideHost;
std::string g_overridePort;
bool g_bGuestSwitchRead = false;

CCGameConfig& Config() {
    return GameInfo::s_gameInfo.m_gameConfig;
}

CCPlatformManager& Platform() {
    return *GameInfo::s_gameInfo.m_pPlatformManager;
}

const engine::Color3B kWhite(255, 255, 255);
}  // namespace

std::string LoginManager::s_selectIP;
std::string LoginManager::s_selectPort;
std::string LoginManager::s_strArea = kNil;
std::string LoginManager::s_strServerID;
std::string LoginManager::s_strServerName;
int8_t LoginManager::s_cChangeScene = 0;
int16_t LoginManager::s_nRecvCreateUser = 0;
bool LoginManager::s_bIsLoadTable = false;

// Takes effect at the next userChooseArea, not on an address already selected. The pair is stored
// unchecked; RunClientLogic and CheckConnDruv test the selected address before they connect.
void LoginManager::SetServerOverride(const std::string& host, const std::string& port) {
    g_overrideHost = host;
    g_overridePort = port;
}

// Accepts a host that is not empty and a port of one to five digits between 1 and 65535: "00080"
// passes as 80, while "0", "65536" and "80a" fail. The length limit keeps the number at 99999 at
// the most, so strtol cannot overflow, and the later casts to unsigned short lose nothing. The
// host text itself is not examined.
bool LoginManager::IsValidAddress(const std::string& host, const std::string& port) {
    if (host.empty() || port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const long n = std::strtol(port.c_str(), nullptr, 10);
    return n >= 1 && n <= 65535;
}

bool LoginManager::HasAddress(const CGameAreaTable& row) {
    for (const SGameAreaServer& s : row.m_vecServer)
        if (IsValidAddress(s.m_strHost, s.m_strPort)) return true;
    return false;
}

// Brings the process-wide state back to its start values. The area must become "nil" and not
// empty, since InitConfig takes the stored area only then. A server override is cleared too, so it
// has to be set after this call.
void LoginManager::ResetStatics() {
    s_selectIP.clear();
    s_selectPort.clear();
    s_strArea = kNil;
    s_strServerID.clear();
    s_strServerName.clear();
    s_cChangeScene = 0;
    s_nRecvCreateUser = 0;
    s_bIsLoadTable = false;
    g_bGuestSwitchRead = false;
    g_overrideHost.clear();
    g_overridePort.clear();
}

LoginManager::LoginManager() = default;

// The client's callback is cleared only if it is still this manager's, as a later scene may have
// set its own. Widgets go before the layers they were made on. The caches are emptied last, since
// they drop only what is no longer used, and frames go before textures because a frame holds its
// texture.
LoginManager::~LoginManager() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (client->GetCallBackFun() == &LoginManager::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    delete m_pChooseAero;
    delete m_pStartButton;
    delete m_pAeroButton;  // and its children
    delete m_pVersionLabel;
    delete m_pCover;
    delete m_pNewVersionPanel;
    delete m_pBroadcastPanel;
    delete m_pBattleEnterQuery;
    delete m_pConnectQuery;
    delete m_pConnectFrame;
    if (m_pLogo) m_pLogo->removeFromParentAndCleanup(true);
    for (CCGameLayer* layer : {m_pCoverLayer, m_pBoxLayer}) {
        if (!layer) continue;
        layer->removeFromParentAndCleanup(true);
        layer->release();
    }
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Resets the login states before InitConfig, which may set the selector again. This has to run
// before Run, whose states use the panels made in InitRes without testing them for null.
bool LoginManager::Init() {
    PlatformController::getInstance()->m_nLoginState = kPlatformStart;
    s_nRecvCreateUser = kAccountToSend;
    s_cChangeScene = kSceneUserLoading;
    GameInfo::s_gameInfo.m_sBattleResult = 0;
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&LoginManager::RunRecvLogic, this);
    InitConfig();
    InitGameVer();
    InitRes();
    return true;
}

void LoginManager::InitConfig() {
    if (!Config().InitConfig()) return;
    // An area chosen earlier in this process wins over the stored one.
    if (s_strArea == kNil) s_strArea = Config().GetValue("area_id");
    if (Config().GetValue("id") != kNil) {
        s_cChangeScene = kSceneUserLoading;
    } else {
        Config().ResetConfig();
    }
}

void LoginManager::InitGameVer() {
    GameInfo::s_gameInfo.m_strVersion = GameInfo::kProtocolVersion;
}

void LoginManager::InitRes() {
    GameInfo& model = GameInfo::s_gameInfo;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The layers are held until the widgets on them are gone, whichever the scene destroys first.
    m_pCoverLayer = CCGameLayer::create(kCoverLayerPriority, nullptr);
    m_pBoxLayer = CCGameLayer::create(kBoxLayerPriority, nullptr);
    for (CCGameLayer* layer : {m_pCoverLayer, m_pBoxLayer})
        if (layer) layer->retain();
    model.m_byCoverFlag = 0;

    m_pCover = LoginButton::Create(kCoverSheet, kCoverFrame, m_pCoverLayer);
    m_pCover->SetPosition(win.width / 2, win.height / 2);
    m_pCover->OnShow();

    engine::SpriteFrame* logoFrame = ResFactory::Instance()->GetSpriteFrame(kCoverSheet, kLogoFrame);
    if (!logoFrame) {
        engine::log("--LoginManager::InitRes: no picture \"%s\"", kLogoFrame);
        logoFrame = ResFactory::Instance()->GetPlaceholderFrame();
    }
    m_pLogo = engine::Sprite::createWithSpriteFrame(logoFrame);
    if (m_pLogo && m_pCoverLayer) {
        m_pLogo->setPosition(kLogoStartX, kLogoY * win.height);
        m_pCoverLayer->addChild(m_pLogo, 1);
        m_bLogoMoving = true;
        auto* moves = engine::Sequence::createWith(
            engine::MoveTo::create(kLogoFirstSeconds,
                                   engine::Point(kLogoPassX * win.width, kLogoY * win.height)),
            engine::MoveTo::create(kLogoSecondSeconds,
                                   engine::Point(kLogoEndX * win.width, kLogoY * win.height)));
        // The flag is cleared by the last action, after moves of 1.2 s and 0.2 s. That callback
        // holds this manager, so the destructor removes the logo with cleanup before it lets go of
        // the layer.
        m_pLogo->runAction(
            engine::Sequence::createWith(engine::Ease::create(moves, engine::EaseKind::BackInOut),
                                         engine::CallFunc::create([this] { m_bLogoMoving = false; })));
    }

    model.m_strCoverVersion = kCoverVersion;
    m_pVersionLabel = CCFontShadowEx::create(std::string(kVersionPrefix) + model.m_strCoverVersion,
                                             kVersionFont, kVersionFontSize, kVersionBox, m_pCoverLayer);
    m_pVersionLabel->SetColor(kWhite);
    m_pVersionLabel->SetPosition(kVersionX * win.width, kVersionY * win.height);
    m_pVersionLabel->OnShow();

    m_pConnectFrame = CCConnectFrame::create(m_pBoxLayer);
    m_pConnectFrame->Hide();
    m_pConnectQuery = CCConnectQuery::create(m_pBoxLayer);
    m_pConnectQuery->SetTitle(kErrorTitle);
    m_pConnectQuery->SetInfo(kErrorText);
    m_pConnectQuery->OnHide();
    m_pBattleEnterQuery = CCBattleEnterQuery::create(m_pBoxLayer);
    m_pBattleEnterQuery->SetTitle(kBattleTitle);
    m_pBattleEnterQuery->SetInfo(kBattleText);
    m_pBattleEnterQuery->OnHide();
    m_pBroadcastPanel = CBroadcastPanel::create(m_pBoxLayer);
    m_pNewVersionPanel = CCWarnPanel::create(m_pBoxLayer, false);
    m_pNewVersionPanel->SetTitle(kNewVersionTitle);
    m_pNewVersionPanel->SetInfo(kNewVersionText);
    if (CCButtonClickCB* ok = m_pNewVersionPanel->GetOkButton())
        ok->SetCallFuncO(this, &LoginManager::OnButtonEnded);

    m_pAeroButton = CCButtonClickCB::create(kCoverSheet, kAeroFrame, m_pBoxLayer);
    m_pAeroButton->SetLocalZOrder(kButtonZ);
    m_pAeroButton->SetCallFuncO(this, &LoginManager::AeroChoose);
    CCMenuAnime* state = CCMenuAnime::create(kCoverSheet, kHotFrame, m_pBoxLayer, false);
    state->SetLocalPos(kStateX * m_pAeroButton->GetWidth(), 0);
    state->SetLocalZOrder(kStateZ);
    // A child the button does not take stays this method's to delete; one it takes is deleted with
    // the button.
    if (!m_pAeroButton->AddChildTransform(kStateKey, state)) delete state;
    CCFontShadowEx* font = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName,
                                                  kAeroFontSize, kAeroFontBox, m_pBoxLayer);
    font->SetColor(kWhite);
    font->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Center));
    font->SetVerticalAlignment(static_cast<int>(engine::TextVAlignment::Center));
    font->SetLocalZOrder(kFontZ);
    if (!m_pAeroButton->AddChildTransform(kFontKey, font)) delete font;
    m_pAeroButton->SetPosition(kAeroX * win.width, kAeroY * win.height);

    m_pStartButton = CCButtonClickCB::create(kCoverSheet, kStartFrame, m_pBoxLayer);
    m_pStartButton->SetLocalZOrder(kButtonZ);
    m_pStartButton->SetPosition(kStartX * win.width, kStartY * win.height);
    m_pStartButton->SetCallFuncO(this, &LoginManager::StartGame);
}

// Steps the login once and returns true when it is complete. Packets are handled before the
// states, so an answer is acted on in the call that received it. When RunClientLogic reports an
// open connection, only the phase flag changes; the platform login starts with the next call. The
// guest switch is read from the tables once, and again only after ResetStatics; text without a
// number counts as off.
bool LoginManager::Run() {
    GameInfo& model = GameInfo::s_gameInfo;
    if (!g_bGuestSwitchRead) {
        g_bGuestSwitchRead = true;
        std::string value;
        CGameTable::s_gameTable.m_GameParameter.GetParameter(kGuestSwitch, value);
        model.m_bGuestSwitch = std::atoi(value.c_str()) != 0;
    }
    showLoginAndAeroChoose();
    model.GetClient()->RunRecvLogic();
    if (m_bPlatformPhase) return RunPlatformController();
    m_bPlatformPhase = RunClientLogic();
    return false;
}

// Called by each Run, but does its work only while the start button is not shown. The picture and
// the text on the area button need their own OnShow.
void LoginManager::showLoginAndAeroChoose() {
    if (!m_pStartButton || m_pStartButton->IsShown()) return;
    if (!m_pChooseAero) m_pChooseAero = ChooseAeroPopUp::create(m_pBoxLayer, this);
    m_pAeroButton->OnShow();
    if (auto* state = dynamic_cast<CCMenuAnime*>(m_pAeroButton->GetChild(kStateKey))) state->OnShow();
    if (auto* font = dynamic_cast<CCFontShadowEx*>(m_pAeroButton->GetChild(kFontKey))) font->OnShow();
    m_pStartButton->OnShow();
}

// The same query serves maintenance and other errors, so its texts are set on each call. No login
// state changes here; callers that give up set the cover back themselves.
void LoginManager::ShowConnectionError(bool maintenance) {
    m_pConnectQuery->SetTitle(maintenance ? kMaintainTitle : kErrorTitle);
    m_pConnectQuery->SetInfo(maintenance ? kMaintainText : kErrorText);
    m_pConnectFrame->Hide();
    m_pConnectQuery->OnShow();
}

// Goes back to waiting for the start button. It sets no texts, so the query shows those set last.
// The connection and the platform's login state stay as they are: after a failed account check the
// state is still kPlatformChecking, and the next start goes past the platform login straight to a
// new check.
void LoginManager::EndPlatformPhase() {
    m_bPlatformPhase = false;
    m_pConnectFrame->Hide();
    m_pConnectQuery->OnShow();
    if (m_pCover) m_pCover->SetTouchState(LoginButton::kStateIdle);
}

// Takes the cover from the start request to an open connection and returns true once the platform
// phase may begin. A state set here is handled in the next call, so even with a connection already
// open a start takes three calls: requested, connecting, connected.
bool LoginManager::RunClientLogic() {
    if (!m_pCover) return false;
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    switch (m_pCover->GetTouchState()) {
        case LoginButton::kStateStartRequested:
            if (!client->IsConnected() && !IsValidAddress(s_selectIP, s_selectPort)) {
                // No game area with an address was chosen: there is nothing to connect to.
                engine::log("--LoginManager::RunClientLogic: no server address for area %s",
                            s_strArea.c_str());
                ShowConnectionError(false);
                m_pCover->SetTouchState(LoginButton::kStateIdle);
                return false;
            }
            m_pCover->SetTouchState(LoginButton::kStateConnecting);
            if (!client->IsConnected()) {
                engine::log("ip:%s, port:%s", s_selectIP.c_str(), s_selectPort.c_str());
                client->Connect(s_selectIP.c_str(),
                                static_cast<unsigned short>(std::atoi(s_selectPort.c_str())));
                ++m_nTryConn;
                engine::log("try conn %d times", m_nTryConn);
            }
            m_bLoginPending = true;
            m_pConnectFrame->Display();
            return false;
        case LoginButton::kStateConnecting: {
            if (client->IsConnected()) {
                m_nTryConn = 0;
                m_bErrorShown = false;
                m_pCover->SetTouchState(LoginButton::kStateConnected);
                m_pConnectFrame->Hide();
                return false;
            }
            const int connect = client->GetConnectState();
            // Still trying, so nothing changes until the next call. Of the other states,
            // kStateFailed is shown as maintenance and the rest as a general error.
            if (connect == CCSocketClient::kStateConnecting) return false;
            const bool maintenance = connect == CCSocketClient::kStateFailed;
            m_pConnectQuery->SetTitle(maintenance ? kMaintainTitle : kErrorTitle);
            m_pConnectQuery->SetInfo(maintenance ? kMaintainText : kErrorText);
            // The flag makes the query appear once. While the player has it open nothing changes;
            // once it is closed, the flag is cleared and the cover goes back to idle, ready for a
            // new start.
            if (!m_bErrorShown) {
                m_pConnectFrame->Hide();
                m_pConnectQuery->OnShow();
                m_bErrorShown = true;
            } else if (!m_pConnectQuery->IsShow()) {
                m_bErrorShown = false;
                m_pCover->SetTouchState(LoginButton::kStateIdle);
            }
            return false;
        }
        case LoginButton::kStateConnected:
            if (s_cChangeScene != kSceneBattle) return true;
            return RunEnterQuery();
        default:
            return false;
    }
}

// Waits for the player's answer to the battle query, showing it on each call until one is there.
// Both answers let the login go on; cancel only changes the target to user loading. The touches
// are reset so that an old answer does not count for a later query.
bool LoginManager::RunEnterQuery() {
    if (m_pBattleEnterQuery->GetTouchCancel()) {
        s_cChangeScene = kSceneUserLoading;
        m_pBattleEnterQuery->ResetTouchs();
        return true;
    }
    if (m_pBattleEnterQuery->GetTouchOK()) {
        m_pBattleEnterQuery->ResetTouchs();
        return true;
    }
    m_pBattleEnterQuery->OnShow();
    return false;
}

// Logs in again unless the limit is reached. The first login in kPlatformStart counts as 1, so a
// limit of 3 would allow two repeats. On giving up, the count and the platform state start over,
// and the next press of the start button begins a fresh series.
void LoginManager::RestartPlatformLogin(const char* why) {
    PlatformController* platform = PlatformController::getInstance();
    if (m_nPlatformLogins >= kMaxPlatformLogins) {
        // A host that never gives a user id: the player sees the error and may start again.
        engine::log("--LoginManager::RunPlatformController: no user id after %d host logins; giving up",
                    m_nPlatformLogins);
        m_nPlatformLogins = 0;
        platform->m_nLoginState = kPlatformStart;
        ShowConnectionError(false);
        EndPlatformPhase();
        return;
    }
    engine::log("%s", why);
    platform->login();
    ++m_nPlatformLogins;
}

// Follows the platform's login state and returns true only through RunLoginLogic, when the account
// check is answered. A state set here is handled on the next call.
bool LoginManager::RunPlatformController() {
    PlatformController* platform = PlatformController::getInstance();
    switch (platform->m_nLoginState) {
        case kPlatformStart:
            platform->login();
            m_nPlatformLogins = 1;
            m_pConnectFrame->Display();
            return false;
        case kPlatformWaiting: {
            // A user id goes on, the text "LoginFailed" logs in again at once, and an empty text
            // waits until the platform reports a timeout.
            const std::string uid = platform->getUID();
            if (!uid.empty() && uid != kLoginFailed) {
                engine::log("login successed, welcome to game\n");
                m_nPlatformLogins = 0;
                platform->m_nLoginState = kPlatformLoggedIn;
            } else if (uid == kLoginFailed) {
                RestartPlatformLogin("login failed, try login again\n");
            } else if (platform->IsLoginTimeOut()) {
                RestartPlatformLogin("login time out, try login again\n");
            }
            return false;
        }
        case kPlatformLoggedIn:
            m_pConnectFrame->Hide();
            platform->m_nLoginState = kPlatformChecking;
            return false;
        case kPlatformAwaiting:
            // The platform counts as logged in after this timeout, so the next start repeats only
            // the account check.
            if (QvoTimeUtil::GetTickMinus(m_ullSendTick) >= kAnswerLimitMs) {
                s_nRecvCreateUser = kAccountToSend;
                EndPlatformPhase();
                platform->m_nLoginState = kPlatformLoggedIn;
            }
            return false;
        case kPlatformChecking:
            return RunLoginLogic();
        // The full way back: unlike EndPlatformPhase it also drops the connection and the platform
        // login, and it shows no query.
        case kPlatformReset:
            platform->m_nLoginState = kPlatformStart;
            s_nRecvCreateUser = kAccountToSend;
            m_bPlatformPhase = false;
            if (m_pCover) m_pCover->SetTouchState(LoginButton::kStateIdle);
            GameInfo::s_gameInfo.GetClient()->UnConnect();
            return false;
        default:
            return false;
    }
}

// Runs the account check by s_nRecvCreateUser, which SendAccount and the packet handlers write.
// With a new version the state does not change, so the login stays there until the panel's OK
// button ends the process.
bool LoginManager::RunLoginLogic() {
    switch (s_nRecvCreateUser) {
        case kAccountToSend:
            SendAccount();
            return false;
        case kAccountAwaiting:
            if (QvoTimeUtil::GetTickMinus(m_ullSendTick) >= kAnswerLimitMs) {
                engine::log("--LoginManager::RunLoginLogic: no answer to the account check");
                s_nRecvCreateUser = kAccountToSend;
                EndPlatformPhase();
            }
            return false;
        case kAccountAnswered:
            m_pConnectFrame->Hide();
            m_pConnectQuery->OnHide();
            return true;
        case kAccountNewVersion:
            m_pConnectFrame->Hide();
            m_pNewVersionPanel->OnMoveIn();
            return false;
        default:
            return false;
    }
}

void LoginManager::SendAccount() {
    GameInfo& model = GameInfo::s_gameInfo;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAccountCheck);
    *packet << model.m_strVersion << Platform().ReGetPlatformAccount();
    // A result of 0 counts as not sent here. The state then stays at kAccountToSend, and ending
    // the phase keeps RunLoginLogic from sending again on every call.
    if (model.GetClient()->Send(packet, true) > 0) {
        m_pConnectFrame->Display();
        m_ullSendTick = QvoTimeUtil::GetTickCount();
        s_nRecvCreateUser = kAccountAwaiting;
        return;
    }
    engine::log("--LoginManager::SendAccount: the account check was not sent");
    s_nRecvCreateUser = kAccountToSend;
    EndPlatformPhase();
}

// State 0 leads to user creation, any other to the target already chosen. If the stored "id" is
// not the platform's current account, the settings are reset and the target becomes user loading,
// so a battle selected before is not entered with a different account.
void LoginManager::RecvAccount(SocketPacket* packet) {
    AnswerReader in(*packet, "LoginManager::RecvAccount");
    uint8_t state = 0;
    in >> state;
    if (!in) {
        // An empty answer says nothing about the account: it must not reset the settings or create a
        // character. The check counts as failed; the player starts again.
        s_nRecvCreateUser = kAccountToSend;
        EndPlatformPhase();
        return;
    }
    engine::log("-----RecvAccount: state[%d]", state);
    s_nRecvCreateUser = kAccountAnswered;
    if (state != 0) {
        if (Config().GetValue("id") != Platform().GetPlatformAccount()) {
            Config().ResetConfig();
            s_cChangeScene = kSceneUserLoading;
        }
        return;
    }
    Config().ResetConfig();
    InitConfig();
    // Must follow InitConfig, which can set the target to user loading.
    s_cChangeScene = kSceneUserCreate;
}

// Called from within Run by way of the client, so a state set here is seen by the same Run. A
// new-version packet only sets a state; RunLoginLogic raises the panel once the platform phase
// gets there.
void LoginManager::RunRecvLogic(SocketPacket* packet, void* manager) {
    auto* self = static_cast<LoginManager*>(manager);
    if (!self || !packet) return;
    switch (packet->GetCommand()) {
        case kCmdMaintenance:
            self->ShowConnectionError(true);
            break;
        case kCmdRegister:
            self->RecvGetOnlyNumber(packet);
            break;
        case kCmdAccountCheck:
            self->RecvAccount(packet);
            break;
        case kCmdNewVersion:
            s_nRecvCreateUser = kAccountNewVersion;
            break;
        case kCmdCreateUser:
            self->RecvCreateUser(packet);
            break;
        case kCmdResServer: {
            AnswerReader in(*packet, "LoginManager::RunRecvLogic 515");
            std::string host;
            uint16_t port = 0;
            in >> host >> port;
            // Set only when both fields were read, so a short packet leaves the task manager as it
            // was.
            if (in) self->m_resTaskManager.SetPortIP(port, host);
            break;
        }
        case kCmdPlatformState: {
            PlatformController* platform = PlatformController::getInstance();
            if (platform->m_nChannelId != kChannelWithPlatformState) break;
            AnswerReader in(*packet, "LoginManager::RunRecvLogic 0x601");
            // Starts at 1 so that nothing but a 0 from the packet moves the login on to the
            // account check.
            uint32_t value = 1;
            in >> value;
            if (in && value == 0) platform->m_nLoginState = kPlatformChecking;
            break;
        }
        default:
            break;
    }
}

// Selects an area and one of its servers at random, and stores the area in the settings for a
// later InitConfig. Nothing is changed before a valid address is found, so a failed choice keeps
// the former one. An override still needs a row with a valid address of its own, and replaces just
// host and port; server id and name come from the row.
bool LoginManager::userChooseArea(CGameAreaTable* row) {
    if (!row) return false;
    std::vector<const SGameAreaServer*> addresses;
    for (const SGameAreaServer& s : row->m_vecServer)
        if (IsValidAddress(s.m_strHost, s.m_strPort)) addresses.push_back(&s);
    if (addresses.empty()) {
        engine::log("--LoginManager::userChooseArea: area %s has no valid address; the choice stays",
                    row->m_strID.c_str());
        return false;
    }
    int64_t seconds = 0, micro = 0;
    clock_seam::Wall(&seconds, &micro);
    srand48(static_cast<long>(seconds));
    // The cast to unsigned comes before the remainder, so the index is in range for a negative
    // draw too. With 3 addresses a draw of 7 gives index 1.
    const SGameAreaServer& address = *addresses[static_cast<size_t>(random_seam::Draw()) % addresses.size()];
    s_strArea = row->m_strID;
    s_selectIP = address.m_strHost;
    s_selectPort = address.m_strPort;
    if (!g_overrideHost.empty()) {
        s_selectIP = g_overrideHost;
        s_selectPort = g_overridePort;
    }
    s_strServerID = row->m_strServerId;
    s_strServerName = row->m_strName;
    ShowAreaOnButton(*row);
    Config().SetValue("area_id", row->m_strID);
    Config().SaveConfig();
    engine::log("IP, PORT = %s, %s", s_selectIP.c_str(), s_selectPort.c_str());
    return true;
}

// The row's name is a key into the language table, not the text shown. A row not marked with
// s_iNewAreaID gets the hot picture.
void LoginManager::ShowAreaOnButton(const CGameAreaTable& row) {
    if (!m_pAeroButton) return;
    if (auto* state = dynamic_cast<CCMenuAnime*>(m_pAeroButton->GetChild(kStateKey)))
        state->ChangeSpriteFrame(kCoverSheet,
                                 row.m_nNewServer == ChooseAeroPopUp::s_iNewAreaID ? kNewFrame : kHotFrame);
    if (auto* font = dynamic_cast<CCFontShadowEx*>(m_pAeroButton->GetChild(kFontKey)))
        font->SetString(CGameTable::s_gameTable.FindLanguage(row.m_strName));
}

void LoginManager::AeroChoose(CCButtonClickCB*) {
    if (!m_pChooseAero) m_pChooseAero = ChooseAeroPopUp::create(m_pBoxLayer, this);
    m_pChooseAero->OnMoveIn();
}

// Only leaves the request on the cover; the next RunClientLogic acts on it.
void LoginManager::StartGame(CCButtonClickCB*) {
    GameInfo::s_gameInfo.m_byCoverFlag = 0;
    if (m_pCover) m_pCover->SetTouchState(LoginButton::kStateStartRequested);
}

void LoginManager::OnButtonEnded(CCButtonClickCB*) {
    m_pNewVersionPanel->OnMoveOut();
    ExitProcess(kExitOk);
}

// Begins a registration that continues from answer to answer: RecvGetOnlyNumber, SendCreateUser,
// RecvCreateUser, then the ordinary account check through SendAccount. A failure before that check
// shows the error and ends the chain.
void LoginManager::SendGetOnlyNumber() {
    GameInfo& model = GameInfo::s_gameInfo;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdRegister);
    *packet << model.m_strVersion << std::string();
    if (model.GetClient()->Send(packet, true) < 0) {
        ShowConnectionError(false);
        return;
    }
    m_ullSendTick = QvoTimeUtil::GetTickCount();
}

void LoginManager::RecvGetOnlyNumber(SocketPacket* packet) {
    GameInfo& model = GameInfo::s_gameInfo;
    AnswerReader in(*packet, "LoginManager::RecvGetOnlyNumber");
    const uint8_t status = in.Status();
    std::string number;
    if (status == 1) in >> number;
    if (status != 1 || !in) {
        ShowConnectionError(false);
        return;
    }
    model.m_strAccountNumber = number;
    model.m_strCharacterName = kCreatedName;
    // Stored before the platform's account text is cleared below; SendCreateUser asks for the
    // account again after that.
    Config().SetValue("id", Platform().GetPlatformAccount());
    Config().SetValue("area_id", s_strArea);
    Config().SaveConfig();
    Platform().m_strAccount.clear();
    SendCreateUser();
}

void LoginManager::SendCreateUser() {
    GameInfo& model = GameInfo::s_gameInfo;
    PlatformController* platform = PlatformController::getInstance();
    std::string account = Platform().GetPlatformAccount();
    // The text "(null)" is taken as no account and sent as an empty string.
    if (account == kNullAccount) account.clear();
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdCreateUser);
    *packet << model.m_strVersion << account << model.m_strAccountNumber << model.m_strCharacterName
            << model.m_strInviteKey << platform->m_strChannelName << platform->m_strChannelCode
            << DerviceInfo::getInstance()->getInfoWithKey(DerviceInfo::s_strMacAddress);
    if (model.GetClient()->Send(packet, true) < 0) {
        ShowConnectionError(false);
        return;
    }
    m_ullSendTick = QvoTimeUtil::GetTickCount();
}

void LoginManager::RecvCreateUser(SocketPacket* packet) {
    AnswerReader in(*packet, "LoginManager::RecvCreateUser");
    if (in.Status() != 1) {
        ShowConnectionError(false);
        return;
    }
    Config().SetValue("id", Platform().GetPlatformAccount());
    Config().SaveConfig();
    SendAccount();
}

// Needs the agreement switched on, and starts only from idle, so a press during a running login
// does not restart it.
void LoginManager::TavroLogin(engine::Node*) {
    if (!m_bAgreement) {
        // The platform's message box; this host has none, so the message goes to the log.
        engine::log("--LoginManager::TavroLogin: %s: %s", kAgreementTitle, kAgreementText);
        return;
    }
    if (m_pCover && m_pCover->GetTouchState() == LoginButton::kStateIdle)
        m_pCover->SetTouchState(LoginButton::kStateStartRequested);
}

void LoginManager::Agreement(engine::Node*) {
    m_bAgreement = !m_bAgreement;
    if (m_pAgreement) m_pAgreement->setVisible(m_bAgreement);
}

// Blocks the calling thread for a full second, even with a connection already open, and then
// reports whether the client is connected. Without a valid address it makes no attempt to connect.
bool LoginManager::CheckConnDruv() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (!client->IsConnected() && IsValidAddress(s_selectIP, s_selectPort))
        client->Connect(s_selectIP.c_str(), static_cast<unsigned short>(std::atoi(s_selectPort.c_str())));
    usleep(kConnectWaitUs);
    return client->IsConnected();
}

void LoginManager::CheckScene() {
    SocketPacket packet;
    packet.SetCommand(0);
    PutByte(packet, kCheckSceneByte);
}

// The logic of the login scene: the cover with the server and start buttons, the server choice, the connect,
// the platform login on the host, the account check (command 22) and the panels of its failures. Its
// statics keep the chosen game area and address for the whole process, and the selector of the scene that
// follows (see the table in LoadUserInfoScene and LoadChangeScene).
#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "foundation/CCLiveObject.h"
#include "model/ResTaskManager.h"
#include "ui/views/ResProgress.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CBroadcastPanel;
class CCBattleEnterQuery;
class CCButtonClickCB;
class CCConnectFrame;
class CCConnectQuery;
class CCFontShadowEx;
class CCGameLayer;
class CCWarnPanel;
class CGameAreaTable;
class ChooseAeroPopUp;
class LoginButton;
class SocketPacket;

class LoginManager : public engine::Object, public CCLiveObject {
public:
    // Values of the scene selector as the scene that leaves reads them.
    static constexpr int8_t kSceneUserLoading = 0;  // login: user loading (so does 2)
    static constexpr int8_t kSceneUserCreate = 1;   // login: character creation
    static constexpr int8_t kSceneMainMenu = 1;
    static constexpr int8_t kSceneBattle = 2;
    static constexpr int8_t kSceneDuel = 3;  // transition: the duel replay; user loading: the tip scene
    static constexpr int8_t kSceneTip = 3;
    static constexpr int8_t kSceneLogin = 4;

    // States of the account check.
    static constexpr int16_t kAccountToSend = 0;
    static constexpr int16_t kAccountAwaiting = 1;
    static constexpr int16_t kAccountAnswered = 2;
    static constexpr int16_t kAccountNewVersion = 3;

    // States of the platform login (PlatformController::m_nLoginState) as this scene drives them.
    static constexpr int kPlatformStart = 0;
    static constexpr int kPlatformWaiting = 1;
    static constexpr int kPlatformLoggedIn = 2;
    static constexpr int kPlatformAwaiting = 3;
    static constexpr int kPlatformChecking = 4;
    static constexpr int kPlatformReset = 5;
    // Host logins started in a row without a user id before the scene gives up and shows its error box.
    static constexpr int kMaxPlatformLogins = 3;

    static constexpr int kCoverLayerPriority = 10000;
    static constexpr int kBoxLayerPriority = 1;
    static constexpr double kAnswerLimitMs = 30000;
    static constexpr const char* kCoverVersion = "1.1.5";

    static constexpr uint16_t kCmdMaintenance = 3;
    static constexpr uint16_t kCmdRegister = 5;
    static constexpr uint16_t kCmdAccountCheck = 22;
    static constexpr uint16_t kCmdNewVersion = 27;
    static constexpr uint16_t kCmdCreateUser = 514;
    static constexpr uint16_t kCmdResServer = 515;
    static constexpr uint16_t kCmdPlatformState = 0x601;

    static std::string s_selectIP;
    static std::string s_selectPort;
    static std::string s_strArea;  // the chosen game area id, "nil" at start
    static std::string s_strServerID;
    static std::string s_strServerName;
    static int8_t s_cChangeScene;
    static int16_t s_nRecvCreateUser;  // the account-check state
    static bool s_bIsLoadTable;

    // The server the host application names ("" for none): when set it stands in for the addresses of every
    // game area, so that a local server on any port can be used.
    static void SetServerOverride(const std::string& host, const std::string& port);
    // An address counts when it has a host and a port from 1 to 65535.
    static bool IsValidAddress(const std::string& host, const std::string& port);
    static bool HasAddress(const CGameAreaTable& row);
    // The statics back to their start (tests).
    static void ResetStatics();

    LoginManager();
    ~LoginManager() override;

    bool Init();
    bool Run();  // true when the scene may leave
    void InitConfig();
    void InitGameVer();
    void InitRes();
    bool RunClientLogic();
    bool RunPlatformController();
    bool RunLoginLogic();
    bool RunEnterQuery();
    void SendAccount();
    void RecvAccount(SocketPacket* packet);
    static void RunRecvLogic(SocketPacket* packet, void* manager);
    void showLoginAndAeroChoose();
    // False (and the choice unchanged) for an area without a valid address.
    bool userChooseArea(CGameAreaTable* row);
    void AeroChoose(CCButtonClickCB* sender);
    void StartGame(CCButtonClickCB* sender);
    void OnButtonEnded(CCButtonClickCB* sender);
    ResTaskManager* GetResTaskManager() { return &m_resTaskManager; }

    // Paths that no request of this scene leads to: a registration and creation of its own (answers 5 and
    // 514), the agreement check and a connect test.
    void SendGetOnlyNumber();
    void RecvGetOnlyNumber(SocketPacket* packet);
    void SendCreateUser();
    void RecvCreateUser(SocketPacket* packet);
    void TavroLogin(engine::Node* node);
    void Agreement(engine::Node* node);
    void AgreementCondition(engine::Node*) {}  // has no condition to check
    bool CheckConnDruv();
    void CheckScene();

    LoginButton* GetCover() const { return m_pCover; }
    CCButtonClickCB* GetAeroButton() const { return m_pAeroButton; }
    CCButtonClickCB* GetStartButton() const { return m_pStartButton; }
    ChooseAeroPopUp* GetChooseAero() const { return m_pChooseAero; }
    CCConnectQuery* GetConnectQuery() const { return m_pConnectQuery; }
    CCConnectFrame* GetConnectFrame() const { return m_pConnectFrame; }
    CCWarnPanel* GetNewVersionPanel() const { return m_pNewVersionPanel; }
    CCBattleEnterQuery* GetBattleEnterQuery() const { return m_pBattleEnterQuery; }
    bool IsPlatformPhase() const { return m_bPlatformPhase; }
    int GetTryCount() const { return m_nTryConn; }

private:
    // The connection box with the texts of a failed connect or check, shown; the cover back to idle.
    void ShowConnectionError(bool maintenance);
    void EndPlatformPhase();
    void ShowAreaOnButton(const CGameAreaTable& row);
    void RestartPlatformLogin(const char* why);

    ResTaskManager m_resTaskManager;
    ResProgress m_resProgress;
    CCGameLayer* m_pBoxLayer = nullptr;
    CCGameLayer* m_pCoverLayer = nullptr;
    CCBattleEnterQuery* m_pBattleEnterQuery = nullptr;
    CCConnectQuery* m_pConnectQuery = nullptr;
    CCConnectFrame* m_pConnectFrame = nullptr;
    CCWarnPanel* m_pNewVersionPanel = nullptr;
    CBroadcastPanel* m_pBroadcastPanel = nullptr;
    LoginButton* m_pCover = nullptr;
    CCButtonClickCB* m_pAeroButton = nullptr;
    CCButtonClickCB* m_pStartButton = nullptr;
    ChooseAeroPopUp* m_pChooseAero = nullptr;
    engine::Sprite* m_pLogo = nullptr;
    engine::Node* m_pAgreement = nullptr;  // never created
    CCFontShadowEx* m_pVersionLabel = nullptr;
    int m_nTryConn = 0;
    bool m_bErrorShown = false;
    std::string m_strEmpty;
    bool m_bPlatformPhase = false;
    bool m_bLoginPending = false;
    uint64_t m_ullSendTick = 0;
    bool m_bAgreement = false;
    bool m_bLogoMoving = false;
    int m_nPlatformLogins = 0;  // host logins started since the last user id
};

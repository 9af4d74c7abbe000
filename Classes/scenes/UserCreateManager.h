// The logic of character creation: the name and invitation-key boxes, a random name from the two name
// tables, and the registration (5), creation (514) and account check (22) with their panels and retries.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "foundation/CCLiveObject.h"

class CCAnimeEx;
class CCButtonClickCB;
class CCConnectFrame;
class CCFontShadowEx;
class CCGameLayer;
class CCInputEditBox;
class CCMenuAnime;
class CCWarnPanel;
class SocketPacket;

class UserCreateManager : public engine::Object, public CCLiveObject {
public:
    static constexpr int kLayerPriority = 10;
    static constexpr int kBoxLayerPriority = 9;
    static constexpr size_t kMinNameBytes = 6;
    static constexpr uint16_t kMaxNameBytes = 15;
    static constexpr size_t kKeyBytes = 7;
    static constexpr double kAnswerLimitMs = 30000;
    static constexpr uint16_t kCmdRegister = 5;
    static constexpr uint16_t kCmdAccountCheck = 22;
    static constexpr uint16_t kCmdCreate = 514;

    UserCreateManager() = default;
    ~UserCreateManager() override;

    bool Init();
    bool Run();  // true once the account check succeeded
    void OnEnded(void* sender);
    void SendRegInfo();
    void RecvRegInfo(SocketPacket* packet);
    void SendCreateUserInfo();
    void PackCreateUserInfo(SocketPacket* packet);
    void SendConnect();
    void RecvConnect(SocketPacket* packet);
    void PackLogic(SocketPacket* packet);
    static void RunRecvLogic(SocketPacket* packet, void* manager);

    CCButtonClickCB* GetOkButton() const { return m_pOkButton; }
    CCButtonClickCB* GetRollButton() const { return m_pRollButton; }
    CCInputEditBox* GetNameBox() const { return m_pNameBox; }
    CCInputEditBox* GetKeyBox() const { return m_pKeyBox; }
    CCWarnPanel* GetErrorPanel() const { return m_pErrorPanel; }
    CCWarnPanel* GetNamePanel() const { return m_pNamePanel; }
    CCWarnPanel* GetKeyPanel() const { return m_pKeyPanel; }
    CCWarnPanel* GetWarnPanel() const { return m_pWarnPanel; }
    CCWarnPanel* GetNameTakenPanel() const { return m_pNameTakenPanel; }
    CCConnectFrame* GetConnectFrame() const { return m_pConnectFrame; }
    bool IsAwaiting() const { return m_bAwaiting; }
    bool IsCreateSent() const { return m_bCreateSent; }
    uint16_t GetLastRequest() const { return m_usLastRequest; }

private:
    CCWarnPanel* MakePanel(const char* title, const char* text);
    // A panel in front: the edit boxes' native fields would stand above it, so they hide meanwhile.
    void ShowPanel(CCWarnPanel* panel);
    void ClosePanel(CCWarnPanel* panel);
    void ShowBoxes(bool show);
    // The request goes out awaited; a failed send shows the error panel.
    bool Send(SocketPacket* packet);
    // The error panel's retry: the request that failed or got no answer.
    void Retry();
    std::string PlatformAccount() const;

    CCGameLayer* m_pLayer = nullptr;
    CCGameLayer* m_pBoxLayer = nullptr;
    CCMenuAnime* m_pFlash = nullptr;
    CCAnimeEx* m_pBackground = nullptr;  // owned, with every widget below it as a named child
    CCButtonClickCB* m_pOkButton = nullptr;
    CCInputEditBox* m_pNameBox = nullptr;
    CCButtonClickCB* m_pRollButton = nullptr;
    CCInputEditBox* m_pKeyBox = nullptr;
    CCFontShadowEx* m_pNameLabel = nullptr;
    CCWarnPanel* m_pErrorPanel = nullptr;
    CCWarnPanel* m_pNamePanel = nullptr;
    CCWarnPanel* m_pKeyPanel = nullptr;
    CCWarnPanel* m_pWarnPanel = nullptr;
    CCWarnPanel* m_pNameTakenPanel = nullptr;
    CCConnectFrame* m_pConnectFrame = nullptr;
    bool m_bAwaiting = false;
    uint64_t m_ullSendTick = 0;
    bool m_bCreateSent = false;
    bool m_bDone = false;
    uint16_t m_usLastRequest = 0;  // the command of the last request sent or tried
};

class CResTable;

// A name of the FirstName and SecondName tables, each part drawn at random (the row keyed by the drawn
// index; a missing row adds nothing); empty, with a log line, when a table is empty.
std::string GetRandomName();
std::string GetRandomName(const CResTable& firstNames, const CResTable& secondNames);

/*
 * Runs character creation as a chain of requests, each sent when the one before is answered:
 * registration, creation, account check. OnEnded checks the typed name and key and starts the
 * chain; Send notes each request and starts its timer; the client hands answers to RunRecvLogic,
 * which passes them through PackLogic to the matching handler. Run must be called every frame, as
 * it pumps the client and ends a wait that lasts too long. Failures end in a panel whose button
 * comes back through OnEnded, and the error panel's button repeats the last request noted.
 */
#include "UserCreateManager.h"

#include "LoginManager.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/QvoMath.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/FirstNameTable.h"
#include "foundation/tables/SecondNameTable.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MainChooseGeneral";
const char kBackgroundFrame[] = "MainChooseGeneral.png";
const char kOkFrame[] = "MainChooseOK.png";
const char kWriteFrame[] = "MainChooseWrite.png";
const char kRollFrame[] = "MainChooseRoll.png";
const char kFlashFrame[] = "MainChooseFlash.png";
const char kOkKey[] = "OkButton";
const char kNameLabelKey[] = "Name";
const char kNameBoxKey[] = "InputName";
const char kRollKey[] = "Random_name";
const char kKeyBoxKey[] = "InputKey";
const char kFlashKey[] = "Flash";
const char kNameHint[] = "NewPlayerName";
const char kNullAccount[] = "(null)";

constexpr float kOkY = -0.26f;
constexpr float kNameLabelY = 0.28f;
constexpr float kNameLabelSize = 12;
constexpr float kNameLabelW = 0.4f, kNameLabelH = 0.05f;
constexpr float kBoxX = 0.002f;
constexpr float kNameBoxY = 0.107f;
constexpr float kKeyBoxY = -0.028f;
constexpr float kRollX = 0.32f;
constexpr float kFlashY = 0.118f;
constexpr float kFlashStep = 0.01f;  // the flash stands this far (of bh) above a box
constexpr float kBoxFontSize = 28;
constexpr int kWidgetZ = 1;
constexpr int kInputZ = 50;
constexpr float kFlashFadeSeconds = 1;

const char kErrorTitle[] = "MainPanelTitleError";
const char kErrorText[] = "SpecializationWarning_0002";
const char kNameTitle[] = "MainPanelTitleNameLong";
const char kNameText[] = "SpecializationWarning_0016";
const char kKeyTitle[] = "MainPanelTitleInvitationCodeWrong";
const char kKeyText[] = "SpecializationWarning_0032";
const char kWarnTitle[] = "MainPanelTitleWarning";
const char kWarnText[] = "SpecializationWarning_0001";
const char kTakenTitle[] = "MainPanelNewPlayerName";
const char kTakenText[] = "SpecializationWarning_0064";

constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusRefused = 2;  // 5: the invitation key; 514: the name is taken

// A box of the size of its background picture.
CCInputEditBox* MakeBox(CCGameLayer* layer) {
    float w = 0, h = 0;
    CCFrameEx::getInstance()->getFrame(kWriteFrame, w, h);
    CCInputEditBox* box = CCInputEditBox::create(kSheet, kWriteFrame, engine::Size(w, h), layer);
    if (!box) engine::log("--UserCreateManager::Init: no edit box picture \"%s\"", kWriteFrame);
    return box;
}

// On success the parent takes the child over and later deletes it with itself; a child the parent
// refuses is deleted here. A null child is skipped, so a box that could not be made needs no check
// by the caller.
void Place(CCAnimeEx* parent, const char* key, CCTransform* child, float x, float y, int z) {
    if (!child) return;
    child->SetLocalPos(x, y);
    child->SetLocalZOrder(z);
    if (!parent->AddChildTransform(key, child)) delete child;
}
}  // namespace

std::string GetRandomName() {
    return GetRandomName(CGameTable::s_gameTable.m_FirstName, CGameTable::s_gameTable.m_SecondName);
}

std::string GetRandomName(const CResTable& first, const CResTable& second) {
    const size_t firstCount = first.GetStrData().size();
    const size_t secondCount = second.GetStrData().size();
    if (firstCount == 0 || secondCount == 0) {
        engine::log("--GetRandomName: the name tables are empty (%zu first, %zu second names)", firstCount,
                    secondCount);
        return std::string();
    }
    // The remainder keeps the draw inside the table: with 200 first names a draw of 1234 gives 34,
    // and the row with key "34" is looked up. The counts were checked above because a remainder by
    // zero is undefined.
    const size_t i = static_cast<size_t>(random_seam::Draw()) % firstCount;
    const size_t j = static_cast<size_t>(random_seam::Draw()) % secondCount;
    std::string name;
    if (const auto* row = FindRow<FirstNameTable>(first, Itos(static_cast<int>(i)))) {
        name = row->m_strFirstName;
        if (name.find(' ') != std::string::npos) engine::log("First name error！ have space char");
    }
    if (const auto* row = FindRow<SecondNameTable>(second, Itos(static_cast<int>(j))))
        name += row->m_strSecondName;
    engine::log("--GetRandomName: %s", name.c_str());
    return name;
}

UserCreateManager::~UserCreateManager() {
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    // The client holds one callback with its parameter. It is cleared only while it still points
    // to this object, so a receiver installed later keeps its registration.
    if (client->GetCallBackFun() == &UserCreateManager::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    delete m_pBackground;  // and every named child
    delete m_pErrorPanel;
    delete m_pNamePanel;
    delete m_pKeyPanel;
    delete m_pWarnPanel;
    delete m_pNameTakenPanel;
    delete m_pConnectFrame;
    // Comes after all widget deletes, because the widgets were made on these layers. The release
    // matches the retain in Init; without that retain, taking the layer out of its parent could
    // already destroy it.
    for (CCGameLayer* layer : {m_pLayer, m_pBoxLayer}) {
        if (!layer) continue;
        layer->removeAllChildren(true);
        layer->removeFromParentAndCleanup(true);
        layer->release();
    }
    // Purged last, when the widgets and layers above have let go of their pictures; earlier,
    // frames still in use would stay cached.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Builds all widgets and panels but sends nothing; the first request waits for the OK button. The
// client callback is installed first, so answers already have a receiver when that happens.
bool UserCreateManager::Init() {
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&UserCreateManager::RunRecvLogic, this);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The layers are held until the widgets on them are gone, whichever the scene destroys first.
    m_pLayer = CCGameLayer::create(kLayerPriority, nullptr);
    m_pBoxLayer = CCGameLayer::create(kBoxLayerPriority, nullptr);
    for (CCGameLayer* layer : {m_pLayer, m_pBoxLayer})
        if (layer) layer->retain();

    m_pBackground = CCAnimeEx::Create(kSheet, kBackgroundFrame, m_pLayer);
    // Positions and the label size below are fractions of the background's size, so they scale
    // with the picture. With a height of 600, the OK button's y is -0.26 * 600 = -156 in the
    // background's local space.
    const float bw = m_pBackground->GetWidth(), bh = m_pBackground->GetHeight();

    m_pOkButton = CCButtonClickCB::create(kSheet, kOkFrame, m_pLayer);
    m_pOkButton->SetCallFuncO(this, &UserCreateManager::OnEnded);
    Place(m_pBackground, kOkKey, m_pOkButton, 0, kOkY * bh, kWidgetZ);

    m_pNameLabel = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kNameLabelSize,
                                          engine::Size(kNameLabelW * bw, kNameLabelH * bh), m_pLayer);
    Place(m_pBackground, kNameLabelKey, m_pNameLabel, 0, kNameLabelY * bh, kInputZ);

    m_pNameBox = MakeBox(m_pLayer);
    if (m_pNameBox) {
        m_pNameBox->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kBoxFontSize);
        m_pNameBox->SetPlaceHolder(CGameTable::s_gameTable.FindLanguage(kNameHint));
        // The limit counts bytes, not characters: 15 bytes hold fifteen ASCII letters, but only
        // five UTF-8 characters of three bytes each.
        m_pNameBox->SetMaxByteLength(kMaxNameBytes);
    }
    Place(m_pBackground, kNameBoxKey, m_pNameBox, kBoxX * bw, kNameBoxY * bh, kInputZ);

    m_pRollButton = CCButtonClickCB::create(kSheet, kRollFrame, m_pLayer);
    m_pRollButton->SetCallFuncO(this, &UserCreateManager::OnEnded);
    Place(m_pBackground, kRollKey, m_pRollButton, kRollX * bw, kNameBoxY * bh, kInputZ);

    m_pKeyBox = MakeBox(m_pLayer);
    if (m_pKeyBox) {
        m_pKeyBox->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kBoxFontSize);
        m_pKeyBox->SetMaxByteLength(static_cast<uint16_t>(kKeyBytes));
        m_pKeyBox->SetKeyBoardType(static_cast<int>(engine::EditBox::InputMode::EmailAddr));
    }
    Place(m_pBackground, kKeyBoxKey, m_pKeyBox, kBoxX * bw, kKeyBoxY * bh, kInputZ);

    m_pFlash = CCMenuAnime::create(kSheet, kFlashFrame, m_pLayer, false);
    Place(m_pBackground, kFlashKey, m_pFlash, kBoxX * bw, kFlashY * bh, kWidgetZ);

    m_pBackground->SetPosition(win.width / 2, win.height / 2);
    m_pBackground->RunAnime();
    m_pOkButton->OnShow();
    if (m_pNameLabel) m_pNameLabel->OnShow();
    m_pRollButton->OnShow();
    ShowBoxes(true);
    m_pFlash->OnShow();
    m_pFlash->OnButtonFade(kFlashFadeSeconds, 0);

    // The connect frame and the panels are not placed under the background, so the destructor has
    // to delete each of them itself.
    m_pConnectFrame = CCConnectFrame::create(m_pBoxLayer);
    m_pConnectFrame->Hide();
    m_pErrorPanel = MakePanel(kErrorTitle, kErrorText);
    m_pNamePanel = MakePanel(kNameTitle, kNameText);
    m_pKeyPanel = MakePanel(kKeyTitle, kKeyText);
    m_pWarnPanel = MakePanel(kWarnTitle, kWarnText);
    m_pNameTakenPanel = MakePanel(kTakenTitle, kTakenText);
    m_bCreateSent = false;
    m_bAwaiting = false;
    return true;
}

// All panels share OnEnded as their button callback, which tells them apart by comparing the
// sender with each panel's OK button.
CCWarnPanel* UserCreateManager::MakePanel(const char* title, const char* text) {
    CCWarnPanel* panel = CCWarnPanel::create(m_pBoxLayer, false);
    panel->SetTitle(title);
    panel->SetInfo(text);
    if (CCButtonClickCB* ok = panel->GetOkButton()) ok->SetCallFuncO(this, &UserCreateManager::OnEnded);
    return panel;
}

void UserCreateManager::ShowBoxes(bool show) {
    for (CCInputEditBox* box : {m_pNameBox, m_pKeyBox}) {
        if (!box) continue;
        if (show) {
            box->OnShow();
        } else {
            box->OnHide();
        }
    }
}

void UserCreateManager::ShowPanel(CCWarnPanel* panel) {
    ShowBoxes(false);
    panel->OnMoveIn();
}

void UserCreateManager::ClosePanel(CCWarnPanel* panel) {
    panel->OnMoveOut();
    ShowBoxes(true);
}

void UserCreateManager::OnEnded(void* sender) {
    if (!sender) return;
    // Guards against panels that do not exist yet. A panel without an OK button can't match
    // either, since the sender was already found to be non-null.
    const auto isOk = [sender](CCWarnPanel* panel) { return panel && sender == panel->GetOkButton(); };
    if (sender == m_pOkButton) {
        const std::string name = m_pNameBox ? m_pNameBox->GetText() : std::string();
        const std::string key = m_pKeyBox ? m_pKeyBox->GetText() : std::string();
        // Also a byte count: two characters of three bytes each pass with 6, while "Anna" with 4
        // is refused.
        if (name.size() < kMinNameBytes) {
            engine::log("----UserCreateManager::OnEnded: name size < 6");
            ShowPanel(m_pNamePanel);
        } else if (!key.empty() && key.size() != kKeyBytes) {
            // The invitation key is optional: an empty box passes, but anything typed must be
            // exactly 7 bytes long.
            engine::log("----UserCreateManager::OnEnded: key size != 7");
            ShowPanel(m_pKeyPanel);
        } else if (GameInfo::s_gameInfo.m_dirtyWord.IsDirtyWord(name)) {
            ShowPanel(m_pNamePanel);
        } else {
            SendRegInfo();
        }
    } else if (sender == m_pRollButton) {
        // A rolled name is cut to what the box holds, at a character boundary.
        if (m_pNameBox) m_pNameBox->SetText(Utf8Prefix(GetRandomName(), kMaxNameBytes));
    } else if (isOk(m_pErrorPanel)) {
        // Closing comes before the retry. Send can fail at once and show this same panel again;
        // closing afterwards would remove the new message and bring the edit boxes back.
        ClosePanel(m_pErrorPanel);
        Retry();
    } else if (isOk(m_pWarnPanel)) {
        // The same order as above, since this send can also fail at once and open the error panel.
        ClosePanel(m_pWarnPanel);
        SendCreateUserInfo();
    } else if (isOk(m_pNamePanel)) {
        ClosePanel(m_pNamePanel);
    } else if (isOk(m_pKeyPanel)) {
        ClosePanel(m_pKeyPanel);
    } else if (isOk(m_pNameTakenPanel)) {
        ClosePanel(m_pNameTakenPanel);
    } else if (m_pNameBox && sender == m_pNameBox && m_pFlash && m_pBackground) {
        // Puts the flash just above the name box: with a background height of 600 the box is at y
        // 64.2, so the flash moves to 64.2 + 6 = 70.2.
        m_pFlash->SetLocalPosY(m_pNameBox->GetLocalPositionY() + kFlashStep * m_pBackground->GetHeight());
    }
}

// Builds a fresh packet for the command Send noted last. A repeated creation takes its name,
// number and key from the model, where RecvRegInfo stored them, and not from the edit boxes.
void UserCreateManager::Retry() {
    switch (m_usLastRequest) {
        case kCmdRegister:
            SendRegInfo();
            break;
        case kCmdAccountCheck:
            SendConnect();
            break;
        default:
            SendCreateUserInfo();
            break;
    }
}

std::string UserCreateManager::PlatformAccount() const {
    return GameInfo::s_gameInfo.m_pPlatformManager->GetPlatformAccount();
}

bool UserCreateManager::Send(SocketPacket* packet) {
    // Noted before the attempt, so that Retry repeats this request even when it could not be sent.
    m_usLastRequest = packet->GetCommand();
    m_pConnectFrame->Display();
    if (GameInfo::s_gameInfo.GetClient()->Send(packet, true) < 0) {
        engine::log("--UserCreateManager::Send: command %u was not sent", m_usLastRequest);
        m_pConnectFrame->Hide();
        ShowPanel(m_pErrorPanel);
        return false;
    }
    // Set only after a successful send; a failed one has already shown its panel and must not also
    // run into the time limit in Run.
    m_bAwaiting = true;
    m_ullSendTick = QvoTimeUtil::GetTickCount();
    return true;
}

// Carries neither the typed name nor the key. RecvRegInfo copies both into the model once the
// registration is accepted, and the creation request sends them.
void UserCreateManager::SendRegInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdRegister);
    *packet << GameInfo::s_gameInfo.m_strVersion << std::string();
    Send(packet);
}

void UserCreateManager::SendCreateUserInfo() {
    GameInfo& model = GameInfo::s_gameInfo;
    std::string account = PlatformAccount();
    // An account that reads literally "(null)" counts as no account and goes out as an empty
    // string.
    if (account == kNullAccount) account.clear();
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdCreate);
    *packet << model.m_strVersion << account << model.m_strAccountNumber << model.m_strCharacterName
            << model.m_strInviteKey;
    // Stays set until the creation is answered or RecvConnect uses it up. A creation that could
    // not be sent leaves the flag as it was.
    if (Send(packet)) m_bCreateSent = true;
}

void UserCreateManager::SendConnect() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAccountCheck);
    *packet << GameInfo::s_gameInfo.m_strVersion << PlatformAccount();
    Send(packet);
}

void UserCreateManager::RunRecvLogic(SocketPacket* packet, void* manager) {
    if (manager && packet) static_cast<UserCreateManager*>(manager)->PackLogic(packet);
}

void UserCreateManager::PackLogic(SocketPacket* packet) {
    // Cleared before the handlers run, because they may send the next request, which sets the flag
    // again. Clearing it afterwards would leave that new request without a time limit. The connect
    // frame is hidden before each handler for the same reason: a new Send shows it again.
    m_bAwaiting = false;
    switch (packet->GetCommand()) {
        case kCmdRegister:
            m_pConnectFrame->Hide();
            RecvRegInfo(packet);
            break;
        case kCmdAccountCheck:
            m_pConnectFrame->Hide();
            RecvConnect(packet);
            break;
        case kCmdCreate:
            m_pConnectFrame->Hide();
            PackCreateUserInfo(packet);
            break;
        default:
            break;
    }
}

void UserCreateManager::RecvRegInfo(SocketPacket* packet) {
    GameInfo& model = GameInfo::s_gameInfo;
    AnswerReader in(*packet, "UserCreateManager::RecvRegInfo");
    const uint8_t status = in.Status();
    if (status == kStatusRefused) {
        ShowPanel(m_pKeyPanel);
        return;
    }
    std::string number;
    // The number is read only after an accepting status. The reader is then tested as well, so an
    // answer too short to hold the number ends in the error panel and the model stays unchanged.
    if (status == kStatusOk) in >> number;
    if (status != kStatusOk || !in) {
        ShowPanel(m_pErrorPanel);
        return;
    }
    model.m_strAccountNumber = number;
    // The text is taken when the answer arrives, not when OK was pressed. The model must be filled
    // before SendCreateUserInfo below, which builds its packet from it.
    model.m_strCharacterName = m_pNameBox ? m_pNameBox->GetText() : std::string();
    model.m_gameConfig.SetValue("id", PlatformAccount());
    model.m_gameConfig.SetValue("area_id", LoginManager::s_strArea);
    model.m_gameConfig.SaveConfig();
    model.m_strInviteKey = m_pKeyBox ? m_pKeyBox->GetText() : std::string();
    SendCreateUserInfo();
    // Cleared only after the creation packet has been built, since building it asks the platform
    // manager for the account.
    model.m_pPlatformManager->m_strAccount.clear();
}

void UserCreateManager::PackCreateUserInfo(SocketPacket* packet) {
    GameInfo& model = GameInfo::s_gameInfo;
    // Reset for every status, so that the account check that follows an accepted creation finds no
    // creation outstanding.
    m_bCreateSent = false;
    AnswerReader in(*packet, "UserCreateManager::PackCreateUserInfo");
    const uint8_t status = in.Status();
    if (status == kStatusOk) {
        model.m_gameConfig.SetValue("id", PlatformAccount());
        model.m_gameConfig.SaveConfig();
        // An accepted creation does not finish the job by itself; m_bDone is set only by a
        // successful account check.
        SendConnect();
    } else if (status == kStatusRefused) {
        ShowPanel(m_pNameTakenPanel);
    } else {
        ShowPanel(m_pErrorPanel);
    }
}

void UserCreateManager::RecvConnect(SocketPacket* packet) {
    AnswerReader in(*packet, "UserCreateManager::RecvConnect");
    if (in.Status() == kStatusOk) {
        m_bDone = true;
        return;
    }
    ShowBoxes(false);
    // True only if a creation was sent and its answer has not been handled. In the usual order,
    // creation, answer, check, it is already false here and a failed check goes to the error
    // panel. It is cleared before the resend, so only a successful send sets it again.
    if (m_bCreateSent) {
        m_bCreateSent = false;
        SendCreateUserInfo();
        return;
    }
    // The account still has no character after its creation: the player sees the error and retries.
    engine::log("--UserCreateManager::RecvConnect: the account check failed after the creation");
    ShowPanel(m_pErrorPanel);
}

bool UserCreateManager::Run() {
    // Received packets are handled before the time check, so an answer handled in this call still
    // counts even if the limit has just been reached.
    GameInfo::s_gameInfo.GetClient()->RunRecvLogic();
    // The limit is inclusive: a request sent at tick 50000 is given up at tick 80000. The flag is
    // then cleared, so the panel opens once and not on every later frame.
    if (m_bAwaiting && QvoTimeUtil::GetTickMinus(m_ullSendTick) >= kAnswerLimitMs) {
        engine::log("--UserCreateManager::Run: no answer to command %u", m_usLastRequest);
        m_bAwaiting = false;
        m_pConnectFrame->Hide();
        ShowPanel(m_pErrorPanel);
        GameInfo::s_gameInfo.GetClient()->UnConnect();
    }
    return m_bDone;
}

/*
 * Takes a typed name through checks on the device, a request and an answer that may change the
 * shared user model. OnEnded sorts the presses: the OK button starts the checks, an open message
 * box gets the next chance, and what remains goes to the base if it has a target. Name and
 * currency change when a complete success answer arrives, so a refused or cut answer leaves both
 * alone. An answer hides the input box, and closing a failure message shows it again.
 */
#include "menu/social/other/CCChangeNameMenu.h"

#include "engine/Log.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/StringUtil.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/SocialAnswers.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/inputs/CCInputEditBox.h"

using popup_parts::Keep;

namespace {
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size
constexpr float kPanelY = 0.06f;                 // of the menu back's height
constexpr float kOkY = -0.9f;                    // of the panel's height
constexpr int kPanelZOrder = 1;
constexpr float kFontSize = 28;
constexpr uint8_t kStatusOk = 1;
const char kSheet[] = "MainOther";
}  // namespace

CCChangeNameMenu* CCChangeNameMenu::create(MenuManger* manager) {
    auto* menu = new CCChangeNameMenu();
    menu->Init(manager);
    return menu;
}

CCChangeNameMenu::CCChangeNameMenu() = default;

CCChangeNameMenu::~CCChangeNameMenu() = default;

void CCChangeNameMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    // Without a layer no part is built; the later methods therefore test the parts for null before
    // use.
    if (!layer) return;
    if (CCMenuAnime* titles = manager->GetTitlePanel()) {
        m_pTopTitle = Keep(titles, "ChangeNameMenu_Title",
                           CCMenuTopTitle::create(kSheet, "TitlePlayerName.png", layer));
        m_pBackButton = Keep(titles, "ChangeNameMenu_return",
                             CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, "PARTY");
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    if (CCTransform* back = manager->GetMenuBack()) {
        m_pPanel =
            Keep(back, "ChangeName_Panel", CCMenuAnime::create(kSheet, "PanelPlayerName.png", layer, false));
        if (m_pPanel) {
            m_pPanel->SetLocalPos(0, kPanelY * back->GetHeight());
            m_pPanel->SetLocalZOrder(kPanelZOrder);
        }
    }
    if (m_pPanel) {
        float w = 0, h = 0;
        // The edit box takes its size from its background frame, so the two stay matched when the
        // picture changes.
        CCFrameEx::getInstance()->getFrame("PanelPlayerNameWrite.png", w, h);
        m_pInput =
            Keep(m_pPanel, "Input",
                 CCInputEditBox::create(kSheet, "PanelPlayerNameWrite.png", engine::Size(w, h), layer));
        if (m_pInput) {
            // The limit counts bytes: 15 hold fifteen ASCII characters or five three-byte ones.
            m_pInput->SetMaxByteLength(kMaxNameBytes);
            m_pInput->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize);
        }
        m_pOkButton = Keep(m_pPanel, "Button", CCMenuClickButton::create(kSheet, "OtherOK.png", layer));
        if (m_pOkButton) {
            m_pOkButton->OnInit(this, "");
            m_pOkButton->SetLocalPos(0, kOkY * m_pPanel->GetHeight());
        }
    }
    OnHide();
}

void CCChangeNameMenu::OnEnded(void* sender, std::string targetId) {
    // The null test keeps a null sender from matching an OK button that was not built.
    if (sender && sender == m_pOkButton) {
        // Lengths count bytes: a name of two three-byte characters is long enough.
        const std::string name = m_pInput ? m_pInput->GetText() : std::string();
        // The order of the checks picks the message: a short name is reported as invalid even when
        // the currency is lacking too.
        if (name.size() < kMinNameBytes) {
            engine::log("----CCChangeNameMenu::OnEnded: name size < 6");
            Refuse(kInvalidName);
        } else if (GameInfo::s_gameInfo.m_dirtyWord.IsDirtyWord(name)) {
            Refuse(kInvalidName);
        } else if (GameInfo::s_gameInfo.EnoughRMB(kRenamePremium)) {
            SendChangeName();
        } else {
            Refuse(kNoPremium);
        }
        return;
    }
    if (m_warnings.IsOpen()) {
        // The title is read before the box handles the press, because closing may lose the key
        // that tells success from failure.
        const bool success = m_warnings.GetTitleKey() == kSuccess.title;
        // False means the press was not for the box, so it goes on to the target check below.
        if (m_warnings.OnEnded(sender)) {
            if (success) {
                if (m_pMenuManger) m_pMenuManger->OnButtonClick("OTHER");
            } else if (m_pInput) {
                m_pInput->OnShow();
            }
            return;
        }
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

// The checks sit in OnEnded, so a direct call skips them. Six three-byte characters, 18 bytes, are
// sent as the first five, 15 bytes.
void CCChangeNameMenu::SendChangeName() {
    // The box holds at most 15 bytes; a text set from elsewhere is cut the same way, never inside a
    // character.
    const std::string name = Utf8Prefix(m_pInput ? m_pInput->GetText() : std::string(), kMaxNameBytes);
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdChangeName);
    *packet << name;
    SendWithRefresh(packet, GameInfo::kMaskBase, "PARTY");
}

void CCChangeNameMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdChangeName) RecvChangeName(packet);
}

void CCChangeNameMenu::RecvChangeName(SocketPacket* packet) {
    social_answers::SChangeNameAnswer answer;
    AnswerReader in(*packet, "CCChangeNameMenu::RecvChangeName");
    const bool whole = social_answers::ReadChangeName(in, answer);
    if (m_pInput) m_pInput->OnHide();
    // A cut answer may already have filled in a status such as 3; turning it into 0 leads to
    // kNetwork below.
    const uint8_t status = whole ? answer.status : 0;  // an empty answer is an error
    // Tests the status as read, not the adjusted one, so a success whose later fields are missing
    // gets its own log line and changes nothing.
    if (answer.status == kStatusOk) {
        if (!whole) {
            engine::log("---CCChangeNameMenu::RecvChangeName: short answer, the name is kept");
            m_warnings.Show(kNetwork);
            return;
        }
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        // Both values come from the answer, so the price is not subtracted here; doing so would
        // charge it twice on screen.
        user.m_strUserName = answer.name;
        user.m_dPremium = answer.premium;
        if (m_pMenuManger) {
            m_pMenuManger->UpdateNumberInfo();
            m_pMenuManger->UpdateUserInfo();
        }
        m_warnings.Show(kSuccess);
        return;
    }
    // A status without its own message, such as 7, falls to kNetwork.
    m_warnings.Show(status == kNoPremium.status     ? kNoPremium
                    : status == kInvalidName.status ? kInvalidName
                                                    : kNetwork);
}

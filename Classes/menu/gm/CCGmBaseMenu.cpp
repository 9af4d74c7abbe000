/*
 * Builds a panel with two value boxes, sends their texts as a game-master command and shows the
 * result byte that comes back. A release of the send button reaches OnEnded, then Send, which runs
 * the member function stored by the concrete screen; that one calls SendGmCommand with its
 * sub-command. The answer comes in separately through RecvInfo, whose packet must already stand
 * past the sub-command byte.
 */
#include "menu/gm/CCGmBaseMenu.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "model/SBaseBufInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/inputs/CCInputEditBox.h"

using popup_parts::Keep;

namespace {
constexpr float kPanelY = 0.55f;                 // of the window height
constexpr float kFirstX = 0.11f;                 // of the panel width
constexpr float kFirstY = -0.25f;                // of the panel height
constexpr float kSecondY = -0.002f;              // of the panel height
constexpr float kSendY = -1.0f;                  // of the panel height
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size
constexpr float kFontSize = 28;
const char* const kFailedText = "异常";
}  // namespace

CCGmBaseMenu::CCGmBaseMenu() : m_warnings(this) {}

// Both inputs and the send button go with the panel, and the back button with the title panel, so
// one delete is enough.
CCGmBaseMenu::~CCGmBaseMenu() {
    delete m_pPanel;
}

void CCGmBaseMenu::Init(MenuManger* manager, const std::string& menuId) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    // Without a layer no widget is built; the pointers stay null and the other methods skip them.
    if (!layer) {
        engine::log("---CCGmBaseMenu::Init: no layer for %s", menuId.c_str());
        return;
    }
    if (CCMenuAnime* titles = manager->GetTitlePanel()) {
        m_pBackButton =
            Keep(titles, menuId + "_Ret", CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, kListId);
            // The offsets are fractions of the title panel: at 1000 by 100 the button sits at
            // (-400, 9).
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    m_pPanel = CCMenuAnime::create(friend_parts::kSheet, "FriendSearchPanel.png", layer, false);
    if (!m_pPanel) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPanel->SetPosition(win.width / 2, kPanelY * win.height);
    float w = 0, h = 0;
    CCFrameEx::getInstance()->getFrame("FriendSearchPanelWrite.png", w, h);
    // Returns null when the box could not be made, and SendGmCommand then takes its text as empty.
    // The positions are fractions of the panel: at 400 by 200 the first box is at (44, -50) and
    // the second at (0, -0.4).
    auto makeInput = [&](const char* key, float x, float y) {
        CCInputEditBox* input =
            Keep(m_pPanel, key,
                 CCInputEditBox::create(friend_parts::kSheet, "FriendSearchPanelWrite.png",
                                        engine::Size(w, h), layer));
        if (input) {
            // SendGmCommand tests the same limit again before anything is sent.
            input->SetMaxByteLength(kMaxValueBytes);
            input->SetKeyBoardType(static_cast<int>(engine::EditBox::InputMode::Decimal));
            input->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize);
            input->SetLocalPos(x * m_pPanel->GetWidth(), y * m_pPanel->GetHeight());
        }
        return input;
    };
    m_pFirstInput = makeInput("FirstInput", kFirstX, kFirstY);
    m_pSecondInput = makeInput("SecondInput", 0, kSecondY);
    m_pSendButton = Keep(m_pPanel, "FindButton",
                         CCMenuClickButton::create(friend_parts::kSheet, "SearchFriend.png", layer));
    if (m_pSendButton) {
        m_pSendButton->OnInit(this, "");
        m_pSendButton->SetLocalPos(0, kSendY * m_pPanel->GetHeight());
    }
    // The parts stay hidden until OnMoveIn shows them.
    OnHide();
}

void CCGmBaseMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    popup_parts::Show(m_pPanel, true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSendButton), true);
    for (CCInputEditBox* input : {m_pFirstInput, m_pSecondInput})
        if (input) input->OnShow();
}

void CCGmBaseMenu::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    popup_parts::Show(m_pPanel, false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSendButton), false);
    for (CCInputEditBox* input : {m_pFirstInput, m_pSecondInput})
        if (input) input->OnHide();
}

void CCGmBaseMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCGmBaseMenu::OnMoveIn() {
    OnShow();
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCGmBaseMenu::OnMoveOut() {
    // The result box is closed with the screen, or it would stay up over the next one.
    m_warnings.Close();
    OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCGmBaseMenu::OnDrawRect() {
    for (CCInputEditBox* input : {m_pFirstInput, m_pSecondInput})
        if (input) input->DisplayRect();
}

void CCGmBaseMenu::OnEnded(void* sender, std::string targetId) {
    // The test for a null sender matters because m_pSendButton may be null too, and the two would
    // then compare equal and send a command.
    if (sender && sender == m_pSendButton) {
        Send();
        return;
    }
    // The result box gets its turn before the base class, so a release it handles does not also
    // change the screen.
    if (m_warnings.OnEnded(sender)) return;
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

void CCGmBaseMenu::Send() {
    // The stored pointer has the base's type but names a method of the concrete screen, so it must
    // be run on that same object.
    if (m_pSendFunc) (this->*m_pSendFunc)();
}

bool CCGmBaseMenu::SendGmCommand(uint8_t subCommand) {
    const std::string first = m_pFirstInput ? m_pFirstInput->GetText() : std::string();
    const std::string second = m_pSecondInput ? m_pSecondInput->GetText() : std::string();
    // Both refusals come before the packet is created, so nothing has to be released on these
    // paths.
    if (subCommand < kFirstSubCommand || subCommand > kLastSubCommand) {
        engine::log("---CCGmBaseMenu::SendGmCommand: sub-command %d refused", subCommand);
        return false;
    }
    if (first.size() > kMaxValueBytes || second.size() > kMaxValueBytes) {
        engine::log("---CCGmBaseMenu::SendGmCommand: a value longer than %d bytes refused", kMaxValueBytes);
        return false;
    }
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdGm);
    // The order is fixed: the sub-command byte, then the first text, then the second.
    PutByte(*packet, subCommand);
    *packet << first << second;
    // Any outcome other than kSent, not just a refusal above, returns false.
    return SendPacket(packet, true) == ESendResult::kSent;
}

uint8_t CCGmBaseMenu::ReadResult(SocketPacket* packet) {
    if (!packet) return 0;
    // The reader goes on from the packet's current position, so the byte it takes is the one after
    // the sub-command.
    AnswerReader in(*packet, "CCGmBaseMenu::RecvInfo");
    uint8_t result = 0;
    in >> result;
    return in ? result : 0;  // an answer without its result byte is a failure
}

void CCGmBaseMenu::RecvInfo(SocketPacket* packet) {
    ShowResult(ReadResult(packet), "成功");
}

void CCGmBaseMenu::ShowGeneralResult(uint8_t result, const char* successText) {
    switch (result) {
        case 1:
            ShowText(successText);
            break;
        case 2:
            ShowText("未找到玩家");
            break;
        case 3:
            ShowText("未找到武将");
            break;
        // A result of 0 from an answer cut short ends here as well, so it shows as a failure.
        default:
            ShowText(kFailedText);
            break;
    }
}

void CCGmBaseMenu::ShowResult(uint8_t result, const char* successText) {
    ShowText(result == 1 ? successText : kFailedText);
}

void CCGmBaseMenu::ShowText(const std::string& text) {
    m_warnings.Show(kResultTitle, text);
}

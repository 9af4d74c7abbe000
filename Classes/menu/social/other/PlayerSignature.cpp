/*
 * Lets the player write a duel declaration and send it to the server. A press on OK checks the
 * text against the dirty-word list in OnEnded, and only a text that passes goes out through
 * SendSignature. The answer comes back through OnRecvPacket to RecvSignature, which turns its
 * status into one of three messages. The next press then goes to m_warnings, and the message's
 * title decides whether the screen is left or the input box comes back.
 */
#include "menu/social/other/PlayerSignature.h"

#include "engine/Log.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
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
constexpr float kInputY = -0.09f;                // of the panel's height
constexpr float kOkY = -0.6f;                    // of the panel's height
constexpr int kPanelZOrder = 1;
constexpr float kFontSize = 20;
const char kPanelSheet[] = "MainDuel";
}  // namespace

PlayerSignature* PlayerSignature::create(MenuManger* manager) {
    auto* menu = new PlayerSignature();
    menu->Init(manager);
    return menu;
}

PlayerSignature::PlayerSignature() = default;

PlayerSignature::~PlayerSignature() = default;

void PlayerSignature::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---PlayerSignature::Init: no layer, the editor shows nothing");
        return;
    }
    if (CCMenuAnime* titles = manager->GetTitlePanel()) {
        m_pTopTitle = Keep(titles, "PlayerSignature_Title",
                           CCMenuTopTitle::create("MainOther", "TitleDuelDeclaration.png", layer));
        m_pBackButton = Keep(titles, "PlayerSignature_return",
                             CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, kBackTarget);
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    // The panel exists only on a menu back. Without one there is no input box and no OK button
    // either, so the later code tests both pointers.
    if (CCTransform* back = manager->GetMenuBack()) {
        m_pPanel = Keep(back, "PlayerSignature_Panel",
                        CCMenuAnime::create(kPanelSheet, "DuelPanelDeclaration.png", layer, false));
        if (m_pPanel) m_pPanel->SetLocalZOrder(kPanelZOrder);
    }
    if (m_pPanel) {
        float w = 0, h = 0;
        // The input box is made as large as its background picture, whose size is looked up here
        // by frame name.
        CCFrameEx::getInstance()->getFrame("DuelPaneldDeclarationWrite.png", w, h);
        m_pInput = Keep(
            m_pPanel, "PlayerSignature_Input",
            CCInputEditBox::create(kPanelSheet, "DuelPaneldDeclarationWrite.png", engine::Size(w, h), layer));
        if (m_pInput) {
            m_pInput->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize);
            m_pInput->SetLocalPos(0, kInputY * m_pPanel->GetHeight());
        }
        m_pOkButton = Keep(m_pPanel, "PlayerSignature_Button",
                           CCMenuClickButton::create(kPanelSheet, "DuelPanelOK.png", layer));
        if (m_pOkButton) {
            // OK has no target menu; OnEnded recognizes it by the sender.
            m_pOkButton->OnInit(this, "");
            m_pOkButton->SetLocalPos(0, kOkY * m_pPanel->GetHeight());
        }
    }
    OnHide();
}

// The order of the tests counts: OK comes first, then an open message, and only then a press with
// a target, such as the back button, which the base class handles.
void PlayerSignature::OnEnded(void* sender, std::string targetId) {
    if (sender && sender == m_pOkButton) {
        const std::string text = m_pInput ? m_pInput->GetText() : std::string();
        // A text with a dirty word is refused on the spot and no packet is sent. The player sees
        // the same message as for a refusal by the server.
        if (GameInfo::s_gameInfo.m_dirtyWord.IsDirtyWord(text))
            Refuse(kRefused);
        else
            SendSignature();
        return;
    }
    if (m_warnings.IsOpen()) {
        // Read before m_warnings handles the press, so that it describes the message the player
        // has just answered.
        const bool success = m_warnings.GetTitleKey() == kSuccess.title;
        if (m_warnings.OnEnded(sender)) {
            // Success leads back to kBackTarget; after a refusal or a network message the input
            // box is shown again for another try.
            if (success)
                ChangeToMenu(kBackTarget);
            else if (m_pInput)
                m_pInput->OnShow();
            return;
        }
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

// Takes the text from the input box itself, the same source OnEnded has just checked. Without a
// box an empty text is sent.
void PlayerSignature::SendSignature() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdSignature);
    *packet << (m_pInput ? m_pInput->GetText() : std::string());
    SendWithRefresh(packet, GameInfo::kMaskBase, "PARTY");
}

// Packets with another command, and a null packet, are ignored.
void PlayerSignature::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdSignature) RecvSignature(packet);
}

void PlayerSignature::RecvSignature(SocketPacket* packet) {
    // The kept declaration is only echoed (the box already shows it), so an answer cut in its text still
    // says that the declaration was taken.
    social_answers::SSignatureAnswer answer;
    AnswerReader in(*packet, "PlayerSignature::RecvSignature");
    social_answers::ReadSignature(in, answer);
    const uint8_t status = answer.status;  // 0 when the answer has no status byte
    // Refuse shows the success message too, despite its name. A status that matches neither
    // kSuccess nor kRefused ends as kNetwork.
    Refuse(status == kSuccess.status ? kSuccess : status == kRefused.status ? kRefused : kNetwork);
}

// One menu through the harness: it asks the local server on moving in, reads the answer with the bounded
// reader and shows the warning its rules give, and the player closes the box by a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuHarness.h"
#include "foundation/tables/CGameTable.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// A small menu sends the account check, gets the answer from the local server or an injected
// packet, and turns its status into a warning box. Show runs OnMoveIn, which sends; the answer
// comes back through OnRecvPacket, which opens the box through m_warnings. A tap on its OK button
// arrives in OnEnded and closes it.
constexpr uint16_t kCheck = 22;

// Asks for the account check on moving in; status 2 has a warning of its own.
class CheckMenu : public CCGameMenu {
public:
    CheckMenu() : m_warnings(this) { m_strMenuId = "CHECK"; }
    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnMoveIn() override {
        auto* p = new SocketPacket();
        p->SetCommand(kCheck);
        *p << std::string(GameInfo::kProtocolVersion) << std::string("sample-account");
        // OnMoveIn hands itself over as the repeat, so a retry builds a new packet instead of
        // using the old one again.
        sent = SendWithRepeat(p, &CheckMenu::OnMoveIn);
    }
    void OnMoveOut() override { m_warnings.Close(); }
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override {
        // The box is asked first; true means the tap was its own, and the base class doesn't see
        // it.
        if (m_warnings.OnEnded(sender)) return;
        CCGameMenu::OnEnded(sender, targetId);
    }
    void OnRecvPacket(SocketPacket* packet) override {
        if (packet->GetCommand() != kCheck) return;
        ++answers;
        AnswerReader in(*packet, "CheckMenu::OnRecvPacket");
        const uint8_t status = in.Status();
        // Checked after the read: an empty body makes the reader fail, and the status value is
        // then not used.
        if (!in) {
            m_warnings.ShowError();
        } else if (status != 1) {
            // Only status 2 is listed. Others fall back to the shared rules: 100 gives
            // MainPanelTitleDontUnlock and 7 gives MainPanelTitleError.
            m_warnings.ShowStatus(status, {{2, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"}});
        }
    }
    CCMenuWarnings m_warnings;
    ESendResult sent = ESendResult::kFailed;
    int answers = 0;
};

class HarnessTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
};

TEST_F(HarnessTest, AnswerStatusShowsTheMenusWarning) {
    const struct {
        const char* name;
        const char* rule;
        const char* title;  // "" when no box opens
    } cases[] = {
        {"success", "22 status 1", ""},
        {"a status with its own rule", "22 status 2", "MainPanelTitleMoneyUnenough"},
        {"not unlocked", "22 status 100", "MainPanelTitleDontUnlock"},
        {"any other", "22 status 7", "MainPanelTitleError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts a server with its own rule; "22 status 2" makes it answer command 22
        // with status 2.
        ASSERT_TRUE(StartServer({"--on", c.rule}));
        EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_strUserName, "Sample Player");
        // An id for each case, so a menu registered by an earlier round isn't mixed up with this
        // one.
        auto* menu = Register<CheckMenu>(std::string("CHECK_") + c.name);
        Show(std::string("CHECK_") + c.name);
        EXPECT_EQ(menu->sent, ESendResult::kSent);
        EXPECT_TRUE(Manager()->HasSendCallFunc());  // a lost answer repeats the check
        ASSERT_TRUE(PumpUntil([&] { return menu->answers == 1; }));
        EXPECT_EQ(menu->m_warnings.IsOpen(), c.title[0] != 0);
        if (!menu->m_warnings.IsOpen()) continue;
        EXPECT_EQ(menu->m_warnings.GetTitleKey(), c.title);
        CCWarnInfoPopup* box = menu->m_warnings.GetBox(false);
        // The box is still growing when it opens, so the tap waits until that is over.
        ASSERT_TRUE(PumpUntil([&] { return !box->IsScaling(); }));
        Tap(box->GetOkButton());
        EXPECT_FALSE(menu->m_warnings.IsOpen());
        // Drops this case's connection and callbacks before the next round starts another server.
        GameInfo::s_gameInfo.DeleteLogicClient();
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    }
}

TEST_F(HarnessTest, ShortAnswerShowsTheErrorInsteadOfActing) {
    auto* menu = Register<CheckMenu>("CHECK");
    // No server is needed: the packet is handed in directly, with no byte for the status.
    Inject(kCheck, {});
    EXPECT_EQ(menu->answers, 1);
    EXPECT_TRUE(menu->m_warnings.IsOpen());
    EXPECT_EQ(menu->m_warnings.GetTitleKey(), "MainPanelTitleError");
    EXPECT_EQ(menu->m_warnings.GetBox(false)->GetTitleLabel()->GetString(),
              CGameTable::s_gameTable.FindLanguage("MainPanelTitleError"));
    Inject(kCheck + 1, {1});  // another command: not this menu's
    EXPECT_EQ(menu->answers, 1);
    // Both packets were offered, so the count of 1 comes from the menu's own check of the command.
    EXPECT_EQ(Offered(), (std::vector<uint16_t>{kCheck, kCheck + 1}));
}

}  // namespace

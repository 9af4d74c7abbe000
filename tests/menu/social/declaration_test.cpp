// The duel declaration editor against the local server (request 50: sent, refused as too long, kept by the
// server), its banned-word check before sending, every answer status, and the invitation screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu/MenuHarness.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/social/friends/CCInvitFriend.h"
#include "menu/social/other/PlayerSignature.h"
#include "model/GameInfo.h"
#include "model/RankRecords.h"
#include "net/SocketPacket.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

constexpr const char* kEditorId = "TEST_DECLARATION";
// Used both to send the request and to pick out its answer among the packets the probe receives.
constexpr uint16_t kCmdRanking = 70;

// Asks for the duel ranking and keeps the highlighted row (the player's) of its answer.
class RankingProbe : public menutest::RecordingMenu {
public:
    // True means that the packet went out, not that an answer came; the caller pumps until
    // answered is set.
    bool Ask() {
        auto* packet = new SocketPacket();
        packet->SetCommand(kCmdRanking);
        PutByte(*packet, 1);
        return SendPacket(packet, true) == ESendResult::kSent;
    }
    void OnRecvPacket(SocketPacket* packet) override {
        if (packet->GetCommand() != kCmdRanking) return;
        uint8_t status = 0, left = 0;
        unsigned int rank = 0, n = 0;
        *packet >> status >> rank >> left >> n;
        // The row count comes from the packet itself, so the loop also stops as soon as a read has
        // run past the end.
        for (unsigned int i = 0; i < n && !packet->overrun(); ++i) {
            SPvpRankShowInfo row;
            row.ReadBuf(*packet);
            if (row.m_byHighlight) own = row;
        }
        // A packet that was cut short leaves answered false, even if a highlighted row was already
        // copied, so the waiting test fails and does not use half-read data.
        answered = !packet->overrun();
    }
    SPvpRankShowInfo own;
    bool answered = false;
};

class DeclarationTest : public menutest::MenuHarness {
protected:
    // The atlases come first, since the menu background and the screens built after them use these
    // pictures. The DUEL screen is registered because the editor goes there after a success, and
    // the editor is shown last.
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainOther", {{"TitleDuelDeclaration.png", 200, 50}});
        AddAtlas("MainDuel", {{"DuelPanelDeclaration.png", 500, 300},
                              {"DuelPaneldDeclarationWrite.png", 400, 60},
                              {"DuelPanelOK.png", 120, 50}});
        AddAtlas("MainFriend", {{"TitleInviteFriend.png", 200, 50}, {"InviteWord.png", 500, 300}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        AddAtlas("MainUI", {{"MainFrameTop.png", 640, 120},
                            {"MainTitlePanel.png", 400, 60},
                            {"MainFrameBottom.png", 640, 112},
                            {"MainFrameBottomRoll.png", 640, 40},
                            {"MainFrameTopAdd.png", 40, 40},
                            {"MainFrameTopVipGray.png", 60, 60},
                            {"MainButtonBack.png", 80, 40}});
        Manager()->InitMenuBack();
        // Loads the banned words, which the editor's check before sending depends on.
        GameInfo::s_gameInfo.m_dirtyWord.Init();
        m_pDuel = Register<menutest::RecordingMenu>("DUEL");
        m_pEditor = PlayerSignature::create(Manager());
        AddMenu(kEditorId, m_pEditor);
        Show(kEditorId);
    }
    // Counts the answers to the declaration command that have come in so far.
    size_t Answers() const {
        return std::count(Offered().begin(), Offered().end(), PlayerSignature::kCmdSignature);
    }
    // Types the text, presses OK and waits for the server's answer.
    bool Declare(const std::string& text) {
        // The clock moves on by a second for each request so that two of them do not count as a
        // quick repeat.
        SetWallMs(m_wall += 1000);
        // An earlier answer leaves its box open and the input hidden, so both are put back before
        // the text is typed.
        m_pEditor->GetWarnings().Close();
        m_pEditor->GetInput()->OnShow();
        m_pEditor->GetInput()->SetText(text);
        // The count is taken before the press, so an answer to an earlier declaration cannot end
        // the wait.
        const size_t before = Answers();
        m_pEditor->OnEnded(m_pEditor->GetOkButton(), "");
        return PumpUntil([&] { return Answers() > before; });
    }
    // What the press leads to depends on the box: after a success the editor leaves for DUEL,
    // after a refusal it brings the input back.
    void PressWarningOk() { m_pEditor->OnEnded(m_pEditor->GetWarnings().GetBox(false)->GetOkButton(), ""); }
    bool InputShown() const { return m_pEditor->GetInput()->GetEditBox()->isVisible(); }

    menutest::RecordingMenu* m_pDuel = nullptr;
    PlayerSignature* m_pEditor = nullptr;
    int64_t m_wall = 1000000;
};

TEST_F(DeclarationTest, TheServerKeepsADeclarationAndRefusesOneTooLong) {
    ASSERT_TRUE(StartServer());
    ASSERT_NE(m_pEditor->GetInput(), nullptr);
    EXPECT_TRUE(InputShown());

    ASSERT_TRUE(Declare("Come and fight"));
    EXPECT_EQ(m_pEditor->GetLastAwaitedCommand(), PlayerSignature::kCmdSignature);
    EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase);  // a lost answer refreshes the base values
    EXPECT_EQ(Manager()->GetRefreshTarget(), "PARTY");
    ASSERT_TRUE(m_pEditor->GetWarnings().IsOpen());
    EXPECT_EQ(m_pEditor->GetWarnings().GetTitleKey(), PlayerSignature::kSuccess.title);
    // The input is hidden while a box is open, and this holds for success and refusal alike.
    EXPECT_FALSE(InputShown());
    // The text "Come and fight" has 14 bytes, and the 1 after the arrow is the status for
    // accepted. The log shows that the server got the whole text.
    EXPECT_NE(Server()->log().find("declaration of 14 bytes -> 1"), std::string::npos);
    PressWarningOk();
    EXPECT_FALSE(m_pEditor->GetWarnings().IsOpen());
    EXPECT_EQ(Manager()->GetCurMenuId(), "DUEL");

    // The server gives the kept declaration as the player's second text in the duel ranking.
    auto* probe = Register<RankingProbe>("TEST_RANKING");
    SetWallMs(m_wall += 1000);
    // Asking for the ranking proves that the text was stored on the server; the editor's success
    // box alone would not show that.
    ASSERT_TRUE(probe->Ask());
    ASSERT_TRUE(PumpUntil([&] { return probe->answered; }));
    EXPECT_EQ(probe->own.m_strText, "Come and fight");

    Show(kEditorId);
    // At 91 bytes the text is over the server's limit. The client sends it all the same, so the
    // refusal here comes from the answer and not from a check before sending.
    ASSERT_TRUE(Declare(std::string(91, 'x')));
    EXPECT_EQ(m_pEditor->GetWarnings().GetTitleKey(), PlayerSignature::kRefused.title);
    EXPECT_FALSE(InputShown());
    PressWarningOk();
    EXPECT_TRUE(InputShown());  // back to the box to try again
    EXPECT_EQ(Manager()->GetCurMenuId(), kEditorId);
}

TEST_F(DeclarationTest, ABannedWordIsRefusedBeforeSending) {
    // With an empty word list nothing could be refused, and a failure below would point at the
    // editor, so the list is checked first.
    ASSERT_FALSE(GameInfo::s_gameInfo.m_dirtyWord.GetWords().empty());
    m_pEditor->GetInput()->SetText("beware thevillain1");
    m_pEditor->OnEnded(m_pEditor->GetOkButton(), "");
    // No server runs in this test; that no command is awaited shows the refusal was made on the
    // client. It uses the same box as the server's refusal.
    EXPECT_EQ(m_pEditor->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    ASSERT_TRUE(m_pEditor->GetWarnings().IsOpen());
    EXPECT_EQ(m_pEditor->GetWarnings().GetTitleKey(), PlayerSignature::kRefused.title);
    EXPECT_EQ(m_pEditor->GetWarnings().GetTextKey(), PlayerSignature::kRefused.text);
    EXPECT_FALSE(InputShown());
    PressWarningOk();
    EXPECT_TRUE(InputShown());
}

// The status byte alone picks the box: 1 succeeds even when the text after it is cut short, 2 is a
// refusal, and anything else, or no byte at all, counts as a network failure. The full answer
// holds the status, a four-byte length of 2 and the two letters.
TEST_F(DeclarationTest, EveryAnswerStatusOpensItsWarning) {
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        const char* title;
    } cases[] = {
        {"accepted with the kept text", {1, 0, 0, 0, 2, 'h', 'i'}, PlayerSignature::kSuccess.title},
        {"accepted, the text cut short", {1, 0, 0}, PlayerSignature::kSuccess.title},
        {"refused", {2}, PlayerSignature::kRefused.title},
        {"failed", {0}, PlayerSignature::kNetwork.title},
        {"an unknown status", {7}, PlayerSignature::kNetwork.title},
        {"no status byte", {}, PlayerSignature::kNetwork.title},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pEditor->GetWarnings().Close();
        // Brings the input back first, so that the check at the end of the row proves this answer
        // hid it.
        m_pEditor->GetInput()->OnShow();
        Inject(PlayerSignature::kCmdSignature, c.body);
        ASSERT_TRUE(m_pEditor->GetWarnings().IsOpen());
        EXPECT_EQ(m_pEditor->GetWarnings().GetTitleKey(), c.title);
        EXPECT_FALSE(InputShown());
    }
    // Another command's answer is not the editor's.
    m_pEditor->GetWarnings().Close();
    // The body would mean success under the editor's own command, so the closed box shows that the
    // command number is checked before the status.
    Inject(49, {1});
    EXPECT_FALSE(m_pEditor->GetWarnings().IsOpen());
}

// No server is needed, since the screen reads both values from the shared user data.
TEST_F(DeclarationTest, TheInvitationScreenShowsThePlayersCodeAndInvitationsLeft) {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    user.m_strLoginText4 = "INV-2024";
    user.m_nInvitations = 7;
    CCInvitFriend* screen = CCInvitFriend::create(Manager());
    AddMenu("TEST_INVITE", screen);
    ASSERT_NE(screen->GetPanel(), nullptr);
    ASSERT_NE(screen->GetCodeLabel(), nullptr);
    ASSERT_NE(screen->GetLeftLabel(), nullptr);
    // Creating the screen must leave its panel hidden, or it would lie over whichever screen is
    // shown at the time.
    EXPECT_FALSE(screen->GetPanel()->IsShown());
    // The panel hangs on the shared menu background under this exact name, and the code label
    // hangs on the panel, so a changed spelling breaks the lookup.
    EXPECT_EQ(Manager()->GetMenuBack()->GetChild("InviteFrient_background"), screen->GetPanel());
    EXPECT_EQ(screen->GetPanel()->GetChild("InvitCode"), screen->GetCodeLabel());

    Show("TEST_INVITE");
    EXPECT_EQ(screen->GetCodeLabel()->GetString(), "INV-2024");
    EXPECT_EQ(screen->GetLeftLabel()->GetValue(), 7);
    EXPECT_TRUE(screen->GetPanel()->IsShown());
    EXPECT_TRUE(screen->GetCodeLabel()->IsShown());

    // Showing another screen moves this one out. Since the panel belongs to the shared background,
    // it has to be hidden explicitly together with its label.
    Show(kEditorId);
    EXPECT_FALSE(screen->GetPanel()->IsShown());
    EXPECT_FALSE(screen->GetCodeLabel()->IsShown());
}

}  // namespace

// The mail screen: bodies from templates and parameters, the list fetched again only after a mail push, and
// the no-mail box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuHarness.h"
#include "menu/lists/CCListButton.h"
#include "menu/MenuManger.h"
#include "menu/social/other/CCMailMenu.h"
#include "model/GameInfo.h"
#include "model/MailRecords.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

TEST(MailBody, TemplatesAndParametersMakeTheBody) {
    const struct {
        const char* text;
        std::vector<std::string> params;
        const char* body;
    } cases[] = {
        {"%s beat %s twice", {"Arden", "Bel"}, "Arden beat Bel twice"},
        {"%s, then %s", {"a", "b"}, "a, then b"},
        {"Dear %s, welcome", {"Arden"}, "Dear Arden, welcome"},  // the text before the first marker stays
        {"no markers", {}, ""},                                  // no parameters: no body
        {"Gift %s", {}, ""},
        {"%s got", {"Arden", "100", "gold"}, "Arden got100gold"},  // more parameters than markers
        {"", {"x"}, "x"},
        {"%s%s%s", {"a"}, "a"},                // fewer parameters: the rest of the template is not shown
        {"50%s off %", {"%s"}, "50%s off %"},  // parameters are text, never markers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCMailMenu::BuildBody(c.text, c.params), c.body);
    }
}

class MailMenuTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainFragment", {{"RewardPanelTypeMail.png", 500, 100}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
    static SUserMailInfo& Mail() { return GameInfo::s_gameInfo.m_userInfo.m_mailInfo; }
    static std::string Msg(CCListButton* row) {
        auto* label = dynamic_cast<CCFontShadowEx*>(row->GetChild("Msg"));
        return label ? label->GetString() : "?";
    }
};

TEST_F(MailMenuTest, MailPushMakesTheNextEntryFetchTheList) {
    ASSERT_TRUE(StartServer());
    auto* menu = Register<CCMailMenu>(CCMailMenu::kMenuId);
    const size_t serverMails = Mail().m_vecMail.size();  // the login answer's mails
    ASSERT_GT(serverMails, 0u);
    Mail().m_vecMail.clear();
    Mail().m_bNew = 1;  // as push 59 leaves it

    Show(CCMailMenu::kMenuId);
    EXPECT_TRUE(menu->IsAwaitingList());
    EXPECT_TRUE(menu->GetListButtons().empty());  // the rows wait for the answer
    EXPECT_FALSE(menu->GetWarnings().IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return !menu->IsAwaitingList(); }));
    EXPECT_EQ(Mail().m_bNew, 0);
    ASSERT_EQ(menu->GetListButtons().size(), serverMails);
    const SUserFontMailInfo& first = Mail().m_vecMail[0];
    std::string title, body;
    CCMailMenu::ParseMailInfo(title, body, first);
    EXPECT_EQ(Msg(menu->GetListButtons()[0]), body);
    EXPECT_TRUE(menu->GetListButtons()[0]->IsShown());

    // Without a new push the next entry shows the stored mails at once, rebuilt.
    Manager()->SetCurMenuId("");
    Show(CCMailMenu::kMenuId);
    EXPECT_FALSE(menu->IsAwaitingList());
    EXPECT_EQ(menu->GetListButtons().size(), serverMails);
}

TEST_F(MailMenuTest, NoMailShowsTheEmptyBox) {
    auto* menu = Register<CCMailMenu>(CCMailMenu::kMenuId);
    Mail().m_vecMail.clear();
    Mail().m_bNew = 0;
    Show(CCMailMenu::kMenuId);
    EXPECT_TRUE(menu->GetListButtons().empty());
    ASSERT_TRUE(menu->GetWarnings().IsOpen());
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), "MainPanelMailEmpty");
    EXPECT_EQ(menu->GetWarnings().GetTextKey(), "SpecializationWarning_0082");
}

TEST_F(MailMenuTest, ShortAnswerKeepsTheScreenSafe) {
    auto* menu = Register<CCMailMenu>(CCMailMenu::kMenuId);
    Mail().m_vecMail.clear();
    Mail().m_bNew = 1;
    Show(CCMailMenu::kMenuId);
    Inject(CCMailMenu::kCmdMailList, {0, 0, 0, 9, 0, 0});  // nine mails announced, none there
    EXPECT_FALSE(menu->IsAwaitingList());
    EXPECT_TRUE(menu->GetListButtons().empty());
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    EXPECT_EQ(Mail().m_bNew, 1);  // still to be fetched
}

}  // namespace

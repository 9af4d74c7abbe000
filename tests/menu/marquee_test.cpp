// The broadcast queue (server messages first, local messages in turn with a 120 s gap), the coloured pieces
// of one message, and the synthesis tip queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTest.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/broadcast/MarqueeParse.h"
#include "menu/broadcast/SynthesisTips.h"
#include "ui/views/MarqueeNode.h"

namespace {

uint32_t g_tick = 0;
uint32_t FakeTick() {
    return g_tick;
}

MarqueeNetMsg Server(const std::string& key, std::vector<std::string> args = {},
                     std::vector<ENoticeType> types = {}) {
    MarqueeNetMsg m;
    m.m_strKey = key;
    m.m_nType = 7;  // the queue makes every server message type 2
    m.m_vArgs = std::move(args);
    m.m_vArgTypes = std::move(types);
    return m;
}

std::string Joined(const std::vector<MarqueeMsg>& pieces) {
    std::string text;
    for (const MarqueeMsg& p : pieces) text += p.m_strText;
    return text;
}

class MarqueeTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_tick = 5000;
        clock_seam::SetTick(FakeTick);
        m_manager = MarqueeInfoManager::Instance();
        m_manager->Reset();
        m_manager->InitLocalMsg();
    }
    void TearDown() override {
        clock_seam::SetTick(nullptr);
        m_manager->Reset();
        MenuTest::TearDown();
    }
    // What the line shows this frame ("" when nothing starts), with the end reported at once, as the line
    // does after its scroll.
    std::string Frame() {
        std::vector<MarqueeMsg> pieces;
        if (!m_manager->NextSegments(pieces)) return "";
        m_played.push_back(Joined(pieces));
        return m_played.back();
    }
    void End() { m_manager->PlayEnd(); }

    MarqueeInfoManager* m_manager = nullptr;
    std::vector<std::string> m_played;
};

TEST_F(MarqueeTest, LocalMessagesFollowEachOther120SecondsApartAndWrapAfterTheSixth) {
    const std::string first = CGameTable::s_gameTable.FindLanguage("BreakingNewsWord_01");
    const std::string second = CGameTable::s_gameTable.FindLanguage("BreakingNewsWord_02");
    EXPECT_EQ(Frame(), first);  // nothing has played yet: no wait
    EXPECT_EQ(m_manager->GetPlayState(), MarqueeInfoManager::kPlayingLocal);
    EXPECT_EQ(Frame(), "");  // still playing
    End();
    EXPECT_TRUE(m_manager->IsTimerRunning());
    g_tick += 120000;
    EXPECT_EQ(Frame(), "");  // exactly 120 s is not yet more than the gap
    g_tick += 1;
    EXPECT_EQ(Frame(), "");  // the wait ends this frame, the message starts on the next
    EXPECT_FALSE(m_manager->IsTimerRunning());
    EXPECT_EQ(Frame(), second);
    for (int i = 0; i < 5; ++i) {
        End();
        g_tick += 120001;
        Frame();
        Frame();
    }
    ASSERT_EQ(m_played.size(), 7u);
    EXPECT_EQ(m_played[6], first);  // the seventh play is the first message again
    EXPECT_EQ(m_played[5], CGameTable::s_gameTable.FindLanguage("BreakingNewsWord_06"));
}

TEST_F(MarqueeTest, ServerMessagesPlayAsSoonAsTheLineIsFreeWithoutTheGap) {
    EXPECT_NE(Frame(), "");  // local 1
    m_manager->AddServerMsg(Server("NewsA"));
    m_manager->AddServerMsg(Server(""));  // no text key: never plays
    m_manager->AddServerMsg(Server("NewsB"));
    EXPECT_EQ(m_manager->GetServerMsgCount(), 2u);
    End();
    EXPECT_EQ(m_manager->GetLocalIndex(), 0);  // a server message waits: the local index stays
    EXPECT_FALSE(m_manager->IsTimerRunning());
    EXPECT_EQ(Frame(), "NewsA");
    EXPECT_EQ(m_manager->GetPlayState(), MarqueeInfoManager::kPlayingServer);
    End();
    EXPECT_EQ(Frame(), "NewsB");  // back to back
    End();
    EXPECT_EQ(m_manager->GetLocalIndex(), 1);  // the queue was empty at this end: the index moves on
    EXPECT_EQ(Frame(), "");
    m_manager->AddServerMsg(Server("NewsC"));
    EXPECT_EQ(Frame(), "NewsC");  // a server message cuts the local wait short
    End();
    g_tick += 120001;
    Frame();
    EXPECT_EQ(Frame(), CGameTable::s_gameTable.FindLanguage("BreakingNewsWord_03"));
}

struct ParseCase {
    const char* name;
    const char* key;
    int type;
    std::vector<std::string> args;
    std::vector<ENoticeType> types;
    std::vector<std::pair<std::string, engine::Color3B>> pieces;
};

TEST_F(MarqueeTest, PiecesAndTheirColours) {
    const engine::Color3B white(255, 255, 255), red(255, 0, 0), green(0, 255, 0), yellow(255, 255, 0);
    const std::string welcome = CGameTable::s_gameTable.FindLanguage("BreakingNewsWord_01");
    const ParseCase cases[] = {
        {"local message", "BreakingNewsWord_01", 1, {}, {}, {{welcome, white}}},
        {"template without a marker", "Plain news", 2, {"x"}, {ENoticeType(0)}, {{"Plain news", white}}},
        {"argument colours",
         "%s got %s from %s and %s",
         2,
         {"Ann", "BreakingNewsWord_01", "Bob", "Cy"},
         {ENoticeType(0), ENoticeType(2), ENoticeType(1), ENoticeType(9)},
         {{"Ann", red},
          {" got ", white},
          {welcome, yellow},
          {" from ", white},
          {"Bob", green},
          {" and ", white},
          {"Cy", white}}},
        {"more markers than arguments",
         "%s and %s!",
         2,
         {"Ann"},
         {ENoticeType(0)},
         {{"Ann", red}, {" and ", white}, {"!", white}}},
        {"fewer types than arguments",
         "%s, %s",
         2,
         {"Ann", "Bob"},
         {ENoticeType(1)},
         {{"Ann", green}, {", ", white}, {"Bob", white}}},
        {"unknown notice type", "BreakingNewsWord_01", 5, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarqueeNetMsg m;
        m.m_vArgs = c.args;
        m.m_vArgTypes = c.types;
        std::vector<MarqueeMsg> pieces;
        MarqueeParse::Instance()->ParseMarqueeMsg(pieces, c.key, c.type, m);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].m_strText, c.pieces[i].first) << i;
            EXPECT_EQ(pieces[i].m_color, c.pieces[i].second) << i;
        }
    }
}

TEST_F(MarqueeTest, TipsComeOutOldestFirstAndAnEmptyQueueGivesEmptyNames) {
    SynthesisTips* tips = SynthesisTips::Instance();
    tips->Reset();
    tips->PushTip("Guan", "Ann", true);
    tips->PushTip("Zhang", "Bob", false);
    SynthesisTipInfo info;
    ASSERT_TRUE(tips->PopTip(info));
    EXPECT_EQ(info.m_strGeneral, "Guan");
    EXPECT_EQ(info.m_strPlayer, "Ann");
    EXPECT_TRUE(info.m_bSucceed);
    ASSERT_TRUE(tips->PopTip(info));
    EXPECT_EQ(info.m_strGeneral, "Zhang");
    EXPECT_FALSE(info.m_bSucceed);
    EXPECT_FALSE(tips->PopTip(info));
    EXPECT_EQ(info.m_strGeneral, "");
    EXPECT_EQ(info.m_strPlayer, "");
    EXPECT_FALSE(info.m_bSucceed);
}

}  // namespace

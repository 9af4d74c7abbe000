// The scrolling list: layout, the drag threshold, clamping at both ends, the flick rule and inertia, the
// slide-in, the scrollbar, with an injected clock and touches through the game layer's dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/lists/CCCreateMenuButtonManger.h"
#include "menu/lists/CCListButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/effects/CCMenuChangeAnime.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {

using menutest::RecordingMenu;

uint32_t g_tick = 1000;
uint32_t FakeTick() {
    return g_tick;
}

class TestRow : public CCListButton {
public:
    void OnEnded() override { ++clicks; }
    int clicks = 0;
};

constexpr float kListX = 320, kListY = 568, kListW = 500, kListH = 600;
constexpr float kRowH = 100, kTop = (kListH - kRowH) / 2, kBottom = -kTop;

class ButtonListTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_tick = 1000;
        clock_seam::SetTick(FakeTick);
        AddAtlas("Row", {{"Row.png", 400, kRowH}, {"Cell.png", 80, 80}});
        AddAtlas("MainUI", {{"MainRoll.png", 10, 100}});
        m_layer = CCGameLayer::create(500, m_scene);
        m_list.reset(CCMenuButtonList::create(m_layer, engine::Size(kListW, kListH)));
        m_list->SetPosition(kListX, kListY);
    }
    void TearDown() override {
        m_list.reset();
        for (TestRow* r : m_rows) delete r;
        MenuTest::TearDown();
    }
    // n rows laid out and arrived (no slide-in).
    void Fill(int n, bool tight = false) {
        for (int i = 0; i < n; ++i) {
            auto* row = new TestRow();
            ASSERT_TRUE(row->Init("Row", "Row.png", m_layer, true));
            row->OnShow();
            m_rows.push_back(row);
        }
        m_list->InitListButton(std::vector<CCListButton*>(m_rows.begin(), m_rows.end()), tight);
        for (TestRow* row : m_rows) row->SetPositionX(kListX);  // where the slide-in would carry them
    }
    float RowY(size_t i) const { return m_rows[i]->GetRenderPositionY(); }
    // A touch at a GL point, each phase a frame apart on the injected clock.
    void Press(float y) { Touch(0, kListX, y); }
    void MoveTo(float y, uint32_t ms = 16) {
        g_tick += ms;
        Touch(1, kListX, y);
    }
    void Release(float y, uint32_t ms = 16) {
        g_tick += ms;
        Touch(2, kListX, y);
    }

    CCGameLayer* m_layer = nullptr;
    std::unique_ptr<CCMenuButtonList> m_list;
    std::vector<TestRow*> m_rows;
};

TEST_F(ButtonListTest, RowsStandFromTheTopLimitWithTheirSpacing) {
    Fill(10);
    EXPECT_EQ(m_list->GetLimits(), engine::Point(kTop, kBottom));
    EXPECT_FLOAT_EQ(m_list->GetSpacing().height, kRowH * 1.1f);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        EXPECT_FLOAT_EQ(RowY(i), kListY + kTop - static_cast<float>(i) * kRowH * 1.1f) << i;
    }
    EXPECT_FLOAT_EQ(m_list->GetContentLength(), 9 * kRowH * 1.1f + kRowH);
    EXPECT_TRUE(m_list->IsScrollable());
    EXPECT_TRUE(m_list->CanMove());
    EXPECT_EQ(m_list->GetChild("0"), m_rows[0]);
    EXPECT_EQ(m_list->GetChild("9"), m_rows[9]);
    EXPECT_EQ(m_list->GetChild("-1"), nullptr);
    EXPECT_EQ(m_list->GetChild("10"), nullptr);
    EXPECT_EQ(m_list->GetChild("Scrollbar"), nullptr);
}

TEST_F(ButtonListTest, DragMovesOnlyBeyondTenUnitsAndAMovedRowDoesNotFire) {
    Fill(10);
    const float start = RowY(0);
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 4);
    MoveTo(y + 10);  // 10 in all: not yet
    EXPECT_EQ(RowY(0), start);
    EXPECT_FALSE(m_list->IsMove());
    Release(y + 10);
    EXPECT_EQ(m_rows[1]->clicks, 0);  // it moved under the finger

    Press(y);
    MoveTo(y + 6);
    MoveTo(y + 12);  // past the threshold: only this move's 6 units count
    EXPECT_FLOAT_EQ(RowY(0), start + 6);
    EXPECT_TRUE(m_list->IsMove());
    Release(y + 12, 100);  // long after the last move: stops dead
    EXPECT_FALSE(m_list->IsMove());
    m_list->FixedUpdate();
    EXPECT_FLOAT_EQ(RowY(0), start + 6);
    EXPECT_EQ(m_rows[1]->clicks, 0);

    // A tap that does not move fires the row.
    const float tap = RowY(2);
    Press(tap);
    Release(tap);
    EXPECT_EQ(m_rows[2]->clicks, 1);
}

TEST_F(ButtonListTest, DragIsClampedAtBothEnds) {
    Fill(10);
    const float y = RowY(1);
    Press(y);
    MoveTo(y - 20);
    MoveTo(y - 80);  // downwards at the top
    EXPECT_FLOAT_EQ(RowY(0), kListY + kTop);
    EXPECT_FALSE(m_list->IsMove());  // a cut move does not slide
    Release(y - 80);

    Press(y);
    MoveTo(y + 20);
    MoveTo(y + 3000);  // far upwards: the last row lands on the bottom limit
    EXPECT_FLOAT_EQ(RowY(9), kListY + kBottom);
    EXPECT_FLOAT_EQ(RowY(0), kListY + kBottom + 9 * kRowH * 1.1f);
    Release(y + 3000);
}

TEST_F(ButtonListTest, QuickFlickCarriesOnLosingEightPercentAFrame) {
    Fill(30);
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 15);
    MoveTo(y + 30);
    Release(y + 50, 20);  // 20 ms after the last move, 20 units on
    ASSERT_TRUE(m_list->IsInertia());
    EXPECT_FLOAT_EQ(m_list->GetVelocity(), 20);
    float expected = RowY(0);
    float v = 20;
    int frames = 0;
    while (m_list->IsInertia() && frames < 500) {
        m_list->FixedUpdate();
        expected += v;
        EXPECT_NEAR(RowY(0), expected, 1e-2) << frames;
        v -= v * 0.08f;
        if (std::fabs(v) <= 0.1f) v = 0;
        ++frames;
    }
    EXPECT_GT(frames, 50);
    EXPECT_LT(frames, 500);
    EXPECT_FALSE(m_list->IsMove());
    EXPECT_EQ(m_list->GetVelocity(), 0);

    // Released more than 25 ms after the last move: no inertia.
    Press(RowY(5));
    MoveTo(RowY(5) + 15);
    MoveTo(RowY(5) + 15);
    Release(RowY(5) + 30, 26);
    EXPECT_FALSE(m_list->IsInertia());
    EXPECT_FALSE(m_list->IsMove());
}

TEST_F(ButtonListTest, InertiaStopsExactlyAtTheEnd) {
    Fill(10);
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 20);
    MoveTo(y + 40);
    Release(y + 240, 10);  // a fling of 200 a frame: the bottom comes within a few frames
    int frames = 0;
    while (m_list->IsInertia() && frames < 100) {
        m_list->FixedUpdate();
        ++frames;
    }
    EXPECT_LT(frames, 10);
    EXPECT_FLOAT_EQ(RowY(9), kListY + kBottom);
    EXPECT_FALSE(m_list->IsMove());
}

TEST_F(ButtonListTest, TouchDuringTheSlideInIsIgnored) {
    Fill(10);
    m_list->InitMoveIn(kListX, 0);
    ASSERT_TRUE(m_list->IsMoveInRunning());
    EXPECT_TRUE(m_rows[0]->IsMoving());
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 30);
    MoveTo(y + 60);
    Release(y + 60);
    EXPECT_EQ(RowY(0), kListY + kTop);
    testenv::StepFrames(90);  // every row has arrived
    EXPECT_FALSE(m_rows[9]->IsMoving());
    EXPECT_FLOAT_EQ(m_rows[0]->GetPositionX(), kListX);
    Press(y);
    EXPECT_FALSE(m_list->IsMoveInRunning());
    MoveTo(y + 30);
    MoveTo(y + 60);
    EXPECT_FLOAT_EQ(RowY(0), kListY + kTop + 60);
    Release(y + 60, 100);
}

TEST_F(ButtonListTest, ShortContentNeverMovesAndHasNoScrollbar) {
    Fill(3, true);
    EXPECT_FLOAT_EQ(m_list->GetSpacing().height, kRowH);
    EXPECT_FALSE(m_list->IsScrollable());
    EXPECT_FALSE(m_list->CanMove());
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 50);
    MoveTo(y + 100);
    Release(y + 100, 5);
    EXPECT_EQ(RowY(0), kListY + kTop);
    EXPECT_FALSE(m_list->IsInertia());
}

TEST_F(ButtonListTest, ScrollbarThumbHasAMinimumAndFadesWhenIdle) {
    Fill(120);
    const CCAnimeEx* thumb = m_list->GetScrollbar();
    ASSERT_NE(thumb, nullptr);
    EXPECT_FLOAT_EQ(thumb->GetSpriteScale().height, CCMenuButtonList::kMinThumbScale);
    EXPECT_FLOAT_EQ(m_list->GetThumbLength(), CCMenuButtonList::kMinThumbScale * 100);
    const float y = RowY(1);
    Press(y);
    MoveTo(y + 20);
    MoveTo(y + 120);
    Release(y + 120, 100);
    EXPECT_FLOAT_EQ(m_list->GetScrollFraction(), 120 / (m_list->GetContentLength() - kListH));
    EXPECT_FALSE(m_list->IsScrollbarFaded());
    m_list->FixedUpdate();  // the idle time starts
    SetWallMs(1700000000000 + 400);
    m_list->FixedUpdate();
    EXPECT_FALSE(m_list->IsScrollbarFaded());
    SetWallMs(1700000000000 + 501);
    m_list->FixedUpdate();
    EXPECT_TRUE(m_list->IsScrollbarFaded());

    m_list->RemoveOldButton();
    EXPECT_TRUE(m_list->GetRows().empty());
    EXPECT_EQ(m_rows[0]->GetPositionY(), CCTransform::kHideOffset);
    EXPECT_FALSE(m_list->CanMove());
}

TEST_F(ButtonListTest, GridButtonsOutsideTheBandAreHidden) {
    std::vector<CCMenuAnime*> grid;
    for (int i = 0; i < 40; ++i) grid.push_back(CCMenuAnime::create("Row", "Cell.png", m_layer, true));
    m_list->InitListButton(grid, false);
    EXPECT_FLOAT_EQ(m_list->GetSpacing().width, (kListW - 80) / 4);
    EXPECT_FLOAT_EQ(m_list->GetSpacing().height, (kListH - 80) / 4);
    EXPECT_FLOAT_EQ(grid[1]->GetPositionX(), kListX - (kListW - 80) / 2 + (kListW - 80) / 4);
    // Rows of the grid lie (H - ch) / 4 = 130 apart from y 568 + 260: those below 568 - 600 stay hidden.
    int shown = 0;
    for (CCMenuAnime* b : grid) {
        const float y = b->GetRenderPositionY();
        EXPECT_EQ(b->IsShown(), y > kListY - kListH && y < kListY + kListH) << y;
        shown += b->IsShown() ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    EXPECT_EQ(m_list->GetChild("3"), grid[3]);
    m_list->RemoveOldButton();
    for (CCMenuAnime* b : grid) {
        EXPECT_FALSE(b->IsShown());
        delete b;
    }
}

// The screens park their rows at z 0 or as low as -1900 on the list's own layer, some with a button child
// above the row: a tap through the dispatch reaches the row (or its button), never the list beneath them,
// and a drag that starts on a row still scrolls the list.
TEST_F(ButtonListTest, RowsAtTheScreensZOrdersAreTappedAboveTheList) {
    Fill(6);
    const int zs[] = {0, -1900, -1900, -1890, 0, -1900};
    for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i]->SetZOrder(zs[i]);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        SCOPED_TRACE(i);
        const float y = RowY(i);
        Press(y);
        EXPECT_EQ(CCGameLayer::GetTouchedTransform(), m_rows[i]);
        Release(y);
        EXPECT_EQ(m_rows[i]->clicks, 1);
    }

    // A button standing on a row at z -1900 (local z 10) takes the tap, not the row or the list.
    auto* button = new TestRow();
    ASSERT_TRUE(button->Init("Row", "Cell.png", m_layer, true));
    button->OnShow();
    m_rows[1]->AddChildTransform("Duel", button);
    button->SetLocalZOrder(10);
    const float y = RowY(1);
    Press(y);
    EXPECT_EQ(CCGameLayer::GetTouchedTransform(), button);
    Release(y);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(m_rows[1]->clicks, 1);

    // A touch between the rows' hit areas reaches the list.
    Press(RowY(0) - kRowH * 0.55f);
    EXPECT_EQ(CCGameLayer::GetTouchedTransform(), m_list.get());
    Release(RowY(0) - kRowH * 0.55f);
}

TEST_F(ButtonListTest, PlayerRowCardSelectsItselfInItsMenu) {
    AddAtlas("MainFriend", {{"FrameNamePaper.png", 400, 100}});
    MenuManger manager;
    auto* menu = new RecordingMenu("MY_FRIEND");
    menu->Init(&manager);
    manager.AddGameMenu("MY_FRIEND", menu);
    std::unique_ptr<CCPaperStageButton> card(CCCreateMenuButtonManger::CreateGeneralPaper(menu, m_layer));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPositionY(), CCTransform::kHideOffset);
    EXPECT_FLOAT_EQ(card->GetLocalPositionX(), 400 * 0.05f);
    for (const char* key : {"LoginTime", "Lev", "FontName"}) EXPECT_NE(card->GetChild(key), nullptr) << key;
    EXPECT_FLOAT_EQ(card->GetChild("Lev")->GetLocalPositionX(), 400 * -0.23f);
    card->OnEnded();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OnSelect"}));
    EXPECT_EQ(menu->lastSender, card.get());
    EXPECT_TRUE(manager.GetCurMenuId().empty());  // no change flag: no switch
}

TEST_F(ButtonListTest, AlignedPictureStandsByItsEdge) {
    const struct {
        int aligning;
        float x;
    } cases[] = {{0, 300 - 200}, {2, 300 + 200}, {1, 300}};
    for (const auto& c : cases) {
        std::unique_ptr<CCMenuChangeAnime> p(
            CCMenuChangeAnime::create("Row", "Row.png", m_layer, c.aligning));
        ASSERT_NE(p, nullptr);
        p->SetPosition(300, 50);
        EXPECT_FLOAT_EQ(p->GetPositionX(), c.x) << c.aligning;
        EXPECT_EQ(p->GetAnchor(), engine::Point(300, 50));
    }
}

}  // namespace

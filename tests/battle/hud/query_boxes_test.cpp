// The query boxes and the warning panel over their gray backdrop, and the loading frame: their texts, their
// parts on the panel, showing once, the backdrop taking touches only while shown, and the buttons' answers
// through the game layers' dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/hud/frames/CCBattleEnterQuery.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/CCConnectQueryButton.h"
#include "battle/hud/boxes/CCLoadFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "battle/hud/boxes/QueryBox.h"
#include "foundation/CCFrameEx.h"
#include "foundation/tables/CGameTable.h"
#include "ui/CCGameLayer.h"
#include "ui/CCTransform.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCAnimeTouch.h"
#include "ui/pictures/CCMenuAnime.h"

namespace battletest {
namespace {

// A button on a layer below the boxes' layer that counts its presses.
class Probe {
public:
    explicit Probe(float x, float y) {
        m_pLayer = CCGameLayer::create(9000, nullptr);
        m_pButton = CCButtonClickCB::create("MainPanel", "MainPanelButtonOK.png", m_pLayer);
        m_pButton->SetPosition(x, y);
        m_pButton->OnShow();
        // The callback is bound to this object's address and the button is owned through a raw
        // pointer, so a probe must not be copied or moved. The tests keep it as a local for as
        // long as they tap.
        m_pButton->SetCallFuncO(this, &Probe::Count);
    }
    ~Probe() { delete m_pButton; }
    void Count(CCButtonClickCB*) { ++m_nPresses; }
    int Presses() const { return m_nPresses; }

private:
    CCGameLayer* m_pLayer = nullptr;
    CCButtonClickCB* m_pButton = nullptr;
    int m_nPresses = 0;
};

// Opens a real battle and borrows the layer of its connection frame, so that the boxes built by
// the tests are pressed through the same touch dispatch as in play. The layer belongs to the
// battle; the tests own just the boxes they create on it.
class QueryBoxTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The pictures' sizes, so that the boxes lay out their parts as on a phone.
        ASSERT_TRUE(CCFrameEx::getInstance()->initLocalRes("asset.json"));
        // With a panel size of 0 the expected button offsets below would be 0 as well, and the
        // layout checks would pass without proving anything.
        ASSERT_GT(query_box::PanelSize().width, 0);
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        // Past the intro, whose grey blocker takes every touch while it plays.
        ASSERT_TRUE(
            H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 600));
        m_pLayer = H().Manager()->GetConnectFrame()->GetLayer();
        ASSERT_NE(m_pLayer, nullptr);
    }
    void TearDown() override {
        // Drops the singleton that SetUp filled with the picture sizes before the base fixture is
        // taken down.
        CCFrameEx::destory();
        BattleTest::TearDown();
    }
    void Tap(const CCTransform* w) { Tap(w->GetRenderPositionX(), w->GetRenderPositionY()); }
    // Touch kind 0 is the press and 2 the release. No frame is stepped between them, so a tap gets
    // its answer at once and moves no animation on.
    void Tap(float x, float y) {
        H().Touch(0, x, y);
        H().Touch(2, x, y);
    }
    CCGameLayer* m_pLayer = nullptr;
};

// The parts every box has, whatever its kind.
struct Box {
    const char* name;
    // The closures and the pointers below refer to a box without owning it. They let one loop
    // drive the query classes and the warning panel alike, but the box has to outlive this struct.
    std::function<bool()> isShow;
    std::function<void(bool)> show;
    std::function<void(const std::string&)> setTitle;
    std::function<std::string()> title;
    CCMenuAnime* panel;
    CCMenuAnime* gray;
    CCTransform* ok;
    // Null for a box with OK alone, which the loop then expects in the middle of the panel.
    CCTransform* cancel;
    std::string missingTitle;  // what a key without a text shows
};

TEST_F(QueryBoxTest, EveryBoxShowsItsTextsAndItsPartsOnceAndItsBackdropTakesTouchesOnlyWhileShown) {
    // The three boxes share one layer at the same time. While one is tested the other two are
    // hidden, so a hidden neighbour whose backdrop still took touches would upset the press counts
    // too.
    std::unique_ptr<CCConnectQuery> query(CCConnectQuery::create(m_pLayer));
    std::unique_ptr<CCBattleEnterQuery> enter(CCBattleEnterQuery::create(m_pLayer));
    std::unique_ptr<CCWarnPanel> warn(CCWarnPanel::create(m_pLayer, true));
    // The enter query goes through here as a CCConnectQuery, so both kinds are held to the same
    // texts, offsets and missing-key text.
    auto asQuery = [](CCConnectQuery* q, const char* name) {
        return Box{name,
                   [q] { return q->IsShow(); },
                   [q](bool s) { s ? q->OnMoveIn() : q->OnMoveOut(); },
                   [q](const std::string& k) { q->SetTitle(k); },
                   [q] { return q->GetTitleLabel()->GetString(); },
                   q->GetPanel(),
                   q->GetGray(),
                   q->GetOkButton(),
                   q->GetCancelButton(),
                   CCConnectQuery::kMissingText};
    };
    CCWarnPanel* w = warn.get();
    const Box boxes[] = {
        asQuery(query.get(), "connection query"),
        asQuery(enter.get(), "enter query"),
        {"warning panel", [w] { return w->IsShow(); }, [w](bool s) { s ? w->OnMoveIn() : w->OnMoveOut(); },
         [w](const std::string& k) { w->SetTitle(k); }, [w] { return w->GetTitleLabel()->GetString(); },
         w->GetPanel(), w->GetGray(), w->GetOkButton(), w->GetCancelButton(), "NoSuchTitleKey"},
    };
    // It sits exactly where the taps below land, so a tap that gets past the backdrop adds one
    // press.
    Probe probe(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);  // beside the panel
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.panel, nullptr);
        ASSERT_NE(b.gray, nullptr);
        ASSERT_NE(b.ok, nullptr);
        b.setTitle("MainPanelTitleError");
        EXPECT_EQ(b.title(), CGameTable::s_gameTable.FindLanguage("MainPanelTitleError"));
        // Rules out a title that merely repeats its key, which the comparison with the table alone
        // might not notice.
        EXPECT_NE(b.title(), "MainPanelTitleError");
        b.setTitle("NoSuchTitleKey");
        EXPECT_EQ(b.title(), b.missingTitle);

        // Hidden, the backdrop lets the layer below be pressed.
        EXPECT_FALSE(b.isShow());
        // The count runs on over the boxes, so it is compared with its value just before the tap:
        // the first box takes it from 0 to 1, the second from 1 to 2.
        int presses = probe.Presses();
        Tap(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
        EXPECT_EQ(probe.Presses(), presses + 1);

        // Shown twice: in place once; the backdrop takes the touch.
        b.show(true);
        // Read after the first show, so that the second one can be seen to leave the panel where
        // it is. The comparison with half the window width then ties this to the true centre.
        const float x = b.panel->GetRenderPositionX();
        b.show(true);
        EXPECT_TRUE(b.isShow());
        EXPECT_FLOAT_EQ(b.panel->GetRenderPositionX(), x);
        EXPECT_FLOAT_EQ(x, BattleHarness::kWinW / 2);
        EXPECT_EQ(b.panel->GetChild("OkButton"), b.ok);
        const float w0 = query_box::PanelSize().width, h0 = query_box::PanelSize().height;
        // Local positions are measured from the panel, as fractions of its size; that is why they
        // are compared with w0 and h0 and not with the window.
        EXPECT_FLOAT_EQ(b.ok->GetLocalPositionY(), CCConnectQuery::kButtonY * h0);
        if (b.cancel) {  // side by side, OK on the right
            EXPECT_EQ(b.panel->GetChild("CancelButton"), b.cancel);
            EXPECT_FLOAT_EQ(b.ok->GetLocalPositionX(), CCConnectQuery::kButtonOffset * w0);
            EXPECT_FLOAT_EQ(b.cancel->GetLocalPositionX(), -CCConnectQuery::kButtonOffset * w0);
        } else {
            EXPECT_FLOAT_EQ(b.ok->GetLocalPositionX(), 0);
        }

        presses = probe.Presses();
        Tap(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
        EXPECT_EQ(probe.Presses(), presses);

        // Hidden twice: off its place once.
        b.show(false);
        b.show(false);
        EXPECT_FALSE(b.isShow());
        // Hiding shifts the panel by kHideOffset instead of removing it. A second hide that
        // shifted again would leave it at x plus twice the offset, and the next show would not
        // bring it back.
        EXPECT_FLOAT_EQ(b.panel->GetRenderPositionX(), x + CCTransform::kHideOffset);
    }
}

TEST_F(QueryBoxTest, TheEnterQueryKeepsTheFirstAnswerUntilItIsReset) {
    std::unique_ptr<CCBattleEnterQuery> q(CCBattleEnterQuery::create(m_pLayer));
    q->OnShow();
    Tap(q->GetOkButton());
    EXPECT_FALSE(q->IsShow());
    EXPECT_TRUE(q->GetTouchOK());
    // A second answer before the reset is not recorded.
    q->OnShow();
    // The answer still closes the box, although the flags keep the earlier OK. Only after
    // ResetTouchs can Cancel be recorded, and by then the OK flag has to be gone.
    Tap(q->GetCancelButton());
    EXPECT_FALSE(q->IsShow());
    EXPECT_TRUE(q->GetTouchOK());
    EXPECT_FALSE(q->GetTouchCancel());
    q->ResetTouchs();
    q->OnShow();
    Tap(q->GetCancelButton());
    EXPECT_FALSE(q->GetTouchOK());
    EXPECT_TRUE(q->GetTouchCancel());

    // The plain query's OK hides it, also when the touch ends away from the button.
    std::unique_ptr<CCConnectQuery> plain(CCConnectQuery::create(m_pLayer));
    plain->SetInfo("SpecializationWarning_0014");
    EXPECT_EQ(plain->GetTextLabel()->GetString(),
              CGameTable::s_gameTable.FindLanguage("SpecializationWarning_0014"));
    plain->OnShow();
    const CCTransform* ok = plain->GetOkButton();
    H().Touch(0, ok->GetRenderPositionX(), ok->GetRenderPositionY());
    H().Touch(2, 5, 5);
    EXPECT_FALSE(plain->IsShow());
}

TEST_F(QueryBoxTest, TheWarningPanelsDefaultButtonsHideIt) {
    std::unique_ptr<CCWarnPanel> p(CCWarnPanel::create(m_pLayer, true));
    // One call gives both buttons their hiding answer, and it has to last: the loop shows the
    // panel again for the second button without calling it anew.
    p->OnDefault();
    p->SetInfo("SpecializationWarning_0014");
    EXPECT_EQ(p->GetInfo(), CGameTable::s_gameTable.FindLanguage("SpecializationWarning_0014"));
    for (CCButtonClickCB* button : {p->GetOkButton(), p->GetCancelButton()}) {
        p->OnMoveIn();
        // Without this check a panel that never appeared would pass as hidden by the button.
        ASSERT_TRUE(p->IsShow());
        Tap(button);
        EXPECT_FALSE(p->IsShow());
    }
    // Without OnDefault a button does nothing by itself: its owner decides.
    std::unique_ptr<CCWarnPanel> bare(CCWarnPanel::create(m_pLayer, false));
    // The second argument of create decides whether there is a Cancel button; with false the
    // getter returns null, so callers have to check it.
    EXPECT_EQ(bare->GetCancelButton(), nullptr);
    bare->OnMoveIn();
    Tap(bare->GetOkButton());
    EXPECT_TRUE(bare->IsShow());
}

TEST_F(QueryBoxTest, TheLoadingFrameStartsHiddenAndMovesItsPanelOnce) {
    std::unique_ptr<CCLoadFrame> f(CCLoadFrame::create(m_pLayer));
    ASSERT_NE(f->GetPanel(), nullptr);
    EXPECT_EQ(f->GetPanel()->GetChild("pJump"), f->GetJump());
    EXPECT_FALSE(f->IsShow());
    const float hidden = f->GetPanel()->GetRenderPositionY();
    // This frame is hidden along the vertical axis, while the boxes above move sideways; the
    // offset is the same.
    EXPECT_FLOAT_EQ(hidden, 0.3f * BattleHarness::kWinH + CCTransform::kHideOffset);
    f->OnShow();
    f->OnShow();
    EXPECT_TRUE(f->IsShow());
    // A little slack, because adding the offset and taking it off again in float can round the
    // last digits.
    EXPECT_NEAR(f->GetPanel()->GetRenderPositionY(), 0.3f * BattleHarness::kWinH, 0.01);
    f->OnHide();
    f->OnHide();
    EXPECT_FLOAT_EQ(f->GetPanel()->GetRenderPositionY(), hidden);
}

TEST_F(QueryBoxTest, TheConnectionFramesBlockerTakesTouchesOnlyWhileDisplayed) {
    CCConnectFrame* frame = H().Manager()->GetConnectFrame();
    Probe probe(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
    Tap(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
    // Shows that the probe can be reached at all, so the unchanged count after Display is the
    // blocker's doing.
    EXPECT_EQ(probe.Presses(), 1);
    frame->Display();
    Tap(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
    EXPECT_EQ(probe.Presses(), 1);
    frame->Hide();
    Tap(BattleHarness::kWinW * 0.1f, BattleHarness::kWinH * 0.9f);
    EXPECT_EQ(probe.Presses(), 2);
}

}  // namespace
}  // namespace battletest

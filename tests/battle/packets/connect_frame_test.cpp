// The connection frame: the blocker at once, the loading panel only after 1.5 s, and a hide within that time
// leaving the panel unseen.
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

TEST_F(BattleTest, TheConnectionFrameBlocksAtOnceAndShowsItsPanelAfterTheDelay) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCConnectFrame* frame = H().Manager()->GetConnectFrame();
    ASSERT_NE(frame->GetLayer(), nullptr);
    EXPECT_FALSE(frame->IsShow());
    EXPECT_FALSE(frame->IsBlocking());
    EXPECT_NE(frame->GetJump(), nullptr);

    // Shown and hidden again within the delay: the panel never appears.
    frame->Display();
    EXPECT_TRUE(frame->IsBlocking());
    EXPECT_TRUE(frame->IsShowPending());
    H().Step(60);
    EXPECT_FALSE(frame->IsShow());
    frame->Hide();
    EXPECT_FALSE(frame->IsBlocking());
    EXPECT_FALSE(frame->IsShowPending());
    H().Step(120);
    EXPECT_FALSE(frame->IsShow());

    // Two displays in a row: one pending show, which runs 1.5 s after the second.
    frame->Display();
    H().Step(60);
    frame->Display();
    H().Step(80);
    EXPECT_FALSE(frame->IsShow());
    EXPECT_TRUE(frame->IsShowPending());
    H().Step(20);
    EXPECT_TRUE(frame->IsShow());
    EXPECT_FALSE(frame->IsShowPending());
    EXPECT_TRUE(frame->IsBlocking());
    frame->Display();  // already shown: only the blocker and a new pending show
    frame->Hide();
    EXPECT_FALSE(frame->IsShow());
    EXPECT_FALSE(frame->IsBlocking());
    frame->Hide();  // hidden twice: nothing changes
    EXPECT_FALSE(frame->IsShow());
}

TEST_F(BattleTest, AConnectionFrameWithoutALayerShowsAtOnceAndDestroysCleanly) {
    CCConnectFrame* frame = CCConnectFrame::create(nullptr);
    frame->Hide();
    frame->Display();
    EXPECT_TRUE(frame->IsShow());
    EXPECT_EQ(frame->GetJump(), nullptr);
    delete frame;

    // Deleted while its show is pending: the layer's action must not call into it afterwards.
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCConnectFrame* pending = CCConnectFrame::create(H().Manager()->GetConnectFrame()->GetLayer());
    pending->Hide();
    pending->Display();
    delete pending;
    H().Step(120);
}

}  // namespace
}  // namespace battletest

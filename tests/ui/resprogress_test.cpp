/*
 * Checks a progress panel whose text label, number and bar are created together and then follow
 * the progress value. One call to SetProgress has to update both the percent number and the bar's
 * scale, each with its own upper limit. Init must come before the nodes are used, and after UnInit
 * the panel must still accept calls.
 */
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "ui/views/ResProgress.h"
#include "ui/views/CCBloodBar.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

class ResProgressTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddAtlas("BattleHPFrame", {{"FaceTimeFrame.png", 400, 40}, {"FaceTimePadding.png", 380, 30}});
        m_layer = CCGameLayer::create(0, m_scene);
    }
    CCGameLayer* m_layer = nullptr;
};

TEST_F(ResProgressTest, ProgressShowsAWholePercentAtMostOneHundredAndFillsTheBar) {
    ResProgress panel;
    panel.Init(300, 0, m_layer);
    ASSERT_NE(panel.GetLabel(), nullptr);
    ASSERT_NE(panel.GetNumber(), nullptr);
    ASSERT_NE(panel.GetBar(), nullptr);
    struct Case {
        float progress;
        int percent;
    } cases[] = {{0.0f, 0}, {0.256f, 25}, {0.999f, 99}, {1.0f, 100}, {1.7f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        panel.SetProgress(c.progress);
        EXPECT_EQ(panel.GetPerNum(), c.percent);
        EXPECT_EQ(panel.GetNumber()->GetValue(), c.percent);
        EXPECT_FLOAT_EQ(panel.GetBar()->GetScale(), c.progress > 1 ? 1.0f : c.progress);
    }
    // The bar keeps its left end where the full bar's left end is.
    panel.SetProgress(0.5f);
    // The full bar is 380 wide around 320, so its left end is at 130. Half of it is 190 wide and
    // needs its centre at 130 + 95 = 225.
    EXPECT_FLOAT_EQ(panel.GetBar()->GetAnimePosX(), 320 - 380 * 0.25f);
    panel.SetLeftNum(12);
    const std::string text = panel.GetLabel()->GetString();
    // Only the last eight characters are compared, so the words before the size may differ.
    EXPECT_EQ(text.substr(text.size() - 8), "12.0 MB ");
    panel.UnInit();
    EXPECT_EQ(panel.GetLabel(), nullptr);
    panel.SetProgress(0.5f);  // without nodes nothing is touched
}

}  // namespace

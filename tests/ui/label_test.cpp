// Text labels: the measured text, the box and alignment, showing and hiding, the outline image.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/VqCCLabelTTF.h"

namespace {

// Fixture for the label tests. The tests own the labels they create and delete them themselves.
class LabelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // Runs first because the layer is created on the inherited m_scene.
        UiTest::SetUp();
        m_layer = CCGameLayer::create(0, m_scene);
    }
    const std::string& Font() const { return CCLanguageInfo::s_languageInfo.m_strFontName; }
    CCGameLayer* m_layer = nullptr;
};

TEST_F(LabelTest, TextIsMeasuredWithTheShippedFont) {
    // Fatal on purpose: the widths below mean nothing unless the real font is doing the measuring.
    ASSERT_TRUE(engine::Font::IsMeasuredWithFont(Font()));
    const engine::Size one = engine::Font::Measure("Ill", Font(), 20);
    const engine::Size wide = engine::Font::Measure("WWW", Font(), 20);
    EXPECT_GT(wide.width, one.width);  // proportional advances, not an estimate
    EXPECT_GT(one.height, 20);
    const engine::Size twice = engine::Font::Measure("WWW", Font(), 40);
    EXPECT_NEAR(twice.width, wide.width * 2, 2);
    // Height counts lines, not glyphs: the short second line still adds a full line height.
    EXPECT_NEAR(engine::Font::Measure("WWW\nW", Font(), 20).height, one.height * 2, 1);
    EXPECT_EQ(engine::Font::Measure("", Font(), 20), engine::Size());
}

TEST_F(LabelTest, BoxHeightIsDoubledAndHalvedOnlyFromTheOriginal) {
    // The box is asked for with height 30, and creation doubles it to an original size of 60.
    CCFontShadowEx* l = CCFontShadowEx::create("t", Font(), 20, engine::Size(200, 30), m_layer);
    EXPECT_EQ(l->GetOrginalSize(), engine::Size(200, 60));
    EXPECT_EQ(l->GetInfo().box, engine::Size(200, 60));
    const struct {
        int alignment;
        float height;
    } steps[] = {{0, 30}, {0, 30}, {2, 30}, {1, 60}, {0, 30}};
    for (const auto& s : steps) {
        l->SetVerticalAlignment(s.alignment);
        EXPECT_EQ(l->GetInfo().box.height, s.height) << "alignment " << s.alignment;
    }
    l->OnShow();
    // The label is built from the box of the last alignment set, here 0, so its height is 30 and
    // not 60.
    EXPECT_EQ(l->GetLabel()->getContentSize(), engine::Size(200, 30));
    delete l;
}

TEST_F(LabelTest, ShowHideShiftsTheLocalYAndBuildsWithTheLastSettings) {
    CCFontShadowEx* l = CCFontShadowEx::create("first", Font(), 20, engine::Size(100, 20), m_layer);
    l->SetPosition(50, 60);
    l->OnHide();  // before any show: nothing
    // The shift of 10000 belongs to a label that was shown. A hide without a show must not apply
    // it, or the first show would start from a shifted position.
    EXPECT_EQ(l->GetLocalPositionY(), 0);
    l->OnShow();
    ASSERT_NE(l->GetLabel(), nullptr);
    EXPECT_EQ(l->GetLabel()->getPosition(), engine::Point(50, 60));
    l->OnHide();
    EXPECT_EQ(l->GetLabel(), nullptr);
    EXPECT_EQ(l->GetLocalPositionY(), 10000);
    // No label exists at this point, so the text and colour are kept in the wrapper and reach the
    // label that the next OnShow builds.
    l->SetString("second");
    l->SetColor(engine::Color3B(1, 2, 3));
    l->OnShow();
    EXPECT_EQ(l->GetLocalPositionY(), 0);
    EXPECT_EQ(l->GetLabel()->getString(), "second");
    EXPECT_TRUE(l->GetLabel()->getTextLabel()->getColor() == engine::Color3B(1, 2, 3));
    EXPECT_EQ(l->GetLabel()->getParent(), m_layer);
    delete l;
    // Deleting the wrapper also takes its label off the layer.
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
}

TEST_F(LabelTest, OutlineImageIsTheTextureGrownByTheWidthOnEachSide) {
    VqCCLabelTTF* v = VqCCLabelTTF::create("x", engine::Size(100, 40), 0, 1, Font(), 20, true);
    v->setOutlineWidth(1.5f);
    v->setOutSideColor(engine::Color3B(9, 9, 9));
    v->setColor(engine::Color3B(200, 100, 50));
    v->Render(kFontRenderOutline);
    engine::RenderTexture* image = v->getOutlineImage();
    ASSERT_NE(image, nullptr);
    // The outline width is added on both sides: 100 + 2 * 1.5 = 103 and 40 + 2 * 1.5 = 43.
    EXPECT_EQ(image->getContentSize(), engine::Size(103, 43));
    EXPECT_EQ(image->getDrawn().size(), 24u);
    EXPECT_EQ(image->getDrawn()[0].blend.dst, engine::blend::kOneMinusSrcAlpha);
    EXPECT_TRUE(v->getTextLabel()->getColor() == engine::Color3B(200, 100, 50));  // restored after the pass
    // The image must lie behind the text, or it would cover it.
    EXPECT_LT(image->getZOrder(), v->getTextLabel()->getZOrder());
    v->Render(kFontRenderOutline);  // a second pass replaces the image
    // One text label plus one image. A count of 3 would mean the first image was left behind.
    EXPECT_EQ(v->getChildrenCount(), 2u);
    // Created with false as the last argument, this label gets no image even when the outline mode
    // is asked for.
    VqCCLabelTTF* plain = VqCCLabelTTF::create("x", engine::Size(), 0, 1, Font(), 20, false);
    plain->Render(kFontRenderOutline);
    EXPECT_EQ(plain->getOutlineImage(), nullptr);
}

TEST_F(LabelTest, StringChangeOfAShownLabelRedrawsTheOutline) {
    CCFontShadowEx* l = CCFontShadowEx::create("ab", Font(), 20, engine::Size(), m_layer);
    l->SetShadow(engine::Color3B(0, 0, 0), kFontRenderOutline, 1.5f);
    l->OnShow();
    engine::RenderTexture* before = l->GetLabel()->getOutlineImage();
    ASSERT_NE(before, nullptr);
    // Copied before the text changes, because the redraw replaces the image and the old pointer
    // must not be read afterwards.
    const float width = before->getContentSize().width;
    l->SetString("abcdef");
    engine::RenderTexture* after = l->GetLabel()->getOutlineImage();
    ASSERT_NE(after, nullptr);
    EXPECT_GT(after->getContentSize().width, width);
    delete l;
}

}  // namespace

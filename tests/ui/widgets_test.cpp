// Health bar, item icon, marquee line, message tip and rising numbers.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoFileUtil.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/views/CCBloodBar.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/views/CItemIcon.h"
#include "ui/views/MarqueeNodeTransfrom.h"
#include "ui/views/MessageTipNode.h"
#include "ui/views/MessageTipTransform.h"
#include "ui/effects/OtherEffectNode.h"

namespace {

// Base fixture for all the tests here. The widgets are built on m_layer, and a widget made by
// create or Create belongs to the test, which deletes it; OtherEffectNode is instead handed to the
// layer as a child.
class WidgetsTest : public uitest::UiTest {
protected:
    // The base SetUp comes first because the layer is created on m_scene. The frame sizes are
    // round numbers, so the expected positions come out exact and can be compared without a
    // tolerance.
    void SetUp() override {
        UiTest::SetUp();
        AddAtlas("Bars", {{"bar.png", 200, 20}, {"col.png", 20, 100}, {"band.png", 8, 10}});
        m_layer = CCGameLayer::create(0, m_scene);
    }
    CCGameLayer* m_layer = nullptr;
};

// The expected point is the picture's centre. bar.png is 200 wide and centred at x 100, so it
// spans 0 to 200; a quarter fill is 50 wide, which puts the centre at 25 with the left end held
// and at 175 with the right end held. col.png spans y 0 to 100, so half of it centres at 75 (top
// held) or 25 (bottom held). Fills of 1.4 and -3 act as 1 and 0.
TEST_F(WidgetsTest, BarKeepsItsFixedEndAndClampsTheFill) {
    const struct {
        int end;
        const char* frame;
        float fill;
        engine::Size scale;
        engine::Point at;
    } cases[] = {
        {CCBloodBar::kFixLeft, "bar.png", 0.25f, {0.25f, 1}, {25, 50}},
        {CCBloodBar::kFixRight, "bar.png", 0.25f, {0.25f, 1}, {175, 50}},
        {CCBloodBar::kFixTop, "col.png", 0.5f, {1, 0.5f}, {100, 75}},
        {CCBloodBar::kFixBottom, "col.png", 0.5f, {1, 0.5f}, {100, 25}},
        {CCBloodBar::kFixLeft, "bar.png", 1.4f, {1, 1}, {100, 50}},
        {CCBloodBar::kFixLeft, "bar.png", -3, {0, 1}, {0, 50}},
    };
    for (const auto& c : cases) {
        // Failure messages name only the fill, and two cases share 0.25 and two share 0.5, so the
        // expected position in the message tells which end was held.
        SCOPED_TRACE(c.fill);
        CCBloodBar* bar = CCBloodBar::Create("Bars", {c.frame}, m_layer, 100, 50, 1);
        // An ASSERT, not an EXPECT: a null bar must end the test before it is dereferenced below.
        ASSERT_NE(bar, nullptr);
        bar->SetDirect(c.end);
        bar->SetScale(c.fill);
        bar->Run();
        EXPECT_EQ(bar->GetAnime()->GetSpriteScale(), c.scale);
        EXPECT_EQ(engine::Point(bar->GetAnimePosX(), bar->GetAnimePosY()), c.at);
        EXPECT_EQ(bar->GetAnime()->GetSprite()->getPosition(), c.at);
        EXPECT_GE(bar->GetScale(), 0);
        EXPECT_LE(bar->GetScale(), 1);
        delete bar;
    }
    CCBloodBar* bar = CCBloodBar::Create("Bars", {"bar.png"}, m_layer, 100, 50, 1);
    bar->SetDirect(CCBloodBar::kFixLeft);
    bar->SetScale(0.5f);
    bar->Run();
    // Moving the picture by hand makes a repeated update visible. At half fill with the left end
    // held the centre belongs at x 50, so an x that stays 0 shows that the second Run left the
    // picture alone.
    bar->GetAnime()->SetPosition(0, 0);
    bar->Run();  // the same fill: nothing is applied again
    EXPECT_EQ(bar->GetAnimePosX(), 0);
    delete bar;
    EXPECT_EQ(CCBloodBar::Create("Bars", {}, m_layer, 0, 0, 1), nullptr);
}

// Adds a reward table with three kinds of row: t1 and t2 are complete and differ in picture size,
// and t3 names a frame that the Items atlas does not have.
class ItemIconTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        AddAtlas("Items", {{"Sword.png", 80, 80}, {"Shield.png", 60, 60}});
        AddAtlas("GameReward", {{"RewardPanelItemWord.png", 300, 100}});
        std::string csv =
            "ID,Surname,IconRes,WordItem\n"
            "t1,SwordName,Items|Sword,SwordWord\n"
            "t2,ShieldName,Items|Shield,ShieldWord\n"
            "t3,Nothing,Items|Missing,NoWord\n";
        // Encryption changes the text in place, and Load is given that encrypted form rather than
        // the plain text. The table is static, so the rows are not private to one test.
        QvoFileUtil::Encryption(csv);
        CGameTable::s_gameTable.m_RewardItem.Load("ItemIconTest", &csv);
        // The description panel gets a layer of its own, so touches registered for the icon and
        // for the panel can be counted apart.
        m_panelLayer = CCGameLayer::create(1, m_scene);
    }
    CCGameLayer* m_panelLayer = nullptr;
};

TEST_F(ItemIconTest, IconNeedsItsRowAndPicture) {
    EXPECT_EQ(CItemIcon::create("absent", m_layer, m_panelLayer), nullptr);
    // The row of t3 exists but its picture does not, which must fail just as the absent row above
    // does.
    EXPECT_EQ(CItemIcon::create("t3", m_layer, m_panelLayer), nullptr);
    CItemIcon* icon = CItemIcon::create("t1", m_layer, m_panelLayer);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetChildLength(), 5);  // Num, NameFont, NDL_Number, NDR_Number, EmptyCmd
    delete icon;
    // A count above 0 on either layer would mean that it still lists something of the icon that
    // was just deleted.
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
    EXPECT_EQ(m_panelLayer->GetTouchSetSize(), 0);
}

// Equal counts are enough: 3 of 5 is red, 5 of 5 is white. The need label carries the separator,
// so the two labels together read 3:5.
TEST_F(ItemIconTest, HaveBelowNeedIsRedAndIdChangesOnlyForKnownItems) {
    CItemIcon* icon = CItemIcon::create("t1", m_layer, m_panelLayer);
    icon->SetPosition(200, 300);
    icon->OnShow();
    icon->SetCount(3, 5);
    icon->ShowNum();
    EXPECT_EQ(icon->GetHaveLabel()->GetInfo().text, "3");
    EXPECT_EQ(icon->GetNeedLabel()->GetInfo().text, ":5");
    ASSERT_NE(icon->GetHaveLabel()->GetLabel(), nullptr);
    EXPECT_TRUE(icon->GetHaveLabel()->GetLabel()->getColor() == engine::Color3B(255, 0, 0));
    // There is no second ShowNum here: once the numbers are shown, SetCount alone must recolour
    // the label.
    icon->SetCount(5, 5);
    EXPECT_TRUE(icon->GetHaveLabel()->GetLabel()->getColor() == engine::Color3B(255, 255, 255));

    // Setting the current ID again and setting an unknown one must both leave t1 in place. The
    // switch to t2 then has to replace the picture, seen by its 60 x 60 size, as well as the name.
    icon->SetID("t1");
    icon->SetID("absent");
    EXPECT_EQ(icon->GetID(), "t1");
    icon->SetID("t2");
    EXPECT_EQ(icon->GetID(), "t2");
    EXPECT_EQ(icon->GetOrginalSize(), engine::Size(60, 60));
    EXPECT_EQ(icon->GetNameLabel()->GetString(), "ShieldName");
    delete icon;
}

TEST_F(ItemIconTest, HoldingTheIconShowsItsDescriptionAboveIt) {
    CItemIcon* icon = CItemIcon::create("t1", m_layer, m_panelLayer);
    icon->SetPosition(200, 300);
    icon->OnShow();
    Touch(0, 200, 300);
    ASSERT_TRUE(icon->GetPanel()->IsShown());
    // The panel is placed relative to the icon, 120 to the right and 130 up: (200, 300) becomes
    // (320, 430).
    EXPECT_EQ(icon->GetPanel()->GetSprite()->getPosition(), engine::Point(320, 430));
    EXPECT_EQ(icon->GetDescription()->GetString(), "SwordWord");
    EXPECT_TRUE(icon->GetDescription()->IsShown());
    Touch(2, 600, 900);  // released anywhere
    EXPECT_FALSE(icon->GetPanel()->IsShown());
    EXPECT_FALSE(icon->GetDescription()->IsShown());
    delete icon;
}

// The repeat count 0 plays one pass, as 1 does. The end is reported after the last pass only, so
// with 3 repeats the counter stands still for two passes and moves on the third.
TEST_F(WidgetsTest, MarqueeScrollsItsPiecesAndReportsTheEndOnce) {
    MarqueeInfoManager* manager = MarqueeInfoManager::Instance();
    MarqueeNodeTransfrom* line = MarqueeNodeTransfrom::create("Bars", "band.png", m_layer);
    MarqueeNode* node = line->GetNode();
    ASSERT_NE(node->getBand(), nullptr);
    // The band is an 8 x 10 picture stretched to 680 x 40. It stays hidden until a line runs.
    EXPECT_EQ(node->getBand()->getScaleX(), 85);
    EXPECT_EQ(node->getBand()->getScaleY(), 4);
    EXPECT_EQ(node->getBand()->getOpacity(), 150);
    EXPECT_FALSE(node->getBand()->isVisible());

    const struct {
        int repeats;
        int passes;
    } cases[] = {{1, 1}, {3, 3}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats);
        // The manager is one shared instance whose counter keeps growing, so each case compares
        // with the value read just before its run.
        const unsigned ends = manager->GetPlayEndCount();
        line->RunWithString({{"Red", {255, 0, 0}}, {"White", {255, 255, 255}}, {"Red", {255, 0, 0}}}, 1.0f,
                            c.repeats);
        const auto& labels = node->getContainer()->getChildren();
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[1]->getPositionX(), labels[0]->getContentSize().width);  // side by side, no gap
        EXPECT_FLOAT_EQ(node->getTitleWidth(), labels[2]->getPositionX() + labels[2]->getContentSize().width);
        EXPECT_EQ(node->getContainer()->getPositionX(), 640);
        EXPECT_TRUE(node->getBand()->isVisible());
        for (int pass = 1; pass <= c.passes; ++pass) {
            // A pass lasts 1 s, which is 60 frames; the extra frame carries the step past the end
            // of the pass.
            testenv::StepFrames(61);
            EXPECT_EQ(manager->GetPlayEndCount(), ends + (pass == c.passes ? 1 : 0)) << "pass " << pass;
        }
        // Two more seconds without a new line must neither report the end again nor bring the band
        // back.
        testenv::StepFrames(120);
        EXPECT_EQ(manager->GetPlayEndCount(), ends + 1);
        EXPECT_FALSE(node->getBand()->isVisible());
    }
    const unsigned ends = manager->GetPlayEndCount();
    line->RunWithString({}, 7, 1);  // no pieces: the end at once, the band stays
    EXPECT_EQ(manager->GetPlayEndCount(), ends + 1);
    EXPECT_TRUE(node->getBand()->isVisible());
    // Deleting the line must also take its node off the layer, which the child count confirms.
    delete line;
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
}

// A whole run lasts 3 s, or 180 frames. The second call comes after 60 frames and starts the count
// anew: 120 frames later the tip is still in action, and the 61 after that take it past the end,
// 250 up and fully transparent.
TEST_F(WidgetsTest, MessageTipHoldsRisesFadesAndHides) {
    AddAtlas("MainTipPic", {{"TipMixingSussess.png", 400, 100}});
    MessageTipTransform* tip = MessageTipTransform::create(m_layer);
    EXPECT_FALSE(tip->IsInAction());
    MessageTipNode* node = tip->GetNode();
    tip->runWithSuccessed("one");
    EXPECT_TRUE(tip->IsInAction());
    EXPECT_NEAR(node->getTitle()->getPositionX(), 120, 0.01);
    EXPECT_NEAR(node->getTitle()->getPositionY(), 23, 0.01);
    testenv::StepFrames(60);  // 1 s: still in place and opaque
    EXPECT_EQ(node->getBackground()->getOpacity(), 255);
    tip->runWithSuccessed("two");  // restarts from the start
    EXPECT_EQ(node->getBackground()->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(node->getTitle()->getString(), "two");
    testenv::StepFrames(120);
    EXPECT_TRUE(tip->IsInAction());
    testenv::StepFrames(61);
    EXPECT_FALSE(tip->IsInAction());
    EXPECT_FLOAT_EQ(node->getBackground()->getPositionY(), 250);
    EXPECT_EQ(node->getBackground()->getOpacity(), 0);

    tip->runWithFailed("title", "detail");  // no failure picture: texts still show and the banner rises
    EXPECT_TRUE(node->getDetail()->isVisible());
    EXPECT_EQ(node->getDetail()->getString(), "detail");
    // A failure tip runs as long as a success tip: 181 frames are one more than its 180.
    testenv::StepFrames(181);
    EXPECT_FALSE(tip->IsInAction());
    delete tip;
}

// The list is read in pairs, so five texts give two numbers and the fifth has no partner. The
// start characters of the two atlases show which child came from which pair.
TEST_F(WidgetsTest, RisingNumbersStartStaggeredAndTheNodeLeavesAfterTheLast) {
    OtherEffectNode* node = OtherEffectNode::create();
    ASSERT_NE(node, nullptr);
    m_layer->addChild(node);
    node->runEffect({"A", "12", "B", "7", "C"});  // an odd list: the trailing text is ignored
    ASSERT_EQ(node->getChildrenCount(), 2u);
    auto* first = static_cast<engine::LabelAtlas*>(node->getChildren()[0]);
    auto* second = static_cast<engine::LabelAtlas*>(node->getChildren()[1]);
    EXPECT_EQ(first->getStartChar(), unsigned('('));
    EXPECT_EQ(second->getStartChar(), unsigned(')'));
    testenv::StepFrames(6);  // 0.1 s: the first is visible, the second still waits
    EXPECT_GT(first->getOpacity(), 0);
    EXPECT_EQ(second->getOpacity(), 0);
    // The node must still be attached at frame 106 (1.77 s) and gone by frame 112 (1.87 s). The
    // last check asks the layer rather than the node, because the node may no longer exist once it
    // has been removed.
    testenv::StepFrames(100);
    EXPECT_EQ(node->getParent(), m_layer);
    testenv::StepFrames(6);  // 1.8 s after the start
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);

    // With an empty list there is no last number to trigger the removal, so the node stays on the
    // layer even after 200 frames.
    OtherEffectNode* empty = OtherEffectNode::create();
    m_layer->addChild(empty);
    empty->runEffect({});
    testenv::StepFrames(200);
    EXPECT_EQ(empty->getParent(), m_layer);
}

}  // namespace

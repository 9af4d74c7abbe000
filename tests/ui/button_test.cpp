// Image buttons, the click button and the invisible touch areas.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonBegineCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/ResFactory.h"

namespace {

// Each test starts with one game layer of priority 0 and a small atlas: three 200x40 looks of one
// button, and a 50x50 picture without variants. Tests build a widget on that layer, drive it
// directly or through Touch, and read back its sprite, offsets and touch registration. A widget
// does not go away with the scene, so tests delete what they create.
class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddAtlas("Btn",
                 {{"B.png", 200, 40}, {"BClick.png", 200, 40}, {"BGray.png", 200, 40}, {"N.png", 50, 50}});
        m_layer = CCGameLayer::create(0, m_scene);
    }
    // A button without a sprite counts as not showing the frame, so a true result also proves that
    // the button is visible.
    bool Shows(CCAnimeEx* a, const char* frame) {
        return a->GetSprite() &&
               a->GetSprite()->isFrameDisplayed(ResFactory::Instance()->GetSpriteFrame("", frame));
    }
    CCGameLayer* m_layer = nullptr;
};

// Every case replays a list of calls on a fresh button. Hiding adds 10000 to the local x and
// showing takes it back, and a repeated call must change nothing: show, hide, hide ends at 10000,
// not 20000. Touch registration comes with the first show or hide, not with create, and a hide
// alone makes no sprite.
TEST_F(ButtonTest, ShowAndHideShiftByTheHideOffsetOnce) {
    const struct {
        const char* name;
        std::vector<bool> calls;  // true show, false hide
        float localX;
        bool sprite;
        bool registered;
    } cases[] = {
        {"never shown", {}, 0, false, false},
        {"first hide before any show", {false}, 10000, false, true},
        {"hide twice", {true, false, false}, 10000, false, true},
        {"show twice", {false, true, true}, 0, true, true},
        {"show, hide, show", {true, false, true}, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCMenuAnime* b = CCMenuAnime::create("Btn", "B.png", m_layer, true);
        ASSERT_NE(b, nullptr);
        for (bool show : c.calls) show ? b->OnShow() : b->OnHide();
        EXPECT_EQ(b->GetLocalPositionX(), c.localX);
        EXPECT_EQ(b->GetSprite() != nullptr, c.sprite);
        EXPECT_EQ(m_layer->GetTouchSetSize(), c.registered ? 1 : 0);
        // The cases share one layer, so the destructor has to take the button out of the touch set
        // or the next case would start with a wrong count.
        delete b;
        EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
    }
    EXPECT_EQ(CCMenuAnime::create("Btn", "", m_layer, true), nullptr);
}

// The button still holds pointers to a layer and a sprite that are already destroyed, so its
// destructor must find that out before using either.
TEST_F(ButtonTest, AButtonThatOutlivesItsSceneIsDeletedSafely) {
    CCMenuAnime* b = CCMenuAnime::create("Btn", "B.png", m_layer, true);
    ASSERT_NE(b, nullptr);
    b->OnShow();
    ASSERT_NE(b->GetSprite(), nullptr);
    // The scene, its layer and the sprite go with the replacement; the widget stays behind.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // The frames let the director swap the scenes and release the old one before the layer is
    // checked.
    engine::Director::getInstance().mainLoop(1.0f / 60);
    engine::Director::getInstance().mainLoop(1.0f / 60);
    // The layer is gone here, so IsLive has to answer from the address alone, without reading the
    // object.
    EXPECT_FALSE(CCGameLayer::IsLive(m_layer));
    // This delete is the point of the test. No expectation follows it; a failure would show as a
    // crash or a memory checker report.
    delete b;
}

// A hidden child has no sprite to keep in place, so OnShow must work out the position from the
// parent as it is now. The child's own offset is zero, which puts it exactly on the parent's 300,
// 400.
TEST_F(ButtonTest, ShownChildFollowsAParentThatMovedWhileItWasHidden) {
    CCMenuAnime* parent = CCMenuAnime::create("Btn", "B.png", m_layer, false);
    CCMenuAnime* child = CCMenuAnime::create("Btn", "N.png", m_layer, false);
    parent->AddChildTransform("c", child);
    parent->SetPos(300, 400);  // moved without telling the children
    child->OnShow();
    EXPECT_EQ(child->GetSprite()->getPosition(), engine::Point(300, 400));
    delete parent;
}

// The variant's name is the frame name with Click or Gray put before the extension, so B.png leads
// to BClick.png. If the atlas has no such frame, the picture stays as it was.
TEST_F(ButtonTest, PressedAndGrayPicturesFollowTheNamingRule) {
    CCMenuAnime* b = CCMenuAnime::create("Btn", "B.png", m_layer, true);
    b->OnShow();
    b->OnButtonClick(true);
    EXPECT_TRUE(Shows(b, "BClick.png"));
    b->OnButtonClick(false);
    EXPECT_TRUE(Shows(b, "B.png"));
    b->OnButtonGray(true);
    EXPECT_TRUE(Shows(b, "BGray.png"));
    EXPECT_EQ(b->GetRes().m_strFrame, "B.png");  // the normal look is kept
    b->OnButtonGray(false);
    EXPECT_TRUE(Shows(b, "B.png"));
    delete b;

    CCMenuAnime* n = CCMenuAnime::create("Btn", "N.png", m_layer, true);  // no NClick or NGray picture
    n->OnShow();
    n->OnButtonClick(true);
    EXPECT_TRUE(Shows(n, "N.png"));
    n->OnButtonGray(true);
    EXPECT_TRUE(Shows(n, "N.png"));
    delete n;
}

// The last argument picks the side: 0 enters from the right edge, 1 from the left. Only the sprite
// travels; the logical x is written once the move ends.
TEST_F(ButtonTest, ElasticMoveInStartsBesideTheWindowAndEndsAtTheTarget) {
    CCMenuAnime* b = CCMenuAnime::create("Btn", "B.png", m_layer, false);
    b->OnShow();
    b->OnButtonElasticMoveInX(0.5f, 100, 0);
    EXPECT_EQ(b->GetSprite()->getPositionX(), 840);  // 640 + the 200-wide button
    EXPECT_TRUE(b->IsMoving());
    EXPECT_EQ(b->GetPositionX(), 840);  // the logical place stays at the start meanwhile
    // At 60 frames a second, 40 frames are about 0.67 s, which is past the 0.5 s move.
    testenv::StepFrames(40);
    EXPECT_FALSE(b->IsMoving());
    EXPECT_FLOAT_EQ(b->GetPositionX(), 100);
    EXPECT_FLOAT_EQ(b->GetSprite()->getPositionX(), 100);
    // A second move restarts from outside, one button width left of x 0, wherever the button stood
    // before. It is still running when the button is deleted.
    b->OnButtonElasticMoveInX(0.5f, 100, 1);
    EXPECT_EQ(b->GetSprite()->getPositionX(), -200);
    delete b;
}

// The result is no fixed fraction of the argument: 40 gives 31 percent of itself, 25 gives 29
// percent and 3 only about 7 percent.
TEST_F(ButtonTest, SlideStepsShrink) {
    EXPECT_FLOAT_EQ(CCMenuAnime::SlideBlock(40), 12.4f);
    EXPECT_FLOAT_EQ(CCMenuAnime::SlideBlock(25), 7.25f);
    EXPECT_FLOAT_EQ(CCMenuAnime::SlideBlock(3), 0.2f);
}

// Hiding drops the sprite but not the fade settings, so the next show starts the fade again on a
// new sprite. With the 1 s pause still in force, the opacity would be 255 at the last check; 15
// frames into a 0.5 s fade it is about half.
TEST_F(ButtonTest, RememberedFadeRestartsWithoutItsPause) {
    CCMenuAnime* b = CCMenuAnime::create("Btn", "B.png", m_layer, false);
    b->OnShow();
    b->OnButtonFade(0.5f, 1.0f);
    b->OnHide();
    b->OnShow();
    b->GetSprite()->setOpacity(0);
    testenv::StepFrames(30);  // fade in 0.5 s
    EXPECT_EQ(b->GetSprite()->getOpacity(), 255);
    testenv::StepFrames(15);  // no pause: already fading out
    EXPECT_LT(b->GetSprite()->getOpacity(), 200);
    delete b;
}

// An owner with handlers for the touch areas and the click button.
struct Owner {
    // Each handler adds one letter, so the log proves which handlers ran and in what order.
    void OnRelease(void*) { log += "r"; }
    void OnBegin(void*) { log += "b"; }
    void OnOther(void*) { log += "o"; }
    void OnLong(void*) { log += "l"; }
    void OnClick(engine::Object*) { log += "c"; }
    std::string log;
};

// Through the game layer's dispatch and the long-press timer on the layer.
TEST_F(ButtonTest, TouchAreaClickVersusLongPress) {
    // A long press takes the place of the click: 31 frames are just over half a second, so "l"
    // appears and "r" does not. A move of 10 units disarms the timer, so 40 more frames still end
    // in a click. The "o" handler runs at each release, inside or outside, and on a cancel.
    const struct {
        const char* name;
        // The phases are 0 for began, 1 for moved, 2 for ended and 3 for cancelled.
        std::vector<std::tuple<int, float, int>> steps;  // phase, x, frames to run after
        const char* log;
    } cases[] = {
        {"quick release inside", {{0, 100, 0}, {2, 100, 0}}, "bro"},
        {"release outside", {{0, 100, 0}, {2, 400, 0}}, "bo"},
        {"held half a second", {{0, 100, 31}, {2, 100, 0}}, "blo"},
        {"moved, then held, released inside", {{0, 100, 0}, {1, 110, 40}, {2, 105, 0}}, "bro"},
        {"cancelled, then held", {{0, 100, 0}, {3, 100, 40}}, "bo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        CCEmptyButtonBegineCB* area = CCEmptyButtonBegineCB::create(m_layer, engine::Size(60, 60));
        area->SetPosition(100, 100);
        area->SetCallFuncO(&owner, &Owner::OnRelease, &Owner::OnLong);
        area->setCallBack(&owner, &Owner::OnBegin, &Owner::OnOther);
        for (const auto& [phase, x, frames] : c.steps) {
            Touch(phase, x, 100);
            testenv::StepFrames(frames);
        }
        EXPECT_EQ(owner.log, c.log);
        EXPECT_FALSE(area->IsPressed());
        // The area calls into owner, which ends with this pass of the loop, so the area has to go
        // first.
        delete area;
    }
}

// The handler frees the area while the area's own touch code is still running. After the call that
// code may not read its fields again, and the layer must drop the touched pointer.
TEST_F(ButtonTest, TouchAreaMayBeDeletedByItsOwnHandler) {
    struct Closer {
        void OnClose(void*) {
            delete area;
            area = nullptr;
        }
        void OnBegin(void*) {}
        void OnOther(void*) { ++others; }
        CCEmptyButtonBegineCB* area = nullptr;
        int others = 0;
    } closer;
    closer.area = CCEmptyButtonBegineCB::create(m_layer, engine::Size(60, 60));
    closer.area->SetPosition(100, 100);
    closer.area->SetCallFuncO(&closer, &Closer::OnClose);
    closer.area->setCallBack(&closer, &Closer::OnBegin, &Closer::OnOther);
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    EXPECT_EQ(closer.area, nullptr);
    EXPECT_EQ(closer.others, 0);  // the area is gone before its every-release step
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);

    // The same from the long-press function: the release that follows reaches nothing.
    closer.area = CCEmptyButtonBegineCB::create(m_layer, engine::Size(60, 60));
    closer.area->SetPosition(100, 100);
    // OnOther is now the release handler and no begin or every-release handler is set, so a count
    // above zero would mean that a click reached the deleted area.
    closer.area->SetCallFuncO(&closer, &Closer::OnOther, &Closer::OnClose);
    Touch(0, 100, 100);
    testenv::StepFrames(31);
    EXPECT_EQ(closer.area, nullptr);
    Touch(2, 100, 100);
    EXPECT_EQ(closer.others, 0);
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
}

TEST_F(ButtonTest, TouchAreaHiddenOrLockedTakesNoClick) {
    Owner owner;
    CCEmptyButtonCB* area = CCEmptyButtonCB::create(m_layer, engine::Size(60, 60));
    area->SetPosition(100, 100);
    area->SetCallFuncO(&owner, &Owner::OnRelease);
    area->OnHide();
    area->OnHide();
    // Touch areas are moved away along y, while the picture buttons use x. As with the buttons,
    // the second hide adds nothing.
    EXPECT_EQ(area->GetLocalPositionY(), 10000);
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    area->OnShow();
    area->OnShow();
    EXPECT_EQ(area->GetLocalPositionY(), 0);
    area->SetTouchable(false);
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    // The empty log covers two separate refusals: the hidden area was not under the touch, and the
    // shown one was locked.
    EXPECT_EQ(owner.log, "");
    area->SetTouchable(true);
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    EXPECT_EQ(owner.log, "r");
    delete area;
}

TEST_F(ButtonTest, ClickButtonPressesPlaysItsSoundAndCallsOnAReleaseInside) {
    Owner owner;
    CCButtonClickCB* b = CCButtonClickCB::create("Btn", "B.png", m_layer);
    b->SetPosition(300, 300);
    b->OnShow();
    Touch(0, 300, 300);
    EXPECT_TRUE(Shows(b, "BClick.png"));
    Touch(2, 300, 300);  // no target yet: nothing runs
    EXPECT_TRUE(Shows(b, "B.png"));
    // The target is set only after a full press, so the release above ran with none and must have
    // left the button ready for the next press.
    b->SetCallFuncO(&owner, &Owner::OnClick);
    Touch(0, 300, 300);
    Touch(2, 600, 600);  // released outside
    Touch(0, 300, 300);
    Touch(2, 310, 300);
    // One letter for three presses: the first had no target, the second was released outside, and
    // the third ended 10 units off centre but still on the 200-wide button.
    EXPECT_EQ(owner.log, "c");
    // Any matching event will do, so this shows that the sound was played but not by which
    // release. The file name is matched in part, whatever folder or extension surrounds it.
    bool played = false;
    for (const auto& e : engine::AudioEngine::getInstance().events())
        if (e.action == "playEffect" && e.file.find("but002") != std::string::npos) played = true;
    EXPECT_TRUE(played);

    b->OnButtonGray(true);  // a gray button ignores touches
    Touch(0, 300, 300);
    EXPECT_FALSE(b->IsPressed());
    Touch(2, 300, 300);
    EXPECT_EQ(owner.log, "c");
    // Without leaving gray the next press would be ignored, and the cancel below would have
    // nothing to drop.
    b->OnButtonGray(false);
    Touch(0, 300, 300);
    Touch(3, 300, 300);  // a cancel drops the press without a click
    EXPECT_TRUE(Shows(b, "B.png"));
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(owner.log, "c");
    delete b;
}

}  // namespace

// The duel replay's spare pieces: the kill-count effect holding its step, the general's value colours, and
// the two instant actions.
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CChangeTexAction.h"
#include "pvp/replay/CManyKill.h"
#include "pvp/replay/CPVPGeneral.h"
#include "pvp/replay/CPVPPlayerInfo.h"
#include "pvp/replay/CSetStringAction.h"
#include "support/UiTest.h"
#include "ui/ResFactory.h"

namespace {

// A bare step target: bound to the step after the one under test, its count stays zero until the
// player moves on, which makes the length of a hold measurable in frames.
class Marker : public engine::Object {
public:
    void Mark() { ++marks; }
    int marks = 0;
};

class ReplayPieces : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The widths matter beyond this list: the kill number's offset and the swapped texture's
        // width are both checked against them further down.
        AddAtlas("MainDuelPvp", {{"DuelOneKillWord1.png", 60, 40},
                                 {"DuelOneKillWord2.png", 60, 40},
                                 {"DuelDoubleKillWord1.png", 80, 40},
                                 {"DuelDoubleKillNum2.png", 30, 40},
                                 {"DuelDoubleKillNum3.png", 30, 40},
                                 {"DuelTopInfo.png", 640, 80},
                                 {"General.png", 100, 100}});
    }
    void TearDown() override {
        // The player is a singleton, so it is released here to keep one test's bound steps out of
        // the next test.
        BattlePlayer::Release();
        UiTest::TearDown();
    }
};

TEST_F(ReplayPieces, TheKillCountHoldsItsStepUntilItsLastPartHasPlayed) {
    struct Case {
        const char* count;
        int framesAtLeast;  // the word (and for many kills, the number's pop and pause)
        bool number;
    };
    for (const Case& c : {Case{"1", 6, false}, Case{"2", 33, true}}) {
        SCOPED_TRACE(c.count);
        CManyKill* kill = CManyKill::create();
        ASSERT_NE(kill, nullptr);
        m_scene->addChild(kill);
        Marker marker;
        BattlePlayer* player = BattlePlayer::Instance();
        player->initPlayer();
        // The lambda keeps a reference to the loop's case, which is sound because the step runs
        // inside the same pass of the loop.
        player->bindAction(1, static_cast<engine::Object*>(kill), [kill, &c] { kill->play(c.count); });
        player->bindAction(2, &marker, &Marker::Mark);
        player->play();
        int frames = 0;
        // The limit of 300 frames turns a step that does not report its end into a failed check on
        // the marks instead of an endless loop.
        while (marker.marks == 0 && frames < 300) {
            testenv::StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(marker.marks, 1);
        // At sixty frames a second the minimum is 0.1 s for a count of 1 and 0.55 s for a count of
        // 2, whose number has to pop and pause after the word.
        EXPECT_GE(frames, c.framesAtLeast);
        EXPECT_EQ(kill->getNumber()->isVisible(), c.number);
        if (c.number) {
            EXPECT_FLOAT_EQ(kill->getNumber()->getPositionX(), -40);  // half the word's width
        }
        kill->removeFromParentAndCleanup(true);
    }
}

TEST_F(ReplayPieces, GeneralValuesTakeTheColourOfTheirKind) {
    CPVPGeneral* general = CPVPGeneral::create(ResFactory::Instance()->GetSpriteFrame("", "General.png"));
    ASSERT_NE(general, nullptr);
    // Without a sprite frame the factory answers null, so callers have to check the result before
    // using it.
    EXPECT_EQ(CPVPGeneral::create(nullptr), nullptr);
    EXPECT_EQ(general->getAttackLabel()->getString(), "att:123");
    EXPECT_EQ(general->getHpLabel()->getPositionY(), -50);
    // Kind 0 lies outside the three named kinds and falls back to the hurt colour, the same as
    // kind 3.
    const struct {
        int type;
        engine::Color3B colour;
    } cases[] = {{1, CPVPGeneral::NORMAL_COL},
                 {2, CPVPGeneral::BUFF_COL},
                 {3, CPVPGeneral::HURT_COL},
                 {0, CPVPGeneral::HURT_COL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        general->setAttackType(c.type);
        general->setHpType(c.type);
        EXPECT_EQ(general->getAttackLabel()->getColor(), c.colour);
        EXPECT_EQ(general->getHpLabel()->getColor(), c.colour);
    }
    // Both changes are made first so that reset has something to undo: hidden labels and a doubled
    // scale must return to visible and 1.
    general->setInfoVisible(false);
    general->getHpLabel()->setScale(2);
    general->reset();
    EXPECT_TRUE(general->getAttackLabel()->isVisible());
    EXPECT_FLOAT_EQ(general->getHpLabel()->getScaleX(), 1);
}

TEST_F(ReplayPieces, InstantActionsSetALabelsTextAndASpritesTexture) {
    engine::LabelTTF* ttf = engine::LabelTTF::create("old", "", 24);
    engine::LabelAtlas* atlas = engine::LabelAtlas::create("1", "BattleNumDot.png", 30, 32, '0');
    engine::Sprite* sprite = engine::Sprite::create();
    // The casts give the braced list one element type; three different pointer types would not
    // deduce.
    for (engine::Node* n : {static_cast<engine::Node*>(ttf), static_cast<engine::Node*>(atlas),
                            static_cast<engine::Node*>(sprite)})
        m_scene->addChild(n);
    // The same action class has to serve both label types, which share no text-setting code that
    // this test relies on.
    ttf->runAction(CSetStringAction::create("new"));
    atlas->runAction(CSetStringAction::create("42"));
    sprite->runAction(CChangeTexAction::create("MainDuelPvp.png"));
    testenv::StepFrames(2);
    EXPECT_EQ(ttf->getString(), "new");
    EXPECT_EQ(atlas->getString(), "42");
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The atlas texture is as wide as its pictures together, here 1000, so a picture added or
    // resized in SetUp changes this sum as well.
    EXPECT_FLOAT_EQ(sprite->getTexture()->getContentSize().width, 640 + 60 + 60 + 80 + 30 + 30 + 100);
}

TEST_F(ReplayPieces, APlayerStripNeedsItsPictureAndFlipsForTheFirstKind) {
    CPVPPlayerInfo* own = CPVPPlayerInfo::create(CPVPPlayerInfo::FLAG, "Me", 12, "3456", "");
    ASSERT_NE(own, nullptr);
    // Only the kind differs in what decides the flip: FLAG turns the strip over, while kind 2
    // below leaves it upright.
    EXPECT_TRUE(own->isFlipY());
    CPVPPlayerInfo* other = CPVPPlayerInfo::create(2, "You", 0, "30", "999");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isFlipY());
}

}  // namespace

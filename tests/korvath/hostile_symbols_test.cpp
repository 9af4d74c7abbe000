// Symbol files built to break the node tree: one library name under two element types, nesting deeper than
// the cap, and a clip that places itself twice.
#include <string>

#include "KorvathTest.h"
#include "foundation/QvoFileUtil.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"

using namespace korvath;
using namespace korvath_test;

namespace {

class HostileSymbolTest : public KorvathTest {
protected:
    // Reads one of the fuzzing seeds that once broke the library.
    static std::string Seed(const std::string& name) {
        std::string text;
        EXPECT_TRUE(QvoFileUtil::loadFile(
            std::string(GAME_SOURCE_DIR) + "/fuzz/seeds/korvath_json_symbols/" + name, text));
        return text;
    }
    // Levels of nested symbol nodes below the node, following the first nested symbol of each level.
    static int Depth(engine::Node* node) {
        int depth = 0;
        for (;;) {
            QzSimpleSprite* next = nullptr;
            for (engine::Node* child : node->getChildren())
                if ((next = dynamic_cast<QzSimpleSprite*>(child))) break;
            if (!next) return depth;
            node = next;
            ++depth;
        }
    }
};

}  // namespace

TEST_F(HostileSymbolTest, AnElementIsReusedOnlyForARecordOfItsOwnType) {
    // "s" is a static symbol on frame 0, a clip on frame 1, gone on 2 and a clip again on 3.
    ASSERT_TRUE(LoadJson(Seed("type_switch.json")));
    QzMovieClip* m = QzMovieClipFactory::getMovieClipByName("m");
    ASSERT_NE(m, nullptr);
    Stage()->addChild(m);
    engine::Node* still = m->getChildByTagStr("s");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(dynamic_cast<QzMovieClip*>(still), nullptr);
    m->gotoAndStop(1);
    auto* clip = dynamic_cast<QzMovieClip*>(m->getChildByTagStr("s"));
    ASSERT_NE(clip, nullptr);
    clip->gotoAndStop(1);
    m->gotoAndStop(2);
    EXPECT_EQ(m->getChildByTagStr("s"), nullptr);
    m->gotoAndStop(3);  // back: the clip is reset, the static node is left alone
    EXPECT_EQ(m->getChildByTagStr("s"), clip);
    EXPECT_EQ(clip->getCurrentFrameIndex(), 0);
    m->gotoAndStop(0);
    EXPECT_EQ(m->getChildByTagStr("s"), still);
}

TEST_F(HostileSymbolTest, NestingIsBoundedHoweverAChildIsBuilt) {
    testenv::LogCapture log;
    // By the first placement: a chain of 40 clips.
    ASSERT_TRUE(LoadJson(Seed("deep_chain.json")));
    QzMovieClip* chain = QzMovieClipFactory::getMovieClipByName("d0");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Depth(chain), QzSimpleSprite::kMaxNesting - 1);
    EXPECT_TRUE(log.contains("nests deeper than"));

    // By the frame clock and by jumps: a clip that shows itself from its second frame on, so each level is
    // built by a later step than the one before.
    const std::string self = "{\"type\":5,\"libName\":\"grow\",\"position\":\"{0,0}\"}";
    ASSERT_TRUE(
        LoadJson(File(Symbol("grow", 100, 60, {Layer(100, {KeyFrame(0, {}), KeyFrame(1, {self})})}))));
    QzMovieClip* grow = QzMovieClipFactory::getMovieClipByName("grow");
    ASSERT_NE(grow, nullptr);
    Stage()->addChild(grow);
    for (int i = 0; i < 2 * QzSimpleSprite::kMaxNesting; ++i) QzMovieClip::upateAllFrame(1.0f / 60);
    EXPECT_EQ(Depth(grow), QzSimpleSprite::kMaxNesting - 1);

    QzMovieClip* jumped = QzMovieClipFactory::getMovieClipByName("grow");
    ASSERT_NE(jumped, nullptr);
    int levels = 0;
    for (QzMovieClip* at = jumped; at && levels < 2 * QzSimpleSprite::kMaxNesting; ++levels) {
        at->gotoAndStop(1);
        at = at->getChildren().empty() ? nullptr : dynamic_cast<QzMovieClip*>(at->getChildren()[0]);
    }
    EXPECT_EQ(levels, QzSimpleSprite::kMaxNesting);
}

TEST_F(HostileSymbolTest, AClipThatWouldBuildTooManyElementsFails) {
    // Placing itself twice per level: 2^32 nodes before the nesting bound stops it.
    ASSERT_TRUE(LoadJson(Seed("self_twice.json")));
    testenv::LogCapture log;
    EXPECT_EQ(QzMovieClipFactory::getMovieClipByName("twice"), nullptr);
    EXPECT_TRUE(log.contains("builds more than"));
    // A tree is counted on its own: the next clip builds in full.
    ASSERT_TRUE(LoadJson(Seed("deep_chain.json")));
    EXPECT_NE(QzMovieClipFactory::getMovieClipByName("d0"), nullptr);
}

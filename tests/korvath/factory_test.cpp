// The factory's sprites and particle systems, name checks, and the small utilities.
#include "KorvathTest.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "korvath/base/core/QzFileLogger.h"
#include "korvath/base/core/QzRandomUtils.h"
#include "korvath/base/core/StrSplit.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"

using namespace korvath;
using korvath_test::KorvathTest;

// The order of the three lookups matters. The cached frame is tried first because the second
// lookup loads the atlas, after which the check that the atlas is still unloaded could no longer
// hold. SetUp empties the frame cache, so frames from other tests do not interfere.
TEST_F(KorvathTest, BitmapsComeFromTheFrameCacheThenThePictureIndexThenThePlaceholder) {
    // A frame the cache holds is used as it is, whatever the index says.
    auto* texture = engine::TextureCache::getInstance().addImage("asset/anim/anim_sample.png");
    // The 4 by 4 rectangle is chosen by the test, so getting it back shows that the sprite came
    // from this entry.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4)), "hero_arm.png");
    engine::Sprite* cached = QzMovieClipFactory::getBitmapByName("hero_arm.png", true);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getTextureRect(), engine::Rect(0, 0, 4, 4));
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isPlistLoaded("asset/anim/anim_sample.plist"));
    // A frame only the index knows loads its atlas.
    engine::Sprite* indexed = QzMovieClipFactory::getBitmapByName("hero_body.png", -1);
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->getTextureRect(), engine::Rect(16, 0, 16, 32));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isPlistLoaded("asset/anim/anim_sample.plist"));
    // Unknown everywhere: a logged placeholder, never null.
    testenv::LogCapture log;
    engine::Sprite* missing = QzMovieClipFactory::getBimapDisplayByName("nowhere.png", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(log.contains(
        "panic panic , QzMovieClipFactory::getBimapDisplayByName cant find  Texture : nowhere.png"));
}

TEST_F(KorvathTest, ParticlePathsAndSystems) {
    // A bare name gets the particle folder in front and ".plist" behind; a name that is already a
    // plist path is returned as it stands.
    EXPECT_EQ(QzMovieClipFactory::particlePathForName("spark"), "asset/particle/spark.plist");
    EXPECT_EQ(QzMovieClipFactory::particlePathForName("fx/other.plist"), "fx/other.plist");
    engine::ParticleSystem* spark = QzMovieClipFactory::getParticleByName("spark", 1);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->totalParticles, 20u);
    EXPECT_FLOAT_EQ(spark->life, 0.5f);
    EXPECT_FLOAT_EQ(spark->emissionRate, 40);
    EXPECT_EQ(spark->getBlendFunc(), (engine::BlendFunc{770, 1}));
    ASSERT_NE(spark->getTexture(), nullptr);
    // A non-null texture is not proof enough, since a texture can also be a placeholder.
    EXPECT_FALSE(spark->getTexture()->isPlaceholder());
    EXPECT_NE(QzMovieClipFactory::getParticleByName("asset/particle/spark.plist", 0), nullptr);
    // An unknown particle gives null, whereas an unknown bitmap gives a placeholder sprite, so
    // callers have to check this result.
    EXPECT_EQ(QzMovieClipFactory::getParticleByName("missing_one", 1), nullptr);
}

TEST_F(KorvathTest, CreationByNameAndExistenceChecks) {
    EXPECT_NE(QzMovieClipFactory::getMovieClipByName("hero_idle", 3), nullptr);
    // The priority of 3 passed above does not outlast that call: the shared value reads -1
    // afterwards, so later sprites are not affected by it.
    EXPECT_EQ(QzMovieClipFactory::texturePriority, -1);
    QzSimpleSprite* eye = QzMovieClipFactory::getSimpleSpriteByName("hero_eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getChildrenCount(), 1u);
    testenv::LogCapture log;
    EXPECT_EQ(QzMovieClipFactory::getMovieClipByName("no_such_symbol"), nullptr);
    EXPECT_TRUE(log.contains("PANIC PANIC :can not find libitem name :no_such_symbol"));
    EXPECT_FALSE(QzMovieClipFactory::checkExistByName(nullptr));
    EXPECT_TRUE(QzMovieClipFactory::checkExistByName("hero_attack"));
    // Picture names count as existing too, not just symbol names such as the one above.
    EXPECT_TRUE(QzMovieClipFactory::checkExistByName("hero_eye.png"));
    EXPECT_FALSE(QzMovieClipFactory::checkExistByName("unknown"));
}

TEST(StrSplit, SkipsEmptyPieces) {
    std::vector<std::string> pieces{"kept"};
    // Both characters of the second argument act as separators, not the pair ",;" as a whole.
    // Pieces are appended, so "kept" survives and a caller that reuses a vector has to clear it
    // first.
    strSplit(",a,,b;c,", ",;", pieces);
    EXPECT_EQ(pieces, std::vector<std::string>({"kept", "a", "b", "c"}));
    pieces.clear();
    strSplit(",,,", ",", pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(QzRandomUtils, RangeIsInclusive) {
    // A fixed seed makes the 500 draws repeatable, so the check that six values all turn up does
    // not depend on luck.
    QzRandomUtils::sedRand(42);
    // Seven slots let a value from 1 to 6 serve directly as the index. The ASSERT lines in the
    // loop must come before the write, or a value out of range would land outside the array.
    bool seen[7] = {};
    for (int i = 0; i < 500; ++i) {
        const long v = QzRandomUtils::getRandom(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen[v] = true;
        EXPECT_EQ(QzRandomUtils::getRandom(3, 3), 3);
    }
    for (int v = 1; v <= 6; ++v) EXPECT_TRUE(seen[v]);
    EXPECT_EQ(QzRandomUtils::getRandom(5, 2), 5);  // a reversed range is not a modulo by a negative span
    // A seed of zero is replaced, and the return value tells which seed was taken.
    EXPECT_NE(QzRandomUtils::sedRand(0), 0);
}

TEST(QzFileLogger, WritesLinesAtOrAboveItsLevel) {
    testenv::TempDir dir;
    {
        // The inner scope ends the logger's life before the file is read back, so the check does
        // not depend on a file that is still open for writing.
        QzFileLogger logger;
        logger.setFileName(dir.path() + "log.txt");
        // With the level at 2, the message of level 1 is dropped and the one of level 3 is
        // written.
        logger.setLevel(2);
        logger.setFastFlush(true);
        logger.emit(1, "quiet");
        logger.emit(3, "loud");
    }
    std::string text;
    ASSERT_TRUE(engine::ReadWholeFile(dir.path() + "log.txt", text));
    EXPECT_EQ(text.find("quiet"), std::string::npos);
    EXPECT_NE(text.find("loud"), std::string::npos);
}

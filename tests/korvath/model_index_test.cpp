// Name interning, key frame lookup, the index files and the lazily filled symbol cache.
#include "KorvathTest.h"
#include "korvath/QzMovieClipSymbolFileInfo.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzResFileNameStr.h"
#include "korvath/QzStringIntDict.h"

using namespace korvath;
using korvath_test::KorvathTest;

// addString returns true only for a string it has not seen, but it writes the id either way, so
// the second "a" reports false and still hands back 360001.
TEST(QzStringIntDict, IdsCountUpFromTheBaseAndNeverRepeat) {
    QzStringIntDict* names = new QzStringIntDict(QzMovieClipInfoLib::kLibraryNameBase);
    int id = 0;
    EXPECT_TRUE(names->addString("a", &id));
    EXPECT_EQ(id, 360001);
    EXPECT_TRUE(names->addString("b", &id));
    EXPECT_EQ(id, 360002);
    EXPECT_FALSE(names->addString("a", &id));
    EXPECT_EQ(id, 360001);
    ASSERT_NE(names->getStringFromInt(360002), nullptr);
    EXPECT_EQ(*names->getStringFromInt(360002), "b");
    EXPECT_EQ(names->getStringFromInt(360003), nullptr);
    // The 7 is a marker value: a failed getInt must leave the caller's variable alone, so callers
    // have to test the result before using the id.
    int untouched = 7;
    EXPECT_FALSE(names->getInt("c", &untouched));
    EXPECT_EQ(untouched, 7);
    names->release();
}

// The key frame in force is the last one that starts at or before the asked frame. With starts at
// 2 and 4, frame 3 still shows key frame 2, and frame 9 shows key frame 4. Frames before the first
// start have none.
TEST(QzMovieClipLayerInfo, KeyFrameInForce) {
    QzMovieClipLayerInfo layer;
    // Ten frames make 0 to 9 the valid indexes, so 10 gives null although key frame 4 has no
    // successor to end it.
    layer.frameCount = 10;
    for (int start : {2, 4}) {
        auto* kf = new QzMovieClipKeyFrameInfo();
        kf->startFrame = start;
        layer.keyFrames.push_back(kf);
    }
    const struct {
        int frame;
        int expectedStart;  // -1: nothing shown
    } cases[] = {{0, -1}, {1, -1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}, {10, -1}};
    for (const auto& c : cases) {
        // The cases share one assertion, so the trace puts the frame number into a failure
        // message.
        SCOPED_TRACE(c.frame);
        const QzMovieClipKeyFrameInfo* kf = layer.getKeyFrameInfoByFrameIndex(c.frame);
        EXPECT_EQ(kf ? kf->startFrame : -1, c.expectedStart);
    }
}

TEST_F(KorvathTest, SampleIndexMapsSymbolsToFilesAndFramesToAtlases) {
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    int id = 0;
    ASSERT_TRUE(lib->getLibraryNames()->getInt("hero_idle", &id));
    // A symbol reaches its file in two steps, name to id and then id to file record. An atlas is
    // looked up directly by frame name.
    QzResFileNameStr* file = lib->getSymbolFileInfo()->getFileNameFromSymbol(id);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getPath(), "asset/anim/hero");
    std::string atlas;
    EXPECT_TRUE(QzTextureInfoLib::instance()->getTextureListNameByFrameName("hero_arm.png", atlas));
    EXPECT_EQ(atlas, "asset/anim/anim_sample.plist");
    EXPECT_FALSE(QzTextureInfoLib::instance()->haveFrame("nothing.png"));
    // A key without an abbreviation comes back unchanged; KeyAbbreviationTableMapsBothWays covers
    // a loaded table.
    EXPECT_EQ(QzMovieClipInfoLib::getKeyBySmallKey("type"), "type");

    // A file's global items come after its own file, in index order.
    ASSERT_TRUE(lib->getLibraryNames()->getInt("fx_glow", &id));
    std::vector<QzResFileNameStr*> files;
    lib->getSymbolFileInfo()->getFileNamesFromSymbolWithGlobalSymbol(id, files);
    // A fatal check, because the lines below index the vector.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->getPath(), "asset/anim/effects");
    EXPECT_EQ(files[1]->getPath(), "asset/anim/hero");
}

TEST_F(KorvathTest, OneReadOfAFileServesAllItsSymbols) {
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    // This query looks only at the cache and loads nothing: hero_eye is absent here and present
    // once hero_idle has pulled in their common file.
    EXPECT_FALSE(lib->isSymbolInfoExist("hero_eye"));
    ASSERT_NE(lib->getOneSymbolInfo("hero_idle"), nullptr);
    EXPECT_TRUE(lib->isSymbolInfoExist("hero_eye"));
    // The capture starts after the first load, so an "animFile" line in it could only come from a
    // second read.
    testenv::LogCapture log;
    EXPECT_NE(lib->getOneSymbolInfo("hero_attack"), nullptr);
    EXPECT_FALSE(log.contains("animFile"));
}

TEST_F(KorvathTest, MissingSymbolsAndFilesLogAndGiveNull) {
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    testenv::LogCapture log;
    EXPECT_EQ(lib->getOneSymbolInfo("never_listed"), nullptr);
    EXPECT_TRUE(log.contains("PANIC PANIC :can not find libitem name :never_listed"));
    EXPECT_FALSE(lib->checkAndLoadOneSymbol("never_listed"));
    EXPECT_TRUE(
        log.contains("PANIC PANIC :QzMovieClipInfoLib::checkAndLoadOneSymbol can not find libitem name"));
    // Listed, but its file does not exist.
    EXPECT_EQ(lib->getOneSymbolInfo("fx_ghost"), nullptr);
    // Two spaces precede this colon, which tells a listed symbol that failed to load from the
    // unlisted name above.
    EXPECT_TRUE(log.contains("PANIC PANIC :can not find libitem  :"));
    EXPECT_TRUE(log.contains("fx_ghost"));
}

TEST_F(KorvathTest, ListedSymbolThatItsFileLacksIsNullAndTheFileIsReadAgain) {
    const std::string index =
        "<plist><dict><key>asset/anim/hero</key><dict><key>libItems</key><array><string>hero_phantom</string>"
        "</array></dict></dict></plist>";
    engine::PlistValue dict;
    ASSERT_TRUE(engine::ParsePlist(index, dict));
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    // This adds to the index the fixture already loaded; hero_phantom is listed under a real file
    // that does not define it.
    lib->getSymbolFileInfo()->acceptOneFileDict(dict);
    EXPECT_EQ(lib->getOneSymbolInfo("hero_phantom"), nullptr);
    // The first failure falls outside the capture, so the message must come from the second call:
    // a miss is not remembered silently.
    testenv::LogCapture log;
    EXPECT_EQ(lib->getOneSymbolInfo("hero_phantom"), nullptr);
    EXPECT_TRUE(log.contains("PANIC PANIC :can not find libitem  :"));
}

TEST_F(KorvathTest, DuplicateSymbolAndFrameEntriesGoToTheLaterFile) {
    const std::string symbols =
        "<plist><dict>"
        "<key>a/first</key><dict><key>libItems</key><array><string>twice</string></array></dict>"
        "<key>b/second</key><dict><key>libItems</key><array><string>twice</string></array></dict>"
        "</dict></plist>";
    const std::string frames =
        "<plist><dict>"
        "<key>atlas1.plist</key><dict><key>frames</key><array><string>f.png</string></array></dict>"
        "<key>atlas2.plist</key><dict><key>frames</key><array><string>f.png</string></array></dict>"
        "</dict></plist>";
    engine::PlistValue s, f;
    ASSERT_TRUE(engine::ParsePlist(symbols, s));
    ASSERT_TRUE(engine::ParsePlist(frames, f));
    testenv::LogCapture log;
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    lib->getSymbolFileInfo()->acceptOneFileDict(s);
    int id = 0;
    ASSERT_TRUE(lib->getLibraryNames()->getInt("twice", &id));
    EXPECT_EQ(lib->getSymbolFileInfo()->getFileNameFromSymbol(id)->getPath(), "b/second");
    // Each comparison adds 0 or 1, which proves the clash is logged exactly once; contains would
    // also accept repeats.
    int panics = 0, earlier = 0;
    for (const auto& line : log.lines()) {
        panics += line.find("libitem name  already have.  twice in file:b/second") != std::string::npos;
        earlier += line.find("Already have in file: a/first") != std::string::npos;
    }
    EXPECT_EQ(panics, 1);
    EXPECT_EQ(earlier, 1);
    // The frame index has the same shape, with "frames" in place of "libItems", and the later
    // atlas wins too.
    QzTextureInfoLib::instance()->acceptOneFileDict(f);
    std::string atlas;
    ASSERT_TRUE(QzTextureInfoLib::instance()->getTextureListNameByFrameName("f.png", atlas));
    EXPECT_EQ(atlas, "atlas2.plist");
}

TEST_F(KorvathTest, MissingIndexFilesAddNothing) {
    // Without the reset, the symbols from the fixture's index would keep the count above 0.
    ResetLibrary();
    testenv::LogCapture log;
    // Missing files still give true, so the result does not tell a caller whether anything was
    // loaded.
    EXPECT_TRUE(LoadInfoLib::loadInfoLib("asset/anim/none.index", "asset/anim/none2.index"));
    EXPECT_EQ(QzMovieClipInfoLib::instance()->getSymbolFileInfo()->symbolCount(), 0u);
    EXPECT_TRUE(log.contains("animFile: "));
}

TEST_F(KorvathTest, KeyAbbreviationTableMapsBothWays) {
    testenv::WriteFile(m_writable.path() + "keys.json", "{\"type\": 5, \"libName\": 6}");
    ASSERT_TRUE(QzMovieClipInfoLib::loadJsonsmallConfig(m_writable.path() + "keys.json"));
    // One table serves both directions: "type" gives "5", with the number returned as text, and
    // "6" gives "libName". A key on neither side, such as "depth", passes through.
    EXPECT_EQ(QzMovieClipInfoLib::getKeyBySmallKey("type"), "5");
    EXPECT_EQ(QzMovieClipInfoLib::getKeyBySmallKey("6"), "libName");
    EXPECT_EQ(QzMovieClipInfoLib::getKeyBySmallKey("depth"), "depth");
}

// The JSON symbol reader: value conversions, single-frame symbols, and malformed files that fail whole.
#include <climits>
#include <functional>
#include <memory>

#include "KorvathTest.h"
#include "korvath/QzMovieClipSymbolFileInfo.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"

using namespace korvath;
using namespace korvath_test;

namespace {

// Feeds JSON text straight to the reader, without the index files. Both helpers replace the cache
// first, so a repeated symbol name such as "s" is read anew instead of being skipped as already
// cached.
class JsonReaderTest : public ReaderTest {
protected:
    // Reads a one-element symbol "s" and returns its element (null when the file failed).
    const QzMovieClipElementInfo* ReadElement(const std::string& element) {
        // The returned element belongs to this cache and is gone once the next read replaces it.
        // Tests finish with one element before they ask for another.
        lib = std::make_unique<QzMovieClipInfoLib>(true);
        const std::string text = File(Symbol("s", 1, 30, {Layer(1, {KeyFrame(0, {element})})}));
        if (!QzMovieclipInitFromJson::acceptOneBuffer(text.data(), text.size(), "t.json", lib.get()))
            return nullptr;
        const QzMovieClipSymbolInfo* s = Cached("s");
        // Checked access with at() throws if the layer, key frame or element was dropped, instead
        // of reading past an empty vector.
        return s ? s->layers.at(0)->keyFrames.at(0)->elements.at(0) : nullptr;
    }
    bool Read(const std::string& text) {
        lib = std::make_unique<QzMovieClipInfoLib>(true);
        return QzMovieclipInitFromJson::acceptOneBuffer(text.data(), text.size(), "t.json", lib.get());
    }
};

}  // namespace

TEST_F(JsonReaderTest, Conversions) {
    using E = const QzMovieClipElementInfo&;
    // Each row adds members to an otherwise plain element, and a row with none checks the
    // defaults. A depth of 2.7 loses its fraction and is then negated to -2. Integer and real
    // forms of a rotation are both accepted. Text that is not a point gives zeros and does not
    // fail the file, unlike a point whose number is too large for a float. For the interned name
    // just a lower bound is checked, because the exact id depends on the interning.
    const struct {
        const char* name;
        std::string extra;
        std::function<void(E)> check;
    } cases[] = {
        {"depth negated", "\"depth\":3", [](E e) { EXPECT_EQ(e.depth, -3); }},
        {"depth truncated", "\"depth\":2.7", [](E e) { EXPECT_EQ(e.depth, -2); }},
        {"alpha percent", "\"alpha\":50", [](E e) { EXPECT_FLOAT_EQ(e.alpha, 0.5f); }},
        {"alpha missing", "", [](E e) { EXPECT_FLOAT_EQ(e.alpha, 1.0f); }},
        {"tint percent", "\"color_r\":100,\"color_g\":50,\"color_b\":0",
         [](E e) {
             // The ASSERT comes first because reading an empty optional would be undefined.
             // Percent values are scaled to 255 and cut, so 50 gives 127 and not 128.
             ASSERT_TRUE(e.tint);
             EXPECT_EQ(*e.tint, engine::Color3B(255, 127, 0));
         }},
        {"no tint", "", [](E e) { EXPECT_FALSE(e.tint); }},
        {"offset bytes", "\"offset_r\":10",
         [](E e) {
             ASSERT_TRUE(e.colourOffset);
             // One offset member is enough to set the colour, with the missing channels at 0. The
             // values are bytes and not percent: 10 stays 10.
             EXPECT_EQ(*e.colourOffset, engine::Color3B(10, 0, 0));
         }},
        {"rotation integer", "\"rotation\":90", [](E e) { EXPECT_FLOAT_EQ(e.rotation, 90); }},
        {"rotation real", "\"rotation\":90.0", [](E e) { EXPECT_FLOAT_EQ(e.rotation, 90); }},
        {"blend 0", "\"blend\":0", [](E e) { EXPECT_EQ(e.blend, 0); }},
        {"blend 1", "\"blend\":1", [](E e) { EXPECT_EQ(e.blend, 1); }},
        {"scale and skew", "\"scaleValue\":\"{2,0.5}\",\"skewValue\":\"{10,20}\"",
         [](E e) {
             EXPECT_FLOAT_EQ(e.scaleX, 2);
             EXPECT_FLOAT_EQ(e.scaleY, 0.5f);
             EXPECT_FLOAT_EQ(e.skewX, 10);
             EXPECT_FLOAT_EQ(e.skewY, 20);
         }},
        {"scale missing", "",
         [](E e) {
             EXPECT_FLOAT_EQ(e.scaleX, 1);
             EXPECT_FLOAT_EQ(e.scaleY, 1);
         }},
        {"rect gives size", "\"rect\":\"{{5,6},{30,40}}\"",
         [](E e) { EXPECT_EQ(e.size, engine::Size(30, 40)); }},
        {"malformed point gives zeros", "\"scaleValue\":\"oops\"", [](E e) { EXPECT_FLOAT_EQ(e.scaleX, 0); }},
        {"no instance name", "", [](E e) { EXPECT_EQ(e.instanceName, kNoInstanceName); }},
        {"empty instance name", "\"instanceName\":\"\"",
         [](E e) { EXPECT_EQ(e.instanceName, kNoInstanceName); }},
        {"instance name interned", "\"instanceName\":\"arm\"",
         [](E e) { EXPECT_GT(e.instanceName, 370000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QzMovieClipElementInfo* e = ReadElement(Element(3, "shape", c.extra));
        // A failed read gives null, and the ASSERT ends the test there, so the rows after it are
        // not run.
        ASSERT_NE(e, nullptr);
        c.check(*e);
    }
}

TEST_F(JsonReaderTest, KindsByType) {
    // Pairs the type in the file with the type of the record made from it. Types 13 and 99 come
    // out as 0, yet still produce an element, where the binary reader drops an element of unknown
    // type and logs it. Types 4 and 9 are covered further down, together with the fields of their
    // records.
    const struct {
        int type;
        int recordType;
    } cases[] = {{1, 1}, {5, 5},   {6, 6},   {7, 7}, {8, 8},  {2, 2},
                 {3, 3}, {11, 11}, {12, 12}, {0, 0}, {13, 0}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QzMovieClipElementInfo* e = ReadElement(Element(c.type, "x"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, c.recordType);
    }
    const auto* bitmap = static_cast<const QzMovieClipBitmapElementInfo*>(
        ReadElement(Element(2, "b", "\"sourceName\":\"p.png\"")));
    EXPECT_EQ(bitmap->sourceName, "p.png");
    // The file gives no anchor, so the default is the middle of the picture.
    EXPECT_EQ(bitmap->anchorPoint, engine::Point(0.5f, 0.5f));
    // This read replaces the cache that holds the bitmap, so the checks on the bitmap have to stay
    // above it.
    const auto* number = static_cast<const QzMovieClipNumberTextElementInfo*>(ReadElement(Element(
        9, "n", "\"fnt\":\"d.fnt\",\"isScaleFnt\":0.5,\"textRed\":1,\"textGrain\":1,\"textBlue\":1")));
    // The font path is searched for and not compared whole, since the reader may put a directory
    // in front of it.
    EXPECT_NE(number->fontFile.find("asset/fnt/d.fnt"), std::string::npos);
    EXPECT_FLOAT_EQ(number->fontScale, 0.5f);
    // Text colour members are fractions, so 1 means full strength and becomes 255. The stroke
    // members below are bytes, where 1 stays 1.
    EXPECT_EQ(*number->tint, engine::Color3B(255, 255, 255));
    const auto* text = static_cast<const QzMovieClipTextElementInfo*>(
        ReadElement(Element(4, "t",
                            "\"textOriginContext\":\"Hi\",\"strokeSize\":2,\"strokeRed\":1,\"strokeGreen\":2,"
                            "\"strokeBlue\":3")));
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(text->strokeSize, 2);
    EXPECT_EQ(text->strokeColour, engine::Color3B(1, 2, 3));
    // Without text colour members the tint stays unset, which is different from a white tint.
    EXPECT_FALSE(text->tint);
}

TEST_F(JsonReaderTest, SymbolWithoutLayersIsOneFrameAtSixtyFps) {
    // With a layer count of 0 the elements sit directly in the symbol. The reader makes one layer
    // with one key frame to hold them, so later code finds the same structure as in a layered
    // symbol.
    ASSERT_TRUE(
        Read(File("\"one\":{\"frameCount\":5,\"frameRate\":24,\"layerCount\":0,\"startFrame\":3,"
                  "\"elementNum\":1,\"elementDict\":{\"0\":" +
                  Element(3, "dot") + "}}")));
    const QzMovieClipSymbolInfo* s = Cached("one");
    ASSERT_NE(s, nullptr);
    // The file states 5 frames, a rate of 24 and a start at frame 3. These are replaced by 1, 60
    // and 0, because a single key frame has nothing to play.
    EXPECT_EQ(s->frameCount, 1);
    EXPECT_EQ(s->frameRate, 60);
    ASSERT_EQ(s->layers.size(), 1u);
    EXPECT_EQ(s->layers[0]->frameCount, 1);
    ASSERT_EQ(s->layers[0]->keyFrames.size(), 1u);
    EXPECT_EQ(s->layers[0]->keyFrames[0]->startFrame, 0);
    EXPECT_EQ(s->layers[0]->keyFrames[0]->elements.size(), 1u);
}

TEST_F(JsonReaderTest, MissingNumberedMembersAreSkipped) {
    // Three layers are stated but number 1 is absent. The remaining layers close up, so the layer
    // written as "2" is found at index 1: a position in the vector is not the number used in the
    // file.
    ASSERT_TRUE(Read(File("\"s\":{\"frameCount\":2,\"frameRate\":30,\"layerCount\":3,\"layerDict\":{\"0\":" +
                          Layer(2, {}) + ",\"2\":" + Layer(2, {KeyFrame(0, {Element(3, "a")})}) + "}}")));
    EXPECT_EQ(Cached("s")->layers.size(), 2u);
    EXPECT_EQ(Cached("s")->layers[1]->keyFrames.size(), 1u);
}

TEST_F(JsonReaderTest, ACachedSymbolKeepsItsRecord) {
    ASSERT_TRUE(Read(File(Symbol("s", 3, 30, {Layer(3, {})}))));
    const QzMovieClipSymbolInfo* first = Cached("s");
    // The new "s" differs in frame count, rate and layers, so an overwritten record would show.
    // The new "t" shows that the rest of the file is still taken in.
    const std::string again = File(Symbol("s", 7, 12, {}) + "," + Symbol("t", 2, 30, {Layer(2, {})}));
    // Calls the reader directly, because Read would throw away the cache under test.
    ASSERT_TRUE(QzMovieclipInitFromJson::acceptOneBuffer(again.data(), again.size(), "t.json", lib.get()));
    EXPECT_EQ(Cached("s"), first);
    EXPECT_EQ(Cached("s")->frameCount, 3);
    EXPECT_NE(Cached("t"), nullptr);
}

TEST_F(JsonReaderTest, MalformedFilesFailWholeWithAPanicLine) {
    // A sound symbol placed beside the broken one. Without it, an empty cache after a failure
    // would not show whether good symbols from the same file are held back too.
    const std::string good = Symbol("good", 2, 30, {Layer(2, {})});
    // Some numbers are valid JSON but do not fit their field: -2147483648 has no positive
    // counterpart in a 32-bit int once the depth is negated, and 1e39 is beyond the largest float,
    // about 3.4e38. A layer count of 2e9 and a frame rate of 100000000 do fit an int, so those
    // rows need limits of their own and not just a conversion check.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"syntax error", "{\"libItemDict\": {"},
        {"empty", ""},
        {"top level array", "[1,2]"},
        {"no libItemDict", "{\"other\":{}}"},
        {"libItemDict not an object", "{\"libItemDict\":[]}"},
        {"symbol not an object", File(good + ",\"bad\":3")},
        {"layerDict missing", File(good + ",\"bad\":{\"frameCount\":2,\"layerCount\":1}")},
        {"layerDict not an object",
         File(good + ",\"bad\":{\"frameCount\":2,\"layerCount\":1,\"layerDict\":\"x\"}")},
        {"layer not an object",
         File(good + ",\"bad\":{\"frameCount\":2,\"layerCount\":1,\"layerDict\":{\"0\":7}}")},
        {"negative layer count",
         File(good + ",\"bad\":{\"frameCount\":2,\"layerCount\":-1,\"layerDict\":{}}")},
        {"huge layer count", File(good + ",\"bad\":{\"frameCount\":2,\"layerCount\":2e9,\"layerDict\":{}}")},
        {"negative frame count", File(good + "," + Symbol("bad", -4, 30, {Layer(1, {})}))},
        {"frame count beyond int",
         File(good + ",\"bad\":{\"frameCount\":1e300,\"layerCount\":1,\"layerDict\":{}}")},
        {"huge frame rate", File(good + "," + Symbol("bad", 2, 100000000, {Layer(1, {})}))},
        {"negative element count",
         File(good + "," +
              Symbol("bad", 2, 30,
                     {"{\"frameCount\":2,\"keyFrameCount\":1,\"keyFrameDict\":{\"0\":"
                      "{\"startFrame\":0,\"elementNum\":-3,\"elementDict\":{}}}}"}))},
        {"element not an object",
         File(good + "," +
              Symbol("bad", 2, 30,
                     {"{\"frameCount\":2,\"keyFrameCount\":1,\"keyFrameDict\":{\"0\":"
                      "{\"startFrame\":0,\"elementNum\":1,\"elementDict\":{\"0\":[]}}}}"}))},
        {"number of the wrong kind",
         File(good + "," +
              Symbol("bad", 2, 30, {Layer(2, {KeyFrame(0, {Element(3, "e", "\"depth\":\"deep\"")})})}))},
        {"string of the wrong kind",
         File(good + "," + Symbol("bad", 2, 30, {Layer(2, {KeyFrame(0, {"{\"type\":3,\"libName\":5}"})})}))},
        {"depth beyond int",
         File(good + "," +
              Symbol("bad", 2, 30, {Layer(2, {KeyFrame(0, {Element(3, "e", "\"depth\":-2147483648")})})}))},
        {"tint beyond int",
         File(good + "," +
              Symbol("bad", 2, 30, {Layer(2, {KeyFrame(0, {Element(3, "e", "\"color_r\":1e12")})})}))},
        {"point beyond float",
         File(good + "," +
              Symbol(
                  "bad", 2, 30,
                  {Layer(2, {KeyFrame(0, {"{\"type\":3,\"libName\":\"e\",\"position\":\"{1e39,0}\"}"})})}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so that a panic line from an earlier row cannot count for
        // this one.
        testenv::LogCapture log;
        EXPECT_FALSE(Read(c.text));
        EXPECT_TRUE(log.contains("PANIC PANIC"));
        EXPECT_EQ(Cached("good"), nullptr);  // nothing of a failed file is cached
    }
}

TEST_F(KorvathTest, AFailedFileIsTriedAgainOnTheNextRequest) {
    // The value 7 is not an object, so the file parses as JSON but fails as a symbol file.
    testenv::WriteFile(m_writable.path() + "broken.json", "{\"libItemDict\":{\"late\":7}}");
    // The key is the file's path without its extension, which the library adds to suit the reader
    // in use; here that is ".json", since SetUp leaves the binary switch off. The libItems array
    // says which symbols the file provides, and this is how a request for "late" leads to it.
    const std::string index =
        "<plist><dict><key>" + m_writable.path() +
        "broken</key><dict><key>libItems</key><array><string>late</string></array></dict>"
        "</dict></plist>";
    engine::PlistValue dict;
    ASSERT_TRUE(engine::ParsePlist(index, dict));
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    // Adds the entry to the library instance that SetUp has already filled, so the requests below
    // go through the normal path by symbol name.
    lib->getSymbolFileInfo()->acceptOneFileDict(dict);
    EXPECT_EQ(lib->getOneSymbolInfo("late"), nullptr);
    // The sound file takes the same path, and the index is not read again. The second request can
    // succeed only if the failure left no mark against the file or the name.
    testenv::WriteFile(m_writable.path() + "broken.json", File(Symbol("late", 2, 30, {Layer(2, {})})));
    EXPECT_NE(lib->getOneSymbolInfo("late"), nullptr);
}

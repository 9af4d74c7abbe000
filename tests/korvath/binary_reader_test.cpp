// The compact binary symbol reader: the same symbols as the JSON reader, attribute flags and lengths, and
// short or forged files that fail whole.
#include <cstdlib>
#include <memory>

#include "KorvathTest.h"
#include "engine/FileUtils.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzMovieclipInitFromBinary.h"
#include "korvath/QzStringIntDict.h"

using namespace korvath;
using namespace korvath_test;

namespace {

// The result of getFileData is not looked at here, so tests that parse these bytes first assert
// that they are not empty. Otherwise a missing resource would show up as a confusing reader
// failure.
std::string ReadResource(const std::string& name) {
    std::string bytes;
    engine::FileUtils::getInstance().getFileData(name, bytes);
    return bytes;
}

// Library names and instance names are interned in two separate dictionaries, so the caller must
// say which one an id belongs to. An id the dictionary does not know comes back as text such as
// "<7>", which lets a bad id show in the failure message instead of being dereferenced as null.
std::string Name(const QzMovieClipInfoLib& lib, int id, bool instance) {
    const QzStringIntDict* dict = instance ? lib.getInstanceNames() : lib.getLibraryNames();
    const std::string* s = dict->getStringFromInt(id);
    return s ? *s : "<" + std::to_string(id) + ">";
}

// Compares two elements field by field, by name where ids are interned.
void ExpectSameElement(const QzMovieClipElementInfo& a, const QzMovieClipInfoLib& la,
                       const QzMovieClipElementInfo& b, const QzMovieClipInfoLib& lb) {
    EXPECT_EQ(a.type, b.type);
    // The two caches hand out ids on their own, in the order they meet the names, so equal names
    // may have different numbers. Comparing the raw ids could fail on a correct read.
    EXPECT_EQ(Name(la, a.libName, false), Name(lb, b.libName, false));
    // kNoInstanceName marks an absent name and is not an id to look up. Absence is therefore
    // compared first, and names are resolved just when the first element has one.
    EXPECT_EQ(a.instanceName == kNoInstanceName, b.instanceName == kNoInstanceName);
    if (a.instanceName != kNoInstanceName) {
        EXPECT_EQ(Name(la, a.instanceName, true), Name(lb, b.instanceName, true));
    }
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.pivot, b.pivot);
    EXPECT_EQ(a.size, b.size);
    EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
    EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
    EXPECT_FLOAT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.pivotPosition, b.pivotPosition);
    EXPECT_FLOAT_EQ(a.skewX, b.skewX);
    EXPECT_FLOAT_EQ(a.skewY, b.skewY);
    EXPECT_FLOAT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.blend, b.blend);
    // Presence is compared apart from the value: an optional set on one side fails here, and the
    // guard below keeps the empty one from being dereferenced.
    EXPECT_EQ(a.tint.has_value(), b.tint.has_value());
    if (a.tint && b.tint) {
        EXPECT_EQ(*a.tint, *b.tint);
    }
    EXPECT_EQ(a.colourOffset.has_value(), b.colourOffset.has_value());
    if (a.colourOffset && b.colourOffset) {
        EXPECT_EQ(*a.colourOffset, *b.colourOffset);
    }
    // The type field tells which derived record stands behind the base reference, so it decides
    // the downcast. A new kind of record with fields of its own needs a block here, or differences
    // in those fields go unnoticed.
    if (a.type == element_type::kBitmap) {
        const auto& x = static_cast<const QzMovieClipBitmapElementInfo&>(a);
        const auto& y = static_cast<const QzMovieClipBitmapElementInfo&>(b);
        EXPECT_EQ(x.sourceName, y.sourceName);
        EXPECT_EQ(x.anchorPoint, y.anchorPoint);
    }
    // A number text passes through this block and the next one, since its record is a text record
    // with a font file and a scale added.
    if (a.type == element_type::kText || a.type == element_type::kNumberText) {
        const auto& x = static_cast<const QzMovieClipTextElementInfo&>(a);
        const auto& y = static_cast<const QzMovieClipTextElementInfo&>(b);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.fontName, y.fontName);
        EXPECT_FLOAT_EQ(x.fontSize, y.fontSize);
        EXPECT_EQ(x.textColour, y.textColour);
        EXPECT_EQ(x.strokeColour, y.strokeColour);
        EXPECT_EQ(x.strokeSize, y.strokeSize);
        EXPECT_EQ(x.alignmentType, y.alignmentType);
    }
    if (a.type == element_type::kNumberText) {
        const auto& x = static_cast<const QzMovieClipNumberTextElementInfo&>(a);
        const auto& y = static_cast<const QzMovieClipNumberTextElementInfo&>(b);
        EXPECT_EQ(x.fontFile, y.fontFile);
        EXPECT_FLOAT_EQ(x.fontScale, y.fontScale);
    }
    if (a.type == element_type::kParticle) {
        const auto& x = static_cast<const QzMovieClipParticleElementInfo&>(a);
        const auto& y = static_cast<const QzMovieClipParticleElementInfo&>(b);
        EXPECT_EQ(x.particleName, y.particleName);
        EXPECT_EQ(x.particleType, y.particleType);
    }
}

// Sizes are checked with ASSERT because the loops index both symbols by the first one's counts,
// and a shorter second vector would be read past its end. An ASSERT leaves this function alone, so
// the calling test goes on to its next symbol.
void ExpectSameSymbol(const QzMovieClipSymbolInfo& a, const QzMovieClipInfoLib& la,
                      const QzMovieClipSymbolInfo& b, const QzMovieClipInfoLib& lb) {
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.frameRate, b.frameRate);
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (size_t l = 0; l < a.layers.size(); ++l) {
        EXPECT_EQ(a.layers[l]->frameCount, b.layers[l]->frameCount);
        ASSERT_EQ(a.layers[l]->keyFrames.size(), b.layers[l]->keyFrames.size());
        for (size_t k = 0; k < a.layers[l]->keyFrames.size(); ++k) {
            const QzMovieClipKeyFrameInfo& x = *a.layers[l]->keyFrames[k];
            const QzMovieClipKeyFrameInfo& y = *b.layers[l]->keyFrames[k];
            EXPECT_EQ(x.startFrame, y.startFrame);
            EXPECT_EQ(x.motionEndFrameIndex, y.motionEndFrameIndex);
            ASSERT_EQ(x.elements.size(), y.elements.size());
            for (size_t e = 0; e < x.elements.size(); ++e) {
                SCOPED_TRACE("layer " + std::to_string(l) + " key " + std::to_string(k) + " element " +
                             std::to_string(e));
                ExpectSameElement(*x.elements[e], la, *y.elements[e], lb);
            }
        }
    }
}

// Builds symbol files in memory and reads them into a fresh cache. The layout used here is a
// string count and zero-terminated strings, the pix rate, a symbol count, then for each symbol its
// name index, the byte length of its block and the block. Counts, indexes and lengths are
// four-byte little-endian integers. String indexes start at 1, so with the table {"s", "pic.png",
// "pic"} index 2 means "pic.png".
class BinaryReaderTest : public ReaderTest {
protected:
    // The old cache is destroyed before the new read, so a symbol from an earlier file cannot
    // cause this one to be skipped. Pointers obtained through Cached before the call must not be
    // used after it. A test that needs two files in one cache calls acceptOneBuffer itself.
    bool Read(const std::string& bytes) {
        lib = std::make_unique<QzMovieClipInfoLib>(true);
        return QzMovieclipInitFromBinary::acceptOneBuffer(bytes.data(), bytes.size(), "t.bobj", lib.get());
    }
    // A file of one layered symbol "s" (string 1) holding one key frame with the given element blocks.
    static std::string OneSymbol(const std::vector<std::string>& strings,
                                 const std::vector<std::string>& elements, float pix = 1) {
        // The block is put together before the file because its byte length is written ahead of
        // it. With no elements it holds ten integers, so the stated length is 40; an element adds
        // a four-byte flag and its own block.
        Bin block;
        block.i(1).i(4).i(30).i(1);                     // layered, frameCount 4, frameRate 30, one layer
        block.i(4).i(1);                                // layer frameCount 4, one key frame
        block.i(1).i(0).i(-1).i(int(elements.size()));  // key frame flag, start, no tween, elements
        for (const auto& e : elements) block.i(1).raw(e);
        Bin file;
        file.i(int(strings.size()));
        for (const auto& s : strings) file.s(s);
        file.f(pix).i(1).i(1).i(int(block.size())).raw(block.bytes());
        return file.bytes();
    }
    // An element block from (attribute index, bytes) pairs in index order.
    static std::string ElementBlock(const std::vector<std::pair<int, std::string>>& attributes,
                                    int extraBytes = 0) {
        // The header is two flag words and the body length. Index 31 sets the top bit of the low
        // word, and index 37 sets bit 5 of the high word, as 37 % 32 is 5. The flags record
        // presence but not order, so pairs listed out of index order would give a body whose bytes
        // are taken for the wrong attributes.
        uint32_t low = 0, high = 0;
        std::string body;
        for (const auto& [index, bytes] : attributes) {
            (index < 32 ? low : high) |= 1u << (index % 32);
            body += bytes;
        }
        // The filler is counted in the body length but has no flag, so a reader has to use the
        // length to reach the next element.
        body += std::string(size_t(extraBytes), '\x7f');
        return Bin().i(int32_t(low)).i(int32_t(high)).i(int(body.size())).raw(body).bytes();
    }
};

using A = QzMovieclipInitFromBinary;

}  // namespace

TEST_F(BinaryReaderTest, ReadsTheSameSymbolsAsTheJsonReader) {
    const std::string json = ReadResource("asset/anim/hero.json");
    const std::string bobj = ReadResource("asset/anim/hero.bobj");
    ASSERT_FALSE(json.empty());
    ASSERT_FALSE(bobj.empty());
    QzMovieClipInfoLib fromJson(true), fromBinary(true);
    ASSERT_TRUE(QzMovieclipInitFromJson::acceptOneBuffer(json.data(), json.size(), "hero.json", &fromJson));
    ASSERT_TRUE(
        QzMovieclipInitFromBinary::acceptOneBuffer(bobj.data(), bobj.size(), "hero.bobj", &fromBinary));
    // The rate is reached through the class and not through one of the two caches, so it is shared
    // state that a later read can replace. It is checked right after the binary read for that
    // reason.
    EXPECT_FLOAT_EQ(QzMovieClipInfoLib::processingPointPixRate, 2.0f);  // the sample is written at rate 2
    for (const char* name : {"hero_idle", "hero_eye", "hero_attack", "hero_label"}) {
        SCOPED_TRACE(name);
        QzMovieClipSymbolInfo* a = fromJson.getOneSymbolInfo(name);
        QzMovieClipSymbolInfo* b = fromBinary.getOneSymbolInfo(name);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ExpectSameSymbol(*a, fromJson, *b, fromBinary);
    }
}

// Runs the writer tool on the sample JSON and compares its output byte for byte with the stored
// file. A change to the writer's format or to hero.json therefore needs hero.bobj to be made
// again, even when the reader would accept both versions.
TEST_F(BinaryReaderTest, TheCommittedSampleIsWhatTheWriterMakes) {
    testenv::TempDir dir;
    const std::string out = dir.path() + "hero.bobj";
    const std::string command = std::string(GAME_BINARY_DIR) + "/bobjwriter " + GAME_SOURCE_DIR +
                                "/data/sample/asset/anim/hero.json " + out;
    // A non-zero status stops the test here, before it tries to read an output file that may not
    // exist.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string made;
    ASSERT_TRUE(engine::ReadWholeFile(out, made));
    EXPECT_EQ(made, ReadResource("asset/anim/hero.bobj"));
}

TEST_F(BinaryReaderTest, FlagWordsSelectAttributesAndExtraBytesAreSkipped) {
    // Attributes 0 (anchorPoint), 31 (offset_r) and 37 (insetRect) present, plus type, libName and
    // sourceName.
    const std::string element = ElementBlock({{A::kAnchorPoint, Bin().f(0.25f).f(0.75f).bytes()},
                                              {A::kType, Bin().i(13).bytes()},
                                              {A::kSourceName, Bin().i(2).bytes()},
                                              {A::kLibName, Bin().i(3).bytes()},
                                              {A::kOffsetR, Bin().i(100).bytes()},
                                              {A::kInsetRect, Bin().f(1).f(2).f(3).f(4).bytes()}},
                                             9);
    // The colour attributes are listed by index, which is not red, green, blue order. The block
    // has no libName flag, which the last expectation of the test relies on.
    const std::string tinted = ElementBlock({{A::kColorG, Bin().i(50).bytes()},
                                             {A::kType, Bin().i(3).bytes()},
                                             {A::kColorB, Bin().i(0).bytes()},
                                             {A::kColorR, Bin().i(100).bytes()}});
    // The second element also proves the skipping: if the nine filler bytes of the first were not
    // stepped over, its flag would be read from filler and the file would not yield two elements.
    ASSERT_TRUE(Read(OneSymbol({"s", "pic.png", "pic"}, {element, tinted})));
    const auto& elements = Cached("s")->layers[0]->keyFrames[0]->elements;
    ASSERT_EQ(elements.size(), 2u);
    const auto* nine = static_cast<const QzMovieClipScale9BitmapElementInfo*>(elements[0]);
    // Type 13 keeps its own number and record here, while the JSON reader turns it into type 0.
    // The cast above depends on this value.
    EXPECT_EQ(nine->type, 13);
    EXPECT_EQ(nine->sourceName, "pic.png");
    EXPECT_EQ(nine->anchorPoint, engine::Point(0.25f, 0.75f));
    EXPECT_EQ(nine->insetRect, engine::Rect(1, 2, 3, 4));
    ASSERT_TRUE(nine->colourOffset);
    // This format gives the offset in percent, so 100 becomes 255. The JSON reader takes offset_r
    // as a byte value and leaves 10 as 10.
    EXPECT_EQ(nine->colourOffset->r, 255);
    EXPECT_FALSE(nine->tint);
    ASSERT_TRUE(elements[1]->tint);
    // Half of 255 is 127.5, and the fraction is dropped: 50 percent gives 127, where rounding
    // would give 128.
    EXPECT_EQ(*elements[1]->tint, engine::Color3B(255, 127, 0));
    EXPECT_EQ(elements[1]->libName, nine->libName);  // libName carries over from the element before
}

TEST_F(BinaryReaderTest, EmptyKeyFramesElementsAndUnknownTypesAddNothing) {
    Bin block;
    // The first four numbers are the layered flag, four frames, 30 frames per second and one
    // layer. The layer then states four frames and two key frames, of which one turns out to be
    // empty.
    block.i(1).i(4).i(30).i(1).i(4).i(2);
    block.i(0);                                                       // key frame flag 0: no key frame
    block.i(1).i(1).i(-1).i(3);                                       // a key frame at 1 with three entries
    block.i(0);                                                       // element flag 0
    // The unknown type costs just its own element, because the block's length shows where the next
    // one starts. The file still succeeds, unlike one with a broken length or count.
    block.i(1).raw(ElementBlock({{A::kType, Bin().i(42).bytes()}}));  // unknown type: skipped
    block.i(1).raw(ElementBlock({{A::kType, Bin().i(3).bytes()}, {A::kLibName, Bin().i(1).bytes()}}));
    Bin file;
    file.i(1).s("s").f(1).i(1).i(1).i(int(block.size())).raw(block.bytes());
    testenv::LogCapture log;
    ASSERT_TRUE(Read(file.bytes()));
    const QzMovieClipLayerInfo* layer = Cached("s")->layers[0];
    ASSERT_EQ(layer->keyFrames.size(), 1u);
    EXPECT_EQ(layer->keyFrames[0]->startFrame, 1);
    // Three entries were stated, but the empty one and the unknown one leave no gap in the list.
    EXPECT_EQ(layer->keyFrames[0]->elements.size(), 1u);
    // The text is matched exactly as the library logs it, spelling included.
    EXPECT_TRUE(log.contains("un konwn element type 42"));
}

TEST_F(BinaryReaderTest, ACachedSymbolIsSkippedByItsLength) {
    ASSERT_TRUE(Read(OneSymbol({"s"}, {})));
    const QzMovieClipSymbolInfo* first = Cached("s");
    // The same name again with a block of garbage of the stated length, then a second symbol (layered, 2
    // frames, 30 fps, no layers: 16 bytes).
    Bin good;
    // Two symbols are stated. The first is name 1 with a length of 5 and the bytes "junk!", which
    // would fail if parsed, so success shows they were passed over unread. The second is name 2
    // with a length of 16, covering the four integers that follow.
    good.i(2).s("s").s("t").f(1).i(2).i(1).i(5).raw("junk!").i(2).i(16).i(1).i(2).i(30).i(0);
    ASSERT_TRUE(
        QzMovieclipInitFromBinary::acceptOneBuffer(good.bytes().data(), good.size(), "t.bobj", lib.get()));
    // The same address, and not merely equal contents, shows that the first record was kept, so
    // pointers held elsewhere stay good.
    EXPECT_EQ(Cached("s"), first);
    ASSERT_NE(Cached("t"), nullptr);
    EXPECT_EQ(Cached("t")->frameCount, 2);
}

TEST_F(BinaryReaderTest, ShortForgedAndOutOfRangeFilesFailWithoutReadingPastTheEnd) {
    const std::string bobj = ReadResource("asset/anim/hero.bobj");
    ASSERT_FALSE(bobj.empty());
    // Every truncation of a sound file fails cleanly.
    for (size_t n = 0; n < bobj.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string cut = bobj.substr(0, n);
        testenv::LogCapture log;
        std::vector<char> exact(cut.begin(), cut.end());  // no slack after the buffer for ASan to miss
        lib = std::make_unique<QzMovieClipInfoLib>(true);
        EXPECT_FALSE(
            QzMovieclipInitFromBinary::acceptOneBuffer(exact.data(), exact.size(), "t.bobj", lib.get()));
        EXPECT_TRUE(log.contains("PANIC PANIC"));
    }
    // A sound element, so that in the zero pix case the rate is the one thing wrong with the file.
    const std::string shape =
        ElementBlock({{A::kType, Bin().i(3).bytes()}, {A::kLibName, Bin().i(1).bytes()}});
    // Cases are built by hand where the helpers would write a correct length. A symbol block
    // without layers takes 16 bytes, so a stated length of 4 is too short; a position needs 8
    // bytes, so an element length of 4 cannot hold it. Counts such as 2000000000 fit a 32-bit
    // integer, so they have to be rejected by a limit or by the bytes left, not by conversion. The
    // bits 0x7f800000 are infinity as a float.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"string index past the table",
         OneSymbol({"s"},
                   {ElementBlock({{A::kType, Bin().i(3).bytes()}, {A::kLibName, Bin().i(9).bytes()}})})},
        {"negative string index", OneSymbol({"s"}, {ElementBlock({{A::kType, Bin().i(3).bytes()},
                                                                  {A::kLibName, Bin().i(-1).bytes()}})})},
        {"unterminated string", Bin().i(1).raw("abc").bytes()},
        {"negative string count", Bin().i(-1).bytes()},
        {"zero pix", OneSymbol({"s"}, {shape}, 0)},
        {"symbol length past the end", Bin().i(1).s("s").f(1).i(1).i(1).i(1000).i(0).bytes()},
        {"negative symbol length", Bin().i(1).s("s").f(1).i(1).i(1).i(-8).bytes()},
        {"symbol length shorter than its content",
         Bin().i(1).s("s").f(1).i(1).i(1).i(4).i(1).i(2).i(30).i(0).bytes()},
        {"element length past the end",
         OneSymbol({"s"}, {Bin().i(1 << A::kType).i(0).i(1 << 20).i(3).bytes()})},
        {"attributes longer than the element",
         OneSymbol({"s"}, {Bin().i(1 << A::kPosition).i(0).i(4).f(1).f(2).bytes()})},
        {"negative symbol count", Bin().i(0).f(1).i(-5).bytes()},
        {"huge symbol count", Bin().i(0).f(1).i(2000000000).bytes()},
        {"negative layer count", Bin().i(1).s("s").f(1).i(1).i(1).i(16).i(1).i(2).i(30).i(-1).bytes()},
        {"negative frame count", Bin().i(1).s("s").f(1).i(1).i(1).i(16).i(1).i(-2).i(30).i(0).bytes()},
        {"huge frame rate", Bin().i(1).s("s").f(1).i(1).i(1).i(16).i(1).i(2).i(1 << 30).i(0).bytes()},
        {"non-finite number", OneSymbol({"s"}, {ElementBlock({{A::kType, Bin().i(3).bytes()},
                                                              {A::kAlpha, Bin().i(0x7f800000).bytes()}})})},
        {"bytes after the last symbol", OneSymbol({"s"}, {}) + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture made inside the loop keeps the panic line of one case from satisfying the
        // next.
        testenv::LogCapture log;
        EXPECT_FALSE(Read(c.bytes));
        EXPECT_TRUE(log.contains("PANIC PANIC"));
        // The last case parses its symbol completely before the stray byte is found, so this also
        // shows that symbols wait for the whole file to pass before they are cached.
        EXPECT_EQ(Cached("s"), nullptr);
    }
}

TEST_F(KorvathTest, TheCacheReadsBinaryFilesWhenSwitched) {
    // The switch has to be set before the symbol is first requested, since that request loads the
    // file. It is static, and the fixture's ResetLibrary puts it back to false for the next test.
    QzMovieClipInfoLib::setIsUseBinary(true);
    testenv::LogCapture log;
    QzMovieClipSymbolInfo* s = QzMovieClipInfoLib::instance()->getOneSymbolInfo("hero_idle");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frameCount, 10);
    // Both readers give hero_idle the same frame count, so this log line is what proves that the
    // binary file was the one read.
    EXPECT_TRUE(log.contains("dlog: QzMovieclipInitFromBinary acceptOneFile asset/anim/hero.bobj"));
}

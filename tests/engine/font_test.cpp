// Text metrics against FreeType itself: Chinese characters from the fallback face, font collections, kerning,
// a missing fallback face, lines wrapped where the line-breaking rules allow, and measures kept per size.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "support/TestEnv.h"

namespace {

// One face read with FreeType directly from the built data, for the expected widths.
class Reference {
public:
    // A file that cannot be opened leaves the face null, which ok() reports. The other accessors
    // use the face unchecked, so test ok() first. Index 0 picks the first face of a collection,
    // and a width of 0 means the same as the height.
    Reference(const std::string& file, int pixels) {
        FT_Init_FreeType(&m_lib);
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
        if (FT_New_Face(m_lib, path.c_str(), 0, &m_face) != 0) m_face = nullptr;
        if (m_face) FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixels));
    }
    ~Reference() {
        // The face goes first because it belongs to the library, which is shut down after it.
        if (m_face) FT_Done_Face(m_face);
        FT_Done_FreeType(m_lib);
    }
    bool ok() const { return m_face != nullptr; }
    // FreeType returns glyph index 0 for a character the font does not map.
    bool has(uint32_t cp) const { return FT_Get_Char_Index(m_face, cp) != 0; }
    float advance(uint32_t cp) const {
        FT_Load_Char(m_face, cp, FT_LOAD_DEFAULT);
        // FreeType gives advances in 1/64 pixel, so 832 stands for 13 pixels. The glyph slot is
        // shared by the face and overwritten by each load, so the value is read at once.
        return float(m_face->glyph->advance.x) / 64;
    }
    float kerning(uint32_t left, uint32_t right) const {
        // Starts at zero so that a failed lookup adds no kerning.
        FT_Vector k{0, 0};
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, left), FT_Get_Char_Index(m_face, right),
                       FT_KERNING_DEFAULT, &k);
        return float(k.x) / 64;
    }
    bool hasKerning() const { return FT_HAS_KERNING(m_face); }
    float lineHeight() const { return float(m_face->size->metrics.height) / 64; }

private:
    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
};

const char kGameFont[] = "Arial";  // any name that is no font file: the shipped font

// Decodes UTF-8 and expects it well formed, since continuation bytes are not checked. The lead
// byte gives the length and its low bits, and each further byte adds six. For E6 94 BB the length
// is 3, the lead gives 6, then 0x194, then 0x653B.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift drops the length marker from the lead byte: three bytes give the mask 0x0F.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The width of one line read from FreeType directly: each character from the shipped font or, when it lacks
// it, from the fallback face, with the kerning of neighbours from the same face.
class LineWidth {
public:
    explicit LineWidth(int size)
        : m_latin(engine::Font::kDefaultFontFile, size), m_cjk(engine::Font::kFallbackFontFile, size) {}
    bool ok() const { return m_latin.ok() && m_cjk.ok(); }
    // The shipped font alone sets the line height, even for lines whose characters come from the
    // fallback face.
    float lineHeight() const { return m_latin.lineHeight(); }
    float operator()(const std::string& line) const {
        float width = 0;
        // No face has this number, so the first character is never kerned.
        int previousFace = -1;
        uint32_t previous = 0;
        for (uint32_t cp : CodePoints(line)) {
            // A character that neither face has also goes to the fallback face and counts as its
            // missing-glyph box.
            const int face = m_latin.has(cp) ? 0 : 1;
            const Reference& r = face == 0 ? m_latin : m_cjk;
            width += r.advance(cp);
            // Kerning tables know only the glyphs of their own font, so a pair that spans the two
            // faces gets none.
            if (face == previousFace) width += r.kerning(previous, cp);
            previousFace = face;
            previous = cp;
        }
        return width;
    }

private:
    Reference m_latin, m_cjk;
};

class FontTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Measures from an earlier test would hide what this one wants to see, such as a fallback
        // face that is no longer found. Clearing again in TearDown keeps this test's results from
        // the next.
        engine::Font::ClearCache();
    }
    void TearDown() override {
        engine::Font::ClearCache();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(FontTest, MixedLatinAndChineseTakeEachCharacterFromTheFaceThatHasIt) {
    const int size = 24;
    Reference latin(engine::Font::kDefaultFontFile, size), cjk(engine::Font::kFallbackFontFile, size);
    ASSERT_TRUE(latin.ok());
    ASSERT_TRUE(cjk.ok());
    // "HP 攻击力提升 +5%": Latin from the shipped font, the five Chinese characters from the fallback face.
    const std::vector<uint32_t> text = {'H',    'P',    ' ', 0x653B, 0x51FB, 0x529B,
                                        0x63D0, 0x5347, ' ', '+',    '5',    '%'};
    float expected = 0;
    for (uint32_t cp : text) {
        const bool own = latin.has(cp);
        if (!own) {
            EXPECT_TRUE(cjk.has(cp)) << cp;
        }
        expected += own ? latin.advance(cp) : cjk.advance(cp);
    }
    // Adds the kerning of neighbours that both come from the shipped font. Pairs with a blank are
    // left out and have to fit in the tolerance of one pixel.
    expected += latin.kerning('H', 'P') + latin.kerning('+', '5') + latin.kerning('5', '%');

    const engine::Size mixed = engine::Font::Measure("HP 攻击力提升 +5%", kGameFont, size);
    EXPECT_NEAR(mixed.width, expected, 1);
    // Each of the five ideographs is as wide as the font size: 5 * 24 = 120.
    EXPECT_NEAR(engine::Font::Measure("攻击力提升", kGameFont, size).width, 120, 1);
    // Both texts have two lines, so equal heights show that characters from the fallback face do
    // not make a line taller.
    EXPECT_EQ(engine::Font::Measure("通信失败，请重试!\n攻击", kGameFont, size).height,
              engine::Font::Measure("Ab\nAb", kGameFont, size).height);

    engine::LabelTTF* label = engine::LabelTTF::create("攻击力提升", kGameFont, float(size));
    EXPECT_NEAR(label->getContentSize().width, 120, 1);
}

TEST_F(FontTest, KerningPairsComeFromTheFont) {
    Reference latin(engine::Font::kDefaultFontFile, 32);
    ASSERT_TRUE(latin.ok());
    ASSERT_TRUE(latin.hasKerning());
    // Without a negative A-V pair the width check below would pass even if kerning were ignored.
    ASSERT_LT(latin.kerning('A', 'V'), 0);
    EXPECT_NEAR(engine::Font::Measure("AV", kGameFont, 32).width,
                latin.advance('A') + latin.advance('V') + latin.kerning('A', 'V'), 1);
    EXPECT_NEAR(engine::Font::Measure("AVAVA Ta Yo", kGameFont, 32).width, 221, 1);
    // No pair across a line break.
    EXPECT_NEAR(engine::Font::Measure("A\nV", kGameFont, 32).width, latin.advance('A'), 1);
}

TEST_F(FontTest, AFontCollectionIsAFontFile) {
    EXPECT_EQ(engine::Font::FileForName("fonts/wqy-microhei.ttc"), "fonts/wqy-microhei.ttc");
    EXPECT_EQ(engine::Font::FileForName("fonts/other.ttf"), "fonts/other.ttf");
    // A name without a font file ending falls back to the shipped font, while the two file names
    // above come back unchanged.
    EXPECT_EQ(engine::Font::FileForName("Helvetica"), engine::Font::kDefaultFontFile);
    ASSERT_TRUE(engine::Font::IsMeasuredWithFont(engine::Font::kFallbackFontFile));
    Reference cjk(engine::Font::kFallbackFontFile, 20);
    // With the collection itself named as the font, the Latin letters come from it too, not from
    // the shipped font.
    EXPECT_NEAR(
        engine::Font::Measure("Hi 攻击", engine::Font::kFallbackFontFile, 20).width,
        cjk.advance('H') + cjk.advance('i') + cjk.advance(' ') + cjk.advance(0x653B) + cjk.advance(0x51FB),
        1);
}

TEST_F(FontTest, WithoutTheFallbackFaceChineseMeasuresAsTheFontsBoxes) {
    testenv::TempDir root;
    std::string bytes;
    // The shipped font is read while the normal resource roots still apply; after the switch below
    // only the temporary root is searched, and it holds this one font.
    ASSERT_TRUE(engine::FileUtils::getInstance().getFileData(engine::Font::kDefaultFontFile, bytes));
    // The folder name is appended directly, so root.path() has to end with a slash.
    ASSERT_EQ(system(("mkdir -p " + root.path() + "fonts").c_str()), 0);
    ASSERT_TRUE(testenv::WriteFile(root.path() + engine::Font::kDefaultFontFile, bytes));
    Reference latin(engine::Font::kDefaultFontFile, 24);
    engine::FileUtils::getInstance().setResourceRoots({root.path()});

    testenv::LogCapture log;
    // The shipped font lacks these characters, so FreeType loads glyph 0, the box, and its advance
    // counts five times. The log capture is opened before this call because it is the first to
    // need the fallback face.
    EXPECT_NEAR(engine::Font::Measure("攻击力提升", kGameFont, 24).width, 5 * latin.advance(0x653B), 1);
    EXPECT_TRUE(log.contains(engine::Font::kFallbackFontFile));
    EXPECT_NEAR(engine::Font::Measure("AV", kGameFont, 24).width,
                latin.advance('A') + latin.advance('V') + latin.kerning('A', 'V'), 1);
}

TEST_F(FontTest, LinesWrapWhereTheLineBreakingRulesAllow) {
    // Ideographs are 20 wide at size 20, so a width of 50 takes two per line. Break rules can
    // shorten a line further: in "攻击，提升。" at 40, "攻击" would fit, but the comma may not start a
    // line, so 击 moves down with it and the cut is "攻" and "击，".
    const struct {
        const char* name;
        const char* text;
        int size;
        float wrapWidth;
        std::vector<std::string> lines;  // as they must be cut, blanks at the cut included
    } cases[] = {
        {"ideographs", "攻击力提升", 20, 50, {"攻击", "力提", "升"}},
        {"a skill text; the comma stays with the ideograph before it",
         "对敌方全体造成攻击力百分之一百五十的伤害，并有一定几率使目标眩晕一回合",
         20,
         200,
         {"对敌方全体造成攻击力", "百分之一百五十的伤", "害，并有一定几率使目", "标眩晕一回合"}},
        {"a full line ending in a comma",
         "通信失败，请重试!通信失败，请重试!",
         20,
         100,
         {"通信失败，", "请重试!通", "信失败，请", "重试!"}},
        {"no closing mark starts a line", "攻击，提升。", 20, 40, {"攻", "击，", "提", "升。"}},
        {"no opening mark ends a line", "攻击「提升」", 20, 60, {"攻击", "「提", "升」"}},
        {"kana, the small kana kept with the one before",
         "きょうはいい天気",
         20,
         20,
         {"きょ", "う", "は", "い", "い", "天", "気"}},
        {"mixed, Latin words kept whole", "使用Skill攻击 enemy", 20, 70, {"使用", "Skill攻", "击 ", "enemy"}},
        {"narrower than one glyph", "攻击力", 20, 10, {"攻", "击", "力"}},
        {"Latin words, the blank at each cut not counted",
         "aaaa bbbb cccc",
         18,
         45,
         {"aaaa ", "bbbb ", "cccc"}},
        {"a line end and then wrapping", "攻击\n力提升", 20, 40, {"攻击", "力提", "升"}},
        {"wide enough: one line", "攻击力提升", 20, 100, {"攻击力提升"}},
        {"blanks at the end of a boxed text", "攻击力   ", 20, 65, {"攻击力   "}},
        {"blanks at the end of the last line", "攻击力提升   ", 20, 50, {"攻击", "力提", "升   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineWidth width(c.size);
        ASSERT_TRUE(width.ok());
        float widest = 0;
        // Works on a copy of each line, because blanks at a cut or at the end of the text do not
        // count towards the width: "攻击力   " stays one line in 65 although its blanks reach past
        // that.
        for (std::string line : c.lines) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            widest = std::max(widest, width(line));
        }
        // The cuts show only through the measured size: the width gives the widest line and the
        // height gives the number of lines.
        const engine::Size measured = engine::Font::Measure(c.text, kGameFont, float(c.size), c.wrapWidth);
        EXPECT_NEAR(measured.width, widest, 1);
        EXPECT_NEAR(measured.height, width.lineHeight() * float(c.lines.size()), 1);
    }
}

TEST_F(FontTest, MeasuresKeptPerSizeAreTheFontsOwn) {
    const char* const texts[] = {"AVAVA Ta Yo", "对敌方全体造成攻击力百分之一百五十的伤害",
                                 "HP 攻击力提升 +5%", "通信失败，请重试!"};
    // Size 18 comes back after 32 and 20, so a cache that mixed up sizes would return a wrong
    // width within the first pass.
    const int sizes[] = {18, 32, 20, 18};
    for (int pass = 0; pass < 2; ++pass) {  // the first pass fills the cache, the second reads it
        for (int size : sizes) {
            const LineWidth width(size);
            ASSERT_TRUE(width.ok());
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
                // The expected width is computed anew from FreeType on both passes, so a cached
                // value is never compared with itself.
                EXPECT_NEAR(engine::Font::Measure(text, kGameFont, float(size)).width, width(text), 1);
                EXPECT_NEAR(engine::Font::Measure(text, kGameFont, float(size)).height, width.lineHeight(),
                            1);
            }
        }
    }
}

// Text metrics against FreeType itself: Chinese characters from the fallback face, font collections, kerning,
// and a missing fallback face.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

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
    Reference(const std::string& file, int pixels) {
        FT_Init_FreeType(&m_lib);
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
        if (FT_New_Face(m_lib, path.c_str(), 0, &m_face) != 0) m_face = nullptr;
        if (m_face) FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixels));
    }
    ~Reference() {
        if (m_face) FT_Done_Face(m_face);
        FT_Done_FreeType(m_lib);
    }
    bool ok() const { return m_face != nullptr; }
    bool has(uint32_t cp) const { return FT_Get_Char_Index(m_face, cp) != 0; }
    float advance(uint32_t cp) const {
        FT_Load_Char(m_face, cp, FT_LOAD_DEFAULT);
        return float(m_face->glyph->advance.x) / 64;
    }
    float kerning(uint32_t left, uint32_t right) const {
        FT_Vector k{0, 0};
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, left), FT_Get_Char_Index(m_face, right),
                       FT_KERNING_DEFAULT, &k);
        return float(k.x) / 64;
    }
    bool hasKerning() const { return FT_HAS_KERNING(m_face); }

private:
    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
};

const char kGameFont[] = "Arial";  // any name that is no font file: the shipped font

class FontTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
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
    expected += latin.kerning('H', 'P') + latin.kerning('+', '5') + latin.kerning('5', '%');

    const engine::Size mixed = engine::Font::Measure("HP 攻击力提升 +5%", kGameFont, size);
    EXPECT_NEAR(mixed.width, expected, 1);
    EXPECT_NEAR(engine::Font::Measure("攻击力提升", kGameFont, size).width, 120, 1);
    EXPECT_EQ(engine::Font::Measure("通信失败，请重试!\n攻击", kGameFont, size).height,
              engine::Font::Measure("Ab\nAb", kGameFont, size).height);

    engine::LabelTTF* label = engine::LabelTTF::create("攻击力提升", kGameFont, float(size));
    EXPECT_NEAR(label->getContentSize().width, 120, 1);
}

TEST_F(FontTest, KerningPairsComeFromTheFont) {
    Reference latin(engine::Font::kDefaultFontFile, 32);
    ASSERT_TRUE(latin.ok());
    ASSERT_TRUE(latin.hasKerning());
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
    EXPECT_EQ(engine::Font::FileForName("Helvetica"), engine::Font::kDefaultFontFile);
    ASSERT_TRUE(engine::Font::IsMeasuredWithFont(engine::Font::kFallbackFontFile));
    Reference cjk(engine::Font::kFallbackFontFile, 20);
    EXPECT_NEAR(
        engine::Font::Measure("Hi 攻击", engine::Font::kFallbackFontFile, 20).width,
        cjk.advance('H') + cjk.advance('i') + cjk.advance(' ') + cjk.advance(0x653B) + cjk.advance(0x51FB),
        1);
}

TEST_F(FontTest, WithoutTheFallbackFaceChineseMeasuresAsTheFontsBoxes) {
    testenv::TempDir root;
    std::string bytes;
    ASSERT_TRUE(engine::FileUtils::getInstance().getFileData(engine::Font::kDefaultFontFile, bytes));
    ASSERT_EQ(system(("mkdir -p " + root.path() + "fonts").c_str()), 0);
    ASSERT_TRUE(testenv::WriteFile(root.path() + engine::Font::kDefaultFontFile, bytes));
    Reference latin(engine::Font::kDefaultFontFile, 24);
    engine::FileUtils::getInstance().setResourceRoots({root.path()});

    testenv::LogCapture log;
    EXPECT_NEAR(engine::Font::Measure("攻击力提升", kGameFont, 24).width, 5 * latin.advance(0x653B), 1);
    EXPECT_TRUE(log.contains(engine::Font::kFallbackFontFile));
    EXPECT_NEAR(engine::Font::Measure("AV", kGameFont, 24).width,
                latin.advance('A') + latin.advance('V') + latin.kerning('A', 'V'), 1);
}

/*
 * Builds the surroundings a widget test needs and draws its picture data on the spot. SetUp starts
 * from the plain engine fixture, empties the picture caches, writes a first frame index and runs a
 * new scene. AddAtlas then writes an atlas and its texture, adds the frames to m_index and loads
 * the whole index again. m_index stays an unclosed JSON object all along, so entries can be
 * appended at any time.
 */
#include "support/UiTest.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/QvoTimeUtil.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"

namespace uitest {

bool WritePng(const std::string& path, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so the cleanup for every failed call
    // below is here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One byte is one pixel at 8-bit grey, so a row is width bytes long, and the same row serves
    // for the full height.
    std::vector<png_byte> row(static_cast<size_t>(width), 128);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

void UiTest::SetUp() {
    EngineTest::SetUp();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    testenv::UseWindow(kWinW, kWinH);
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoots({m_data.path(), GAME_TEST_RESOURCES});
    WriteIndex();
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
    CCGameLayer::InitSence(m_scene);
    // These counters are static and would otherwise carry over from one test to the next.
    CCAnimeEx::s_tickCount = static_cast<float>(CCAnimeEx::s_fps);
    CCAnimeEx::s_AnimeCount = 0;
}

void UiTest::TearDown() {
    // The game layers let go of the scene before the base class resets the director.
    CCGameLayer::InitSence(nullptr);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    EngineTest::TearDown();
}

bool WriteAtlas(const std::string& folder, const std::string& atlas, const std::vector<FrameDef>& frames,
                std::string& index) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    // Frames stand side by side from x = 0. Sizes 10x20 and 30x5 give the rectangles
    // {{0,0},{10,20}} and {{10,0},{30,5}} and a 40x20 texture. With no frames the texture is 1x1,
    // since a PNG cannot have a zero side.
    float x = 0, maxH = 1;
    for (const auto& f : frames) {
        char rect[128];
        std::snprintf(rect, sizeof rect, "{{%g,0},{%g,%g}}", x, f.width, f.height);
        plist += "<key>" + f.name + "</key><dict><key>frame</key><string>" + rect +
                 "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceSize</key><string>{" +
                 std::to_string(int(f.width)) + "," + std::to_string(int(f.height)) + "}</string></dict>";
        char entry[256];
        std::snprintf(entry, sizeof entry, ", \"%s\": [%g, %g, \"%s.plist\", \"%s.png\"]", f.name.c_str(),
                      f.width, f.height, atlas.c_str(), atlas.c_str());
        index += entry;
        x += f.width;
        if (f.height > maxH) maxH = f.height;
    }
    plist +=
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
        "key><string>" +
        atlas + ".png</string></dict></dict></plist>\n";
    return testenv::WriteFile(folder + atlas + ".plist", plist) &&
           WritePng(folder + atlas + ".png", x > 0 ? int(x) : 1, int(maxH));
}

void UiTest::AddAtlas(const std::string& atlas, const std::vector<FrameDef>& frames) {
    ASSERT_TRUE(WriteAtlas(m_data.path(), atlas, frames, m_index));
    WriteIndex();
}

void UiTest::WriteIndex() {
    // The closing brace is added only to the written text, which leaves m_index open for the next
    // atlas.
    ASSERT_TRUE(testenv::WriteFile(m_data.path() + "asset.json", m_index + "}"));
    CCFrameEx::getInstance()->initLocalRes(m_data.path() + "asset.json");
}

void UiTest::Touch(int phase, float x, float y, int id) {
    // The director is given y measured from the top: GL y 100 in the 1136 high window becomes
    // 1036.
    engine::Director::getInstance().handleTouch(phase, id, x, kWinH - y);
}

namespace {
const int64_t* g_fakeWallMs = nullptr;
// Splits milliseconds into whole seconds and the rest in microseconds: 1500 gives 1 and 500000.
void FakeWall(int64_t* s, int64_t* us) {
    *s = *g_fakeWallMs / 1000;
    *us = (*g_fakeWallMs % 1000) * 1000;
}
}  // namespace

void UseFakeWall(const int64_t* ms) {
    // The pointer is set before the clock is installed, because FakeWall reads through it without
    // a check. The variable must live until the fixture's TearDown.
    g_fakeWallMs = ms;
    clock_seam::SetWall(FakeWall);
}

}  // namespace uitest

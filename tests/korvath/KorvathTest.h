// Shared set-up for the movie-clip library tests: the sample index files loaded into fresh caches, a running
// scene for clips to play in, and small builders for symbol files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/SpriteFrame.h"
#include "korvath/LoadInfoLib.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzStringIntDict.h"
#include "korvath/QzMovieclipInitFromJson.h"
#include "korvath/QzTextureInfoLib.h"
#include "korvath/movieclip/display/QzSimpleSprite.h"
#include "support/TestEnv.h"

namespace korvath_test {

class KorvathTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetLibrary();
        korvath::LoadInfoLib::loadInfoLib("asset/anim/animxml.index", "asset/anim/plist.index", "unused");
    }
    void TearDown() override {
        EngineTest::TearDown();  // ends the scene: every node goes before the records they point to
        ResetLibrary();
    }
    static void ResetLibrary() {
        korvath::QzMovieClipInfoLib::resetInstance();
        korvath::QzTextureInfoLib::resetInstance();
        korvath::QzMovieClipInfoLib::_isUseBinary = false;
        korvath::QzMovieClipInfoLib::jsonsmallconfig.clear();
        korvath::QzSimpleSprite::_isUseDepth = true;
        korvath::QzSimpleSprite::instanceNameStringToInt = nullptr;
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    // A running scene to put clips on stage.
    engine::Scene* Stage() {
        if (!m_scene) {
            m_scene = engine::Scene::create();
            engine::Director::getInstance().runWithScene(m_scene);
        }
        return m_scene;
    }
    // Reads JSON symbol text into the library's cache.
    static bool LoadJson(const std::string& text) {
        return korvath::QzMovieclipInitFromJson::acceptOneBuffer(text.data(), text.size(), "test.json",
                                                                 korvath::QzMovieClipInfoLib::instance());
    }
    engine::Scene* m_scene = nullptr;
};

// The reader tests: a cache of their own, made fresh for each file read.
class ReaderTest : public KorvathTest {
protected:
    // The cached symbol of that name, or null.
    const korvath::QzMovieClipSymbolInfo* Cached(const std::string& name) {
        int id = 0;
        return lib->getLibraryNames()->getInt(name, &id) && lib->isSymbolInfoExist(id)
                   ? lib->getOneSymbolInfo(id)
                   : nullptr;
    }
    std::unique_ptr<korvath::QzMovieClipInfoLib> lib;
};

// JSON builders: a symbol file from symbol bodies, layers, key frames and elements.
inline std::string File(const std::string& symbols) {
    return "{\"libItemDict\":{" + symbols + "}}";
}
inline std::string Numbered(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + ("\"" + std::to_string(i) + "\":" + items[i]);
    return "{" + out + "}";
}
inline std::string Symbol(const std::string& name, int frames, int rate,
                          const std::vector<std::string>& layers) {
    return "\"" + name + "\":{\"frameCount\":" + std::to_string(frames) +
           ",\"frameRate\":" + std::to_string(rate) + ",\"layerCount\":" + std::to_string(layers.size()) +
           ",\"layerDict\":" + Numbered(layers) + "}";
}
inline std::string Layer(int frames, const std::vector<std::string>& keyFrames) {
    return "{\"frameCount\":" + std::to_string(frames) +
           ",\"keyFrameCount\":" + std::to_string(keyFrames.size()) +
           ",\"keyFrameDict\":" + Numbered(keyFrames) + "}";
}
inline std::string KeyFrame(int start, const std::vector<std::string>& elements, int motionEnd = -1) {
    return "{\"startFrame\":" + std::to_string(start) +
           ",\"motionEndFrameIndex\":" + std::to_string(motionEnd) +
           ",\"elementNum\":" + std::to_string(elements.size()) + ",\"elementDict\":" + Numbered(elements) +
           "}";
}
// An element object; `extra` is a list of further members ("\"depth\":3,...").
inline std::string Element(int type, const std::string& libName, const std::string& extra = "") {
    return "{\"type\":" + std::to_string(type) + ",\"libName\":\"" + libName + "\",\"position\":\"{0,0}\"" +
           (extra.empty() ? "" : "," + extra) + "}";
}

// Little-endian byte writer for binary symbol files.
class Bin {
public:
    Bin& i(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) m_bytes.push_back(char((u >> (8 * k)) & 0xFF));
        return *this;
    }
    Bin& f(float v) {
        int32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return i(bits);
    }
    Bin& s(const std::string& text) {
        m_bytes += text;
        m_bytes.push_back('\0');
        return *this;
    }
    Bin& raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

}  // namespace korvath_test

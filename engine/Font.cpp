#include "engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

const char* const Font::kDefaultFontFile = "fonts/DejaVuSans-Bold.ttf";

namespace {

struct Face {
    std::string bytes;  // FreeType reads the face from memory it does not own
    FT_Face face = nullptr;
};

class Faces {
public:
    ~Faces() { clear(); }
    FT_Face get(const std::string& file) {
        auto it = m_faces.find(file);
        if (it != m_faces.end()) return it->second.face;
        Face& f = m_faces[file];
        if (!m_lib && FT_Init_FreeType(&m_lib) != 0) m_lib = nullptr;
        if (m_lib && FileUtils::getInstance().getFileData(file, f.bytes) && !f.bytes.empty()) {
            if (FT_New_Memory_Face(m_lib, reinterpret_cast<const FT_Byte*>(f.bytes.data()),
                                   static_cast<FT_Long>(f.bytes.size()), 0, &f.face) != 0)
                f.face = nullptr;
        }
        if (!f.face) log("-- Font: cannot read font \"%s\", estimating text sizes", file.c_str());
        return f.face;
    }
    void clear() {
        for (auto& kv : m_faces)
            if (kv.second.face) FT_Done_Face(kv.second.face);
        m_faces.clear();
    }

private:
    FT_Library m_lib = nullptr;
    std::map<std::string, Face> m_faces;
};

Faces& TheFaces() {
    static Faces faces;
    return faces;
}

// Decodes UTF-8; a malformed byte counts as one character.
std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

struct Metrics {
    FT_Face face;
    float size;
    float advance(uint32_t cp) const {
        if (!face) return size * Font::kEstimateAdvance;
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return 0;
        return static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    float lineHeight() const {
        if (!face) return size * Font::kEstimateLineHeight;
        return static_cast<float>(face->size->metrics.height) / 64.0f;
    }
};

}  // namespace

std::string Font::FileForName(const std::string& fontName) {
    const std::string ext = ".ttf";
    if (fontName.size() > ext.size() && fontName.compare(fontName.size() - ext.size(), ext.size(), ext) == 0)
        return fontName;
    return kDefaultFontFile;
}

bool Font::IsMeasuredWithFont(const std::string& fontName) {
    return TheFaces().get(FileForName(fontName)) != nullptr;
}

Size Font::Measure(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth) {
    if (fontSize <= 0) return Size();
    FT_Face face = TheFaces().get(FileForName(fontName));
    if (face) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(fontSize)));
    const Metrics m{face, fontSize};
    const std::vector<uint32_t> cps = Decode(text);
    float widest = 0, line = 0, word = 0;
    int lines = text.empty() ? 0 : 1;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            widest = std::max(widest, line + word);
            line = word = 0;
            ++lines;
            continue;
        }
        const float a = m.advance(cp);
        if (cp == ' ') {
            line += word + a;
            word = 0;
        } else {
            word += a;
        }
        if (wrapWidth > 0 && line + word > wrapWidth && line > 0) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
    }
    widest = std::max(widest, line + word);
    return Size(std::ceil(widest), std::ceil(m.lineHeight() * static_cast<float>(lines)));
}

void Font::ClearCache() {
    TheFaces().clear();
}

}  // namespace engine

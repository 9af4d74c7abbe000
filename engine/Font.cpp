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
const char* const Font::kFallbackFontFile = "fonts/wqy-microhei.ttc";

namespace {

const char kEstimating[] = "estimating text sizes";

struct Face {
    std::string bytes;  // FreeType reads the face from memory it does not own
    FT_Face face = nullptr;
};

class Faces {
public:
    ~Faces() { clear(); }
    // The face of a font file, read once; null (logged once with the given consequence) when unreadable.
    FT_Face get(const std::string& file, const char* withoutIt) {
        auto it = m_faces.find(file);
        if (it != m_faces.end()) return it->second.face;
        Face& f = m_faces[file];
        if (!m_lib && FT_Init_FreeType(&m_lib) != 0) m_lib = nullptr;
        // Face 0 of a collection (".ttc") is its first font; a plain font file is face 0 itself.
        if (m_lib && FileUtils::getInstance().getFileData(file, f.bytes) && !f.bytes.empty()) {
            if (FT_New_Memory_Face(m_lib, reinterpret_cast<const FT_Byte*>(f.bytes.data()),
                                   static_cast<FT_Long>(f.bytes.size()), 0, &f.face) != 0)
                f.face = nullptr;
        }
        if (!f.face) log("-- Font: cannot read font \"%s\", %s", file.c_str(), withoutIt);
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

// Advances of one text in one size: each character from the primary face, or from the fallback face when the
// primary lacks it, with the kerning of the face between neighbours drawn from the same face.
class Metrics {
public:
    Metrics(FT_Face primary, float size) : m_primary(primary), m_size(size) {
        if (m_primary) FT_Set_Pixel_Sizes(m_primary, 0, PixelSize());
    }
    float advance(uint32_t cp) {
        if (!m_primary) return m_size * Font::kEstimateAdvance;
        Glyph g{m_primary, FT_Get_Char_Index(m_primary, cp)};
        if (g.index == 0) {
            if (FT_Face fallback = Fallback()) {
                const FT_UInt index = FT_Get_Char_Index(fallback, cp);
                if (index != 0) g = Glyph{fallback, index};
            }
        }
        float a = 0;
        if (FT_Load_Glyph(g.face, g.index, FT_LOAD_DEFAULT) == 0)
            a = static_cast<float>(g.face->glyph->advance.x) / 64.0f;
        FT_Vector kern{0, 0};
        if (m_previous.face == g.face && m_previous.index != 0 && g.index != 0 && FT_HAS_KERNING(g.face) &&
            FT_Get_Kerning(g.face, m_previous.index, g.index, FT_KERNING_DEFAULT, &kern) == 0)
            a += static_cast<float>(kern.x) / 64.0f;
        m_previous = g;
        return a;
    }
    void newLine() { m_previous = Glyph{}; }  // no kerning across a line break
    float lineHeight() const {
        if (!m_primary) return m_size * Font::kEstimateLineHeight;
        return static_cast<float>(m_primary->size->metrics.height) / 64.0f;
    }

private:
    struct Glyph {
        FT_Face face = nullptr;
        FT_UInt index = 0;
    };
    FT_UInt PixelSize() const { return static_cast<FT_UInt>(std::lround(m_size)); }
    FT_Face Fallback() {
        if (!m_fallbackSized) {
            m_fallback =
                TheFaces().get(Font::kFallbackFontFile, "characters the font lacks are measured as boxes");
            if (m_fallback) FT_Set_Pixel_Sizes(m_fallback, 0, PixelSize());
            m_fallbackSized = true;
        }
        return m_fallback;
    }
    FT_Face m_primary;
    float m_size;
    FT_Face m_fallback = nullptr;
    bool m_fallbackSized = false;
    Glyph m_previous;
};

}  // namespace

std::string Font::FileForName(const std::string& fontName) {
    for (const std::string ext : {".ttf", ".ttc"}) {
        if (fontName.size() > ext.size() &&
            fontName.compare(fontName.size() - ext.size(), ext.size(), ext) == 0)
            return fontName;
    }
    return kDefaultFontFile;
}

bool Font::IsMeasuredWithFont(const std::string& fontName) {
    return TheFaces().get(FileForName(fontName), kEstimating) != nullptr;
}

Size Font::Measure(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth) {
    if (fontSize <= 0) return Size();
    Metrics m(TheFaces().get(FileForName(fontName), kEstimating), fontSize);
    const std::vector<uint32_t> cps = Decode(text);
    float widest = 0, line = 0, word = 0;
    int lines = text.empty() ? 0 : 1;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            widest = std::max(widest, line + word);
            line = word = 0;
            ++lines;
            m.newLine();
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

#include "engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

const char* const Font::kDefaultFontFile = "fonts/DejaVuSans-Bold.ttf";
const char* const Font::kFallbackFontFile = "fonts/wqy-microhei.ttc";

namespace {

const char kEstimating[] = "estimating text sizes";
const char kLineBreakLocale[] = "zh";  // the game's texts are Chinese first

struct Face;

struct Glyph {
    Face* face = nullptr;
    FT_UInt index = 0;
};

// One face and what has been measured with it. Advances, kerning and line heights are read from FreeType
// once per pixel size and kept: loading a hinted glyph is most of the cost of measuring a label.
struct Face {
    std::string bytes;  // FreeType reads the face from memory it does not own
    FT_Face face = nullptr;
    FT_UInt pixels = ~0u;                           // the size last set on the face (none yet)
    std::unordered_map<uint32_t, Glyph> glyphs;     // character -> glyph, here or in the fallback face
    std::unordered_map<uint64_t, FT_Pos> advances;  // (pixels, glyph) -> advance in 1/64 px
    std::unordered_map<uint64_t, FT_Pos> kerning;   // (pixels, left glyph, right glyph) -> 1/64 px
    std::unordered_map<FT_UInt, FT_Pos> lineHeights;

    void size(FT_UInt px) {
        if (pixels == px) return;
        FT_Set_Pixel_Sizes(face, 0, px);
        pixels = px;
    }
    FT_Pos advance(FT_UInt px, FT_UInt index) {
        const uint64_t key = (uint64_t(px) << 32) | index;
        auto it = advances.find(key);
        if (it != advances.end()) return it->second;
        size(px);
        const FT_Pos a = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 ? face->glyph->advance.x : 0;
        advances.emplace(key, a);
        return a;
    }
    // TrueType glyph indices fit in 16 bits, so one key holds the size and both glyphs.
    FT_Pos kern(FT_UInt px, FT_UInt left, FT_UInt right) {
        if (!FT_HAS_KERNING(face) || left == 0 || right == 0) return 0;
        const uint64_t key = (uint64_t(px) << 32) | (uint64_t(left & 0xFFFF) << 16) | (right & 0xFFFF);
        auto it = kerning.find(key);
        if (it != kerning.end()) return it->second;
        size(px);
        FT_Vector k{0, 0};
        const FT_Pos value = FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &k) == 0 ? k.x : 0;
        kerning.emplace(key, value);
        return value;
    }
    FT_Pos lineHeight(FT_UInt px) {
        auto it = lineHeights.find(px);
        if (it != lineHeights.end()) return it->second;
        size(px);
        const FT_Pos h = face->size->metrics.height;
        lineHeights.emplace(px, h);
        return h;
    }
};

class Faces {
public:
    ~Faces() { clear(); }
    // The face of a font file, read once; null (logged once with the given consequence) when unreadable.
    Face* get(const std::string& file, const char* withoutIt) {
        auto it = m_faces.find(file);
        if (it != m_faces.end()) return it->second.face ? &it->second : nullptr;
        Face& f = m_faces[file];
        if (!m_lib && FT_Init_FreeType(&m_lib) != 0) m_lib = nullptr;
        // Face 0 of a collection (".ttc") is its first font; a plain font file is face 0 itself.
        if (m_lib && FileUtils::getInstance().getFileData(file, f.bytes) && !f.bytes.empty()) {
            if (FT_New_Memory_Face(m_lib, reinterpret_cast<const FT_Byte*>(f.bytes.data()),
                                   static_cast<FT_Long>(f.bytes.size()), 0, &f.face) != 0)
                f.face = nullptr;
        }
        if (!f.face) log("-- Font: cannot read font \"%s\", %s", file.c_str(), withoutIt);
        return f.face ? &f : nullptr;
    }
    void clear() {
        for (auto& kv : m_faces)
            if (kv.second.face) FT_Done_Face(kv.second.face);
        m_faces.clear();
    }

private:
    FT_Library m_lib = nullptr;
    std::map<std::string, Face> m_faces;  // a map: faces keep their address while others are added
};

Faces& TheFaces() {
    static Faces faces;
    return faces;
}

// The line-break opportunities of the Unicode rules, from ICU; one iterator is opened once and reused.
class LineBreaks {
public:
    ~LineBreaks() {
        if (m_iterator) ubrk_close(m_iterator);
    }
    // Byte offsets in the UTF-8 text where a line may start, in increasing order, the text's end last; only
    // the end when the rules cannot be had.
    std::vector<size_t> of(const char* text, size_t length) {
        std::vector<size_t> out;
        UErrorCode status = U_ZERO_ERROR;
        if (!m_iterator && !m_failed) {
            m_iterator = ubrk_open(UBRK_LINE, kLineBreakLocale, nullptr, 0, &status);
            if (U_FAILURE(status)) {
                log("-- Font: no line-break rules (%s), text wraps only at line ends", u_errorName(status));
                m_iterator = nullptr;
                m_failed = true;
            }
        }
        if (m_iterator) {
            status = U_ZERO_ERROR;
            UText* utext = utext_openUTF8(nullptr, text, static_cast<int64_t>(length), &status);
            if (U_SUCCESS(status)) ubrk_setUText(m_iterator, utext, &status);
            if (U_SUCCESS(status)) {
                for (int32_t at = ubrk_following(m_iterator, 0); at != UBRK_DONE; at = ubrk_next(m_iterator))
                    out.push_back(size_t(at));
            }
            utext_close(utext);
        }
        if (out.empty() || out.back() != length) out.push_back(length);
        return out;
    }

private:
    UBreakIterator* m_iterator = nullptr;
    bool m_failed = false;
};

LineBreaks& TheLineBreaks() {
    static LineBreaks breaks;
    return breaks;
}

// A text decoded from UTF-8 with the byte offset of each character; a malformed byte counts as one character.
struct Decoded {
    std::vector<uint32_t> cps;
    std::vector<size_t> offsets;
};

Decoded Decode(const std::string& s) {
    Decoded out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.cps.push_back(cp);
        out.offsets.push_back(i);
        i += len;
    }
    return out;
}

bool IsBlank(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;  // nothing drawn: not part of a line's width at its end
}

// Advances in one size: each character from the primary face, or from the fallback face when the primary
// lacks it, with the kerning of the face between neighbours drawn from the same face.
class Metrics {
public:
    Metrics(Face* primary, float size)
        : m_primary(primary), m_size(size), m_pixels(static_cast<FT_UInt>(std::lround(size))) {}
    // The advance of the character, and its kerning with the previous one (0 after newLine).
    void measure(uint32_t cp, double& advance, double& kerning) {
        kerning = 0;
        if (!m_primary) {
            advance = m_size * Font::kEstimateAdvance;
            return;
        }
        const Glyph g = glyphOf(cp);
        advance = double(g.face->advance(m_pixels, g.index)) / 64;
        if (m_previous.face == g.face)
            kerning = double(g.face->kern(m_pixels, m_previous.index, g.index)) / 64;
        m_previous = g;
    }
    void newLine() { m_previous = Glyph{}; }  // no kerning across a line break
    float lineHeight() const {
        if (!m_primary) return m_size * Font::kEstimateLineHeight;
        return static_cast<float>(m_primary->lineHeight(m_pixels)) / 64.0f;
    }

private:
    Glyph glyphOf(uint32_t cp) {
        auto it = m_primary->glyphs.find(cp);
        if (it != m_primary->glyphs.end()) return it->second;
        Glyph g{m_primary, FT_Get_Char_Index(m_primary->face, cp)};
        if (g.index == 0) {
            if (Face* fallback = Fallback()) {
                const FT_UInt index = FT_Get_Char_Index(fallback->face, cp);
                if (index != 0) g = Glyph{fallback, index};
            }
        }
        m_primary->glyphs.emplace(cp, g);
        return g;
    }
    Face* Fallback() {
        if (!m_fallbackLooked) {
            m_fallback =
                TheFaces().get(Font::kFallbackFontFile, "characters the font lacks are measured as boxes");
            m_fallbackLooked = true;
        }
        return m_fallback;
    }
    Face* m_primary;
    float m_size;
    FT_UInt m_pixels;
    Face* m_fallback = nullptr;
    bool m_fallbackLooked = false;
    Glyph m_previous;
};

// One paragraph (a text between line ends) measured character by character: at[i] is the width of its first
// i characters, kerning included, so any run of it is measured in constant time.
class Paragraph {
public:
    Paragraph(const Decoded& text, size_t begin, size_t end, Metrics& m) : m_text(text), m_begin(begin) {
        m.newLine();
        m_at.reserve(end - begin + 1);
        m_kerning.reserve(end - begin);
        m_at.push_back(0);
        for (size_t i = begin; i < end; ++i) {
            double advance = 0, kerning = 0;
            m.measure(text.cps[i], advance, kerning);
            m_at.push_back(m_at.back() + kerning + advance);
            m_kerning.push_back(kerning);
        }
    }
    size_t size() const { return m_kerning.size(); }
    double width() const { return m_at.back(); }
    // The run [from, to): no kerning with the character before it, which ends the line above.
    double width(size_t from, size_t to) const {
        return to > from ? m_at[to] - m_at[from] - m_kerning[from] : 0;
    }
    // The run without the blanks at its end.
    double visibleWidth(size_t from, size_t to) const {
        while (to > from && IsBlank(m_text.cps[m_begin + to - 1])) --to;
        return width(from, to);
    }
    // Widest line and line count when the paragraph is filled line by line up to the wrap width, breaking
    // only where the line-break rules allow. A line holds at least one piece between two break places, even
    // when that is wider than the wrap width; the blanks at a line's end do not count in its width.
    void wrap(const std::string& bytes, double wrapWidth, double& widest, int& lines) const {
        if (size() == 0 || visibleWidth(0, size()) <= wrapWidth) {
            widest = std::max(widest, visibleWidth(0, size()));
            return;
        }
        const size_t first = m_text.offsets[m_begin];
        const size_t last =
            m_begin + size() < m_text.offsets.size() ? m_text.offsets[m_begin + size()] : bytes.size();
        std::vector<size_t> places = TheLineBreaks().of(bytes.data() + first, last - first);
        size_t lineStart = 0, lineEnd = 0, next = 0;
        for (size_t place : places) {
            // The character where the break place falls; ICU and the decoder may read a malformed byte apart.
            while (next < size() && m_text.offsets[m_begin + next] - first < place) ++next;
            if (next <= lineEnd) continue;
            if (lineEnd > lineStart && visibleWidth(lineStart, next) > wrapWidth &&
                visibleWidth(lineStart, lineEnd) > 0) {
                widest = std::max(widest, visibleWidth(lineStart, lineEnd));
                ++lines;
                lineStart = lineEnd;
            }
            lineEnd = next;
        }
        widest = std::max(widest, visibleWidth(lineStart, size()));
    }

private:
    const Decoded& m_text;
    size_t m_begin;
    std::vector<double> m_at;
    std::vector<double> m_kerning;  // of each character with the one before it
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
    const Decoded decoded = Decode(text);
    double widest = 0;
    int lines = 0;
    for (size_t begin = 0; begin <= decoded.cps.size() && !text.empty();) {
        size_t end = begin;
        while (end < decoded.cps.size() && decoded.cps[end] != '\n') ++end;
        const Paragraph p(decoded, begin, end, m);
        ++lines;
        if (wrapWidth > 0)
            p.wrap(text, wrapWidth, widest, lines);
        else
            widest = std::max(widest, p.width());
        begin = end + 1;
    }
    return Size(std::ceil(float(widest)), std::ceil(m.lineHeight() * static_cast<float>(lines)));
}

void Font::ClearCache() {
    TheFaces().clear();
}

}  // namespace engine

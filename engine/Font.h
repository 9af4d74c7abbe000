// Text metrics. A font name maps to a TrueType file or collection (the game's font names map to the font
// shipped with the data); sizes are measured with FreeType, with the font's kerning, and characters the font
// lacks (the Chinese texts) come from a fallback face shipped beside it. Advances and kerning are read once
// per face, pixel size and glyph. Without a readable font file a fixed-advance estimate is used.
#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Font {
public:
    static constexpr float kEstimateAdvance = 0.5f;     // of the font size, per character
    static constexpr float kEstimateLineHeight = 1.2f;  // of the font size
    static const char* const kDefaultFontFile;          // the font shipped with the data
    static const char* const kFallbackFontFile;         // for characters the font lacks (CJK)

    // The font file for a font name: a name ending in ".ttf" or ".ttc" is a file itself (the first font of a
    // collection is used), anything else the shipped font.
    static std::string FileForName(const std::string& fontName);
    // Size of the text in the font, lines split at '\n' and, with a wrap width above 0, wrapped where the
    // Unicode line-breaking rules allow (between ideographs, after spaces; never before closing punctuation).
    // With a wrap width, a line's width is that of its visible glyphs: blanks at its end do not count.
    static Size Measure(const std::string& text, const std::string& fontName, float fontSize,
                        float wrapWidth = 0);
    static bool IsMeasuredWithFont(const std::string& fontName);  // false when the estimate is used
    static void ClearCache();
};

}  // namespace engine

// Text labels: a TrueType label measured with FreeType (its texture has the laid-out size) and a char-map
// label whose characters are equal cells of one picture.
#pragma once
#include <map>
#include <string>

#include "engine/Sprite.h"

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h = TextHAlignment::Center,
                            TextVAlignment v = TextVAlignment::Top);
    ~LabelTTF() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& box);  // (0, 0): the text's own size
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a) { m_hAlign = a; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a) { m_vAlign = a; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    const Size& getTextSize() const { return m_textSize; }  // the measured text, before the box

protected:
    LabelTTF();

private:
    void update();
    std::string m_text, m_fontName;
    float m_fontSize = 0;
    Size m_dimensions, m_textSize;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Texture2D* m_ownTexture = nullptr;
};

class LabelAtlas : public Node {
public:
    // The picture is found like any texture; a missing picture is the texture cache's placeholder.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startChar);
    ~LabelAtlas() override;
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture; }
    unsigned getItemWidth() const { return m_itemWidth; }
    unsigned getItemHeight() const { return m_itemHeight; }
    unsigned getStartChar() const { return m_startChar; }
    // Cell index of a character in the picture, counted left to right, top to bottom; -1 outside the map.
    int cellOf(unsigned char c) const;

private:
    LabelAtlas() = default;
    std::string m_text;
    Texture2D* m_texture = nullptr;
    unsigned m_itemWidth = 0, m_itemHeight = 0, m_startChar = 0;
};

// A bitmap-font label: the ".fnt" text file gives each character's advance and the line height.
class LabelBMFont : public Node {
public:
    // A missing or unreadable font file is logged; the label then measures 0 x 0.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFntFile() const { return m_file; }

private:
    LabelBMFont() = default;
    void measure();
    std::string m_text, m_file;
    std::map<unsigned, float> m_advance;
    float m_lineHeight = 0;
};

}  // namespace engine

/*
 * Creates text labels and keeps their size in step with their text. The TrueType label lays its
 * text out again in update(), which measures it, replaces the texture the label owns and sets the
 * texture rect. The other two only compute a content size: one from equal cells of a picture, the
 * other from the advances read out of a font file when the label is created. In each create the
 * fields that measuring depends on are filled in before the text is measured.
 */
#include "engine/Label.h"

#include <cstdio>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

LabelTTF::LabelTTF() {
    m_anchor = Point(0.5f, 0.5f);
}

LabelTTF::~LabelTTF() {
    SafeRelease(m_ownTexture);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    // Left is passed explicitly because the longer overload defaults to Center; the empty size
    // makes the label as large as its text.
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* l = new LabelTTF();
    l->m_text = text;
    l->m_fontName = fontName;
    l->m_fontSize = fontSize;
    l->m_dimensions = dimensions;
    l->m_hAlign = h;
    l->m_vAlign = v;
    // The fields are written directly above so that the layout runs once here, not once per
    // setter.
    l->update();
    l->autorelease();
    return l;
}

void LabelTTF::setString(const std::string& text) {
    // Unchanged text returns early, which saves a measurement and a new texture.
    if (text == m_text) return;
    m_text = text;
    update();
}

void LabelTTF::setFontName(const std::string& name) {
    m_fontName = name;
    update();
}

void LabelTTF::setFontSize(float size) {
    m_fontSize = size;
    update();
}

void LabelTTF::setDimensions(const Size& box) {
    m_dimensions = box;
    update();
}

void LabelTTF::update() {
    m_textSize = Font::Measure(m_text, m_fontName, m_fontSize, m_dimensions.width);
    // Each side falls back to the measured text by itself: a box of 200 x 0 around text measuring
    // 150 x 24 shows as 200 x 24.
    const Size shown(m_dimensions.width > 0 ? m_dimensions.width : m_textSize.width,
                     m_dimensions.height > 0 ? m_dimensions.height : m_textSize.height);
    // The label's texture holds the laid-out text; an empty text has none.
    SafeRelease(m_ownTexture);
    // A side below 1 would be cut to 0 pixels by the casts, so no texture is made then.
    if (shown.width >= 1 && shown.height >= 1) {
        m_ownTexture =
            new Texture2D("", static_cast<int>(shown.width), static_cast<int>(shown.height), false);
        setTexture(m_ownTexture);
    } else {
        setTexture(nullptr);
    }
    setTextureRect(Rect(0, 0, shown.width, shown.height));
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startChar) {
    auto* l = new LabelAtlas();
    l->m_texture = TextureCache::getInstance().addImage(charMapFile);
    // The label holds its own reference for as long as it lives; the destructor gives it back.
    l->m_texture->retain();
    l->m_itemWidth = itemWidth;
    l->m_itemHeight = itemHeight;
    l->m_startChar = startChar;
    // Must follow the item sizes, which setString multiplies: 5 bytes of text in cells 12 wide
    // give a width of 60.
    l->setString(text);
    l->autorelease();
    return l;
}

LabelAtlas::~LabelAtlas() {
    SafeRelease(m_texture);
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    setContentSize(Size(static_cast<float>(m_itemWidth * text.size()), static_cast<float>(m_itemHeight)));
}

int LabelAtlas::cellOf(unsigned char c) const {
    // Checked before the arithmetic below: a character under the start would wrap the unsigned
    // subtraction, and a zero cell size would divide by zero.
    if (c < m_startChar || !m_texture || m_itemWidth == 0 || m_itemHeight == 0) return -1;
    const int columns = m_texture->getPixelsWide() / static_cast<int>(m_itemWidth);
    const int rows = m_texture->getPixelsHigh() / static_cast<int>(m_itemHeight);
    const int cell = static_cast<int>(c - m_startChar);
    // With a 160 x 32 picture, 16 x 16 cells and start character 48, there are 10 columns and 2
    // rows, so '5' (53) gives cell 5 and anything from cell 20 on gives -1.
    return columns > 0 && cell < columns * rows ? cell : -1;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    auto* l = new LabelBMFont();
    l->m_file = fntFile;
    l->m_anchor = Point(0.5f, 0.5f);
    std::string data;
    if (!FileUtils::getInstance().getFileData(fntFile, data)) {
        log("-- LabelBMFont::create: no font file \"%s\"", fntFile.c_str());
    } else {
        std::istringstream lines(data);
        std::string line;
        while (std::getline(lines, line)) {
            unsigned id = 0;
            float value = 0;
            // The space in the compared prefixes matters: without it, a line starting with "chars
            // " would be taken for a character entry.
            if (line.compare(0, 7, "common ") == 0) {
                const auto pos = line.find("lineHeight=");
                if (pos != std::string::npos && std::sscanf(line.c_str() + pos, "lineHeight=%f", &value) == 1)
                    l->m_lineHeight = value;
            } else if (line.compare(0, 5, "char ") == 0) {
                const auto idPos = line.find("id=");
                const auto advPos = line.find("xadvance=");
                // An entry counts only when both numbers parse; if an id appears twice, the later
                // advance replaces the earlier one.
                if (idPos != std::string::npos && advPos != std::string::npos &&
                    std::sscanf(line.c_str() + idPos, "id=%u", &id) == 1 &&
                    std::sscanf(line.c_str() + advPos, "xadvance=%f", &value) == 1)
                    l->m_advance[id] = value;
            }
        }
    }
    l->m_text = text;
    l->measure();
    l->autorelease();
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    m_text = text;
    measure();
}

void LabelBMFont::measure() {
    float width = 0;
    for (unsigned char c : m_text) {
        auto it = m_advance.find(c);
        // A character without an entry adds no width. With advances of 12 for 'A' and 10 for 'B',
        // "AB" measures 22.
        if (it != m_advance.end()) width += it->second;
    }
    setContentSize(Size(width, m_text.empty() ? 0 : m_lineHeight));
}

}  // namespace engine

// Decodes a picture held in memory; the format is detected from its first bytes. PNG is the one format
// the engine reads.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Image {
public:
    enum class Format { Unknown, Png };

    static Format detectFormat(const unsigned char* data, size_t length);
    // False (and a log line) when the bytes are not a complete picture of a known format.
    bool initWithImageData(const unsigned char* data, size_t length);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<unsigned char>& getData() const { return m_rgba; }  // RGBA, row by row

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rgba;
};

}  // namespace engine

// Decodes a picture into 8-bit RGBA; the format is detected from its first bytes. PNG is the one format the
// engine reads. The texture cache and the image downloads decode through here, so a picture refused here
// (broken, truncated, too large) is refused everywhere.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    enum class Format { Unknown, Png };

    static Format detectFormat(const unsigned char* data, size_t length);
    // False (and a log line) when the bytes are not a complete picture of a known format.
    bool initWithImageData(const unsigned char* data, size_t length);
    // The same for a file, given by full path or found along the search paths; a missing file is no log line
    // (callers look for files with it and log what they make of it).
    bool initWithImageFile(const std::string& path);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<unsigned char>& getData() const { return m_rgba; }  // RGBA, row by row

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rgba;
};

}  // namespace engine

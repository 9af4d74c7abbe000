#include "engine/Image.h"

#include <png.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr size_t kPngSignatureBytes = 8;
constexpr size_t kMaxPixels = size_t(8192) * 8192;  // larger pictures are refused before decoding
}  // namespace

Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    if (data && length >= kPngSignatureBytes && png_sig_cmp(data, 0, kPngSignatureBytes) == 0)
        return Format::Png;
    return Format::Unknown;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    m_width = m_height = 0;
    m_rgba.clear();
    if (detectFormat(data, length) != Format::Png) {
        log("-- Image::initWithImageData: unknown picture format (%zu bytes)", length);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        log("-- Image::initWithImageData: unreadable PNG header: %s", image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || size_t(image.width) * image.height > kMaxPixels) {
        log("-- Image::initWithImageData: PNG of %ux%u refused", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("-- Image::initWithImageData: broken PNG data: %s", image.message);
        png_image_free(&image);
        return false;
    }
    m_width = int(image.width);
    m_height = int(image.height);
    m_rgba.swap(pixels);
    return true;
}

}  // namespace engine

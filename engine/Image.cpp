#include "engine/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr size_t kPngSignatureBytes = 8;
constexpr size_t kMaxPixels = size_t(8192) * 8192;  // larger pictures are refused before decoding
constexpr int kRgbaBytes = 4;

constexpr size_t kMaxInflateRatio = 1032;            // deflate codes at most 258 bytes in 2 bits
constexpr size_t kFirstRowsBytes = size_t(1) << 20;  // the picture grows from this as its rows arrive
// Image data read once every row is decoded: room for the end of the compressed stream, never for more rows.
constexpr size_t kTailBytes = 1024;
constexpr png_uint_32 kIdatChunk = 0x49444154;

// Everything the decoder touches lives here, reached through a pointer: libpng reports errors by a long jump,
// which must not skip a destructor or leave a local of the jumping frames half written.
struct PngRead {
    const unsigned char* data = nullptr;
    size_t length = 0;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0, height = 0;
    png_uint_32 rowsLeft = 0;  // rows (of every pass) still to be decoded
    bool rowsRead = false;     // every row is decoded: more image data is an error
    size_t tailBytes = 0;      // image data read since
    std::vector<unsigned char> rgba;
    std::vector<png_bytep> rows;
    char error[128] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(r->error, sizeof r->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// A picture that decodes is used as it is, except when its data inflates to more than its rows.
void OnPngWarning(png_structp png, png_const_charp message) {
    if (message && std::strstr(message, "Too much image data")) OnPngError(png, message);
}

// Called for every decoded row, before libpng goes on to the end of the compressed data.
void OnRowDecoded(png_structp png, png_row_infop, png_bytep) {
    auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
    if (r->rowsLeft > 0 && --r->rowsLeft == 0) r->rowsRead = true;
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
    if (count > r->length - r->at) png_error(png, "file ends early");
    // libpng inflates whatever image data follows the last row before it reports any excess; a small file can
    // hold gigabytes of it, so it is refused here, before it is inflated.
    if (r->rowsRead && (png_get_io_state(png) & PNG_IO_CHUNK_DATA) &&
        png_get_io_chunk_type(png) == kIdatChunk) {
        r->tailBytes += count;
        if (r->tailBytes > kTailBytes) png_error(png, "image data goes on beyond the picture's rows");
    }
    std::memcpy(out, r->data + r->at, count);
    r->at += count;
}

// The bytes of the picture's rows as stored, filter bytes left out: what the rest of the file must inflate
// to.
size_t StoredBytes(const PngRead& r) {
    const size_t bits = size_t(r.width) * png_get_channels(r.png, r.info) * png_get_bit_depth(r.png, r.info);
    return size_t(r.height) * ((bits + 7) / 8);
}

// Rows one after the other, the picture growing as they arrive, so that a file whose data ends early costs
// only the rows it holds. An interlaced picture is put together from its passes over the whole picture, so it
// is allocated at once.
void ReadRows(PngRead& r, int passes) {
    const size_t rowBytes = size_t(r.width) * kRgbaBytes;
    const size_t full = rowBytes * r.height;
    if (passes > 1) {
        r.rgba.resize(full);
        r.rows.resize(r.height);
        for (png_uint_32 y = 0; y < r.height; ++y) r.rows[y] = r.rgba.data() + y * rowBytes;
        png_read_image(r.png, r.rows.data());
        return;
    }
    for (png_uint_32 y = 0; y < r.height; ++y) {
        const size_t end = (size_t(y) + 1) * rowBytes;
        if (end > r.rgba.capacity())
            r.rgba.reserve(std::min(full, std::max({end, 2 * r.rgba.capacity(), kFirstRowsBytes})));
        r.rgba.resize(end);
        png_read_row(r.png, r.rgba.data() + y * rowBytes, nullptr);
    }
}

// Header, limits, then the whole picture as 8-bit RGBA: palettes, grey and tRNS are expanded, 16-bit samples
// keep their high byte (the samples are taken as stored, with no gamma conversion), interlaced pictures are
// put together from their passes. False before any allocation when the header is out of bounds or the rest of
// the file is too short to inflate to the picture's rows.
bool DecodeAll(PngRead& r) {
    png_read_info(r.png, r.info);
    r.width = png_get_image_width(r.png, r.info);
    r.height = png_get_image_height(r.png, r.info);
    if (r.width == 0 || r.height == 0 || size_t(r.width) * r.height > kMaxPixels) {
        std::snprintf(r.error, sizeof r.error, "picture of %ux%u refused", unsigned(r.width),
                      unsigned(r.height));
        return false;
    }
    if (StoredBytes(r) / kMaxInflateRatio > r.length - r.at) {
        std::snprintf(r.error, sizeof r.error, "%zu bytes left cannot hold a picture of %ux%u",
                      r.length - r.at, unsigned(r.width), unsigned(r.height));
        return false;
    }
    const png_byte colorType = png_get_color_type(r.png, r.info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(r.png, r.info) < 8)
        png_set_expand_gray_1_2_4_to_8(r.png);
    const bool transparentColour = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(r.png);
    png_set_strip_16(r.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparentColour)
        png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(r.png);
    if (passes > 1) {
        for (int pass = 0; pass < passes; ++pass)
            if (PNG_PASS_COLS(r.width, pass) > 0) r.rowsLeft += PNG_PASS_ROWS(r.height, pass);
    } else {
        r.rowsLeft = r.height;
    }
    png_set_read_user_transform_fn(r.png, OnRowDecoded);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != size_t(r.width) * kRgbaBytes) {
        std::snprintf(r.error, sizeof r.error, "unexpected row layout");
        return false;
    }
    ReadRows(r, passes);
    png_read_end(r.png, nullptr);  // the chunks after the picture are checked too
    return true;
}

bool DecodePng(PngRead& r) {
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnPngError, OnPngWarning);
    if (!r.png) return false;
    r.info = png_create_info_struct(r.png);
    volatile bool ok = false;  // kept across the long jump
    if (r.info) {
        if (setjmp(png_jmpbuf(r.png)) == 0) {
            png_set_read_fn(r.png, &r, ReadFromMemory);
            ok = DecodeAll(r);
        }
    } else {
        std::snprintf(r.error, sizeof r.error, "out of memory");
    }
    png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    return ok;
}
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
    PngRead r;
    r.data = data;
    r.length = length;
    if (!DecodePng(r)) {
        log("-- Image::initWithImageData: unusable PNG: %s", r.error);
        return false;
    }
    m_width = int(r.width);
    m_height = int(r.height);
    m_rgba.swap(r.rgba);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::string bytes;
    if (!FileUtils::getInstance().getFileData(path, bytes)) {
        m_width = m_height = 0;
        m_rgba.clear();
        return false;
    }
    return initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace engine

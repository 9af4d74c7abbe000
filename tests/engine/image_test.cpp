// PNG decoding: every colour type and depth, interlaced and transparent pictures against their pixels, broken
// files refused alike by the decoder and the texture cache, and files that would cost far more memory or
// inflating than their size refused before they do.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <malloc.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Texture.h"
#include "support/TestEnv.h"

namespace {

// A picture as stored: samples per pixel and channel in the file's own depth, row by row.
struct PngLayout {
    int width, height;
    int colorType, bitDepth;
    bool interlaced;
    std::vector<unsigned> samples;
    std::vector<png_color> palette = {};
    std::vector<png_byte> paletteAlpha = {};  // tRNS of a palette picture
    bool transparentColour = false;           // tRNS of a grey or RGB picture
    png_color_16 transparent{};
};

// A palette picture counts as one channel because its samples are indices into the palette, not
// colours. The default covers RGB with alpha, the remaining PNG type.
int Channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// The io pointer is the output string that EncodePng registers with png_set_write_fn, so the
// encoded file grows in memory as libpng hands over pieces of it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Packs the samples into rows of the stored depth (several per byte below 8 bits, big-endian at 16) and
// encodes them with libpng's writer.
std::string EncodePng(const PngLayout& s) {
    const int channels = Channels(s.colorType);
    // Rounds up to whole bytes, since each PNG row starts on a byte boundary: four 1-bit samples
    // need (4 + 7) / 8 = 1 byte. The rows start zeroed because samples below 8 bits are ORed into
    // place.
    const size_t rowBytes = (size_t(s.width) * channels * s.bitDepth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(s.height, std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < s.height; ++y) {
        for (int i = 0; i < s.width * channels; ++i) {
            const unsigned v = s.samples[size_t(y) * s.width * channels + i];
            png_byte* row = rows[y].data();
            if (s.bitDepth == 16) {
                row[2 * i] = png_byte(v >> 8);
                row[2 * i + 1] = png_byte(v & 0xFF);
            } else if (s.bitDepth == 8) {
                row[i] = png_byte(v);
            } else {
                const int bit = i * s.bitDepth;
                // The leftmost sample takes the highest bits. For 2-bit samples 1 and 2 the shifts
                // are 6 and 4, so the byte becomes 0x40 | 0x20 = 0x60. A sample must fit the
                // depth, or it would spill into its neighbour.
                row[bit / 8] |= png_byte(v << (8 - s.bitDepth - bit % 8));
            }
        }
    }
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a picture it refuses to write comes out as an
    // empty string. Callers can tell that apart from a real file, which has at least a signature.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the picture data. The alpha list may be shorter than the palette; entries beyond
    // its end are opaque.
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), int(s.paletteAlpha.size()), nullptr);
    if (s.transparentColour) png_set_tRNS(png, info, nullptr, 0, &s.transparent);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Takes full-width rows even for an interlaced picture: libpng goes over them once per Adam7
    // pass and picks the pixels of that pass itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

using Rgba = std::vector<unsigned char>;

bool Decode(const std::string& bytes, engine::Image& image) {
    return image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The samples of a w x h picture from a formula, and the 8-bit RGBA it must decode to.
struct Generated {
    std::vector<unsigned> samples;
    Rgba expected;
};

// The expected value is the high byte alone, without rounding: 0x7FFF gives 127 and 0x00FF gives
// 0. The pattern moves by two levels from one row to the next, so a pixel put in a neighbouring
// row or column shows up.
Generated Grey16(int w, int h) {
    Generated g;
    const unsigned levels[] = {0xFFFF, 0x7FFF, 0x0000, 0x00FF, 0x8000, 0x1234};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned v = levels[(x + 2 * y) % 6];
            g.samples.push_back(v);
            const unsigned char e = static_cast<unsigned char>(v >> 8);
            g.expected.insert(g.expected.end(), {e, e, e, 255});
        }
    }
    return g;
}

// Each channel follows its own formula, so swapped channels or misplaced pixels change the result.
// At the 11 x 7 size used below, the values stay within a byte: red reaches 200, green 180, and
// alpha runs from 255 down to 245.
Generated Rgba8(int w, int h) {
    Generated g;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned px[4] = {unsigned(x * 20), unsigned(y * 30), unsigned((x * y) % 256),
                                    unsigned(255 - x)};
            for (unsigned v : px) {
                g.samples.push_back(v);
                g.expected.push_back(static_cast<unsigned char>(v));
            }
        }
    }
    return g;
}

// Pairs a stored picture with the four bytes per pixel, row by row from the top, that decoding
// must give.
struct PngCase {
    const char* name;
    PngLayout layout;
    Rgba expected;
};

}  // namespace

// Encodes each layout with libpng and compares the decoder's whole output with bytes written out
// by hand or by formula, so neither size, channel order nor scaling can drift unnoticed.
TEST(PngDecoding, EveryColourTypeAndDepthGivesItsStoredSamplesAsRgba) {
    // Neither 9 x 5 nor 11 x 7 is a multiple of the 8 x 8 Adam7 tile, so the interlaced cases also
    // cover passes that end in a partial tile.
    const Generated grey16 = Grey16(9, 5), rgba8 = Rgba8(11, 7);
    // Grey samples below 8 bits are stretched to the full range: 2-bit 1 becomes 1 * 255 / 3 = 85,
    // and 4-bit 8 becomes 8 * 255 / 15 = 136. Palette indices are looked up unscaled, and pictures
    // without alpha get 255.
    const PngCase cases[] = {
        {"grey 8",
         {4, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 127, 255, 64}},
         {0, 0, 0, 255, 127, 127, 127, 255, 255, 255, 255, 255, 64, 64, 64, 255}},
        {"grey 1",
         {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {1, 0, 1, 1}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"grey 2", {2, 1, PNG_COLOR_TYPE_GRAY, 2, false, {1, 2}}, {85, 85, 85, 255, 170, 170, 170, 255}},
        {"grey 4", {2, 1, PNG_COLOR_TYPE_GRAY, 4, false, {15, 8}}, {255, 255, 255, 255, 136, 136, 136, 255}},
        // 16-bit samples are taken as stored: no gamma is assumed without a gAMA or sRGB chunk.
        {"grey 16",
         {4, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0xFFFF, 0x7FFF, 0, 0x8000}},
         {255, 255, 255, 255, 127, 127, 127, 255, 0, 0, 0, 255, 128, 128, 128, 255}},
        {"grey 16 interlaced", {9, 5, PNG_COLOR_TYPE_GRAY, 16, true, grey16.samples}, grey16.expected},
        {"grey and alpha 8",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {10, 20, 200, 255}},
         {10, 10, 10, 20, 200, 200, 200, 255}},
        {"grey and alpha 16",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {0x7FFF, 0x8000}},
         {127, 127, 127, 128}},
        {"rgb 8",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 250, 251, 252}},
         {1, 2, 3, 255, 250, 251, 252, 255}},
        {"rgb 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x0102, 0xFF00, 0x7FFF}}, {1, 255, 127, 255}},
        {"rgba 8 interlaced", {11, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, rgba8.samples}, rgba8.expected},
        {"rgba 16",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {0xAB00, 0x00FF, 0x7FFF, 0x4000}},
         {171, 0, 127, 64}},
        {"palette 8",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {2, 0, 1}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}},
         {70, 80, 90, 255, 10, 20, 30, 255, 40, 50, 60, 255}},
        {"palette 4 with tRNS",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0, 1, 2}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 128}},
         {1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodePng(c.layout);
        // An empty string means the encoder failed, which would otherwise look like a fault of the
        // decoder. The assertion leaves the whole test, so later cases do not run after it.
        ASSERT_FALSE(bytes.empty());
        engine::Image image;
        ASSERT_TRUE(Decode(bytes, image));
        EXPECT_EQ(image.getWidth(), c.layout.width);
        EXPECT_EQ(image.getHeight(), c.layout.height);
        EXPECT_EQ(image.getData(), c.expected);
    }
}

// A pixel equal to the tRNS colour gets alpha 0 but keeps its colour: grey 9 decodes to 9, 9, 9,
// 0, not to black.
TEST(PngDecoding, TransparentColourBecomesAlphaZero) {
    PngLayout grey{3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 9, 0}};
    grey.transparentColour = true;
    grey.transparent.gray = 9;
    // The two pixels differ only in the low byte of blue, 0x0300 against 0x0301. Both become 3 at
    // 8 bits, so the comparison with the transparent colour has to come before the samples are
    // reduced, or the second pixel would vanish too.
    PngLayout rgb16{2, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x0100, 0x0200, 0x0300, 0x0100, 0x0200, 0x0301}};
    rgb16.transparentColour = true;
    rgb16.transparent.red = 0x0100, rgb16.transparent.green = 0x0200, rgb16.transparent.blue = 0x0300;
    const PngCase cases[] = {
        {"grey", grey, {0, 0, 0, 255, 9, 9, 9, 0, 0, 0, 0, 255}},
        {"rgb 16, matched on all 16 bits", rgb16, {1, 2, 3, 0, 1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image image;
        ASSERT_TRUE(Decode(EncodePng(c.layout), image));
        EXPECT_EQ(image.getData(), c.expected);
    }
}

namespace {

// A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so its data starts 8
// bytes after the returned offset. The search takes the first match of the type's letters and
// gives npos if there is none.
size_t ChunkAt(const std::string& png, const char* type) {
    const size_t at = png.find(type);
    return at == std::string::npos ? at : at - 4;  // the chunk starts with its length
}

// The cast to uint8_t comes first because a plain char may be signed: 0xA0 would otherwise widen
// to 0xFFFFFFA0 and spoil the higher bytes.
uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

// Overwrites four bytes in place, highest first, so the string must already reach at + 4. 100000,
// which is 0x000186A0, is stored as 00 01 86 A0.
void PutBe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

// Recomputes the checksum of the chunk starting at `chunk`, so that only its contents are wrong.
void FixCrc(std::string& png, size_t chunk) {
    // Relies on the length field being right, as it decides both which bytes are summed and where
    // the result goes.
    const uint32_t length = Be32(png, chunk);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + chunk + 4);
    // The checksum covers type and data but not the length, hence length + 4 bytes. For an IHDR
    // with 13 bytes of data that is 17 bytes, and the result lands 21 bytes after the chunk's
    // start.
    PutBe32(png, chunk + 8 + length, uint32_t(crc32(0, typeAndData, length + 4)));
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

// The decoder test and the texture cache test both run through this list, so a case added here is
// checked against both. Most entries are one valid 16 x 16 picture with a single fault.
std::vector<BrokenCase> BrokenPictures() {
    PngLayout layout{16, 16, PNG_COLOR_TYPE_RGB, 8, false, std::vector<unsigned>(16 * 16 * 3, 77)};
    const std::string good = EncodePng(layout);
    const size_t idat = ChunkAt(good, "IDAT");

    std::string badCrc = good;
    // The stored checksum follows the data, and flipping bits with a non-zero mask is bound to
    // change it, whatever its value was.
    badCrc[idat + 8 + Be32(good, idat)] ^= 0x5A;

    // The first deflate block header after the two zlib header bytes, set to the reserved block type.
    std::string badData = good;
    // 0x07 is 111 in binary. Deflate reads the lowest bit as the last-block flag and the next two,
    // 11, as block type 3, which it does not define. With the checksum renewed, the fault is left
    // for the inflater to find.
    badData[idat + 8 + 2] = char(0x07);
    FixCrc(badData, idat);

    // A header of 100000 x 100000 pixels in front of the small picture's data.
    std::string huge = good;
    const size_t ihdr = ChunkAt(good, "IHDR");
    // Width and height are the first two fields of the IHDR data, at 8 and 12 bytes from the
    // chunk's start. As RGBA this size would take 40 GB.
    PutBe32(huge, ihdr + 8, 100000);
    PutBe32(huge, ihdr + 12, 100000);
    FixCrc(huge, ihdr);

    // An IEND chunk has no data and takes 12 bytes, so the second case still holds all of its
    // pixels and must be refused for the missing end alone.
    return {
        {"truncated in the picture data", good.substr(0, idat + 20)},
        {"truncated before the end chunk", good.substr(0, good.size() - 12)},
        {"bad IDAT checksum", badCrc},
        {"bad compressed data", badData},
        {"100000 x 100000 header", huge},
        {"not a picture", "GIF89a this is not a png at all"},
        {"signature only", good.substr(0, 8)},
        {"empty", ""},
    };
}

}  // namespace

TEST(PngDecoding, BrokenFilesAreRefused) {
    for (const auto& c : BrokenPictures()) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case means that every refusal has to log something of its own;
        // a line from an earlier case does not count.
        testenv::LogCapture log;
        engine::Image image;
        EXPECT_FALSE(Decode(c.bytes, image));
        // A refused file must leave the image empty, not holding a size from the header or the
        // rows decoded before the fault was met.
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_TRUE(image.getData().empty());
        EXPECT_FALSE(log.lines().empty());
    }
}

// The texture cache is a singleton that outlives the test, so it is emptied here, before the base
// class finishes its own teardown.
class TextureDecodingTest : public testenv::OwnRootTest {
protected:
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        OwnRootTest::TearDown();
    }
};

TEST_F(TextureDecodingTest, PicturesTheDecoderRefusesArePlaceholdersInTheCache) {
    auto& cache = engine::TextureCache::getInstance();
    Write("good.png",
          EncodePng(PngLayout{5, 3, PNG_COLOR_TYPE_GRAY, 16, true, std::vector<unsigned>(15, 0x7FFF)}));
    // Loading a valid picture first shows that files written here are found, so the placeholders
    // below come from the contents of the files and not from a wrong path.
    engine::Texture2D* good = cache.addImage("good.png");
    EXPECT_FALSE(good->isPlaceholder());
    EXPECT_EQ(good->getContentSize(), engine::Size(5, 3));

    int n = 0;
    for (const auto& c : BrokenPictures()) {
        SCOPED_TRACE(c.name);
        // Each case needs its own name because the cache returns the texture it already has for a
        // known one. The name also ties the logged message to the right file.
        const std::string name = "broken" + std::to_string(n++) + ".png";
        Write(name, c.bytes);
        testenv::LogCapture log;
        engine::Texture2D* t = cache.addImage(name);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_TRUE(log.contains(name));
        int w = 0, h = 0;
        // The size reader must refuse these files as well, even those with an intact header, such
        // as the one that lacks only its last 12 bytes.
        EXPECT_FALSE(engine::ReadPngSize(m_root.path() + name, w, h));
    }
}

// Every allocation of this program goes through here, so a test can read the largest amount held at once.
namespace {
// Atomic because allocations may come from several threads, and initialised at compile time, so
// those made while other globals are constructed are counted too.
std::atomic<size_t> g_heldBytes{0};
std::atomic<size_t> g_peakBytes{0};

// Asks for at least one byte because malloc(0) may return null, which would be taken for exhausted
// memory, while operator new must give a valid pointer for size 0.
void* Allocate(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    // Counts the block's usable size rather than the size asked for, because Free knows only the
    // pointer and has to subtract exactly what was added here.
    const size_t held = g_heldBytes += malloc_usable_size(p);
    size_t peak = g_peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak with the current value. If this thread holds 120 against a
    // peak of 100 and another thread has just stored 150, the loop ends and leaves 150 in place.
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held)) {
    }
    return p;
}

void Free(void* p) {
    if (!p) return;
    // The size has to be read before the block is freed; afterwards the pointer may no longer be
    // examined.
    g_heldBytes -= malloc_usable_size(p);
    std::free(p);
}

// The most bytes held at once while it lives, beyond those held when it started.
class PeakAllocation {
public:
    // Lowers the shared peak to the current level. From then on it only rises, so bytes() cannot
    // go below zero: 10 MiB at the start and a peak of 13 give 3. Two of these alive at once would
    // disturb each other, as the later one resets the peak for both.
    PeakAllocation() : m_start(g_heldBytes.load()) { g_peakBytes = m_start; }
    size_t bytes() const { return g_peakBytes.load() - m_start; }

private:
    size_t m_start;
};

// CPU time of the calling thread alone, so a busy machine or a wait for the disk does not count
// against the limit in a test.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
}  // namespace

// These definitions replace the global operators for the whole program they are linked into. The
// forms of new and delete must stay matched: a block counted by Allocate but released elsewhere
// would leave the held total too high.
void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
// The size passed by the compiler is ignored, since Free asks the allocator for the same figure
// that Allocate added.
void operator delete(void* p, size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, size_t) noexcept {
    Free(p);
}

namespace {

// The length must be in place before FixCrc runs, because it is read from there. The four zero
// bytes at the end make room for the checksum. Empty data gives a 12-byte chunk.
std::string Chunk(const char* type, const std::string& data) {
    std::string c(4, '\0');
    PutBe32(c, 0, uint32_t(data.size()));
    c += type;
    c += data;
    c += std::string(4, '\0');
    FixCrc(c, 0);
    return c;
}

std::string Ihdr(uint32_t width, uint32_t height, int bitDepth, int colorType, bool interlaced) {
    // Bytes 10 and 11, the compression and filter methods, stay 0, the only value the PNG standard
    // defines for them.
    std::string d(13, '\0');
    PutBe32(d, 0, width);
    PutBe32(d, 4, height);
    d[8] = char(bitDepth);
    d[9] = char(colorType);
    d[12] = char(interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE);
    return Chunk("IHDR", d);
}

// A 1 x 1 grey picture whose image data is `mib` MiB of zeros, about 1 KiB of file per MiB: the zlib stream
// repeats one fully flushed block of 1 MiB of zeros, which compresses the same each time.
std::string InflationBomb(int mib, bool interlaced = false) {
    const std::string zeros(size_t(1) << 20, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    // Each run calls deflate once without a loop, so the buffer must hold a whole compressed
    // block; the extra 64 bytes leave room for the flush marker.
    std::string out(deflateBound(&z, zeros.size()) + 64, '\0');
    const auto run = [&](const std::string& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(&out[0]);
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        return out.substr(0, out.size() - z.avail_out);
    };
    std::string stream = run(zeros, Z_FULL_FLUSH);  // with the zlib header
    // A full flush ends on a byte boundary and forgets earlier input, so this second block refers
    // to nothing before it and can be appended any number of times. The first run cannot be
    // repeated, as it begins with the zlib header.
    const std::string block = run(zeros, Z_FULL_FLUSH);
    // Starts at 1 because the first run already holds one MiB.
    for (int i = 1; i < mib; ++i) stream += block;
    std::string end = run(std::string(), Z_FINISH);
    deflateEnd(&z);
    // The checksum of the whole stream: for zeros only, the sum of ones is 1 and the sum of sums the length.
    const uint64_t length = uint64_t(mib) << 20;
    // Deflate's own checksum covers the two blocks it was given, not the `mib` blocks in the
    // stream, so it is overwritten. For 1 MiB, 1048576 % 65521 = 240, which gives 0x00F00001. The
    // length is 64 bits wide because 4096 MiB is 2^32.
    PutBe32(end, end.size() - 4, uint32_t((length % 65521) << 16 | 1));
    stream += end;
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    return signature + Ihdr(1, 1, 8, PNG_COLOR_TYPE_GRAY, interlaced) + Chunk("IDAT", stream) +
           Chunk("IEND", "");
}

// Rows of noise, which hardly compress, under a header that claims `claimedHeight` rows.
std::string NoiseWithHeight(int width, int height, uint32_t claimedHeight) {
    PngLayout layout{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}};
    uint32_t seed = 12345;
    for (int i = 0; i < width * height * 4; ++i) {
        // A fixed seed gives the same file on each run. The top byte is used because the low bits
        // of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        layout.samples.push_back(seed >> 24);
    }
    std::string png = EncodePng(layout);
    const size_t ihdr = ChunkAt(png, "IHDR");
    PutBe32(png, ihdr + 12, claimedHeight);
    FixCrc(png, ihdr);
    return png;
}

}  // namespace

// Each file is small beside what its header or its compressed data asks for. It must be refused
// with a log line, little memory and little CPU time, so the decoder cannot reserve the claimed
// size up front or inflate everything before checking.
TEST(PngDecoding, FilesThatWouldCostFarMoreThanTheirSizeAreRefusedCheaply) {
    // A large header in front of a small picture's data.
    std::string tinyBody =
        EncodePng(PngLayout{16, 16, PNG_COLOR_TYPE_RGB, 8, false, std::vector<unsigned>(768, 7)});
    const size_t ihdr = ChunkAt(tinyBody, "IHDR");
    PutBe32(tinyBody, ihdr + 8, 8192);
    PutBe32(tinyBody, ihdr + 12, 8192);
    // The colour type is byte 9 of the IHDR data. At 8 bits per channel the header now asks for
    // 8192 * 8192 * 4 bytes, or 256 MiB.
    tinyBody[ihdr + 8 + 9] = char(PNG_COLOR_TYPE_RGB_ALPHA);
    FixCrc(tinyBody, ihdr);
    // 64 of 4096 rows stored, and the file cut in the middle of those.
    const std::string noise = NoiseWithHeight(4096, 64, 4096);
    // Keeps half of the first IDAT chunk's data, so its length field promises more than the file
    // holds. The header claims 64 MiB of pixels.
    const std::string cut =
        noise.substr(0, ChunkAt(noise, "IDAT") + 8 + Be32(noise, ChunkAt(noise, "IDAT")) / 2);

    const size_t kMiB = size_t(1) << 20;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"8192 x 8192 header, 100-byte body", tinyBody},
        {"4096 x 4096 header, file cut inside its data", cut},
        {"1 x 1 picture whose data inflates to 1 MiB", InflationBomb(1)},
        {"1 x 1 picture whose data inflates to 4 GiB", InflationBomb(4096)},
        {"the same, interlaced", InflationBomb(4096, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::LogCapture log;
        engine::Image image;
        const double cpuBefore = ThreadCpuSeconds();
        bool decoded;
        size_t peak;
        {
            // The encoded file exists before counting starts, so the peak holds only what decoding
            // adds. It is read inside the block, before later checks can allocate.
            PeakAllocation allocation;
            decoded = Decode(c.bytes, image);
            peak = allocation.bytes();
        }
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(image.getData().empty());
        EXPECT_FALSE(log.lines().empty());
        EXPECT_LT(peak, 8 * kMiB);
        EXPECT_LT(ThreadCpuSeconds() - cpuBefore, 2.0);  // inflating all of it takes several times this
    }
}

// The counterpart of the cheap refusals: real pictures that are large or compress extremely well
// must still decode completely, so the limits may not simply reject a high ratio of pixels to file
// size.
TEST(PngDecoding, PicturesLargerThanTheFirstAllocationDecodeWhole) {
    const size_t kMiB = size_t(1) << 20;
    // All zero compresses about as far as deflate can go; a gradient takes every row into account.
    PngLayout zeros{2048, 2048,  PNG_COLOR_TYPE_RGB_ALPHA,
                    8,    false, std::vector<unsigned>(2048 * 2048 * 4, 0)};
    PngLayout gradient{1024, 600, PNG_COLOR_TYPE_RGB, 8, false, {}};
    Rgba gradientRgba;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // Red follows the column, green the row and blue mixes both: x = 3, y = 5 gives 3, 5,
            // 6.
            const unsigned px[3] = {unsigned(x & 255), unsigned(y & 255), unsigned((x ^ y) & 255)};
            gradient.samples.insert(gradient.samples.end(), px, px + 3);
            for (unsigned v : px) gradientRgba.push_back(static_cast<unsigned char>(v));
            gradientRgba.push_back(255);
        }
    }
    const struct {
        const char* name;
        // A reference avoids copying millions of samples, so the layouts have to outlive this
        // table.
        const PngLayout& layout;
        Rgba expected;
    } cases[] = {
        {"2048 x 2048 of zeros", zeros, Rgba(2048 * 2048 * 4, 0)},
        {"1024 x 600 gradient", gradient, gradientRgba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodePng(c.layout);
        ASSERT_FALSE(bytes.empty());
        engine::Image image;
        size_t peak;
        {
            PeakAllocation allocation;
            ASSERT_TRUE(Decode(bytes, image));
            peak = allocation.bytes();
        }
        EXPECT_EQ(image.getWidth(), c.layout.width);
        EXPECT_EQ(image.getHeight(), c.layout.height);
        // Compared as a plain condition, because on a mismatch EXPECT_EQ would try to print
        // vectors of millions of bytes.
        EXPECT_TRUE(image.getData() == c.expected);
        // For the zeros this allows 2 * 16 + 1 = 33 MiB, which leaves room for an old and a new
        // buffer while the data is moved.
        EXPECT_LT(peak, c.expected.size() * 2 + kMiB);  // the picture, grown as its rows come
    }
}

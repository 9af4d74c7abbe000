/*
 * Turns a JSON manifest of names and sizes into flat PNG pictures, atlas property lists, bitmap
 * fonts and clip libraries, and enters them in the indexes of a built resource folder. BuildArt
 * drives it all: it loads the existing indexes first, then writes atlases, loose pictures, fonts
 * and clips in that order, and saves the updated indexes last. Atlases must come before clips,
 * because the frame sizes collected from them are what a clip is checked against and drawn with.
 * The helpers return false on failure, and BuildArt stops at the first one.
 */
#include "ArtKit.h"

#include <json/json.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Plist.h"
#include "foundation/QvoFileUtil.h"

namespace fs = std::filesystem;

namespace artkit {

const char kOutputFolder[] = "asset/gen/";

namespace {

// These three paths are relative to the output folder. The files may already hold entries from
// elsewhere, so they are read, extended and written back, not built from nothing.
const char kFrameIndex[] = "asset.json";
const char kSymbolIndex[] = "asset/anim/animxml.index";
const char kAtlasIndex[] = "asset/anim/plist.index";
constexpr int kMaxSide = 4096;  // larger sizes in the manifest are cut to this
constexpr int kOutline = 2;     // outline width in pixels
constexpr int kClipFrameRate = 30;

struct Size {
    int width = 0;
    int height = 0;
};

using FrameList = std::map<std::string, Size>;  // sorted by name: the output is the same on every run

// One flat colour per name, away from the outline's dark grey.
void ColourOf(const std::string& name, unsigned char rgb[3]) {
    // A 32-bit FNV-1a hash, so a name gets the same colour on every run and machine. Taking the
    // bytes as unsigned char matters: a signed char above 127 would extend its sign and change the
    // result. The multiplication wraps, which is well defined for unsigned values.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Each channel takes seven bits of the hash and so lies between 96 and 223, at least 56 above
    // the outline's 40.
    rgb[0] = static_cast<unsigned char>(96 + (h & 0x7f));
    rgb[1] = static_cast<unsigned char>(96 + ((h >> 8) & 0x7f));
    rgb[2] = static_cast<unsigned char>(96 + ((h >> 16) & 0x7f));
}

// A palette PNG of the size: colour 1 fills it, colour 0 (dark grey) outlines it.
bool WritePicture(const std::string& path, const Size& size, const std::string& colourKey) {
    std::error_code ec;
    // The error code only keeps this call from throwing. A folder that could not be made shows up
    // as a failed open on the next line.
    fs::create_directories(fs::path(path).parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, since no handlers of our own were
    // given. A failure in any png call below therefore lands in this block, which frees the
    // structures and closes the file. The order of the tests matters: png_jmpbuf may only be used
    // once png is known to exist.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    unsigned char fill[3];
    ColourOf(colourKey, fill);
    png_color palette[2] = {{40, 40, 40}, {fill[0], fill[1], fill[2]}};
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // pixel data.
    png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    // At a depth of 8 bits each pixel is one byte holding a palette index. Only two different rows
    // exist, so both are prepared once and reused for the whole picture.
    std::vector<png_byte> edge(static_cast<size_t>(size.width), 0);
    std::vector<png_byte> middle(static_cast<size_t>(size.width), 1);
    // The outline is set from both ends at once. Width 5 marks pixels 0, 1, 4 and 3 and leaves
    // only pixel 2 filled. The min keeps width 1 inside the row, and up to width 4 the row is all
    // outline.
    for (int x = 0; x < std::min(kOutline, size.width); ++x) {
        middle[static_cast<size_t>(x)] = 0;
        middle[static_cast<size_t>(size.width - 1 - x)] = 0;
    }
    for (int y = 0; y < size.height; ++y) {
        // The same rule for rows: height 5 has the outline in rows 0, 1, 3 and 4, and a height of
        // 4 or less has no filled row.
        const bool border = y < kOutline || y >= size.height - kOutline;
        png_write_row(png, border ? edge.data() : middle.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so the result of fclose decides whether
    // the picture was really written.
    return std::fclose(file) == 0;
}

// Also false for valid JSON whose root is not an object, so callers can look up members at once.
// The parser's message is dropped; the caller prints its own.
bool ReadJson(const std::string& path, Json::Value& out) {
    std::string text;
    if (!QvoFileUtil::loadFile(path, text)) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

std::string WriteJsonText(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    return Json::writeString(writer, value) + "\n";
}

// Prints the reason itself, so a caller may simply return false.
bool Save(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (QvoFileUtil::saveFile(path, bytes)) return true;
    std::fprintf(stderr, "artkit: cannot write %s\n", path.c_str());
    return false;
}

// Sizes are forced into 1 to 4096: 0 becomes 1 and 5000 becomes 4096. Entries after the first two
// are ignored, and out keeps its old value when the result is false.
bool ReadSize(const Json::Value& value, Size& out) {
    if (!value.isArray() || value.size() < 2 || !value[0u].isInt() || !value[1u].isInt()) return false;
    out.width = std::clamp(value[0u].asInt(), 1, kMaxSide);
    out.height = std::clamp(value[1u].asInt(), 1, kMaxSide);
    return true;
}

bool ReadFrames(const Json::Value& object, const std::string& where, FrameList& out) {
    // This test has to come first, because member names can only be asked of an object or a null
    // value. A missing section counts as null and is refused here.
    if (!object.isObject()) {
        std::fprintf(stderr, "artkit: %s is not an object\n", where.c_str());
        return false;
    }
    for (const std::string& name : object.getMemberNames()) {
        Size size;
        if (!ReadSize(object[name], size)) {
            std::fprintf(stderr, "artkit: %s: %s needs [width, height]\n", where.c_str(), name.c_str());
            return false;
        }
        // Frames read before a faulty one stay in out, so on false the caller must drop the whole
        // list.
        out[name] = size;
    }
    return true;
}

// Works character by character in one pass, so the ampersand of an inserted entity is not escaped
// a second time. Quotes may stay as they are, since the result is used as element text and not
// inside an attribute.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Key(const std::string& key) {
    return "<key>" + Escaped(key) + "</key>";
}

std::string StringValue(const std::string& text) {
    return "<string>" + Escaped(text) + "</string>";
}

// Every frame of an atlas stands at the texture's top left corner: the texture is as large as the largest
// frame, and a frame shows the part of the flat picture its size covers.
std::string AtlasPlist(const FrameList& frames, const std::string& textureName) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n " +
                      Key("frames") + "\n <dict>\n";
    // All frames share the origin, so they overlap in the texture. That is harmless for a flat
    // colour, but the outline is drawn at the texture's edges, and a smaller frame shows only its
    // left and top parts.
    for (const auto& [name, size] : frames) {
        const std::string w = std::to_string(size.width), h = std::to_string(size.height);
        xml += "  " + Key(name) + "<dict>" + Key("frame") + StringValue("{{0,0},{" + w + "," + h + "}}") +
               Key("offset") + StringValue("{0,0}") + Key("rotated") + "<false/>" + Key("sourceSize") +
               StringValue("{" + w + "," + h + "}") + "</dict>\n";
    }
    // The texture is named without a folder, since the list and its PNG are written side by side.
    xml += " </dict>\n " + Key("metadata") + "<dict>" + Key("format") + "<integer>2</integer>" +
           Key("textureFileName") + StringValue(textureName) + "</dict>\n</dict>\n</plist>\n";
    return xml;
}

// Width and height are taken separately: frames of 80 x 20 and 30 x 60 need 80 x 60. Starting at 1
// x 1 gives an atlas without frames a valid texture too, as a PNG cannot have a side of 0.
Size Largest(const FrameList& frames) {
    Size out{1, 1};
    for (const auto& entry : frames) {
        out.width = std::max(out.width, entry.second.width);
        out.height = std::max(out.height, entry.second.height);
    }
    return out;
}

// The index files of the clip libraries: a dictionary from file key to a dictionary of string arrays.
using IndexEntries = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// The lists found are appended to out, so it should come in empty. BuildArt later replaces the
// lists of the files it generates and leaves the other entries as they were read.
bool ReadIndex(const std::string& path, IndexEntries& out) {
    std::string xml;
    if (!QvoFileUtil::loadFile(path, xml)) return true;  // no index yet: a new one
    engine::PlistValue root;
    if (!engine::ParsePlist(xml, root) || !root.isDict()) {
        std::fprintf(stderr, "artkit: %s is not a property list\n", path.c_str());
        return false;
    }
    for (const auto& [file, members] : root.asDict()) {
        auto& entry = out[file];
        for (const auto& [member, list] : members.asDict()) {
            auto& items = entry[member];
            for (const auto& item : list.asArray()) items.push_back(item.asString());
        }
    }
    return true;
}

// Both maps are sorted by key, so the same entries always give the same bytes.
bool WriteIndex(const std::string& path, const IndexEntries& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [file, members] : entries) {
        xml += " " + Key(file) + "\n <dict>";
        for (const auto& [member, list] : members) {
            xml += Key(member) + "<array>";
            for (const auto& item : list) xml += StringValue(item);
            xml += "</array>";
        }
        xml += "</dict>\n";
    }
    xml += "</dict>\n</plist>\n";
    return Save(path, xml);
}

// A clip of one layer that shows its frames' bitmaps one after the other, one key frame each.
Json::Value ClipSymbol(const std::vector<std::string>& frames, const std::map<std::string, Size>& sizes) {
    Json::Value symbol(Json::objectValue);
    // Each key frame lasts one frame, so the clip, its layer and the number of key frames all
    // share this count.
    const int count = static_cast<int>(frames.size());
    symbol["frameCount"] = count;
    symbol["frameRate"] = kClipFrameRate;
    symbol["layerCount"] = 1;
    Json::Value layer(Json::objectValue);
    layer["frameCount"] = count;
    layer["keyFrameCount"] = count;
    Json::Value keyFrames(Json::objectValue);
    for (int i = 0; i < count; ++i) {
        const std::string& frame = frames[static_cast<size_t>(i)];
        auto it = sizes.find(frame);
        // The fallback of 1 x 1 is not reached from BuildArt, which refuses a clip with an unknown
        // frame before coming here.
        const Size size = it == sizes.end() ? Size{1, 1} : it->second;
        Json::Value bitmap(Json::objectValue);
        bitmap["type"] = 2;
        bitmap["libName"] = frame;
        bitmap["sourceName"] = frame;
        bitmap["position"] = "{0,0}";
        bitmap["rect"] = "{{0,0},{" + std::to_string(size.width) + "," + std::to_string(size.height) + "}}";
        Json::Value key(Json::objectValue);
        key["startFrame"] = i;
        key["elementNum"] = 1;
        // Elements, key frames and layers are kept in dictionaries numbered from "0", and each
        // count next to them has to match the number of members.
        key["elementDict"]["0"] = bitmap;
        keyFrames[std::to_string(i)] = key;
    }
    layer["keyFrameDict"] = keyFrames;
    symbol["layerDict"]["0"] = layer;
    return symbol;
}

// A bitmap font of the printable ASCII characters, each a cell of the font's height and 0.6 of it wide.
std::string FontText(const std::string& texture, int lineHeight, Size& textureSize) {
    // Integer arithmetic rounds down: a line height of 20 gives cells 12 wide.
    const int cellWidth = std::max(1, lineHeight * 3 / 5);
    constexpr int kFirst = 32, kLast = 126, kPerRow = 16;
    const int count = kLast - kFirst + 1;
    // The row count is rounded up: 95 characters at 16 a row need 6 rows. With a line height of 20
    // the texture is 192 x 120.
    textureSize = {cellWidth * kPerRow, lineHeight * ((count + kPerRow - 1) / kPerRow)};
    std::string text =
        "info face=\"sample\" size=" + std::to_string(lineHeight) +
        "\ncommon lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(lineHeight) +
        " scaleW=" + std::to_string(textureSize.width) + " scaleH=" + std::to_string(textureSize.height) +
        " pages=1\npage id=0 file=\"" + texture + "\"\nchars count=" + std::to_string(count) + "\n";
    for (int c = kFirst; c <= kLast; ++c) {
        // The cell follows from the character's distance to the first one. 'A' is 65, so i is 33,
        // which is column 1 of row 2; at line height 20 that is x 12, y 40.
        const int i = c - kFirst;
        text += "char id=" + std::to_string(c) + " x=" + std::to_string((i % kPerRow) * cellWidth) +
                " y=" + std::to_string((i / kPerRow) * lineHeight) + " width=" + std::to_string(cellWidth) +
                " height=" + std::to_string(lineHeight) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(cellWidth) + " page=0\n";
    }
    return text;
}

std::string WithSlash(const std::string& dir) {
    return !dir.empty() && dir.back() == '/' ? dir : dir + "/";
}

}  // namespace

bool BuildArt(const std::string& manifestPath, const std::string& outDirIn) {
    // The paths below are joined by plain concatenation, so the folder needs its closing slash.
    const std::string outDir = WithSlash(outDirIn);
    Json::Value manifest;
    if (!ReadJson(manifestPath, manifest)) {
        std::fprintf(stderr, "artkit: cannot read the manifest %s\n", manifestPath.c_str());
        return false;
    }
    Json::Value frameIndex(Json::objectValue);
    // A frame index that is missing or cannot be parsed is replaced by an empty object, whereas a
    // clip or atlas index that is there but damaged ends the run.
    if (!ReadJson(outDir + kFrameIndex, frameIndex)) frameIndex = Json::Value(Json::objectValue);
    IndexEntries atlasIndex, symbolIndex;
    if (!ReadIndex(outDir + kAtlasIndex, atlasIndex) || !ReadIndex(outDir + kSymbolIndex, symbolIndex))
        return false;

    std::map<std::string, Size> frameSizes;
    // A section missing from the manifest reads as null, which has no member names, so its loop is
    // skipped.
    const Json::Value& atlases = manifest["atlases"];
    for (const std::string& sheet : atlases.getMemberNames()) {
        FrameList frames;
        if (!ReadFrames(atlases[sheet], "atlas " + sheet, frames)) return false;
        const std::string plist = std::string(kOutputFolder) + sheet + ".plist";
        const std::string texture = std::string(kOutputFolder) + sheet + ".png";
        if (!WritePicture(outDir + texture, Largest(frames), sheet) ||
            !Save(outDir + plist, AtlasPlist(frames, sheet + ".png"))) {
            std::fprintf(stderr, "artkit: cannot write the atlas %s\n", sheet.c_str());
            return false;
        }
        auto& listed = atlasIndex[plist]["frames"];
        // Clearing first keeps a repeated run from listing the frames twice, as the old list was
        // read from the index.
        listed.clear();
        for (const auto& [name, size] : frames) {
            frameSizes[name] = size;
            listed.push_back(name);
            if (frameIndex.isMember(name)) continue;  // a frame of the sample's own atlases keeps its entry
            Json::Value entry(Json::arrayValue);
            entry.append(size.width);
            entry.append(size.height);
            entry.append(plist);
            entry.append(texture);
            frameIndex[name] = entry;
        }
    }

    FrameList pictures;
    // The presence test is needed here because ReadFrames refuses a null value.
    if (manifest.isMember("pictures") && !ReadFrames(manifest["pictures"], "pictures", pictures))
        return false;
    // These names must carry their own file extension, as none is added here, unlike for atlases
    // and fonts.
    for (const auto& [name, size] : pictures)
        if (!WritePicture(outDir + kOutputFolder + name, size, name)) {
            std::fprintf(stderr, "artkit: cannot write the picture %s\n", name.c_str());
            return false;
        }

    const Json::Value& fonts = manifest["fonts"];
    for (const std::string& font : fonts.getMemberNames()) {
        const int lineHeight = std::clamp(fonts[font].asInt(), 4, 256);
        Size size;
        // FontText also fills in size, so it has to run before the picture is written.
        const std::string text = FontText(font + ".png", lineHeight, size);
        if (!Save(outDir + kOutputFolder + font + ".fnt", text) ||
            !WritePicture(outDir + kOutputFolder + font + ".png", size, font)) {
            std::fprintf(stderr, "artkit: cannot write the font %s\n", font.c_str());
            return false;
        }
    }

    const Json::Value& clips = manifest["clips"];
    for (const std::string& library : clips.getMemberNames()) {
        const Json::Value& items = clips[library];
        Json::Value symbols(Json::objectValue);
        std::vector<std::string> names;
        for (const std::string& item : items.getMemberNames()) {
            std::vector<std::string> frames;
            for (const auto& frame : items[item]) frames.push_back(frame.asString());
            // Only atlas frames count; a loose picture of the same name does not make a clip
            // valid.
            for (const auto& frame : frames)
                if (!frameSizes.count(frame)) {
                    std::fprintf(stderr, "artkit: clip %s shows %s, which no atlas of the manifest holds\n",
                                 item.c_str(), frame.c_str());
                    return false;
                }
            symbols[item] = ClipSymbol(frames, frameSizes);
            names.push_back(item);
        }
        Json::Value file(Json::objectValue);
        file["libItemDict"] = symbols;
        const std::string key = std::string(kOutputFolder) + library;
        if (!Save(outDir + key + ".json", WriteJsonText(file))) return false;
        // The index key is the library's path without ".json". The clear on globalItems also
        // creates the member, so an empty array is written for it.
        auto& entry = symbolIndex[key];
        entry["libItems"] = names;
        entry["globalItems"].clear();
    }

    // The groups are stored in the same object as the frames, under "group". The reference points
    // into frameIndex, so changes to it are saved with the index.
    Json::Value& groups = frameIndex["group"];
    if (!groups.isArray()) groups = Json::Value(Json::arrayValue);
    bool hasGroup = false;
    // The folder is appended only when absent, so repeated runs do not pile up copies.
    for (const auto& g : groups) hasGroup = hasGroup || g.asString() == kOutputFolder;
    if (!hasGroup) groups.append(kOutputFolder);
    // The indexes go last, so a run that failed earlier has left them as they were and they never
    // name files that it did not finish.
    return Save(outDir + kFrameIndex, WriteJsonText(frameIndex)) &&
           WriteIndex(outDir + kAtlasIndex, atlasIndex) && WriteIndex(outDir + kSymbolIndex, symbolIndex);
}

}  // namespace artkit

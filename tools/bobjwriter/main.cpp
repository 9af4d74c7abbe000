// Writes the compact binary form (".bobj") of a JSON symbol file, so both symbol readers can be checked on
// the same symbols. bobjwriter --help explains the arguments.
#include <json/json.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SymbolCheck.h"
#include "engine/Log.h"

namespace {

constexpr float kDefaultPix = 2.0f;

// Attribute indexes of the element block, in their fixed order.
enum Attribute {
    // An attribute's index is also its bit in the 64-bit presence mask that element writes, so
    // these numbers are part of the file format and must not be renumbered.
    kAnchorPoint = 0,
    kColorG = 1,
    kParticle = 3,
    kRotation = 4,
    kRect = 5,
    kOffsetG = 6,
    kPosition = 7,
    kDepth = 8,
    kStrokeRed = 9,
    kFontSize = 10,
    kStrokeBlue = 11,
    kAlignmentType = 12,
    kStrokeGreen = 14,
    kTextRed = 15,
    kTextGrain = 16,
    kTextOriginContext = 17,
    kStrokeSize = 18,
    kTextBlue = 19,
    kFnt = 20,
    kIsScaleFnt = 21,
    kType = 22,
    kFontName = 24,
    kColorB = 25,
    kSourceName = 26,
    kLibName = 27,
    kSkewValue = 28,
    kParticleType = 29,
    kScaleValue = 30,
    kOffsetR = 31,
    kOffsetB = 32,
    kInstanceName = 33,
    kColorR = 34,
    kBlend = 35,
    kAlpha = 36,
    // The number of index places, not of names: 2, 13, 23 and 37 have no name here and their bits
    // are never set.
    kAttributeCount = 38
};

// A growing byte buffer that the blocks are assembled in. It adds no lengths or separators of its
// own; the code that fills it writes those.
class Bytes {
public:
    // Lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00 and -1 becomes
    // four FF bytes. The shifts work on the unsigned value so that negative numbers are cut up
    // correctly.
    void putInt(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) m_data.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
    // Stores the float's bit pattern, not its rounded value; memcpy is the defined way to read
    // those bits as an integer.
    void putFloat(float f) {
        int32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        putInt(bits);
    }
    void putBytes(const std::string& s) { m_data += s; }
    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};

// Converts one file. The string table grows while the symbols are written and is shared by all of
// them, so a Writer must serve a single file.
struct Writer {
    float pix = kDefaultPix;
    std::map<std::string, int> stringIds;
    std::vector<std::string> strings;

    // IDs start at 1 in order of first use, and 0 stands for the empty string, which is never
    // stored. The same text always gets the same ID, and ID n is the n-th string in the file's
    // table.
    int stringId(const std::string& s) {
        if (s.empty()) return 0;
        auto it = stringIds.find(s);
        if (it != stringIds.end()) return it->second;
        strings.push_back(s);
        return stringIds[s] = int(strings.size());
    }

    // Member of an object; null for a missing member or a value that is not an object.
    static const Json::Value* find(const Json::Value& o, const char* key) {
        return o.isObject() ? o.find(key, key + std::strlen(key)) : nullptr;
    }
    static const Json::Value& member(const Json::Value& o, const char* key) {
        // Static, so the reference handed out for a missing member stays valid after the call.
        static const Json::Value null;
        const Json::Value* v = find(o, key);
        return v ? *v : null;
    }
    // A value of the wrong type counts as missing too, so a number written as a string gives the
    // default.
    static double num(const Json::Value& o, const char* key, double missing = 0) {
        const Json::Value* v = find(o, key);
        return v && v->isNumeric() ? v->asDouble() : missing;
    }
    static std::string str(const Json::Value& o, const char* key) {
        const Json::Value* v = find(o, key);
        return v && v->isString() ? v->asString() : "";
    }
    static bool has(const Json::Value& o, const char* key) { return find(o, key) != nullptr; }
    // Member "i" of a numbered dictionary, or null.
    static const Json::Value* nth(const Json::Value& dict, int i) {
        if (!dict.isObject()) return nullptr;
        const std::string key = std::to_string(i);
        return dict.find(key.data(), key.data() + key.size());
    }
    static void point(const std::string& text, float& x, float& y) {
        // Both are zeroed first because sscanf leaves alone what it cannot read: "{3" gives 3 and
        // 0.
        x = y = 0;
        std::sscanf(text.c_str(), " { %f , %f }", &x, &y);
    }

    // The percent p whose p x 255 / 100 (integer arithmetic) gives the byte value.
    static int offsetPercent(double value) {
        // Tries every percent and keeps the closest; on a tie the lower one stays. 127 is met
        // exactly by 50, since 50 x 255 / 100 is 127. 128 is not reachable (51 gives 130), so 50
        // is taken and a note is printed, but the file is still written.
        const int target = int(value);
        int best = 0;
        for (int p = 0; p <= 100; ++p)
            if (std::abs(p * 255 / 100 - target) < std::abs(best * 255 / 100 - target)) best = p;
        if (best * 255 / 100 != target) std::fprintf(stderr, "bobjwriter: offset %d is not exact\n", target);
        return best;
    }

    // Writes one element as the two halves of the mask, the byte length of the values, and then
    // the values. The values go into a buffer of their own first, since the mask and the length
    // are known only at the end.
    void element(Bytes& out, const Json::Value& e) {
        bool flags[kAttributeCount] = {};
        Bytes attrs;
        const int type = int(num(e, "type"));
        // The mask tells which values follow but not where, so each flag must go with its own
        // value and the order of the statements below must stay that of the indexes.
        auto flag = [&](int i) { flags[i] = true; };
        // Present attributes in index order. Attributes that carry over between elements are always written,
        // with the JSON reader's value for a missing key.
        float x = 0, y = 0;
        if (has(e, "anchorPoint")) {
            flag(kAnchorPoint);
            point(str(e, "anchorPoint"), x, y);
            attrs.putFloat(x), attrs.putFloat(y);
        }
        flag(kColorG), attrs.putInt(int(num(e, "color_g")));
        flag(kParticle), attrs.putInt(stringId(str(e, "particle")));
        if (has(e, "rotation")) flag(kRotation), attrs.putFloat(float(num(e, "rotation")));
        if (has(e, "rect")) {
            float rx = 0, ry = 0, rw = 0, rh = 0;
            std::sscanf(str(e, "rect").c_str(), " { { %f , %f } , { %f , %f } }", &rx, &ry, &rw, &rh);
            flag(kRect);
            attrs.putFloat(rx), attrs.putFloat(ry), attrs.putFloat(rw), attrs.putFloat(rh);
        }
        flag(kOffsetG), attrs.putInt(offsetPercent(num(e, "offset_g")));
        if (has(e, "position")) {
            // Only the position and isScaleFnt are multiplied by pix: at 2, a position of {10,5}
            // is stored as 20 and 10. Anchor, rect, skew and scale are written as given.
            point(str(e, "position"), x, y);
            flag(kPosition), attrs.putFloat(x * pix), attrs.putFloat(y * pix);
        }
        if (has(e, "depth")) flag(kDepth), attrs.putInt(int(num(e, "depth")));
        flag(kStrokeRed), attrs.putInt(int(num(e, "strokeRed")));
        flag(kFontSize), attrs.putFloat(float(num(e, "fontSize")));
        flag(kStrokeBlue), attrs.putInt(int(num(e, "strokeBlue")));
        flag(kAlignmentType), attrs.putInt(int(num(e, "alignmentType")));
        flag(kStrokeGreen), attrs.putInt(int(num(e, "strokeGreen")));
        flag(kTextRed), attrs.putInt(int(num(e, "textRed")));
        flag(kTextGrain), attrs.putInt(int(num(e, "textGrain")));
        flag(kTextOriginContext), attrs.putInt(stringId(str(e, "textOriginContext")));
        if (has(e, "strokeSize")) flag(kStrokeSize), attrs.putInt(int(num(e, "strokeSize")));
        flag(kTextBlue), attrs.putInt(int(num(e, "textBlue")));
        flag(kFnt), attrs.putInt(stringId(str(e, "fnt")));
        flag(kIsScaleFnt), attrs.putFloat(float(num(e, "isScaleFnt")) * pix);
        flag(kType), attrs.putInt(type);
        flag(kFontName), attrs.putInt(stringId(str(e, "fontName")));
        flag(kColorB), attrs.putInt(int(num(e, "color_b")));
        flag(kSourceName), attrs.putInt(stringId(str(e, "sourceName")));
        flag(kLibName), attrs.putInt(stringId(str(e, "libName")));
        if (has(e, "skewValue")) {
            point(str(e, "skewValue"), x, y);
            flag(kSkewValue), attrs.putFloat(x), attrs.putFloat(y);
        }
        // The only attribute here whose default is not 0.
        flag(kParticleType), attrs.putInt(int(num(e, "particleType", 1)));
        if (has(e, "scaleValue")) {
            point(str(e, "scaleValue"), x, y);
            flag(kScaleValue), attrs.putFloat(x), attrs.putFloat(y);
        }
        // Unlike the other two offsets, this one is written only when present.
        if (has(e, "offset_r")) flag(kOffsetR), attrs.putInt(offsetPercent(num(e, "offset_r")));
        flag(kOffsetB), attrs.putInt(offsetPercent(num(e, "offset_b")));
        // An empty name is treated like a missing one, so ID 0 is never written for it.
        if (!str(e, "instanceName").empty())
            flag(kInstanceName), attrs.putInt(stringId(str(e, "instanceName")));
        if (has(e, "color_r")) flag(kColorR), attrs.putInt(int(num(e, "color_r")));
        if (has(e, "blend")) flag(kBlend), attrs.putInt(int(num(e, "blend")));
        if (has(e, "alpha")) flag(kAlpha), attrs.putFloat(float(num(e, "alpha")));
        uint32_t low = 0, high = 0;
        // Indexes 0 to 31 go into low and the rest into high, counted from bit 0 again:
        // kInstanceName is 33 and becomes bit 1 of high.
        for (int i = 0; i < kAttributeCount; ++i)
            if (flags[i]) (i < 32 ? low : high) |= 1u << (i % 32);
        out.putInt(int32_t(low));
        out.putInt(int32_t(high));
        out.putInt(int32_t(attrs.data().size()));
        out.putBytes(attrs.data());
    }

    // With single set, k is a whole symbol without layers, which has no start frame of its own, so
    // 0 is written. A missing motion end becomes -1, which keeps it apart from frame 0.
    void keyFrame(Bytes& out, const Json::Value& k, bool single) {
        out.putInt(1);
        out.putInt(single ? 0 : int(num(k, "startFrame")));
        out.putInt(int(num(k, "motionEndFrameIndex", -1)));
        std::vector<const Json::Value*> elements;
        const int count = int(num(k, "elementNum"));
        const Json::Value& dict = member(k, "elementDict");
        // The elements are gathered before the count is written, so the count always matches what
        // follows, even where a number is absent from the dictionary.
        for (int i = 0; i < count; ++i)
            if (const Json::Value* e = nth(dict, i)) elements.push_back(e);
        out.putInt(int(elements.size()));
        for (const Json::Value* e : elements) {
            out.putInt(1);
            element(out, *e);
        }
    }

    void symbol(Bytes& out, const Json::Value& s) {
        const int layerCount = int(num(s, "layerCount"));
        // A symbol without layers holds its elements directly. The leading 0 marks this short
        // form, which is a single key frame; 1 marks the form with layers.
        if (layerCount == 0) {
            out.putInt(0);
            keyFrame(out, s, true);
            return;
        }
        out.putInt(1);
        out.putInt(int(num(s, "frameCount")));
        out.putInt(int(num(s, "frameRate")));
        std::vector<const Json::Value*> layers;
        // As with the elements, only the layers found are counted, and the key frames below are
        // handled the same way.
        for (int i = 0; i < layerCount; ++i)
            if (const Json::Value* l = nth(member(s, "layerDict"), i)) layers.push_back(l);
        out.putInt(int(layers.size()));
        for (const Json::Value* l : layers) {
            out.putInt(int(num(*l, "frameCount")));
            std::vector<const Json::Value*> keyFrames;
            const int count = int(num(*l, "keyFrameCount"));
            for (int i = 0; i < count; ++i)
                if (const Json::Value* k = nth(member(*l, "keyFrameDict"), i)) keyFrames.push_back(k);
            out.putInt(int(keyFrames.size()));
            for (const Json::Value* k : keyFrames) keyFrame(out, *k, false);
        }
    }

    std::string file(const Json::Value& root) {
        // The body must be built before the head although it comes later in the file, because
        // writing the symbols is what fills the string table.
        Bytes body;
        const Json::Value& items = root["libItemDict"];
        body.putInt(int(items.size()));
        for (auto it = items.begin(); it != items.end(); ++it) {
            // Each symbol gets its own buffer so that its size can be written in front of it,
            // which lets a reader skip it.
            Bytes block;
            symbol(block, *it);
            body.putInt(stringId(it.name()));
            body.putInt(int(block.data().size()));
            body.putBytes(block.data());
        }
        Bytes head;
        // The file starts with the number of strings, then the strings, each ended by a zero byte,
        // then pix and the body.
        head.putInt(int(strings.size()));
        for (const std::string& s : strings) head.putBytes(s + std::string(1, '\0'));
        head.putFloat(pix);
        return head.data() + body.data();
    }
};

constexpr int kUsageExit = 64;  // a command line that cannot be used, as for the other programs
constexpr int kRefusedExit = 1;

void Usage() {
    std::printf(
        "usage: bobjwriter IN.json OUT.bobj [PIX]\n"
        "Writes the binary form of a symbol file, which the game's binary symbol reader reads.\n"
        "  IN.json   the symbol file in its JSON form: a \"libItemDict\" object of symbols; it is refused,\n"
        "            with the reason, when the game's JSON symbol reader would not take it, when a count\n"
        "            (layerCount, keyFrameCount, elementNum) does not match its numbered members, or when\n"
        "            an element places a symbol the file does not define\n"
        "  OUT.bobj  the file to write (replaced when it exists)\n"
        "  PIX       the point-to-pixel rate positions are multiplied by, a number above 0 (default: %g)\n"
        "  --help    show this text and end\n"
        "Exit codes: 0 written, 1 the input was refused or a file could not be read or written, 64 a\n"
        "command line it cannot use.\n",
        double(kDefaultPix));
}

}  // namespace

int main(int argc, char** argv) {
    // --help wins wherever it stands, even when the rest of the command line could not be used.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            Usage();
            return 0;
        }
    }
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "bobjwriter: needs IN.json and OUT.bobj, and at most a PIX (see --help)\n");
        return kUsageExit;
    }
    float pix = kDefaultPix;
    if (argc > 3) {
        char* end = nullptr;
        // strtof sets errno when the number is out of range but does not clear it, so an older
        // error has to be wiped first.
        errno = 0;
        pix = std::strtof(argv[3], &end);
        // The empty text needs its own test, since end then points at the closing zero and looks
        // like a full match. The other tests refuse trailing characters such as "2x", values out
        // of range, nan and inf, and anything not above 0.
        if (!*argv[3] || *end || errno != 0 || !std::isfinite(pix) || pix <= 0) {
            std::fprintf(stderr, "bobjwriter: PIX \"%s\" is not a number above 0 (see --help)\n", argv[3]);
            return kUsageExit;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "bobjwriter: cannot read %s: %s\n", argv[1], std::strerror(errno));
        return kRefusedExit;
    }
    const std::string json = text.str();
    engine::SetLogSink([](const std::string&) {});  // the reader's own lines: the reason says it better
    int line = 0;
    // An empty fault means that the text was accepted. The line number stays out of the message
    // when it is not above 0.
    const std::string fault = datakit::CheckSymbolText(json, {}, line);
    engine::SetLogSink(nullptr);
    if (!fault.empty()) {
        const std::string at = line > 0 ? ":" + std::to_string(line) : "";
        std::fprintf(stderr, "bobjwriter: %s%s: %s\n", argv[1], at.c_str(), fault.c_str());
        return kRefusedExit;
    }
    Json::Value root;
    std::string reason;
    // The text is parsed again to get the tree, as the check hands back only a reason. Its result
    // is not looked at, because faulty text has already ended the program above.
    datakit::ParseJson(json, root, reason, line);
    Writer writer;
    writer.pix = pix;
    const std::string bytes = writer.file(root);
    // The output is opened, and thereby emptied, only after all bytes are ready, so a refused
    // input leaves an existing file untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing before the final test brings out errors that occur only when the buffer is flushed,
    // such as a full disk.
    if (out) out.close();
    if (!out) {
        std::fprintf(stderr, "bobjwriter: cannot write %s: %s\n", argv[2], std::strerror(errno));
        return kRefusedExit;
    }
    return 0;
}

// Reads the compact binary form of a symbol file (little-endian fields, a string table, per-element attribute
// flags) into the symbol cache. Every read is bounded by the file: a short file, a length or count that does
// not fit, a bad string index or a non-finite number fails the whole file with a "PANIC PANIC" line, and none
// of its symbols are cached.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace korvath {

class QzMovieClipElementInfo;
class QzMovieClipInfoLib;
class QzMovieClipLayerInfo;
class QzMovieClipSymbolInfo;

class QzMovieclipInitFromBinary {
public:
    static constexpr int kAttributeCount = 38;
    static constexpr int kMaxListCount = 100000;
    static constexpr int kMaxFrameRate = 1000;
    static constexpr int kSingleFrameRate = 60;
    static bool showLog;  // progress lines while reading; nothing sets it

    // Attribute indexes in their fixed order.
    enum Attribute {
        kAnchorPoint = 0,
        kColorG,
        kTransformValue,
        kParticle,
        kRotation,
        kRect,
        kOffsetG,
        kPosition,
        kDepth,
        kStrokeRed,
        kFontSize,
        kStrokeBlue,
        kAlignmentType,
        kTransformationPoint,
        kStrokeGreen,
        kTextRed,
        kTextGrain,
        kTextOriginContext,
        kStrokeSize,
        kTextBlue,
        kFnt,
        kIsScaleFnt,
        kType,
        kFontFile,
        kFontName,
        kColorB,
        kSourceName,
        kLibName,
        kSkewValue,
        kParticleType,
        kScaleValue,
        kOffsetR,
        kOffsetB,
        kInstanceName,
        kColorR,
        kBlend,
        kAlpha,
        kInsetRect
    };

    // Reads one file (the full name, ".bobj" included) into the cache; true on success.
    static bool acceptOneFileDictAutoChoseParser(const std::string& path, QzMovieClipInfoLib* cache);
    // Reads a file's bytes held in memory; `name` is used in log lines only.
    static bool acceptOneBuffer(const char* data, size_t size, const std::string& name,
                                QzMovieClipInfoLib* cache);

    bool acceptOneFile(const std::string& path);
    bool acceptOneBinaryFile();

private:
    struct Attributes;  // the values of one element's attributes, kept across elements of a file

    bool readOneLibItem(std::vector<std::pair<int, QzMovieClipSymbolInfo*>>& built);
    bool readKeyFrame(QzMovieClipLayerInfo* layer);
    bool readElement(QzMovieClipElementInfo** element);  // *element stays null for a skipped element
    QzMovieClipElementInfo* readElementCommonPart();
    bool readAttribute(int index);
    bool readStringDictionary();
    bool readBinaryInt(int& out);
    bool readBinaryFloat(float& out);
    bool readBinaryString(std::string& out);
    bool readPoint(engine::Point& out);
    bool readCount(int& out);
    bool fail(const std::string& why);

    QzMovieClipInfoLib* m_cache = nullptr;
    std::string m_fileName;
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_failed = false;
    std::vector<std::string> intToStringVec;
    bool attributeFlags[kAttributeCount] = {};
    Attributes* m_attr = nullptr;
};

}  // namespace korvath

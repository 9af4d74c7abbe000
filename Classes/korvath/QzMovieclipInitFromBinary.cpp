/*
 * Decodes a binary symbol file into records and puts them in the cache. The bytes are taken front
 * to back: string table, point-to-pixel rate, symbol count, then each symbol with its layers, key
 * frames and elements. One shared reader object holds the cursor, the failure flag and the
 * attribute values, so one file must be finished before the next is begun. After the first failure
 * every further read returns false and the records built so far are released. Only a file that is
 * consumed to its last byte adds symbols to the cache.
 */
#include "korvath/QzMovieclipInitFromBinary.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"

namespace korvath {

bool QzMovieclipInitFromBinary::showLog = false;

namespace {
const char kFontFolder[] = "asset/fnt/";

// Created on first use and shared by both static entry points, which set its cache, and in
// acceptOneBuffer its data, before reading.
QzMovieclipInitFromBinary& Reader() {
    static QzMovieclipInitFromBinary reader;
    return reader;
}

// value x 255 / 100 in integer arithmetic, low 8 bits.
uint8_t PercentToByte(int percent) {
    // 50 gives 12750 / 100 = 127 and 100 gives 255. Values outside 0 to 100 wrap instead of being
    // clamped: 200 gives 510, whose low byte is 254. The wide type keeps the product from
    // overflowing.
    const long long scaled = static_cast<long long>(percent) * 255 / 100;
    return static_cast<uint8_t>(static_cast<unsigned long long>(scaled) & 0xFFu);
}

// Wraps as well: 256 becomes 0 and -1 becomes 255. Going through unsigned makes this well defined
// for negative values.
uint8_t LowByte(int v) {
    return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu);
}
}  // namespace

// The last value read for each attribute. An element that leaves an attribute out finds here what
// an earlier element of the file set, or the default below if none did; attributeFlags tells which
// ones the current element brought itself. readElementCommonPart decides field by field whether a
// carried value counts.
struct QzMovieclipInitFromBinary::Attributes {
    engine::Point anchorPoint{0.5f, 0.5f};
    int color_g = 0;
    engine::Point transformValue;
    std::string particle;
    float rotation = 0;
    // The third and fourth numbers are used as width and height.
    float rect[4] = {0, 0, 0, 0};
    int offset_g = 0;
    engine::Point position;
    int depth = 0;
    int strokeRed = 0;
    float fontSize = 0;
    int strokeBlue = 0;
    int alignmentType = 0;
    engine::Point transformationPoint;
    int strokeGreen = 0;
    int textRed = 0;
    int textGrain = 0;
    std::string textOriginContext;
    int strokeSize = 0;
    int textBlue = 0;
    std::string fnt;
    float isScaleFnt = 0;
    int type = 0;
    std::string fontFile;
    std::string fontName;
    int color_b = 0;
    std::string sourceName;
    std::string libName;
    engine::Point skewValue;
    int particleType = 1;
    engine::Point scaleValue{1, 1};
    int offset_r = 0;
    int offset_b = 0;
    std::string instanceName;
    int color_r = 0;
    int blend = 0;
    // A percentage, divided by 100 when the record is filled in.
    float alpha = 100;
    float insetRect[4] = {0, 0, 0, 0};
};

bool QzMovieclipInitFromBinary::acceptOneFileDictAutoChoseParser(const std::string& path,
                                                                 QzMovieClipInfoLib* cache) {
    QzMovieclipInitFromBinary& reader = Reader();
    // Set before acceptOneFile, which passes m_cache on to acceptOneBuffer.
    reader.m_cache = cache;
    return reader.acceptOneFile(path);
}

// The bytes are not copied, so data must stay valid for the whole call; the pointer is dropped
// before returning.
bool QzMovieclipInitFromBinary::acceptOneBuffer(const char* data, size_t size, const std::string& name,
                                                QzMovieClipInfoLib* cache) {
    QzMovieclipInitFromBinary& reader = Reader();
    reader.m_cache = cache;
    reader.m_fileName = name;
    reader.m_data = data;
    reader.m_size = size;
    const bool ok = reader.acceptOneBinaryFile();
    reader.m_data = nullptr;
    reader.m_size = 0;
    return ok;
}

bool QzMovieclipInitFromBinary::acceptOneFile(const std::string& path) {
    engine::trace("dlog: QzMovieclipInitFromBinary acceptOneFile %s\n", path.c_str());
    auto& files = engine::FileUtils::getInstance();
    std::string bytes;
    // An unreadable file returns false before anything is decoded and without a message from fail.
    if (!files.getFileData(files.fullPathForFilename(path), bytes)) return false;
    return acceptOneBuffer(bytes.data(), bytes.size(), path, m_cache);
}

bool QzMovieclipInitFromBinary::acceptOneBinaryFile() {
    if (!m_cache || !m_cache->getLibraryNames()) return false;
    Attributes attributes;  // values carried from element to element within this file only
    // Points at a local variable, so it is set back to null below, before the function returns.
    m_attr = &attributes;
    m_pos = 0;
    m_failed = false;
    // Records wait here, outside the cache, until the whole file has proved good, so a broken file
    // cannot leave half of its symbols behind.
    std::vector<std::pair<int, QzMovieClipSymbolInfo*>> built;
    bool ok = readStringDictionary();
    float pix = 0;
    ok = ok && readBinaryFloat(pix);
    // Positions and font scales are divided by this rate, so zero must not get through.
    if (ok && !(pix > 0)) ok = fail("point-to-pixel rate is not positive");
    if (showLog && ok) engine::log("pix is %.2f\n", pix);
    // Published before any symbol is read, because readElementCommonPart takes the rate from here.
    if (ok) QzMovieClipInfoLib::processingPointPixRate = pix;
    int libItemCount = 0;
    ok = ok && readCount(libItemCount);
    if (showLog && ok) engine::log("libItemCount is %d %d\n", libItemCount, int(m_pos));
    for (int i = 0; ok && i < libItemCount; ++i) ok = readOneLibItem(built);
    // Leftover bytes mean that the counts and the content disagree, so the whole file is refused.
    if (ok && m_pos != m_size) ok = fail("bytes after the last symbol");
    m_attr = nullptr;
    intToStringVec.clear();
    if (!ok) {
        // Includes the symbol that was being read when the failure came, since it is listed as
        // soon as it is created.
        for (auto& b : built) QzBaseInfo::releaseInfo(b.second);
        return false;
    }
    // No id is refused here: readOneLibItem has already skipped ids that were cached or repeated
    // within the file. The cache owns the records from now on.
    for (auto& b : built) m_cache->addSymbolInfo(b.first, b.second);
    return true;
}

// A symbol is stored as its name, the byte length of its block, and the block. True means that the
// cursor stands at the end of the block, whether the symbol was built or skipped.
bool QzMovieclipInitFromBinary::readOneLibItem(std::vector<std::pair<int, QzMovieClipSymbolInfo*>>& built) {
    std::string name;
    int bufferSize = 0;
    if (!readBinaryString(name) || !readBinaryInt(bufferSize)) return false;
    // The sign is tested first, because a negative length cast to size_t would be a huge number.
    // Comparing with the bytes left, rather than adding to m_pos, avoids overflow.
    if (bufferSize < 0 || size_t(bufferSize) > m_size - m_pos)
        return fail("symbol block length out of range");
    if (showLog) {
        engine::log("libItemName is %s %d\n", name.c_str(), int(m_pos));
        engine::log("libItemBufferSize is %d %d\n", bufferSize, int(m_pos));
    }
    const size_t blockEnd = m_pos + size_t(bufferSize);
    int id = 0;
    m_cache->getLibraryNames()->addString(name, &id);
    bool pending = false;
    // Catches a symbol listed twice in this file, which the cache cannot know about yet; the first
    // one wins.
    for (const auto& b : built) pending = pending || b.first == id;
    if (pending || m_cache->isSymbolInfoExist(id)) {
        // The block length lets a known symbol be stepped over without decoding it.
        m_pos = blockEnd;
        return true;
    }
    auto* symbol = new QzMovieClipSymbolInfo();
    // Listed before its content is read, so that a failure further down still finds and frees it.
    built.emplace_back(id, symbol);
    int layered = 0;
    if (!readBinaryInt(layered)) return false;
    // Zero marks the short form: no frame count, rate or layer list follows, just one key frame,
    // which gets a layer of one frame made here.
    if (layered == 0) {
        symbol->frameCount = 1;
        symbol->frameRate = kSingleFrameRate;
        auto* layer = new QzMovieClipLayerInfo();
        layer->frameCount = 1;
        // Attached to the symbol before the key frame is read; on failure the symbol's destructor
        // frees it.
        symbol->layers.push_back(layer);
        if (!readKeyFrame(layer)) return false;
    } else {
        int layerCount = 0;
        if (!readBinaryInt(symbol->frameCount) || !readBinaryInt(symbol->frameRate) || !readCount(layerCount))
            return false;
        if (symbol->frameCount < 0) return fail("negative frame count");
        if (symbol->frameRate < 0 || symbol->frameRate > kMaxFrameRate)
            return fail("frame rate out of range");
        if (showLog) {
            engine::log("frameCount : %d\n", symbol->frameCount);
            engine::log("frameRate : %d\n", symbol->frameRate);
            engine::log("layerCount : %d\n", layerCount);
        }
        for (int l = 0; l < layerCount; ++l) {
            auto* layer = new QzMovieClipLayerInfo();
            symbol->layers.push_back(layer);
            int keyFrameCount = 0;
            if (!readBinaryInt(layer->frameCount) || !readCount(keyFrameCount)) return false;
            if (layer->frameCount < 0) return fail("negative layer frame count");
            if (showLog) {
                engine::log("    frameCount : %d\n", layer->frameCount);
                engine::log("    keyFrameCount : %d\n", keyFrameCount);
            }
            for (int k = 0; k < keyFrameCount; ++k)
                if (!readKeyFrame(layer)) return false;
        }
    }
    // Must match exactly. A shorter or longer read means the fields were misread, and the next
    // symbol would start in the wrong place.
    if (m_pos != blockEnd) return fail("symbol block length does not match its content");
    return true;
}

// Reads one key frame slot and appends it to the layer. The file's order is kept without sorting,
// and getKeyFrameInfoByFrameIndex depends on start frames ascending in it.
bool QzMovieclipInitFromBinary::readKeyFrame(QzMovieClipLayerInfo* layer) {
    int flag = 0;
    if (!readBinaryInt(flag)) return false;
    if (showLog) engine::log("        keyFrameFlag : %c %d\n", flag ? '1' : '0', flag);
    // An empty slot is no error, so a layer can end up with fewer key frames than its count says.
    if (flag == 0) return true;
    auto* keyFrame = new QzMovieClipKeyFrameInfo();
    layer->keyFrames.push_back(keyFrame);
    int elementNum = 0;
    if (!readBinaryInt(keyFrame->startFrame) || !readBinaryInt(keyFrame->motionEndFrameIndex) ||
        !readCount(elementNum))
        return false;
    if (showLog) {
        engine::log("        startFrame : %d\n", keyFrame->startFrame);
        engine::log("        elementNum : %d\n", elementNum);
        engine::log("        motionEndFrameIndex is %d\n", keyFrame->motionEndFrameIndex);
    }
    for (int e = 0; e < elementNum; ++e) {
        int elementFlag = 0;
        if (!readBinaryInt(elementFlag)) return false;
        if (showLog) engine::log("        elementFlag : %c\n", elementFlag ? '1' : '0');
        // An empty element slot consists of this flag alone.
        if (elementFlag == 0) continue;
        QzMovieClipElementInfo* element = nullptr;
        if (!readElement(&element)) return false;
        // Null after a successful read means an unknown element type: the element is left out and
        // reading goes on.
        if (element) keyFrame->elements.push_back(element);
    }
    return true;
}

// An element is two words of flags, a byte length and then the values of the attributes whose
// flags are set. False means the file is broken; true with a null element means its type is
// unknown.
bool QzMovieclipInitFromBinary::readElement(QzMovieClipElementInfo** element) {
    int flagsLow = 0, flagsHigh = 0, bytesCount = 0;
    if (!readBinaryInt(flagsLow) || !readBinaryInt(flagsHigh) || !readBinaryInt(bytesCount)) return false;
    if (showLog) engine::log("bytesCount is %d", bytesCount);
    if (bytesCount < 0 || size_t(bytesCount) > m_size - m_pos) return fail("element length out of range");
    const size_t end = m_pos + size_t(bytesCount);
    for (int i = 0; i < kAttributeCount; ++i) {
        // The first word holds attributes 0 to 31, the second those from 32 up: attribute 35 is
        // bit 3 of flagsHigh.
        const unsigned word = static_cast<unsigned>(i < 32 ? flagsLow : flagsHigh);
        attributeFlags[i] = (word >> (i % 32)) & 1u;
    }
    // The attributes must lie inside the element's own bytes.
    const size_t fileSize = m_size;
    // readBinaryInt checks against m_size, so lowering it for a while confines every read below
    // without a second limit.
    m_size = end;
    bool ok = true;
    // Values lie in ascending attribute number with no tags between them, so this order is part of
    // the format.
    for (int i = 0; ok && i < kAttributeCount; ++i)
        if (attributeFlags[i]) ok = readAttribute(i);
    // Put back before the result is looked at, so that the failure path leaves the true size as
    // well.
    m_size = fileSize;
    if (!ok) return false;
    if (showLog) engine::log("finishReadElementOffset is %d, %d\n", int(m_pos), int(end));
    // Bytes left over in an element are skipped, in contrast to a symbol block, where they are an
    // error.
    m_pos = end;
    *element = readElementCommonPart();
    return !m_failed;
}

// Fills a record from the attribute values. Texts, names and the type are taken as they stand, so
// a value carried from an earlier element counts; placement, alpha, blend and colours count only
// when this element brought them, and otherwise get a fixed default.
QzMovieClipElementInfo* QzMovieclipInitFromBinary::readElementCommonPart() {
    const Attributes& a = *m_attr;
    // The type is carried too: an element without one is read as the kind of the element before
    // it. If no type has been given yet it is 0 and ends up here.
    if (a.type < 1 || a.type > element_type::kScale9Bitmap) {
        engine::log("un konwn element type %d", a.type);
        return nullptr;
    }
    // Two scales are in use: points and font scale are divided by pix, sizes and insets by the
    // director's content scale. With pix 2, a position of 100 becomes 50.
    const float pix = QzMovieClipInfoLib::processingPointPixRate;
    const float contentScale = engine::Director::getInstance().getContentScaleFactor();
    // The type is within 1 to 13 here, so the record's type equals a.type and the casts below
    // match its class.
    QzMovieClipElementInfo* element = NewElementInfoForType(a.type);
    switch (element->type) {
        case element_type::kBitmap:
        case element_type::kScale9Bitmap: {
            auto* bitmap = static_cast<QzMovieClipBitmapElementInfo*>(element);
            bitmap->sourceName = a.sourceName;
            // An earlier element's anchor is not carried over; without its own, the picture is
            // anchored at its centre.
            bitmap->anchorPoint = attributeFlags[kAnchorPoint] ? a.anchorPoint : engine::Point(0.5f, 0.5f);
            if (element->type == element_type::kScale9Bitmap) {
                static_cast<QzMovieClipScale9BitmapElementInfo*>(element)->insetRect =
                    engine::Rect(a.insetRect[0] / contentScale, a.insetRect[1] / contentScale,
                                 a.insetRect[2] / contentScale, a.insetRect[3] / contentScale);
            }
            break;
        }
        case element_type::kText:
        case element_type::kNumberText:
        case element_type::kInputText: {
            auto* text = static_cast<QzMovieClipTextElementInfo*>(element);
            text->text = a.textOriginContext;
            text->fontName = a.fontName;
            text->fontSize = a.fontSize;
            text->textColour = engine::Color3B(LowByte(a.textRed), LowByte(a.textGrain), LowByte(a.textBlue));
            text->alignmentType = a.alignmentType;
            if (element->type == element_type::kText) {
                // The stroke size decides for the colour too: without it the stroke stays white
                // with size 0, even if stroke colours were read.
                if (attributeFlags[kStrokeSize]) {
                    text->strokeColour =
                        engine::Color3B(LowByte(a.strokeRed), LowByte(a.strokeGreen), LowByte(a.strokeBlue));
                    text->strokeSize = a.strokeSize;
                }
            } else if (element->type == element_type::kNumberText && a.textRed == 1 && a.textGrain == 1 &&
                       a.textBlue == 1) {
                // Number text with the colour 1, 1, 1 is tinted white instead of almost black.
                text->tint = engine::Color3B(255, 255, 255);
            } else {
                // Input text, and number text in other colours, are tinted with the text colour.
                // Plain text gets no tint from this branch.
                text->tint = text->textColour;
            }
            if (element->type == element_type::kNumberText) {
                auto* number = static_cast<QzMovieClipNumberTextElementInfo*>(element);
                number->fontFile = engine::FileUtils::getInstance().fullPathForFilename(kFontFolder + a.fnt);
                // pix cannot be zero here, since acceptOneBinaryFile refuses a rate that is not
                // positive.
                number->fontScale = a.isScaleFnt / pix;
            }
            break;
        }
        case element_type::kParticle: {
            auto* particle = static_cast<QzMovieClipParticleElementInfo*>(element);
            particle->particleName = a.particle;
            particle->particleType = a.particleType;
            break;
        }
        default:
            break;
    }

    // Turns the library name into the id that getOneSymbolInfo(int) takes, so the element can
    // refer to a symbol that is not loaded yet.
    m_cache->getLibraryNames()->addString(a.libName, &element->libName);
    element->instanceName = kNoInstanceName;
    // Needs its own, non-empty name; an earlier element's instance name must not pass to this one,
    // so otherwise kNoInstanceName stays.
    if (attributeFlags[kInstanceName] && !a.instanceName.empty() && m_cache->getInstanceNames())
        m_cache->getInstanceNames()->addString(a.instanceName, &element->instanceName);
    if (attributeFlags[kDepth]) {
        // Negating the smallest int would overflow, so that one value fails the file.
        if (a.depth == INT_MIN) {
            fail("depth out of range");
        } else {
            // The sign is turned round: 3 in the file becomes -3 in the record.
            element->depth = -a.depth;
        }
    }
    if (attributeFlags[kPosition]) element->position = engine::Point(a.position.x / pix, a.position.y / pix);
    if (attributeFlags[kTransformationPoint])
        element->pivot = engine::Point(a.transformationPoint.x / pix, a.transformationPoint.y / pix);
    if (attributeFlags[kTransformValue])
        element->pivotPosition = engine::Point(a.transformValue.x / pix, a.transformValue.y / pix);
    if (attributeFlags[kRect])
        element->size = engine::Size(a.rect[2] / contentScale, a.rect[3] / contentScale);
    if (attributeFlags[kScaleValue]) {
        element->scaleX = a.scaleValue.x;
        element->scaleY = a.scaleValue.y;
    }
    if (attributeFlags[kRotation]) element->rotation = a.rotation;
    if (attributeFlags[kSkewValue]) {
        element->skewX = a.skewValue.x;
        element->skewY = a.skewValue.y;
    }
    // 50 becomes 0.5. Without the attribute the element is fully opaque, whatever alpha came
    // before.
    element->alpha = attributeFlags[kAlpha] ? a.alpha / 100.0f : 1.0f;
    element->blend = attributeFlags[kBlend] ? a.blend : 0;
    // The red flag stands for all three parts; green and blue come from their last values even if
    // this element did not bring them. This replaces a tint set from the text colour above.
    if (attributeFlags[kColorR])
        element->tint =
            engine::Color3B(PercentToByte(a.color_r), PercentToByte(a.color_g), PercentToByte(a.color_b));
    // Works like the tint: the red part decides whether there is an offset at all.
    if (attributeFlags[kOffsetR])
        element->colourOffset =
            engine::Color3B(PercentToByte(a.offset_r), PercentToByte(a.offset_g), PercentToByte(a.offset_b));
    // The record is not in a key frame yet, so nobody else would free it.
    if (m_failed) {
        QzBaseInfo::releaseInfo(element);
        return nullptr;
    }
    return element;
}

// Reads one value in the form its attribute number demands: an integer, a float, a string index, a
// point of two floats or a rectangle of four. The form must match the file, since a wrong width
// would shift every value after it in the element.
bool QzMovieclipInitFromBinary::readAttribute(int index) {
    Attributes& a = *m_attr;
    switch (index) {
        case kAnchorPoint:
            return readPoint(a.anchorPoint);
        case kColorG:
            return readBinaryInt(a.color_g);
        case kTransformValue:
            return readPoint(a.transformValue);
        case kParticle:
            return readBinaryString(a.particle);
        case kRotation:
            return readBinaryFloat(a.rotation);
        case kRect:
            return readBinaryFloat(a.rect[0]) && readBinaryFloat(a.rect[1]) && readBinaryFloat(a.rect[2]) &&
                   readBinaryFloat(a.rect[3]);
        case kOffsetG:
            return readBinaryInt(a.offset_g);
        case kPosition:
            return readPoint(a.position);
        case kDepth:
            return readBinaryInt(a.depth);
        case kStrokeRed:
            return readBinaryInt(a.strokeRed);
        case kFontSize:
            return readBinaryFloat(a.fontSize);
        case kStrokeBlue:
            return readBinaryInt(a.strokeBlue);
        case kAlignmentType:
            return readBinaryInt(a.alignmentType);
        case kTransformationPoint:
            return readPoint(a.transformationPoint);
        case kStrokeGreen:
            return readBinaryInt(a.strokeGreen);
        case kTextRed:
            return readBinaryInt(a.textRed);
        case kTextGrain:
            return readBinaryInt(a.textGrain);
        case kTextOriginContext:
            return readBinaryString(a.textOriginContext);
        case kStrokeSize:
            return readBinaryInt(a.strokeSize);
        case kTextBlue:
            return readBinaryInt(a.textBlue);
        case kFnt:
            return readBinaryString(a.fnt);
        case kIsScaleFnt:
            return readBinaryFloat(a.isScaleFnt);
        case kType:
            return readBinaryInt(a.type);
        case kFontFile:
            return readBinaryString(a.fontFile);
        case kFontName:
            return readBinaryString(a.fontName);
        case kColorB:
            return readBinaryInt(a.color_b);
        case kSourceName:
            return readBinaryString(a.sourceName);
        case kLibName:
            return readBinaryString(a.libName);
        case kSkewValue:
            return readPoint(a.skewValue);
        case kParticleType:
            return readBinaryInt(a.particleType);
        case kScaleValue:
            return readPoint(a.scaleValue);
        case kOffsetR:
            return readBinaryInt(a.offset_r);
        case kOffsetB:
            return readBinaryInt(a.offset_b);
        case kInstanceName:
            return readBinaryString(a.instanceName);
        case kColorR:
            return readBinaryInt(a.color_r);
        case kBlend:
            return readBinaryInt(a.blend);
        case kAlpha:
            return readBinaryFloat(a.alpha);
        case kInsetRect:
            return readBinaryFloat(a.insetRect[0]) && readBinaryFloat(a.insetRect[1]) &&
                   readBinaryFloat(a.insetRect[2]) && readBinaryFloat(a.insetRect[3]);
        default:
            return fail("unknown attribute");
    }
}

// The count is followed by that many strings, each ended by a zero byte. With count 2 and the
// strings "a" and "bc", the table becomes "", "a", "bc" and the cursor moves on by 2 and then 3
// bytes, so the file's own strings start at index 1.
bool QzMovieclipInitFromBinary::readStringDictionary() {
    intToStringVec.clear();
    intToStringVec.emplace_back();  // index 0: the empty string
    int count = 0;
    if (!readBinaryInt(count)) return false;
    if (count < 0) return fail("negative string count");
    for (int i = 0; i < count; ++i) {
        // The search is limited to the bytes left. A count that is too large therefore fails at
        // the first string without an end.
        const void* nul = m_pos < m_size ? std::memchr(m_data + m_pos, '\0', m_size - m_pos) : nullptr;
        if (!nul) return fail("unterminated string in the string table");
        const size_t length = static_cast<const char*>(nul) - (m_data + m_pos);
        intToStringVec.emplace_back(m_data + m_pos, length);
        m_pos += length + 1;
    }
    return true;
}

// Every field in the file except the string table's text passes through here, so the checks for an
// earlier failure and for the end of the data are made in this one place.
bool QzMovieclipInitFromBinary::readBinaryInt(int& out) {
    if (m_failed) return false;
    // m_pos never passes m_size, so the unsigned difference cannot wrap round.
    if (m_size - m_pos < 4) return fail("file ends inside a field");
    const auto* b = reinterpret_cast<const unsigned char*>(m_data + m_pos);
    // Lowest byte first, whatever the machine's own order: the bytes 44, 1, 0, 0 give 44 + 256 =
    // 300. The copy below keeps the bit pattern, so four bytes of 255 give -1.
    const uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    std::memcpy(&out, &v, sizeof out);
    m_pos += 4;
    return true;
}

bool QzMovieclipInitFromBinary::readBinaryFloat(float& out) {
    int bits = 0;
    if (!readBinaryInt(bits)) return false;
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    // Infinity and not-a-number are refused here, so later divisions and comparisons need not
    // consider them; out keeps its old value.
    if (!std::isfinite(v)) return fail("number is not finite");
    out = v;
    return true;
}

// Text is stored as an index into the string table, so readStringDictionary must have run first.
// Index 0 gives the empty string.
bool QzMovieclipInitFromBinary::readBinaryString(std::string& out) {
    int index = 0;
    if (!readBinaryInt(index)) return false;
    if (index < 0 || size_t(index) >= intToStringVec.size()) {
        engine::log("sId is bigger than intToStringVec size");
        return fail("string index out of range");
    }
    out = intToStringVec[size_t(index)];
    return true;
}

bool QzMovieclipInitFromBinary::readPoint(engine::Point& out) {
    return readBinaryFloat(out.x) && readBinaryFloat(out.y);
}

// For counts that drive loops: the upper limit stops a damaged number from causing a very long
// run. On failure out already holds the refused value.
bool QzMovieclipInitFromBinary::readCount(int& out) {
    if (!readBinaryInt(out)) return false;
    if (out < 0 || out > kMaxListCount) return fail("count out of range: " + std::to_string(out));
    return true;
}

// Logs only the first reason, since later ones would follow from it. The result is false in every
// case, so a caller can return it directly.
bool QzMovieclipInitFromBinary::fail(const std::string& why) {
    if (!m_failed) {
        m_failed = true;
        engine::log("PANIC PANIC :QzMovieclipInitFromBinary %s: %s", m_fileName.c_str(), why.c_str());
    }
    return false;
}

}  // namespace korvath

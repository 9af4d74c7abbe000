/*
 * Turns the JSON text of a symbol file into symbol, layer, key frame and element records and puts
 * them into a QzMovieClipInfoLib cache. Text is parsed into a jsoncpp tree, then walked from the
 * top object down to the elements, with typed readers fetching each value. Those readers don't
 * stop the walk on a bad value: they record it in m_error and return a default, so the code above
 * them has to test m_error before trusting what it built. One shared reader holds the cache
 * pointer, the file name and that error, so reads must run one after another.
 */
#include "korvath/QzMovieclipInitFromJson.h"

#include <json/reader.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"

namespace korvath {

namespace {
const char kFontFolder[] = "asset/fnt/";
constexpr size_t kErrorContext = 80;  // characters of text shown after a syntax error

// A boolean is refused whatever isNumeric says of it, so "depth": true is an error and not 1.
bool IsNumber(const Json::Value& v) {
    return v.isNumeric() && !v.isBool();
}

// Keeps the low 8 bits of a value already known to fit an int, as a byte cast of the truncated value does.
uint8_t LowByte(int v) {
    // Going through unsigned keeps the mask well defined for negatives: 300 gives 44 and -1 gives
    // 255.
    return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu);
}

// True when truncating v toward zero gives a valid int, which is why the limits lie one beyond the
// int range and are exclusive: 2147483647.9 passes and becomes 2147483647, while 2147483648.0 does
// not. Test this before a cast, since converting a double outside the range is undefined. NaN and
// infinity fail.
bool FitsInt(double v) {
    return std::isfinite(v) && v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0;
}

bool FiniteFloat(float v) {
    return std::isfinite(v);
}

// Line and column of a jsoncpp error text ("* Line 3, Column 7").
void ErrorPlace(const std::string& errors, int& line, int& column) {
    // Both stay 0 when the text has no "Line " part, and OffsetOf then yields offset 0, so the
    // context shown starts at the top of the text.
    line = 0;
    column = 0;
    const size_t at = errors.find("Line ");
    if (at != std::string::npos) std::sscanf(errors.c_str() + at, "Line %d, Column %d", &line, &column);
}

size_t OffsetOf(const char* data, size_t size, int line, int column) {
    size_t pos = 0;
    for (int l = 1; l < line && pos < size; ++pos)
        if (data[pos] == '\n') ++l;
    pos += column > 0 ? size_t(column - 1) : 0;
    return pos < size ? pos : size;
}

// The single reader behind the static entry points. Its fields outlive a call, which is how
// lastError() can still report on the read before it.
QzMovieclipInitFromJson& Reader() {
    static QzMovieclipInitFromJson reader;
    return reader;
}
}  // namespace

bool QzMovieclipInitFromJson::acceptOneFileDictAutoChoseParser(const std::string& path,
                                                               QzMovieClipInfoLib* cache) {
    QzMovieclipInitFromJson& reader = Reader();
    reader.m_cache = cache;
    return reader.acceptOneFile(path);
}

bool QzMovieclipInitFromJson::acceptOneBuffer(const char* data, size_t size, const std::string& name,
                                              QzMovieClipInfoLib* cache) {
    QzMovieclipInitFromJson& reader = Reader();
    reader.m_cache = cache;
    return reader.acceptOneText(data, size, name);
}

// The reference is to the shared reader's own string, so the next read changes it; copy the text
// to keep it.
const std::string& QzMovieclipInitFromJson::lastError() {
    return Reader().m_error;
}

bool QzMovieclipInitFromJson::acceptOneFile(const std::string& path) {
    std::string bytes;
    auto& files = engine::FileUtils::getInstance();
    if (!files.getFileData(files.fullPathForFilename(path), bytes)) {
        // Assigned directly, not through fail(), so an unreadable file leaves an error text but
        // writes no log line here.
        m_error = "cannot read the file";
        return false;
    }
    return acceptOneText(bytes.data(), bytes.size(), path);
}

// Parses the text and runs the walk. A null cache returns false with an empty error text, so
// callers should go by the result and not by lastError() alone.
bool QzMovieclipInitFromJson::acceptOneText(const char* data, size_t size, const std::string& name) {
    m_error.clear();
    if (!m_cache) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // With &errors given, jsoncpp describes the failure as text only, hence the line and column
    // are picked out of that text.
    if (!parser->parse(data, data + size, &root, &errors)) {
        int line = 0, column = 0;
        ErrorPlace(errors, line, column);
        const size_t at = OffsetOf(data, size, line, column);
        const std::string context(data + at, std::min(kErrorContext, size - at));
        std::printf("Error at line %d: %s\n%s\n\n", line, errors.c_str(), context.c_str());
        engine::log("PANIC PANIC :QzMovieclipInitFromJson cannot parse %s at line %d", name.c_str(), line);
        m_error = "not JSON at line " + std::to_string(line);
        return false;
    }
    m_fileName = name;
    m_error.clear();
    // Positions and number-text font scales are divided by this rate, so it must be non-zero for
    // the whole walk. It is put back to 0 on success and failure alike, because acceptOneJson has
    // a single return point here.
    QzMovieClipInfoLib::processingPointPixRate = 1.0f;
    const bool ok = acceptOneJson(root);
    QzMovieClipInfoLib::processingPointPixRate = 0;
    return ok;
}

// Builds the symbols of one file as a unit: either every new one is added to the cache or none is.
// Until the final loop the `built` list is what keeps track of them.
bool QzMovieclipInitFromJson::acceptOneJson(const Json::Value& root) {
    QzStringIntDict* names = m_cache ? m_cache->getLibraryNames() : nullptr;
    if (!names) return fail("no library-name dictionary");
    if (!root.isObject()) return fail("top level is not an object");
    member(root, "fileInfo");  // known, not used
    const Json::Value* items = member(root, "libItemDict");
    if (!items || !items->isObject()) return fail("no \"libItemDict\" object");
    // Build every new symbol first and cache them only when the whole file is sound.
    std::vector<std::pair<int, QzMovieClipSymbolInfo*>> built;
    bool ok = true;
    for (auto it = items->begin(); ok && it != items->end(); ++it) {
        if (!it->isObject()) {
            ok = fail("symbol " + it.name() + " is not an object");
            break;
        }
        int id = 0;
        // The name gets its id before its symbol is read, and nothing here takes it back, so names
        // from a file that later fails stay in the dictionary.
        names->addString(it.name(), &id);
        // A symbol already in the cache wins: the file's version is passed over unread, so faults
        // inside it don't fail the file.
        if (m_cache->isSymbolInfoExist(id)) continue;  // member names are unique within one object
        auto* symbol = new QzMovieClipSymbolInfo();
        // Listed before it is filled, so that a failure part way through still finds it in the
        // release loop below.
        built.emplace_back(id, symbol);
        ok = processOneSymbol(*it, symbol);
    }
    if (!ok) {
        for (auto& b : built) QzBaseInfo::releaseInfo(b.second);
        return false;
    }
    for (auto& b : built) m_cache->addSymbolInfo(b.first, b.second);
    return true;
}

// Fills a symbol from its JSON object. A failed number comes back as 0 and passes the range tests,
// so the m_error test after the layer count is what catches it.
bool QzMovieclipInitFromJson::processOneSymbol(const Json::Value& object, QzMovieClipSymbolInfo* symbol) {
    symbol->frameCount = intNumber(object, "frameCount", 0);
    symbol->frameRate = intNumber(object, "frameRate", 0);
    if (symbol->frameCount < 0) return fail("negative frame count");
    if (symbol->frameRate < 0 || symbol->frameRate > kMaxFrameRate) return fail("frame rate out of range");
    const int layerCount = count(object, "layerCount");
    if (!m_error.empty()) return false;
    // A missing or zero layer count means a single-frame symbol: the symbol object itself carries
    // the element keys, so it is read as the one key frame of one made-up layer. The counts and
    // rate read above are replaced.
    if (layerCount == 0) {
        symbol->frameCount = 1;
        symbol->frameRate = kSingleFrameRate;
        auto* layer = new QzMovieClipLayerInfo();
        layer->frameCount = 1;
        symbol->layers.push_back(layer);
        auto* keyFrame = new QzMovieClipKeyFrameInfo();
        layer->keyFrames.push_back(keyFrame);
        if (!processOneKeyFrame(object, keyFrame)) return false;
        // Set after processOneKeyFrame, which stores whatever "startFrame" the object holds; the
        // only key frame has to start at 0.
        keyFrame->startFrame = 0;
        return true;
    }
    const Json::Value* layers = dict(object, "layerDict");
    if (!layers) return false;
    unsigned found = 0;
    // Layers are looked up by number, which keeps them in numeric order whatever their order in
    // the file. Gaps are allowed: with a count of 5 and entries 0 and 2, index 1 is skipped, the
    // loop ends once both are found, and the symbol gets two layers. Stopping at `found` also
    // spares lookups when the count is far larger than the dictionary. Entries numbered at or
    // above the count are not read.
    for (int i = 0; i < layerCount && found < layers->size(); ++i) {
        const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(std::to_string(i));
        const Json::Value* value = layers->find(key.data(), key.data() + key.size());
        if (!value) continue;
        ++found;
        if (!value->isObject()) return fail("layer " + key + " is not an object");
        auto* layer = new QzMovieClipLayerInfo();
        // Attached before it is filled, so on failure it hangs from the symbol that acceptOneJson
        // releases. Key frames are attached to their layer early for the same reason.
        symbol->layers.push_back(layer);
        if (!processOneLayer(*value, layer)) return false;
    }
    return m_error.empty();
}

// Reads one layer and its key frames, numbered with gaps allowed as layers are. A count of 0 is a
// valid empty layer and needs no "keyFrameDict"; with any other count that object must be present.
bool QzMovieclipInitFromJson::processOneLayer(const Json::Value& object, QzMovieClipLayerInfo* layer) {
    layer->frameCount = intNumber(object, "frameCount", 0);
    if (layer->frameCount < 0) return fail("negative layer frame count");
    const int keyFrameCount = count(object, "keyFrameCount");
    if (!m_error.empty()) return false;
    if (keyFrameCount == 0) return true;
    const Json::Value* keyFrames = dict(object, "keyFrameDict");
    if (!keyFrames) return false;
    unsigned found = 0;
    for (int i = 0; i < keyFrameCount && found < keyFrames->size(); ++i) {
        const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(std::to_string(i));
        const Json::Value* value = keyFrames->find(key.data(), key.data() + key.size());
        if (!value) continue;
        ++found;
        if (!value->isObject()) return fail("key frame " + key + " is not an object");
        auto* keyFrame = new QzMovieClipKeyFrameInfo();
        layer->keyFrames.push_back(keyFrame);
        if (!processOneKeyFrame(*value, keyFrame)) return false;
    }
    return m_error.empty();
}

// Reads one key frame, from an entry of a layer or from a whole single-frame symbol. An absent
// "motionEndFrameIndex" becomes -1, which keeps it distinct from frame 0.
bool QzMovieclipInitFromJson::processOneKeyFrame(const Json::Value& object,
                                                 QzMovieClipKeyFrameInfo* keyFrame) {
    keyFrame->motionEndFrameIndex = intNumber(object, "motionEndFrameIndex", -1);
    keyFrame->startFrame = intNumber(object, "startFrame", 0);
    const int elementNum = count(object, "elementNum");
    if (!m_error.empty()) return false;
    if (elementNum == 0) return true;
    const Json::Value* elements = dict(object, "elementDict");
    if (!elements) return false;
    unsigned found = 0;
    for (int i = 0; i < elementNum && found < elements->size(); ++i) {
        const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(std::to_string(i));
        const Json::Value* value = elements->find(key.data(), key.data() + key.size());
        if (!value) continue;
        ++found;
        if (!value->isObject()) return fail("element " + key + " is not an object");
        QzMovieClipElementInfo* element = processOneElement(*value);
        // The failed element has already been released by processOneElement, so unlike layers and
        // key frames it is attached only once complete.
        if (!element) return false;
        keyFrame->elements.push_back(element);
    }
    return m_error.empty();
}

// Builds one element: first the keys of its kind, then the common ones. Bad values don't end it
// early; the m_error test at the bottom releases the element and returns null, so defaults stored
// after an error never reach a key frame. The caller owns a non-null result.
QzMovieClipElementInfo* QzMovieclipInitFromJson::processOneElement(const Json::Value& object) {
    const int type = intNumber(object, "type", 0);
    // The JSON form has no scale-9 kind: 13 is a plain record like any other unknown number.
    QzMovieClipElementInfo* element = NewElementInfoForType(type == element_type::kScale9Bitmap ? 0 : type);
    // The casts below depend on NewElementInfoForType having made the class that goes with
    // element->type; a new kind must be added in both places.
    switch (element->type) {
        case element_type::kBitmap: {
            auto* bitmap = static_cast<QzMovieClipBitmapElementInfo*>(element);
            bitmap->sourceName = string(object, "sourceName");
            bitmap->anchorPoint = point(object, "anchorPoint", engine::Point(0.5f, 0.5f));
            break;
        }
        case element_type::kText:
        case element_type::kNumberText:
        case element_type::kInputText: {
            auto* text = static_cast<QzMovieClipTextElementInfo*>(element);
            text->text = string(object, "textOriginContext");
            text->fontName = string(object, "fontName");
            text->fontSize = floatNumber(object, "fontSize", 0);
            const int red = intNumber(object, "textRed", 0);
            const int green = intNumber(object, "textGrain", 0);
            const int blue = intNumber(object, "textBlue", 0);
            text->textColour = engine::Color3B(LowByte(red), LowByte(green), LowByte(blue));
            text->alignmentType = intNumber(object, "alignmentType", 0);
            if (element->type == element_type::kText) {
                // "strokeSize" alone decides whether there is a stroke; without it the stroke
                // colours are not even read.
                if (member(object, "strokeSize")) {
                    text->strokeColour =
                        engine::Color3B(byteNumber(object, "strokeRed"), byteNumber(object, "strokeGreen"),
                                        byteNumber(object, "strokeBlue"));
                    text->strokeSize = intNumber(object, "strokeSize", 0);
                }
            } else if (element->type == element_type::kNumberText && red == 1 && green == 1 && blue == 1) {
                text->tint = engine::Color3B(255, 255, 255);
            } else {
                text->tint = text->textColour;
            }
            break;
        }
        case element_type::kParticle: {
            auto* particle = static_cast<QzMovieClipParticleElementInfo*>(element);
            particle->particleName = string(object, "particle");
            if (member(object, "particleType")) particle->particleType = intNumber(object, "particleType", 1);
            break;
        }
        default:
            break;
    }

    // Keys common to every kind.
    QzStringIntDict* libraryNames = m_cache->getLibraryNames();
    QzStringIntDict* instanceNames = m_cache->getInstanceNames();
    // Here and below, the member() test leaves the element's initial value alone when a key is
    // absent, instead of overwriting it with a reader's default.
    if (member(object, "libName")) {
        const std::string libName = string(object, "libName");
        if (libraryNames) libraryNames->addString(libName, &element->libName);
    }
    const std::string instanceName = string(object, "instanceName");
    // Set first so that a missing or empty name keeps this marker and adds no entry to the
    // dictionary.
    element->instanceName = kNoInstanceName;
    if (!instanceName.empty() && instanceNames)
        instanceNames->addString(instanceName, &element->instanceName);
    const double depth = number(object, "depth", 0);
    // INT_MIN itself is refused because the depth is stored negated and -INT_MIN overflows an int.
    // A depth of 3 is stored as -3, and 2.7 as -2.
    if (!FitsInt(depth) || depth <= double(INT_MIN)) {
        fail("depth out of range");
    } else {
        element->depth = -static_cast<int>(depth);
    }
    const float pix = QzMovieClipInfoLib::processingPointPixRate;
    const engine::Point position = point(object, "position", engine::Point());
    element->position = engine::Point(position.x / pix, position.y / pix);
    const float contentScale = engine::Director::getInstance().getContentScaleFactor();
    if (member(object, "rect")) {
        const engine::Rect r = rect(object, "rect");
        // Only the size of the rect is used: a width of 200 at a content scale of 2 gives 100.
        element->size = engine::Size(r.size.width / contentScale, r.size.height / contentScale);
    }
    if (member(object, "scaleValue")) {
        const engine::Point scale = point(object, "scaleValue", engine::Point(1, 1));
        element->scaleX = scale.x;
        element->scaleY = scale.y;
    }
    if (member(object, "rotation")) element->rotation = floatNumber(object, "rotation", 0);
    if (member(object, "skewValue")) {
        const engine::Point skew = point(object, "skewValue", engine::Point());
        element->skewX = skew.x;
        element->skewY = skew.y;
    }
    // A percentage turned into a fraction: 50 gives 0.5. An absent key and a null value both give
    // fully opaque.
    element->alpha = member(object, "alpha") ? floatNumber(object, "alpha", 100) / 100.0f : 1.0f;
    if (member(object, "blend")) {
        const int blend = intNumber(object, "blend", 0);
        // Zero counts as not given and leaves the element's initial blend in place.
        if (blend != 0) element->blend = blend;
    }
    // "color_r" switches the whole tint on; a missing green or blue then counts as 0. A value of
    // 50 gives 127.5 and is stored as 127.
    if (member(object, "color_r")) {
        // Percent values: value x 255 / 100, truncated to a byte.
        const double r = number(object, "color_r", 0), g = number(object, "color_g", 0),
                     b = number(object, "color_b", 0);
        const double scaled[] = {r * 255 / 100, g * 255 / 100, b * 255 / 100};
        for (double s : scaled)
            if (!FitsInt(s)) fail("tint out of range");
        // The casts to int are only defined once all three values have passed FitsInt, so they
        // wait for an empty m_error.
        if (m_error.empty())
            element->tint =
                engine::Color3B(LowByte(int(scaled[0])), LowByte(int(scaled[1])), LowByte(int(scaled[2])));
    }
    // Unlike the tint these are plain numbers, not percentages, and keep just their low byte: -1
    // is stored as 255.
    if (member(object, "offset_r")) {
        element->colourOffset = engine::Color3B(
            byteNumber(object, "offset_r"), byteNumber(object, "offset_g"), byteNumber(object, "offset_b"));
    }
    // Must come before the m_error test, because the number-text keys can fail too and that test
    // is the last one for this element.
    if (element->type == element_type::kNumberText)
        processOneKeyFrameForNumText(object, static_cast<QzMovieClipNumberTextElementInfo*>(element));
    if (!m_error.empty()) {
        QzBaseInfo::releaseInfo(element);
        return nullptr;
    }
    return element;
}

// Reads the two keys that only number text has. The result is always true; a bad value shows up in
// m_error alone, which the caller tests next.
bool QzMovieclipInitFromJson::processOneKeyFrameForNumText(const Json::Value& object,
                                                           QzMovieClipNumberTextElementInfo* numberText) {
    const std::string fnt = string(object, "fnt");
    numberText->fontFile = engine::FileUtils::getInstance().fullPathForFilename(kFontFolder + fnt);
    numberText->fontScale = floatNumber(object, "isScaleFnt", 0) / QzMovieClipInfoLib::processingPointPixRate;
    return true;
}

// This and the two lookups after it are the lenient ones: a missing key, a wrong type or a
// non-object gives null, 0 or an empty string and leaves m_error untouched. The pointer returned
// here points into the caller's JSON tree and is valid only as long as that tree.
const Json::Value* QzMovieclipInitFromJson::json_object_getValueByName(const Json::Value& object,
                                                                       const std::string& name) {
    if (!object.isObject()) return nullptr;
    const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(name);
    const Json::Value* v = object.find(key.data(), key.data() + key.size());
    return v && v->isObject() ? v : nullptr;
}

float QzMovieclipInitFromJson::json_object_getNumberByName(const Json::Value& object,
                                                           const std::string& name) {
    if (!object.isObject()) return 0;
    const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(name);
    const Json::Value* v = object.find(key.data(), key.data() + key.size());
    if (!v || !IsNumber(*v)) return 0;
    const double d = v->asDouble();
    // The size test comes before the cast because a double beyond FLT_MAX has no defined float
    // value; such numbers read as 0.
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX ? float(d) : 0;
}

std::string QzMovieclipInitFromJson::json_object_getStringByName(const Json::Value& object,
                                                                 const std::string& name) {
    if (!object.isObject()) return "";
    const std::string key = QzMovieClipInfoLib::getKeyBySmallKey(name);
    const Json::Value* v = object.find(key.data(), key.data() + key.size());
    return v && v->isString() ? v->asString() : "";
}

// Finds a key after mapping it with getKeyBySmallKey, as every fixed key must be. `object` has to
// be a JSON object or null, since jsoncpp's find rejects other types. A key that is present with a
// null value still returns non-null, so presence here doesn't promise a usable value.
const Json::Value* QzMovieclipInitFromJson::member(const Json::Value& object, const char* key) {
    const std::string k = QzMovieClipInfoLib::getKeyBySmallKey(key);
    return object.find(k.data(), k.data() + k.size());
}

// The base of the strict number readers. Absent and null both give `missing` without an error; a
// wrong type or a non-finite number also gives `missing`, but fails the file.
double QzMovieclipInitFromJson::number(const Json::Value& object, const char* key, double missing) {
    const Json::Value* v = member(object, key);
    if (!v || v->isNull()) return missing;
    if (!IsNumber(*v)) {
        fail(std::string("\"") + key + "\" is not a number");
        return missing;
    }
    const double d = v->asDouble();
    if (!std::isfinite(d)) {
        fail(std::string("\"") + key + "\" is not finite");
        return missing;
    }
    return d;
}

float QzMovieclipInitFromJson::floatNumber(const Json::Value& object, const char* key, float missing) {
    const double d = number(object, key, missing);
    // 1e39 is a fine double but too large for a float, so it is an error here and not an infinity.
    if (std::fabs(d) > FLT_MAX) {
        fail(std::string("\"") + key + "\" out of range");
        return missing;
    }
    return float(d);
}

int QzMovieclipInitFromJson::intNumber(const Json::Value& object, const char* key, int missing) {
    const double d = number(object, key, missing);
    if (!FitsInt(d)) {
        fail(std::string("\"") + key + "\" out of range");
        return missing;
    }
    // 2.9 becomes 2 and -2.9 becomes -2; FitsInt above has made sure the cast is defined.
    return static_cast<int>(d);  // toward zero
}

// Reads a list length from 0 to kMaxListCount. A bad length also returns 0, the same as an empty
// list, so callers must test m_error before acting on a 0.
int QzMovieclipInitFromJson::count(const Json::Value& object, const char* key) {
    const int n = intNumber(object, key, 0);
    if (n < 0 || n > kMaxListCount) {
        fail(std::string("\"") + key + "\" out of range: " + std::to_string(n));
        return 0;
    }
    return n;
}

uint8_t QzMovieclipInitFromJson::byteNumber(const Json::Value& object, const char* key) {
    return LowByte(intNumber(object, key, 0));
}

std::string QzMovieclipInitFromJson::string(const Json::Value& object, const char* key) {
    const Json::Value* v = member(object, key);
    if (!v || v->isNull()) return "";
    if (!v->isString()) {
        fail(std::string("\"") + key + "\" is not a string");
        return "";
    }
    return v->asString();
}

// Only an absent key gives `missing` without an error. A null value is parsed as an empty string,
// and a value of another type fails in string().
engine::Point QzMovieclipInitFromJson::point(const Json::Value& object, const char* key,
                                             const engine::Point& missing) {
    if (!member(object, key)) return missing;
    const engine::Point p = engine::PointFromString(string(object, key));
    // Text can spell a number too large for a float, so the parsed coordinates are checked before
    // any arithmetic uses them.
    if (!FiniteFloat(p.x) || !FiniteFloat(p.y)) {
        fail(std::string("\"") + key + "\" out of range");
        return missing;
    }
    return p;
}

// Takes no default: an absent key is parsed as an empty string, so callers test member() first.
engine::Rect QzMovieclipInitFromJson::rect(const Json::Value& object, const char* key) {
    const engine::Rect r = engine::RectFromString(string(object, key));
    if (!FiniteFloat(r.origin.x) || !FiniteFloat(r.origin.y) || !FiniteFloat(r.size.width) ||
        !FiniteFloat(r.size.height)) {
        fail(std::string("\"") + key + "\" out of range");
        return engine::Rect();
    }
    return r;
}

// Here an absent key is an error as well, because callers ask for the object only after reading a
// non-zero count for it.
const Json::Value* QzMovieclipInitFromJson::dict(const Json::Value& object, const char* key) {
    const Json::Value* v = member(object, key);
    if (!v || !v->isObject()) {
        fail(std::string("\"") + key + "\" is not an object");
        return nullptr;
    }
    return v;
}

// Keeps and logs just the first error; later ones are often its consequences. It returns false so
// that callers can write `return fail(...)`. m_error has to be empty when a read starts, or new
// errors would be dropped silently.
bool QzMovieclipInitFromJson::fail(const std::string& why) {
    if (m_error.empty()) {
        m_error = why;
        engine::log("PANIC PANIC :QzMovieclipInitFromJson %s: %s", m_fileName.c_str(), why.c_str());
    }
    return false;
}

}  // namespace korvath

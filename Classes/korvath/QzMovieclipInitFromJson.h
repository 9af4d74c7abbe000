// Reads a symbol file in JSON form into the symbol cache. A file that cannot be read, parsed, or whose
// content is malformed (wrong member kinds, negative or huge counts, numbers out of range) fails as a whole:
// none of its symbols are cached, a "PANIC PANIC" line says why, and a later request tries the file again.
#pragma once
#include <json/value.h>

#include <string>

#include "engine/Geometry.h"

namespace korvath {

class QzMovieClipElementInfo;
class QzMovieClipInfoLib;
class QzMovieClipKeyFrameInfo;
class QzMovieClipLayerInfo;
class QzMovieClipNumberTextElementInfo;
class QzMovieClipSymbolInfo;

class QzMovieclipInitFromJson {
public:
    static constexpr int kMaxListCount = 100000;  // layers, key frames or elements of one list
    static constexpr int kMaxFrameRate = 1000;
    static constexpr int kSingleFrameRate = 60;  // frame rate of a symbol without layers

    // Reads one file (the full name, ".json" included) into the cache; true on success.
    static bool acceptOneFileDictAutoChoseParser(const std::string& path, QzMovieClipInfoLib* cache);
    // Reads JSON text held in memory (the file's bytes); `name` is used in log lines only.
    static bool acceptOneBuffer(const char* data, size_t size, const std::string& name,
                                QzMovieClipInfoLib* cache);
    // Why the last read of the two above failed ("" after one that succeeded).
    static const std::string& lastError();

    bool acceptOneFile(const std::string& path);
    bool acceptOneText(const char* data, size_t size, const std::string& name);
    bool acceptOneJson(const Json::Value& root);
    bool processOneSymbol(const Json::Value& object, QzMovieClipSymbolInfo* symbol);
    bool processOneLayer(const Json::Value& object, QzMovieClipLayerInfo* layer);
    bool processOneKeyFrame(const Json::Value& object, QzMovieClipKeyFrameInfo* keyFrame);
    // Makes the record the element's "type" asks for and fills it; null on a malformed element.
    QzMovieClipElementInfo* processOneElement(const Json::Value& object);
    bool processOneKeyFrameForNumText(const Json::Value& object,
                                      QzMovieClipNumberTextElementInfo* numberText);

    // Lookups over parsed values; every key passes through the key abbreviation table first.
    static const Json::Value* json_object_getValueByName(const Json::Value& object, const std::string& name);
    static float json_object_getNumberByName(const Json::Value& object, const std::string& name);
    static std::string json_object_getStringByName(const Json::Value& object, const std::string& name);

private:
    // Checked reads: a present member of the wrong kind or out of range records the first error.
    const Json::Value* member(const Json::Value& object, const char* key);
    double number(const Json::Value& object, const char* key, double missing);
    float floatNumber(const Json::Value& object, const char* key, float missing);
    int intNumber(const Json::Value& object, const char* key, int missing);
    int count(const Json::Value& object, const char* key);
    uint8_t byteNumber(const Json::Value& object, const char* key);
    std::string string(const Json::Value& object, const char* key);
    engine::Point point(const Json::Value& object, const char* key, const engine::Point& missing);
    engine::Rect rect(const Json::Value& object, const char* key);
    const Json::Value* dict(const Json::Value& object, const char* key);  // must be an object
    bool fail(const std::string& why);

    QzMovieClipInfoLib* m_cache = nullptr;
    std::string m_fileName;
    std::string m_error;  // first content error of the file being read
};

}  // namespace korvath

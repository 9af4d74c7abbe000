/*
 * Turns a symbol name into an id and an id into a cached record, reading the defining file on a
 * miss. A lookup goes from the library name dictionary to m_symbols, then to the symbol index and
 * on to the JSON or binary reader, which hands its records back through addSymbolInfo. The index
 * uses the same dictionary, so an id means the same symbol everywhere. The index must be filled
 * before symbols are asked for, since an id it lacks has no file to load.
 */
#include "korvath/QzMovieClipInfoLib.h"

#include <json/json.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "korvath/QzMovieClipSymbolFileInfo.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzMovieclipInitFromBinary.h"
#include "korvath/QzMovieclipInitFromJson.h"
#include "korvath/QzResFileNameStr.h"
#include "korvath/QzStringIntDict.h"

namespace korvath {

QzMovieClipInfoLib* QzMovieClipInfoLib::s_instance = nullptr;
bool QzMovieClipInfoLib::_isUseBinary = false;
float QzMovieClipInfoLib::processingPointPixRate = 0;
std::string QzMovieClipInfoLib::animFileUrlPreStr;
std::string QzMovieClipInfoLib::animFileExtensionStr;
std::map<std::string, std::string> QzMovieClipInfoLib::jsonsmallconfig;

namespace {
const char kJsonExtension[] = ".json";
const char kBinaryExtension[] = ".bobj";

const char* NameOf(const QzStringIntDict* dict, int id) {
    const std::string* name = dict ? dict->getStringFromInt(id) : nullptr;
    return name ? name->c_str() : "";
}
}  // namespace

// Created on first use with both dictionaries. A pointer kept from before resetInstance is dead
// afterwards, and the next call here makes a new, empty cache.
QzMovieClipInfoLib* QzMovieClipInfoLib::instance() {
    if (!s_instance) s_instance = new QzMovieClipInfoLib(true);
    return s_instance;
}

void QzMovieClipInfoLib::resetInstance() {
    delete s_instance;
    s_instance = nullptr;
}

QzMovieClipInfoLib::QzMovieClipInfoLib() = default;

// Shares dictionaries owned elsewhere; each retain here is matched by a release in the destructor.
// Either may be null, and without library names every lookup by name fails.
QzMovieClipInfoLib::QzMovieClipInfoLib(QzStringIntDict* libraryNames, QzStringIntDict* instanceNames)
    : m_libraryNames(libraryNames), m_instanceNames(instanceNames) {
    if (m_libraryNames) m_libraryNames->retain();
    if (m_instanceNames) m_instanceNames->retain();
}

QzMovieClipInfoLib::QzMovieClipInfoLib(bool makeDictionaries) {
    if (!makeDictionaries) return;
    // No retain here: the reference that comes with new is the one the destructor gives back.
    m_libraryNames = new QzStringIntDict(kLibraryNameBase);
    m_instanceNames = new QzStringIntDict(kInstanceNameBase);
}

QzMovieClipInfoLib::~QzMovieClipInfoLib() {
    clearInfo();
    m_symbolFileInfo.reset();
    engine::SafeRelease(m_libraryNames);
    engine::SafeRelease(m_instanceNames);
}

// Made on demand because it needs m_libraryNames, of which it takes its own reference. Callers may
// use the result without a null check.
QzMovieClipSymbolFileInfo* QzMovieClipInfoLib::getSymbolFileInfo() {
    if (!m_symbolFileInfo) m_symbolFileInfo = std::make_unique<QzMovieClipSymbolFileInfo>(m_libraryNames);
    return m_symbolFileInfo.get();
}

// The record stays owned by the cache. A failed lookup is not remembered, so asking again repeats
// the search and, if the index names a file, the read.
QzMovieClipSymbolInfo* QzMovieClipInfoLib::getOneSymbolInfo(int id) {
    auto it = m_symbols.find(id);
    if (it != m_symbols.end()) return it->second;
    QzResFileNameStr* file = getSymbolFileInfo()->getFileNameFromSymbol(id);
    if (file && loadOneAnimXmlFile(file)) {
        // Searched again because a file can load well and still not define this id; that case
        // falls through to the log line.
        it = m_symbols.find(id);
        if (it != m_symbols.end()) return it->second;
    }
    engine::log("PANIC PANIC :can not find libitem  :%d %s", id, NameOf(m_libraryNames, id));
    return nullptr;
}

QzMovieClipSymbolInfo* QzMovieClipInfoLib::getOneSymbolInfo(const std::string& name) {
    int id = 0;
    if (!m_libraryNames || !m_libraryNames->getInt(name, &id)) {
        // The tag "clip:" is shared with isSymbolInfoExist(name), while checkAndLoadOneSymbol
        // reports under a tag of its own.
        if (engine::FirstMissingReport("clip:" + name))
            engine::log("PANIC PANIC :can not find libitem name :%s", name.c_str());
        return nullptr;
    }
    return getOneSymbolInfo(id);
}

// Goes straight to the file without looking in m_symbols. Symbols already held stay as they are,
// because addSymbolInfo refuses a known id. True means that the file was read, not that it
// contained this id.
bool QzMovieClipInfoLib::checkAndLoadOneSymbol(int id) {
    QzResFileNameStr* file = getSymbolFileInfo()->getFileNameFromSymbol(id);
    return file && loadOneAnimXmlFile(file);
}

bool QzMovieClipInfoLib::checkAndLoadOneSymbol(const std::string& name) {
    int id = 0;
    if (!m_libraryNames || !m_libraryNames->getInt(name, &id)) {
        if (engine::FirstMissingReport("clip load:" + name))
            engine::log(
                "PANIC PANIC :QzMovieClipInfoLib::checkAndLoadOneSymbol can not find libitem name :%s",
                name.c_str());
        return false;
    }
    return checkAndLoadOneSymbol(id);
}

// Looks only at what is cached and never loads a file, unlike getOneSymbolInfo.
bool QzMovieClipInfoLib::isSymbolInfoExist(int id) const {
    return m_symbols.count(id) > 0;
}

bool QzMovieClipInfoLib::isSymbolInfoExist(const std::string& name) const {
    int id = 0;
    if (!m_libraryNames || !m_libraryNames->getInt(name, &id)) {
        if (engine::FirstMissingReport("clip:" + name))
            engine::log("PANIC PANIC :can not find libitem name :%s", name.c_str());
        return false;
    }
    return isSymbolInfoExist(id);
}

// The index path carries no format extension of its own: "anim/hero" opens "anim/hero.json", or
// "anim/hero.bobj" when _isUseBinary is set.
bool QzMovieClipInfoLib::loadOneAnimXmlFile(const QzResFileNameStr* file) {
    if (!file) return false;
    if (_isUseBinary)
        return QzMovieclipInitFromBinary::acceptOneFileDictAutoChoseParser(file->getPath() + kBinaryExtension,
                                                                           this);
    return QzMovieclipInitFromJson::acceptOneFileDictAutoChoseParser(file->getPath() + kJsonExtension, this);
}

// Frees every record, so pointers from getOneSymbolInfo become invalid. The index and the
// dictionaries remain, and the next request reads the file again.
void QzMovieClipInfoLib::clearInfo() {
    for (auto& [id, info] : m_symbols) QzBaseInfo::releaseInfo(info);
    m_symbols.clear();
}

// On true the cache owns the record; on false, for a null record or a known id, ownership stays
// with the caller.
bool QzMovieClipInfoLib::addSymbolInfo(int id, QzMovieClipSymbolInfo* info) {
    if (!info || m_symbols.count(id)) return false;
    m_symbols[id] = info;
    return true;
}

bool QzMovieClipInfoLib::loadJsonsmallConfig(const std::string& file) {
    std::string text;
    auto& files = engine::FileUtils::getInstance();
    if (!files.getFileData(files.fullPathForFilename(file), text)) {
        engine::log("PANIC PANIC :QzMovieClipInfoLib::loadJsonsmallConfig can not read %s", file.c_str());
        return false;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        engine::log("PANIC PANIC :QzMovieClipInfoLib::loadJsonsmallConfig bad key table %s", file.c_str());
        return false;
    }
    // Cleared only after a good parse, so an unreadable or malformed file leaves the previous
    // table in force.
    jsonsmallconfig.clear();
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& v = root[name];
        if (!v.isIntegral()) continue;
        const std::string value = std::to_string(v.asLargestInt());
        engine::trace("name = %s,value=%s", name.c_str(), value.c_str());
        // An entry "libItems": 7 is stored as "7" to "libItems" and as "libItems" to "7". If two
        // names share a number, the later one takes the number's entry, while both names still
        // lead to it.
        jsonsmallconfig[value] = name;
        jsonsmallconfig[name] = value;
    }
    return true;
}

// Falls back to the key itself when there is no table, no entry, or an entry that is empty or a
// single space. Callers can therefore pass the full name whether or not a table was loaded.
std::string QzMovieClipInfoLib::getKeyBySmallKey(const std::string& key) {
    if (jsonsmallconfig.empty()) return key;
    auto it = jsonsmallconfig.find(key);
    if (it == jsonsmallconfig.end() || it->second.empty() || it->second == " ") return key;
    return it->second;
}

}  // namespace korvath

/*
 * Loads the start-up data from a pair of packed texts, a scrambled JSON index and a contents blob,
 * or from loose files when either text is missing. LoadAllResPack fills the two static texts
 * first, then the resource directory, then the game tables, since the directory is fetched through
 * LoadFile with those texts. LoadFile looks up a position and size in the index and copies that
 * slice of the contents, sharing one parsed index between fetches. ReleaseResPack drops the texts
 * and the parsed index, while the directory map stays and goes on serving the name lookups.
 */
#include "ResourceManager.h"

#include <json/json.h>

#include <memory>

#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CResourceDirTable.h"
#include "QvoFileUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

std::string ResourceManager::s_resPath;
std::string ResourceManager::s_dataConfig;
std::string ResourceManager::s_dataFile;
std::map<std::string, CResourceDirTable*> ResourceManager::s_mapResourceDir;

namespace {
// Frees the directory rows when the process ends (defined after the map, so it goes first).
struct ResourceDirOwner {
    ~ResourceDirOwner() { ResourceManager::ClearResourceTable(); }
} g_resourceDirOwner;
}  // namespace
bool ResourceManager::s_bIsResFirstVer = false;

namespace {
const char kResourceFolder[] = "Resources/";
const char kPackFolder[] = "Table/";
const char kDataIndex[] = "dataConfig.zpk";
const char kDataContents[] = "dataFile.zpk";
const char kResourceDirectory[] = "Table/ResourceDir.csv";
constexpr size_t kMaxDigits = 18;  // below the size_t range, so the conversion cannot overflow

// The last index text parsed and what it parsed to: every fetch from one pack reuses it.
struct ParsedIndex {
    std::string text;
    bool filled = false;
    bool isObject = false;
    Json::Value root;
};
ParsedIndex g_parsedIndex;

// Compares the whole text with the cached one, so a changed index is parsed anew. A failed parse
// is cached too, and a broken index is not parsed again for each file asked for. The returned
// pointer leads into the cache: it holds until a call with another text or ForgetParsedIndex.
const Json::Value* IndexRoot(const std::string& text) {
    if (!g_parsedIndex.filled || g_parsedIndex.text != text) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        const bool ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        g_parsedIndex.text = text;
        g_parsedIndex.filled = true;
        g_parsedIndex.isObject = ok && root.isObject();
        g_parsedIndex.root = g_parsedIndex.isObject ? root : Json::Value();
    }
    return g_parsedIndex.isObject ? &g_parsedIndex.root : nullptr;
}

void ForgetParsedIndex() {
    g_parsedIndex = ParsedIndex();
}

// A pack number: a JSON string of decimal digits only.
bool ReadPackNumber(const Json::Value& entry, const char* member, size_t& out) {
    const Json::Value* value = entry.find(member, member + std::char_traits<char>::length(member));
    if (!value || !value->isString()) return false;
    const std::string digits = value->asString();
    if (digits.empty() || digits.size() > kMaxDigits) return false;
    size_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    out = n;
    return true;
}

// "Table/ResourceDir.csv" gives "ResourceDir.csv", the form in which the pack index keys its
// files. Files of the same name in different folders therefore share one key.
std::string BaseName(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
}  // namespace

void ResourceManager::InitResourcePath() {
    const std::string& writable = engine::FileUtils::getInstance().getWritablePath();
    s_resPath = writable + kResourceFolder;
    QvoFileUtil::createDir(s_resPath, writable.size());
}

void ResourceManager::LoadResPack(const std::string& indexName, const std::string& contentsName,
                                  std::string& index, std::string& contents) {
    index.clear();
    contents.clear();
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // A failed read is cleared again, because LoadFile takes an empty text to mean that there is
    // no pack.
    if (!files.getFileData(kPackFolder + indexName, index)) index.clear();
    if (!files.getFileData(kPackFolder + contentsName, contents)) contents.clear();
    // A lone index stays as it was read: without the contents LoadFile never parses it.
    if (!index.empty() && !contents.empty()) QvoFileUtil::Decryption(index);
}

bool ResourceManager::LoadFile(const std::string& name, std::string& out, const std::string& index,
                               const std::string& contents) {
    if (index.empty() || contents.empty()) {
        // Read into a local first, so that a failed read leaves the caller's text as it was.
        std::string data;
        if (!engine::FileUtils::getInstance().getFileData(name, data)) return false;
        out.swap(data);
        return true;
    }
    const Json::Value* root = IndexRoot(index);
    if (!root) {
        engine::log("--ResourceManager::LoadFile: the pack index is not a JSON object, %s not read",
                    name.c_str());
        return false;
    }
    const std::string key = BaseName(name);
    const Json::Value* entry = root->find(key.data(), key.data() + key.size());
    if (!entry) {
        engine::log("--ResourceManager::LoadFile: %s is not in the pack", key.c_str());
        return false;
    }
    size_t pos = 0, size = 0;
    // The order of the tests matters: ReadPackNumber may look up members only once the entry is
    // known to be an object.
    if (!entry->isObject() || !ReadPackNumber(*entry, "pos", pos) || !ReadPackNumber(*entry, "size", size)) {
        engine::log("--ResourceManager::LoadFile: pack entry %s has no decimal \"pos\" and \"size\" texts",
                    key.c_str());
        return false;
    }
    // Subtracting after the first test avoids a sum that could wrap. With 100 bytes of contents,
    // pos 90 and size 20 fail because 20 is more than the 10 left; pos 100 with size 0 passes and
    // gives an empty text.
    if (pos > contents.size() || size > contents.size() - pos) {
        engine::log(
            "--ResourceManager::LoadFile: pack entry %s (pos %zu, size %zu) lies outside the %zu "
            "bytes of the pack",
            key.c_str(), pos, size, contents.size());
        return false;
    }
    out.assign(contents, pos, size);
    engine::trace("ResourceManager::LoadFile nameTmp = %s, content.size()=%d", key.c_str(),
                  static_cast<int>(out.size()));
    return true;
}

bool ResourceManager::LoadAllResPack() {
    LoadResPack(kDataIndex, kDataContents, s_dataConfig, s_dataFile);
    // The directory's outcome does not affect the result: a failure there is only logged, and the
    // return value is that of the game tables alone.
    LoadResourceTable();
    return CGameTable::s_gameTable.LoadFile();
}

void ResourceManager::ReleaseResPack() {
    // Swapping with an empty temporary gives the buffer back, whereas clear() may keep its
    // capacity.
    std::string().swap(s_dataConfig);
    std::string().swap(s_dataFile);
    // The cache holds its own copy of the index text besides the parsed tree, so both must go as
    // well for the memory to be returned.
    ForgetParsedIndex();
}

void ResourceManager::LoadResourceTable() {
    ClearResourceTable();
    std::string text;
    // A failed fetch leaves the text empty; the result of Load below decides whether the failure
    // is logged.
    ResourceManager::LoadFile(kResourceDirectory, text, s_dataConfig, s_dataFile);
    CResourceDirTable table;
    if (!table.Load(kResourceDirectory, &text))
        engine::log("--ResourceManager::LoadResourceTable: no usable %s, names map to themselves",
                    kResourceDirectory);
    engine::trace("map strData.size() = %d", static_cast<int>(table.GetStrData().size()));
    for (const auto& kv : table.GetStrData()) {
        const CResourceDirTable* row = static_cast<const CResourceDirTable*>(kv.second);
        // The table is a local that ends with this call, so the map gets row objects of its own,
        // which ClearResourceTable deletes.
        CResourceDirTable* copy = new CResourceDirTable();
        copy->m_strID = row->m_strID;
        copy->m_strName = row->m_strName;
        copy->m_strFullName = row->m_strFullName;
        engine::trace("pCRDT:%s, %s, %s", copy->m_strID.c_str(), copy->m_strName.c_str(),
                      copy->m_strFullName.c_str());
        // A repeated ID leaves the map as it was, and the new row then has no owner, so it is
        // deleted here.
        if (!s_mapResourceDir.emplace(copy->m_strID, copy).second) delete copy;
    }
}

void ResourceManager::ClearResourceTable() {
    for (auto& kv : s_mapResourceDir) delete kv.second;
    s_mapResourceDir.clear();
}

// The extension is added only to a name without a row; a mapped full name is returned as it
// stands, even when empty. The unnamed flag has no effect.
std::string ResourceManager::GetResourceNameExtend(const std::string& name, const std::string& extension,
                                                   bool) {
    const auto it = s_mapResourceDir.find(name);
    if (it != s_mapResourceDir.end()) return it->second->m_strFullName;
    return name + extension;
}

// The cut at the last dot applies to unmapped names too: without a row, "hero.png" gives "hero".
std::string ResourceManager::GetResourceName(const std::string& name, bool flag) {
    const std::string mapped = GetResourceNameExtend(name, "", flag);
    if (mapped.empty()) return name;
    const size_t dot = mapped.rfind('.');
    return dot == std::string::npos ? mapped : mapped.substr(0, dot);
}

bool IsIphone5(float, float) {
    return true;
}

// The arguments are still evaluated at each call, although nothing is written.
void CCLogAndroid(const char*, ...) {}

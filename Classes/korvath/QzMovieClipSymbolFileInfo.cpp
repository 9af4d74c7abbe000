/*
 * Builds the map from symbol id to the file that defines it, and answers lookups from it. Each key
 * of an index dictionary names one file; its "libItems" become map entries that share one
 * reference-counted path holder, and its "globalItems" are kept as ids under the same path. Ids
 * come from the shared library name dictionary. The key abbreviations and the path prefix and
 * extension must be set before an index is read, because they are applied during reading.
 */
#include "korvath/QzMovieClipSymbolFileInfo.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzResFileNameStr.h"
#include "korvath/QzStringIntDict.h"

namespace korvath {

QzMovieClipSymbolFileInfo::QzMovieClipSymbolFileInfo(QzStringIntDict* libraryNames)
    : m_libraryNames(libraryNames) {
    if (m_libraryNames) m_libraryNames->retain();
}

QzMovieClipSymbolFileInfo::~QzMovieClipSymbolFileInfo() {
    clearInfo();
    engine::SafeRelease(m_libraryNames);
}

bool QzMovieClipSymbolFileInfo::acceptOneFileDict(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
    engine::trace("animFile: %s", full.c_str());
    engine::PlistValue dict;
    if (!engine::LoadPlistFile(full, dict)) return true;
    return acceptOneFileDict(dict);
}

bool QzMovieClipSymbolFileInfo::acceptOneFileDict(const engine::PlistValue& dict) {
    if (!dict.isDict() || !m_libraryNames) return true;
    // Both keys are translated once, before the loop. With an abbreviation table loaded, the index
    // is searched for the short forms instead of these names.
    const std::string libItemsKey = QzMovieClipInfoLib::getKeyBySmallKey("libItems");
    const std::string globalItemsKey = QzMovieClipInfoLib::getKeyBySmallKey("globalItems");
    for (const auto& [key, entry] : dict.asDict()) {
        if (!entry.isDict()) {
            engine::log(
                "PANIC PANIC ::QzMovieClipSymbolFileInfo::acceptOneFileDict entry %s is not a dictionary",
                key.c_str());
            continue;
        }
        // With prefix "anim/", key "hero" and no extension this is "anim/hero". The same string is
        // the holder's path and the key of m_globalItemsOfFile, which is how the two maps are
        // joined later.
        const std::string path =
            QzMovieClipInfoLib::animFileUrlPreStr + key + QzMovieClipInfoLib::animFileExtensionStr;
        // Starts with the reference made by new; every map entry adds one. A file that lists no
        // usable items loses its holder at the end of the loop body.
        auto* holder = new QzResFileNameStr(path);
        const engine::PlistValue& libItems = entry[libItemsKey];
        if (libItems.isArray()) {
            const auto& items = libItems.asArray();
            // Walks backwards, so for the list a, b the name b reaches addString first; this order
            // decides in which order new names are numbered.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                if (it->type() != engine::PlistValue::Type::String) continue;
                const std::string name = it->asString();
                int id = 0;
                m_libraryNames->addString(name, &id);
                auto known = m_fileOfSymbol.find(id);
                if (known != m_fileOfSymbol.end()) {
                    engine::log(
                        "PANIC PANIC ::QzMovieClipSymbolFileInfo::acceptOneFileDict libitem name  already "
                        "have.  %s "
                        "in file:%s ",
                        name.c_str(), key.c_str());
                    engine::log("Already have in file: %s ", known->second->getPath().c_str());
                    // The known holder can be this file's own, when a name is listed twice. Its
                    // count then goes from 2 to 1 here and back to 2 below; the reference from new
                    // keeps it alive in between.
                    known->second->release();
                    m_fileOfSymbol.erase(known);
                }
                holder->retain();
                m_fileOfSymbol[id] = holder;
            }
        }
        const engine::PlistValue& globalItems = entry[globalItemsKey];
        if (globalItems.isArray() && !globalItems.asArray().empty()) {
            // Holds the ids in reverse list order; getFileNamesFromSymbolWithGlobalSymbol turns
            // them round again.
            std::vector<int> ids;
            const auto& items = globalItems.asArray();
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                if (it->type() != engine::PlistValue::Type::String) continue;
                int id = 0;
                m_libraryNames->addString(it->asString(), &id);
                ids.push_back(id);
            }
            // Replaces any list stored earlier under the same path.
            m_globalItemsOfFile[path] = std::move(ids);
        }
        holder->release();  // the map entries hold it now
    }
    return true;
}

// The holder is borrowed: it can go away on clearInfo or when a later index names another file for
// the symbol, so a caller that keeps it needs its own reference.
QzResFileNameStr* QzMovieClipSymbolFileInfo::getFileNameFromSymbol(int id) const {
    auto it = m_fileOfSymbol.find(id);
    if (it == m_fileOfSymbol.end()) {
        engine::log(
            "PANIC PANIC :QzMovieClipSymbolFileInfo::getFileNameFromSymbol can not find symbol name :%d", id);
        return nullptr;
    }
    return it->second;
}

// Appends to files without clearing it: first the file that defines the symbol, then the file of
// each global item. Unknown ids are passed over without a log line, and a file defining several of
// the items appears once for each.
void QzMovieClipSymbolFileInfo::getFileNamesFromSymbolWithGlobalSymbol(
    int id, std::vector<QzResFileNameStr*>& files) const {
    auto it = m_fileOfSymbol.find(id);
    if (it == m_fileOfSymbol.end()) return;
    files.push_back(it->second);
    auto globals = m_globalItemsOfFile.find(it->second->getPath());
    if (globals == m_globalItemsOfFile.end()) return;
    // Collected last entry first; handed out in the order the index lists them.
    for (auto g = globals->second.rbegin(); g != globals->second.rend(); ++g) {
        auto file = m_fileOfSymbol.find(*g);
        if (file != m_fileOfSymbol.end()) files.push_back(file->second);
    }
}

// Gives back one reference per entry, as each entry took one. The names stay in the library
// dictionary, so a reloaded index meets the same ids.
void QzMovieClipSymbolFileInfo::clearInfo() {
    for (auto& [id, holder] : m_fileOfSymbol) holder->release();
    m_fileOfSymbol.clear();
    m_globalItemsOfFile.clear();
}

}  // namespace korvath

// The symbol index in memory: which symbol file defines each symbol, and the global items of each file.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Plist.h"

namespace korvath {

class QzResFileNameStr;
class QzStringIntDict;

class QzMovieClipSymbolFileInfo {
public:
    explicit QzMovieClipSymbolFileInfo(QzStringIntDict* libraryNames);  // retained
    ~QzMovieClipSymbolFileInfo();
    QzMovieClipSymbolFileInfo(const QzMovieClipSymbolFileInfo&) = delete;
    QzMovieClipSymbolFileInfo& operator=(const QzMovieClipSymbolFileInfo&) = delete;

    // Reads an index file; a missing or unreadable one adds nothing and still reports success.
    bool acceptOneFileDict(const std::string& path);
    bool acceptOneFileDictAutoChoseParse(const std::string& path) { return acceptOneFileDict(path); }
    // Keys are walked in the dictionary's (sorted) order, so of two files listing one symbol the later key
    // wins.
    bool acceptOneFileDict(const engine::PlistValue& dict);

    QzResFileNameStr* getFileNameFromSymbol(int id) const;  // null (and a log line) when unknown
    void getFileNamesFromSymbolWithGlobalSymbol(int id, std::vector<QzResFileNameStr*>& files) const;
    void clearInfo();

    size_t symbolCount() const { return m_fileOfSymbol.size(); }

private:
    std::map<int, QzResFileNameStr*> m_fileOfSymbol;  // retained holders
    std::map<std::string, std::vector<int>> m_globalItemsOfFile;
    QzStringIntDict* m_libraryNames;
};

}  // namespace korvath

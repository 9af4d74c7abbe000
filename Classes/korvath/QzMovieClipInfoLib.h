// The symbol cache: the two name dictionaries, every symbol read so far and the symbol index. Symbol files
// are read lazily, a whole file the first time one of its symbols is asked for.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace korvath {

class QzMovieClipSymbolFileInfo;
class QzMovieClipSymbolInfo;
class QzResFileNameStr;
class QzStringIntDict;

class QzMovieClipInfoLib {
public:
    static constexpr int kLibraryNameBase = 360000;
    static constexpr int kInstanceNameBase = 370000;

    static QzMovieClipInfoLib* instance();
    static void resetInstance();  // tests: drops the cache, its dictionaries and the index

    static bool _isUseBinary;              // binary symbol files instead of JSON; the game never sets it
    static float processingPointPixRate;   // point-to-pixel rate of the file being read
    static std::string animFileUrlPreStr;  // put before a symbol-index key to make the file path
    static std::string animFileExtensionStr;
    static std::map<std::string, std::string> jsonsmallconfig;  // key abbreviations, both directions
    static void setIsUseBinary(bool on) { _isUseBinary = on; }

    QzMovieClipInfoLib();
    QzMovieClipInfoLib(QzStringIntDict* libraryNames, QzStringIntDict* instanceNames);  // both retained
    explicit QzMovieClipInfoLib(bool makeDictionaries);
    ~QzMovieClipInfoLib();
    QzMovieClipInfoLib(const QzMovieClipInfoLib&) = delete;
    QzMovieClipInfoLib& operator=(const QzMovieClipInfoLib&) = delete;

    QzStringIntDict* getLibraryNames() const { return m_libraryNames; }
    QzStringIntDict* getInstanceNames() const { return m_instanceNames; }
    QzMovieClipSymbolFileInfo* getSymbolFileInfo();

    QzMovieClipSymbolInfo* getOneSymbolInfo(int id);
    QzMovieClipSymbolInfo* getOneSymbolInfo(const std::string& name);
    bool checkAndLoadOneSymbol(int id);
    bool checkAndLoadOneSymbol(const std::string& name);
    bool isSymbolInfoExist(int id) const;
    bool isSymbolInfoExist(const std::string& name) const;
    bool loadOneAnimXmlFile(const QzResFileNameStr* file);
    void clearInfo();

    // Readers: store a symbol built from a file (false, record untouched, when the id is cached already).
    bool addSymbolInfo(int id, QzMovieClipSymbolInfo* info);

    static bool loadJsonsmallConfig(const std::string& file);
    static std::string getKeyBySmallKey(const std::string& key);

private:
    static QzMovieClipInfoLib* s_instance;
    QzStringIntDict* m_libraryNames = nullptr;
    QzStringIntDict* m_instanceNames = nullptr;
    std::map<int, QzMovieClipSymbolInfo*> m_symbols;  // owned
    std::unique_ptr<QzMovieClipSymbolFileInfo> m_symbolFileInfo;
};

}  // namespace korvath

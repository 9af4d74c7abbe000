// The writable resource folder, the data packs, the resource directory and the data tables behind them.
#pragma once
#include <map>
#include <string>

class CResourceDirTable;

class ResourceManager {
public:
    static void InitResourcePath();  // writable folder + "Resources/", created
    static const std::string& GetResourcePath() { return s_resPath; }
    // Packs, resource directory and every data table (false at the first table that fails). The packs stay
    // open, so that start-up can read the banned-word list from them, until ReleaseResPack.
    static bool LoadAllResPack();
    static void ReleaseResPack();  // gives back both pack texts; later fetches read the file system

    // Reads "Table/" + each name along the search paths (a missing file leaves its output empty); when both
    // are there, the index is unscrambled in place.
    static void LoadResPack(const std::string& indexName, const std::string& contentsName, std::string& index,
                            std::string& contents);
    // With both pack texts: the packed file keyed by the name after its last "/" (false for a key the index
    // lacks, an entry of the wrong shape or one reaching outside the contents, or an index that is not a
    // JSON object). Without them: the named file along the search paths. The output is unchanged on false.
    static bool LoadFile(const std::string& name, std::string& out, const std::string& index,
                         const std::string& contents);

    // Fills the resource directory from "Table/ResourceDir.csv" (pack or file); the first row of an ID wins.
    static void LoadResourceTable();
    static void ClearResourceTable();  // empties the directory

    // The directory row's full name for the name, else name + extension.
    static std::string GetResourceNameExtend(const std::string& name, const std::string& extension,
                                             bool flag = false);
    // The mapped name without its extension; the name itself when the mapping is empty.
    static std::string GetResourceName(const std::string& name, bool flag = false);

    static std::string s_resPath;
    static std::map<std::string, CResourceDirTable*> s_mapResourceDir;  // logical name -> row, owned
    static std::string s_dataConfig;  // the data-pack index, unscrambled, during start-up only
    static std::string s_dataFile;    // the data-pack contents, during start-up only
    static bool s_bIsResFirstVer;     // the resource server reported the installed resources as current
};

// The tall-screen test: every screen uses the tall layout where one is offered.
bool IsIphone5(float width, float height);
// A log call that writes nothing.
void CCLogAndroid(const char* format, ...);

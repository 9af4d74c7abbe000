// File access as the game sees it: resource roots with search paths, the writable folder, whole-file reads.
#pragma once
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Read-only game data folders, searched in order; the host sets them before start-up.
    void setResourceRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& getResourceRoots() const { return m_roots; }

    // Search paths are relative to each resource root (or absolute); each root itself is searched last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The first existing match along the search paths; the name itself when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;  // a full path or a name found along the search paths
    // Whole-file read of a full path or a name along the search paths; false when missing or unreadable.
    bool getFileData(const std::string& name, std::string& out) const;

    // The writable folder, always ending in '/'.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return m_writable; }

    void reset();  // back to no roots, no search paths, no writable folder

private:
    FileUtils() = default;
    std::vector<std::string> m_roots;
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
};

bool IsRegularFile(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace engine

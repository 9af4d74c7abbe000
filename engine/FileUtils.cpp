/*
 * Turns resource names into paths and reads whole files. Lookups walk m_roots and m_searchPaths,
 * which must be filled beforehand, and test the disk on every call, so a new file or a changed
 * root takes effect at once. isFileExist and getFileData resolve through fullPathForFilename, then
 * test the result because an unmatched name comes back unchanged.
 */
#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>

namespace engine {

namespace {
std::string WithSlash(const std::string& path) {
    // An empty path stays empty: a slash would turn a relative lookup into one at the filesystem
    // root.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}
}  // namespace

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[64 * 1024];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    // The caller's string changes only after an error-free read; otherwise it keeps its old
    // content.
    if (ok) out.swap(data);
    return ok;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
    m_roots.clear();
    for (const auto& r : roots) m_roots.push_back(WithSlash(r));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path) {
    m_searchPaths.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (name[0] == '/') return name;
    // With roots A/ and B/ and search path hd, x is tried as A/hd/x, A/x, B/hd/x, B/x. Without
    // roots nothing is searched, not even absolute search paths.
    for (const auto& root : m_roots) {
        for (const auto& sp : m_searchPaths) {
            const std::string dir = (!sp.empty() && sp[0] == '/') ? WithSlash(sp) : root + WithSlash(sp);
            const std::string candidate = dir + name;
            if (IsRegularFile(candidate)) return candidate;
        }
        if (IsRegularFile(root + name)) return root + name;
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return IsRegularFile(fullPathForFilename(path));
}

bool FileUtils::getFileData(const std::string& name, std::string& out) const {
    const std::string full = fullPathForFilename(name);
    if (!IsRegularFile(full)) return false;
    return ReadWholeFile(full, out);
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writable = WithSlash(path);
}

void FileUtils::reset() {
    m_roots.clear();
    m_searchPaths.clear();
    m_writable.clear();
}

}  // namespace engine

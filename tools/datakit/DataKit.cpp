/*
 * Copies a source tree into an output folder file by file, keeping the relative paths.
 * BuildLooseFiles lists the whole tree before it writes anything, then sends each file through
 * WriteScrambled or CopyUnchanged by its extension. Both hold the whole file in memory and end in
 * WriteOut, so they differ only in the scrambling step. The first file that fails ends the run,
 * and the files written before it stay.
 */
#include "DataKit.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "foundation/QvoFileUtil.h"

namespace datakit {
namespace {
const char kTableExtension[] = ".csv";

std::string WithSlash(const std::string& dir) {
    return !dir.empty() && dir.back() == '/' ? dir : dir + "/";
}

// The relative part is empty or ends in a slash, so root, "Table/" and "a.csv" join without a
// separator. A folder that cannot be opened makes the result false, yet the rest is still listed.
bool ListInto(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
    DIR* d = opendir((root + relative).c_str());
    if (!d) return false;
    bool ok = true;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = relative + name;
        struct stat st {};
        if (stat((root + rel).c_str(), &st) != 0) continue;
        // The recursive call stands before "&& ok" so that an earlier failure does not stop later
        // folders from being walked.
        if (S_ISDIR(st.st_mode))
            ok = ListInto(root, rel + "/", out) && ok;
        else if (S_ISREG(st.st_mode))
            out.push_back(rel);
    }
    closedir(d);
    return ok;
}

bool WriteOut(const std::string& destination, const std::string& bytes) {
    const size_t slash = destination.rfind('/');
    if (slash != std::string::npos && !QvoFileUtil::createDir(destination, 0)) return false;
    return QvoFileUtil::saveFile(destination, bytes);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool ListFiles(const std::string& dir, std::vector<std::string>& out) {
    out.clear();
    const bool ok = ListInto(WithSlash(dir), "", out);
    // readdir gives no fixed order; sorting makes every run handle the files alike.
    std::sort(out.begin(), out.end());
    return ok;
}

bool IsScrambledDataFile(const std::string& relativePath) {
    return EndsWith(relativePath, kTableExtension);
}

bool WriteScrambled(const std::string& source, const std::string& destination) {
    std::string bytes;
    if (!QvoFileUtil::loadFile(source, bytes)) return false;
    QvoFileUtil::Encryption(bytes);
    return WriteOut(destination, bytes);
}

bool CopyUnchanged(const std::string& source, const std::string& destination) {
    std::string bytes;
    if (!QvoFileUtil::loadFile(source, bytes)) return false;
    return WriteOut(destination, bytes);
}

bool BuildLooseFiles(const std::string& sourceDir, const std::string& outDir) {
    std::vector<std::string> files;
    if (!ListFiles(sourceDir, files)) {
        std::fprintf(stderr, "datakit: cannot read the folder %s\n", sourceDir.c_str());
        return false;
    }
    const std::string src = WithSlash(sourceDir), out = WithSlash(outDir);
    for (const std::string& rel : files) {
        const bool scramble = IsScrambledDataFile(rel);
        const bool ok = scramble ? WriteScrambled(src + rel, out + rel) : CopyUnchanged(src + rel, out + rel);
        if (!ok) {
            std::fprintf(stderr, "datakit: cannot write %s\n", (out + rel).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace datakit

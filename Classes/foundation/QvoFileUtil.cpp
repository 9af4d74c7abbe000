#include "QvoFileUtil.h"

#include <sys/stat.h>

#include <cstdio>

namespace {
bool WriteFile(const std::string& path, const std::string& text, const char* mode) {
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && ok;
}
}  // namespace

bool QvoFileUtil::loadFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[64 * 1024];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    std::fclose(f);
    out.swap(data);
    return true;
}

bool QvoFileUtil::saveFile(const std::string& path, const std::string& text) {
    return WriteFile(path, text, "wb");
}

bool QvoFileUtil::appendFile(const std::string& path, const std::string& text) {
    return WriteFile(path, text, "ab");
}

bool QvoFileUtil::isFileExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

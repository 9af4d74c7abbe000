// Whole-file I/O.
#pragma once
#include <string>

class QvoFileUtil {
public:
    static bool loadFile(const std::string& path, std::string& out);  // out unchanged when it cannot open
    static bool saveFile(const std::string& path, const std::string& text);
    static bool appendFile(const std::string& path, const std::string& text);
    static bool isFileExist(const std::string& path);
};

// The HTTP image cache under "tempres" in the writable folder.
#pragma once
#include <string>

class HttpResManager {
public:
    static HttpResManager* getInstance();
    void Reset();  // empties the cache folder and makes it again
    const std::string& GetCachePath() const { return m_cachePath; }

private:
    std::string m_cachePath;
};

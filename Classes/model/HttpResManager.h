// The HTTP picture cache: downloads pictures (social-platform photos) into "tempres" in the writable
// folder, one download per file name at a time, and completes every node that waits for a name.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/CCLockEx.h"
#include "model/HttpResComplete.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Texture2D;
}  // namespace engine

class HttpResManager : public engine::Object {
public:
    static constexpr int kDownloadTimeout = 30;  // seconds to connect

    static HttpResManager* getInstance();
    static void Destory();  // drops every waiter and pending download, then deletes the manager

    void Reset();               // empties the cache folder (symbolic links are removed, never followed)
    void CreateTmpDocuments();  // creates the cache folder when it is missing
    std::string getCacheFilePath(const char* name) const;
    // The cached picture of a name, or null when there is none (or the name is not a plain file name).
    engine::Texture2D* CheckFileExits(const std::string& name);
    // Calls back at once with true when the picture is cached; otherwise downloads it. A name that is
    // not a plain file name, or a download address that is not http or https, is refused: logged and
    // called back at once with false.
    void getTextureFrom(const char* url, const char* name, int unused, engine::Object* target,
                        SEL_HttpResCallback callback);
    void Downloading(const char* url, const char* name, engine::Object* target, SEL_HttpResCallback callback);
    void getFromUrl(const char* url, const char* tag, int timeout);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // A cache file name: not empty, no separator, not "." or "..", no zero byte, at most 255 bytes.
    static bool IsPlainFileName(const std::string& name);
    // An address with the http or https scheme (in any letter case) and something after it.
    static bool IsWebUrl(const std::string& url);
    const std::string& GetCachePath() const { return m_folder; }
    size_t GetWaiterCount(const std::string& name) const;

    ~HttpResManager() override;

private:
    HttpResManager();
    static HttpResManager* m_pInstance;

    CCLockEx m_lock;
    std::string m_folder;
    std::map<std::string, std::vector<HttpResComplete*>> m_waiters;  // each waiter retained
};

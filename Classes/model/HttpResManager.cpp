/*
 * Keeps a folder of downloaded pictures and answers the nodes that ask for them by file name. A
 * request enters at getTextureFrom, which answers at once from the cache or goes on to
 * Downloading; that lists the caller as a waiter under the name and starts a request tagged with
 * the name. When the response arrives, onHttpRequestCompleted reads the name back from the tag,
 * saves the picture and completes the waiters. The two halves meet in m_waiters, which both change
 * under m_lock.
 */
#include "HttpResManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "engine/Bool.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "foundation/QvoFileUtil.h"

namespace {
const char kCacheFolder[] = "tempres";
constexpr size_t kMaxFileName = 255;

// Removes a file, a symbolic link (the link itself) or a folder with everything below it.
void RemoveTreeNoFollow(const std::string& path) {
    struct stat st {};
    // lstat describes a link rather than its target, so a link to a folder takes the unlink branch
    // and the target's contents stay. A missing path ends here with nothing to do.
    if (lstat(path.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        unlink(path.c_str());
        return;
    }
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // Following these two entries would recurse into the same folder again or climb into
            // its parent.
            if (name == "." || name == "..") continue;
            RemoveTreeNoFollow(path + "/" + name);
        }
        closedir(d);
    }
    // rmdir removes only an empty folder, so this has to come after the entries are gone.
    rmdir(path.c_str());
}

// Holds the lock for the length of a block, so the early returns in Downloading and
// onHttpRequestCompleted release it too.
class ScopedLock {
public:
    explicit ScopedLock(CCLockEx& lock) : m_lock(lock) { m_lock.Lock(); }
    ~ScopedLock() { m_lock.UnLock(); }

private:
    CCLockEx& m_lock;
};
}  // namespace

HttpResManager* HttpResManager::m_pInstance = nullptr;

HttpResManager::HttpResManager() {
    m_folder = engine::FileUtils::getInstance().getWritablePath() + kCacheFolder;
}

HttpResManager::~HttpResManager() {
    // The response callback captures this manager, so requests are cancelled before the waiters
    // and the object go away.
    engine::HttpClient::getInstance().cancelForOwner(this);
    for (auto& kv : m_waiters)
        for (HttpResComplete* w : kv.second) {
            w->Drop();
            w->release();
        }
    m_waiters.clear();
}

HttpResManager* HttpResManager::getInstance() {
    if (!m_pInstance) {
        m_pInstance = new HttpResManager();
        // The first use empties the folder, so pictures saved in an earlier run are not reused.
        m_pInstance->Reset();
    }
    return m_pInstance;
}

void HttpResManager::Destory() {
    engine::SafeRelease(m_pInstance);
}

void HttpResManager::Reset() {
    // The writable folder is fixed for a run of the game; it is read again so that the cache follows it.
    m_folder = engine::FileUtils::getInstance().getWritablePath() + kCacheFolder;
    RemoveTreeNoFollow(m_folder);
    CreateTmpDocuments();
}

void HttpResManager::CreateTmpDocuments() {
    struct stat st {};
    // A plain file or a link at this path does not count as the folder; mkdir then fails because
    // the name is taken, and that is logged.
    if (lstat(m_folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    if (mkdir(m_folder.c_str(), 0777) != 0)
        engine::log("--HttpResManager::CreateTmpDocuments: cannot create %s", m_folder.c_str());
}

std::string HttpResManager::getCacheFilePath(const char* name) const {
    return m_folder + "/" + (name ? name : "");
}

bool HttpResManager::IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxFileName || name == "." || name == "..") return false;
    // The length 3 is given explicitly because the set contains a zero byte, which would otherwise
    // end the string after the backslash.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool HttpResManager::IsWebUrl(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast to unsigned char first.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

size_t HttpResManager::GetWaiterCount(const std::string& name) const {
    auto it = m_waiters.find(name);
    return it == m_waiters.end() ? 0 : it->second.size();
}

engine::Texture2D* HttpResManager::CheckFileExits(const std::string& name) {
    if (!IsPlainFileName(name)) return nullptr;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* t = cache.textureForKey(name)) return t;
    const std::string path = getCacheFilePath(name.c_str());
    int w = 0, h = 0;
    if (!engine::ReadPngSize(path, w, h)) return nullptr;  // no such file, or not a picture
    return cache.addImage(path);
}

void HttpResManager::getTextureFrom(const char* url, const char* name, int unused, engine::Object* target,
                                    SEL_HttpResCallback callback) {
    const std::string fileName = name ? name : "";
    if (!IsPlainFileName(fileName)) {
        engine::log("--HttpResManager::getTextureFrom: refused cache name \"%s\"", fileName.c_str());
        if (target && callback) (target->*callback)(nullptr, engine::Bool::create(false));
        return;
    }
    // The cache is asked before the address is checked, so a cached picture is delivered even with
    // an empty or unusable address. The callback runs before this method returns.
    if (CheckFileExits(fileName)) {
        if (target && callback) (target->*callback)(nullptr, engine::Bool::create(true));
        return;
    }
    // The address comes from a record as well: nothing but a web address is fetched.
    if (!IsWebUrl(url ? url : "")) {
        engine::log("--HttpResManager::getTextureFrom: refused address \"%s\"", url ? url : "");
        if (target && callback) (target->*callback)(nullptr, engine::Bool::create(false));
        return;
    }
    Downloading(url, name, target, callback);
}

// Repeats both checks because it can be called directly; a refusal here is only logged, without a
// callback.
void HttpResManager::Downloading(const char* url, const char* name, engine::Object* target,
                                 SEL_HttpResCallback callback) {
    const std::string fileName = name ? name : "";
    if (!IsPlainFileName(fileName)) {
        engine::log("--HttpResManager::Downloading: refused cache name \"%s\"", fileName.c_str());
        return;
    }
    if (!IsWebUrl(url ? url : "")) {
        engine::log("--HttpResManager::Downloading: refused address \"%s\"", url ? url : "");
        return;
    }
    ScopedLock lock(m_lock);
    auto it = m_waiters.find(fileName);
    if (it == m_waiters.end()) {
        // The entry marks a download as started. If two nodes ask for "a.png" with different
        // addresses, only the first address is fetched and its result completes both.
        it = m_waiters.emplace(fileName, std::vector<HttpResComplete*>()).first;
        getFromUrl(url, name, kDownloadTimeout);
    }
    for (HttpResComplete* w : it->second)
        if (w->GetTarget() == target) return;
    HttpResComplete* waiter = HttpResComplete::Create(target, callback);
    // The list owns this reference; it is released after completion or in the destructor.
    waiter->retain();
    it->second.push_back(waiter);
}

void HttpResManager::getFromUrl(const char* url, const char* tag, int timeout) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url ? url : "");
    request->setRequestType(engine::HttpRequest::Type::Get);
    // The tag carries the file name to the response, where it selects both the file to write and
    // the waiters.
    request->setTag(tag ? tag : "");
    request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient& client = engine::HttpClient::getInstance();
    // The timeout is set on the shared client, not on this request.
    client.setTimeoutForConnect(timeout);
    client.send(request);
}

void HttpResManager::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return;
    const std::string name = response->getHttpRequest()->getTag();
    bool result = false;
    if (response->isSucceed()) {
        const std::vector<char>& body = response->getResponseData();
        // Decoding only proves that the body is a picture; what gets saved is the received bytes,
        // unchanged.
        engine::Image image;
        if (IsPlainFileName(name) &&
            image.initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size())) {
            const std::string path = getCacheFilePath(name.c_str());
            // The name comes from outside: neither the cache folder nor the file may be a link followed
            // out of the writable folder.
            const std::string root = m_folder.substr(0, m_folder.size() - (sizeof kCacheFolder - 1));
            ScopedLock lock(m_lock);
            if (QvoFileUtil::saveFileBelow(root, std::string(kCacheFolder) + "/" + name,
                                           std::string(body.begin(), body.end()))) {
                engine::log("save File successed!");
                engine::TextureCache::getInstance().removeTextureForKey(path);  // an older copy is stale
                result = true;
            } else {
                engine::log("save File Failed!");
            }
        }
    } else {
        engine::log("Http Request failed! %s", response->getErrorBuffer().c_str());
    }

    // The list is moved out under the lock and completed after its release, so a callback can ask
    // for another download, which takes the same lock.
    std::vector<HttpResComplete*> waiters;
    {
        ScopedLock lock(m_lock);
        auto it = m_waiters.find(name);
        if (it == m_waiters.end()) return;
        waiters.swap(it->second);
        m_waiters.erase(it);  // a later request for the name downloads again
    }
    engine::Bool* value = engine::Bool::create(result);
    for (HttpResComplete* w : waiters) {
        w->Complete(value);
        w->release();
    }
}

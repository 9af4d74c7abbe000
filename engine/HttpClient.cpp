/*
 * Performs HTTP GET transfers on one worker thread and hands the results to callbacks run from the
 * scheduler. send puts a Job in m_pending and m_queue, the worker moves it from m_queue to m_done,
 * and dispatchResponses takes it from there. The mutex guards m_queue and m_done; m_pending has no
 * lock, so send, cancelForOwner and dispatchResponses must share one thread. While a job is in
 * m_pending, its request is retained and may still call back.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
const char kDispatchKey[] = "HttpClient::dispatchResponses";
}

// What the worker needs and produces; the worker never touches engine objects.
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained; GL thread only
    std::string url;
    long connectTimeout = 0;
    long readTimeout = 0;
    size_t maxBody = 0;
    // Atomic because the engine side sets it while the worker may be in the middle of the
    // transfer.
    std::atomic<bool> cancelled{false};

    // The worker writes the results below; dispatchResponses reads them after the job has passed
    // through m_done under the mutex, which orders the two.
    bool ok = false;
    long code = 0;
    bool tooLarge = false;
    std::vector<char> data;
    std::string error;
};

HttpRequest* HttpRequest::create() {
    auto* r = new HttpRequest();
    r->autorelease();
    return r;
}

void HttpRequest::setResponseCallback(const void* owner, Callback callback) {
    m_owner = owner;
    m_callback = std::move(callback);
}

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
    SafeRelease(m_request);
}

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    shutdown();
}

namespace {
struct BodySink {
    std::vector<char>* data;
    size_t max;
    bool* tooLarge;
};

size_t WriteBody(char* ptr, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // A body of exactly max bytes passes. With max 100 and 90 bytes held, a chunk of 20 is refused
    // whole.
    if (sink->data->size() + n > sink->max) {
        *sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->data->insert(sink->data->end(), ptr, ptr + n);
    return n;
}

struct AbortFlags {
    const std::atomic<bool>* cancelled;
    const std::atomic<bool>* stop;
};

// libcurl calls this during a transfer even when no data arrives, so a cancel or shutdown need not
// wait for a timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flags = static_cast<const AbortFlags*>(user);
    return (*flags->cancelled || *flags->stop) ? 1 : 0;  // non-zero aborts the transfer
}
}  // namespace

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_shared<Job>();
    request->retain();
    job->request = request;
    // The url, timeouts and size limit are copied here, so later changes to the client affect
    // later sends only.
    job->url = request->getUrl();
    job->connectTimeout = m_connectTimeout;
    job->readTimeout = m_readTimeout;
    job->maxBody = m_maxBody;
    m_pending.push_back(job);
    ensureWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(job);
    }
    m_wake.notify_one();
    scheduleDispatch();
}

void HttpClient::scheduleDispatch() {
    Scheduler* scheduler = Director::getInstance().getScheduler();
    // One scheduled entry serves all pending jobs; dispatchResponses removes it when none are
    // left.
    if (!scheduler->isScheduled(this, kDispatchKey))
        scheduler->schedule(
            this, kDispatchKey, [this](float) { dispatchResponses(); }, 0);
}

void HttpClient::ensureWorker() {
    if (m_worker.joinable()) return;
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) log("-- HttpClient: the transfer library failed to initialise");
    // Must be cleared before the thread starts, or a worker started after a shutdown would return
    // at once.
    m_stop = false;
    m_worker = std::thread(&HttpClient::workerLoop, this);
}

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Stopping wins over jobs still queued.
            if (m_stop) return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        // A cancelled job skips the transfer but still goes to m_done, where dispatchResponses
        // drops it.
        if (!job->cancelled) runJob(*job);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.push_back(job);
    }
}

void HttpClient::runJob(Job& job) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot create a transfer";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    BodySink sink{&job.data, job.maxBody, &job.tooLarge};
    AbortFlags flags{&job.cancelled, &m_stop};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // Keeps libcurl from using signals for timeouts, which are unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    // This limits the whole transfer in seconds, not the wait for a single read.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.readTimeout);
    // Refuses a body by its announced length; WriteBody enforces the limit when no length is
    // given.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress is not called unless this is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &flags);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.code);
    // Tested first, because an abort from WriteBody otherwise shows up as a plain write error.
    if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        job.error = "body larger than " + std::to_string(job.maxBody) + " bytes";
    } else if (rc != CURLE_OK) {
        job.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    } else if (job.code < 200 || job.code > 299) {
        // Redirects are not followed, so a 301 ends here as a failure with its code kept.
        job.error = "HTTP status " + std::to_string(job.code);
    } else {
        job.ok = true;
    }
    if (!job.ok) job.data.clear();
    curl_easy_cleanup(curl);
}

void HttpClient::dispatchResponses() {
    std::deque<std::shared_ptr<Job>> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping keeps the lock short and lets callbacks call send, which locks the same mutex.
        done.swap(m_done);
    }
    for (auto& job : done) {
        // Looked up for each job, since an earlier callback in this batch may have cancelled a
        // later one.
        auto it = std::find(m_pending.begin(), m_pending.end(), job);
        if (it == m_pending.end()) continue;  // cancelled, already released
        m_pending.erase(it);
        HttpRequest* request = job->request;
        // From here the reference belongs to this loop, so a cancel inside the callback cannot
        // release it a second time.
        job->request = nullptr;
        if (!job->cancelled && request->getCallback()) {
            auto* response = new HttpResponse(request);
            response->setSucceed(job->ok);
            response->setResponseCode(job->code);
            response->setResponseData(std::move(job->data));
            response->setErrorBuffer(job->error);
            request->getCallback()(this, response);
            response->release();
        }
        request->release();
    }
    // Checked after the callbacks, so a request sent from one keeps the entry scheduled.
    if (m_pending.empty()) Director::getInstance().getScheduler()->unschedule(this, kDispatchKey);
}

void HttpClient::cancelForOwner(const void* owner) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        Job& job = **it;
        if (job.request && job.request->getOwner() == owner) {
            // Stops a running transfer through Progress; the worker's shared pointer keeps the job
            // alive until it is done with it.
            job.cancelled = true;
            SafeRelease(job.request);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.clear();
    }
    // The worker has ended by now; the remaining requests are released without a callback.
    for (auto& job : m_pending) {
        job->cancelled = true;
        SafeRelease(job->request);
    }
    m_pending.clear();
}

}  // namespace engine

// The engine's HTTP client: asynchronous GET requests run one after another on a worker thread; each
// completion is delivered on the GL thread by the scheduler.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Object.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Object {
public:
    enum class Type { Get };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();  // autoreleased

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    // The completion and the owner it belongs to; `HttpClient::cancelForOwner` drops it for that owner.
    void setResponseCallback(const void* owner, Callback callback);
    const void* getOwner() const { return m_owner; }
    const Callback& getCallback() const { return m_callback; }

private:
    Type m_type = Type::Get;
    std::string m_url;
    std::string m_tag;
    const void* m_owner = nullptr;
    Callback m_callback;
};

class HttpResponse : public Object {
public:
    explicit HttpResponse(HttpRequest* request);  // retains the request
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeed; }
    long getResponseCode() const { return m_code; }
    const std::vector<char>& getResponseData() const { return m_data; }
    const std::string& getErrorBuffer() const { return m_error; }

    void setSucceed(bool v) { m_succeed = v; }
    void setResponseCode(long code) { m_code = code; }
    void setResponseData(std::vector<char> data) { m_data = std::move(data); }
    void setErrorBuffer(const std::string& text) { m_error = text; }

private:
    HttpRequest* m_request;
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_data;
    std::string m_error;
};

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;                // seconds
    static constexpr int kDefaultReadTimeout = 60;                   // seconds, the whole transfer
    static constexpr size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;  // larger bodies fail the request

    static HttpClient& getInstance();

    // Queues the request (retained until its completion has run). Only http and https urls are fetched.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }
    void setMaxBodySize(size_t bytes) { m_maxBody = bytes; }
    size_t getMaxBodySize() const { return m_maxBody; }

    // Drops every request of the owner that has not completed yet: its callback will never run. An owner
    // calls it before it goes away.
    void cancelForOwner(const void* owner);
    size_t pendingCount() const { return m_pending.size(); }  // requests whose completion has not run

    // Runs the completions of finished transfers (the scheduler calls it every frame while requests are
    // pending).
    void dispatchResponses();

    // Aborts the transfer in flight, drops every pending request and joins the worker thread. The client
    // can be used again afterwards.
    void shutdown();

    ~HttpClient();

private:
    struct Job;
    HttpClient() = default;
    void ensureWorker();
    void workerLoop();
    void runJob(Job& job);
    void scheduleDispatch();

    int m_connectTimeout = kDefaultConnectTimeout;
    int m_readTimeout = kDefaultReadTimeout;
    size_t m_maxBody = kDefaultMaxBodyBytes;

    // GL thread only.
    std::vector<std::shared_ptr<Job>> m_pending;

    // Shared with the worker.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::deque<std::shared_ptr<Job>> m_done;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

}  // namespace engine

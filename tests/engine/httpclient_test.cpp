/*
 * Runs the engine's HTTP client against a loopback server and checks when, where and how often
 * responses are delivered. A worker transfers queued requests one after another, and finished ones
 * reach their callbacks only while frames are stepped. Get therefore queues a request and Drain
 * steps frames until none is pending, with the callback copying the response into an Outcome. The
 * client is a singleton, so teardown shuts it down and restores its limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// What one callback saw, copied out because the response is only looked at during the call. The
// defaults mean that nothing has arrived, and calls also reveals a callback that ran twice.
struct Outcome {
    int calls = 0;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

class HttpClientTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.ok());
    }
    void TearDown() override {
        HttpClient& c = HttpClient::getInstance();
        // Shutdown comes first: pending callbacks write into locals of a test that has already
        // ended, so none may be delivered from here on.
        c.shutdown();
        c.setTimeoutForConnect(HttpClient::kDefaultConnectTimeout);
        c.setTimeoutForRead(HttpClient::kDefaultReadTimeout);
        c.setMaxBodySize(HttpClient::kDefaultMaxBodyBytes);
        EngineTest::TearDown();
    }
    // The callback keeps a reference to out, so out must live until the request is delivered,
    // cancelled or shut down. Without an owner the fixture stands in, which lets a test cancel one
    // request by its own key and leave the others alone.
    void Get(const std::string& url, Outcome& out, const void* owner = nullptr) {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(url);
        r->setTag("tag:" + url);
        r->setResponseCallback(owner ? owner : this, [&out](HttpClient*, HttpResponse* resp) {
            ++out.calls;
            out.succeed = resp->isSucceed();
            out.code = resp->getResponseCode();
            out.body.assign(resp->getResponseData().begin(), resp->getResponseData().end());
            out.error = resp->getErrorBuffer();
            out.tag = resp->getHttpRequest()->getTag();
            out.thread = std::this_thread::get_id();
        });
        HttpClient::getInstance().send(r);
    }
    // Steps frames until nothing is pending; the limit only catches a hang.
    void Drain() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (HttpClient::getInstance().pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
            testenv::StepFrames(1);
            // Gives the worker time to progress instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    testenv::LoopbackHttpServer m_server;
};

TEST_F(HttpClientTest, GetCompletesOnTheGlThreadOnlyWhenFramesRun) {
    m_server.setRoute("/a", {200, "hello body", 0, false});
    m_server.setRoute("/next", {200, "", 0, false});
    Outcome out, next;
    Get(m_server.url("/a"), out);
    Get(m_server.url("/next"), next);
    // The worker fetches one request after another, so once the second has reached the server the first
    // transfer is done; only the scheduler delivers it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits without stepping frames, so the finished first transfer stays undelivered. Calling
    // Drain here would defeat the check that out.calls is still 0.
    while (m_server.hits("/next") == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(m_server.hits("/next"), 1);
    EXPECT_EQ(out.calls, 0);
    Drain();
    ASSERT_EQ(out.calls, 1);
    EXPECT_TRUE(out.succeed);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.body, "hello body");
    EXPECT_EQ(out.tag, "tag:" + m_server.url("/a"));
    // The callback must run on the thread that steps the frames, not on the worker.
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(m_server.hits("/a"), 1);
}

TEST_F(HttpClientTest, FailuresAreReportedWithAnErrorText) {
    HttpClient& c = HttpClient::getInstance();
    // The limits are set to be crossed by the routes below: a 1 s read time-out against an answer
    // delayed by 3000 ms, and 64 bytes against a body of 1000.
    c.setTimeoutForRead(1);
    c.setMaxBodySize(64);
    m_server.setRoute("/slow", {200, "late", 3000, false});
    m_server.setRoute("/big", {200, std::string(1000, 'x'), 0, false});
    m_server.setRoute("/drop", {200, "", 0, true});
    m_server.setRoute("/err", {500, "oops", 0, false});
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"not found", m_server.url("/missing")},
        {"server error", m_server.url("/err")},
        {"time-out", m_server.url("/slow")},
        {"body over the limit", m_server.url("/big")},
        {"connection closed without an answer", m_server.url("/drop")},
        {"not an http url", "file:///etc/passwd"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Outcome out;
        Get(k.url, out);
        Drain();
        ASSERT_EQ(out.calls, 1);
        EXPECT_FALSE(out.succeed);
        EXPECT_FALSE(out.error.empty());
        // A failure hands over no partial or error body: "oops" fits the size limit, yet it must
        // not appear with the 500.
        EXPECT_TRUE(out.body.empty());
    }
}

TEST_F(HttpClientTest, CancelledOwnerIsNeverCalledBack) {
    // The 100 ms delay gives the cancel below time to come before the first answer.
    m_server.setRoute("/a", {200, "x", 100, false});
    Outcome gone, kept;
    int owner = 0;
    Get(m_server.url("/a"), gone, &owner);
    Get(m_server.url("/a"), kept);
    HttpClient::getInstance().cancelForOwner(&owner);
    // Requests run in order: once the later one's completion has run, the cancelled one's transfer had
    // ended before it.
    Drain();
    EXPECT_EQ(kept.calls, 1);
    // A few more frames give a completion that was wrongly kept the chance to show itself.
    testenv::StepFrames(3);
    EXPECT_EQ(gone.calls, 0);
}

TEST_F(HttpClientTest, ShutdownAbortsTheTransferInFlightAndTheClientWorksAfterwards) {
    // The slow answer comes long after the hang limit: only an aborted transfer lets the shutdown end in
    // time.
    m_server.setRoute("/slow", {200, "late", 600000, false});
    m_server.setRoute("/a", {200, "again", 0, false});
    Outcome out;
    Get(m_server.url("/slow"), out);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_server.hits("/slow") == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(m_server.hits("/slow"), 1);  // the transfer is in flight
    // Runs on another thread so that the wait can give up after 60 s; the answer itself would take
    // 600 s.
    auto done = std::async(std::launch::async, [] { HttpClient::getInstance().shutdown(); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
    // Frames after the shutdown must not deliver the aborted request, neither as a success nor as
    // a failure.
    testenv::StepFrames(2);
    EXPECT_EQ(out.calls, 0);

    Outcome again;
    // Sending after a shutdown has to bring the client back to work without any extra call.
    Get(m_server.url("/a"), again);
    Drain();
    EXPECT_EQ(again.body, "again");
}

}  // namespace

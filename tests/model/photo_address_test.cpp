// The picture cache fetches only web addresses: a record's address with another scheme is refused before
// anything is queued, and the waiter hears "no picture" at once.
#include <gtest/gtest.h>

#include "engine/Bool.h"
#include "engine/HttpClient.h"
#include "model/HttpResManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"

namespace {

class Probe : public engine::Object {
public:
    void Done(engine::Node*, engine::Object* result) {
        ++calls;
        auto* b = dynamic_cast<engine::Bool*>(result);
        last = b && b->getValue();
    }
    int calls = 0;
    // Starts true, so a false here can only come from a call to Done, not from the initial value.
    bool last = true;
};

class PhotoAddressTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpResManager::Destory();
    }
    // The manager releases its waiters before the client they wait on is shut down.
    void TearDown() override {
        HttpResManager::Destory();
        engine::HttpClient::getInstance().shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(PhotoAddressTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"http://127.0.0.1/a.png", true},
        {"https://example.invalid/a.png", true},
        {"HTTPS://EXAMPLE.INVALID/A.PNG", true},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/a.png", false},
        {"gopher://127.0.0.1/", false},
        {"httpx://127.0.0.1/", false},
        {"http:/127.0.0.1/a.png", false},
        {"http://", false},
        {"/tmp/a.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpResManager::IsWebUrl(c.url), c.web);
    }
}

TEST_F(PhotoAddressTest, AnotherSchemeIsRefusedBeforeAnythingIsQueued) {
    testenv::LoopbackHttpServer server;
    ASSERT_TRUE(server.ok());
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/photo.png", ""}) {
        SCOPED_TRACE(url);
        Probe probe;
        HttpResManager::getInstance()->getTextureFrom(url, "8001", 0, &probe,
                                                      static_cast<SEL_HttpResCallback>(&Probe::Done));
        // No frame has been stepped yet, so the answer was given inside getTextureFrom.
        EXPECT_EQ(probe.calls, 1);
        EXPECT_FALSE(probe.last);
        EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
        // The probe dies at the end of each pass, so no waiter may still point to it. It also
        // shows that a refused address does not block the name for the request below.
        EXPECT_EQ(HttpResManager::getInstance()->GetWaiterCount("8001"), 0u);
    }
    // A web address for the same name is fetched as usual.
    server.setRoute("/photo.png", {200, testenv::MakePng(10, 10), 0, false});
    Probe probe;
    HttpResManager::getInstance()->getTextureFrom(server.url("/photo.png").c_str(), "8001", 0, &probe,
                                                  static_cast<SEL_HttpResCallback>(&Probe::Done));
    // Exactly one waiter, and it stays because no frame is stepped: the test checks that the
    // request was accepted, not that it finishes.
    EXPECT_EQ(HttpResManager::getInstance()->GetWaiterCount("8001"), 1u);
    HttpResManager::Destory();  // lets the probe go while it still exists
}

}  // namespace

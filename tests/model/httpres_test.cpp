/*
 * Runs picture downloads end to end against a loopback HTTP server and checks what the requesters
 * hear, what lands in the cache folder and how often the server was asked. A test queues requests
 * through a sprite or a bare callback target, steps frames until the client has nothing pending,
 * then looks at hit counts, files and retain counts. The manager, the HTTP client and the texture
 * cache are shared by the whole process, so the fixture throws them away around each test.
 * Requests settled without a download are checked before any frame is stepped, because their
 * answer has to arrive inside the call itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/Bool.h"
#include "engine/HttpClient.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/QvoFileUtil.h"
#include "model/HttpResManager.h"
#include "model/HttpResSprite.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"

namespace {

// Lives on a test's stack, so a reference taken by a waiter has to be given back before the scope
// ends. A retainCount() of 1 means that nobody else holds it.
class Probe : public engine::Object {
public:
    void Done(engine::Node*, engine::Object* result) {
        ++calls;
        // A missing result or one of another type casts to null and is recorded as false, just
        // like a Bool holding false. That is why the tests read calls together with last.
        auto* b = dynamic_cast<engine::Bool*>(result);
        last = b && b->getValue();
    }
    int calls = 0;
    bool last = false;
};

// The cast drops the class from the pointer's type, so it may only be invoked on an object that
// really is a Probe. Here it is always passed along with &probe.
const SEL_HttpResCallback kProbeDone = static_cast<SEL_HttpResCallback>(&Probe::Done);

bool Exists(const std::string& path) {
    // lstat describes the link itself. With stat, a dangling link would seem absent, and a live
    // one would report on its target.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

class HttpResTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.ok());
        // Drops a manager left by an earlier test, so the next getInstance() starts without its
        // waiters.
        HttpResManager::Destory();
        // The width matters below: sprites are scaled to 100 points, and 100 / 50 gives the
        // expected scale of 2.0.
        m_png = testenv::MakePng(50, 20);
        ASSERT_FALSE(m_png.empty());
        m_server.setRoute("/photo.png", {200, m_png, 50, false});
    }
    // The manager goes first and releases its waiting targets, then the client stops, and the base
    // fixture is torn down last.
    void TearDown() override {
        HttpResManager::Destory();
        engine::HttpClient::getInstance().shutdown();
        engine::TextureCache::getInstance().removeAllTextures();
        EngineTest::TearDown();
    }
    HttpResManager* Manager() { return HttpResManager::getInstance(); }
    // Returns when nothing is pending or when the time is up, without saying which, so callers
    // must check the outcome they expect. The short sleep gives the transfer time to move on
    // between frames.
    void Drain() {  // the limit only catches a hang
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (engine::HttpClient::getInstance().pendingCount() > 0 &&
               std::chrono::steady_clock::now() < until) {
            testenv::StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // As a fixture member it outlives TearDown, so the client is shut down while the server still
    // exists.
    testenv::LoopbackHttpServer m_server;
    std::string m_png;
};

TEST_F(HttpResTest, MissDownloadsOnceForAllWaitersThenHitsTheCache) {
    const std::string url = m_server.url("/photo.png");
    HttpResSprite* a = HttpResSprite::create(url.c_str(), "1001", 30);
    HttpResSprite* b = HttpResSprite::create(url.c_str(), "1001", 30);
    // Keeps both sprites alive over the frames that Drain() steps; the releases at the end match.
    // The third sprite needs no retain because no frame is stepped after it is made.
    a->retain();
    b->retain();
    EXPECT_FALSE(a->IsDone());
    // Both requests use one name before any frame runs, so the second joins the first as a waiter,
    // and a single hit serves both.
    EXPECT_EQ(Manager()->GetWaiterCount("1001"), 2u);
    Drain();
    EXPECT_EQ(m_server.hits("/photo.png"), 1);
    for (HttpResSprite* s : {a, b}) {
        EXPECT_TRUE(s->IsDone());
        EXPECT_EQ(s->GetSprite()->getTexture()->getPixelsWide(), 50);
        EXPECT_FLOAT_EQ(s->GetSprite()->getScale(), 2.0f);  // 100 points wide
        ASSERT_NE(s->GetSpriteFrame(), nullptr);
        // The frame keeps the picture's own pixel size; only the sprite is scaled.
        EXPECT_EQ(s->GetSpriteFrame()->getRect().size, engine::Size(50, 20));
    }
    std::string saved;
    ASSERT_TRUE(QvoFileUtil::loadFile(Manager()->getCacheFilePath("1001"), saved));
    // The file holds the downloaded bytes unchanged, not a re-encoded picture.
    EXPECT_EQ(saved, m_png);
    EXPECT_EQ(Manager()->GetWaiterCount("1001"), 0u);

    // The file is cached now: the answer comes at once and the server sees nothing more.
    HttpResSprite* c = HttpResSprite::create(url.c_str(), "1001", 30);
    // There is no Drain() before this check, so the completion must have happened inside create().
    EXPECT_TRUE(c->IsDone());
    EXPECT_FLOAT_EQ(c->GetSprite()->getScale(), 2.0f);
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
    EXPECT_EQ(m_server.hits("/photo.png"), 1);
    a->release();
    b->release();
}

TEST_F(HttpResTest, TheSameTargetAskingTwiceIsCompletedOnce) {
    const std::string url = m_server.url("/photo.png");
    Probe probe;
    Manager()->getTextureFrom(url.c_str(), "2002", 0, &probe, kProbeDone);
    Manager()->getTextureFrom(url.c_str(), "2002", 0, &probe, kProbeDone);
    // One reference is the probe's own and one is the waiter's. A second waiter for the repeated
    // request would make it 3.
    EXPECT_EQ(probe.retainCount(), 2u);  // held once while it waits
    Drain();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.last);
    EXPECT_EQ(probe.retainCount(), 1u);
}

TEST_F(HttpResTest, FailedOrUndecodableDownloadsCompleteWithFalseAndAreTriedAgain) {
    // The status is 200, so this case can fail only on its content, while "/missing" has no route
    // at all.
    m_server.setRoute("/text", {200, "this is not a picture", 0, false});
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {{"not found", "/missing"}, {"not a picture", "/text"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string url = m_server.url(k.path);
        // Both cases use the same name, so a file or waiter left by the first would disturb the
        // second.
        HttpResSprite* s = HttpResSprite::create(url.c_str(), "3003", 30);
        s->retain();
        Drain();
        EXPECT_TRUE(s->IsDone());
        EXPECT_TRUE(s->GetSprite()->getTexture()->isPlaceholder());  // the placeholder photo stays
        EXPECT_FALSE(Exists(Manager()->getCacheFilePath("3003")));
        Probe probe;
        Manager()->getTextureFrom(url.c_str(), "3003", 0, &probe, kProbeDone);
        Drain();
        // One hit comes from the sprite and one from the probe.
        EXPECT_EQ(m_server.hits(k.path), 2);  // a new download, not a remembered failure
        EXPECT_EQ(probe.calls, 1);
        EXPECT_FALSE(probe.last);
        s->release();
    }
}

TEST_F(HttpResTest, NamesThatAreNotPlainFileNamesAreRefused) {
    const std::string url = m_server.url("/photo.png");
    const char* names[] = {"..", ".", "../escape", "/tmp/abs", "a/b", "a\\b", "sub/../x"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Probe probe;
        Manager()->getTextureFrom(url.c_str(), name, 0, &probe, kProbeDone);
        // Checked before any frame is stepped: a refusal is answered within the call.
        EXPECT_EQ(probe.calls, 1);
        EXPECT_FALSE(probe.last);
        EXPECT_EQ(Manager()->CheckFileExits(name), nullptr);
    }
    // Gives a download queued by mistake the chance to reach the server, without which zero hits
    // would prove little.
    Drain();
    EXPECT_EQ(m_server.hits("/photo.png"), 0);
    EXPECT_FALSE(Exists(m_writable.path() + "escape"));
}

TEST_F(HttpResTest, EmptyUrlOrNameKeepsThePlaceholderAndStartsNothing) {
    const std::string url = m_server.url("/photo.png");
    HttpResSprite* noUrl = HttpResSprite::create("", "4004", 30);
    HttpResSprite* noName = HttpResSprite::create(url.c_str(), "", 30);
    for (HttpResSprite* s : {noUrl, noName}) {
        // Unlike a refused name, a sprite with an empty address or name is not completed at all,
        // so it stays not done.
        EXPECT_FALSE(s->IsDone());
        EXPECT_TRUE(s->GetSprite()->getTexture()->isPlaceholder());
    }
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
}

TEST_F(HttpResTest, ResetEmptiesTheFolderWithoutFollowingLinks) {
    const std::string outside = m_writable.path() + "outside/";
    ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
    ASSERT_TRUE(testenv::WriteFile(outside + "keep.txt", "precious"));
    const std::string cache = Manager()->GetCachePath();
    ASSERT_EQ(mkdir((cache + "/sub").c_str(), 0755), 0);
    // A file inside makes the subfolder non-empty, so removing it takes a descent into it. The
    // same descent through the link would delete keep.txt.
    ASSERT_TRUE(testenv::WriteFile(cache + "/sub/old.png", "x"));
    ASSERT_EQ(symlink(outside.c_str(), (cache + "/link").c_str()), 0);
    Manager()->Reset();
    EXPECT_TRUE(Exists(outside + "keep.txt"));
    EXPECT_FALSE(Exists(cache + "/sub"));
    EXPECT_FALSE(Exists(cache + "/link"));

    // The cache folder itself replaced by a link: the link goes, a real folder comes back.
    ASSERT_EQ(rmdir(cache.c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), cache.c_str()), 0);
    Manager()->Reset();
    EXPECT_TRUE(Exists(outside + "keep.txt"));
    struct stat st {};
    // lstat again, since stat would accept a link to a folder as a folder.
    ASSERT_EQ(lstat(cache.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(HttpResTest, ALinkPlantedInTheCacheIsNotFollowed) {
    const std::string outside = m_writable.path() + "outside.png";
    ASSERT_TRUE(testenv::WriteFile(outside, "precious"));
    const std::string cached = Manager()->getCacheFilePath("6006");
    // The link sits exactly where the download would be saved. Writing through it would replace
    // the outside text with the picture's bytes.
    ASSERT_EQ(symlink(outside.c_str(), cached.c_str()), 0);
    Probe probe;
    Manager()->getTextureFrom(m_server.url("/photo.png").c_str(), "6006", 0, &probe, kProbeDone);
    Drain();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.last);
    std::string out;
    ASSERT_TRUE(QvoFileUtil::loadFile(outside, out));
    EXPECT_EQ(out, "precious");
}

TEST_F(HttpResTest, ACompletionAfterTheManagerIsGoneIsDropped) {
    const std::string url = m_server.url("/photo.png");
    Probe probe;
    Manager()->getTextureFrom(url.c_str(), "5005", 0, &probe, kProbeDone);
    HttpResManager::Destory();
    EXPECT_EQ(probe.retainCount(), 1u);  // the waiter let its target go
    // A later request completes only after the photo's transfer has ended: by then a completion that was
    // not dropped would have been delivered.
    bool later = false;
    engine::HttpRequest* r = engine::HttpRequest::create();
    r->setUrl(url);
    r->setResponseCallback(this, [&later](engine::HttpClient*, engine::HttpResponse*) { later = true; });
    engine::HttpClient::getInstance().send(r);
    Drain();
    // Without this proof that the later request finished, a count of zero calls could just mean
    // that the test looked too early.
    ASSERT_TRUE(later);
    testenv::StepFrames(5);
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
}

}  // namespace

// The platform bridge over a host that answers through the JNI stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "engine/Jni.h"
#include "foundation/QvoTimeUtil.h"
#include "model/CCPlatformManager.h"
#include "model/PlatformController.h"

// Declared by hand with C linkage, so the linker matches it by name alone. A changed signature in
// the definition would not be noticed here.
extern "C" const char* toVeltrun(const char* text);

namespace {

// A host whose GetUid answers the failure text until the fourth call, then a user id.
struct FakeHost {
    int uidCalls = 0;
    int loginCalls = 0;
    std::vector<std::string> bridged;
    bool bridge = true;
};

// Ids start at 1 because Find returns 0 for a method it does not know.
enum : JavaMethodId { kLogin = 1, kGetUid = 2, kBridge = 3 };

JavaMethodId Find(void* host, const char* cls, const char* name, const char* sig) {
    auto* h = static_cast<FakeHost*>(host);
    if (!std::strcmp(cls, "com/marrowdune/vorlt/zj/QuenxAndroid")) {
        if (!std::strcmp(name, "Login") && !std::strcmp(sig, "()V")) return kLogin;
        if (!std::strcmp(name, "GetUid") && !std::strcmp(sig, "()Ljava/lang/String;")) return kGetUid;
    }
    // With bridge off the lookup itself fails, which leads to the "fail" answer. The signature is
    // not compared here, unlike for the two methods above.
    if (h->bridge && !std::strcmp(cls, "com/marrowdune/quenx/QuenxAndroid") &&
        !std::strcmp(name, "toVeltrun"))
        return kBridge;
    return 0;
}

std::string Call(void* host, JavaMethodId id, const std::vector<std::string>& args) {
    auto* h = static_cast<FakeHost*>(host);
    if (id == kLogin) ++h->loginCalls;
    // The counter rises before the comparison: calls 1 and 3 answer "LoginFailed", call 2 an empty
    // string, and call 4 onwards the id.
    if (id == kGetUid) return ++h->uidCalls < 4 ? (h->uidCalls == 2 ? "" : "LoginFailed") : "uid-777";
    if (id == kBridge) h->bridged.push_back(args.empty() ? "" : args[0]);
    return std::string();
}

const JavaHostTable kTable = {&Find, &Call};
uint32_t g_now = 0;

class PlatformBridge : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_vm = JavaVM{&kTable, &m_host};
        engine::JniHelper::setJavaVM(&m_vm);
        g_now = 50000;
        clock_seam::SetTick([] { return g_now; });
        // Comes after the host and clock are in place, so the next getInstance() builds a
        // controller that sees both.
        PlatformController::destory();
    }
    void TearDown() override {
        PlatformController::destory();
        // m_vm is a member of the fixture, so the helper must not keep its address beyond the
        // test.
        engine::JniHelper::setJavaVM(nullptr);
        ModelTest::TearDown();
    }
    FakeHost m_host;
    JavaVM m_vm{};
};

TEST_F(PlatformBridge, LoginThenAUidAfterAFewPolls) {
    PlatformController* pc = PlatformController::getInstance();
    EXPECT_EQ(pc->m_nChannelId, 8);
    EXPECT_EQ(pc->m_strChannelName, "pelloq");
    pc->login();
    EXPECT_EQ(m_host.loginCalls, 1);
    EXPECT_EQ(pc->m_nLoginState, 1);

    EXPECT_EQ(pc->getUID(), "LoginFailed");  // the login code sees the host's failure text
    EXPECT_EQ(pc->GetStoredUid(), "");       // but it is no user id
    g_now += 500;
    EXPECT_EQ(pc->getUID(), "");  // within 800 ms: no host call
    EXPECT_EQ(m_host.uidCalls, 1);
    // 500 + 301 = 801 ms since the first poll, just past the limit. The throttled call in between
    // did not restart the wait, or only 301 ms would count.
    g_now += 301;
    EXPECT_EQ(pc->getUID(), "");  // an empty answer is no user id either
    g_now += 801;
    // Takes the host's third answer, another failure, so that the next poll is the fourth.
    pc->getUID();
    g_now += 801;
    EXPECT_EQ(pc->getUID(), "uid-777");
    EXPECT_EQ(m_host.uidCalls, 4);
    EXPECT_EQ(pc->GetStoredUid(), "uid-777");

    CCPlatformManager manager;
    // The text "(null)" counts as no account, so the stored id is returned. A real value is
    // returned as it is, and ReGetPlatformAccount passes over it.
    manager.m_strAccount = "(null)";
    EXPECT_EQ(manager.GetPlatformAccount(), "uid-777");
    manager.m_strAccount = "cached";
    EXPECT_EQ(manager.GetPlatformAccount(), "cached");
    EXPECT_EQ(manager.ReGetPlatformAccount(), "uid-777");
    EXPECT_EQ(DerviceInfo::getInstance()->getInfoWithKey(DerviceInfo::s_strMacAddress), "nil");
}

TEST_F(PlatformBridge, LoginTimesOutAfter29999Ms) {
    PlatformController* pc = PlatformController::getInstance();
    // This is 4096 ticks before the wrap, so 29999 ms later the clock reads 25903. Only an
    // unsigned difference still gives 29999; comparing the two readings directly would go wrong.
    g_now = 0xFFFFF000u;  // the tick clock wraps during the wait
    pc->login();
    g_now += 29999;
    EXPECT_FALSE(pc->IsLoginTimeOut());
    g_now += 1;
    EXPECT_TRUE(pc->IsLoginTimeOut());
}

TEST_F(PlatformBridge, ExportedStringBridge) {
    EXPECT_STREQ(toVeltrun("hello"), "ok");
    EXPECT_EQ(m_host.bridged, (std::vector<std::string>{"hello"}));
    m_host.bridge = false;
    EXPECT_STREQ(toVeltrun("again"), "fail");
    engine::JniHelper::setJavaVM(nullptr);
    // Without a virtual machine even a null text gets an answer instead of a crash.
    EXPECT_STREQ(toVeltrun(nullptr), "fail");
}

}  // namespace

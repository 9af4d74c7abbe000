// A whole resource update over loopback against the local server: command 515 on the game connection,
// then the file list and the blocks on a second connection, with one dropped connection mid-file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "model/GameInfo.h"
#include "model/ResConfig.h"
#include "model/ResTaskManager.h"
#include "net/CCLogicClient.h"
#include "net/SocketPacket.h"
#include "support/DevServerProcess.h"
#include "support/TestEnv.h"

namespace {

// The tick clock runs ahead by what the test adds, so that a resend after 3000 ms needs no real wait.
std::atomic<uint32_t> g_ahead{0};
uint32_t AheadTick() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count()) +
           g_ahead.load();
}

// Stands in for the login code: the answer to 515 tells the update where the resource server is.
void OnGamePacket(SocketPacket* packet, void* owner) {
    if (packet->GetCommand() != ResTaskManager::kCmdResServer) return;
    std::string host;
    unsigned short port = 0;
    *packet >> host >> port;
    static_cast<ResTaskManager*>(owner)->SetPortIP(port, host);
}

std::string Content(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(seed + (i * 13) % 241);
    return s;
}

class ResUpdateTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResourceManager::InitResourcePath();
        g_ahead = 0;
        clock_seam::SetTick(AheadTick);
        m_big = Content(3 * 51200 + 1000, 5);
        m_small = "a small file\n";
        ASSERT_EQ(mkdir((m_served.path() + "maps").c_str(), 0755), 0);
        ASSERT_TRUE(testenv::WriteFile(m_served.path() + "maps/world.bin", m_big));
        ASSERT_TRUE(testenv::WriteFile(m_served.path() + "notes.txt", m_small));
    }
    void TearDown() override {
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
        GameInfo::s_gameInfo.DeleteLogicClient();
        clock_seam::SetTick(nullptr);
        unsetenv("DEVSERVER_RES_DIR");
        unsetenv("DEVSERVER_RES_VERSION");
        unsetenv("DEVSERVER_RES_DROP_AFTER");
        EngineTest::TearDown();
    }
    // Runs the update frame by frame (game packets pumped too) until it finishes or 20 s pass. When no
    // block arrives for a while, the clock is pushed ahead so that the worker asks again.
    bool RunUpdate(ResTaskManager& task) {
        CCLogicClient* game = GameInfo::s_gameInfo.GetClient();
        game->SetCallBack(&OnGamePacket, &task);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto lastProgress = std::chrono::steady_clock::now();
        float lastRate = -1;
        while (std::chrono::steady_clock::now() < until) {
            game->RunRecvLogic();
            if (task.Run()) return true;
            const float rate = task.GetAllDownloadRate();
            if (rate != lastRate) {
                lastRate = rate;
                lastProgress = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::milliseconds(300)) {
                g_ahead += 1000;
                lastProgress = std::chrono::steady_clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::string Read(const std::string& path) {
        std::string s;
        QvoFileUtil::loadFile(path, s);
        return s;
    }
    size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    testenv::TempDir m_served;
    std::string m_big, m_small;
};

TEST_F(ResUpdateTest, TwoFilesArriveAndAFileResumesAfterTheConnectionDrops) {
    setenv("DEVSERVER_RES_DIR", m_served.path().c_str(), 1);
    setenv("DEVSERVER_RES_VERSION", "7.2", 1);
    setenv("DEVSERVER_RES_DROP_AFTER", "2", 1);
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    CCLogicClient* game = GameInfo::s_gameInfo.GetClient();
    ASSERT_TRUE(game->Connect("127.0.0.1", server.port()));
    for (int i = 0; i < 500 && !game->IsConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(game->IsConnected());

    const std::string res = ResourceManager::GetResourcePath();
    {
        ResTaskManager task;
        task.Init();
        EXPECT_EQ(task.GetInstalledVersion(), "nil");
        task.BeginDownLoad();
        ASSERT_TRUE(RunUpdate(task)) << server.log();
        EXPECT_EQ(task.GetDownloadDataNumMax(), 2);
        EXPECT_FLOAT_EQ(task.GetAllDownloadRate(), 1.0f);
        task.UnInit();
    }
    EXPECT_EQ(Read(res + "maps/world.bin"), m_big);
    EXPECT_EQ(Read(res + "notes.txt"), m_small);
    for (const char* leftover :
         {"maps/world.bin.xnf", "maps/world.bin.xnc", "notes.txt.xnf", "notes.txt.xnc"})
        EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(res + leftover)) << leftover;
    ResConfig versions;
    versions.Init();
    ASSERT_TRUE(versions.LoadConfig());
    EXPECT_EQ(versions.GetValue("res_ver"), "7.2");
    EXPECT_EQ(versions.GetValue("maps/world.bin"), "7.2");
    EXPECT_EQ(versions.GetValue("notes.txt"), "7.2");

    // After the drop the worker went on with the block it was waiting for, not from the start.
    const std::string log = server.log();
    EXPECT_NE(log.find("dropping the connection"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "1025 maps/world.bin block 1\n") + Count(log, "1025 notes.txt block 1\n"), 2u)
        << log;
    EXPECT_EQ(Count(log, "1025 maps/world.bin block 4\n"), 1u) << log;

    // A second update finds the installed version up to date.
    ResourceManager::s_bIsResFirstVer = false;
    ResTaskManager again;
    again.Init();
    EXPECT_EQ(again.GetInstalledVersion(), "7.2");
    again.BeginDownLoad();
    ASSERT_TRUE(RunUpdate(again));
    EXPECT_TRUE(ResourceManager::s_bIsResFirstVer);
}

}  // namespace

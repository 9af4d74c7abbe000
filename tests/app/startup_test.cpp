#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLState.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "foundation/CLogOut.h"
#include "foundation/ProcessExit.h"
#include "foundation/ResourceManager.h"
#include "foundation/QvoFileUtil.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "model/GameInfo.h"
#include "proj.android/jni/NativeEntry.h"
#include "support/TestEnv.h"

namespace {

// -1 means that no exit was asked for. SetUp puts it back, because the variable outlives each
// test.
int g_exitCode = -1;
// Returns to its caller, which a real exit does not do. The start-up code therefore runs on after
// a failure, and the failure tests also check that no scene was started.
void RecordExit(int code) {
    g_exitCode = code;
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Each start needs this order: SetUp, then changes to data or platform, then Start, then Frames.
class StartupTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_exitCode = -1;
        // Has to be in place before Start, or a failing data table would end the whole test
        // program.
        exit_seam::SetExit(RecordExit);
        JNI_OnLoad(&m_vm, nullptr);
    }
    void TearDown() override {
        // The application and the log are shared objects that the start creates. They go before
        // the engine's own teardown, and the log pointer is cleared so that the next start does
        // not find a deleted object.
        delete engine::Application::sharedApplication();
        delete CLogOut::m_pInstance;
        CLogOut::m_pInstance = nullptr;
        EngineTest::TearDown();
    }
    void Start(int width = 640, int height = 1136) {
        // The paths come first, since the init call below already reads the data tables from the
        // resource folder and opens files in the writable one.
        Java_com_marrowdune_engine_GameHelper_nativeSetPaths(&m_env, nullptr,
                                                             m_env.NewStringUTF(m_resources.c_str()),
                                                             m_env.NewStringUTF(m_writable.path().c_str()));
        Java_com_marrowdune_engine_GameRenderer_nativeInit(&m_env, nullptr, width, height);
    }
    // Steps n frames of 1/60 second each, so 60 frames are one second of game time however fast
    // the test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Java_com_marrowdune_engine_GameRenderer_nativeRenderStep(&m_env, nullptr, 1.0f / 60);
    }
    // A copy of the built data that a test may break.
    void UseDataCopy() {
        // Points later starts at the copy, so it must be called before Start. Called again in the
        // same test it copies over the same folder, which brings back files that were changed or
        // removed.
        m_resources = m_data.path();
        ASSERT_EQ(std::system(("cp -r " + std::string(GAME_TEST_RESOURCES) + "/. " + m_resources).c_str()),
                  0);
    }
    // An empty name stands for no running scene, so a failed start gives a plain mismatch instead
    // of a null access.
    std::string RunningScene() const {
        engine::Scene* s = engine::Director::getInstance().getRunningScene();
        return s ? s->getName() : std::string();
    }

    JavaVM m_vm{nullptr, nullptr};
    JNIEnv m_env;
    // The shared built data by default. Tests that change files switch to m_data first, so that
    // other tests keep their input.
    std::string m_resources = GAME_TEST_RESOURCES;
    testenv::TempDir m_data;
};

}  // namespace

TEST_F(StartupTest, StartsWithTheLogoThenTheLoginSceneAfterOneSecond) {
    Start();
    ASSERT_EQ(g_exitCode, -1);
    EXPECT_EQ(RunningScene(), "LogsScene");
    EXPECT_EQ(engine::Director::getInstance().getWinSize(), engine::Size(640, 1136));
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(),
              (std::vector<std::string>{"", "asset/", "asset/ui/", "asset/gen/"}));
    ASSERT_NE(CLogOut::m_pInstance, nullptr);
    EXPECT_TRUE(CLogOut::m_pInstance->IsOpen());
    EXPECT_NE(CLogOut::m_pInstance->GetPath().find("GameLog_2"), std::string::npos);
    EXPECT_TRUE(IsDir(m_writable.path() + "Resources"));
    EXPECT_TRUE(IsDir(m_writable.path() + "tempres"));
    EXPECT_EQ(GameInfo::s_gameInfo.m_gameConfig.GetConfigName(), m_writable.path() + "config.ini");
    const auto& msgs = MarqueeInfoManager::Instance()->GetLocalMsgs();
    ASSERT_EQ(msgs.size(), 6u);
    EXPECT_EQ(msgs.front().m_strKey, "BreakingNewsWord_01");
    EXPECT_EQ(msgs.back().m_strKey, "BreakingNewsWord_06");
    for (const auto& m : msgs) EXPECT_EQ(m.m_nType, kNoticeLocal);

    // 59 frames are 59/60 of a second, just short of the change of scene. The one frame after them
    // completes the second.
    Frames(59);
    EXPECT_EQ(RunningScene(), "LogsScene");
    Frames(1);
    EXPECT_EQ(RunningScene(), "LoginSence");
}

TEST_F(StartupTest, DesignResolutionFollowsTheTargetPlatform) {
    struct Case {
        int platform;
        bool design;
        float height;
    };
    // The height is expected only where a design resolution is set, so the 0 of the last case is
    // not compared with anything.
    const Case cases[] = {{3, true, 1136}, {5, true, 960}, {1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // The framework has already run SetUp once, so each case tears that down and begins anew.
        // The platform is set after SetUp and before Start, which chooses the resolution.
        TearDown();
        SetUp();
        engine::platform_seam::SetTargetPlatform(c.platform);
        Start(720, 1280);
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        EXPECT_EQ(view->hasDesignResolution(), c.design);
        if (c.design) {
            EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
            EXPECT_EQ(view->getDesignResolutionSize().height, c.height);
        } else {
            EXPECT_EQ(engine::Director::getInstance().getWinSize(), engine::Size(720, 1280));
        }
    }
}

TEST_F(StartupTest, LostContextReloadsGlStateOnly) {
    Start();
    engine::Application* app = engine::Application::sharedApplication();
    int posted = 0;
    // The address of the counter serves as the observer's identity. It is removed at the end of
    // the test because the callback refers to this local variable.
    engine::NotificationCenter::getInstance().addObserver(&posted, "event_come_to_foreground",
                                                          [&](engine::Object*) { ++posted; });
    Frames(70);
    ASSERT_EQ(RunningScene(), "LoginSence");
    const CLogOut* log = CLogOut::m_pInstance;

    // A second init while the application is alive is how a lost context shows itself. It must
    // reload the GL state once and keep the application, the log and the scene.
    Java_com_marrowdune_engine_GameRenderer_nativeInit(&m_env, nullptr, 640, 1136);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::gl::GetCounters().shaderReloads, 1u);
    EXPECT_EQ(engine::gl::GetCounters().stateInvalidations, 1u);
    EXPECT_EQ(engine::Director::getInstance().getGLDefaultValueCount(), 1u);
    EXPECT_EQ(engine::Application::sharedApplication(), app);
    EXPECT_EQ(CLogOut::m_pInstance, log);
    Frames(1);
    EXPECT_EQ(RunningScene(), "LoginSence");
    engine::NotificationCenter::getInstance().removeAllObservers(&posted);
}

TEST_F(StartupTest, MissingLanguageTableEndsTheProcessWithAFailureCode) {
    UseDataCopy();
    // The result is asserted because a wrong file name would leave the data whole, and the test
    // would then fail for a misleading reason.
    ASSERT_EQ(std::remove((m_resources + "LanguageLocal.csv").c_str()), 0);
    testenv::LogCapture log;
    Start();
    EXPECT_EQ(g_exitCode, kExitDataTableFailed);
    EXPECT_TRUE(log.contains("LanguageLocal.csv"));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(StartupTest, FrameIndexWithoutGroupsStillReachesTheFirstScene) {
    UseDataCopy();
    ASSERT_TRUE(testenv::WriteFile(m_resources + "asset.json", "{\"other\": 1}"));
    Start();
    EXPECT_TRUE(engine::FileUtils::getInstance().getSearchPaths().empty());
    EXPECT_EQ(RunningScene(), "LogsScene");

    // The second round has text that is not JSON at all, where the first had valid JSON without
    // the groups. Both must leave the search paths empty and still reach the logo.
    TearDown();
    SetUp();
    UseDataCopy();
    ASSERT_TRUE(testenv::WriteFile(m_resources + "asset.json", "{ not json"));
    Start();
    EXPECT_TRUE(engine::FileUtils::getInstance().getSearchPaths().empty());
    EXPECT_EQ(RunningScene(), "LogsScene");
}

TEST_F(StartupTest, BackgroundPausesAndForegroundResumesTheDirector) {
    Start();
    Frames(30);
    Java_com_marrowdune_engine_GameRenderer_nativeOnPause(&m_env, nullptr);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    // 120 paused frames would be enough to pass the logo twice over. Only the 30 frames before and
    // the 30 after count, which together make the one second.
    Frames(120);
    EXPECT_EQ(RunningScene(), "LogsScene");  // no time passes in the background
    Java_com_marrowdune_engine_GameRenderer_nativeOnResume(&m_env, nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    Frames(30);
    EXPECT_EQ(RunningScene(), "LoginSence");
}

TEST_F(StartupTest, FailingDataTableEndsTheProcessNamingTheTable) {
    UseDataCopy();
    // Without the data pack the tables come from their plain files.
    ASSERT_EQ(std::remove((m_resources + "Table/dataConfig.zpk").c_str()), 0);
    std::string broken = "ID,StageMap\ns1,\"unclosed\n";
    // Works on the string in place. The tables are stored in this form, so the text has to be
    // converted for the reader to get as far as the unclosed quote.
    QvoFileUtil::Encryption(broken);
    ASSERT_TRUE(testenv::WriteFile(m_resources + "Stage.csv", broken));
    testenv::LogCapture log;
    Start();
    EXPECT_EQ(g_exitCode, kExitDataTableFailed);
    EXPECT_TRUE(log.contains("Load Stage.csv is failed!"));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(StartupTest, TablesComeFromTheDataPackAndWithoutItFromPlainFiles) {
    {
        // The block ends this log capture before the second start, whose own capture must hold
        // nothing from the first.
        testenv::LogCapture log;
        Start();
        ASSERT_EQ(g_exitCode, -1);
        EXPECT_EQ(RunningScene(), "LogsScene");
        EXPECT_TRUE(log.contains("nameTmp = Stage.csv"));
        EXPECT_TRUE(log.contains("nameTmp = ResourceDir.csv"));
        EXPECT_TRUE(log.contains("nameTmp = NoName.csv"));
        EXPECT_FALSE(log.contains("nameTmp = LanguageLocal.csv"));  // read before the packs
    }
    EXPECT_TRUE(ResourceManager::s_dataConfig.empty());  // released after start-up
    EXPECT_TRUE(ResourceManager::s_dataFile.empty());
    // The word is found even with characters between its letters, which shows that the list of
    // words was loaded and not only its file opened.
    EXPECT_TRUE(GameInfo::s_gameInfo.m_dirtyWord.IsDirtyWord("c_h_e_a_t"));

    TearDown();
    SetUp();
    UseDataCopy();
    ASSERT_EQ(std::remove((m_resources + "Table/dataConfig.zpk").c_str()), 0);
    ASSERT_EQ(std::remove((m_resources + "Table/dataFile.zpk").c_str()), 0);
    testenv::LogCapture log;
    Start();
    ASSERT_EQ(g_exitCode, -1);
    EXPECT_EQ(RunningScene(), "LogsScene");
    // The lines with this text come from reading the packs, so none may appear once both packs are
    // gone.
    EXPECT_FALSE(log.contains("nameTmp"));
    EXPECT_TRUE(log.contains("pCRDT:MainMusic"));  // the directory from its plain file
    EXPECT_TRUE(GameInfo::s_gameInfo.m_dirtyWord.IsDirtyWord("cheat"));
}

TEST_F(StartupTest, BrokenDataPackIndexEndsTheProcess) {
    UseDataCopy();
    // The index breaks off after "size", so it is not complete JSON. It is converted like the real
    // one, so that the failure comes from parsing and not from unreadable text.
    std::string index = "{\"Stage.csv\": {\"pos\": \"0\", \"size\": ";
    QvoFileUtil::Encryption(index);
    ASSERT_TRUE(testenv::WriteFile(m_resources + "Table/dataConfig.zpk", index));
    testenv::LogCapture log;
    Start();
    EXPECT_EQ(g_exitCode, kExitDataTableFailed);
    EXPECT_TRUE(log.contains("is failed!"));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

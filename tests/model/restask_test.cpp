// The resource update's file side, driven by hand-made answers (no connection).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/FileUtils.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "model/ResConfig.h"
#include "model/ResFileConfig.h"
#include "model/ResTaskManager.h"
#include "net/SocketPacket.h"
#include "support/TestEnv.h"

namespace {

// A full block. A file is cut into blocks of this length and the last one holds the rest: 128000
// bytes make blocks of 51200, 51200 and 25600.
constexpr unsigned kBlock = 51200;

// Lays out the list answer as one raw status byte, then the version and the list text. The caller
// owns the packet; handing it to Feed passes that on.
SocketPacket* ListAnswer(unsigned char status, const std::string& version, const std::string& list) {
    auto* p = new SocketPacket();
    p->SetCommand(ResTaskManager::kCmdFileList);
    p->append(&status, 1);
    *p << version << list;
    return p;
}

// The announced length and the data are separate arguments, so a test can announce 51200 bytes and
// send 10. Blocks are numbered from 1, while `start` is the index of the file's part and counts
// from 0.
SocketPacket* BlockAnswer(const std::string& path, unsigned start, unsigned block, unsigned length,
                          const std::string& data) {
    auto* p = new SocketPacket();
    p->SetCommand(ResTaskManager::kCmdBlock);
    *p << path << start << block << length;
    p->append(data);
    return p;
}

// The pattern repeats every 251 bytes, which does not divide 51200, so a block written at the
// wrong offset shows up in a comparison. With seed 3, byte 0 is 3 and byte 36 is 3 + 252 % 251 =
// 4.
std::string Content(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(seed + i * 7 % 251);
    return s;
}

class ResTaskTest : public testenv::EngineTest {
protected:
    // The base class comes first, then the resource path, which must be set up before it is read
    // into m_res. The first-version flag is static and would otherwise carry over from an earlier
    // test.
    void SetUp() override {
        EngineTest::SetUp();
        ResourceManager::InitResourcePath();
        ResourceManager::s_bIsResFirstVer = false;
        m_res = ResourceManager::GetResourcePath();
        // A resource server that is known (so the game server is never asked) but never answers: every
        // answer comes from the test.
        m_task.SetPortIP(9, "127.0.0.1");
    }
    void Start() { m_task.Init(); }  // reads the version file as it is now
    // Takes ownership: the packet is handled within the call and deleted right after it, so a
    // packet can be fed once.
    void Feed(SocketPacket* p) {
        m_task.RecvAllPack(p);
        delete p;
    }
    // Runs frames until the update finishes or 5 s pass.
    bool RunUntilFinished() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            // Run returns true when the update has ended, which says nothing about success: an
            // update that left a file out ends here too.
            if (m_task.Run()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Runs frames until the current file's part file exists.
    void RunUntilDownloading(const std::string& path) {
        // The part file marks the moment from which a block answer can be accepted; feeding one
        // earlier would test nothing but its refusal.
        for (int i = 0; i < 100 && !QvoFileUtil::isFileExist(m_res + path + ".xnf"); ++i) m_task.Run();
        ASSERT_TRUE(QvoFileUtil::isFileExist(m_res + path + ".xnf"));
    }
    std::string Read(const std::string& path) {
        std::string s;
        QvoFileUtil::loadFile(path, s);
        return s;
    }
    // Reads the version file from disk again on each call, so a test sees what the task has saved
    // and not what it holds in memory. A key that was not stored reads as "nil".
    ResConfig VersionFile() {
        ResConfig c;
        c.Init();
        c.LoadConfig();
        return c;
    }

    std::string m_res;
    ResTaskManager m_task;
};

// An entry is name;folder;size and entries are joined by '|'. The one good entry stands first and
// must survive the thirteen bad ones behind it, so a bad entry costs itself and not the list.
TEST_F(ResTaskTest, FileListEntriesThatLeaveTheFolderOrLieAboutTheirSizeAreRefused) {
    Start();
    // The entries break different rules: a parent, absolute, "." or doubled folder step, a slash
    // in the name, a backslash, an empty name, a fourth field, and sizes that are negative, empty,
    // followed by letters or above 32 bits.
    const char* refused[] = {"../x;;5", "x;/abs/;5",      "x;a/../;5", "a/b;;5",  "x;;-1",
                             "x;;12ab", "x;;99999999999", "x;;5;more", "x;d\\;5", ";d/;5",
                             "x;d//;5", "x;./;5",         "x;;"};
    std::string list = "ok;d/;5";
    for (const char* e : refused) list += std::string("|") + e;
    Feed(ListAnswer(1, "2.0", list));
    // No frame has run yet, so the state and the count come from parsing the answer alone.
    EXPECT_EQ(m_task.GetState(), ResTaskManager::kStateListReceived);
    EXPECT_EQ(m_task.GetDownloadDataNumMax(), 1);
    EXPECT_EQ(m_task.GetNewVersion(), "2.0");
}

TEST_F(ResTaskTest, EntriesThroughALinkOrWithANameTooLongForItsFilesAreRefusedAndTheRestFetched) {
    testenv::TempDir outside;
    // A folder inside the resource path that leads out of it; the first two entries below try to
    // write through it.
    ASSERT_EQ(symlink(outside.path().c_str(), (m_res + "link").c_str()), 0);
    // The name lnk.txt itself is free, but its part file name is a link to a target that does not
    // exist. Opening it for writing would create "f" outside, which the last check looks for.
    ASSERT_EQ(symlink((outside.path() + "f").c_str(), (m_res + "lnk.txt.xnf").c_str()), 0);
    Start();
    // The suffix ".xnc.new" has 8 characters, hence the subtraction. The 250 characters of tooLong
    // would grow to 258 with it.
    const std::string fits(QvoFileUtil::kMaxNameBytes - 8, 'n');  // "<name>.xnc.new" is just the limit
    const std::string tooLong(250, 'n');                          // passes the path check, not its files
    // All six sizes are 0, so no block has to be answered and the update can end by itself. Two of
    // the entries remain: the longest name that fits, and ok.txt.
    Feed(ListAnswer(
        1, "2.0", "a.txt;link/;0|b.txt;link/sub/;0|lnk.txt;;0|" + tooLong + ";;0|" + fits + ";;0|ok.txt;;0"));
    EXPECT_EQ(m_task.GetDownloadDataNumMax(), 2);
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_TRUE(QvoFileUtil::isFileExist(m_res + fits));
    EXPECT_TRUE(QvoFileUtil::isFileExist(m_res + "ok.txt"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "a.txt"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "sub"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "f"));
}

// The check made while reading the list is not enough, because the folder can change before the
// file is opened; the path has to be checked again when it is written.
TEST_F(ResTaskTest, ALinkPlantedAfterTheListWasReadIsNotFollowed) {
    testenv::TempDir outside;
    Start();
    // The folder d does not exist at this point, so the entry is accepted. The link that takes its
    // place comes after.
    Feed(ListAnswer(1, "2.0", "x.bin;d/;100"));
    ASSERT_EQ(symlink(outside.path().c_str(), (m_res + "d").c_str()), 0);
    testenv::LogCapture log;
    for (int i = 0; i < 20; ++i) m_task.Run();
    EXPECT_EQ(m_task.GetState(), ResTaskManager::kStateDownloading);  // the file waits; nothing is written
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "x.bin.xnc"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(outside.path() + "x.bin.xnf"));
    EXPECT_TRUE(log.contains("cannot write"));
}

// Status 1 carries a list; any other value, here 2, ends the update without a frame being run.
// With no file to fetch the overall rate still has to read 1.
TEST_F(ResTaskTest, StatusOtherThanAListEndsTheUpdateAtOnce) {
    Start();
    Feed(ListAnswer(2, "", ""));
    EXPECT_EQ(m_task.GetState(), ResTaskManager::kStateFinished);
    EXPECT_TRUE(ResourceManager::s_bIsResFirstVer);
    EXPECT_FLOAT_EQ(m_task.GetAllDownloadRate(), 1.0f);
}

TEST_F(ResTaskTest, OnlyAnnouncedBlocksOfTheAnnouncedLengthAreWritten) {
    Start();
    const std::string path = "pack/big.bin";
    // 2 * 51200 + 25600 = 128000 bytes, so there are two full blocks and a shorter third one.
    const std::string data = Content(2 * kBlock + 25600, 3);
    ASSERT_EQ(mkdir((m_res + "pack").c_str(), 0755), 0);
    ASSERT_TRUE(testenv::WriteFile(m_res + path, "old"));
    Feed(ListAnswer(1, "2.0", "big.bin;pack/;" + std::to_string(data.size())));
    RunUntilDownloading(path);
    // The part file has its final length before a single block has arrived, so its length says
    // nothing about progress. That is kept in the resume file as the next block.
    EXPECT_EQ(QvoFileUtil::GetFileLength(m_res + path + ".xnf"), int(data.size()));

    const std::string b1 = data.substr(0, kBlock);
    // The name goes into the failure message; the packet belongs to the entry until Feed deletes
    // it.
    struct Forged {
        const char* name;
        SocketPacket* packet;
    } forged[] = {
        {"another file", BlockAnswer("pack/other.bin", 0, 1, kBlock, b1)},
        {"a part that does not exist", BlockAnswer(path, 7, 1, kBlock, b1)},
        {"block 0", BlockAnswer(path, 0, 0, kBlock, b1)},
        {"beyond the last block", BlockAnswer(path, 0, 4, kBlock, b1)},
        {"a block not asked for yet", BlockAnswer(path, 0, 2, kBlock, data.substr(kBlock, kBlock))},
        {"short block", BlockAnswer(path, 0, 1, 100, b1.substr(0, 100))},
        {"length over the bytes sent", BlockAnswer(path, 0, 1, kBlock, b1.substr(0, 10))},
        {"last block too long", BlockAnswer(path, 0, 3, kBlock, std::string(kBlock, 'x'))},
    };
    for (auto& f : forged) {
        SCOPED_TRACE(f.name);
        Feed(f.packet);
    }
    // Still zeros from end to end: none of the eight forged answers wrote a byte, not even those
    // with the right path and part.
    EXPECT_EQ(Read(m_res + path + ".xnf"), std::string(data.size(), '\0'));
    ResFileConfig resume;
    resume.SetFilePath(path);
    ASSERT_TRUE(resume.LoadConfig());
    ResFileConfig::PartInfo info;
    ASSERT_TRUE(resume.GetPartInfo(0, info));
    // Block numbers start at 1, so 1 means that nothing has been accepted. A forged answer must
    // not move this on, or a resumed download would leave a hole.
    EXPECT_EQ(info.nextBlock, 1);
    EXPECT_EQ(m_task.GetDownloadFileRate(), 0.0f);

    // The real blocks, in order; each next one is asked for only after the previous arrived.
    Feed(BlockAnswer(path, 0, 1, kBlock, b1));
    // `resume` is a copy of the file as it was last loaded, so it has to be loaded again to see
    // the step from block 1 to block 2.
    ASSERT_TRUE(resume.LoadConfig());
    ASSERT_TRUE(resume.GetPartInfo(0, info));
    EXPECT_EQ(info.nextBlock, 2);
    Feed(BlockAnswer(path, 0, 2, kBlock, data.substr(kBlock, kBlock)));
    Feed(BlockAnswer(path, 0, 3, 25600, data.substr(2 * kBlock)));
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Read(m_res + path), data);
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(m_res + path + ".xnf"));
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(m_res + path + ".xnc"));
    ResConfig versions = VersionFile();
    EXPECT_EQ(versions.GetValue(path), "2.0");
    EXPECT_EQ(versions.GetValue("res_ver"), "2.0");
    // The counter is static and shared by all managers; 0 means that this update left no download
    // thread behind.
    EXPECT_EQ(ResTaskManager::s_downloadThreadCount.load(), 0);
}

TEST_F(ResTaskTest, AFileWhosePartFileIsShortIsNotInstalledAndTheVersionStays) {
    Start();
    const std::string path = "small.txt";
    const std::string data = "twelve bytes";
    ASSERT_TRUE(testenv::WriteFile(m_res + path, "old content"));
    Feed(ListAnswer(1, "3.0", "small.txt;;" + std::to_string(data.size())));
    RunUntilDownloading(path);
    Feed(BlockAnswer(path, 0, 1, unsigned(data.size()), data));
    // The cut falls between the accepted last block and the frames that install the file, so the
    // length has to be checked again at installation: 4 bytes are there and 12 were announced.
    ASSERT_EQ(truncate((m_res + path + ".xnf").c_str(), 4), 0);  // the part file lost its tail
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Read(m_res + path), "old content");
    EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(m_res + path + ".xnf"));
    ResConfig versions = VersionFile();
    EXPECT_EQ(versions.GetValue(path), "nil");
    // One file left out is enough to hold back the overall version, so the installed version does
    // not claim content that is missing.
    EXPECT_EQ(versions.GetValue("res_ver"), "nil");
}

TEST_F(ResTaskTest, AFileAlreadyAtTheNewVersionIsSkipped) {
    // The entry must be on disk before Start, because Init reads the version file then.
    ResConfig versions = VersionFile();
    versions.SetValue("have.txt", "4.0");
    versions.SaveConfig();
    ASSERT_TRUE(testenv::WriteFile(m_res + "have.txt", "kept"));
    Start();
    // No block is fed in this test, so the update can end only if have.txt is not asked for. Its
    // size is given as the 4 bytes it has, and the version entry matches the new one.
    Feed(ListAnswer(1, "4.0", "have.txt;;4|empty.txt;;0"));
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Read(m_res + "have.txt"), "kept");
    EXPECT_TRUE(QvoFileUtil::isFileExist(m_res + "empty.txt"));  // a file of no bytes needs no block
    EXPECT_EQ(VersionFile().GetValue("res_ver"), "4.0");
}

// A tick clock that runs ahead of the real one by what a test adds, so waits of seconds pass at once.
std::atomic<uint32_t> g_ahead{0};
// Milliseconds cut to 32 bits; the sum wraps modulo 2^32, so differences of two ticks stay right
// in unsigned arithmetic. The offset is atomic because the clock may be read on another thread
// while the test adds to it.
uint32_t AheadTick() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count()) +
           g_ahead.load();
}

// The update while the clock is pushed a second ahead every frame: every retry and back-off comes due.
class ResTaskRetryTest : public ResTaskTest {
protected:
    void SetUp() override {
        ResTaskTest::SetUp();
        g_ahead = 0;
        clock_seam::SetTick(AheadTick);
    }
    // The fake clock is taken out before the base class cleans up, so that it does not reach the
    // tests that follow.
    void TearDown() override {
        clock_seam::SetTick(nullptr);
        ResTaskTest::TearDown();
    }
    // Frames until `done` holds; false after a bound that only catches a hang.
    bool RunAheadUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            m_task.Run();
            // Three frames are enough to pass a wait of 3000 ms.
            g_ahead += 1000;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The old file, the next entry fetched whole, no part or resume file left, the version not advanced.
    void ExpectLeftOutAndTheRestFetched(const std::string& path, const std::string& old) {
        // The part file of after.txt appears only when the task has moved past the failing file,
        // so its block can be fed from here on.
        ASSERT_TRUE(RunAheadUntil([&] { return QvoFileUtil::isFileExist(m_res + "after.txt.xnf"); }));
        Feed(BlockAnswer("after.txt", 0, 1, 5, "fresh"));
        ASSERT_TRUE(RunAheadUntil([&] { return m_task.GetState() == ResTaskManager::kStateFinished; }));
        EXPECT_TRUE(m_task.HasFailed());
        EXPECT_EQ(Read(m_res + path), old);
        EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(m_res + path + ".xnf"));
        EXPECT_FALSE(QvoFileUtil::isDirOrFileExisted(m_res + path + ".xnc"));
        EXPECT_EQ(Read(m_res + "after.txt"), "fresh");
        ResConfig versions = VersionFile();
        EXPECT_EQ(versions.GetValue(path), "nil");
        EXPECT_EQ(versions.GetValue("after.txt"), "5.0");
        // after.txt is recorded at 5.0 and the failed file is not, so a later update to 5.0 can
        // skip the one and fetch the other.
        EXPECT_EQ(versions.GetValue("res_ver"), "nil");
        EXPECT_EQ(ResTaskManager::s_downloadThreadCount.load(), 0);
    }
};

TEST_F(ResTaskRetryTest, AFileThatDoesNotFitOnTheDiskIsLeftOutAndTheNextOneFetched) {
    Start();
    const std::string path = "big.bin";
    ASSERT_TRUE(testenv::WriteFile(m_res + path, "old"));
    Feed(ListAnswer(1, "5.0", "big.bin;;" + std::to_string(4 * kBlock) + "|after.txt;;5"));
    // The process may write no file past 64 KiB while the big file's part is made: its writes fail as on
    // a full disk.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
    // limit returns an error instead.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges. The file needs 204800 bytes against 65536 allowed.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the handler are restored. An ASSERT here
    // would return at once and leave both changed for the tests that follow.
    const bool movedOn = RunAheadUntil([&] { return m_task.GetDownloadDataSize() == 0; });
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(movedOn);
    ExpectLeftOutAndTheRestFetched(path, "old");
}

TEST_F(ResTaskRetryTest, ABlockTheServerNeverSendsWholeIsAskedForABoundedNumberOfTimes) {
    Start();
    const std::string path = "big.bin";
    ASSERT_TRUE(testenv::WriteFile(m_res + path, "old"));
    // 100000 bytes make blocks of 51200 and 48800, so the 4 bytes fed for block 1 agree with their
    // own announced length but not with the block's.
    Feed(ListAnswer(1, "5.0", "big.bin;;100000|after.txt;;5"));
    RunUntilDownloading(path);
    // Four bytes where a whole block was announced, again and again: refused each time, and in the end the
    // file is given up.
    ASSERT_TRUE(RunAheadUntil([&] {
        // Feeding inside the condition puts one refused answer before each frame, so each renewed
        // request gets the same short block.
        Feed(BlockAnswer(path, 0, 1, 4, "abcd"));
        return m_task.GetDownloadDataSize() == 0;
    }));
    ExpectLeftOutAndTheRestFetched(path, "old");
}

}  // namespace

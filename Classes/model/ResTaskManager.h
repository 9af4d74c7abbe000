// The resource update: asks the game server for the resource server (command 515), connects a second
// client to it (no check bytes), compares the installed resource version with the server's (1024) and
// downloads the changed files in blocks (1025) on worker threads, with a resume record per file, the
// version file "resConfig.ini" and progress figures for a panel. Nothing in the game starts it.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "model/ResConfig.h"
#include "model/ResFileConfig.h"

class CCLogicClient;
class DownloadThreadInfo;
class SocketPacket;

// One file to fetch; its path is dir followed by name.
struct DownloadData {
    std::string name;
    std::string dir;
    unsigned size = 0;
    std::string Path() const { return dir + name; }
};

class ResTaskManager {
public:
    static constexpr uint16_t kCmdResServer = 515;
    static constexpr uint16_t kCmdFileList = 1024;
    static constexpr uint16_t kCmdBlock = 1025;
    static constexpr uint32_t kResServerRetryMs = 5000;  // 515 is asked again this often
    static constexpr uint32_t kListRetryMs = 30000;      // and 1024
    static constexpr uint32_t kCreateRetryMs = 1000;     // a part file that cannot be made is tried again,
    static constexpr int kMostCreateTries = 3;           // each wait twice the last, this many times in all
    static constexpr long kBlockLength = ResFileConfig::kBlockLength;
    static constexpr unsigned kMaxFileBytes = 256u * 1024 * 1024;  // larger list entries are refused
    static constexpr size_t kMaxPathBytes = 1024;
    static constexpr double kBytesPerMB = 1024.0 * 1024.0;
    static constexpr float kEmptyTotalMB = 0.00001f;

    enum State : int16_t {
        kStateIdle = 0,
        kStateStarted = 1,
        kStateListRequested = 2,
        kStateListReceived = 3,
        kStateDownloading = 4,
        kStateFinished = 5,
    };

    ResTaskManager();
    ~ResTaskManager();  // UnInit
    ResTaskManager(const ResTaskManager&) = delete;
    ResTaskManager& operator=(const ResTaskManager&) = delete;

    void Init();           // once: version file, the resource client and its packet callback
    void UnInit();         // stops and joins the workers, closes the part file, deletes the resource client
    void BeginDownLoad();  // idle becomes started
    bool Run();            // per frame; true once the update has finished

    int16_t GetState() const { return m_sState; }
    bool IsInit() const { return m_bInit; }
    int GetDownloadDataNumMax() const { return m_nFileCount; }       // files in the list
    int GetDownloadDataSize() const { return int(m_queue.size()); }  // files still queued
    float GetAllFileSize() const { return m_fTotalMB; }              // MB
    float GetDownloadFileRate() const;                               // percent of the current file
    float GetAllDownloadRate() const;                                // 0..1 of everything
    void SetPortIP(unsigned short port, const std::string& host);
    const std::string& GetHost() const { return m_strHost; }
    unsigned short GetPort() const { return m_usPort; }
    const std::string& GetNewVersion() const { return m_strNewVer; }
    const std::string& GetInstalledVersion() const { return m_strResVer; }
    // A file of this update could not be fetched or written: it was left out and the version not advanced.
    bool HasFailed() const { return m_bFailedFile; }

    void RecvAllPack(SocketPacket* packet);  // answers 1024 and 1025
    static void RunRecvLogic(SocketPacket* packet, void* manager);

    // A path from the server that stays inside the resource folder: relative, no "." or ".." piece, no
    // empty piece, no backslash or zero byte.
    static bool IsSafeResourcePath(const std::string& path);

    static std::atomic<int> s_downloadThreadCount;  // workers still running

private:
    void RunStateLogic();
    void RunDownloading();
    void StartCurrentFile();
    bool CreateVecThread();
    void ClearVecThread();
    void FinishCurrentFile();
    void AbandonCurrentFile();  // before its workers start: the file is left out of the update
    void NextFileOrFinish();
    void ClosePartFile();
    void SendFileList();
    void RecvFileList(SocketPacket* packet);
    void RecvBlock(SocketPacket* packet);
    void EndAtOnce();

    bool m_bInit = false;
    uint64_t m_lastRequestTick = 0;
    std::string m_strResVer;
    std::string m_strNewVer;
    ResConfig m_resConfig;
    std::deque<DownloadData*> m_queue;
    int m_nFileCount = 0;
    int m_nFilesDone = 0;
    long m_nBlocksDone = 0;
    long m_nBlocksOfFile = 0;
    bool m_bSkipped = false;
    DownloadData* m_pCurrent = nullptr;
    std::vector<DownloadThreadInfo*> m_workers;
    ResFileConfig m_fileConfig;
    FILE* m_pPartFile = nullptr;
    std::string m_strHost;
    unsigned short m_usPort = 0;
    bool m_bConnectStarted = false;
    bool m_bFirstRequest = true;
    uint64_t m_last515Tick = 0;
    float m_fTotalMB = 0;
    float m_fFileMB = 0;
    float m_fFinishedMB = 0;
    bool m_bDownloading = false;
    uint64_t m_lastCreateTry = 0;
    bool m_bCreateTried = false;
    int m_nCreateTries = 0;      // of the current file
    bool m_bFailedFile = false;  // a file failed its final check: the version is not advanced
    int16_t m_sState = kStateIdle;
    CCLogicClient* m_pClient = nullptr;  // the resource client, owned by the client model
};

// One worker of the resource update: it requests the blocks of one file part, one after the other, on
// its own thread. The GL thread receives the blocks, queues the number of the next one for the worker
// and posts it; a block that gets no answer is asked for again.
#pragma once
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CCLockEx.h"
#include "foundation/CCSemaphore.h"

class CCSocketClient;

class DownloadThreadInfo {
public:
    static constexpr uint16_t kCmdBlock = 1025;
    static constexpr uint32_t kResendMs = 3000;  // a block without answer is asked for again, each wait
    static constexpr int kMostResends = 3;       // twice the last; after this many the part gives up
    static constexpr uint32_t kPostMs = 500;     // RunPost wakes the worker at most this often

    DownloadThreadInfo() = default;
    ~DownloadThreadInfo();  // stops and joins the worker
    DownloadThreadInfo(const DownloadThreadInfo&) = delete;
    DownloadThreadInfo& operator=(const DownloadThreadInfo&) = delete;

    void SetClient(CCSocketClient* client) { m_pClient = client; }  // the connection the requests go on
    // (file path, part file path, resume file name, part length, block length, part start, next block):
    // starts the worker; false when the thread cannot be started or the values are unusable.
    bool Init(const std::string& path, const std::string& partPath, const std::string& resumeName,
              long length, long blockLength, long start, long nextBlock);
    void Post();                      // wakes the worker
    void RunPost();                   // Post, unless the last one was less than kPostMs ago
    void PushBlockCount(long block);  // the next block the worker should request
    void Stop();                      // asks the worker to end and joins it

    long GetPos() const { return m_start; }  // the part start
    long GetBlockLen() const { return m_blockLength; }
    long GetBlockCountMax() const { return m_blockCount; }
    long GetLength() const { return m_length; }
    long GetNextBlock() const { return m_nextBlock.load(); }  // the block being requested
    // The highest block the worker was told to request (GL thread): no later block can be an answer.
    long GetAllowedBlock() const { return m_allowedBlock; }
    long GetExpectedLength(long block) const;  // 0 for a block outside the part
    bool IsFinished() const { return m_nextBlock.load() > m_blockCount; }
    bool IsRunning() const { return m_running.load(); }
    bool HasGivenUp() const { return m_gaveUp.load(); }  // a block went unanswered kMostResends times
    const std::string& GetFilePath() const { return m_filePath; }
    const std::string& GetPartPath() const { return m_partPath; }
    const std::string& GetResumeName() const { return m_resumeName; }

    // Blocks written to the part file so far (GL thread only).
    void MarkReceived(long block);
    bool IsReceived(long block) const {
        return block >= 1 && block <= m_blockCount && m_received[size_t(block - 1)];
    }
    bool AllReceived() const;

private:
    static void* ThreadMain(void* arg);
    void Run();
    void SendPack(long block);

    CCSocketClient* m_pClient = nullptr;
    pthread_t m_thread{};
    bool m_started = false;
    CCSemaphore m_sem;
    CCLockEx m_lock;
    std::vector<long> m_queue;  // block numbers queued by the receiver, under m_lock
    std::string m_filePath, m_partPath, m_resumeName;
    long m_length = 0;
    long m_blockLength = 0;
    long m_start = 0;
    std::atomic<long> m_nextBlock{1};
    long m_lastRequested = 0;
    long m_blockCount = 0;
    long m_lastBlockLength = 0;
    uint64_t m_lastRequestTick = 0;
    int m_resends = 0;  // of m_lastRequested (worker thread)
    std::atomic<bool> m_gaveUp{false};
    uint64_t m_lastPostTick = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::vector<bool> m_received;  // GL thread only
    long m_allowedBlock = 1;       // GL thread only
};

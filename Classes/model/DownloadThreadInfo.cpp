#include "DownloadThreadInfo.h"

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "model/ResTaskManager.h"
#include "net/CCSocketClient.h"
#include "net/SocketPacket.h"

DownloadThreadInfo::~DownloadThreadInfo() {
    Stop();
}

bool DownloadThreadInfo::Init(const std::string& path, const std::string& partPath,
                              const std::string& resumeName, long length, long blockLength, long start,
                              long nextBlock) {
    if (m_started || length < 0 || blockLength <= 0 || start < 0 || nextBlock < 1) {
        engine::log(
            "--DownloadThreadInfo::Init: unusable part %s (length %ld, block %ld, start %ld, next %ld)",
            path.c_str(), length, blockLength, start, nextBlock);
        return false;
    }
    m_filePath = path;
    m_partPath = partPath;
    m_resumeName = resumeName;
    m_length = length;
    m_blockLength = blockLength;
    m_start = start;
    m_blockCount = (length + blockLength - 1) / blockLength;
    m_lastBlockLength = length % blockLength ? length % blockLength : blockLength;
    m_nextBlock = nextBlock;
    m_allowedBlock = nextBlock;
    m_lastRequested = 0;
    m_resends = 0;
    m_gaveUp = false;
    m_received.assign(size_t(m_blockCount), false);
    for (long b = 1; b < nextBlock && b <= m_blockCount; ++b) m_received[size_t(b - 1)] = true;
    m_stop = false;
    m_running = true;
    if (pthread_create(&m_thread, nullptr, &DownloadThreadInfo::ThreadMain, this) != 0) {
        m_running = false;
        engine::log("--DownloadThreadInfo::Init: cannot start the worker of %s", path.c_str());
        return false;
    }
    m_started = true;
    Post();
    return true;
}

long DownloadThreadInfo::GetExpectedLength(long block) const {
    if (block < 1 || block > m_blockCount) return 0;
    return block == m_blockCount ? m_lastBlockLength : m_blockLength;
}

void DownloadThreadInfo::Post() {
    m_lastPostTick = QvoTimeUtil::GetTickCount();
    m_sem.Post();
}

void DownloadThreadInfo::RunPost() {
    if (QvoTimeUtil::GetTickMinus(m_lastPostTick) >= kPostMs) Post();
}

void DownloadThreadInfo::PushBlockCount(long block) {
    if (block > m_allowedBlock) m_allowedBlock = block;
    m_lock.Lock();
    m_queue.push_back(block);
    m_lock.UnLock();
}

void DownloadThreadInfo::Stop() {
    if (!m_started) return;
    m_stop = true;
    m_sem.Post();
    pthread_join(m_thread, nullptr);
    m_started = false;
    m_running = false;
}

void DownloadThreadInfo::MarkReceived(long block) {
    if (block >= 1 && block <= m_blockCount) m_received[size_t(block - 1)] = true;
}

bool DownloadThreadInfo::AllReceived() const {
    for (bool r : m_received)
        if (!r) return false;
    return true;
}

void* DownloadThreadInfo::ThreadMain(void* arg) {
    static_cast<DownloadThreadInfo*>(arg)->Run();
    return nullptr;
}

void DownloadThreadInfo::Run() {
    for (;;) {
        m_sem.Wait();
        if (m_stop) break;
        long highest = 0;
        m_lock.Lock();
        for (long b : m_queue) highest = b > highest ? b : highest;
        m_queue.clear();
        m_lock.UnLock();
        if (highest > m_nextBlock) m_nextBlock = highest;
        if (IsFinished()) {
            --ResTaskManager::s_downloadThreadCount;
            break;
        }
        const long next = m_nextBlock;
        if (next != m_lastRequested) {
            m_lastRequested = next;
            m_resends = 0;
            m_lastRequestTick = QvoTimeUtil::GetTickCount();
            SendPack(next);
        } else if (QvoTimeUtil::GetTickMinus(m_lastRequestTick) >= double(kResendMs << m_resends)) {
            // A server that never sends the block whole is not asked for ever: the part ends unfinished.
            if (m_resends >= kMostResends) {
                engine::log(
                    "--DownloadThreadInfo::Run: block %ld of %s unanswered after %d requests, given up", next,
                    m_filePath.c_str(), m_resends + 1);
                m_gaveUp = true;
                --ResTaskManager::s_downloadThreadCount;
                break;
            }
            ++m_resends;
            m_lastRequestTick = QvoTimeUtil::GetTickCount();
            SendPack(next);
        }
    }
    m_running = false;
}

void DownloadThreadInfo::SendPack(long block) {
    if (!m_pClient || m_stop) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBlock);
    *packet << m_filePath << static_cast<unsigned int>(m_start) << static_cast<unsigned int>(block)
            << static_cast<unsigned int>(m_blockLength)
            << static_cast<unsigned int>(GetExpectedLength(block));
    const int result = m_pClient->Send(packet, true);
    engine::log("--DownloadThreadInfo::SendPack: %s block %ld, send %d", m_filePath.c_str(), block, result);
}

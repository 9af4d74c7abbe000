/*
 * Drives a resource update as a state machine that Run steps once per call: find the resource
 * server, request the file list, then fetch the queued files one at a time. The list fills
 * m_queue, its front entry becomes m_pCurrent, and RecvBlock writes arriving blocks into a part
 * file that takes the real name only when complete. A file that fails is left out and keeps the
 * new version from being recorded. Init has to come first, as it obtains the client, and
 * BeginDownLoad has to move the state off idle.
 */
#include "ResTaskManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "model/DownloadThreadInfo.h"
#include "model/GameInfo.h"
#include "net/CCLogicClient.h"
#include "net/SocketPacket.h"

namespace {
const char kResVerKey[] = "res_ver";
const char kNameKey[] = "RES_FILE_NAME";
const char kLengthKey[] = "RES_FILE_LEN";
const char kCountKey[] = "RES_THREAD_COUNT";
const char kPartSuffix[] = ".xnf";
const char kEntrySeparator[] = "|";
const char kFieldSeparator[] = ";";
constexpr size_t kEntryFields = 3;
constexpr size_t kZeroChunk = 64 * 1024;
constexpr unsigned char kListStatusOk = 1;
constexpr unsigned char kListStatusFirstVersion = 2;

// A decimal size of digits only, within the limit.
bool ParseSize(const std::string& text, unsigned& out) {
    // The limit of 268435456 has nine digits, so ten characters are enough, and ten digits cannot
    // overflow the 64-bit sum below.
    if (text.empty() || text.size() > 10) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + unsigned(c - '0');
    }
    if (v > ResTaskManager::kMaxFileBytes) return false;
    out = unsigned(v);
    return true;
}

// Uses lstat so that a link counts as itself and not as its target. The -1 for a missing or
// irregular file can never equal a listed size, which is unsigned.
long FileSize(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return long(st.st_size);
}

const char* const kDerivedSuffixes[] = {"", kPartSuffix, ResFileConfig::kResumeSuffix};

// Whether the path and the files the update makes beside it can be written without passing a symbolic link
// already in the resource folder (the writes themselves refuse links; this moves on to the next file rather
// than trying a refused one again and again).
bool LinkFree(const std::string& path) {
    const std::string root = ResourceManager::GetResourcePath();
    for (const char* suffix : kDerivedSuffixes)
        if (!QvoFileUtil::isLinkFreeBelow(root, path + suffix)) return false;
    return QvoFileUtil::isLinkFreeBelow(root,
                                        path + ResFileConfig::kResumeSuffix + QvoFileUtil::kNewFileSuffix);
}

// Whether every file name the update derives from the path (the part file, the resume record and the
// record's own replacement) fits in a folder entry.
bool NamesFit(const std::string& path) {
    size_t longest = std::strlen(kPartSuffix);
    longest = std::max(longest,
                       std::strlen(ResFileConfig::kResumeSuffix) + std::strlen(QvoFileUtil::kNewFileSuffix));
    // Only the last piece gets the suffixes. In "ui/a.png" the folder "ui" is measured as it
    // stands and "a.png" with room for the longest suffix.
    for (size_t begin = 0;;) {
        const size_t end = path.find('/', begin);
        const size_t piece = (end == std::string::npos ? path.size() : end) - begin;
        if (end == std::string::npos) return piece + longest <= QvoFileUtil::kMaxNameBytes;
        if (piece > QvoFileUtil::kMaxNameBytes) return false;
        begin = end + 1;
    }
}
}  // namespace

std::atomic<int> ResTaskManager::s_downloadThreadCount{0};

ResTaskManager::ResTaskManager() = default;

ResTaskManager::~ResTaskManager() {
    // Ends the workers and the client first. It leaves the queue and the current entry alone, so
    // both are freed here.
    UnInit();
    for (DownloadData* d : m_queue) delete d;
    m_queue.clear();
    delete m_pCurrent;
    m_pCurrent = nullptr;
}

bool ResTaskManager::IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.size() > kMaxPathBytes || path[0] == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t begin = 0;
    for (;;) {
        const size_t end = path.find('/', begin);
        const std::string piece =
            path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // A doubled or trailing slash yields an empty piece, so "a//b" and "a/" are refused just
        // as "a/../b" is.
        if (piece.empty() || piece == "." || piece == "..") return false;
        if (end == std::string::npos) return true;
        begin = end + 1;
    }
}

void ResTaskManager::Init() {
    if (m_bInit) return;
    m_lastRequestTick = QvoTimeUtil::GetTickCount();
    m_nFileCount = m_nFilesDone = 0;
    m_nBlocksDone = m_nBlocksOfFile = 0;
    m_bSkipped = false;
    m_resConfig.Init();
    // The version can be looked up only after this call, because Init of the settings object
    // merely sets the file name.
    m_resConfig.InitConfig();
    m_strResVer = m_resConfig.GetValue(kResVerKey);
    m_pClient = GameInfo::s_gameInfo.GetClientRes();
    if (m_pClient) m_pClient->SetCallBack(&ResTaskManager::RunRecvLogic, this);
    m_bInit = true;
}

void ResTaskManager::UnInit() {
    // The workers go first: they were handed m_pClient, so they must have ended before the client
    // is deleted below.
    ClearVecThread();
    ClosePartFile();
    m_bDownloading = false;
    m_bConnectStarted = false;
    if (m_bInit) {
        // The client model keeps the callback of a deleted client for the next one: leave none behind
        // that points at this manager.
        if (m_pClient) m_pClient->SetCallBack(nullptr, nullptr);
        GameInfo::s_gameInfo.DeleteLogicClientRes();
        m_pClient = nullptr;
    }
    m_bInit = false;
}

void ResTaskManager::BeginDownLoad() {
    // Acts only on the idle state, so a second call neither restarts a running update nor revives
    // a finished one.
    if (m_sState == kStateIdle) m_sState = kStateStarted;
}

void ResTaskManager::SetPortIP(unsigned short port, const std::string& host) {
    m_usPort = port;
    m_strHost = host;
}

float ResTaskManager::GetDownloadFileRate() const {
    if (m_nBlocksOfFile <= 0) return 0;
    return float(m_nBlocksDone) / float(m_nBlocksOfFile) * 100.0f;
}

float ResTaskManager::GetAllDownloadRate() const {
    if (m_fTotalMB <= 0) return 0;
    // With 4 MB in all, 1 MB finished and 1 MB of the current file received, this gives 0.5.
    return (m_fFileMB + m_fFinishedMB) / m_fTotalMB;
}

bool ResTaskManager::Run() {
    // Until SetPortIP supplies a host, command 515 goes out over the game client, at once on the
    // first call and then at each retry interval. Once a host is known the connection is started a
    // single time.
    if (!m_bConnectStarted) {
        if (!m_strHost.empty()) {
            if (m_pClient) m_pClient->Connect(m_strHost.c_str(), m_usPort);
            m_bConnectStarted = true;
        } else if (m_bFirstRequest || QvoTimeUtil::GetTickMinus(m_last515Tick) >= kResServerRetryMs) {
            m_bFirstRequest = false;
            m_last515Tick = QvoTimeUtil::GetTickCount();
            auto* packet = new SocketPacket();
            packet->SetCommand(kCmdResServer);
            *packet << std::string(CCSocketClient::kProtocolVersion);
            GameInfo::s_gameInfo.GetClient()->Send(packet, true);
        }
    }
    // Packets are handled before the state step, so a list taken in here is acted on in the same
    // call.
    if (m_pClient) m_pClient->RunRecvLogic();
    RunStateLogic();
    return m_sState == kStateFinished;
}

void ResTaskManager::SendFileList() {
    if (!m_pClient) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdFileList);
    *packet << m_strResVer;
    m_pClient->Send(packet, false);
    // Restarts the wait that the list-requested state measures, so each retry is timed from the
    // latest request.
    m_lastRequestTick = QvoTimeUtil::GetTickCount();
}

void ResTaskManager::RunStateLogic() {
    switch (m_sState) {
        case kStateStarted:
            if (m_pClient && m_pClient->IsConnected()) {
                engine::trace("GAME_CLIENT_RES connState %d \n", int(m_pClient->IsConnected()));
                SendFileList();
                m_sState = kStateListRequested;
            }
            break;
        case kStateListRequested:
            if (QvoTimeUtil::GetTickMinus(m_lastRequestTick) >= kListRetryMs) {
                SendFileList();
                engine::log("recv pack MSG_CS_R_DOWNLOAD_DATA timeout\n");
            }
            break;
        case kStateListReceived:
            if (m_queue.empty()) {
                m_sState = kStateFinished;
            } else {
                // The entry leaves the queue here and belongs to m_pCurrent until NextFileOrFinish
                // deletes it.
                m_pCurrent = m_queue.front();
                m_queue.pop_front();
                m_sState = kStateDownloading;
            }
            break;
        case kStateDownloading:
            RunDownloading();
            break;
        default:
            break;
    }
}

// Each call does one of three things: try to start the current file, keep its running workers
// going, or finish the file once the worker count has dropped to zero. A failed start leaves
// m_bDownloading false, so the next call comes back to the first case.
void ResTaskManager::RunDownloading() {
    if (!m_bDownloading) {
        if (m_workers.empty() && m_pCurrent) StartCurrentFile();
        return;
    }
    if (s_downloadThreadCount.load() > 0) {
        for (DownloadThreadInfo* w : m_workers) w->RunPost();
        return;
    }
    FinishCurrentFile();
}

void ResTaskManager::StartCurrentFile() {
    const std::string path = m_pCurrent->Path();
    const std::string local = ResourceManager::GetResourcePath() + path;
    // FinishCurrentFile records the new version under the path of each file it installs. After an
    // update that was cut short or partly failed, those files are recognised here and not fetched
    // again, provided they still exist.
    if (m_resConfig.GetValue(path) == m_strNewVer && QvoFileUtil::isFileExist(local)) {
        m_bSkipped = true;
        m_fFinishedMB += float(m_pCurrent->size / kBytesPerMB);
        ++m_nFilesDone;
        NextFileOrFinish();
        return;
    }
    // The wait doubles with each failed try: 1000 ms after the first, 2000 after the second, and
    // 4000 after the third, when the file is given up. The flag is tested first, so the shift is
    // never computed with zero tries.
    if (m_bCreateTried &&
        QvoTimeUtil::GetTickMinus(m_lastCreateTry) < double(kCreateRetryMs << (m_nCreateTries - 1)))
        return;
    if (m_nCreateTries >= kMostCreateTries) {
        engine::log("--ResTaskManager::StartCurrentFile: %s cannot be started after %d tries, left out",
                    path.c_str(), m_nCreateTries);
        AbandonCurrentFile();
        return;
    }
    m_bCreateTried = true;
    ++m_nCreateTries;
    m_lastCreateTry = QvoTimeUtil::GetTickCount();
    // Must precede CreateVecThread, which reads the name, length and part count back from this
    // record.
    if (!m_fileConfig.CreateConfig(path, long(m_pCurrent->size))) return;  // tried again later
    if (!CreateVecThread()) return;
    m_bCreateTried = false;
    m_nCreateTries = 0;
    m_nBlocksDone = 0;
    m_fFileMB = 0;
    m_bDownloading = true;
}

// Prepares everything the current file needs before blocks can arrive: checks the resume record
// against the list entry, makes a part file of full length, and starts a worker per part. On false
// the caller leaves m_bDownloading unset and tries again after its wait.
bool ResTaskManager::CreateVecThread() {
    const std::string name = m_fileConfig.GetValue(kNameKey);
    const long length = LeadingInt(m_fileConfig.GetValue(kLengthKey).c_str());
    if (!m_pCurrent || name != m_pCurrent->Path() || length != long(m_pCurrent->size)) {
        engine::log("--ResTaskManager::CreateVecThread: the resume record does not match %s", name.c_str());
        return false;
    }
    const std::string& dir = m_fileConfig.GetWriteDir();
    const std::string partName = name + kPartSuffix;
    const std::string partPath = dir + partName;
    if (!QvoFileUtil::createDirBelow(dir, partName)) {
        engine::log(
            "CreateVecThread -> QvoFileUtil::createDir(downName, m_fileConfig.GetWriteDir().size()) false\n");
        return false;
    }
    QvoFileUtil::deleteFileBelow(dir, partName);
    ClosePartFile();
    const int fd = QvoFileUtil::openFileBelow(dir, partName, O_RDWR | O_CREAT | O_TRUNC);
    m_pPartFile = fd >= 0 ? fdopen(fd, "wb+") : nullptr;
    if (!m_pPartFile) {
        // fdopen takes over the descriptor only when it succeeds, so after a failure it must be
        // closed here. On success ClosePartFile closes both together.
        if (fd >= 0) close(fd);
        engine::log("fopen -> %s failed\n", partPath.c_str());
        return false;
    }
    // Without a buffer a write error shows in the fwrite that caused it, so RecvBlock does not
    // mark a block as received whose bytes were still waiting in memory.
    std::setvbuf(m_pPartFile, nullptr, _IONBF, 0);
    const std::vector<char> zeros(kZeroChunk, 0);
    // Writing the full length up front shows early whether the disk has room, and lets blocks be
    // written at any offset later. For 120000 bytes the loop writes 65536 and then 54464.
    for (long left = length; left > 0;) {
        const size_t n = size_t(left) < zeros.size() ? size_t(left) : zeros.size();
        if (std::fwrite(zeros.data(), 1, n, m_pPartFile) != n) {
            engine::log("--ResTaskManager::CreateVecThread: cannot fill %s", partPath.c_str());
            ClosePartFile();
            QvoFileUtil::deleteFileBelow(dir, partName);  // no partial part is left behind
            return false;
        }
        left -= long(n);
    }

    const int count = LeadingInt(m_fileConfig.GetValue(kCountKey).c_str());
    if (count != ResFileConfig::GetThreadCount(length)) {
        engine::log("--ResTaskManager::CreateVecThread: %d parts for %s", count, name.c_str());
        ClosePartFile();
        QvoFileUtil::deleteFileBelow(dir, partName);
        return false;
    }
    m_nBlocksOfFile = 0;
    // Set before any worker starts, because RunDownloading takes zero to mean that all of them
    // have ended.
    s_downloadThreadCount = count;
    for (int i = 0; i < count; ++i) {
        ResFileConfig::PartInfo info;
        auto* worker = new DownloadThreadInfo();
        worker->SetClient(m_pClient);
        // Listed before Init is tried, so that ClearVecThread also deletes a worker that could not
        // start.
        m_workers.push_back(worker);
        // The entry comes from the record, so a part reaching past the end of the file is refused
        // before its worker starts.
        if (!m_fileConfig.GetPartInfo(i, info) || info.start + info.length > length ||
            !worker->Init(name, partPath, m_fileConfig.GetConfigName(), info.length, info.blockLength,
                          info.start, info.nextBlock)) {
            engine::log("--ResTaskManager::CreateVecThread: part %d of %s cannot start", i, name.c_str());
            ClearVecThread();
            ClosePartFile();
            QvoFileUtil::deleteFileBelow(dir, partName);
            return false;
        }
        m_nBlocksOfFile += worker->GetBlockCountMax();
    }
    return true;
}

void ResTaskManager::ClearVecThread() {
    for (DownloadThreadInfo* w : m_workers) delete w;  // joins its thread first
    m_workers.clear();
    // Reset after the deletes: the threads are joined by then and can no longer change the count.
    s_downloadThreadCount = 0;
}

void ResTaskManager::ClosePartFile() {
    if (m_pPartFile) std::fclose(m_pPartFile);
    // Cleared so that a repeated call does nothing and RecvBlock can tell that no part file is
    // open.
    m_pPartFile = nullptr;
}

void ResTaskManager::FinishCurrentFile() {
    // The part file has its full size from the start, so size alone proves nothing: each worker
    // must also report all its blocks. Having no workers counts as incomplete.
    bool complete = !m_workers.empty();
    for (DownloadThreadInfo* w : m_workers) complete = complete && w->AllReceived();
    ClearVecThread();
    // The file is closed before its size is checked and before it is renamed.
    ClosePartFile();
    const std::string path = m_pCurrent->Path();
    const std::string root = ResourceManager::GetResourcePath();
    const std::string partName = path + kPartSuffix;
    const long size = FileSize(root + partName);
    m_fileConfig.DeleteConfig();
    if (complete && size == long(m_pCurrent->size) && QvoFileUtil::renameBelow(root, partName, path)) {
        // Recorded only after the rename has succeeded, so the settings never name a version for a
        // file that was not put in place.
        m_resConfig.SetValue(path, m_strNewVer);
        m_resConfig.SaveConfig();
    } else {
        // The old file stays; the version is not recorded, so the next update fetches it again.
        engine::log("--ResTaskManager::FinishCurrentFile: %s incomplete (%ld of %u bytes), not installed",
                    path.c_str(), size, m_pCurrent->size);
        QvoFileUtil::deleteFileBelow(root, partName);
        m_bFailedFile = true;
    }
    // A failed file counts as finished too, otherwise the overall rate could not reach 1.
    m_fFinishedMB += float(m_pCurrent->size / kBytesPerMB);
    m_fFileMB = 0;
    ++m_nFilesDone;
    m_bDownloading = false;
    NextFileOrFinish();
}

// Does the same bookkeeping as FinishCurrentFile but installs nothing. The try counter is cleared
// so that the next file gets its own three tries.
void ResTaskManager::AbandonCurrentFile() {
    const std::string partName = m_pCurrent->Path() + kPartSuffix;
    ClearVecThread();
    ClosePartFile();
    QvoFileUtil::deleteFileBelow(ResourceManager::GetResourcePath(), partName);
    m_fileConfig.DeleteConfig();
    m_bFailedFile = true;
    m_bCreateTried = false;
    m_nCreateTries = 0;
    m_fFinishedMB += float(m_pCurrent->size / kBytesPerMB);
    m_fFileMB = 0;
    ++m_nFilesDone;
    m_bDownloading = false;
    NextFileOrFinish();
}

// Frees the current entry and takes the next. The state stays at downloading and m_bDownloading is
// already false, so the next Run starts the new file.
void ResTaskManager::NextFileOrFinish() {
    delete m_pCurrent;
    m_pCurrent = nullptr;
    if (!m_queue.empty()) {
        m_pCurrent = m_queue.front();
        m_queue.pop_front();
        return;
    }
    // One failed file holds back "res_ver" for the whole update, so the next request still sends
    // the old version. Files installed this time keep their own entries.
    if (m_bFailedFile) {
        engine::log("--ResTaskManager::NextFileOrFinish: a file failed, the version stays %s",
                    m_strResVer.c_str());
    } else {
        m_resConfig.SetValue(kResVerKey, m_strNewVer);
        m_resConfig.SaveConfig();
        m_strResVer = m_strNewVer;
    }
    m_sState = kStateFinished;
}

void ResTaskManager::EndAtOnce() {
    // Total and finished are both 1, so GetAllDownloadRate reports 1 although nothing was fetched.
    m_fTotalMB = 1;
    m_fFinishedMB = 1.0f;
    m_fFileMB = 0;
    m_sState = kStateFinished;
}

void ResTaskManager::RunRecvLogic(SocketPacket* packet, void* manager) {
    // The second argument is the pointer that Init registered with the callback; it leads from the
    // static function back to the object.
    if (packet && manager) static_cast<ResTaskManager*>(manager)->RecvAllPack(packet);
}

void ResTaskManager::RecvAllPack(SocketPacket* packet) {
    if (!packet) return;
    switch (packet->GetCommand()) {
        case kCmdFileList:
            RecvFileList(packet);
            break;
        case kCmdBlock:
            RecvBlock(packet);
            break;
        default:
            break;
    }
}

void ResTaskManager::RecvFileList(SocketPacket* packet) {
    unsigned char status = 0;
    *packet >> status;
    // Any status but the first ends the update without a download; the second also marks the first
    // resource version.
    if (status != kListStatusOk) {
        if (status == kListStatusFirstVersion) ResourceManager::s_bIsResFirstVer = true;
        EndAtOnce();
        return;
    }
    // The request is repeated on a timeout, so two lists may arrive. The later one must not
    // replace a queue already in use.
    if (m_sState >= kStateListReceived) return;
    m_sState = kStateListReceived;
    for (DownloadData* d : m_queue) delete d;
    m_queue.clear();
    std::string list;
    *packet >> m_strNewVer >> list;
    m_fTotalMB = 0;
    for (const std::string& entry : QvoFileUtil::SplitStr(list, kEntrySeparator)) {
        // An entry is name, folder and size: "a.png;ui/;2048" gives the path "ui/a.png" with 2048
        // bytes. The folder brings its own final slash, since Path only joins the two.
        const std::vector<std::string> fields = QvoFileUtil::SplitStr(entry, kFieldSeparator);
        if (fields.size() != kEntryFields) continue;
        auto* data = new DownloadData();
        data->name = fields[0];
        data->dir = fields[1];
        // The order matters: LinkFree looks at the disk, so it runs only for a path whose form and
        // name lengths have passed. ParseSize comes last and fills in the size added to the total
        // below.
        if (data->name.find('/') != std::string::npos || !IsSafeResourcePath(data->Path()) ||
            !NamesFit(data->Path()) || !LinkFree(data->Path()) || !ParseSize(fields[2], data->size)) {
            engine::log("--ResTaskManager::RecvFileList: refused entry \"%s\"", entry.c_str());
            delete data;
            continue;
        }
        m_fTotalMB += float(data->size / kBytesPerMB);
        m_queue.push_back(data);
    }
    // Keeps the total above zero when the list holds no bytes, so the rate can still be divided.
    if (m_fTotalMB == 0) m_fTotalMB = kEmptyTotalMB;
    m_nFileCount = int(m_queue.size());
    m_nFilesDone = 0;
    m_nBlocksDone = m_nBlocksOfFile = 0;
    m_fFileMB = m_fFinishedMB = 0;
    m_bSkipped = false;
    m_bFailedFile = false;
}

void ResTaskManager::RecvBlock(SocketPacket* packet) {
    std::string path;
    unsigned start = 0, block = 0, length = 0;
    *packet >> path >> start >> block >> length;
    const std::string current = m_pCurrent ? m_pCurrent->Path() : std::string();
    // A late block of an earlier file names another path and is dropped, so it cannot land in the
    // current part file.
    if (!m_pCurrent || path != current) {
        engine::log("%s != %s\n", path.c_str(), current.c_str());
        return;
    }
    engine::trace("recv MSG_CS_R_DOWNLOAD_BLOCK: name=%s, pos=%d, count=%d, buffLen=%d, size()=%d\n",
                  path.c_str(), int(start), int(block), int(length), int(packet->size()));
    int index = -1;
    // The answer carries the start of its part and no part number, so the worker is found by that
    // position.
    for (size_t i = 0; i < m_workers.size(); ++i)
        if (m_workers[i]->GetPos() == long(start)) index = int(i);
    if (index < 0 || !m_pPartFile) {
        engine::log("--ResTaskManager::RecvBlock: no part of %s starts at %u", path.c_str(), start);
        return;
    }
    DownloadThreadInfo* worker = m_workers[size_t(index)];
    // Only a block that was asked for, with exactly its announced length, is written.
    const long expected = worker->GetExpectedLength(long(block));
    // An expected length of zero refuses the block. The last test keeps the write below from
    // reading past the end of the packet.
    if (expected == 0 || long(block) > worker->GetAllowedBlock() || long(length) != expected ||
        packet->remaining() < length) {
        engine::log("--ResTaskManager::RecvBlock: refused block %u of %s (%u bytes, %u left, %ld expected)",
                    block, path.c_str(), length, packet->remaining(), expected);
        return;
    }
    // Blocks count from 1, so block 3 of a part starting at 0 with blocks of 51200 bytes goes to
    // offset 102400.
    const long offset = worker->GetPos() + worker->GetBlockLen() * (long(block) - 1);
    if (std::fseek(m_pPartFile, offset, SEEK_SET) != 0 ||
        std::fwrite(packet->contents() + packet->rpos(), 1, length, m_pPartFile) != length) {
        // A full disk will not empty itself: the file ends here, its part removed, and the next one starts.
        engine::log("--ResTaskManager::RecvBlock: cannot write block %u of %s; the file is left out", block,
                    path.c_str());
        // Deletes the workers and the current entry, so the method has to return right after it.
        FinishCurrentFile();
        return;
    }
    // Must be asked before MarkReceived, or no block would look new and the progress count would
    // stand still.
    const bool fresh = !worker->IsReceived(long(block));
    worker->MarkReceived(long(block));
    ResFileConfig::PartInfo info;
    // The stored next block only moves forward: after block 3 it is 4, and a late or repeated
    // block 2 leaves it there and saves nothing.
    if (m_fileConfig.GetPartInfo(index, info) && long(block) >= info.nextBlock) {
        info.nextBlock = long(block) + 1;
        m_fileConfig.SetPartInfo(index, info);
        m_fileConfig.SaveConfig();
    }
    if (fresh) ++m_nBlocksDone;
    long bytes = m_nBlocksDone * kBlockLength;
    // The last block is usually shorter than the rest: three blocks count as 153600 bytes, cut to
    // 120000 for a file of that size.
    if (bytes > long(m_pCurrent->size)) bytes = long(m_pCurrent->size);
    m_fFileMB = float(bytes / kBytesPerMB);
    // The worker gets the next block number only now, when this block is written and noted in the
    // resume record.
    worker->PushBlockCount(long(block) + 1);
    worker->Post();
}

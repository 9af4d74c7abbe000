/*
 * Reads, writes, renames and deletes files by plain path, and offers a second set of calls that
 * work below a root folder without following links. In that set OpenFolderBelow walks to the
 * folder of the target piece by piece and hands back an open descriptor, which the caller uses for
 * one operation relative to it and must then close; isLinkFreeBelow instead inspects paths with
 * lstat. The remaining code splits, erases and scrambles texts in memory. No call leaves state
 * behind for the next, so the methods need no order among themselves.
 */
#include "QvoFileUtil.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "StringUtil.h"

namespace {
// The process's umask still takes bits away from this mode.
constexpr mode_t kDirMode = 0775;
// How many descriptors nftw may hold at once; a deeper tree still works, as it closes and reopens
// folders on the way.
constexpr int kMaxOpenDirs = 16;

// The mode decides the fate of old content: "wb" empties the file first, "ab" adds at its end.
bool WriteFile(const std::string& path, const char* bytes, size_t length, const char* mode) {
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return false;
    std::fwrite(bytes, 1, length, f);
    std::fflush(f);
    std::fclose(f);
    return true;
}

// Reads the rest of an open file from the start; its length is taken from the end position.
void ReadOpenFile(FILE* f, std::string& out) {
    // Filled apart and swapped in at the end, so whatever `out` held is gone even when the file is
    // empty.
    std::string data;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            data.resize(static_cast<size_t>(size));
            // The second resize cuts the buffer to what fread delivered, so a file that shrank
            // after ftell leaves no tail of zeros.
            data.resize(std::fread(&data[0], 1, data.size(), f));
        }
    } else {
        // A stream that cannot seek, such as a pipe, has no end position to ask for and is read in
        // pieces until nothing comes.
        char buf[64 * 1024];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    }
    out.swap(data);
}

std::string WorkingFolder() {
    // Empty when getcwd fails, for example because the path does not fit the buffer.
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// Callback of the nftw walk in deleteDir. A nonzero return stops the walk, so the first entry that
// cannot be removed leaves the remaining ones in place.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return std::remove(path);
}

constexpr mode_t kFileMode = 0664;

// The folder of `relative` below root, each piece opened without following links (and made when missing
// and `make`); the last piece goes to `leaf`. -1 when a piece is a link, no folder, empty, "." or "..".
int OpenFolderBelow(const std::string& root, const std::string& relative, bool make, std::string& leaf) {
    if (relative.empty() || relative[0] == '/') return -1;
    // The root is opened without O_NOFOLLOW, so a link at the root itself is followed; the rule
    // holds for the pieces below it. An empty root means the working folder.
    int dir = ::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // For "a/b/c.txt" the walk opens a below root, then b below a, and returns b's descriptor with
    // "c.txt" as the leaf. Each step closes the parent once the child has been tried, so no
    // descriptor piles up.
    for (size_t begin = 0; dir >= 0;) {
        const size_t end = relative.find('/', begin);
        const std::string piece =
            relative.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // Leaves the loop with dir still open, for the close after it. A trailing '/' ends here as
        // well, because the piece behind it is empty.
        if (piece.empty() || piece == "." || piece == "..") break;
        if (end == std::string::npos) {
            leaf = piece;
            return dir;
        }
        // O_NOFOLLOW makes the open fail on a link and O_DIRECTORY on a plain file, so neither
        // needs a test of its own.
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(dir, piece.c_str(), flags);
        // EEXIST counts as made, since another thread or process may create the folder between the
        // two calls. The second openat carries the same flags, so whatever now stands there is
        // checked again.
        if (next < 0 && errno == ENOENT && make &&
            (::mkdirat(dir, piece.c_str(), kDirMode) == 0 || errno == EEXIST))
            next = ::openat(dir, piece.c_str(), flags);
        ::close(dir);
        // A failed step stores -1, which ends the loop and skips the close behind it.
        dir = next;
        begin = end + 1;
    }
    if (dir >= 0) ::close(dir);
    return -1;
}

// write may take only part of the bytes, so the loop goes on from `done`, and a call interrupted
// by a signal is repeated. Empty bytes succeed without a write.
bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

// strtol skips leading white space and accepts a sign, so " -12x" gives -12. Where long is wider
// than int, "3000000000" is parsed whole and then cut to INT_MAX.
int LeadingInt(const char* text) {
    errno = 0;
    const long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// stat follows links, so a link whose target is gone counts as missing.
bool QvoFileUtil::isDirOrFileExisted(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool QvoFileUtil::isFileExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What follows the last '/' is taken as a file name and not created; a path without any '/' gives
// false. "a/b/c.txt" with start 0 makes "a", then "a/b".
bool QvoFileUtil::createDir(const std::string& path, size_t start) {
    const size_t last = path.rfind('/');
    if (last == std::string::npos) return false;
    const std::string folder = path.substr(0, last + 1);
    if (isDirOrFileExisted(folder)) return true;
    // One byte back, so that the '/' closing the existing part is found too: for "data/x/y" with
    // start 5 the search begins at 4, checks "data" and then makes "data/x".
    size_t from = start > 0 ? start - 1 : 0;
    for (size_t pos = folder.find('/', from); pos != std::string::npos; pos = folder.find('/', pos + 1)) {
        if (pos == 0) continue;  // the root
        const std::string part = folder.substr(0, pos);
        if (!isDirOrFileExisted(part) && ::mkdir(part.c_str(), kDirMode) != 0) return false;
    }
    return true;
}

void QvoFileUtil::deleteDir(const std::string& path) {
    // FTW_DEPTH visits the content before its folder, so a folder is empty when its turn comes.
    // FTW_PHYS reports links themselves; without it the walk would enter the folders they name and
    // delete there.
    if (path.empty()) return;
    ::nftw(path.c_str(), RemoveEntry, kMaxOpenDirs, FTW_DEPTH | FTW_PHYS);
}

bool QvoFileUtil::deleteFile(const std::string& path) {
    if (!isDirOrFileExisted(path)) return false;
    // remove takes a file or an empty folder; of a link it removes the link, not the target.
    return std::remove(path.c_str()) == 0;
}

bool QvoFileUtil::changeFileName(const std::string& oldPath, const std::string& newPath) {
    // rename replaces an existing file at newPath in one step, and fails when the two paths lie on
    // different file systems.
    return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool QvoFileUtil::loadFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    ReadOpenFile(f, out);
    std::fclose(f);
    return true;
}

// Reads from the start whatever the stream's position was; the name plays no part.
bool QvoFileUtil::loadFile(FILE* file, const std::string&, std::string& out) {
    if (!file) return false;
    ReadOpenFile(file, out);
    return true;
}

bool QvoFileUtil::loadFileByLengthAndOffset(const std::string& path, std::string& out, size_t length,
                                            size_t offset) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    bool ok = false;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // The length is compared with what remains after the offset instead of adding the two, so
        // a huge length cannot wrap around. In a file of 10 bytes, offset 8 passes with length 2
        // and fails with 3.
        if (size >= 0 && offset <= static_cast<size_t>(size) &&
            length <= static_cast<size_t>(size) - offset &&
            std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
            out.resize(length);
            // A zero length counts as read, so an offset exactly at the end gives true with an
            // empty out.
            ok = length == 0 || std::fread(&out[0], 1, length, f) == length;
            if (!ok) out.clear();
        }
    }
    std::fclose(f);
    return ok;
}

// The mode depends on the check because "wb+" would empty an existing file and "rb+" fails on a
// missing one. The caller closes the stream.
FILE* QvoFileUtil::openFile(const std::string& path) {
    return std::fopen(path.c_str(), isDirOrFileExisted(path) ? "rb+" : "wb+");
}

bool QvoFileUtil::saveFile(const std::string& path, const std::string& text) {
    return WriteFile(path, text.data(), text.size(), "wb");
}

bool QvoFileUtil::saveFile(const std::string& path, const unsigned char* bytes, size_t length) {
    return WriteFile(path, reinterpret_cast<const char*>(bytes), length, "wb");
}

// Going through openFile keeps the bytes around the written range. An offset past the end leaves a
// gap that reads as zeros.
bool QvoFileUtil::saveFile(const std::string& path, const std::string& text, long offset) {
    FILE* f = openFile(path);
    if (!f) return false;
    saveFile(f, path, text, offset);
    std::fclose(f);
    return true;
}

// Writes over the start and cuts nothing off: three bytes put into a file of ten leave its last
// seven.
bool QvoFileUtil::saveFile(FILE* file, const std::string& name, const unsigned char* bytes, size_t length) {
    if (!file) return false;
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(bytes, 1, length, file);
    // The stream stays open with the caller, so the bytes are pushed out of its buffer here.
    std::fflush(file);
    return true;
}

bool QvoFileUtil::saveFile(FILE* file, const std::string& name, const std::string& text) {
    return saveFile(file, name, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool QvoFileUtil::saveFile(FILE* file, const std::string&, const std::string& text, long offset) {
    if (!file) return false;
    std::fseek(file, offset, SEEK_SET);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    return true;
}

bool QvoFileUtil::appendFile(const std::string& path, const std::string& text) {
    return WriteFile(path, text.data(), text.size(), "ab");
}

// The zeros are built in memory first, so the call needs as much memory as the file is long.
bool QvoFileUtil::CreateFileWithLength(const std::string& path, size_t length) {
    const std::string zeros(length, '\0');
    return WriteFile(path, zeros.data(), zeros.size(), "wb");
}

// "rb+" asks for write access too, so a file that may only be read also gives -1. Sizes beyond int
// are reported as INT_MAX.
int QvoFileUtil::GetFileLength(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb+");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// "a/b/c.txt" gives "c.txt", while "a\b/c.txt" is cut at the backslash and gives "b/c.txt". A path
// ending in its separator, such as "a/", leaves out empty and answers false.
bool QvoFileUtil::parseFilename(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    const size_t back = path.rfind('\\');
    const size_t slash = path.rfind('/');
    size_t cut = std::string::npos;
    if (back != std::string::npos && slash != std::string::npos)
        cut = back < slash ? back : slash;  // with both, the earlier one counts
    else if (back != std::string::npos)
        cut = back;
    else
        cut = slash;
    out = cut == std::string::npos ? path : path.substr(cut + 1);
    return !out.empty();
}

bool QvoFileUtil::isWinAbsoluteDir(const std::string& path) {
    return path.find(':') == 1;
}

bool QvoFileUtil::toWinAbsoluteDir(std::string& path) {
    return toWinAbsoluteDir(path, "/");
}

// A leading separator does not make a path absolute here: below "/srv" both "/a" and, with "/" as
// separator, "a" become "/srv/a". A null separator joins the two without anything between.
bool QvoFileUtil::toWinAbsoluteDir(std::string& path, const char* separator) {
    if (path.empty()) return false;
    if (isWinAbsoluteDir(path)) return true;
    if (path[0] == '/' || path[0] == '\\')
        path = WorkingFolder() + path;
    else
        path = WorkingFolder() + (separator ? separator : "") + path;
    return true;
}

// The unnamed bool only selects this overload. Pieces are cut at backslashes and joined with '/',
// so "a\\b" below "/srv" becomes "/srv/a/b"; empty pieces of the path are dropped, which also
// merges doubled backslashes.
bool QvoFileUtil::toWinAbsoluteDir(std::string& path, bool) {
    if (path.empty()) return false;
    if (isWinAbsoluteDir(path)) return true;
    std::string result;
    for (const std::string& piece : SplitStr(WorkingFolder(), "\\")) result += piece + "/";
    for (const std::string& piece : SplitStr(path, "\\"))
        if (!piece.empty()) result += piece + "/";
    if (!result.empty() && result.back() == '/') result.pop_back();
    path = result;
    return true;
}

std::string QvoFileUtil::getWinDiskString() {
    const std::string cwd = WorkingFolder();
    return (cwd.empty() ? std::string() : cwd.substr(0, 1)) + ":\\";
}

size_t QvoFileUtil::StrErase(std::string& text, const std::string& pattern) {
    // The leading :: picks the global function; without it the method would call itself.
    return ::StrErase(text, pattern);
}

std::string QvoFileUtil::ReStrErase(std::string text, const std::string& pattern) {
    return ::ReStrErase(std::move(text), pattern);
}

void QvoFileUtil::EraseStr(std::string& text, const std::string& pattern) {
    // An empty pattern is found at position 0 even in an empty text, so the last loop would eat
    // the text and then never end.
    if (pattern.empty()) return;
    if (pattern.size() == 1) {
        // The common case (the "\r" of every table): one pass, moving the runs between occurrences.
        const char c = pattern[0];
        char* const base = &text[0];
        const char* const end = base + text.size();
        // Bytes before the first hit need no move, and a text without a hit returns untouched. An
        // empty text searches zero bytes and ends here too.
        char* hit = static_cast<char*>(std::memchr(base, c, text.size()));
        if (!hit) return;
        char* out = hit;
        // `in` reads ahead while `out` marks where the next run goes. In "a\rb\rc", b moves to 1
        // and c to 2, and the text is cut to 3 bytes. A run may overlap its new place, hence
        // memmove.
        for (const char* in = hit + 1; in < end;) {
            const char* next = static_cast<const char*>(std::memchr(in, c, static_cast<size_t>(end - in)));
            if (!next) next = end;
            std::memmove(out, in, static_cast<size_t>(next - in));
            out += next - in;
            in = next + 1;
        }
        text.resize(static_cast<size_t>(out - base));
        return;
    }
    // The search resumes at the erased position, so a match formed by the erasure counts as well:
    // with the pattern "aa", "aaa" shrinks to "a". With "\r\n", only the "\r" of each pair goes.
    for (size_t pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos))
        text.erase(pos, 1);
}

std::vector<std::string> QvoFileUtil::SplitStr(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    SplitStr(out, text, separator);
    return out;
}

// "a,,b," split at "," gives "a", "", "b" and "", and an empty text gives one empty piece. The
// text must not be an element of `out`, which is cleared before it is read.
void QvoFileUtil::SplitStr(std::vector<std::string>& out, const std::string& text,
                           const std::string& separator) {
    out.clear();
    // An empty separator would be found at the same place forever, so the whole text becomes the
    // single piece.
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t cut = 0;
    for (size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, cut)) {
        out.emplace_back(text, cut, pos - cut);
        cut = pos + separator.size();
    }
    out.emplace_back(text, cut);
}

// Pieces without a leading number become 0 instead of being skipped, so the values keep their
// positions: "3,,x7" gives 3, 0, 0.
void QvoFileUtil::SplitStr(std::vector<int>& out, const std::string& text, const std::string& separator) {
    out.clear();
    for (const std::string& piece : SplitStr(text, separator)) out.push_back(LeadingInt(piece.c_str()));
}

// Empty pieces get the suffix too: "a," split at "," with the suffix ";" gives "a;" and ";".
std::vector<std::string> QvoFileUtil::SplitStr(const std::string& text, const std::string& separator,
                                               const std::string& suffix) {
    std::vector<std::string> out = SplitStr(text, separator);
    for (std::string& piece : out) piece += suffix;
    return out;
}

// "a||b" split at "|" gives "a", "|", "|", "b", so joining the elements restores the text. An
// empty text gives no element at all, unlike SplitStr.
std::vector<std::string> QvoFileUtil::SplitStrRemainSpilt(const std::string& text,
                                                          const std::string& separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        out.push_back(text);
        return out;
    }
    size_t cut = 0;
    for (size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, cut)) {
        if (pos > cut) out.emplace_back(text, cut, pos - cut);
        out.push_back(separator);
        cut = pos + separator.size();
    }
    if (cut < text.size()) out.emplace_back(text, cut);
    return out;
}

// Each byte changes by an operation of the byte and its index i alone. Short texts are negated; longer ones
// are handled in two halves (complement plus i, then xor i minus i); the odd last byte stays. Only the low
// 8 bits of i matter, so the loops run on an 8-bit index over blocks of a fixed length, which compilers turn
// into vector code.
namespace {
constexpr size_t kScrambleBlock = 64;

// 0, 1, ..., 63: the index bytes of a block come from it as bytes, so no wide index arithmetic is needed.
struct IndexRamp {
    unsigned char bytes[kScrambleBlock];
    constexpr IndexRamp() : bytes() {
        for (size_t j = 0; j < kScrambleBlock; ++j) bytes[j] = static_cast<unsigned char>(j);
    }
};
constexpr IndexRamp kRamp;

template <class Step>
void ForEachIndexedByte(unsigned char* p, size_t from, size_t to, Step step) {
    size_t i = from;
    for (; i + kScrambleBlock <= to; i += kScrambleBlock) {
        unsigned char* block = p + i;
        // Blocks start at `from`, which need not be a multiple of 64, so the sum may pass 255
        // within a block: i = 200 and j = 60 give 260, cut to 4, the low byte of index 260.
        const unsigned char first = static_cast<unsigned char>(i);
        for (size_t j = 0; j < kScrambleBlock; ++j)
            block[j] = step(block[j], static_cast<unsigned char>(first + kRamp.bytes[j]));
    }
    // The rest, shorter than a block, follows the same rule byte by byte; the result does not
    // depend on where blocks end.
    for (; i < to; ++i) p[i] = step(p[i], static_cast<unsigned char>(i));
}
}  // namespace

void QvoFileUtil::Encryption(std::string& text) {
    const size_t n = text.size();
    unsigned char* p = reinterpret_cast<unsigned char*>(&text[0]);
    if (n < kScrambleMinLength) {
        // Negation modulo 256 undoes itself (0x41 becomes 0xBF and then 0x41 again), so Decryption
        // runs the same loop.
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(0u - p[i]);
        return;
    }
    const size_t h = n / 2;
    // At index 2, 0x41 becomes 0xBE by the complement and 0xC0 after adding 2.
    ForEachIndexedByte(p, 0, h, [](unsigned char b, unsigned char i) {
        return static_cast<unsigned char>(static_cast<unsigned char>(~b) + i);
    });
    // At index 9, 0x41 becomes 0x48 by the xor and 0x3F after taking 9 away. Ending at 2 * h is
    // what leaves an odd last byte alone.
    ForEachIndexedByte(p, h, 2 * h, [](unsigned char b, unsigned char i) {
        return static_cast<unsigned char>((b ^ i) - i);
    });
}

void QvoFileUtil::Decryption(std::string& text) {
    const size_t n = text.size();
    unsigned char* p = reinterpret_cast<unsigned char*>(&text[0]);
    if (n < kScrambleMinLength) {
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(0u - p[i]);
        return;
    }
    const size_t h = n / 2;
    // The complement of b is 255 - b, so solving for the old byte gives i - b - 1 modulo 256: 2 -
    // 0xC0 - 1 is 0x41 again. The split at n / 2 must match Encryption's.
    ForEachIndexedByte(
        p, 0, h, [](unsigned char b, unsigned char i) { return static_cast<unsigned char>(i - b - 1); });
    // The steps in reverse order, add before xor: 0x3F + 9 is 0x48, and xor 9 gives 0x41.
    ForEachIndexedByte(p, h, 2 * h, [](unsigned char b, unsigned char i) {
        return static_cast<unsigned char>((b + i) ^ i);
    });
}

// The last piece is checked but not created: "maps/new/x.txt" makes maps and maps/new.
bool QvoFileUtil::createDirBelow(const std::string& root, const std::string& relative) {
    std::string leaf;
    const int dir = OpenFolderBelow(root, relative, true, leaf);
    if (dir < 0) return false;
    ::close(dir);
    return true;
}

bool QvoFileUtil::isLinkFreeBelow(const std::string& root, const std::string& relative) {
    const std::string base = root.empty() ? std::string("./") : root;
    // Tests growing prefixes, for "a/b/c" first "a", then "a/b", then the whole. lstat leaves only
    // the last piece unfollowed, so each test relies on the shorter ones having passed.
    for (size_t end = relative.find('/');; end = relative.find('/', end + 1)) {
        struct stat st {};
        const std::string path = base + relative.substr(0, end);
        if (::lstat(path.c_str(), &st) != 0) return true;  // the rest is still to be made
        if (S_ISLNK(st.st_mode)) return false;
        if (end == std::string::npos) return true;
    }
}

// Missing folders are made only when the flags hold O_CREAT, so opening for reading leaves no
// folders behind. The returned descriptor belongs to the caller and stays valid after the folder's
// is closed.
int QvoFileUtil::openFileBelow(const std::string& root, const std::string& relative, int flags) {
    std::string leaf;
    const int dir = OpenFolderBelow(root, relative, (flags & O_CREAT) != 0, leaf);
    if (dir < 0) return -1;
    const int fd = ::openat(dir, leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    ::close(dir);
    return fd;
}

bool QvoFileUtil::saveFileBelow(const std::string& root, const std::string& relative,
                                const std::string& bytes) {
    // Never written in place: a hard link planted at the name would carry the bytes out of the folder.
    // A symbolic link there is refused, as everywhere below the root.
    if (!isLinkFreeBelow(root, relative)) return false;
    // replaceFileBelow alone would put the new file in place of a link at the last name; the check
    // above is what turns that case into a refusal.
    return replaceFileBelow(root, relative, bytes);
}

bool QvoFileUtil::replaceFileBelow(const std::string& root, const std::string& relative,
                                   const std::string& bytes) {
    std::string leaf;
    const int dir = OpenFolderBelow(root, relative, true, leaf);
    if (dir < 0) return false;
    // The new file lies in the target's own folder, so the rename stays within one file system and
    // readers find either the old content or the whole new one.
    const std::string fresh = leaf + kNewFileSuffix;
    // A file left at the fresh name goes first (a hard link there would take the bytes out); a symbolic
    // link there refuses the write. The file written is always a new one of our own.
    struct stat left {};
    if (::fstatat(dir, fresh.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(left.st_mode)) {
            ::close(dir);
            return false;
        }
        ::unlinkat(dir, fresh.c_str(), 0);
    }
    const int fd =
        ::openat(dir, fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    // The bytes are synced before the rename, so the final name is not moved to content that may
    // still be unwritten.
    bool ok = fd >= 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands left of the &&, so the descriptor is closed even when an earlier step failed.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::renameat(dir, fresh.c_str(), dir, leaf.c_str()) == 0;  // replaces a link, never follows one
    // Without a descriptor the file at the fresh name was not created here, and it is left alone.
    if (!ok && fd >= 0) ::unlinkat(dir, fresh.c_str(), 0);
    ::close(dir);
    return ok;
}

bool QvoFileUtil::renameBelow(const std::string& root, const std::string& from, const std::string& to) {
    std::string fromLeaf, toLeaf;
    const int fromDir = OpenFolderBelow(root, from, false, fromLeaf);
    // The source folder is opened first, so a missing source creates no folders for the target.
    const int toDir = fromDir < 0 ? -1 : OpenFolderBelow(root, to, true, toLeaf);
    const bool ok = toDir >= 0 && ::renameat(fromDir, fromLeaf.c_str(), toDir, toLeaf.c_str()) == 0;
    if (fromDir >= 0) ::close(fromDir);
    if (toDir >= 0) ::close(toDir);
    return ok;
}

bool QvoFileUtil::deleteFileBelow(const std::string& root, const std::string& relative) {
    std::string leaf;
    const int dir = OpenFolderBelow(root, relative, false, leaf);
    if (dir < 0) return false;
    // Without AT_REMOVEDIR a folder at the name is not removed and the answer is false.
    const bool ok = ::unlinkat(dir, leaf.c_str(), 0) == 0;  // a link itself goes, not what it names
    ::close(dir);
    return ok;
}

// Whole-file I/O, folder helpers, string splitting and the data-file scrambling routine.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Texts shorter than this are scrambled by byte negation only; every data file is written and read with it.
constexpr size_t kScrambleMinLength = 16;

class QvoFileUtil {
public:
    // Files and folders. A failed open answers false (or null, or -1) and leaves outputs untouched.
    static bool isDirOrFileExisted(const std::string& path);
    static bool isFileExist(const std::string& path);  // a regular file
    // Creates the folders of the path's folder part after its first `start` bytes (which already exist).
    static bool createDir(const std::string& path, size_t start);
    static void deleteDir(const std::string& path);  // the folder and everything below it
    static bool deleteFile(const std::string& path);
    static bool changeFileName(const std::string& oldPath, const std::string& newPath);

    static bool loadFile(const std::string& path, std::string& out);
    static bool loadFile(FILE* file, const std::string& name, std::string& out);  // file stays open
    // The length bytes at offset; false with out empty when the file is shorter.
    static bool loadFileByLengthAndOffset(const std::string& path, std::string& out, size_t length,
                                          size_t offset);
    static FILE* openFile(const std::string& path);  // "rb+" when it exists, otherwise "wb+"

    static bool saveFile(const std::string& path, const std::string& text);  // the file's whole content
    static bool saveFile(const std::string& path, const unsigned char* bytes, size_t length);
    static bool saveFile(const std::string& path, const std::string& text, long offset);  // not shortened
    static bool saveFile(FILE* file, const std::string& name, const unsigned char* bytes, size_t length);
    static bool saveFile(FILE* file, const std::string& name, const std::string& text);
    static bool saveFile(FILE* file, const std::string& name, const std::string& text, long offset);
    static bool appendFile(const std::string& path, const std::string& text);
    static bool CreateFileWithLength(const std::string& path, size_t length);  // length zero bytes
    static int GetFileLength(const std::string& path);                         // -1 when it cannot open

    // Writes of names that come from outside, below a folder the game trusts (`root`, ending in '/'): every
    // piece of `relative` after the root is opened without following symbolic links, so a link anywhere on
    // the way refuses the write; empty, "." and ".." pieces are refused too, and missing folders are made.
    static bool createDirBelow(const std::string& root, const std::string& relative);           // its folders
    static int openFileBelow(const std::string& root, const std::string& relative, int flags);  // or -1
    // Written beside and renamed over, as replaceFileBelow.
    static bool saveFileBelow(const std::string& root, const std::string& relative, const std::string& bytes);
    // The whole content replaced at once: written beside as relative + kNewFileSuffix, synced, renamed over.
    static bool replaceFileBelow(const std::string& root, const std::string& relative,
                                 const std::string& bytes);
    static bool renameBelow(const std::string& root, const std::string& from, const std::string& to);
    static bool deleteFileBelow(const std::string& root, const std::string& relative);
    // True when no piece of `relative` that exists below root is a symbolic link (missing ones are free).
    static bool isLinkFreeBelow(const std::string& root, const std::string& relative);
    static constexpr const char* kNewFileSuffix = ".new";
    static constexpr size_t kMaxNameBytes = 255;  // the longest file name a folder holds

    // Paths.
    static bool parseFilename(const std::string& path, std::string& out);  // the part after the separator
    static bool isWinAbsoluteDir(const std::string& path);                 // first ':' at index 1
    static bool toWinAbsoluteDir(std::string& path);
    static bool toWinAbsoluteDir(std::string& path, const char* separator);
    static bool toWinAbsoluteDir(std::string& path, bool flag);
    static std::string getWinDiskString();

    // Strings.
    static size_t StrErase(std::string& text, const std::string& pattern);
    static std::string ReStrErase(std::string text, const std::string& pattern);
    // Removes the first character of every occurrence of the pattern (every such character for one-char
    // patterns).
    static void EraseStr(std::string& text, const std::string& pattern);
    // Pieces in order, empty ones kept; the rest after the last separator is always the final piece.
    static std::vector<std::string> SplitStr(const std::string& text, const std::string& separator);
    static void SplitStr(std::vector<std::string>& out, const std::string& text,
                         const std::string& separator);
    static void SplitStr(std::vector<int>& out, const std::string& text, const std::string& separator);
    static std::vector<std::string> SplitStr(const std::string& text, const std::string& separator,
                                             const std::string& suffix);
    // The pieces (non-empty ones only) with the separators kept as elements of their own.
    static std::vector<std::string> SplitStrRemainSpilt(const std::string& text,
                                                        const std::string& separator);

    // The scrambling routine: keyless, keeps the length, Decryption undoes Encryption for every length.
    static void Encryption(std::string& text);
    static void Decryption(std::string& text);
};

// Leading decimal integer of a text (0 when it has none), clamped to the int range.
int LeadingInt(const char* text);

/*
 * Small text helpers and a 32-bit millisecond clock, with no state of their own. The erase and
 * replace functions edit the caller's text in place, and their Re forms run the same code on a
 * copy and return it. SaveTestFile joins a time text and the given line, and hands the result to
 * the file helpers.
 */
#include "StringUtil.h"

#include <cstdint>
#include <cstdio>

#include "CCGameConfig.h"
#include "QvoFileUtil.h"
#include "QvoTimeUtil.h"

std::string Itos(int value) {
    // The longest value, "-2147483648", takes 11 characters and a terminator.
    char buf[16];
    snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

int millisecondNow() {
    int64_t sec = 0, usec = 0;
    clock_seam::Wall(&sec, &usec);
    // Unsigned arithmetic makes the wrap well defined: 1700000000 seconds become 3487918080 modulo
    // 2^32, returned as -807049216.
    const uint32_t ms = static_cast<uint32_t>(sec) * 1000u + static_cast<uint32_t>(usec / 1000);
    return static_cast<int>(static_cast<int32_t>(ms));
}

// From 2147483647 to -2147483648 is 1 millisecond, as the unsigned difference crosses the wrap.
// The sign is right for gaps below 2^31 milliseconds, about 24 days.
int MillisecondsBetween(int earlier, int later) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

std::string Utf8Prefix(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte left out. For the bytes 61 C3 A9 and a limit of 2, A9 is a
    // continuation byte, so the cut moves back to 1 and leaves "a".
    size_t end = maxBytes;
    // Back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

size_t StrErase(std::string& text, const std::string& pattern) {
    // An empty pattern is found at every position, so the loop would never end.
    if (pattern.empty()) return std::string::npos;
    size_t pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos) text.erase(pos, pattern.size());
    return pos;
}

std::string ReStrErase(std::string text, const std::string& pattern) {
    StrErase(text, pattern);
    return text;
}

size_t StrReplace(std::string& text, const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) return std::string::npos;
    size_t pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        // Steps past the inserted text; otherwise replacing "a" with "aa" would go on forever.
        pos += replacement.size();
    }
    return pos;
}

std::string ReStrReplace(std::string text, const std::string& pattern, const std::string& replacement) {
    StrReplace(text, pattern, replacement);
    return text;
}

// Pieces are added after what the vector already holds. "a,,b," gives "a", "", "b" and "", or just
// "a" and "b" when empty pieces are skipped.
void SplitString(const std::string& text, std::vector<std::string>& out, char separator, bool skipEmpty) {
    size_t cut = 0;
    for (size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, cut)) {
        std::string piece = text.substr(cut, pos - cut);
        if (!skipEmpty || !piece.empty()) out.push_back(std::move(piece));
        cut = pos + 1;
    }
    // After a trailing separator the cut equals the text's length, which substr accepts and
    // answers with an empty piece.
    std::string last = text.substr(cut);
    if (!skipEmpty || !last.empty()) out.push_back(std::move(last));
}

std::vector<std::string> SplitString(const std::string& text, char separator, bool skipEmpty) {
    std::vector<std::string> out;
    SplitString(text, out, separator, skipEmpty);
    return out;
}

void SaveTestFile(const std::string& text) {
    // Before the writable folder is known the line is dropped: it must never land in the current folder.
    const std::string& folder = CCGameConfig::Shared().GetWriteDir();
    if (folder.empty()) return;
    const std::string line = QvoTimeUtil::generateTimeString() + ": " + text + "\r\n";
    const std::string path = folder + "test.txt";
    if (QvoFileUtil::isFileExist(path))
        QvoFileUtil::appendFile(path, line);
    else
        QvoFileUtil::saveFile(path, line);
}

// Integer text, substring removal and replacement, splitting, wall-clock milliseconds, the debug line file.
#pragma once
#include <string>
#include <vector>

std::string Itos(int value);
// Wall-clock milliseconds kept to 32 bits (it wraps): only differences of two values mean anything, and they
// must be taken with MillisecondsBetween.
int millisecondNow();
int MillisecondsBetween(int earlier, int later);

size_t StrErase(std::string& text, const std::string& pattern);  // every occurrence, searching again in place
std::string ReStrErase(std::string text, const std::string& pattern);
size_t StrReplace(std::string& text, const std::string& pattern, const std::string& replacement);
std::string ReStrReplace(std::string text, const std::string& pattern, const std::string& replacement);

// The longest start of a UTF-8 text that fits in maxBytes without cutting a character.
std::string Utf8Prefix(const std::string& text, size_t maxBytes);

std::vector<std::string> SplitString(const std::string& text, char separator, bool skipEmpty);
void SplitString(const std::string& text, std::vector<std::string>& out, char separator, bool skipEmpty);

void SaveTestFile(
    const std::string& text);  // one time-stamped line appended to "test.txt" in the writable folder

/*
 * Cuts text into pieces by hopping between separator runs. For ",a,,b" split at ",", start goes
 * from 1 to 4 and the pieces are "a" and "b".
 */
#include "korvath/base/core/StrSplit.h"

namespace korvath {

void strSplit(const std::string& text, const std::string& separators, std::vector<std::string>& pieces) {
    size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
}

}  // namespace korvath

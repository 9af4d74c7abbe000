// Checks of a symbol file in its JSON form, shared by the data kit and the binary symbol writer: the game's
// own symbol reader takes it, and what that reader passes over without a word is refused too (a count that
// its numbered members do not match, a placed symbol that no file defines).
#pragma once
#include <json/value.h>

#include <set>
#include <string>

namespace datakit {

// The reason the text is refused ("" when it is sound). `line` is the line of a syntax fault, else 0.
// `known` names the symbols of other files that this one may place; its own always count.
std::string CheckSymbolText(const std::string& text, const std::set<std::string>& known, int& line);

// Parses JSON text strictly (comments allowed); false with the reason and the line of the fault.
bool ParseJson(const std::string& text, Json::Value& out, std::string& reason, int& line);

}  // namespace datakit

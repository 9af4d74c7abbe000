/*
 * Returns the first fault found as text, with an empty string meaning the file passed.
 * CheckSymbolText parses the text, gives the same text to the game's reader, and only then has a
 * Checker walk the parsed tree from symbols through layers and key frames to elements. Each level
 * has its count matched against its numbered members before they are dereferenced, so that order
 * must stay. Only ParseJson sets a line number; faults found later are located by symbol, layer,
 * key frame and element instead.
 */
#include "SymbolCheck.h"

#include <json/reader.h>

#include <cstdio>
#include <memory>

#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieclipInitFromJson.h"

namespace datakit {
namespace {

// Null stands both for a missing key and for an owner that is no object. The type test comes first
// because jsoncpp's find raises an error on an array, string or number.
const Json::Value* Member(const Json::Value& object, const std::string& key) {
    if (!object.isObject()) return nullptr;
    const std::string k = korvath::QzMovieClipInfoLib::getKeyBySmallKey(key);
    return object.find(k.data(), k.data() + k.size());
}

// A missing or quoted number counts as 0, so "elementNum": "3" beside three elements is reported
// as a mismatch.
int Count(const Json::Value& object, const char* key) {
    const Json::Value* v = Member(object, key);
    return v && v->isNumeric() ? v->asInt() : 0;
}

// Element types that place another symbol by its library name.
bool PlacesSymbol(int type) {
    namespace t = korvath::element_type;
    return type == t::kMovieClip || type == t::kMovieClipAlt || type == t::kStaticSymbol ||
           type == t::kSymbol7 || type == t::kSymbol8;
}

// The members "0" to "count - 1" of the numbered dictionary, and no others; the reader skips a missing one.
std::string NumberedFault(const Json::Value& owner, const char* countKey, const char* dictKey,
                          const std::string& where) {
    const int count = Count(owner, countKey);
    const Json::Value* dict = Member(owner, dictKey);
    const unsigned held = dict && dict->isObject() ? dict->size() : 0;
    const std::string said =
        where + ": \"" + countKey + "\" is " + std::to_string(count) + " but \"" + dictKey;
    // Equal sizes rule out extra members, and the loop then rules out gaps: a count of 3 with
    // members "0", "1" and "3" passes here but fails on "2". A count of -1 becomes a huge unsigned
    // value and is refused here. A null dictionary gets past only with count 0, when the loop
    // never dereferences it.
    if (held != static_cast<unsigned>(count)) return said + "\" holds " + std::to_string(held);
    for (int i = 0; i < count; ++i)
        if (!Member(*dict, std::to_string(i))) return said + "\" has no member \"" + std::to_string(i) + "\"";
    return "";
}

// Holds references only, so the parsed tree and the set of known names must outlive it.
class Checker {
public:
    Checker(const Json::Value& items, const std::set<std::string>& known) : m_items(items), m_known(known) {}

    std::string KeyFrame(const Json::Value& k, const std::string& where) {
        std::string fault = NumberedFault(k, "elementNum", "elementDict", where);
        if (!fault.empty()) return fault;
        const Json::Value* elements = Member(k, "elementDict");
        // The dictionary may be absent when the count is 0, hence the null test; the check above
        // guarantees that each numbered member exists.
        for (int i = 0; elements && i < Count(k, "elementNum"); ++i) {
            const Json::Value& e = *Member(*elements, std::to_string(i));
            const Json::Value* lib = Member(e, "libName");
            const std::string name = lib && lib->isString() ? lib->asString() : "";
            // Symbol names are looked up exactly as written, without the key translation that
            // Member applies.
            if (PlacesSymbol(Count(e, "type")) && !m_items.isMember(name) && !m_known.count(name))
                return where + ", element " + std::to_string(i) + ": \"libName\" \"" + name +
                       "\" names no symbol";
        }
        return "";
    }

    std::string Symbol(const std::string& name, const Json::Value& s) {
        const std::string where = "symbol " + name;
        // Without layers the symbol itself is read as one key frame, with its elements directly on
        // it.
        if (Count(s, "layerCount") == 0) return KeyFrame(s, where);
        std::string fault = NumberedFault(s, "layerCount", "layerDict", where);
        if (!fault.empty()) return fault;
        const Json::Value& layers = *Member(s, "layerDict");
        for (int l = 0; l < Count(s, "layerCount"); ++l) {
            const Json::Value& layer = *Member(layers, std::to_string(l));
            const std::string inLayer = where + ", layer " + std::to_string(l);
            fault = NumberedFault(layer, "keyFrameCount", "keyFrameDict", inLayer);
            if (!fault.empty()) return fault;
            const Json::Value* keyFrames = Member(layer, "keyFrameDict");
            for (int k = 0; keyFrames && k < Count(layer, "keyFrameCount"); ++k) {
                fault = KeyFrame(*Member(*keyFrames, std::to_string(k)),
                                 inLayer + ", key frame " + std::to_string(k));
                if (!fault.empty()) return fault;
            }
        }
        return "";
    }

private:
    const Json::Value& m_items;
    const std::set<std::string>& m_known;
};

}  // namespace

bool ParseJson(const std::string& text, Json::Value& out, std::string& reason, int& line) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["failIfExtra"] = true;
    // Without this a repeated key would silently replace the earlier one, and the counts would be
    // checked against what is left.
    builder["rejectDupKeys"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    line = 0;
    if (reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return true;
    const size_t at = errors.find("Line ");
    if (at != std::string::npos) std::sscanf(errors.c_str() + at, "Line %d", &line);
    // The first message without jsoncpp's place prefix and line breaks.
    const size_t colon = errors.find('\n');
    reason = colon == std::string::npos ? errors : errors.substr(colon + 1);
    while (!reason.empty() && (reason[0] == ' ' || reason[0] == '\n')) reason.erase(0, 1);
    const size_t end = reason.find('\n');
    if (end != std::string::npos) reason.erase(end);
    if (reason.empty()) reason = "not JSON";
    return false;
}

std::string CheckSymbolText(const std::string& text, const std::set<std::string>& known, int& line) {
    Json::Value root;
    std::string reason;
    if (!ParseJson(text, root, reason, line)) return "not JSON: " + reason;
    const Json::Value* items = Member(root, "libItemDict");
    if (!root.isObject() || !items || !items->isObject())
        return "not a symbol file: it needs a \"libItemDict\" object of symbols";
    // The reader needs a library to fill; this one is dropped on return, so checking leaves no
    // symbols behind.
    korvath::QzMovieClipInfoLib scratch(true);
    if (!korvath::QzMovieclipInitFromJson::acceptOneBuffer(text.data(), text.size(), "check", &scratch))
        return korvath::QzMovieclipInitFromJson::lastError();
    Checker checker(*items, known);
    // jsoncpp iterates members in key order, so the fault returned is the first by symbol name,
    // not by position in the file.
    for (auto it = items->begin(); it != items->end(); ++it) {
        reason = checker.Symbol(it.name(), *it);
        if (!reason.empty()) return reason;
    }
    return "";
}

}  // namespace datakit

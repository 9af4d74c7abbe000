/*
 * Turns XML property lists into a tree of typed values and reads them back with forgiving
 * conversions. Loading fetches the text, parsing finds the top element, and a recursive reader
 * builds the tree from it. Lookups that fail return references to shared empty constants, so
 * callers can chain them without checking each level. Copies of an array or dictionary value share
 * one container.
 */
#include "engine/Plist.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "engine/FileUtils.h"

namespace engine {

namespace {
// Returned by reference from failed lookups, so these must outlive the calls; a local would
// dangle.
const PlistValue kNull;
const PlistValue::Array kEmptyArray;
const PlistValue::Dict kEmptyDict;

PlistValue ReadNode(const pugi::xml_node& node, int depth) {
    const std::string name = node.name();
    // Bounds the recursion so that deeply nested input cannot exhaust the stack; anything deeper
    // becomes null.
    if (depth > 64) return PlistValue();
    if (name == "dict") {
        PlistValue::Dict dict;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Skips whatever stands where a key is expected, including a value with no key before
            // it.
            if (std::string(child.name()) != "key") continue;
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            // A key at the end with no value is dropped.
            if (!value) break;
            // The next element after a key is its value whatever its name, and a repeated key
            // replaces the earlier entry.
            dict[child.text().get()] = ReadNode(value, depth + 1);
            // Moves past the value so that the loop continues with the following key.
            child = value;
        }
        return PlistValue::MakeDict(std::move(dict));
    }
    if (name == "array") {
        PlistValue::Array array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) array.push_back(ReadNode(child, depth + 1));
        return PlistValue::MakeArray(std::move(array));
    }
    // Data and dates stay as their raw text; nothing is decoded.
    if (name == "string" || name == "data" || name == "date")
        return PlistValue::MakeString(node.text().get());
    // Text that is not a number gives 0, and values out of range stop at the limits of long long.
    if (name == "integer") return PlistValue::MakeInteger(std::strtoll(node.text().get(), nullptr, 10));
    if (name == "real") return PlistValue::MakeReal(std::strtod(node.text().get(), nullptr));
    if (name == "true") return PlistValue::MakeBool(true);
    if (name == "false") return PlistValue::MakeBool(false);
    // An unknown element becomes null, but still takes its place in an array, so later indexes
    // match the file.
    return PlistValue();
}
}  // namespace

PlistValue PlistValue::MakeString(std::string s) {
    PlistValue v;
    v.m_type = Type::String;
    v.m_string = std::move(s);
    return v;
}
PlistValue PlistValue::MakeInteger(long long i) {
    PlistValue v;
    v.m_type = Type::Integer;
    v.m_int = i;
    return v;
}
PlistValue PlistValue::MakeReal(double d) {
    PlistValue v;
    v.m_type = Type::Real;
    v.m_real = d;
    return v;
}
PlistValue PlistValue::MakeBool(bool b) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}
PlistValue PlistValue::MakeArray(Array a) {
    PlistValue v;
    v.m_type = Type::Array;
    // Held through a shared pointer, so copying the value copies no elements.
    v.m_array = std::make_shared<Array>(std::move(a));
    return v;
}
PlistValue PlistValue::MakeDict(Dict d) {
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_dict = std::make_shared<Dict>(std::move(d));
    return v;
}

std::string PlistValue::asString() const {
    switch (m_type) {
        case Type::String:
            return m_string;
        case Type::Integer:
            return std::to_string(m_int);
        case Type::Real:
            // Gives six decimals, so 0.5 becomes "0.500000".
            return std::to_string(m_real);
        case Type::Bool:
            return m_bool ? "true" : "false";
        default:
            return "";
    }
}

long long PlistValue::asInt() const {
    switch (m_type) {
        case Type::String:
            // Reads the leading digits and ignores the rest: "12px" gives 12 and "px" gives 0.
            return std::strtoll(m_string.c_str(), nullptr, 10);
        case Type::Integer:
            return m_int;
        case Type::Real:
            // Cuts towards zero, so -2.7 gives -2.
            return static_cast<long long>(m_real);
        case Type::Bool:
            return m_bool ? 1 : 0;
        default:
            return 0;
    }
}

double PlistValue::asDouble() const {
    switch (m_type) {
        case Type::String:
            // Accepts exponents as well as "nan" and "inf", so callers needing finite numbers must
            // check.
            return std::strtod(m_string.c_str(), nullptr);
        case Type::Integer:
            return static_cast<double>(m_int);
        case Type::Real:
            return m_real;
        case Type::Bool:
            return m_bool ? 1 : 0;
        default:
            return 0;
    }
}

bool PlistValue::asBool() const {
    // Text is matched exactly: "TRUE", "yes" and "2" are all false, although the integer 2 is
    // true.
    if (m_type == Type::String) return m_string == "true" || m_string == "1";
    // Goes through the integer conversion, so a real of 0.5 is false.
    return asInt() != 0;
}

const PlistValue::Array& PlistValue::asArray() const {
    return m_type == Type::Array ? *m_array : kEmptyArray;
}
const PlistValue::Dict& PlistValue::asDict() const {
    return m_type == Type::Dict ? *m_dict : kEmptyDict;
}

// The reference points into the shared dictionary and lasts only while some value still holds it.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (m_type != Type::Dict) return kNull;
    auto it = m_dict->find(key);
    return it == m_dict->end() ? kNull : it->second;
}

bool PlistValue::has(const std::string& key) const {
    return m_type == Type::Dict && m_dict->count(key) > 0;
}

bool ParsePlist(const std::string& xml, PlistValue& out) {
    // Cleared first so that a failed parse does not leave old contents behind.
    out = PlistValue();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node root = doc.child("plist");
    // The outer plist element is optional; without it the first element of the document is taken
    // as the value.
    pugi::xml_node top = root ? root.first_child() : doc.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) return false;
    out = ReadNode(top, 0);
    // An empty dictionary counts as success, but an unrecognised top element does not.
    return !out.isNull();
}

bool LoadPlistFile(const std::string& name, PlistValue& out) {
    std::string text;
    if (!FileUtils::getInstance().getFileData(name, text)) {
        out = PlistValue();
        return false;
    }
    return ParsePlist(text, out);
}

}  // namespace engine

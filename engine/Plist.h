// Property-list values and the XML property-list reader (atlases, particle settings).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Bool, Array, Dict };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue MakeString(std::string s);
    static PlistValue MakeInteger(long long v);
    static PlistValue MakeReal(double v);
    static PlistValue MakeBool(bool v);
    static PlistValue MakeArray(Array a);
    static PlistValue MakeDict(Dict d);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }
    // Conversions are lenient: numbers from strings and back; the wrong kind gives a neutral value.
    std::string asString() const;
    long long asInt() const;
    double asDouble() const;
    bool asBool() const;
    const Array& asArray() const;
    const Dict& asDict() const;
    // Member of a dictionary; a missing member or a non-dictionary gives a null value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    Type m_type = Type::None;
    std::string m_string;
    long long m_int = 0;
    double m_real = 0;
    bool m_bool = false;
    std::shared_ptr<Array> m_array;
    std::shared_ptr<Dict> m_dict;
};

// Parses an XML property list held in memory; false (and a null value) when it is not one.
bool ParsePlist(const std::string& xml, PlistValue& out);
// Reads a property-list file found along the search paths.
bool LoadPlistFile(const std::string& name, PlistValue& out);

}  // namespace engine

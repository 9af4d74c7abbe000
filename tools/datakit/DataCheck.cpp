#include "DataCheck.h"

#include <json/value.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "DataKit.h"
#include "SymbolCheck.h"
#include "engine/Plist.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsv.h"
#include "foundation/ZqCsvLine.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CResourceDirTable.h"

namespace datakit {
namespace {

const char kKeyColumn[] = "ID";
const char kTableExtension[] = ".csv";
const char kLanguageLocal[] = "LanguageLocal.csv";
const char kResourceDir[] = "Table/ResourceDir.csv";
const char kWaveFolder[] = "Wave/";
const char kFrameIndex[] = "asset.json";
const char kGroupKey[] = "group";
const char kJsonExtension[] = ".json";
const char kIndexExtension[] = ".index";
constexpr size_t kMaxFaultsPerFile = 20;  // a file of random bytes says enough with the first ones

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// Why a cell read as a number is not one ("" when it is, or when it is empty: an empty cell reads 0).
std::string NumberFault(std::string_view cell, bool whole) {
    const std::string text = Trimmed(cell);
    if (text.empty()) return "";
    errno = 0;
    char* end = nullptr;
    if (whole) {
        const long v = std::strtol(text.c_str(), &end, 10);
        if (*end) return "not a whole number";
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return "out of the integer range";
        return "";
    }
    const double v = std::strtod(text.c_str(), &end);
    if (*end || std::isnan(v)) return "not a number";
    if (!std::isfinite(v)) return "out of the number range";
    return "";
}

// Records what the row class reads while it builds the rows of one table.
class RowWatch : public ZqCsvReadWatch {
public:
    RowWatch() { s_active = this; }
    ~RowWatch() override { s_active = nullptr; }
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

    void OnColumn(std::string_view name, bool inTitleRow) override {
        m_column.assign(name);
        // An empty name reads the first column by design (a level kept in the ID).
        if (!inTitleRow && !name.empty() && m_missingSeen.insert(m_column).second)
            m_missing.push_back(m_column);
    }
    void OnNumber(std::string_view text, bool whole) override {
        const std::string fault = NumberFault(text, whole);
        if (!fault.empty())
            m_bad.push_back(
                Bad{m_line, "column \"" + m_column + "\" holds \"" + std::string(text) + "\", " + fault});
    }

    struct Bad {
        int line;
        std::string reason;
    };
    int m_line = 0;
    std::vector<std::string> m_missing;  // columns the rows read that the title row lacks, in reading order
    std::vector<Bad> m_bad;

private:
    std::string m_column;
    std::set<std::string> m_missingSeen;
};

class Faults {
public:
    void Add(const std::string& file, int line, const std::string& reason) {
        size_t& count = m_perFile[file];
        if (++count > kMaxFaultsPerFile) return;
        m_all.push_back(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason);
    }
    std::vector<std::string> Take() {
        for (const auto& kv : m_perFile)
            if (kv.second > kMaxFaultsPerFile)
                m_all.push_back(kv.first + ": " + std::to_string(kv.second - kMaxFaultsPerFile) +
                                " more faults");
        return std::move(m_all);
    }

private:
    std::vector<std::string> m_all;
    std::map<std::string, size_t> m_perFile;
};

// The first line of the text that breaks the quoting rules (1-based), 0 when none does by itself.
int BrokenLine(const std::string& text) {
    size_t start = 0;
    for (int number = 1; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        QvoFileUtil::EraseStr(line, "\r");
        ZqCsv csv;
        if (!csv.TransLineStrToCsvLine(line)) return number;
        start = end + 1;
    }
    return 0;
}

// Reads the plain table text as the game does, with the row class of the table, and records every fault:
// the text does not parse, has no title row, a row is shorter than the title row, an ID comes twice, a column
// the rows read is not in the title row, a cell read as a number is not one.
void CheckTable(const std::string& file, const std::string& plain, CResTable& table, Faults& faults) {
    if (plain.find_first_not_of(" \t\r\n,") == std::string::npos) {
        faults.Add(file, 0, "the table is empty");
        return;
    }
    std::string text = plain;
    QvoFileUtil::Encryption(text);  // the reader takes the shipped, scrambled form
    ZqCsv csv;
    if (!csv.LoadFile(file, &text)) {
        faults.Add(file, BrokenLine(plain), "a quoted cell is not closed or has text around its quotes");
        return;
    }
    const int title = csv.FindLineByStr(kKeyColumn);
    if (title < 0) {
        faults.Add(file, 0, "no title row (no cell reads \"ID\")");
        return;
    }
    csv.SetTitleLine(title);
    const ZqCsvLine& titles = csv[title];
    int titleCells = titles.Size();
    while (titleCells > 0 && titles[titleCells - 1].View().empty()) --titleCells;
    RowWatch watch;
    std::map<std::string, int> firstLine;
    for (int i = title + 1; i < csv.GetLineCount(); ++i) {
        const ZqCsvLine& line = csv[i];
        const std::string key = line[kKeyColumn].Str();
        if (key.empty()) continue;  // the game skips lines without an ID too
        const int number = i + 1;
        if (line.Size() < titleCells)
            faults.Add(file, number,
                       "the row has " + std::to_string(line.Size()) + " cells, the title row " +
                           std::to_string(titleCells));
        const auto seen = firstLine.emplace(key, number);
        if (!seen.second) {
            faults.Add(
                file, number,
                "the ID \"" + key + "\" is there already (line " + std::to_string(seen.first->second) + ")");
            continue;
        }
        watch.m_line = number;
        table.LoadLine(line, key);
    }
    for (const std::string& column : watch.m_missing)
        faults.Add(file, title + 1, "the title row has no column \"" + column + "\", which the rows read");
    for (const RowWatch::Bad& bad : watch.m_bad) faults.Add(file, bad.line, bad.reason);
}

bool ReadPlain(const std::string& path, std::string& out) {
    return QvoFileUtil::loadFile(path, out);
}

// Every entry but "group" is [width, height, atlas, texture]; "group" is a list of folder texts.
void CheckFrameIndex(const std::string& src, Faults& faults) {
    std::string text;
    if (!ReadPlain(src + kFrameIndex, text)) return;  // none: the kit writes one from the atlases
    Json::Value root;
    std::string reason;
    int line = 0;
    if (!ParseJson(text, root, reason, line)) return faults.Add(kFrameIndex, line, "not JSON: " + reason);
    if (!root.isObject()) return faults.Add(kFrameIndex, 0, "the frame index is not a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it) {
        const Json::Value& v = *it;
        if (it.name() == kGroupKey) {
            bool texts = v.isArray();
            for (Json::ArrayIndex i = 0; texts && i < v.size(); ++i) texts = v[i].isString();
            if (!texts) faults.Add(kFrameIndex, 0, "\"group\" is not a list of folder texts");
            continue;
        }
        if (!v.isArray() || v.size() < 4 || !v[0u].isNumeric() || !v[1u].isNumeric() || !v[2u].isString() ||
            !v[3u].isString())
            faults.Add(kFrameIndex, 0,
                       "the frame \"" + it.name() + "\" is not [width, height, \"atlas\", \"texture\"]");
    }
}

// A symbol index or an atlas index: a property list whose every entry is a dictionary of text lists. Adds
// the symbol files the index names (key + ".json") and the symbols it lists to the sets.
void CheckIndex(const std::string& src, const std::string& rel, std::set<std::string>& symbolFiles,
                std::set<std::string>& symbols, Faults& faults) {
    std::string xml;
    engine::PlistValue root;
    if (!ReadPlain(src + rel, xml) || !engine::ParsePlist(xml, root) || !root.isDict())
        return faults.Add(rel, 0, "not a property list with a dictionary at its top");
    for (const auto& entry : root.asDict()) {
        if (!entry.second.isDict()) {
            faults.Add(rel, 0, "the entry \"" + entry.first + "\" is not a dictionary");
            continue;
        }
        for (const auto& list : entry.second.asDict()) {
            bool texts = list.second.isArray();
            if (texts)
                for (const auto& item : list.second.asArray())
                    texts = texts && item.type() == engine::PlistValue::Type::String;
            if (!texts) {
                faults.Add(rel, 0, "\"" + entry.first + "\" / \"" + list.first + "\" is not a list of texts");
                continue;
            }
            if (list.first == "libItems")
                for (const auto& item : list.second.asArray()) symbols.insert(item.asString());
        }
        if (entry.second.has("libItems")) symbolFiles.insert(entry.first + kJsonExtension);
    }
}

// Every JSON file but the frame index must parse; the symbol files (named by a symbol index, or holding a
// "libItemDict") must also be what the game's symbol reader takes.
void CheckJsonFiles(const std::string& src, const std::vector<std::string>& files,
                    const std::set<std::string>& symbolFiles, const std::set<std::string>& symbols,
                    Faults& faults) {
    for (const std::string& rel : files) {
        if (!EndsWith(rel, kJsonExtension) || rel == kFrameIndex) continue;
        std::string text;
        ReadPlain(src + rel, text);
        Json::Value root;
        std::string reason;
        int line = 0;
        if (!ParseJson(text, root, reason, line)) {
            faults.Add(rel, line, "not JSON: " + reason);
            continue;
        }
        if (!symbolFiles.count(rel) && !(root.isObject() && root.isMember("libItemDict"))) continue;
        reason = CheckSymbolText(text, symbols, line);
        if (!reason.empty()) faults.Add(rel, line, reason);
    }
}

}  // namespace

std::vector<std::string> CheckSource(const std::string& sourceDir) {
    Faults faults;
    const std::string src = !sourceDir.empty() && sourceDir.back() == '/' ? sourceDir : sourceDir + "/";
    std::vector<std::string> files;
    if (!ListFiles(src, files)) {
        faults.Add(sourceDir, 0, "cannot read the folder");
        return faults.Take();
    }
    // The data pack is keyed by file name: a table may lie in any folder but the waves'.
    std::map<std::string, std::string> tables;
    for (const std::string& rel : files)
        if (EndsWith(rel, kTableExtension) && rel.compare(0, sizeof kWaveFolder - 1, kWaveFolder) != 0)
            tables.emplace(BaseName(rel), rel);

    std::map<std::string, std::string> renamed;  // table base name to the file the resource directory names
    std::string text;
    if (ReadPlain(src + kResourceDir, text)) {
        CResourceDirTable directory;
        CheckTable(kResourceDir, text, directory, faults);
        for (const auto& kv : directory.GetStrData())
            renamed[kv.first] = static_cast<const CResourceDirTable*>(kv.second)->m_strFullName;
    }

    auto check = [&](const std::string& fileName, CResTable& table) {
        const auto found = tables.find(BaseName(fileName));
        if (found == tables.end() || !ReadPlain(src + found->second, text))
            return faults.Add(fileName, 0, "missing: the game loads this table at start");
        CheckTable(found->second, text, table, faults);
    };
    auto owner = std::make_unique<CGameTable>();
    check(kLanguageLocal, owner->m_LanguageLocal);
    for (const CGameTable::Entry& e : owner->Tables()) {
        const auto name = renamed.find(e.baseName);
        check(name != renamed.end() && !name->second.empty() ? name->second
                                                             : e.baseName + std::string(kTableExtension),
              e.table);
    }

    CheckFrameIndex(src, faults);
    std::set<std::string> symbolFiles, symbols;
    for (const std::string& rel : files)
        if (EndsWith(rel, kIndexExtension)) CheckIndex(src, rel, symbolFiles, symbols, faults);
    CheckJsonFiles(src, files, symbolFiles, symbols, faults);
    return faults.Take();
}

}  // namespace datakit

#include "CResTable.h"

#include "foundation/ZqCsv.h"
#include "engine/Log.h"

namespace {
const char kKeyColumn[] = "ID";
}

CResTable::~CResTable() {
    for (auto& entry : m_mapStrData) delete entry.second;
    m_mapStrData.clear();
}

bool CResTable::Load(const std::string& fileName, std::string* text) {
    m_strFileName = fileName;
    ZqCsv csv;
    if (!csv.LoadFile(fileName, text)) return false;
    const int title = csv.FindLineByStr(kKeyColumn);
    if (title < 0) return false;
    csv.SetTitleLine(title);
    for (int i = title + 1; i < csv.GetLineCount(); ++i) {
        const ZqCsvLine& line = csv[i];
        const std::string& key = line[kKeyColumn].Str();
        if (key.empty()) continue;
        const auto at = m_mapStrData.lower_bound(key);
        if (at != m_mapStrData.end() && at->first == key) {
            engine::log("--CResTable::Load: file[%s] duplicate ID[%s] dropped, the first row kept",
                        fileName.c_str(), key.c_str());
            continue;
        }
        m_itInsertHint = at;
        LoadLine(line, key);
    }
    m_itInsertHint = m_mapStrData.end();
    return true;
}

CResTable* CResTable::Find(const std::string& key) const {
    const auto it = m_mapStrData.find(key);
    return it == m_mapStrData.end() ? nullptr : it->second;
}

bool CResTable::AddRow(const std::string& key, CResTable* row) {
    // Any hint gives the right place; the one Load found for this key saves a second search.
    const size_t before = m_mapStrData.size();
    m_mapStrData.emplace_hint(m_itInsertHint, key, row);
    if (m_mapStrData.size() != before) return true;
    delete row;
    return false;
}

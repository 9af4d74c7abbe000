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
    // The lines are streamed: each row is built while its line's bytes are still at hand. A text that does
    // not parse streams nothing, so it adds no row, as before.
    ZqCsv csv;
    bool titled = false;
    int keyColumn = 0;
    const bool parsed = csv.StreamFile(fileName, text, [&](const ZqCsvLine& line) {
        if (!titled) {
            // The first line holding an "ID" cell is the title row.
            for (int c = 0; c < line.Size() && !titled; ++c) titled = line[c].View() == kKeyColumn;
            if (titled) {
                csv.SetTitle(line);
                keyColumn = csv.GetColumn(kKeyColumn);
            }
            return;
        }
        const std::string key = line[keyColumn].Str();
        if (key.empty()) return;
        const auto at = m_mapStrData.lower_bound(key);
        if (at != m_mapStrData.end() && at->first == key) {
            engine::log("--CResTable::Load: file[%s] duplicate ID[%s] dropped, the first row kept",
                        fileName.c_str(), key.c_str());
            return;
        }
        m_itInsertHint = at;
        LoadLine(line, key);
    });
    m_itInsertHint = m_mapStrData.end();
    return parsed && titled;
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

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
        if (m_mapStrData.count(key)) {
            engine::log("--CResTable::Load: file[%s] duplicate ID[%s] dropped, the first row kept",
                        fileName.c_str(), key.c_str());
            continue;
        }
        LoadLine(line, key);
    }
    return true;
}

CResTable* CResTable::Find(const std::string& key) const {
    const auto it = m_mapStrData.find(key);
    return it == m_mapStrData.end() ? nullptr : it->second;
}

bool CResTable::AddRow(const std::string& key, CResTable* row) {
    if (m_mapStrData.emplace(key, row).second) return true;
    delete row;
    return false;
}

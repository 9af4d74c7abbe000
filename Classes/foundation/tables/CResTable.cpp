#include "CResTable.h"

#include "foundation/ZqCsv.h"
#include "engine/Log.h"

namespace {
const char kKeyColumn[] = "ID";
}

CResTable::~CResTable() {
    if (!m_pStore) return;
    // Freed in the order they were made, so memory is walked forward and freed blocks join their neighbours,
    // instead of hopping through the key order.
    for (CResTable* row : m_pStore->added) delete row;
}

CResTable::Store& CResTable::OwnStore() {
    if (!m_pStore) m_pStore = std::make_unique<Store>();
    return *m_pStore;
}

const CResTable::RowMap& CResTable::GetStrData() const {
    static const RowMap none;
    return m_pStore ? m_pStore->rows : none;
}

const std::string& CResTable::GetFileName() const {
    static const std::string none;
    return m_pStore ? m_pStore->fileName : none;
}

bool CResTable::Load(const std::string& fileName, std::string* text) {
    Store& store = OwnStore();
    store.fileName = fileName;
    RowMap& rows = store.rows;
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
        const auto at = rows.lower_bound(key);
        if (at != rows.end() && at->first == key) {
            engine::log("--CResTable::Load: file[%s] duplicate ID[%s] dropped, the first row kept",
                        fileName.c_str(), key.c_str());
            return;
        }
        store.insertHint = at;
        LoadLine(line, key);
    });
    store.insertHint = rows.end();
    return parsed && titled;
}

CResTable* CResTable::Find(const std::string& key) const {
    if (!m_pStore) return nullptr;
    const auto it = m_pStore->rows.find(key);
    return it == m_pStore->rows.end() ? nullptr : it->second;
}

bool CResTable::AddRow(const std::string& key, CResTable* row) {
    Store& store = OwnStore();
    // Any hint gives the right place; the one Load found for this key saves a second search.
    const size_t before = store.rows.size();
    store.rows.emplace_hint(store.insertHint, key, row);
    if (store.rows.size() == before) {
        delete row;
        return false;
    }
    store.added.push_back(row);
    return true;
}

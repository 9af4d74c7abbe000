/*
 * Loads the global game tables behind a static local, so a failed load is also remembered and not
 * tried again, and lets a test add rows to a table.
 */
#include "support/SampleTables.h"

#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"

namespace testenv {

bool LoadSampleTablesOnce() {
    static const bool loaded = [] {
        engine::SetLogSink([](const std::string&) {});
        const bool ok =
            CGameTable::s_gameTable.LoadLanguageLocalTable() && CGameTable::s_gameTable.LoadFile();
        engine::SetLogSink(nullptr);
        return ok;
    }();
    return loaded;
}

bool AddTableRows(CResTable& table, const std::string& plain) {
    std::string text = plain;
    // The text is encrypted in place before Load, hence the copy.
    QvoFileUtil::Encryption(text);
    return table.Load(table.GetFileName().empty() ? "extra.csv" : table.GetFileName(), &text);
}

}  // namespace testenv

/*
 * Answers name lookups that miss the inline hint, and supplies the shared empty cell.
 */
#include "ZqCsvLine.h"

#include "ZqCsv.h"

const ZqCsvValue& ZqCsvLine::Empty() {
    static const ZqCsvValue empty;
    return empty;
}

const ZqCsvValue& ZqCsvLine::ByName(std::string_view name) const {
    if (ZqCsvReadWatch::s_active) ZqCsvReadWatch::s_active->OnColumn(name, m_pCsv && m_pCsv->HasColumn(name));
    // A default-built line has no cells, so 0 reads empty.
    return (*this)[m_pCsv ? m_pCsv->GetColumn(name) : 0];
}

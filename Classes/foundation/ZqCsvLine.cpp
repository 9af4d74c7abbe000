#include "ZqCsvLine.h"

#include "ZqCsv.h"

const ZqCsvValue& ZqCsvLine::Empty() {
    static const ZqCsvValue empty;
    return empty;
}

const ZqCsvValue& ZqCsvLine::operator[](std::string_view name) const {
    return (*this)[m_pCsv ? m_pCsv->GetColumn(name) : 0];
}

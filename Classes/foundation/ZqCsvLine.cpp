#include "ZqCsvLine.h"

#include "ZqCsv.h"

const ZqCsvValue& ZqCsvLine::Empty() {
    static const ZqCsvValue empty;
    return empty;
}

const ZqCsvValue& ZqCsvLine::operator[](int index) const {
    if (index < 0 || index >= Size()) return Empty();
    return m_values[static_cast<size_t>(index)];
}

const ZqCsvValue& ZqCsvLine::operator[](const std::string& name) const {
    return (*this)[m_pCsv ? m_pCsv->GetColumn(name) : 0];
}

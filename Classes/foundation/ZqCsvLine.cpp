#include "ZqCsvLine.h"

#include "ZqCsv.h"

const ZqCsvValue& ZqCsvLine::Empty() {
    static const ZqCsvValue empty;
    return empty;
}

/*
 * Builds a row whose float values are keyed by generated column names. The list of arms and
 * kColumnsPerArm together fix the twenty columns read, from "Infantry0" through "Magician4".
 */
#include "CArmsTable.h"

#include <string>

#include "foundation/ZqCsvLine.h"

namespace {
const char* const kArms[] = {"Infantry", "Archer", "Cavalry", "Magician"};
constexpr int kColumnsPerArm = 5;
}  // namespace

void CArmsTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CArmsTable* row = new CArmsTable;
    row->m_strID = line.Text("ID");
    for (int n = 0; n < kColumnsPerArm; ++n) {
        for (const char* arm : kArms) {
            const std::string column = arm + std::to_string(n);
            row->m_mapValue[column] = line[column].Float();
        }
    }
    AddRow(key, row);
}

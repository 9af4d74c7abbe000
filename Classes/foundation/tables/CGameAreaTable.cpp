/*
 * Loads one area row and unpacks its server list, which nests two separators in one cell.
 */
#include "CGameAreaTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"

void CGameAreaTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGameAreaTable* row = new CGameAreaTable;
    row->m_strID = line.Text("ID");
    row->m_strName = line.Text("Name");
    row->m_nNewServer = line["NewServer"].Int();
    // "|" parts the servers and ";" the host from the port: "a;1|b;2" gives servers {a, 1} and {b,
    // 2}.
    for (const std::string& entry : QvoFileUtil::SplitStr(line["IpList"].Str(), "|")) {
        const std::vector<std::string> parts = QvoFileUtil::SplitStr(entry, ";");
        if (parts.size() == 2) row->m_vecServer.push_back({parts[0], parts[1]});  // others are dropped
    }
    row->m_strServerId = line.Text("ServerId");
    AddRow(key, row);
}

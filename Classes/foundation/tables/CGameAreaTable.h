// GameArea: the game areas offered at login, each with its list of servers.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"

struct SGameAreaServer {
    std::string m_strHost;
    std::string m_strPort;
};

class CGameAreaTable : public CResTable {
public:
    ~CGameAreaTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strName;
    int m_nNewServer = 0;
    std::vector<SGameAreaServer> m_vecServer;  // from "IpList": entries of host and port joined by ";"
    TableText m_strServerId;
};

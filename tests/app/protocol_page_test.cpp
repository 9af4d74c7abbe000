// The protocol page has an entry for every command the client sends or reads and every command the local
// server answers or pushes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "net/WireFrame.h"
#include "tools/devserver/DevServer.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Number(const std::string& text) {
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 0));
}

// The commands with an entry: the bold numbers that begin a list item ("- **6** battle begin ...",
// "- **1024**, **1025**: ...").
std::set<unsigned> PageEntries(const std::string& page) {
    std::set<unsigned> out;
    const std::regex item(R"(^- \*\*(0x[0-9A-Fa-f]+|[0-9]+)\*\*(, \*\*([0-9]+)\*\*)?)");
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, item)) continue;
        out.insert(Number(m[1]));
        if (m[3].matched) out.insert(Number(m[3]));
    }
    return out;
}

// The client's command constants ("static constexpr uint16_t kCmdBattleBegin = 6;"), by number, with the
// file that names each.
std::map<unsigned, std::string> ClientCommands() {
    std::map<unsigned, std::string> out;
    const std::regex constant(
        R"(constexpr\s+uint16_t\s+(k\w*(Cmd|Command|Push)\w*)\s*=\s*(0x[0-9A-Fa-f]+|[0-9]+))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_SOURCE_DIR "/Classes")) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() ||
            (entry.path().extension() != ".h" && entry.path().extension() != ".cpp"))
            continue;
        std::istringstream lines(Read(path));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("constexpr uint16_t") == std::string::npos) continue;
            std::smatch m;
            if (!std::regex_search(line, m, constant)) continue;
            const unsigned n = Number(m[3]);
            if (n >= wire::kFirstDroppedCommand) continue;  // the bound of the commands, not one of them
            out.emplace(n, entry.path().filename().string() + " " + m[1].str());
        }
    }
    return out;
}

}  // namespace

TEST(ProtocolPage, HasAnEntryForEveryCommandOfTheClientAndTheLocalServer) {
    const std::set<unsigned> entries = PageEntries(Read(GAME_SOURCE_DIR "/docs/protocol.md"));
    const std::map<unsigned, std::string> client = ClientCommands();
    ASSERT_FALSE(client.empty()) << "no command constants found under Classes";
    for (const auto& kv : client)
        EXPECT_TRUE(entries.count(kv.first)) << "command " << kv.first << " (" << kv.second << ")";
    ASSERT_FALSE(devserver::Handlers().empty()) << "the local server's handlers are not linked in";
    for (const auto& kv : devserver::Handlers())
        EXPECT_TRUE(entries.count(kv.first)) << "command " << kv.first << " answered by the local server";
    for (const auto& kv : devserver::PushBuilders())
        EXPECT_TRUE(entries.count(kv.first)) << "push " << kv.first << " built by the local server";
}

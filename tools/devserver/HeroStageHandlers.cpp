// The hero-stage ranking (69): ten rivals of every hero stage and the sample account's best clear, ranked by
// the HP the team kept and then by time. The account's row, once it has cleared the stage, comes back as the
// eleventh record as well, so the board's caption tells its place.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DevServer.h"
#include "HeroRanking.h"
#include "model/RankRecords.h"
#include "model/SBaseBufInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kHeroRank = 69;
constexpr int kHeroStages[] = {4};  // the hero stages of the sample "MenuMapLevel"
constexpr int kRivals = 10;
constexpr size_t kTopRows = 10;
constexpr unsigned int kRivalTopValue = 6000, kRivalValueStep = 500;
constexpr unsigned int kRivalTopSeconds = 50, kRivalSecondsStep = 6;

bool IsHeroStage(int stage) {
    return std::find(std::begin(kHeroStages), std::end(kHeroStages), stage) != std::end(kHeroStages);
}

struct Entry {
    std::string name;
    unsigned int value, seconds;
    bool own;
};

bool Better(const Entry& a, const Entry& b) {
    if (a.value != b.value) return a.value > b.value;
    return a.seconds < b.seconds;
}

void WriteRow(ByteBuffer& body, unsigned int position, const Entry& e) {
    SRankHeroMapInfo row;
    row.m_unValue1 = position;
    row.m_strName = e.name;
    row.m_unValue2 = e.value;
    row.m_unSeconds = e.seconds;
    row.m_byFlag = e.own ? 1 : 0;
    row.WriteBuf(body);
}

// 69: u16 stage. Answer (no status): u32 count and the rows.
HandlerRegistrar heroRank(kHeroRank, [](SocketPacket& request, Reply& reply) {
    unsigned short number = 0;
    request >> number;
    DevState& state = reply.State();
    std::vector<Entry> field;
    if (IsHeroStage(number)) {
        for (int i = 0; i < kRivals; ++i)
            field.push_back({"Rival " + std::to_string(i + 1), kRivalTopValue - kRivalValueStep * i,
                             kRivalTopSeconds + kRivalSecondsStep * i, false});
        auto best = state.heroBest.find(number);
        if (best != state.heroBest.end())
            field.push_back({state.user->m_strUserName, best->second.value, best->second.seconds, true});
    }
    std::stable_sort(field.begin(), field.end(), Better);
    const size_t rows = std::min(field.size(), kTopRows);
    auto own = std::find_if(field.begin(), field.end(), [](const Entry& e) { return e.own; });
    ByteBuffer body(0);
    body << static_cast<unsigned int>(rows + (own != field.end() ? 1 : 0));
    for (size_t i = 0; i < rows; ++i) WriteRow(body, static_cast<unsigned int>(i + 1), field[i]);
    if (own != field.end()) WriteRow(body, static_cast<unsigned int>(own - field.begin() + 1), *own);
    reply.Note("hero ranking of stage " + std::to_string(number));
    reply.Send(kHeroRank, body);
});

}  // namespace

void RecordHeroClear(DevState& state, int stage, SocketPacket& statistics) {
    if (!IsHeroStage(stage)) return;
    unsigned int hp = 0, heal = 0, lost = 0, costMs = 0;  // the totals travel as whole numbers
    statistics >> hp >> heal >> lost >> costMs;
    DevState::HeroBest clear;
    const uint64_t kept = static_cast<uint64_t>(hp) + heal;
    clear.value = kept > lost ? static_cast<unsigned int>(std::min<uint64_t>(kept - lost, 0xFFFFFFFFu)) : 0;
    clear.seconds = costMs / 1000;
    auto it = state.heroBest.find(stage);
    const Entry now{"", clear.value, clear.seconds, true};
    if (it == state.heroBest.end() || Better(now, Entry{"", it->second.value, it->second.seconds, true}))
        state.heroBest[stage] = clear;
}

}  // namespace devserver

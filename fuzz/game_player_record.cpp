// Feeds arbitrary bytes to the player record's readers as the game hands them over: the login answer after
// its status byte (command 1), the user-info answer (18), the re-login answer (2) after its status byte, and
// the pushes 52, 54, 57, 59, 72 and 78. The record lives on from input to input, as it does in the game, so
// refreshes and pushes meet a record that earlier inputs filled.
#include <cstddef>
#include <cstdint>

#include "game_fuzz.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

constexpr size_t kMostBagEntries = 2000;  // pushes only ever add: the bag is emptied past this

// Every pointer the record keeps into its own lists must point at an element of them.
void CheckRecord(const SGameUserInfo& u) {
    for (const SUserGeneralInfo* g : u.m_pTeamGeneral) {
        if (!g) continue;
        bool inBag = false;
        for (const SUserBagGeneralInfo* e : u.m_vecBag) inBag |= e->m_pGeneral == g;
        if (!inBag) __builtin_trap();
    }
    for (const auto& [id, g] : u.m_teamInfo.m_mapBoard) {
        if (!g || g->m_nBagId != id) __builtin_trap();
    }
    for (const auto& board : u.m_teamInfo.m_vecBoard)
        if (board.size() > static_cast<size_t>(SUserGeneralTeamInfo::kBoardPositions)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 1) return 0;
    SocketPacket p(0);
    p.append(data + 1, static_cast<unsigned>(size - 1));
    GameInfo& info = GameInfo::s_gameInfo;
    switch (data[0] % 9) {
        case 0:
            info.LoadUserInfo(&p);
            break;
        case 1:
            info.UpdateUserInfo(&p);
            break;
        case 2: {
            unsigned char status = 0;
            p >> status;
            if (status != 0) info.UpdateUserInfo(&p);
            break;
        }
        case 3:
            info.RecvUpdateOtherReward(&p);
            break;
        case 4:
            info.RecvAddBagGeneral(&p);
            break;
        case 5:
            info.RecvNiceFragment(&p);
            break;
        case 6:
            info.RecvUpdateMailInfo(&p);
            break;
        case 7:
            info.RecvUpdateRmb(&p);
            break;
        default:
            info.RecvUpdateMissionInfo(&p);
            break;
    }
    CheckRecord(info.m_userInfo);
    if (info.m_userInfo.m_vecBag.size() > kMostBagEntries) {
        info.m_userInfo.DelBag();
        info.m_userInfo.ResetGeneralTeamInfo();
    }
    SynthesisTips::Instance()->Reset();
    return 0;
}

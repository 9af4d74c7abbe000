// What the party menus ask: the teams (8), the lock flags of bag generals (9) and a partner slot (76). Each
// answer comes from the account the server keeps, so the next user-info refresh agrees with it.
#include <algorithm>
#include <set>
#include <vector>

#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kChangeTeam = 8;
constexpr uint16_t kLockChange = 9;
constexpr uint16_t kChangePartner = 76;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStateFull = 2;         // every partner slot of the server is taken
constexpr uint8_t kStateSameGeneral = 3;  // a general of that duel id stands already, or no such general
constexpr int kTeamSlots = 5;
constexpr int kPartnerSlots = 6;
constexpr unsigned int kMaxTeams = 16;

SUserGeneralInfo* FindGeneral(SGameUserInfo& u, long long bagId) {
    if (bagId <= 0) return nullptr;
    for (SUserBagGeneralInfo* e : u.m_vecBag)
        if (e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return e->m_pGeneral;
    return nullptr;
}

// 8: u8 current index, u32 team count, per team u32 n and n u32 bag ids. The teams are taken when every id
// is 0 or a general of the bag, no team is longer than five, and team 0 keeps its number of slots. Answer
// (no status): the team section as the server then holds it.
HandlerRegistrar changeTeam(kChangeTeam, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t current = 0;
    uint32_t teams = 0;
    request >> current >> teams;
    std::vector<std::vector<unsigned int>> boards;
    bool valid = teams <= kMaxTeams && current < teams;
    for (uint32_t i = 0; valid && i < teams; ++i) {
        uint32_t n = 0;
        request >> n;
        if (n > kTeamSlots || request.remaining() < n * 4) {
            valid = false;
            break;
        }
        std::vector<unsigned int> board(n);
        for (unsigned int& id : board) {
            request >> id;
            if (id != 0 && !FindGeneral(u, id)) valid = false;
        }
        boards.push_back(board);
    }
    if (valid && !u.m_teamInfo.m_vecBoard.empty() && boards[0].size() != u.m_teamInfo.m_vecBoard[0].size())
        valid = false;
    if (valid && reply.Status(kStatusOk) == kStatusOk) {
        u.m_teamInfo.m_byCurrent = current;
        u.m_teamInfo.m_vecBoard = boards;
    }
    ByteBuffer body(0);
    u.WriteGeneralTeamInfo(body);
    reply.Send(kChangeTeam, body);
});

// 9: u8 0, u8 1, u16 n, n x (u32 bag id, u8 lock flag). Answer: u8 status, 1 when the flags were stored.
HandlerRegistrar lockChange(kLockChange, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t a = 0, b = 0;
    uint16_t n = 0;
    request >> a >> b >> n;
    uint8_t status = request.remaining() >= n * 5u ? kStatusOk : 0;
    status = reply.Status(status);
    for (uint16_t i = 0; status == kStatusOk && i < n; ++i) {
        uint32_t bagId = 0;
        uint8_t lock = 0;
        request >> bagId >> lock;
        if (SUserGeneralInfo* g = FindGeneral(u, bagId)) g->m_bLock = lock != 0;
    }
    ByteBuffer body(0);
    PutByte(body, status);
    reply.Send(kLockChange, body);
});

// 76: u8 slot, u32 bag id (0 empties the slot). Answer: u8 state; on 1 u32 n and the n partner bag ids.
// State 2: a new slot past the six; 3: an unknown general or one whose duel id stands already in team 0
// or among the other partners.
HandlerRegistrar changePartner(kChangePartner, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t slot = 0;
    uint32_t bagId = 0;
    request >> slot >> bagId;
    std::vector<int>& partners = u.m_teamInfo.m_vecPartner;
    uint8_t state = kStatusOk;
    if (slot >= kPartnerSlots) {
        state = kStateFull;
    } else if (bagId != 0) {
        const SUserGeneralInfo* g = FindGeneral(u, bagId);
        if (!g) {
            state = kStateSameGeneral;
        } else {
            for (size_t i = 0; i < partners.size() && state == kStatusOk; ++i) {
                const SUserGeneralInfo* other = i == slot ? nullptr : FindGeneral(u, partners[i]);
                if (other && other->m_nPvpId == g->m_nPvpId) state = kStateSameGeneral;
            }
            if (!u.m_teamInfo.m_vecBoard.empty())
                for (unsigned int id : u.m_teamInfo.m_vecBoard[0]) {
                    const SUserGeneralInfo* other = FindGeneral(u, id);
                    if (other && other->m_nPvpId == g->m_nPvpId) state = kStateSameGeneral;
                }
        }
    }
    state = reply.Status(state);
    if (state == kStatusOk) {
        if (slot < partners.size()) {
            partners[slot] = static_cast<int>(bagId);
        } else if (bagId != 0) {
            partners.push_back(static_cast<int>(bagId));
        }
        partners.erase(std::remove(partners.begin(), partners.end(), 0), partners.end());
        u.ApplyPartnerFlags();
    }
    ByteBuffer body(0);
    PutByte(body, state);
    if (state == kStatusOk) {
        body << static_cast<unsigned int>(partners.size());
        for (int id : partners) body << id;
    }
    reply.Send(kChangePartner, body);
});

}  // namespace
}  // namespace devserver

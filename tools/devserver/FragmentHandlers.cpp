// What the fragment screens ask: start a synthesis (45), its finish-now price (56), finishing at once (55),
// and the unused information request (44). Every answer comes from the account the server keeps. The server
// has no data tables: every fragment needs 30 pieces and takes an hour, and finishing now costs one premium
// unit per started ten minutes left.
#include <algorithm>
#include <map>

#include "DevServer.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kPvPInfo = 44;
constexpr uint16_t kSynthesis = 45;
constexpr uint16_t kFinish = 55;
constexpr uint16_t kPrice = 56;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusFail = 0;
constexpr uint8_t kStatusCannot = 2;
constexpr uint8_t kSynthesising = 1;
constexpr uint16_t kNeeded = 30;
constexpr unsigned int kSynthesisSeconds = 3600;
constexpr int kSecondsPerPremium = 600;

// When each synthesis was last given its seconds, by fragment id (a fragment of the sample account starts
// with its seconds as the server starts).
std::map<unsigned int, int64_t>& Started() {
    static std::map<unsigned int, int64_t> started;
    return started;
}

SGeneralFragmentInfo* FindFragment(SGameUserInfo& u, unsigned int id) {
    for (SGeneralFragmentInfo* f : u.m_vecFragment)
        if (f && f->m_unGeneralId == id) return f;
    return nullptr;
}

// Seconds left of a running synthesis.
int SecondsLeft(const SGeneralFragmentInfo& f) {
    auto& started = Started();
    auto it = started.find(f.m_unGeneralId);
    if (it == started.end()) it = started.emplace(f.m_unGeneralId, NowMs()).first;
    const int64_t elapsed = (NowMs() - it->second) / 1000;
    return static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(f.m_unValue) - elapsed));
}

int FinishPrice(const SGeneralFragmentInfo& f) {
    return std::max(1, (SecondsLeft(f) + kSecondsPerPremium - 1) / kSecondsPerPremium);
}

uint32_t ReadFragmentId(SocketPacket& request) {
    uint32_t id = 0;
    if (request.remaining() >= 4) request >> id;
    return id;
}

// 44: u8 1. Answer: u8 status 1.
HandlerRegistrar pvpInfo(kPvPInfo, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    PutByte(body, reply.Status(kStatusOk));
    reply.Send(kPvPInfo, body);
});

// 45: u32 fragment id. Status 2 for an unknown fragment, one under synthesis or one short of 30 pieces;
// otherwise the pieces are spent and an hour's synthesis starts. Answer: u8 status; on 1 u8 done (0),
// u32 fragment id, u16 count, u8 state, u32 seconds left.
HandlerRegistrar synthesis(kSynthesis, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    const uint32_t id = ReadFragmentId(request);
    SGeneralFragmentInfo* f = FindFragment(u, id);
    uint8_t status = kStatusCannot;
    if (f && f->m_byFlag != kSynthesising && f->m_usCount >= kNeeded) status = kStatusOk;
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk && f) {
        if (f->m_byFlag != kSynthesising && f->m_usCount >= kNeeded) {
            f->m_usCount = static_cast<uint16_t>(f->m_usCount - kNeeded);
            f->m_byFlag = kSynthesising;
            f->m_unValue = kSynthesisSeconds;
            Started()[id] = NowMs();
        }
        PutByte(body, 0);
        body << id << f->m_usCount;
        PutByte(body, f->m_byFlag);
        body << static_cast<uint32_t>(f->m_byFlag == kSynthesising ? SecondsLeft(*f) : 0);
    }
    reply.Send(kSynthesis, body);
});

// 56: u32 fragment id. Status 0 unless the fragment is under synthesis. Answer: u8 status; on 1 u16 the
// premium currency that finishes it now.
HandlerRegistrar price(kPrice, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    const SGeneralFragmentInfo* f = FindFragment(u, ReadFragmentId(request));
    const bool running = f && f->m_byFlag == kSynthesising;
    const uint8_t status = reply.Status(running ? kStatusOk : kStatusFail);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) body << static_cast<uint16_t>(running ? FinishPrice(*f) : 0);
    reply.Send(kPrice, body);
});

// 55: u32 fragment id. Status 0 unless the fragment is under synthesis and the premium currency covers
// its price. Otherwise the price is spent, the synthesis ends and the general of the fragment's id joins
// the bag at level 1. Answer: u8 status; on 1 u16 the price and the bag general record.
HandlerRegistrar finish(kFinish, [](SocketPacket& request, Reply& reply) {
    DevState& s = reply.State();
    SGameUserInfo& u = *s.user;
    const uint32_t id = ReadFragmentId(request);
    SGeneralFragmentInfo* f = FindFragment(u, id);
    const int cost = f && f->m_byFlag == kSynthesising ? FinishPrice(*f) : 0;
    const bool ok = f && f->m_byFlag == kSynthesising && u.m_dPremium >= cost;
    const uint8_t status = reply.Status(ok ? kStatusOk : kStatusFail);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = std::to_string(id);
        g->m_nBagId = s.nextBagId++;
        g->m_nLevel = 1;
        g->m_nSkillLevel = 1;
        if (ok) {
            u.m_dPremium -= cost;
            f->m_byFlag = 0;
            f->m_unValue = 0;
            Started().erase(id);
        }
        body << static_cast<uint16_t>(cost);
        RecordCodec::WriteBagGeneral(body, *g);
        u.m_vecBag.push_back(new SUserBagGeneralInfo(g));
    }
    reply.Send(kFinish, body);
});

}  // namespace
}  // namespace devserver

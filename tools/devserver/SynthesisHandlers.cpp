// Recipe synthesis: the recipe list (31) and a synthesis (32). The server keeps three recipes of the sample
// generals; a synthesis takes free bag generals (not locked, in no team and no partner list) that match its
// recipe exactly and gives the recipe's general at level 1 in their place.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DevServer.h"
#include "model/RecordCodec.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kSynthesisList = 31;
constexpr uint16_t kSynthesis = 32;
constexpr uint8_t kStatusOk = 1, kStatusMaterials = 2, kStatusUnknown = 3;
constexpr unsigned int kMaxMaterials = 6;

struct Material {
    unsigned int general;
    int count;
};
struct Recipe {
    const char* id;
    uint8_t value;
    unsigned int target;
    std::vector<Material> materials;
};
// The sample account owns the material of the first; the second needs a general it has once; the third's
// material stands in the account's team.
const Recipe kRecipes[] = {
    {"Synthesis1", 1, 10004, {{20001, 1}}},
    {"Synthesis2", 2, 10005, {{10002, 2}, {20001, 1}}},
    {"Synthesis3", 3, 10006, {{10003, 1}}},
};

const Recipe* FindRecipe(const std::string& id) {
    for (const Recipe& r : kRecipes)
        if (id == r.id) return &r;
    return nullptr;
}

SUserBagGeneralInfo* FindEntry(SGameUserInfo& u, unsigned int bagId) {
    for (SUserBagGeneralInfo* e : u.m_vecBag)
        if (e->m_pGeneral && static_cast<unsigned int>(e->m_pGeneral->m_nBagId) == bagId) return e;
    return nullptr;
}

bool IsFree(const SGameUserInfo& u, const SUserGeneralInfo& g) {
    const auto& partners = u.m_teamInfo.m_vecPartner;
    if (g.m_bLock || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end()) return false;
    for (const auto& board : u.m_teamInfo.m_vecBoard)
        if (std::find(board.begin(), board.end(), static_cast<unsigned int>(g.m_nBagId)) != board.end())
            return false;
    return true;
}

// The bag ids give exactly the recipe's materials, each a different free general of the bag.
bool Matches(SGameUserInfo& u, const Recipe& recipe, const std::vector<unsigned int>& bagIds) {
    std::map<std::string, int> needed;
    for (const Material& m : recipe.materials) needed[std::to_string(m.general)] += m.count;
    std::set<unsigned int> seen;
    for (unsigned int id : bagIds) {
        SUserBagGeneralInfo* e = FindEntry(u, id);
        if (!seen.insert(id).second || !e || !IsFree(u, *e->m_pGeneral)) return false;
        if (--needed[e->m_pGeneral->m_strGeneralId] < 0) return false;
    }
    return std::all_of(needed.begin(), needed.end(), [](const auto& n) { return n.second == 0; });
}

void WriteRecipe(const Recipe& r, ByteBuffer& body) {
    SSynthesisInfo record;
    record.m_strId = r.id;
    record.m_byValue = r.value;
    record.m_pTarget = new SUserGeneralInfo();
    record.m_pTarget->m_strGeneralId = std::to_string(r.target);
    for (const Material& m : r.materials) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = std::to_string(m.general);
        record.m_vecMaterial.push_back(SSyntheisiOne{g, m.count});
    }
    RecordCodec::WriteSynthesis(body, record);
}

// 31: u8 1 (then the tutorial trailer). Answer: u8 status 1, u32 n, n synthesis records.
HandlerRegistrar list(kSynthesisList, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    const uint8_t status = reply.Status(kStatusOk);
    PutByte(body, status);
    if (status != 0) {
        body << static_cast<unsigned int>(std::size(kRecipes));
        for (const Recipe& r : kRecipes) WriteRecipe(r, body);
    }
    reply.Note("synthesis list");
    reply.Send(kSynthesisList, body);
});

// 32: string recipe id, u8 its byte, u32 n, n x u32 bag ids. Answer: u8 status (1 done, 2 the generals do
// not make the recipe, 3 no such recipe); on 1 the new general's bag record, u32 n and the n bag ids taken.
HandlerRegistrar synthesis(kSynthesis, [](SocketPacket& request, Reply& reply) {
    std::string id;
    uint8_t value = 0;
    unsigned int n = 0;
    request >> id >> value >> n;
    std::vector<unsigned int> bagIds;
    for (unsigned int i = 0; i < n && i < kMaxMaterials * 10 && !request.overrun(); ++i) {
        unsigned int bagId = 0;
        request >> bagId;
        bagIds.push_back(bagId);
    }
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const Recipe* recipe = FindRecipe(id);
    uint8_t status = kStatusOk;
    if (request.overrun() || !recipe || recipe->value != value)
        status = kStatusUnknown;
    else if (!Matches(u, *recipe, bagIds))
        status = kStatusMaterials;
    const bool apply = status == kStatusOk;
    status = reply.Status(status);
    reply.Note("synthesis " + id + " -> " + std::to_string(status));
    ByteBuffer body(0);
    PutByte(body, status);
    if (status != kStatusOk || !apply) {
        reply.Send(kSynthesis, body);
        return;
    }
    for (unsigned int bagId : bagIds) {
        SUserBagGeneralInfo* e = FindEntry(u, bagId);
        u.m_vecBag.erase(std::find(u.m_vecBag.begin(), u.m_vecBag.end(), e));
        delete e;
    }
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = std::to_string(recipe->target);
    g->m_nBagId = state.nextBagId++;
    g->m_nLevel = 1;
    g->m_nSkillLevel = 1;
    u.m_vecBag.push_back(new SUserBagGeneralInfo(g));
    const unsigned int target = recipe->target;
    if (std::find(u.m_vecGotGeneral.begin(), u.m_vecGotGeneral.end(), target) == u.m_vecGotGeneral.end())
        u.m_vecGotGeneral.push_back(target);
    RecordCodec::WriteBagGeneral(body, *g);
    body << static_cast<unsigned int>(bagIds.size());
    for (unsigned int bagId : bagIds) body << bagId;
    reply.Send(kSynthesis, body);
});

}  // namespace
}  // namespace devserver

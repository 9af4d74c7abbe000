// The training screens' requests: strengthen (15), practice (62) and rebirth (41). The server keeps its own
// rules (it has no tables); each handler states them.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "DevServer.h"
#include "model/SGameUserInfo.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kStrengthen = 15;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoMoney = 2;
constexpr uint8_t kStatusCannot = 3;
constexpr unsigned int kMaxMaterials = 6;
constexpr int kFeedExpPerLevel = 10;
constexpr unsigned int kCostPerMaterial = 100;
constexpr int kLevelExpStep = 100;
constexpr int kMaxLevel = 60;
constexpr uint16_t kPractice = 62;
constexpr uint8_t kStatusNeedRebirth = 2;
constexpr uint8_t kStatusNoMedicine = 3;
constexpr uint8_t kStatusPracticeNoMoney = 4;
constexpr uint8_t kStatusError = 9;
constexpr int kMaxSkillLevel = 20;
constexpr unsigned int kPracticeMoneyPerLevel = 100;
constexpr uint16_t kRebirth = 41;
constexpr uint8_t kStatusRebirthMaterial = 2;
constexpr uint8_t kStatusRebirthMoney = 4;
constexpr uint8_t kStatusRebirthLevel = 5;
constexpr unsigned int kMaxRebirthMaterials = 16;
constexpr int kRebirthLevel = 10;
constexpr unsigned int kRebirthMoney = 5000;
constexpr unsigned int kRebirthSoul = 20;
constexpr int kRebirthIdStep = 3;

SUserBagGeneralInfo* FindEntry(SGameUserInfo& u, unsigned int bagId) {
    for (SUserBagGeneralInfo* e : u.m_vecBag)
        if (e->m_pGeneral && static_cast<unsigned int>(e->m_pGeneral->m_nBagId) == bagId) return e;
    return nullptr;
}

bool MayBeFed(const SGameUserInfo& u, const SUserGeneralInfo& g) {
    const auto& partners = u.m_teamInfo.m_vecPartner;
    if (g.m_bLock || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end()) return false;
    for (const auto& board : u.m_teamInfo.m_vecBoard)
        if (std::find(board.begin(), board.end(), static_cast<unsigned int>(g.m_nBagId)) != board.end())
            return false;
    return true;
}

// 15: a material gives 10 exp a level of its own, costs 100, and hands its positive HP and attack pluses to
// the target; level L needs 100 x L exp; a general stops at level 60.
// 15: u32 target bag id, u8 n, n x u32 material bag ids. Answer: u8 status; on 1 u8 level, u32 exp within
// it, u32 0, u16 HP plus and u16 attack plus in tenths, u8 0 (no skill rise), u8 grade 0. The materials
// leave the bag and the money is spent.
HandlerRegistrar strengthen(kStrengthen, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    unsigned int targetId = 0;
    uint8_t n = 0;
    request >> targetId >> n;
    std::vector<unsigned int> materials;
    for (unsigned int i = 0; i < n && request.remaining() >= 4; ++i) {
        unsigned int id = 0;
        request >> id;
        materials.push_back(id);
    }
    SUserBagGeneralInfo* target = FindEntry(u, targetId);
    bool valid = target && target->m_pGeneral->m_nLevel < kMaxLevel && n >= 1 && n <= kMaxMaterials &&
                 materials.size() == n;
    std::set<unsigned int> seen;
    for (unsigned int id : materials) {
        SUserBagGeneralInfo* e = FindEntry(u, id);
        valid = valid && id != targetId && seen.insert(id).second && e && MayBeFed(u, *e->m_pGeneral);
    }
    const unsigned int cost = kCostPerMaterial * static_cast<unsigned int>(materials.size());
    uint8_t status = kStatusOk;
    if (!valid) {
        status = kStatusCannot;
    } else if (u.m_dMoney < cost) {
        status = kStatusNoMoney;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk && valid) {
        SUserGeneralInfo& g = *target->m_pGeneral;
        for (unsigned int id : materials) {
            SUserBagGeneralInfo* e = FindEntry(u, id);
            g.m_nExp += kFeedExpPerLevel * std::max(1, e->m_pGeneral->m_nLevel);
            g.m_fHpPlus += std::max(0.0f, e->m_pGeneral->m_fHpPlus);
            g.m_fAttackPlus += std::max(0.0f, e->m_pGeneral->m_fAttackPlus);
            u.m_vecBag.erase(std::find(u.m_vecBag.begin(), u.m_vecBag.end(), e));
            delete e;
        }
        while (g.m_nLevel < kMaxLevel && g.m_nExp >= kLevelExpStep * g.m_nLevel) {
            g.m_nExp -= kLevelExpStep * g.m_nLevel;
            ++g.m_nLevel;
        }
        if (g.m_nLevel >= kMaxLevel) g.m_nExp = 0;
        u.m_dMoney -= cost;
        PutByte(body, static_cast<unsigned int>(g.m_nLevel));
        body << static_cast<unsigned int>(g.m_nExp) << 0u;
        body << static_cast<uint16_t>(g.m_fHpPlus * 10.0f + 0.5f)
             << static_cast<uint16_t>(g.m_fAttackPlus * 10.0f + 0.5f);
        PutByte(body, 0);
        PutByte(body, 0);
    } else if (status == kStatusOk) {
        // A forced success for a request the server could not apply: the target unchanged.
        const SUserGeneralInfo* g = target ? target->m_pGeneral : nullptr;
        PutByte(body, g ? static_cast<unsigned int>(g->m_nLevel) : 1u);
        body << (g ? static_cast<unsigned int>(g->m_nExp) : 0u) << 0u;
        body << static_cast<uint16_t>(g ? g->m_fHpPlus * 10.0f + 0.5f : 0)
             << static_cast<uint16_t>(g ? g->m_fAttackPlus * 10.0f + 0.5f : 0);
        PutByte(body, 0);
        PutByte(body, 0);
    }
    reply.Send(kStrengthen, body);
});

// 62: u32 bag id. A step from skill level L costs L + 1 medicine and 100 x (L + 1) money; level 20 needs a
// rebirth. Answer: u8 status; on 1 u32 bag id, u8 the new skill level, u32 money and u32 medicine (totals).
HandlerRegistrar practice(kPractice, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    unsigned int bagId = 0;
    request >> bagId;
    SUserBagGeneralInfo* e = FindEntry(u, bagId);
    const int level = e ? e->m_pGeneral->m_nSkillLevel : 0;
    const unsigned int medicine = static_cast<unsigned int>(level + 1);
    const unsigned int money = kPracticeMoneyPerLevel * medicine;
    uint8_t status = kStatusOk;
    if (!e) {
        status = kStatusError;
    } else if (level >= kMaxSkillLevel) {
        status = kStatusNeedRebirth;
    } else if (u.m_dPractice < medicine) {
        status = kStatusNoMedicine;
    } else if (u.m_dMoney < money) {
        status = kStatusPracticeNoMoney;
    }
    const bool apply = status == kStatusOk;
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        if (apply) {
            ++e->m_pGeneral->m_nSkillLevel;
            u.m_dPractice -= medicine;
            u.m_dMoney -= money;
        }
        body << bagId;
        PutByte(body, e ? static_cast<unsigned int>(e->m_pGeneral->m_nSkillLevel) : 0u);
        body << static_cast<unsigned int>(u.m_dMoney) << static_cast<unsigned int>(u.m_dPractice);
    }
    reply.Send(kPractice, body);
});

// 41: u32 bag id, u32 n, n x u32 material bag ids. A rebirth turns a general of level 10 or more into the
// general whose id is 3 above its own (the sample recipes' pattern) at level 1, for 5000 money and 20 soul
// and 1 to 16 free materials (owned, each once, not the general, not locked, not a partner, in no team).
// Answer: u8 status; on 1 u32 money and u32 soul (totals), the reborn general's bag record, u32 n and the
// n bag ids removed, u8 1 and the team record when the reborn general took the old one's place in a team
// (else u8 0).
HandlerRegistrar rebirth(kRebirth, [](SocketPacket& request, Reply& reply) {
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    unsigned int bagId = 0, n = 0;
    request >> bagId >> n;
    std::vector<unsigned int> materials;
    for (unsigned int i = 0; i < n && i < kMaxRebirthMaterials && request.remaining() >= 4; ++i) {
        unsigned int id = 0;
        request >> id;
        materials.push_back(id);
    }
    SUserBagGeneralInfo* general = FindEntry(u, bagId);
    bool materialsOk = n >= 1 && n <= kMaxRebirthMaterials && materials.size() == n;
    std::set<unsigned int> seen;
    for (unsigned int id : materials) {
        SUserBagGeneralInfo* e = FindEntry(u, id);
        materialsOk =
            materialsOk && id != bagId && seen.insert(id).second && e && MayBeFed(u, *e->m_pGeneral);
    }
    uint8_t status = kStatusOk;
    if (!general) {
        status = kStatusError;
    } else if (general->m_pGeneral->m_nLevel < kRebirthLevel) {
        status = kStatusRebirthLevel;
    } else if (!materialsOk) {
        status = kStatusRebirthMaterial;
    } else if (u.m_dMoney < kRebirthMoney) {
        status = kStatusRebirthMoney;
    } else if (u.m_dRebirth < kRebirthSoul) {
        status = kStatusError;
    }
    const bool apply = status == kStatusOk;
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status != kStatusOk) {
        reply.Send(kRebirth, body);
        return;
    }
    std::vector<unsigned int> removed;
    bool teamsChanged = false;
    SUserGeneralInfo reborn;
    if (apply) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId =
            std::to_string(std::atoi(general->m_pGeneral->m_strGeneralId.c_str()) + kRebirthIdStep);
        g->m_nBagId = state.nextBagId++;
        g->m_nLevel = 1;
        g->m_nSkillLevel = 1;
        for (auto& board : u.m_teamInfo.m_vecBoard)
            for (unsigned int& id : board)
                if (id == bagId) {
                    id = static_cast<unsigned int>(g->m_nBagId);
                    teamsChanged = true;
                }
        auto& partners = u.m_teamInfo.m_vecPartner;
        partners.erase(std::remove(partners.begin(), partners.end(), static_cast<int>(bagId)),
                       partners.end());
        removed.push_back(bagId);
        removed.insert(removed.end(), materials.begin(), materials.end());
        for (unsigned int id : removed) {
            SUserBagGeneralInfo* e = FindEntry(u, id);
            u.m_vecBag.erase(std::find(u.m_vecBag.begin(), u.m_vecBag.end(), e));
            delete e;
        }
        u.m_vecBag.push_back(new SUserBagGeneralInfo(g));
        u.m_dMoney -= kRebirthMoney;
        u.m_dRebirth -= kRebirthSoul;
        reborn.m_strGeneralId = g->m_strGeneralId;
        reborn.m_nBagId = g->m_nBagId;
        reborn.m_nLevel = g->m_nLevel;
        reborn.m_nSkillLevel = g->m_nSkillLevel;
    } else if (general) {
        // A forced success for a request the server could not apply: the general unchanged, nothing removed.
        reborn.m_strGeneralId = general->m_pGeneral->m_strGeneralId;
        reborn.m_nBagId = general->m_pGeneral->m_nBagId;
        reborn.m_nLevel = general->m_pGeneral->m_nLevel;
    }
    body << static_cast<unsigned int>(u.m_dMoney) << static_cast<unsigned int>(u.m_dRebirth);
    RecordCodec::WriteBagGeneral(body, reborn);
    body << static_cast<unsigned int>(removed.size());
    for (unsigned int id : removed) body << id;
    PutByte(body, teamsChanged ? 1u : 0u);
    if (teamsChanged) u.WriteGeneralTeamInfo(body);
    reply.Send(kRebirth, body);
});

}  // namespace
}  // namespace devserver

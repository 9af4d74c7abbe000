/*
 * Turns server packets into game records that hold generals, and writes such records back in the
 * same field order. Each reader pulls the raw fixed-width fields into locals, converts them into a
 * new record, and has GeneralBuilder complete or create the generals it needs. Readers and writers
 * form pairs, so a field added, moved or widened on one side must change on the other too, or the
 * fields after it are read from the wrong place.
 */
#include "model/RecordCodec.h"

#include "engine/Log.h"
#include "model/GeneralBuilder.h"
#include "model/MissionRecords.h"
#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"

SUserBagGeneralInfo* RecordCodec::RecvCreateBagGeneral(SocketPacket* packet) {
    auto* g = new SUserGeneralInfo();
    unsigned int id = 0, bagId = 0, exp = 0;
    unsigned char level = 0, skillLevel = 0, lock = 0, soldierLevel = 0;
    unsigned short hpPlus = 0, attackPlus = 0;
    *packet >> id >> bagId >> level >> skillLevel >> hpPlus >> attackPlus >> lock >> exp >> soldierLevel;
    g->m_strGeneralId = std::to_string(id);
    g->m_nBagId = static_cast<int>(bagId);
    g->m_nLevel = level;
    g->m_nSkillLevel = skillLevel;
    // Bonuses travel as whole tenths: 125 in the packet becomes 12.5 here.
    g->m_fHpPlus = static_cast<float>(hpPlus) / 10.0f;
    g->m_fAttackPlus = static_cast<float>(attackPlus) / 10.0f;
    g->m_bLock = lock != 0;
    g->m_nExp = static_cast<int>(exp);
    // Runs after the id and levels are filled in, since it completes the general from them. The
    // type and the soldier are not fields of the packet, so they are tested only after this call.
    GeneralBuilder::CreateGeneralInfo(g, true);
    if (g->m_nType == 1 && g->m_pSoldier) {
        g->m_pSoldier->m_nLevel = soldierLevel;
        GeneralBuilder::InitSoldierInfo(g->m_pSoldier);
    }
    engine::log("------p->SkillLev: %d --name: %s lev: %d------", g->m_nSkillLevel, g->m_strName.c_str(),
                g->m_nLevel);
    return new SUserBagGeneralInfo(g);
}

void RecordCodec::WriteBagGeneral(ByteBuffer& out, const SUserGeneralInfo& g) {
    out << IdNumber(g.m_strGeneralId) << static_cast<unsigned int>(g.m_nBagId);
    PutByte(out, static_cast<unsigned>(g.m_nLevel));
    PutByte(out, static_cast<unsigned>(g.m_nSkillLevel));
    // The added half rounds to the nearest tenth, because the cast alone cuts off: 12.5 gives
    // 125.5 and is sent as 125, while a float slightly below 12.5 still gives 125 and not 124.
    out << static_cast<unsigned short>(g.m_fHpPlus * 10.0f + 0.5f)
        << static_cast<unsigned short>(g.m_fAttackPlus * 10.0f + 0.5f);
    PutByte(out, g.m_bLock ? 1 : 0);
    out << static_cast<unsigned int>(g.m_nExp);
    // The field is written even without a soldier, as level 1, because the reader takes it for
    // every general and applies it only to type 1.
    PutByte(out, static_cast<unsigned>(g.m_pSoldier ? g.m_pSoldier->m_nLevel : 1));
}

SOtherUserInfo* RecordCodec::RecvCreateOtherUser(SocketPacket* packet) {
    auto* o = new SOtherUserInfo();
    unsigned char level = 0, used = 0, gLevel = 0, gSkill = 0;
    unsigned int generalId = 0;
    unsigned short hpPlus = 0, attackPlus = 0;
    *packet >> o->m_unUserId >> o->m_strName >> o->m_strAccount >> level >> used >> o->m_unValue;
    *packet >> generalId >> gLevel >> gSkill >> hpPlus >> attackPlus;
    o->m_fLevel = level;
    o->m_bUsed = used != 0;
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = std::to_string(generalId);
    g->m_nLevel = gLevel;
    g->m_nSkillLevel = gSkill;
    g->m_fHpPlus = static_cast<float>(hpPlus) / 10.0f;
    g->m_fAttackPlus = static_cast<float>(attackPlus) / 10.0f;
    GeneralBuilder::CreateGeneralInfo(g, true);
    o->m_pGeneral = g;
    return o;
}

void RecordCodec::WriteOtherUser(ByteBuffer& out, const SOtherUserInfo& o) {
    out << o.m_unUserId << o.m_strName << o.m_strAccount;
    PutByte(out, static_cast<unsigned>(o.m_fLevel));
    PutByte(out, o.m_bUsed ? 1 : 0);
    out << o.m_unValue;
    const SUserGeneralInfo* g = o.m_pGeneral;
    // Without a general its five fields go out as zeros, so the record keeps its length and the
    // reader stays in step.
    out << (g ? IdNumber(g->m_strGeneralId) : 0u);
    PutByte(out, static_cast<unsigned>(g ? g->m_nLevel : 0));
    PutByte(out, static_cast<unsigned>(g ? g->m_nSkillLevel : 0));
    out << static_cast<unsigned short>(g ? g->m_fHpPlus * 10.0f + 0.5f : 0)
        << static_cast<unsigned short>(g ? g->m_fAttackPlus * 10.0f + 0.5f : 0);
}

SMissionInfo* RecordCodec::RecvCreateMissionInfo(SocketPacket* packet) {
    auto* m = new SMissionInfo();
    m->ReadBuf(*packet);
    return m;
}

SSynthesisInfo* RecordCodec::RecvCreateSynthesisInfo(SocketPacket* packet) {
    auto* s = new SSynthesisInfo();
    unsigned int target = 0;
    *packet >> s->m_strId >> s->m_byValue >> target >> s->m_unValue1 >> s->m_unValue2;
    unsigned char n = 0;
    *packet >> n;
    for (unsigned i = 0; packet->moreItems(i, n); ++i) {
        unsigned int id = 0;
        unsigned char count = 0;
        *packet >> id >> count;
        // A material without a general is dropped, but its id and count have been taken from the
        // packet already, so the next item starts at the right place.
        if (SUserGeneralInfo* g = GeneralBuilder::TestCreateGeneralInfo(std::to_string(id), false))
            s->m_vecMaterial.push_back(SSyntheisiOne{g, count});
    }
    // Looked up only after the materials are read: returning earlier would leave them in the
    // packet, where they would be taken for the start of the next record.
    s->m_pTarget = GeneralBuilder::TestCreateGeneralInfo(std::to_string(target), false);
    if (!s->m_pTarget) {
        engine::log("---GameInfo::RecvCreateSynthesisInfo: recipe %s has no target general %u",
                    s->m_strId.c_str(), target);
        delete s;
        return nullptr;
    }
    return s;
}

void RecordCodec::WriteSynthesis(ByteBuffer& out, const SSynthesisInfo& s) {
    out << s.m_strId;
    PutByte(out, s.m_byValue);
    out << (s.m_pTarget ? IdNumber(s.m_pTarget->m_strGeneralId) : 0u) << s.m_unValue1 << s.m_unValue2;
    PutByte(out, static_cast<unsigned>(s.m_vecMaterial.size()));
    for (const SSyntheisiOne& m : s.m_vecMaterial) {
        out << IdNumber(m.m_pGeneral->m_strGeneralId);
        PutByte(out, static_cast<unsigned>(m.m_nCount));
    }
}

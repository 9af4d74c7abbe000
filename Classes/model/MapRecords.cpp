/*
 * Serializes stage progress and merges single updates into the stored lists. The two attempt bytes
 * travel only when the limit byte before them is not zero, so writer and reader must test the same
 * flag. Lookups go by text id and return pointers into the vectors, which a later append can
 * invalidate.
 */
#include "model/MapRecords.h"

#include "foundation/StringUtil.h"

void SUserBigMapInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strId;
    PutByte(buf, m_byState);
    PutByte(buf, m_byReward);
    PutByte(buf, m_byExtra);
    if (m_byExtra) {
        PutByte(buf, m_byUsed);
        PutByte(buf, m_byAllowed);
    }
}

void SUserBigMapInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strId >> m_byState >> m_byReward >> m_byExtra;
    // Clears values left from an earlier read, since an unlimited record brings none of its own.
    m_byUsed = m_byAllowed = 0;
    if (m_byExtra) buf >> m_byUsed >> m_byAllowed;
}

void SUserSmallMapInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_usNumber;
    PutByte(buf, m_byFirst);
    PutByte(buf, m_byGrade);
    PutByte(buf, m_bySweep);
    PutByte(buf, m_byExtra);
    if (m_byExtra) {
        PutByte(buf, m_byUsed);
        PutByte(buf, m_byAllowed);
    }
}

void SUserSmallMapInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_usNumber >> m_byFirst >> m_byGrade >> m_bySweep >> m_byExtra;
    m_byUsed = m_byAllowed = 0;
    if (m_byExtra) buf >> m_byUsed >> m_byAllowed;
    // The wire carries only the number, so the id used for lookups is rebuilt here: 12 becomes
    // "StageSmall12".
    m_strId = std::string(kIdPrefix) + Itos(m_usNumber);
}

void SUserMapInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_vecSmall << m_vecBig;
}

void SUserMapInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_vecSmall >> m_vecBig;
}

SUserBigMapInfo* SUserMapInfo::FindBigMapInfo(const std::string& id) {
    for (auto& m : m_vecBig)
        if (m.m_strId == id) return &m;
    return nullptr;
}

SUserSmallMapInfo* SUserMapInfo::FindSmallMapInfo(const std::string& id) {
    for (auto& m : m_vecSmall)
        if (m.m_strId == id) return &m;
    return nullptr;
}

void SUserMapInfo::SetBigMapInfo(SUserBigMapInfo& info) {
    SUserBigMapInfo* old = FindBigMapInfo(info.m_strId);
    if (!old) {
        m_vecBig.push_back(info);
        return;
    }
    old->m_byState = info.m_byState;
    // The stored flag decides, not the incoming one; the reward byte and the flag itself stay
    // unchanged.
    if (old->m_byExtra) {
        old->m_byUsed = info.m_byUsed;
        old->m_byAllowed = info.m_byAllowed;
    }
}

void SUserMapInfo::SetSmallMapInfo(SUserSmallMapInfo& info) {
    SUserSmallMapInfo* old = FindSmallMapInfo(info.m_strId);
    if (!old) {
        m_vecSmall.push_back(info);
        return;
    }
    // First, grade and sweep of a stored stage are not touched by this update.
    if (old->m_byExtra) {
        old->m_byUsed = info.m_byUsed;
        old->m_byAllowed = info.m_byAllowed;
    }
}

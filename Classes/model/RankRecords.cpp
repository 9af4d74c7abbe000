/*
 * Serializes three kinds of ranking rows, with reads and writes in matching field order. The
 * fields have no tags, so inserting or moving one shifts the meaning of those after it.
 */
#include "model/RankRecords.h"

void SRankHeroMapInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_unValue1 << m_strName << m_unValue2 << m_unSeconds;
    PutByte(buf, m_byFlag);
}
void SRankHeroMapInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_unValue1 >> m_strName >> m_unValue2 >> m_unSeconds >> m_byFlag;
}

void SPvpRankShowInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strAccount << m_strText << m_strName << m_unRank << m_unPower << m_unValue << m_unGeneralId;
    PutByte(buf, m_byGeneralLevel);
    PutByte(buf, m_byHighlight);
}
void SPvpRankShowInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strAccount >> m_strText >> m_strName >> m_unRank >> m_unPower >> m_unValue >> m_unGeneralId >>
        m_byGeneralLevel >> m_byHighlight;
}

void SRankShowInfo::Read(ByteBuffer& buf) {
    unsigned int id = 0;
    buf >> m_strText1 >> m_strText2 >> m_strText3 >> m_byValue1 >> m_unValue >> m_usValue1 >> id >>
        m_byValue2 >> m_usValue2 >> m_usValue3;
    // The id is a number on the wire but text in memory: 7 is kept as "7", and Write turns it back
    // through IdNumber.
    m_strGeneralId = std::to_string(id);
}
void SRankShowInfo::Write(ByteBuffer& buf) const {
    buf << m_strText1 << m_strText2 << m_strText3;
    PutByte(buf, m_byValue1);
    buf << m_unValue << m_usValue1 << IdNumber(m_strGeneralId);
    PutByte(buf, m_byValue2);
    buf << m_usValue2 << m_usValue3;
}

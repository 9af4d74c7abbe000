/*
 * Serializes missions and the two lists that hold them; each read mirrors its write, so a field
 * must be changed in both.
 */
#include "model/MissionRecords.h"

void SMissionInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strId << m_strMissionId;
    PutByte(buf, m_byProgress);
    PutByte(buf, m_byState);
}
void SMissionInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strId >> m_strMissionId >> m_byProgress >> m_byState;
}

void SUserMissionInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_vecFirst << m_vecSecond;
}
void SUserMissionInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_vecFirst >> m_vecSecond;
}

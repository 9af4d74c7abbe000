/*
 * Reads and writes snatch opponents and the duel record as flat byte sequences. The record nests
 * its parts: two lists of generals, then the fights, each element handled by its own Read or
 * Write. Fields carry no tags, so each reader must take them in the order and width its writer
 * puts them.
 */
#include "model/SeizeRecords.h"

#include <cstring>

void SSeizeShowInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strText1 << m_strText2;
    PutByte(buf, m_byValue1);
    buf << m_unValue;
    PutByte(buf, m_byValue2);
    PutByte(buf, m_byValue3);
    buf << IdNumber(m_strGeneralId);
    PutByte(buf, m_byGeneralLevel);
    buf << m_usValue1 << m_usValue2;
}
void SSeizeShowInfo::ReadBuf(ByteBuffer& buf) {
    unsigned int id = 0;
    buf >> m_strText1 >> m_strText2 >> m_byValue1 >> m_unValue >> m_byValue2 >> m_byValue3 >> id >>
        m_byGeneralLevel >> m_usValue1 >> m_usValue2;
    // The id travels as a number but is held as decimal text, so the writer converts it back with
    // IdNumber.
    m_strGeneralId = std::to_string(id);
}

void SDuelGeneralInfo::Read(ByteBuffer& buf) {
    unsigned int id = 0;
    buf >> id >> m_byLevel >> m_usAttackPlus >> m_usHpPlus >> m_fAttackFactor >> m_fHpFactor >>
        m_fThirdFactor >> m_fDefence;
    m_strGeneralId = std::to_string(id);
}
void SDuelGeneralInfo::Write(ByteBuffer& buf) const {
    // Copies the float's four bytes unchanged into an integer, so 1.0f goes out as 0x3F800000
    // rather than being rounded to 1.
    auto bits = [](float f) {
        unsigned int u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    buf << IdNumber(m_strGeneralId);
    PutByte(buf, m_byLevel);
    buf << m_usAttackPlus << m_usHpPlus << bits(m_fAttackFactor) << bits(m_fHpFactor) << bits(m_fThirdFactor)
        << bits(m_fDefence);
}

void SDuelFightInfo::Read(ByteBuffer& buf) {
    buf >> m_byResult >> m_byFirst >> m_unHp >> m_byOwnIndex >> m_byOppIndex >> m_usOwnAttacks >>
        m_usOppAttacks >> m_usOwnCriticals >> m_usOppCriticals;
}
void SDuelFightInfo::Write(ByteBuffer& buf) const {
    PutByte(buf, m_byResult);
    PutByte(buf, m_byFirst);
    buf << m_unHp;
    PutByte(buf, m_byOwnIndex);
    PutByte(buf, m_byOppIndex);
    buf << m_usOwnAttacks << m_usOppAttacks << m_usOwnCriticals << m_usOppCriticals;
}

void SUserSeizeFight::Read(ByteBuffer& buf) {
    buf >> m_byWon;
    auto readGeneral = [](ByteBuffer& b, SDuelGeneralInfo& g) { g.Read(b); };
    // The template argument is the width of the count before the list: one byte for generals, two
    // for fights. Changing it on one side shifts everything after it.
    ReadCountedList<uint8_t>(buf, m_vecOwn, readGeneral);
    ReadCountedList<uint8_t>(buf, m_vecOpponent, readGeneral);
    ReadCountedList<uint16_t>(buf, m_vecFight, [](ByteBuffer& b, SDuelFightInfo& f) { f.Read(b); });
    buf >> m_unOwnPower >> m_strOppName >> m_strOppText >> m_byOppLevel >> m_unOppPower;
    // Checked after the last field, so that running short in the lists or in the closing fields is
    // covered; the flag itself is not written.
    m_bComplete = !buf.overrun();
}
void SUserSeizeFight::Write(ByteBuffer& buf) const {
    PutByte(buf, m_byWon);
    auto writeGeneral = [](ByteBuffer& b, const SDuelGeneralInfo& g) { g.Write(b); };
    WriteCountedList<uint8_t>(buf, m_vecOwn, writeGeneral);
    WriteCountedList<uint8_t>(buf, m_vecOpponent, writeGeneral);
    WriteCountedList<uint16_t>(buf, m_vecFight, [](ByteBuffer& b, const SDuelFightInfo& f) { f.Write(b); });
    buf << m_unOwnPower << m_strOppName << m_strOppText;
    PutByte(buf, m_byOppLevel);
    buf << m_unOppPower;
}

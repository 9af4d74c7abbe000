#include "model/MailRecords.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringUtil.h"

namespace {
unsigned int IdNumber(const std::string& id) {
    return static_cast<unsigned int>(std::strtoul(id.c_str(), nullptr, 10));
}
}  // namespace

void SUserFontMailInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strTitle << m_strText << m_unTime << m_vecParam;
}
void SUserFontMailInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strTitle >> m_strText >> m_unTime >> m_vecParam;
}

void SUserMailInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_vecMail;
}
void SUserMailInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_vecMail;
}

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

void SUserSecretShopItem::WriteBuf(ByteBuffer& buf) {
    buf << m_usShopId;
    PutByte(buf, m_byCurrency);
    PutByte(buf, m_byBought);
    PutByte(buf, m_byGoodsType);
    buf << m_usPrice << m_unGoodsId << m_unCount;
}
void SUserSecretShopItem::ReadBuf(ByteBuffer& buf) {
    buf >> m_usShopId >> m_byCurrency >> m_byBought >> m_byGoodsType >> m_usPrice >> m_unGoodsId >> m_unCount;
}

void SUserSecretShopInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_usRefreshPrice << m_unSeconds << m_vecItem;
}
void SUserSecretShopInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_usRefreshPrice >> m_unSeconds >> m_vecItem;
}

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
    m_strGeneralId = std::to_string(id);
}

void SRankShowInfo::Read(ByteBuffer& buf) {
    unsigned int id = 0;
    buf >> m_strText1 >> m_strText2 >> m_strText3 >> m_byValue1 >> m_unValue >> m_usValue1 >> id >>
        m_byValue2 >> m_usValue2 >> m_usValue3;
    m_strGeneralId = std::to_string(id);
}
void SRankShowInfo::Write(ByteBuffer& buf) const {
    buf << m_strText1 << m_strText2 << m_strText3;
    PutByte(buf, m_byValue1);
    buf << m_unValue << m_usValue1 << IdNumber(m_strGeneralId);
    PutByte(buf, m_byValue2);
    buf << m_usValue2 << m_usValue3;
}

void SDuelGeneralInfo::Read(ByteBuffer& buf) {
    unsigned int id = 0;
    buf >> id >> m_byLevel >> m_usAttackPlus >> m_usHpPlus >> m_fAttackFactor >> m_fHpFactor >>
        m_fThirdFactor >> m_fDefence;
    m_strGeneralId = std::to_string(id);
}
void SDuelGeneralInfo::Write(ByteBuffer& buf) const {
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
    ReadCountedList<uint8_t>(buf, m_vecOwn, readGeneral);
    ReadCountedList<uint8_t>(buf, m_vecOpponent, readGeneral);
    ReadCountedList<uint16_t>(buf, m_vecFight, [](ByteBuffer& b, SDuelFightInfo& f) { f.Read(b); });
    buf >> m_unOwnPower >> m_strOppName >> m_strOppText >> m_byOppLevel >> m_unOppPower;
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

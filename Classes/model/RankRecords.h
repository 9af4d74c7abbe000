// The ranking rows: hero stages, duels and the model's rank list.
#pragma once
#include <cstdint>
#include <string>

#include "model/SBaseBufInfo.h"

// A hero-stage ranking row.
struct SRankHeroMapInfo final : SBaseBufInfo {
    unsigned int m_unValue1 = 0;
    std::string m_strName;
    unsigned int m_unValue2 = 0;
    unsigned int m_unSeconds = 0;
    uint8_t m_byFlag = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// A duel ranking row.
struct SPvpRankShowInfo final : SBaseBufInfo {
    std::string m_strAccount;
    std::string m_strText;
    std::string m_strName;
    unsigned int m_unRank = 0;
    unsigned int m_unPower = 0;
    unsigned int m_unValue = 0;
    unsigned int m_unGeneralId = 0;
    uint8_t m_byGeneralLevel = 0;
    uint8_t m_byHighlight = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// A row of the model's rank list (GameInfo::UpdateRankInfo).
struct SRankShowInfo {
    std::string m_strText1, m_strText2, m_strText3;
    uint8_t m_byValue1 = 0;
    unsigned int m_unValue = 0;
    uint16_t m_usValue1 = 0;
    std::string m_strGeneralId;  // a u32 on the wire
    uint8_t m_byValue2 = 0;
    uint16_t m_usValue2 = 0;
    uint16_t m_usValue3 = 0;
    void Read(ByteBuffer& buf);
    void Write(ByteBuffer& buf) const;
};

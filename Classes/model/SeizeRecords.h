// Snatch opponents and the duel record of the snatch section.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

// A snatch opponent.
struct SSeizeShowInfo final : SBaseBufInfo {
    std::string m_strText1;
    std::string m_strText2;
    uint8_t m_byValue1 = 0;
    unsigned int m_unValue = 0;
    uint8_t m_byValue2 = 0;
    uint8_t m_byValue3 = 0;
    std::string m_strGeneralId;  // a u32 on the wire
    uint8_t m_byGeneralLevel = 0;
    uint16_t m_usValue1 = 0;
    uint16_t m_usValue2 = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// The duel record of the snatch section.
struct SDuelGeneralInfo {
    std::string m_strGeneralId;  // a u32 on the wire
    uint8_t m_byLevel = 0;
    uint16_t m_usAttackPlus = 0;
    uint16_t m_usHpPlus = 0;
    float m_fAttackFactor = 0, m_fHpFactor = 0, m_fThirdFactor = 0, m_fDefence = 0;
    void Read(ByteBuffer& buf);
    void Write(ByteBuffer& buf) const;
};

struct SDuelFightInfo {
    uint8_t m_byResult = 0;
    uint8_t m_byFirst = 0;
    unsigned int m_unHp = 0;
    uint8_t m_byOwnIndex = 0;
    uint8_t m_byOppIndex = 0;
    uint16_t m_usOwnAttacks = 0, m_usOppAttacks = 0, m_usOwnCriticals = 0, m_usOppCriticals = 0;
    void Read(ByteBuffer& buf);
    void Write(ByteBuffer& buf) const;
};

struct SUserSeizeFight {
    uint8_t m_byWon = 0;
    std::vector<SDuelGeneralInfo> m_vecOwn;       // byte-counted
    std::vector<SDuelGeneralInfo> m_vecOpponent;  // byte-counted
    std::vector<SDuelFightInfo> m_vecFight;       // u16-counted
    unsigned int m_unOwnPower = 0;
    std::string m_strOppName;
    std::string m_strOppText;
    uint8_t m_byOppLevel = 0;
    unsigned int m_unOppPower = 0;
    bool m_bComplete = true;  // false when the last Read ran out of bytes
    void Read(ByteBuffer& buf);
    void Write(ByteBuffer& buf) const;
};

// Duel data of the duel menus.
struct SUserDuelFight {};

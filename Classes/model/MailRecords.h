// Mail, missions, the secret shop and the ranking rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

struct SUserFontMailInfo final : SBaseBufInfo {
    std::string m_strTitle;  // text keys
    std::string m_strText;
    unsigned int m_unTime = 0;
    std::vector<std::string> m_vecParam;  // texts put into the mail's placeholders
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SUserMailInfo final : SBaseBufInfo {
    std::vector<SUserFontMailInfo> m_vecMail;
    uint8_t m_bNew = 0;  // set by push 59; not on the wire
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SMissionInfo final : SBaseBufInfo {
    std::string m_strId;
    std::string m_strMissionId;
    uint8_t m_byProgress = 0;
    uint8_t m_byState = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SUserMissionInfo final : SBaseBufInfo {
    std::vector<SMissionInfo> m_vecFirst;
    std::vector<SMissionInfo> m_vecSecond;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// One secret-shop slot. Goods type: 0 a general, 10 a fragment, any other value an item of that reward type.
struct SUserSecretShopItem final : SBaseBufInfo {
    uint8_t m_byCurrency = 0;
    uint8_t m_byBought = 0;
    uint8_t m_byGoodsType = 0;
    uint16_t m_usPrice = 0;
    uint16_t m_usShopId = 0;  // the id a purchase request names
    unsigned int m_unGoodsId = 0;
    unsigned int m_unCount = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SUserSecretShopInfo final : SBaseBufInfo {
    uint16_t m_usRefreshPrice = 0;
    unsigned int m_unSeconds = 0;  // to renewal
    std::vector<SUserSecretShopItem> m_vecItem;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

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
    void Read(ByteBuffer& buf);
    void Write(ByteBuffer& buf) const;
};

// Duel data of the duel menus.
struct SUserDuelFight {};

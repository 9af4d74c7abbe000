// Rewards and reward events of the player record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

// The smallest element of the lists below: a type byte, then the id as text. It has no count
// field.
struct SRewardItemInfo final : SBaseBufInfo {
    uint8_t m_byType = 0;
    std::string m_strId;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// One dropped reward: applied by GameInfo::GetRewardBase.
struct SDropRewardItem final : SBaseBufInfo {
    // Selects how the reward is applied, and travels first, ahead of the two 32-bit numbers.
    uint8_t m_byType = 0;
    unsigned int m_unId = 0;
    unsigned int m_unCount = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// Same wire layout as SDropRewardItem: 1 + 4 + 4 = 9 bytes per item.
struct SPvpRewardItem final : SBaseBufInfo {
    uint8_t m_byType = 0;
    unsigned int m_unId = 0;
    unsigned int m_unCount = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// Carries text for id and title, and unlike the level and month rewards no state byte.
struct SOtherRewardInfo final : SBaseBufInfo {
    std::string m_strId;
    std::string m_strTitle;
    std::vector<SRewardItemInfo> m_vecItem;  // byte-counted
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// The fields travel in declaration order: id, level, state, then the items.
struct SLevelRewardInfo final : SBaseBufInfo {
    std::string m_strId;
    uint8_t m_byLevel = 0;
    uint8_t m_byState = 0;                   // 1 claimable
    std::vector<SRewardItemInfo> m_vecItem;  // byte-counted
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// Has no id on the wire; the day byte comes first.
struct SMonthRewardInfo final : SBaseBufInfo {
    uint8_t m_byDay = 0;
    uint8_t m_byState = 0;                   // 1 claimable
    std::vector<SRewardItemInfo> m_vecItem;  // byte-counted
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// Two bytes and then the months, each of which brings its own byte-counted item list, so a misread
// month shifts all that follow.
struct SEventMonthInfo final : SBaseBufInfo {
    uint8_t m_byFirst = 0;
    uint8_t m_byLoginCount = 0;
    std::vector<SMonthRewardInfo> m_vecMonth;  // byte-counted
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// Nothing but the list: an empty one is a single zero byte.
struct SEventLevelInfo final : SBaseBufInfo {
    std::vector<SLevelRewardInfo> m_vecLevel;  // byte-counted
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SEventOtherInfo final : SBaseBufInfo {
    std::vector<SOtherRewardInfo> m_vecOther;
    // ReadBuf leaves this untouched, so it survives a reload of the list.
    uint8_t m_bNew = 0;  // set by push 52; not on the wire
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

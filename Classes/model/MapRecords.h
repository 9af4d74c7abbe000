// Stage progress: chapters, stages and event stages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

// A chapter.
struct SUserBigMapInfo final : SBaseBufInfo {
    std::string m_strId;
    uint8_t m_byState = 0;   // stars won
    uint8_t m_byReward = 0;  // reward taken
    uint8_t m_byExtra = 0;   // limit flag: the two attempt bytes follow on the wire
    uint8_t m_byUsed = 0;
    uint8_t m_byAllowed = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

// A stage; its id is "StageSmall" followed by the stage number.
struct SUserSmallMapInfo final : SBaseBufInfo {
    static constexpr const char* kIdPrefix = "StageSmall";
    uint16_t m_usNumber = 0;
    std::string m_strId;
    uint8_t m_byFirst = 0;
    uint8_t m_byGrade = 0;
    uint8_t m_bySweep = 0;
    uint8_t m_byExtra = 0;  // limit flag
    uint8_t m_byUsed = 0;
    uint8_t m_byAllowed = 0;
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SUserMapInfo final : SBaseBufInfo {
    std::vector<SUserSmallMapInfo> m_vecSmall;  // stages, first on the wire
    std::vector<SUserBigMapInfo> m_vecBig;      // chapters
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;

    SUserBigMapInfo* FindBigMapInfo(const std::string& id);
    SUserSmallMapInfo* FindSmallMapInfo(const std::string& id);
    // Updates the chapter of the same id (its state, and its attempt bytes when the stored one is limited) or
    // appends a copy.
    void SetBigMapInfo(SUserBigMapInfo& info);
    // Appends the stage when absent; otherwise updates its attempt bytes when the stored one is limited.
    void SetSmallMapInfo(SUserSmallMapInfo& info);
};

// An event stage or its definition: event id, chapter id, kind (stored as sent minus one), seconds.
struct SEventBigMapInfo {
    std::string m_strId;
    std::string m_strChapterId;
    int m_nKind = 0;
    unsigned int m_unSeconds = 0;
};

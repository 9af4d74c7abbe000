// Daily missions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

// Holds daily missions as two separate lists of the same record type, where a mission pairs two
// text ids with one-byte progress and state values, zero until read.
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

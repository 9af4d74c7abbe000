// Answer bodies of the stage pay-outs as the server writes them, for the tests that feed them by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/MapRecords.h"
#include "model/RecordCodec.h"
#include "model/RewardRecords.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/ByteBuffer.h"

namespace menutest {

inline std::vector<unsigned char> Bytes(const ByteBuffer& b) {
    return {b.contents(), b.contents() + b.size()};
}

inline void Drops(ByteBuffer& b, int n) {
    b << static_cast<unsigned int>(n);
    for (int i = 0; i < n; ++i) {
        SDropRewardItem item;
        item.m_byType = 3;  // soldier-upgrade material
        item.m_unId = 3;
        item.m_unCount = 10;
        item.WriteBuf(b);
    }
}

// A battle-clear answer: status 1 and the fields in order, with `drops` drops and one new general (under
// `bagId`).
inline ByteBuffer ClearAnswer(uint8_t progressFlag, uint8_t expX, uint32_t exp, uint8_t goldX, uint32_t gold,
                              uint16_t stage, int drops, int bagId = 900) {
    ByteBuffer b(0);
    PutByte(b, 1);
    PutByte(b, progressFlag);
    PutByte(b, expX);
    b << exp;
    PutByte(b, goldX);
    b << gold;
    b << stage << static_cast<unsigned short>(33);
    b << 77u << 60u;
    PutByte(b, 1);
    b << static_cast<unsigned short>(5);
    Drops(b, drops);
    b << 1u;
    SUserGeneralInfo g;
    g.m_strGeneralId = "10003";
    g.m_nBagId = bagId;
    g.m_nLevel = 1;
    RecordCodec::WriteBagGeneral(b, g);
    PutByte(b, 0);
    PutByte(b, 0);
    PutByte(b, 0);
    PutByte(b, 0);
    b << 1u;
    SUserSmallMapInfo own;
    own.m_usNumber = stage;
    own.m_strId = "StageSmall" + std::to_string(stage);
    own.WriteBuf(b);
    return b;
}

}  // namespace menutest

// The secret shop and its slots.
#pragma once
#include <cstdint>
#include <vector>

#include "model/SBaseBufInfo.h"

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

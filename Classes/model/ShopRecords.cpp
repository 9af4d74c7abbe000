/*
 * Puts the shop records on the wire and takes them off again; each pair of methods must name the
 * fields in the same order, which is not the order of declaration.
 */
#include "model/ShopRecords.h"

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

/*
 * Encodes and decodes the reward records in a fixed field order that WriteBuf and ReadBuf of a
 * record must share, since nothing on the wire names the fields. Records nest: an event holds a
 * counted list of rewards, and those hold counted lists of items. The two small templates hand
 * each list element to its own WriteBuf or ReadBuf.
 */
#include "model/RewardRecords.h"

namespace {
template <typename T>
void ReadItem(ByteBuffer& b, T& item) {
    item.ReadBuf(b);
}
// Copies the item first because WriteBuf is not const, while the list writer passes its elements
// as const references.
template <typename T>
void WriteItem(ByteBuffer& b, const T& item) {
    T copy(item);
    copy.WriteBuf(b);
}
}  // namespace

void SRewardItemInfo::WriteBuf(ByteBuffer& buf) {
    PutByte(buf, m_byType);
    buf << m_strId;
}
void SRewardItemInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_byType >> m_strId;
}

void SDropRewardItem::WriteBuf(ByteBuffer& buf) {
    PutByte(buf, m_byType);
    buf << m_unId << m_unCount;
}
void SDropRewardItem::ReadBuf(ByteBuffer& buf) {
    buf >> m_byType >> m_unId >> m_unCount;
}

void SPvpRewardItem::WriteBuf(ByteBuffer& buf) {
    PutByte(buf, m_byType);
    buf << m_unId << m_unCount;
}
void SPvpRewardItem::ReadBuf(ByteBuffer& buf) {
    buf >> m_byType >> m_unId >> m_unCount;
}

void SOtherRewardInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strId << m_strTitle;
    // The count goes out as one byte, so the list must hold at most 255 items for the reader to
    // find them all.
    WriteCountedList<uint8_t>(buf, m_vecItem, WriteItem<SRewardItemInfo>);
}
void SOtherRewardInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strId >> m_strTitle;
    ReadCountedList<uint8_t>(buf, m_vecItem, ReadItem<SRewardItemInfo>);
}

void SLevelRewardInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strId;
    PutByte(buf, m_byLevel);
    PutByte(buf, m_byState);
    WriteCountedList<uint8_t>(buf, m_vecItem, WriteItem<SRewardItemInfo>);
}
void SLevelRewardInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strId >> m_byLevel >> m_byState;
    ReadCountedList<uint8_t>(buf, m_vecItem, ReadItem<SRewardItemInfo>);
}

void SMonthRewardInfo::WriteBuf(ByteBuffer& buf) {
    PutByte(buf, m_byDay);
    PutByte(buf, m_byState);
    WriteCountedList<uint8_t>(buf, m_vecItem, WriteItem<SRewardItemInfo>);
}
void SMonthRewardInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_byDay >> m_byState;
    ReadCountedList<uint8_t>(buf, m_vecItem, ReadItem<SRewardItemInfo>);
}

void SEventMonthInfo::WriteBuf(ByteBuffer& buf) {
    PutByte(buf, m_byFirst);
    PutByte(buf, m_byLoginCount);
    WriteCountedList<uint8_t>(buf, m_vecMonth, WriteItem<SMonthRewardInfo>);
}
// Replaces the old months, because ReadCountedList empties the vector before reading.
void SEventMonthInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_byFirst >> m_byLoginCount;
    ReadCountedList<uint8_t>(buf, m_vecMonth, ReadItem<SMonthRewardInfo>);
}

void SEventLevelInfo::WriteBuf(ByteBuffer& buf) {
    WriteCountedList<uint8_t>(buf, m_vecLevel, WriteItem<SLevelRewardInfo>);
}
void SEventLevelInfo::ReadBuf(ByteBuffer& buf) {
    ReadCountedList<uint8_t>(buf, m_vecLevel, ReadItem<SLevelRewardInfo>);
}

// Uses the buffer's own vector operators instead of the byte-counted helpers, so both directions
// must change together.
void SEventOtherInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_vecOther;
}
void SEventOtherInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_vecOther;
}

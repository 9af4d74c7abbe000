/*
 * Encodes and decodes values at two independent positions in one byte vector: writers go through
 * append at m_wpos, the number readers through ReadRaw at m_rpos. A read past the end does not
 * stop the caller; it sets the overrun flag, which stays set until clear, so one test after a run
 * of reads is enough.
 */
#include "net/ByteBuffer.h"

#include <climits>

ByteBuffer& ByteBuffer::append(const unsigned char* bytes, unsigned int count) {
    if (count == 0 || bytes == nullptr) return *this;
    const uint64_t end = static_cast<uint64_t>(m_wpos) + count;
    if (end > UINT32_MAX) return *this;  // a buffer never grows past 4 GiB
    // The vector grows only when the write ends past it, otherwise stored bytes are overwritten: 4
    // bytes at position 8 of a 10-byte buffer make it 12 long.
    if (m_storage.size() < end) m_storage.resize(static_cast<size_t>(end));
    std::memcpy(m_storage.data() + m_wpos, bytes, count);
    m_wpos = static_cast<uint32_t>(end);
    return *this;
}

ByteBuffer& ByteBuffer::operator<<(unsigned int value) {
    const unsigned char b[4] = {static_cast<unsigned char>(value >> 24),
                                static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return append(b, 4);
}

ByteBuffer& ByteBuffer::operator<<(unsigned short value) {
    const unsigned char b[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return append(b, 2);
}

ByteBuffer& ByteBuffer::operator<<(unsigned long long value) {
    *this << static_cast<unsigned int>(value >> 32);
    return *this << static_cast<unsigned int>(value & 0xFFFFFFFFull);
}

ByteBuffer& ByteBuffer::operator<<(const std::string& value) {
    *this << static_cast<unsigned int>(value.size());
    return append(value);
}

void ByteBuffer::Advance(uint64_t n) {
    const uint64_t next = static_cast<uint64_t>(m_rpos) + n;
    m_rpos = next > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(next);
}

void ByteBuffer::ReadRaw(void* out, uint32_t n) {
    // A value that lies partly past the end reads as zero as a whole: with 3 bytes left, a
    // four-byte read gives 0 and still moves on by 4.
    if (static_cast<uint64_t>(m_rpos) + n > m_storage.size()) {
        std::memset(out, 0, n);
        m_bOverrun = true;
    } else {
        std::memcpy(out, m_storage.data() + m_rpos, n);
    }
    Advance(n);
}

ByteBuffer& ByteBuffer::operator>>(unsigned char& value) {
    ReadRaw(&value, 1);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(signed char& value) {
    ReadRaw(&value, 1);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(unsigned short& value) {
    unsigned char b[2];
    ReadRaw(b, 2);
    value = static_cast<unsigned short>((b[0] << 8) | b[1]);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(unsigned int& value) {
    // read gives the four bytes in stored order; the swap makes them the value on a little-endian
    // host.
    value = static_cast<unsigned int>(swap_int32(static_cast<int>(read<unsigned int>())));
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(int& value) {
    unsigned int u = 0;
    *this >> u;
    value = static_cast<int>(u);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(float& value) {
    unsigned int bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(std::string& value) {
    value.clear();
    unsigned int length = 0;
    *this >> length;
    const uint32_t take = length < remaining() ? length : remaining();
    if (take < length) m_bOverrun = true;
    if (take) value.assign(reinterpret_cast<const char*>(m_storage.data() + m_rpos), take);
    // Moves by the stated length, not by the bytes taken, so after a cut string nothing remains
    // and later reads give 0.
    Advance(length);
    return *this;
}

int ByteBuffer::swap_int32(int value) {
    const uint32_t u = static_cast<uint32_t>(value);
    return static_cast<int>(((u & 0xFFu) << 24) | ((u & 0xFF00u) << 8) | ((u >> 8) & 0xFF00u) | (u >> 24));
}

void ByteBuffer::clear() {
    m_storage.clear();
    m_rpos = 0;
    m_wpos = 0;
    m_bOverrun = false;
}

// The serialisation buffer of the game protocol: numbers travel big-endian, a string is a 32-bit byte length
// and its bytes, a list a 32-bit count and its items. Reading past the end yields 0 and marks the buffer
// overrun, so a reader can tell a whole answer from one that was cut short.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

class ByteBuffer {
public:
    static constexpr uint32_t kReserveBytes = 32768;

    ByteBuffer() { m_storage.reserve(kReserveBytes); }
    explicit ByteBuffer(uint32_t reserve) {
        if (reserve) m_storage.reserve(reserve);
    }
    virtual ~ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = default;
    ByteBuffer& operator=(const ByteBuffer&) = default;

    // Writing: every writer appends at the write position.
    ByteBuffer& append(const unsigned char* bytes, unsigned int count);
    ByteBuffer& append(const std::string& bytes) {
        return append(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned>(bytes.size()));
    }
    ByteBuffer& operator<<(int value) { return operator<<(static_cast<unsigned int>(value)); }
    ByteBuffer& operator<<(unsigned int value);
    ByteBuffer& operator<<(unsigned short value);
    ByteBuffer& operator<<(unsigned long long value);
    ByteBuffer& operator<<(const std::string& value);

    // Reading: every reader reads at the read position; a read past the end gives 0 and still advances.
    ByteBuffer& operator>>(unsigned char& value);
    ByteBuffer& operator>>(signed char& value);
    ByteBuffer& operator>>(unsigned short& value);
    ByteBuffer& operator>>(int& value);
    ByteBuffer& operator>>(unsigned int& value);
    ByteBuffer& operator>>(float& value);
    ByteBuffer& operator>>(std::string& value);  // a stated length is trusted only as far as the bytes left

    // Four bytes in stored order, not swapped.
    template <typename T>
    T read() {
        T value{};
        ReadRaw(&value, sizeof(T));
        return value;
    }
    static int swap_int32(int value);

    // Positions and content.
    uint32_t rpos() const { return m_rpos; }
    void rpos(uint32_t pos) { m_rpos = pos; }
    uint32_t wpos() const { return m_wpos; }
    void wpos(uint32_t pos) { m_wpos = pos; }
    uint32_t size() const { return static_cast<uint32_t>(m_storage.size()); }
    bool empty() const { return m_storage.empty(); }
    const unsigned char* contents() const { return m_storage.data(); }
    // Bytes between the read position and the end of the data: what a count read from the wire can cover.
    uint32_t remaining() const { return m_rpos < size() ? size() - m_rpos : 0; }
    // True once a read wanted more bytes than were left, or a list ended before its count.
    bool overrun() const { return m_bOverrun; }
    void markOverrun() { m_bOverrun = true; }
    // Whether item i of a list of `count` is still to be read: false after the last one, and false (marking
    // the buffer overrun) when the data ends first, so a lying count never drives a loop on its own.
    bool moreItems(uint32_t i, uint32_t count) {
        if (i >= count) return false;
        if (remaining() > 0) return true;
        m_bOverrun = true;
        return false;
    }
    void resize(uint32_t n) { m_storage.resize(n); }
    void clear();

private:
    void ReadRaw(void* out, uint32_t n);
    void Advance(uint64_t n);  // saturates: a huge length can never wrap the position back into the data

    uint32_t m_rpos = 0;
    uint32_t m_wpos = 0;
    bool m_bOverrun = false;
    std::vector<unsigned char> m_storage;
};

namespace bytebuffer_detail {
template <typename T, typename = void>
struct HasReadBuf : std::false_type {};
template <typename T>
struct HasReadBuf<T, std::void_t<decltype(std::declval<T&>().ReadBuf(std::declval<ByteBuffer&>()))>>
    : std::true_type {};
template <typename T, typename = void>
struct HasWriteBuf : std::false_type {};
template <typename T>
struct HasWriteBuf<T, std::void_t<decltype(std::declval<T&>().WriteBuf(std::declval<ByteBuffer&>()))>>
    : std::true_type {};
}  // namespace bytebuffer_detail

// A list: a 32-bit count, then the items. The vector is emptied first; once the data is used up no more items
// are appended, so a corrupt count neither loops nor allocates beyond what the bytes can hold.
template <typename T>
ByteBuffer& operator>>(ByteBuffer& buf, std::vector<T>& items) {
    unsigned int count = 0;
    buf >> count;
    items.clear();
    for (unsigned int i = 0; buf.moreItems(i, count); ++i) {
        T item{};
        if constexpr (bytebuffer_detail::HasReadBuf<T>::value) {
            item.ReadBuf(buf);
        } else {
            buf >> item;
        }
        items.push_back(item);
    }
    return buf;
}

template <typename T>
ByteBuffer& operator<<(ByteBuffer& buf, const std::vector<T>& items) {
    buf << static_cast<unsigned int>(items.size());
    for (const T& item : items) {
        if constexpr (bytebuffer_detail::HasWriteBuf<T>::value) {
            T copy(item);
            copy.WriteBuf(buf);
        } else {
            buf << item;
        }
    }
    return buf;
}

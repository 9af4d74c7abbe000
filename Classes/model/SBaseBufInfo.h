// Base of the server records that read themselves from a byte buffer or write themselves into one.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"

class SBaseBufInfo {
public:
    virtual void WriteBuf(ByteBuffer& buf) {}
    virtual void ReadBuf(ByteBuffer& buf) {}

protected:
    ~SBaseBufInfo() = default;  // records are stored by value and destroyed as their own type
};

// Reads a list whose count is one byte (or two, with U = unsigned short) into `items`, emptied first. Stops
// at the end of the data (marking the buffer overrun), so a count larger than the bytes left never loops or
// allocates on its own.
template <typename Count, typename T, typename ReadItem>
void ReadCountedList(ByteBuffer& buf, std::vector<T>& items, ReadItem read) {
    Count count = 0;
    buf >> count;
    items.clear();
    for (unsigned i = 0; buf.moreItems(i, count); ++i) {
        items.emplace_back();
        read(buf, items.back());
    }
}

// Writes the count with the given width, then each item.
template <typename Count, typename T, typename WriteItem>
void WriteCountedList(ByteBuffer& buf, const std::vector<T>& items, WriteItem write) {
    const Count count = static_cast<Count>(items.size());
    if constexpr (sizeof(Count) == 1) {
        const unsigned char c = static_cast<unsigned char>(count);
        buf.append(&c, 1);
    } else {
        buf << count;
    }
    for (const T& item : items) write(buf, item);
}

// One byte on the wire.
inline void PutByte(ByteBuffer& buf, unsigned int value) {
    const unsigned char c = static_cast<unsigned char>(value);
    buf.append(&c, 1);
}

// A general id kept as text, as the u32 the wire carries (0 when it is not a number).
inline unsigned int IdNumber(const std::string& id) {
    return static_cast<unsigned int>(std::strtoul(id.c_str(), nullptr, 10));
}

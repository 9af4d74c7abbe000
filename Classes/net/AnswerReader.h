// Reads an answer against the bytes it really holds: every field checks what is left before it is read, a
// string or a count must fit in what follows, and the first field that does not fit stops the reading. From
// then on every read gives 0 (or an empty text) and Ok() is false, so the caller shows its error instead of
// acting on zeros. The short answer is logged once, with the reader's name and the command.
#pragma once
#include <cstdint>
#include <string>

#include "net/SocketPacket.h"

class AnswerReader {
public:
    // `who` names the reader in the log ("CCFooMenu::RecvBar"); it must outlive the reader.
    AnswerReader(SocketPacket& packet, const char* who);

    // The leading status byte (0 when the answer is empty).
    uint8_t Status();

    AnswerReader& operator>>(uint8_t& value) { return Field(value, 1); }
    AnswerReader& operator>>(int8_t& value) { return SignedField<int8_t, uint8_t>(value); }
    AnswerReader& operator>>(uint16_t& value) { return Field(value, 2); }
    AnswerReader& operator>>(int16_t& value) { return SignedField<int16_t, uint16_t>(value); }
    AnswerReader& operator>>(uint32_t& value) { return Field(value, 4); }
    AnswerReader& operator>>(int32_t& value) { return Field(value, 4); }
    AnswerReader& operator>>(float& value) { return Field(value, 4); }  // a u32 holding the float's bits
    AnswerReader& operator>>(std::string& value);

    // A 32-bit count of items of at least minItemBytes each: a count the bytes left cannot cover stops
    // the reading (and gives 0), so a lying count never drives a loop or an allocation.
    uint32_t Count(uint32_t minItemBytes);
    uint32_t CountU8(uint32_t minItemBytes);   // the same for a one-byte count
    uint32_t CountU16(uint32_t minItemBytes);  // and a two-byte count

    // A record with its own reader (ReadBuf(ByteBuffer&)); a record that runs past the end, or whose list
    // announces more items than the bytes hold, stops the reading.
    template <class T>
    bool Record(T& record) {
        if (!m_bOk) return false;
        const bool overrunBefore = m_packet.overrun();
        record.ReadBuf(m_packet);
        if (m_packet.rpos() > m_packet.size() || (!overrunBefore && m_packet.overrun())) Fail(0);
        return m_bOk;
    }

    bool Ok() const { return m_bOk; }
    explicit operator bool() const { return m_bOk; }
    uint32_t Remaining() const { return m_bOk ? m_packet.remaining() : 0; }
    SocketPacket& Packet() { return m_packet; }

private:
    bool Take(uint32_t bytes);  // false (and stopped) when fewer bytes are left
    // A field of the packet's own reader, of `bytes` bytes; 0 once stopped.
    template <class T>
    AnswerReader& Field(T& value, uint32_t bytes) {
        value = 0;
        if (Take(bytes)) m_packet >> value;
        return *this;
    }
    template <class Signed, class Unsigned>
    AnswerReader& SignedField(Signed& value) {
        Unsigned raw = 0;
        *this >> raw;
        value = static_cast<Signed>(raw);
        return *this;
    }
    uint32_t CheckCount(uint32_t count, uint32_t minItemBytes);
    void Fail(uint32_t wanted);

    SocketPacket& m_packet;
    const char* m_who;
    bool m_bOk = true;
};

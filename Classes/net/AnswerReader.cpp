/*
 * Each field passes through Take, and a list length also through CheckCount, before the caller can
 * rely on it. Fail turns m_bOk off for good and later calls test that flag first, so one look at
 * Ok() after a run of reads covers them all.
 */
#include "AnswerReader.h"

#include "engine/Log.h"

AnswerReader::AnswerReader(SocketPacket& packet, const char* who) : m_packet(packet), m_who(who ? who : "") {}

bool AnswerReader::Take(uint32_t bytes) {
    if (!m_bOk) return false;
    if (m_packet.remaining() < bytes) {
        Fail(bytes);
        return false;
    }
    return true;
}

void AnswerReader::Fail(uint32_t wanted) {
    if (!m_bOk) return;
    m_bOk = false;
    // Zero comes from Record alone: Take and CheckCount fail only when they want at least one
    // byte.
    if (wanted == 0) {
        engine::log("---%s: a record of answer %u runs past its %u bytes", m_who,
                    static_cast<unsigned>(m_packet.GetCommand()), static_cast<unsigned>(m_packet.size()));
        return;
    }
    engine::log("---%s: answer %u is short: %u more bytes wanted at byte %u of %u", m_who,
                static_cast<unsigned>(m_packet.GetCommand()), static_cast<unsigned>(wanted),
                static_cast<unsigned>(m_packet.rpos()), static_cast<unsigned>(m_packet.size()));
}

uint8_t AnswerReader::Status() {
    uint8_t status = 0;
    *this >> status;
    return status;
}

AnswerReader& AnswerReader::operator>>(std::string& value) {
    value.clear();
    uint32_t length = 0;
    *this >> length;
    // If the length itself could not be read, m_bOk is already false, so Take refuses and the text
    // stays empty.
    if (!Take(length)) return *this;
    value.assign(reinterpret_cast<const char*>(m_packet.contents() + m_packet.rpos()), length);
    m_packet.rpos(m_packet.rpos() + length);
    return *this;
}

uint32_t AnswerReader::CheckCount(uint32_t count, uint32_t minItemBytes) {
    if (!m_bOk) return 0;
    // The product needs 64 bits: 0x40000000 items of 4 bytes would wrap to 0 in 32 bits and pass
    // the test.
    const uint64_t need = static_cast<uint64_t>(count) * minItemBytes;
    if (need > m_packet.remaining()) {
        engine::log("---%s: answer %u counts %u items, more than its %u bytes left hold", m_who,
                    static_cast<unsigned>(m_packet.GetCommand()), static_cast<unsigned>(count),
                    static_cast<unsigned>(m_packet.remaining()));
        Fail(static_cast<uint32_t>(need > UINT32_MAX ? UINT32_MAX : need));
        return 0;
    }
    return count;
}

uint32_t AnswerReader::Count(uint32_t minItemBytes) {
    uint32_t n = 0;
    *this >> n;
    return CheckCount(n, minItemBytes);
}

uint32_t AnswerReader::CountU8(uint32_t minItemBytes) {
    uint8_t n = 0;
    *this >> n;
    return CheckCount(n, minItemBytes);
}

uint32_t AnswerReader::CountU16(uint32_t minItemBytes) {
    uint16_t n = 0;
    *this >> n;
    return CheckCount(n, minItemBytes);
}

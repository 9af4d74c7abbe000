// One game message: a byte buffer (its body) with a command number and the module field of requests.
#pragma once
#include <cstdint>

#include "net/ByteBuffer.h"

class SocketPacket : public ByteBuffer {
public:
    static constexpr uint16_t kModuleField = 5003;

    SocketPacket() : m_module(kModuleField) {}
    explicit SocketPacket(unsigned int size) : ByteBuffer(size), m_module(0) {}  // received packets only
    ~SocketPacket() override = default;
    SocketPacket(const SocketPacket&) = default;
    SocketPacket& operator=(const SocketPacket&) = default;

    // The command is compared as an unsigned number everywhere.
    uint16_t GetCommand() const { return m_command; }
    void SetCommand(uint16_t command) { m_command = command; }
    uint16_t GetModule() const { return m_module; }
    void SetModule(uint16_t module) { m_module = module; }

private:
    uint16_t m_command = 0;
    uint16_t m_module;
};

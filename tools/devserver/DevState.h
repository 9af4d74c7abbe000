// The server's memory of its one sample account, and the writer of the user-info refresh layout.
#pragma once
#include <cstdint>
#include <string>

#include "net/ByteBuffer.h"

namespace devserver {

struct DevState {
    bool hasCharacter = true;  // the account check answers "a character exists"
    std::string lastAccount;   // the account of the last re-login
    int relogins = 0;
};

// Sections that the re-login answer refreshes.
constexpr uint32_t kReloginMask = 0;

// The user-info refresh layout: the u32 mask, then the sections it selects.
void WriteUserInfo(const DevState& state, uint32_t mask, ByteBuffer& out);

}  // namespace devserver

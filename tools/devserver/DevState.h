// The server's memory of its one sample account, kept as a player record and written with the client's own
// section writers.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "model/SGameUserInfo.h"
#include "net/ByteBuffer.h"

namespace devserver {

struct DevState {
    DevState();
    bool hasCharacter = true;  // the account check answers "a character exists"
    std::string lastAccount;   // the account of the last re-login or login
    int relogins = 0;
    int nextBagId = 0;
    std::map<unsigned int, int> soldierLevels;  // bag id -> soldier level (1 until upgraded)
    std::unique_ptr<SGameUserInfo> user;  // the sample account
};

// Sections that the re-login answer refreshes.
constexpr uint32_t kReloginMask = 0x0000000F;

// The user-info refresh layout: the u32 mask, then the sections it selects.
void WriteUserInfo(const DevState& state, uint32_t mask, ByteBuffer& out);
// The login answer after its status byte.
void WriteLogin(const DevState& state, ByteBuffer& out);

// Fills the sample account: currencies (one beyond 2^24), generals of two types and several stars with
// teams and partners, soldiers, chapters and stages, fragments, rewards, mail, missions, friends and
// requests.
void FillSampleAccount(DevState& state);

}  // namespace devserver

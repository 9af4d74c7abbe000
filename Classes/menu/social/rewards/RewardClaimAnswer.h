// The one reader of a reward claim's answer (daily, event and level rewards, daily tasks, the chapter star
// reward, the secret shop and the treasure box): u32 flags, u32 n, n dropped rewards (u8 type, u32 id, u32
// count), then the bag section when the flags carry the bag. Every reward of a type other than 0 goes to the
// player record (generals come with the bag section), and the user bar's numbers follow.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "model/RewardRecords.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

class MenuManger;
class SGameUserInfo;

struct SRewardClaim {
    bool whole = false;  // every field the answer announced was there
    uint32_t flags = 0;
    std::vector<SDropRewardItem> items;  // as read, type 0 included
    unsigned int applied = 0;            // the sections the applied rewards changed
    bool bagRead = false;
};

class RewardClaimAnswer {
public:
    static constexpr uint32_t kBagFlags = 0xF0;
    static constexpr uint32_t kItemBytes = 9;
    static constexpr uint8_t kTypeGeneral = 0;

    // Reads at the reader's position and applies what it read to the record; the manager (when given)
    // refreshes the user bar's numbers. A count larger than the items the bytes hold applies the whole items
    // present and stops there (no bag section then); a reward of a type the record does not know is logged
    // and skipped; a bag section that does not fit whole leaves the bag as it was.
    static SRewardClaim Read(AnswerReader& in, SGameUserInfo& user, MenuManger* manager);

    // Whether the section `read` reads fits whole in what is left of the packet: tried on a copy, so the
    // packet and the record are untouched either way.
    static bool SectionFits(const SocketPacket& packet, const std::function<void(SocketPacket&)>& read);

    // A record section (ReadBuf) read whole into `out`, or not at all: false, with `out` and the reader's
    // position untouched, when the section does not fit in what is left.
    template <class T>
    static bool ReadSection(AnswerReader& in, T& out) {
        if (!in) return false;
        SocketPacket probe(in.Packet());
        T read{};
        read.ReadBuf(probe);
        if (probe.overrun() || probe.rpos() > probe.size()) return false;
        out = read;
        in.Packet().rpos(probe.rpos());
        return true;
    }
};

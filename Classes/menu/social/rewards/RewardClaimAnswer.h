// The one reader of a reward claim's answer (daily, event and level rewards, daily tasks, the chapter star
// reward): u32 flags, u32 n, n dropped rewards (u8 type, u32 id, u32 count), then the bag section (u32 n,
// n bag-general records) when the flags carry the bag. The claim is read whole into a record first and
// applied only then.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/MapRecords.h"
#include "model/RewardRecords.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

class MenuManger;

// The store list (u32 n, n stores), a section of the premium currency's purchase answer.
struct SStoreSection {
    std::vector<SUserStoreInfo> stores;
    void ReadBuf(SocketPacket& packet) { SGameUserInfo::ReadStoreList(&packet, stores); }
};

// The chapter records and the running events' list, the event map's answer.
struct SEventMapSection {
    SUserMapInfo map;
    std::vector<SEventBigMapInfo> events;
    void ReadBuf(SocketPacket& packet) {
        map.ReadBuf(packet);
        SGameUserInfo::ReadEventList(&packet, events);
    }
};

struct SRewardClaim {
    bool whole = false;  // every field the answer announced was there
    uint32_t flags = 0;
    std::vector<SDropRewardItem> items;  // as read, type 0 included
    bool hasBag = false;                 // the flags carry the bag section, which replaces the bag
    std::vector<std::unique_ptr<SUserBagGeneralInfo>> bag;
    unsigned int applied = 0;  // the sections the applied rewards changed
    bool bagRead = false;
};

class RewardClaimAnswer {
public:
    static constexpr uint32_t kBagFlags = 0xF0;
    static constexpr uint32_t kItemBytes = 9;
    static constexpr uint8_t kTypeGeneral = 0;

    // The reader: fills `out` from the reader's position and gives true only when the whole claim is there
    // (every announced reward and, when flagged, a bag section that fits whole); the reader then stands
    // after it. Touches no record.
    static bool ReadClaim(AnswerReader& in, SRewardClaim& out);
    // Applies a whole claim: every reward of a type other than 0 (generals come with the bag section; a type
    // the record does not know is logged and skipped), the bag section, and the user bar's numbers when a
    // manager is given. The claim's bag goes to the record.
    static void Apply(SRewardClaim& claim, SGameUserInfo& user, MenuManger* manager);
    // Both: a claim cut short anywhere applies nothing (`whole` false).
    static SRewardClaim Read(AnswerReader& in, SGameUserInfo& user, MenuManger* manager);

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

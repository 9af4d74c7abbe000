// The server's memory of its one sample account, kept as a player record and written with the client's own
// section writers.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "model/SGameUserInfo.h"
#include "net/ByteBuffer.h"

namespace devserver {

struct DevState {
    static constexpr const char* kSampleAccount = "sample-account";

    DevState();
    std::string lastAccount;  // the account of the last re-login or login
    int relogins = 0;
    int nextBagId = 0;
    int duelsLeft = 3;                          // duels of the day still to fight (command 70 tells them)
    unsigned int duelRank = 120;                // the sample account's place in the duel ranking
    std::map<unsigned int, int> soldierLevels;  // bag id -> soldier level (1 until upgraded)
    // The reward of each mission of the sample "MissionTable" (its RewardItem column), by mission id.
    std::map<std::string, SRewardItemInfo> missionRewards;
    // When the premium (0) and duel (1) free-draw seconds of the record's login tails were set, in server
    // milliseconds; 0 until the first draw, which takes its own moment as the stamp.
    int64_t freeDrawStampMs[2] = {0, 0};
    // Real-money orders this server gave, by order id, and whether each was credited.
    struct Order {
        std::string storeId;
        bool credited = false;
    };
    std::map<std::string, Order> orders;
    int nextOrder = 1;
    bool mealEaten = false;  // today's free meal
    // Duel declarations by account (command 50): each account's second text in the ranking.
    std::map<std::string, std::string> declarations;
    // The battle begun (command 6) and not yet cleared: its stage number, 0 for none. A repeated begin of
    // the same stage with the resend byte answers again without charging a second time.
    int openBattle = 0;
    // The one-time sale the last battle clear offered: its id, price and general (empty id: none).
    std::string saleId;
    unsigned int salePrice = 0, saleGeneral = 0;
    // The sample account's best clear of each hero stage, by stage number, for the stage ranking (69).
    struct HeroBest {
        unsigned int value = 0;    // HP the team kept
        unsigned int seconds = 0;  // battle time
    };
    std::map<int, HeroBest> heroBest;
    std::unique_ptr<SGameUserInfo> user;  // the record of `current` (at start the sample account's)
    std::string current = kSampleAccount;

    // Accounts with a character (the account check answers 1 for them): the sample account, unless the
    // server starts without it, and every account whose character was created (command 514).
    std::set<std::string> characters = {kSampleAccount};
    std::map<std::string, std::unique_ptr<SGameUserInfo>> others;  // the records of the other accounts
    std::set<std::string> takenNames;                              // character names in use
    int nextAccountNumber = 200001;

    bool HasCharacter(const std::string& account) const { return characters.count(account) != 0; }
    // Makes the account's record the one `user` holds; false when the account has no character.
    bool UseAccount(const std::string& account);
    // A new character for the account: level 1, one general in team 0, its first battle still to be played.
    void CreateCharacter(const std::string& account, const std::string& number, const std::string& name,
                         const std::string& key);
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

// Sets the record's grade of one stage (sweep allowed at 4); grade 0 removes the stage's record, so that
// its next clear is a first clear.
void SetStageGrade(SGameUserInfo& user, int number, int grade);

}  // namespace devserver

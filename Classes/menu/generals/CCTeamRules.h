// The rules that the team editor and the partner menu share: generals are found by bag id in the player's
// bag at each use (a bag refresh leaves nothing dangling), and no two generals with one duel id
// ("PvP_ID") stand together in the current team and the partner list.
#pragma once
#include <vector>

struct SUserGeneralInfo;

class CCTeamRules {
public:
    // The general of a bag id in the player's bag; null for 0, negative and unknown ids.
    static SUserGeneralInfo* FindGeneral(long long bagId);
    // True when a general of `ids` (walked in order, ids <= 0 and unknown ids skipped) has the duel id
    // `pvpId`. The entry at `replacedIndex` is the one the new general takes the place of and is left out;
    // every other entry is checked, so a match after the replaced one still counts.
    static bool HasSamePvpId(const std::vector<long long>& ids, int pvpId, int replacedIndex);
    // The partners, then the ids of a team, as one list for HasSamePvpId.
    static std::vector<long long> PartnersThenTeam(const std::vector<int>& partners,
                                                   const std::vector<unsigned int>& team);
};

#include "menu/generals/CCTeamRules.h"

#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

SUserGeneralInfo* CCTeamRules::FindGeneral(long long bagId) {
    if (bagId <= 0) return nullptr;
    for (SUserBagGeneralInfo* entry : GameInfo::s_gameInfo.m_userInfo.m_vecBag)
        if (entry && entry->m_pGeneral && entry->m_pGeneral->m_nBagId == bagId) return entry->m_pGeneral;
    return nullptr;
}

bool CCTeamRules::HasSamePvpId(const std::vector<long long>& ids, int pvpId, int replacedIndex) {
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        if (i == replacedIndex || ids[i] <= 0) continue;
        const SUserGeneralInfo* general = FindGeneral(ids[i]);
        if (general && general->m_nPvpId == pvpId) return true;
    }
    return false;
}

std::vector<long long> CCTeamRules::PartnersThenTeam(const std::vector<int>& partners,
                                                     const std::vector<unsigned int>& team) {
    std::vector<long long> ids(partners.begin(), partners.end());
    ids.insert(ids.end(), team.begin(), team.end());
    return ids;
}

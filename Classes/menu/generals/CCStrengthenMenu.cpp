#include "menu/generals/CCStrengthenMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {

constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoMoney = 2;
constexpr uint8_t kStatusCannot = 3;
constexpr int kGradeCount = 3;

// "StarExp" of the star in the UpgradeLevel row of the level; 0 when either is missing.
int LevelExp(int level, int star) {
    const auto* row =
        FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel, std::to_string(level));
    if (!row || star < 1 || star > CUpgradeLevelTable::kStarCount) return 0;
    return row->m_nStarExp[star - 1];
}

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

SUserGeneralInfo* FindBagGeneral(const SGameUserInfo& user, int bagId) {
    if (bagId == 0) return nullptr;
    for (SUserBagGeneralInfo* e : user.m_vecBag)
        if (e && e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return e->m_pGeneral;
    return nullptr;
}

bool IsPartner(const SGameUserInfo& user, const SUserGeneralInfo& g) {
    const auto& partners = user.m_teamInfo.m_vecPartner;
    return g.m_byPartner != 0 || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end();
}

}  // namespace

CCStrengthenMenu* CCStrengthenMenu::create(MenuManger* manager) {
    return CreateEmpty<CCStrengthenMenu>(manager);
}

CCStrengthenMenu::~CCStrengthenMenu() = default;

int CCStrengthenMenu::Cost(int expSum, int allPlus, float hpPlusSum, float attackPlusSum) {
    const float p = static_cast<float>(allPlus);
    const float pluses = static_cast<float>(static_cast<int>(hpPlusSum) + static_cast<int>(attackPlusSum));
    const float cost = ceilf(static_cast<float>(expSum) / 3.0f) + p * p * pluses * 100.0f;
    return static_cast<int>(cost);
}

CCStrengthenMenu::SPreview CCStrengthenMenu::ComputePreview(
    const SUserGeneralInfo& target, const std::vector<const SUserGeneralInfo*>& materials) {
    SPreview p;
    p.level = target.m_nLevel;
    p.expNeeded = target.m_nNextExp - target.m_nExp;
    float hp = 0, attack = 0;
    for (const SUserGeneralInfo* m : materials) {
        p.expSum = static_cast<int>(static_cast<float>(p.expSum) + m->m_fFeedExp);
        if (m->m_fHpPlus > 0) hp += m->m_fHpPlus;
        if (m->m_fAttackPlus > 0) attack += m->m_fAttackPlus;
    }
    p.cost = Cost(p.expSum, target.GetAllPlus(), hp, attack);
    p.remainder = target.m_nExp + p.expSum;
    if (target.m_nNextExp > 0 && p.remainder >= target.m_nNextExp) {
        ++p.level;
        p.remainder -= target.m_nNextExp;
        for (int level = target.m_nLevel + 1; level <= target.m_nMaxLevel - 1; ++level) {
            const int need = LevelExp(level, target.m_byStar);
            if (need > 0 && p.remainder >= need) {
                p.remainder -= need;
                ++p.level;
            }
        }
    }
    p.level = std::min(p.level, std::max(target.m_nMaxLevel, target.m_nLevel));
    return p;
}

bool CCStrengthenMenu::IsMaterialAllowed(const SGameUserInfo& user, const SUserGeneralInfo& target,
                                         const SUserGeneralInfo& general) {
    if (&general == &target || general.m_nBagId == target.m_nBagId) return false;
    if (general.m_bLock || IsPartner(user, general)) return false;
    return user.GetUseGenerals().count(general.m_nBagId) == 0;
}

std::vector<int> CCStrengthenMenu::GetAutoGeneral(const SGameUserInfo& user, const SUserGeneralInfo& target) {
    std::vector<const SUserGeneralInfo*> candidates;
    for (const SUserBagGeneralInfo* e : user.m_vecBag) {
        const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
        if (!g || !IsMaterialAllowed(user, target, *g)) continue;
        if ((g->m_nType == 1 && g->m_byStar <= kAutoStarLimit) || g->m_nType == 2) candidates.push_back(g);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const SUserGeneralInfo* a, const SUserGeneralInfo* b) { return a->m_fFeedExp > b->m_fFeedExp; });
    std::vector<int> out;
    const float toMax = static_cast<float>(target.GetToMaxExp());
    float sum = 0;
    for (const SUserGeneralInfo* g : candidates) {
        if (out.size() >= kMaxMaterials) break;
        out.push_back(g->m_nBagId);
        sum += g->m_fFeedExp;
        if (sum >= toMax) break;
    }
    return out;
}

SUserGeneralInfo* CCStrengthenMenu::GetTarget() const {
    return FindBagGeneral(User(), m_nTargetBagId);
}

void CCStrengthenMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    m_nTargetBagId = general ? general->m_nBagId : 0;
    m_vecMaterial.clear();
    m_preview = SPreview();
    if (general) m_preview = ComputePreview(*general, {});
}

void CCStrengthenMenu::SetMaterials(const std::vector<int>& bagIds) {
    m_vecMaterial.clear();
    const SUserGeneralInfo* target = GetTarget();
    if (!target) return;
    for (int id : bagIds) {
        if (m_vecMaterial.size() >= kMaxMaterials) {
            engine::log("---CCStrengthenMenu::SetMaterials: more than %d materials",
                        static_cast<int>(kMaxMaterials));
            break;
        }
        const SUserGeneralInfo* g = FindBagGeneral(User(), id);
        if (!g || !IsMaterialAllowed(User(), *target, *g) ||
            std::find(m_vecMaterial.begin(), m_vecMaterial.end(), id) != m_vecMaterial.end()) {
            engine::log("---CCStrengthenMenu::SetMaterials: bag id %d may not be fed", id);
            continue;
        }
        m_vecMaterial.push_back(id);
    }
}

std::vector<const SUserGeneralInfo*> CCStrengthenMenu::MaterialGenerals() const {
    std::vector<const SUserGeneralInfo*> out;
    for (int id : m_vecMaterial)
        if (const SUserGeneralInfo* g = FindBagGeneral(User(), id)) out.push_back(g);
    return out;
}

void CCStrengthenMenu::GetGeneralInfo(bool automatic) {
    const SUserGeneralInfo* target = GetTarget();
    if (!target) {
        m_vecMaterial.clear();
        m_preview = SPreview();
        return;
    }
    if (automatic) {
        SetMaterials(GetAutoGeneral(User(), *target));
        if (m_vecMaterial.empty()) m_warnings.Show("MainPanelAutoChoose", "SpecializationWarning_0086");
    } else {
        SetMaterials(
            std::vector<int>(m_vecMaterial));  // drops materials that left the bag or may no longer be fed
    }
    m_preview = ComputePreview(*target, MaterialGenerals());
}

bool CCStrengthenMenu::IsCanStrengthen() const {
    const SUserGeneralInfo* target = GetTarget();
    if (!target || target->m_nLevel >= target->m_nMaxLevel) return false;
    return User().m_dMoney >= static_cast<double>(m_preview.cost) && !m_vecMaterial.empty();
}

void CCStrengthenMenu::OnStrengthenButton() {
    if (m_bBusy || !IsCanStrengthen()) return;
    const SUserGeneralInfo* target = GetTarget();
    const int previewLevel = std::min(m_preview.level, target->m_nMaxLevel);
    if (static_cast<double>(previewLevel) > User().m_dLevel) {
        m_warnings.Show("MainPanelTitleWarning", "SpecializationWarning_0097", true);
        m_bLevelQuery = true;
        return;
    }
    SendStrengthenGeneral();
}

void CCStrengthenMenu::SendStrengthenGeneral() {
    if (!GetTarget() || m_vecMaterial.empty()) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommand);
    *packet << static_cast<uint32_t>(m_nTargetBagId);
    PutByte(*packet, static_cast<unsigned int>(m_vecMaterial.size()));
    for (int id : m_vecMaterial) *packet << static_cast<uint32_t>(id);
    SendWithRefresh(packet, kTimeOutMask, kReturnMenu);
}

void CCStrengthenMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kCommand) RecvStrengthenGeneral(packet);
}

void CCStrengthenMenu::RecvStrengthenGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCStrengthenMenu::RecvStrengthenGeneral");
    const uint8_t status = in.Status();
    if (!in) {
        m_warnings.ShowError();
        return;
    }
    if (status != kStatusOk) {
        m_warnings.ShowStatus(
            status, {{kStatusNoMoney, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
                     {kStatusCannot, "MainPanelTitleCantFrameStrengthen", "SpecializationWarning_0124"}});
        return;
    }
    uint8_t level = 0, raised = 0, skillLevel = 0, grade = 0;
    uint32_t exp = 0, ignored = 0;
    uint16_t hp = 0, attack = 0;
    in >> level >> exp >> ignored >> hp >> attack >> raised;
    if (raised != 0) in >> skillLevel;
    in >> grade;
    SUserGeneralInfo* target = GetTarget();
    if (!in || !target) {
        if (in) engine::log("---CCStrengthenMenu::RecvStrengthenGeneral: the target left the bag");
        m_warnings.ShowError();
        return;
    }
    m_result = SResult();
    m_result.level = level;
    m_result.exp = static_cast<int>(exp);
    m_result.hpPlus = static_cast<float>(hp) / 10.0f;
    m_result.attackPlus = static_cast<float>(attack) / 10.0f;
    m_result.skillRaised = raised != 0;
    m_result.skillLevel = skillLevel;
    m_result.grade = grade < kGradeCount ? grade : -1;

    // The answer is the truth for the target; the money spent and the materials eaten come back with the
    // refresh of the base and bag sections.
    target->m_fHpPlus = m_result.hpPlus;
    target->m_fAttackPlus = m_result.attackPlus;
    if (m_result.skillRaised) {
        target->m_nSkillLevel = m_result.skillLevel;
        GameInfo::GeneralSkill(target);
    }
    target->m_nLevel = std::max(1, std::min(m_result.level, std::max(target->m_nMaxLevel, 1)));
    GameInfo::GeneralAttribute(target);
    target->m_nExp = m_result.exp;
    m_vecMaterial.clear();
    m_preview = ComputePreview(*target, {});
    if (m_pMenuManger) {
        m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskBase | GameInfo::kMaskBag, kMenuId);
    }
}

void CCStrengthenMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCStrengthenMenu::OnMoveIn() {
    CCEmptyMenu::OnMoveIn();
    GetGeneralInfo(false);
}

void CCStrengthenMenu::OnMoveOut() {
    m_warnings.Close();
    m_bLevelQuery = false;
    CCEmptyMenu::OnMoveOut();
}

void CCStrengthenMenu::OnEnded(void* sender, std::string targetId) {
    const bool ok = m_warnings.IsOk(sender);
    const bool wasLevelQuery = m_bLevelQuery && m_warnings.GetBox(true) && m_warnings.IsOpen();
    const bool moneyBox = m_warnings.GetTextKey() == "SpecializationWarning_0020";
    if (m_warnings.OnEnded(sender)) {
        if (wasLevelQuery) {
            m_bLevelQuery = false;
            if (ok) SendStrengthenGeneral();
        } else if (ok && moneyBox && m_pMenuManger) {
            m_pMenuManger->SendUpdateUserInfo(kMoneyRefreshMask, kReturnMenu);
        }
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

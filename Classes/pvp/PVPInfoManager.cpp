/*
 * Turns a duel record into rounds of single attacks, with the damage and both healths after each,
 * and answers queries from that stored result. initInfo clears the old state, builds both sides,
 * checks the record, then runs BuildAttacks before BuildHealth for each round, because health is
 * derived from the damage. Random draws happen only during this build, so repeated queries agree
 * until the next one. Queries by round, attack or general index check their bounds first and
 * answer neutral values before any duel is loaded. Injected sources survive releaseInfo but not
 * Release.
 */
#include "pvp/PVPInfoManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/Log.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

constexpr uint32_t kSpreadSteps = 31;  // a draw modulo 31: 0..15 raise the damage, 16..30 lower it

// Truncation toward zero that a wire float can never make undefined: NaN gives 0, huge values saturate.
int ToInt(double v) {
    // NaN has to be caught first: both range comparisons below are false for it, and the cast
    // would then be undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int SaturatedInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// A defence above 1 counts as 1 (no damage taken); otherwise its whole part, so -1 < d < 1 counts as 0.
int DefenceOf(float defence) {
    // So 0.75 gives 0 (full damage), 1.0 and 1.5 both give 1, and -1.5 gives -1, which doubles the
    // damage in BuildAttacks.
    if (defence > 1.0f) return 1;
    return ToInt(defence);
}

}  // namespace

PVPInfoManager* PVPInfoManager::s_pInstance = nullptr;

PVPInfoManager* PVPInfoManager::Instance() {
    if (!s_pInstance) s_pInstance = new PVPInfoManager();
    return s_pInstance;
}

// Pointers from an earlier Instance() or to its data are dead afterwards. The next Instance() call
// starts a new manager with the default sources, so injected ones must be set again.
void PVPInfoManager::Release() {
    if (!s_pInstance) return;
    s_pInstance->releaseInfo();
    delete s_pInstance;
    s_pInstance = nullptr;
}

PVPInfoManager::~PVPInfoManager() = default;

void PVPInfoManager::SetRandomSource(DrawFn draw) {
    m_draw = std::move(draw);
}

void PVPInfoManager::SetSeed(uint32_t seed) {
    // The generator is held by shared pointer because std::function needs a copyable callable;
    // copies then advance one common sequence. That sequence runs on from duel to duel, so seed
    // again before each initInfo that must repeat.
    auto engine = std::make_shared<std::mt19937>(seed);
    m_draw = [engine]() { return static_cast<uint32_t>((*engine)()); };
}

void PVPInfoManager::SetGeneralFiller(FillGeneralFn fill) {
    m_fill = std::move(fill);
}

// Gives a factor offset from -0.14 to 0.15. A remainder of 15 gives 0.15, 16 gives -0.14, and both
// 0 and 30 give no change.
float PVPInfoManager::Spread() {
    const uint32_t draw = m_draw ? m_draw() : arc4random();
    const int x = static_cast<int>(draw % kSpreadSteps);
    return static_cast<float>(x <= 15 ? x : x - 30) / 100.0f;
}

void PVPInfoManager::initInfo() {
    initInfo(GameInfo::s_gameInfo.m_userInfo.m_seizeFight);
}

void PVPInfoManager::initInfo(const SUserSeizeFight& fight) {
    releaseInfo();
    // Both sides are built before the check, so names, pictures and power can still be queried
    // when the record is refused.
    BuildSide(fight.m_vecOwn, m_own);
    BuildSide(fight.m_vecOpponent, m_opp);
    m_own.power = fight.m_unOwnPower;
    m_opp.power = fight.m_unOppPower;

    std::string reason;
    if (!CheckRecord(fight, reason)) {
        // Nothing of a broken record is replayed: no rounds, nobody defeated, not won.
        engine::log("--PVPInfoManager::initInfo: bad duel record (%s); the duel ends drawn", reason.c_str());
        return;
    }
    m_bWon = fight.m_byWon != 0;

    // Sized once before the loop: BuildHealth gets a pointer to the previous round, which a
    // growing vector could invalidate.
    m_vecRound.resize(fight.m_vecFight.size());
    for (size_t r = 0; r < m_vecRound.size(); ++r) {
        Round& round = m_vecRound[r];
        round.record = fight.m_vecFight[r];
        BuildAttacks(round);
        BuildHealth(round, r > 0 ? &m_vecRound[r - 1] : nullptr);
        switch (round.record.m_byResult) {
            case 1:
                ++m_nOwnRounds;
                break;
            case 2:
                ++m_nOppRounds;
                break;
            // Any result other than 1 or 2 counts for both sides: results 1, 0, 2 leave each side
            // with two rounds.
            default:
                ++m_nOwnRounds;
                ++m_nOppRounds;
                break;
        }
    }
}

void PVPInfoManager::releaseInfo() {
    m_own = Side();
    m_opp = Side();
    m_vecRound.clear();
    m_nOwnRounds = 0;
    m_nOppRounds = 0;
    m_bWon = false;
}

// Appends one entry per record to four parallel lists, so one index addresses a general and its
// attack, health and defence. Appending also means the side must be empty on entry, which
// releaseInfo ensures.
void PVPInfoManager::BuildSide(const std::vector<SDuelGeneralInfo>& records, Side& side) {
    for (const SDuelGeneralInfo& rec : records) {
        auto general = std::make_unique<SUserGeneralInfo>();
        general->m_strGeneralId = rec.m_strGeneralId;
        general->m_nLevel = rec.m_byLevel;
        general->m_fHpPlus = static_cast<float>(rec.m_usHpPlus);
        general->m_fAttackPlus = static_cast<float>(rec.m_usAttackPlus);
        // A general missing from the tables keeps the bonuses alone (its own log line says which).
        if (m_fill) {
            m_fill(general.get());
        } else {
            GameInfo::CreateGeneralInfo(general.get(), true);
        }
        // The factor is a relative bonus: attack 1000 with factor 0.25 gives 1250. A negative
        // result is kept here and only stopped at 0 when BuildAttacks computes the base damage.
        side.attack.push_back(ToInt(
            static_cast<double>(static_cast<float>(general->GetAttack()) * (rec.m_fAttackFactor + 1.0f))));
        // An HP factor below -1 would give a negative health: it stops at 0, as the damage does.
        side.maxHp.push_back(std::max(
            0, ToInt(static_cast<double>(static_cast<float>(general->GetHp()) * (rec.m_fHpFactor + 1.0f)))));
        side.defence.push_back(DefenceOf(rec.m_fDefence));
        side.generals.push_back(std::move(general));
    }
}

// BuildAttacks, BuildHealth and getHp index the side lists with the record's general indexes
// unchecked, so every round must pass here before any is built.
bool PVPInfoManager::CheckRecord(const SUserSeizeFight& fight, std::string& reason) {
    if (!fight.m_bComplete) {
        reason = "cut short";
        return false;
    }
    int64_t attacks = 0;
    for (size_t r = 0; r < fight.m_vecFight.size(); ++r) {
        const SDuelFightInfo& f = fight.m_vecFight[r];
        if (f.m_byOwnIndex >= fight.m_vecOwn.size() || f.m_byOppIndex >= fight.m_vecOpponent.size()) {
            reason = "round " + std::to_string(r) + " names a general that is not in the lists";
            return false;
        }
        attacks += int64_t(f.m_usOwnAttacks) + f.m_usOppAttacks + f.m_usOwnCriticals + f.m_usOppCriticals;
    }
    // The cap covers all rounds together and bounds the memory and time a record can claim;
    // exactly 20000 attacks still pass.
    if (attacks > kMaxDuelAttacks) {
        reason = std::to_string(attacks) + " attacks";
        return false;
    }
    return true;
}

void PVPInfoManager::BuildAttacks(Round& round) {
    const SDuelFightInfo& f = round.record;
    round.ownAttacks = f.m_usOwnAttacks + f.m_usOwnCriticals;
    round.oppAttacks = f.m_usOppAttacks + f.m_usOppCriticals;
    const int total = round.ownAttacks + round.oppAttacks;
    const int ownAttack = m_own.attack[f.m_byOwnIndex];
    const int oppAttack = m_opp.attack[f.m_byOppIndex];
    const int ownDefence = m_own.defence[f.m_byOwnIndex];
    const int oppDefence = m_opp.defence[f.m_byOppIndex];
    // Base damage of each side's attack; a negative product (a negative attack) would heal, so it is 0.
    const float ownBase =
        std::max(0.0f, static_cast<float>(ownAttack) * (1.0f - static_cast<float>(oppDefence)));
    const float oppBase =
        std::max(0.0f, static_cast<float>(oppAttack) * (1.0f - static_cast<float>(ownDefence)));

    int64_t sum[2] = {0, 0};  // [0] the player's side, [1] the opponent's
    int expected[2] = {0, 0};
    int made[2] = {0, 0};
    // With three own attacks, one opposing attack and a nonzero m_byFirst, the order is own,
    // opponent, own, own.
    bool ownTurn = f.m_byFirst != 0;
    round.attacks.resize(total);
    for (int j = 0; j < total; ++j) {
        // The sides alternate while both have attacks left; then the side with attacks left makes the rest.
        const bool own =
            (made[0] < round.ownAttacks && made[1] < round.oppAttacks) ? ownTurn : made[0] < round.ownAttacks;
        ownTurn = !own;
        const int s = own ? 0 : 1;
        const int criticals = own ? f.m_usOwnCriticals : f.m_usOppCriticals;
        // Each side's critical attacks come first: with two normal and one critical attack, its
        // first hit is the critical one.
        const bool critical = made[s] < criticals;
        ++made[s];

        const float base = own ? ownBase : oppBase;
        // One draw is used per attack, in attack order, even when the base is 0. Changing the
        // number or order of draws changes every later damage of a seeded duel.
        float damage = base * (1.0f + Spread());
        if (critical) damage *= 2.0f;
        PvpAttackInfo& a = round.attacks[j];
        a.m_bOwn = own;
        a.m_nType = critical ? PvpAttackInfo::kCritical : PvpAttackInfo::kNormal;
        a.m_nDamage = ToInt(damage);
        sum[s] += a.m_nDamage;
        expected[s] =
            ToInt(static_cast<double>(static_cast<float>(expected[s]) + (critical ? base * 2.0f : base)));
    }

    // A decided round adds up to its spread-free total on both sides.
    const int result = f.m_byResult;
    // Rounds with another result keep their randomly spread damage uncorrected.
    if (result != 1 && result != 2) return;
    for (int s = 0; s < 2; ++s) {
        if (sum[s] == expected[s]) continue;
        const int count = std::max(1, s == 0 ? round.ownAttacks : round.oppAttacks);
        // The difference is shared equally and truncated, so a small remainder can stay. Hits of
        // 110 and 105 against an expected 200 give -15 / 2, cut to -7, and become 103 and 98,
        // which sum to 201.
        const int c =
            ToInt(static_cast<double>(static_cast<float>(expected[s] - sum[s]) / static_cast<float>(count)));
        for (PvpAttackInfo& a : round.attacks) {
            if (a.m_bOwn != (s == 0)) continue;
            // A correction never turns a hit into a heal.
            a.m_nDamage = std::max(0, SaturatedInt(int64_t(a.m_nDamage) + c));
        }
    }
}

void PVPInfoManager::BuildHealth(Round& round, const Round* previous) {
    const SDuelFightInfo& f = round.record;
    const int total = static_cast<int>(round.attacks.size());
    // Only the general that won the previous round carries its survivor health; a new one starts full.
    int own = m_own.maxHp[f.m_byOwnIndex];
    int opp = m_opp.maxHp[f.m_byOppIndex];
    // If own general 2 won the last round with 350 health left and fights again, it starts at 350
    // instead of its maximum. After a draw both sides start full.
    if (previous) {
        const SDuelFightInfo& p = previous->record;
        const int survivor = SaturatedInt(p.m_unHp);
        if (p.m_byResult == 1 && p.m_byOwnIndex == f.m_byOwnIndex) own = survivor;
        if (p.m_byResult == 2 && p.m_byOppIndex == f.m_byOppIndex) opp = survivor;
    }
    round.ownHp.assign(total, 0);
    round.oppHp.assign(total, 0);
    int lastHit[2] = {-1, -1};  // the last attack on the player's general, on the opponent's
    for (int j = 0; j < total; ++j) {
        const PvpAttackInfo& a = round.attacks[j];
        int& defender = a.m_bOwn ? opp : own;
        defender = std::max(0, SaturatedInt(int64_t(defender) - a.m_nDamage));
        lastHit[a.m_bOwn ? 1 : 0] = j;
        // Both healths are stored after every attack, also the one that did not change, so
        // getCurHp can read either side at any attack index.
        round.ownHp[j] = own;
        round.oppHp[j] = opp;
    }
    // Without attacks there is no entry to set to 0, and the fallback index total - 1 below would
    // be -1.
    if (total == 0) return;
    // The loser of a round ends at 0 from the last attack on it.
    auto fall = [total](std::vector<int>& hp, int from) {
        // With five attacks and the last hit on the loser at index 3, entries 3 and 4 become 0. A
        // loser that was never hit falls only at the final entry.
        for (int j = from < 0 ? total - 1 : from; j < total; ++j) hp[j] = 0;
    };
    if (f.m_byResult == 1 || f.m_byResult == 0) fall(round.oppHp, lastHit[1]);
    if (f.m_byResult == 2 || f.m_byResult == 0) fall(round.ownHp, lastHit[0]);
}

// The pointer stays valid only until the next initInfo or releaseInfo.
const PVPInfoManager::Round* PVPInfoManager::FindRound(int round) const {
    if (round < 0 || round >= getFightRound()) return nullptr;
    return &m_vecRound[round];
}

const PvpAttackInfo* PVPInfoManager::FindAttack(int round, int attack) const {
    const Round* r = FindRound(round);
    if (!r || attack < 0 || attack >= static_cast<int>(r->attacks.size())) return nullptr;
    return &r->attacks[attack];
}

const SUserGeneralInfo* PVPInfoManager::FindGeneral(int index, bool own) const {
    const Side& side = SideOf(own);
    if (index < 0 || index >= static_cast<int>(side.generals.size())) return nullptr;
    return side.generals[index].get();
}

// An index out of range answers 0, the same as a draw; compare with getFightRound() to tell them
// apart.
int PVPInfoManager::getResult(int round) const {
    const Round* r = FindRound(round);
    return r ? r->record.m_byResult : 0;
}

int PVPInfoManager::getAttackCount(int round) const {
    const Round* r = FindRound(round);
    return r ? static_cast<int>(r->attacks.size()) : 0;
}

bool PVPInfoManager::isSelfAttack(int round, int attack) const {
    const PvpAttackInfo* a = FindAttack(round, attack);
    return a && a->m_bOwn;
}

int PVPInfoManager::getHurtValue(int round, int attack) const {
    const PvpAttackInfo* a = FindAttack(round, attack);
    return a ? a->m_nDamage : 0;
}

bool PVPInfoManager::isCrit(int round, int attack) const {
    const PvpAttackInfo* a = FindAttack(round, attack);
    return a && a->m_nType == PvpAttackInfo::kCritical;
}

int PVPInfoManager::getAttackType(int round, int attack, bool own) const {
    const Round* r = FindRound(round);
    const PvpAttackInfo* a = FindAttack(round, attack);
    if (!r || !a) return PvpAttackInfo::kNormal;
    const int result = r->record.m_byResult;
    // The attack counts include criticals, so a single winning critical reports kSlay, not
    // kCritical. Pass the attacking side as own, since it is not compared with the attack's own
    // flag.
    if ((own && result == 1 && r->ownAttacks == 1) || (!own && result == 2 && r->oppAttacks == 1))
        return kSlay;
    return a->m_nType;
}

bool PVPInfoManager::isStalemate(int round) const {
    // The answer is the same for every valid round: a duel of 9 rounds gives false, one of 10
    // gives true.
    return round >= 0 && round < getFightRound() && getFightRound() > kStalemateRounds;
}

int PVPInfoManager::getGeneralIndex(int round, bool own) const {
    const Round* r = FindRound(round);
    if (!r) return -1;
    return own ? r->record.m_byOwnIndex : r->record.m_byOppIndex;
}

int PVPInfoManager::getHp(int round, bool own) const {
    const Round* r = FindRound(round);
    if (!r) return 0;
    return own ? m_own.maxHp[r->record.m_byOwnIndex] : m_opp.maxHp[r->record.m_byOppIndex];
}

int PVPInfoManager::getCurHp(int round, int attack, bool own) const {
    const Round* r = FindRound(round);
    if (!r || attack < 0 || attack >= static_cast<int>(r->attacks.size())) return 0;
    return own ? r->ownHp[attack] : r->oppHp[attack];
}

int PVPInfoManager::getGeneralCount(bool own) const {
    return static_cast<int>(SideOf(own).generals.size());
}

int PVPInfoManager::getAllFight(bool own) const {
    // Power is unsigned, so values above INT_MAX are held at INT_MAX instead of turning negative.
    return SaturatedInt(SideOf(own).power);
}

std::string PVPInfoManager::getGeneralName(int index, bool own) const {
    const SUserGeneralInfo* g = FindGeneral(index, own);
    return g ? g->m_strName : std::string();
}

int PVPInfoManager::getGeneralStar(int index, bool own) const {
    const SUserGeneralInfo* g = FindGeneral(index, own);
    return g ? g->m_byStar : -1;
}

void PVPInfoManager::getPic(SMenuResources& picture, int index, bool own) const {
    if (const SUserGeneralInfo* g = FindGeneral(index, own)) picture = g->m_resImage;
}

void PVPInfoManager::getHead(SMenuResources& picture, int index, bool own) const {
    if (const SUserGeneralInfo* g = FindGeneral(index, own)) picture = g->m_resHead;
}

int PVPInfoManager::getAttack(int index, bool own, bool derived) const {
    const SUserGeneralInfo* g = FindGeneral(index, own);
    if (!g) return 1;
    // The derived value includes the record's attack factor; the other is the general's attack
    // before that factor.
    const int value = derived ? SideOf(own).attack[index] : g->GetAttack();
    return value == 0 ? 1 : value;
}

int PVPInfoManager::getIndex(int round, bool winner) const {
    const Round* r = FindRound(round);
    if (!r) return -1;
    const int result = r->record.m_byResult;
    if (result != 1 && result != 2) return -1;
    // For result 2 and winner false, both comparisons are false and therefore equal, which picks
    // the player's general as the loser.
    const bool ownSide = (result == 1) == winner;
    return ownSide ? r->record.m_byOwnIndex : r->record.m_byOppIndex;
}

// Also true before the first initInfo and after releaseInfo, when both lists are empty.
bool PVPInfoManager::isEmpytSoldier() const {
    return m_own.generals.empty() || m_opp.generals.empty();
}

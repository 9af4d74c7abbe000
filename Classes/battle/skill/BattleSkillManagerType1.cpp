/*
 * Runs the attack patterns of a skill as waves of strikes. Init turns the skill record into
 * damage, a wave count and two timers, and for the direct patterns creates their effects at once.
 * After that Run asks RunEffectLogic each frame: WaveStrikes fills m_vecPending for a new wave,
 * and Fire turns the entries into effect objects, which BattleSkillType::Run then steps. InitInfo
 * must have supplied the records before Init is called.
 */
#include "BattleSkillManagerType1.h"

#include <algorithm>

#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleEffectType1.h"
#include "battle/skill/BattleEffectType2.h"
#include "battle/skill/BattleEffectType3.h"
#include "battle/skill/BattleEffectType4.h"
#include "battle/skill/BattleEffectType5.h"
#include "battle/skill/BattleEffectType6.h"
#include "battle/skill/BattleEffectType7.h"
#include "battle/skill/BattleEffectType8.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "engine/Log.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
// On a window 640 wide these give x = -78 and x = 718, so projectiles end outside the view on both
// sides.
constexpr float kOffLeft = -0.121875f;    // of the window width: past the left edge
constexpr float kOffRight = 1.121875f;    // past the right edge
constexpr float kColumnTop = 1.1041667f;  // of the layout height: where column projectiles end
}  // namespace

// Without a skill record only the HUD is stored, and the pattern, damage and timers keep what they
// had.
void BattleSkillManagerType1::Init(BattleUIManager* hud, float attack) {
    m_pBattleUIManager = hud;
    const GeneralSkillInfo* s = m_pSkillInfo;
    if (!s) return;
    // A fraction stays a share of the enemy's maximum HP; an amount gets the general's attack.
    float v = s->m_fValue;
    // With attack 100 and multiple 1.5, a value of 200 becomes 350 and -200 becomes -350, while
    // 0.3 stays 0.3. The negative branch subtracts so that the attack enlarges the amount in its
    // own direction.
    if (v >= 1) {
        v += attack * s->m_fSpecialMultiple;
    } else if (v <= -1) {
        v -= attack * s->m_fSpecialMultiple;
    }
    m_damageInfo = DamageInfo();
    m_damageInfo.attack = v;
    m_damageInfo.m_nCriRate = s->m_nEffectCriRate;
    m_damageInfo.m_nCombo = 1;
    m_damageInfo.m_nInitCombo = 1;

    m_sPattern = s->m_sType;
    m_nWaves = s->m_nCount;
    m_nAttCount = s->m_nAttCount;
    m_vecCandidates.clear();
    // The candidates are the row or column numbers from which WaveStrikes draws; the strike count
    // is capped to match. Other patterns leave the list empty.
    if (IsLine(m_sPattern)) {
        m_nAttCount = std::min(m_nAttCount, kMaxLines);
        for (int i = 0; i < kGridRows; ++i) m_vecCandidates.push_back(i);
    } else if (IsColumn(m_sPattern)) {
        m_nAttCount = std::min(m_nAttCount, kMaxColumns);
        for (int i = 0; i < kGridColumns; ++i) m_vecCandidates.push_back(i);
    }
    m_nEffectTime = static_cast<int32_t>(s->m_fAnimationTime);
    m_fRectRate = s->m_fRectRate;
    m_sRectType = s->m_sRectType;

    // Counted in frames, with the fraction cut off; RunEffectLogic adds FrameFactor towards it.
    m_nWaveInterval = static_cast<int32_t>(static_cast<float>(CCAnimeEx::s_fps) * kWaveSeconds);
    // A board without columns has no column to fire from; the interval still needs a divisor.
    const float columns = std::max(DispelManager::s_dispelColumn, 1.0f);
    // Spreads one strike per column over half a wave interval: 60 frames and 6 columns give 60 / 6
    // * 0.5 = 5 frames between strikes.
    m_nFireInterval = static_cast<int32_t>(static_cast<float>(m_nWaveInterval) / columns * 0.5f);
    if (IsRandThrouth(m_sPattern)) {
        m_nWaveInterval *= 2;
        m_nFireInterval *= 2;
    }
    // Starts one frame short of full, so the first wave comes almost at once instead of after a
    // whole interval.
    m_fWaveTimer = static_cast<float>(m_nWaveInterval - 1);
    m_fFireTimer = 0;

    // These patterns place all their effects here. With no waves left, RunEffectLogic reports done
    // immediately and Run waits for the effects alone.
    if (IsLineDirect(m_sPattern) || IsColumnDirect(m_sPattern)) {
        m_nWaves = 0;
        EnemyManager* enemies = Enemies();
        // Takes the place of the enemy list when there is no EnemyManager.
        const std::vector<EnemyInfo*> none;
        const std::vector<EnemyInfo*>& list = enemies ? enemies->GetVecEnemy() : none;
        std::set<int> lines;
        SkillTargets struck;
        const float w = WindowWidth(), top = FieldTop();
        if (IsLineDirect(m_sPattern)) {
            SetTargetEnemysOfLine(lines, m_nAttCount, list, struck);
        } else {
            SetTargetEnemysOfColumn(lines, m_nAttCount, list, struck);
        }
        for (int line : lines) {
            auto* effect = IsLineDirect(m_sPattern) ? new BattleEffectType6() : new BattleEffectType7();
            // The field is laid out in cells of an eighth of the width. With w = 640, row 2 is
            // struck at x = 320, 160 below the top, and column 2 at x = 240, 120 below the top.
            const engine::Point at =
                IsLineDirect(m_sPattern)
                    ? engine::Point(w / 2, top - static_cast<float>(line) * w / 8)
                    : engine::Point(static_cast<float>(line + 1) * w / 8, top - 3 * w / 16);
            effect->Init(m_pManager, m_pSkillInfo, m_pStatusInfo, m_vecAnimes, m_pLayer, m_damageInfo,
                         m_sRectType, m_fRectRate, at);
            effect->SetIndex(line);
            PushBackBattleEffect(effect);
        }
    }
}

// True tells BattleSkillManager::Run to delete this object. Nothing is fired or moved until
// RunP0Logic agrees.
bool BattleSkillManagerType1::Run() {
    if (!RunP0Logic()) return false;
    // Both results are stored before they are combined; a short-circuit && would freeze the
    // effects already in flight while waves are still to come.
    const bool wavesDone = RunEffectLogic();
    const bool effectsDone = BattleSkillType::Run();
    return wavesDone && effectsDone;
}

// Gives the entries of one wave: row or column numbers, or plain zeros for patterns that choose
// their targets later. Their order matters little, as RunEffectLogic takes them out at random.
std::vector<int> BattleSkillManagerType1::WaveStrikes(int pattern, int n,
                                                      const std::vector<int>& candidates) {
    std::vector<int> strikes;
    // Draws from a copy and removes each pick, so no entry repeats; when n exceeds the candidates,
    // all of them are used and the rest of n is dropped.
    auto drawDistinct = [&]() {
        std::vector<int> left = candidates;
        for (int i = 0; i < n && !left.empty(); ++i) {
            const size_t k = static_cast<size_t>(Rand() % static_cast<long>(left.size()));
            strikes.push_back(left[k]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
        }
    };
    if (IsLine(pattern) || pattern == 8 || pattern == 9) {
        drawDistinct();
    } else if (IsColumnLeft(pattern)) {
        for (int c = 0; c < n; ++c) strikes.push_back(c);
    } else if (IsColumnMid(pattern)) {
        // Centres the group on column 3: n = 3 starts at 3 - 1 = 2 and gives 2, 3, 4; n = 4 starts
        // at 1.
        for (int c = 3 - n / 2; c < kGridColumns && static_cast<int>(strikes.size()) < n; ++c)
            strikes.push_back(c);
    } else if (IsColumnRight(pattern)) {
        for (int c = kGridColumns - 1; c >= 0 && static_cast<int>(strikes.size()) < n; --c)
            strikes.push_back(c);
    } else if (IsColumnLR(pattern)) {
        // Up to three, n counts pairs working inwards from both edges: n = 2 gives the last
        // column, 0, the one before the last, and 1. From four on, it is the number of columns
        // drawn.
        if (n <= 3) {
            for (int k = 0; k < n; ++k) {
                strikes.push_back(kGridColumns - 1 - k);
                strikes.push_back(k);
            }
        } else {
            drawDistinct();
        }
    } else if (IsRand(pattern) || IsAll(pattern)) {
        // One entry is enough, since Fire handles all targets of these patterns in a single call.
        strikes.push_back(0);
    } else if (IsRandThrouth(pattern)) {
        // The zeros are equal but count separately, so each gets its own firing turn.
        for (int i = 0; i < n; ++i) strikes.push_back(0);
    }
    return strikes;
}

// Alternates between waiting for a wave and firing it. The wave timer stands still while strikes
// are pending, so the interval runs from the last strike of a wave, not from its start.
bool BattleSkillManagerType1::RunEffectLogic() {
    if (m_vecPending.empty()) {
        if (m_nWaves >= 1) {
            m_fWaveTimer += FrameFactor();
            if (m_fWaveTimer >= static_cast<float>(m_nWaveInterval)) {
                // Set to zero rather than reduced, so a long frame releases one wave at most; the
                // fire timer below works the same way.
                m_fWaveTimer = 0;
                --m_nWaves;
                m_vecPending = WaveStrikes(m_sPattern, m_nAttCount, m_vecCandidates);
            }
        }
    } else {
        m_fFireTimer += FrameFactor();
        if (m_fFireTimer >= static_cast<float>(m_nFireInterval)) {
            m_fFireTimer = 0;
            if (IsRand(m_sPattern) || IsAll(m_sPattern)) {
                Fire(0);
                m_vecPending.clear();
            } else {
                // The entry is removed before Fire is called, so a strike that Fire drops is not
                // tried again.
                const size_t k = static_cast<size_t>(Rand() % static_cast<long>(m_vecPending.size()));
                const int entry = m_vecPending[k];
                m_vecPending.erase(m_vecPending.begin() + static_cast<std::ptrdiff_t>(k));
                Fire(entry);
            }
        }
    }
    return m_vecPending.empty() && m_nWaves <= 0;
}

// Effect selects the projectile class; index is the row or column it starts from and target the
// coordinate where it ends.
template <class Effect>
void BattleSkillManagerType1::PushProjectile(int index, float target) {
    auto* effect = new Effect();
    if (!effect->Init(m_pManager, m_pSkillInfo, m_pStatusInfo, m_vecAnimes, m_pLayer, index, m_damageInfo,
                      m_nEffectTime, m_sRectType, m_fRectRate, target)) {
        engine::log("--BattleSkillManagerType1: effect time %d ms gives no flight, the strike is dropped",
                    m_nEffectTime);
        // Init refused, so the effect was not yet handed to PushBackBattleEffect and is still
        // owned here.
        delete effect;
        return;
    }
    PushBackBattleEffect(effect);
}

// For strikes that appear on the spot: this effect takes a point instead of an index, a flight
// time and a target.
void BattleSkillManagerType1::PushStrike(const engine::Point& point) {
    auto* effect = new BattleEffectType5();
    effect->Init(m_pManager, m_pSkillInfo, m_pStatusInfo, m_vecAnimes, m_pLayer, m_damageInfo, m_sRectType,
                 m_fRectRate, point);
    PushBackBattleEffect(effect);
}

// Targets of the random and all patterns are chosen now, at firing time, so enemies that arrived
// or left since the wave began are accounted for.
void BattleSkillManagerType1::Fire(int entry) {
    const float w = WindowWidth();
    EnemyManager* enemies = Enemies();
    if (IsRand(m_sPattern) || IsAll(m_sPattern)) {
        if (!enemies) return;
        std::vector<EnemyInfo*> struck;
        // The random choice obeys the skill's quality and type filters and its count; the other
        // branch takes all enemies on the field without filtering.
        if (IsRand(m_sPattern)) {
            SkillTargets set;
            SetTargetEnemys(set, m_pSkillInfo->m_vecTargetQuality, m_pSkillInfo->m_vecTargetType, m_nAttCount,
                            enemies->GetVecEnemy());
            for (uint32_t serial : set)
                if (EnemyInfo* e = enemies->FindEnemy(serial)) struck.push_back(e);
        } else {
            for (EnemyInfo* e : enemies->GetVecEnemy())
                if (IsOnField(e)) struck.push_back(e);
        }
        // An enemy without a node has no position to strike and is passed over.
        for (const EnemyInfo* e : struck)
            if (e->GetNode()) PushStrike(e->GetNode()->GetPosition());
        return;
    }
    // Patterns 2 and 3 send one projectile of each class from the same row. The even ones end
    // beyond the window's edges, while 3, 5 and 7 end at its middle.
    switch (m_sPattern) {
        case 2:
            PushProjectile<BattleEffectType3>(entry, w * kOffLeft);
            PushProjectile<BattleEffectType4>(entry, w * kOffRight);
            return;
        case 3:
            PushProjectile<BattleEffectType3>(entry, w / 2);
            PushProjectile<BattleEffectType4>(entry, w / 2);
            return;
        case 4:
            PushProjectile<BattleEffectType3>(entry, w * kOffLeft);
            return;
        case 5:
            PushProjectile<BattleEffectType3>(entry, w / 2);
            return;
        case 6:
            PushProjectile<BattleEffectType4>(entry, w * kOffRight);
            return;
        case 7:
            PushProjectile<BattleEffectType4>(entry, w / 2);
            return;
        case 12:
            PushProjectile<BattleEffectType8>(entry, LayoutHeight() * kColumnTop);
            return;
        default:
            break;
    }
    // A pattern with neither a case above nor a column entry fires nothing.
    if (!IsColumn(m_sPattern)) return;
    // A column outside the board has no piece to fire from: the strike is dropped.
    if (entry < 0 || static_cast<float>(entry) >= DispelManager::s_dispelColumn) return;
    // Both kinds fly to the same height; only the effect class differs.
    if (IsThrough(m_sPattern)) {
        PushProjectile<BattleEffectType2>(entry, LayoutHeight() * kColumnTop);
    } else {
        PushProjectile<BattleEffectType1>(entry, LayoutHeight() * kColumnTop);
    }
}

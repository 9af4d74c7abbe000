// What a matched piece does once it has left its cell or starts shooting from it: the perfect wait and
// flash, the melee walk, charge and splash, the ranged shots, and the damage routine every hit goes through.
#include <algorithm>
#include <cmath>

#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/board/DispelBall.h"
#include "battle/board/PlayerEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/BattleMainSkillEffectScale.h"
#include "battle/player/PlayerInfo.h"
#include "model/GameInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

namespace {
constexpr float kWalkOff = 1.1041667f;    // of the effective height: where a melee piece leaves the screen
// Stored in m_nCombo as a marker. The melee steps test only for more than 0, so 0 and -10 both
// mean no hits left. The difference tells RunGone whether the gone animation has already been
// started.
constexpr int kGoneCombo = -10;           // a melee piece whose gone animation plays
// With an attack time of 30 the timer is full after 15 nominal frames.
constexpr float kMeleeTimerStep = 2;      // a melee attack timer grows this much per nominal frame
constexpr float kChargePause = 1.0f / 3;  // of the attack time: a charge's pause after a hit
constexpr int kPassThrough = 1;           // "EnemyAttr": a charge goes on through the enemy
constexpr int kRowGuard = 3;              // "EnemyAttr": ranged shots keep to its row and the rows below
constexpr int kEnemyRows = 4;
// If every draw lands on an empty row, the guard's own row is used, and that one holds at least
// the guard.
constexpr int kRowDrawAttempts = 64;  // bound on drawing rows for an empty one
constexpr int kSplashMax = 2;
constexpr float kRangedShot = 0.5f;   // of the attack time: between two ranged shots
constexpr float kRapidShot = 0.3f;    // of the attack time: between two rapid shots
constexpr float kMaxAttScale = 1.1f;  // a perfect piece's attack movie grows to this
constexpr float kAttScaleStep = 0.01f;
// Repeated steps of 0.01 may end a rounding error below 1.1. Within this margin the scale counts
// as reached and is set to exactly 1.1, so no extra step is needed.
constexpr float kScaleEpsilon = 1e-4f;
constexpr int kFlashLow = 64, kFlashHigh = 190, kFlashFull = 255;
constexpr float kCriticalBase = 1.5f;  // a critical hit multiplies by 1.5 to 2.1
// Below(6001) gives at most 6000, and 6000 * 0.0001 = 0.6 on top of the base 1.5 makes the upper
// end 2.1.
constexpr int kCriticalSpread = 6001;
constexpr int kSpreadBase = 85, kSpreadRange = 31;  // the value's spread: 0.85 to 1.15
constexpr float kPerWan = 0.0001f;
// Rates and bonuses are counted in ten-thousandths: 2500 stands for 25 percent.
constexpr float kRateWan = 10000.0f;
constexpr float kExtraRaise = 1.3f;  // pieces above the enemy: the extra-damage banner
constexpr float kFaintRaise = 0.8f;  // and the faint banner
constexpr int kCavalryFirst = 100, kCavalryLast = 199;

// The perfect bonuses by type id: infantry, cavalry and siege walk faster, archers attack faster.
bool IsWalker(int type) {
    return (type >= 0 && type <= 199) || (type >= 500 && type <= 599);
}
bool IsArcher(int type) {
    return type >= 200 && type <= 299;
}

PlayerInfo* Player() {
    return BattleManager::s_pPlayerInfo;
}

bool Passes(int rate) {
    return BattleRandom::Instance().IsRateWan(rate);
}

// Enemies that ranged attacks may aim at: everyone not dying.
bool IsTargetable(const EnemyInfo* enemy) {
    // Looks only at null and the dead state, while the melee steps ask IsOnField instead.
    return enemy && enemy->GetState() != EnemyInfo::kStateDead;
}
}  // namespace

// ---- what the board asks of the player side ----

void DispelManager::OnKeptSwap(const engine::Point& where) {
    if (PlayerInfo* player = Player()) player->MainSkillHealAndCD(m_pUIManager, where);
}

// Adds to the piece's own combo, so it must run once per piece. The sum is made in float and then
// cut to a whole number: 3 hits and a buff of 1.5 give 4.
void DispelManager::OnDispelStart(DispelActor* actor) {
    PlayerInfo* player = Player();
    SoldierInfo& info = actor->m_soldierInfo;
    if (actor->m_byPowerBall)
        PushBackDispelBall(DispelBall::kPower, info.m_fPower + (player ? player->GetMaxBuffPower() : 0),
                           ActorPos(actor));
    info.m_nCombo =
        static_cast<int>(static_cast<float>(info.m_nCombo) + (player ? player->GetMaxBuffCombo() : 0));
}

// ---- the attacking pieces ----

void DispelManager::DoDispeled() {
    // A step may only end its own piece, so the list is walked by index and compacted afterwards.
    size_t kept = 0;
    // Pieces that go on are moved down over the finished ones in their old order. With A, B, C and
    // B finished, C moves to slot 1 and the list is cut to two. Finished pointers are not used
    // again after DeleteActor.
    for (size_t i = 0; i < m_vecDispeled.size(); ++i) {
        DispelActor* a = m_vecDispeled[i];
        if (RunDispeled(a)) {
            a->StopAll();
            DeleteActor(a);
        } else {
            m_vecDispeled[kept++] = a;
        }
    }
    m_vecDispeled.resize(kept);
}

// Returns true once the piece is finished, which makes DoDispeled delete it. Until the perfect
// wait is over the attack step is not reached, so neither walking nor attack timers move.
bool DispelManager::RunDispeled(DispelActor* actor) {
    if (!WaitForPerfectDispelReady(actor)) return false;
    if (actor->IsPerfect() && !IsSpecial(actor->m_grid.m_nType)) FlashDispelActorAtt(actor);
    switch (actor->m_nAttType) {
        case 1:
            return RunAttType1(actor);
        case 2:
            return RunAttType2(actor);
        case 3:
            return RunAttType3(actor);
        case 4:
            return RunAttType4(actor);
        default:
            // A kind that does not walk: the piece just goes.
            return RunGone(actor);
    }
}

// Has the same wait and flash as RunDispeled, and true again means finished. A kind outside 51 to
// 55 is finished at once, without a gone animation.
bool DispelManager::RunRemoteAttack(DispelActor* actor) {
    if (!WaitForPerfectDispelReady(actor)) return false;
    if (actor->IsPerfect() && !IsSpecial(actor->m_grid.m_nType)) FlashDispelActorAtt(actor);
    switch (actor->m_nAttType) {
        case 51:
            return RunAttType51(actor);
        case 52:
            return RunAttType52(actor);
        case 53:
            return RunAttType53(actor);
        case 54:
            return RunAttType54(actor);
        case 55:
            return RunAttType55(actor);
        default:
            return true;
    }
}

// The area used for contact with enemies. Without an idle movie a square around the piece's
// position stands in, so contact can still be found.
engine::Rect DispelManager::ActorRect(const DispelActor* actor) const {
    if (const CCMovieEx* idle = actor->GetMovie(DispelActor::kIdle)) return idle->rect();
    const engine::Point p = ActorPos(actor);
    const float size = kPieceScale * ScreenWidth();
    return engine::Rect(p.x - size / 2, p.y - size / 2, size, size);
}

// If several enemies overlap the piece, the first in the enemy manager's list is taken.
EnemyInfo* DispelManager::TouchedEnemy(const DispelActor* actor) const {
    if (!m_pEnemyManager) return nullptr;
    const engine::Rect own = ActorRect(actor);
    for (EnemyInfo* e : m_pEnemyManager->GetVecEnemy())
        if (e && e->IsOnField() && e->GetNode() && e->GetNode()->ContainsTouchLocation(own)) return e;
    return nullptr;
}

// False means the piece has passed the upper limit or has no root to move. The callers then set
// the combo to 0, which sends the piece to RunGone. With an effective height of 960 the limit is
// about 1060.
bool DispelManager::WalkUp(DispelActor* actor) {
    if (!actor->m_pRoot) return false;
    actor->m_pRoot->MoveY(BattleManager::GetSpeedOfRateFPS(actor->m_fWalkSpeed));
    return actor->m_pRoot->GetPositionY() < kWalkOff * EffectiveHeight();
}

// Called each frame once the hits are used up. The first call starts the animation and sets the
// marker, so later calls only wait and do not restart it. A piece without a gone animation is
// finished immediately.
bool DispelManager::RunGone(DispelActor* actor) {
    if (actor->m_soldierInfo.m_nCombo != kGoneCombo) {
        actor->PlayOnly(DispelActor::kGone);
        actor->m_soldierInfo.m_nCombo = kGoneCombo;
    }
    CCAnimeEx* gone = actor->GetGone();
    return !gone || gone->IsAnimeDone();
}

// Works on a copy, so the bonus does not build up from hit to hit: an attack of 200 with
// m_fFiveAdd 1.5 gives 300 on every hit.
DamageInfo DispelManager::PerfectDamage(const DispelActor* actor) const {
    DamageInfo damage = actor->m_soldierInfo;
    if (actor->IsPerfect()) damage.attack *= actor->m_soldierInfo.m_fFiveAdd;
    return damage;
}

void DispelManager::HitWithEffect(DispelActor* actor, EnemyInfo* enemy, const DamageInfo& damage,
                                  float ignore) {
    // CalcDamage writes m_byFirstHit into the info it is given, so the hit gets its own copy and
    // the piece's values stay as they are. The position is read before the hit, so the effect does
    // not depend on what the hit does to the enemy.
    DamageInfo hit = damage;
    const engine::Point at = enemy->GetNode() ? enemy->GetNode()->GetPosition() : engine::Point();
    AttackEnemy(enemy, hit, actor->m_grid.m_nType, ignore);
    PushBackAttHitEffect(at, actor);
}

float DispelManager::SplashFactor() {
    // Below(168) gives 0 to 167, so a splash carries 0.333 to 0.5 of the attack.
    return static_cast<float>(BattleRandom::Instance().Below(168)) * 0.001f + 0.333f;
}

// The piece stands still while it touches an enemy and walks on when it touches none, so leftover
// hits can go to another enemy further up. The timer also runs while walking, so a piece that has
// walked long enough strikes on first contact.
bool DispelManager::RunAttType1(DispelActor* actor) {
    SoldierInfo& info = actor->m_soldierInfo;
    if (info.m_nCombo > 0) {
        actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(kMeleeTimerStep);
        if (EnemyInfo* enemy = TouchedEnemy(actor)) {
            if (actor->m_fAttTimer >= actor->m_fAttTime) {
                actor->m_fAttTimer = 0;
                --info.m_nCombo;
                HitWithEffect(actor, enemy, PerfectDamage(actor), 0);
            }
        } else if (!WalkUp(actor)) {
            info.m_nCombo = 0;
        }
    }
    return info.m_nCombo > 0 ? false : RunGone(actor);
}

// The first contact locks one enemy by serial and strikes at once; 0 in m_unTarget means nothing
// is locked yet. Later hits go only to that enemy, one per full timer. If it leaves the field, the
// remaining hits are dropped and no new enemy is sought.
bool DispelManager::RunAttType2(DispelActor* actor) {
    SoldierInfo& info = actor->m_soldierInfo;
    if (info.m_nCombo > 0) {
        if (actor->m_unTarget == 0) {
            if (EnemyInfo* enemy = TouchedEnemy(actor)) {
                actor->m_unTarget = enemy->GetSerial();
                --info.m_nCombo;
                // CalcDamage multiplies the defence by 1 - ignore. An ordinary piece's opening hit
                // therefore meets no defence at all, while the later hits pass 0 and meet all of
                // it.
                const float ignore = actor->IsPerfect() ? info.m_fFiveAdd : 1.0f;
                HitWithEffect(actor, enemy, info, ignore);
                RunOtherEnemyAttType2(actor, SplashFactor());
            } else if (!WalkUp(actor)) {
                info.m_nCombo = 0;
            }
        } else {
            EnemyInfo* target = m_pEnemyManager ? m_pEnemyManager->FindEnemy(actor->m_unTarget) : nullptr;
            if (!target || !target->IsOnField()) {
                info.m_nCombo = 0;
            } else {
                actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(kMeleeTimerStep);
                const bool touching =
                    target->GetNode() && target->GetNode()->ContainsTouchLocation(ActorRect(actor));
                if (touching) {
                    if (actor->m_fAttTimer >= actor->m_fAttTime) {
                        actor->m_fAttTimer = 0;
                        --info.m_nCombo;
                        HitWithEffect(actor, target, info, 0);
                        RunOtherEnemyAttType2(actor, SplashFactor());
                    }
                } else if (!WalkUp(actor)) {
                    // A locked enemy that moved away: the piece walks on to it.
                    info.m_nCombo = 0;
                }
            }
        }
    }
    return info.m_nCombo > 0 ? false : RunGone(actor);
}

void DispelManager::RunOtherEnemyAttType2(DispelActor* actor, float factor) {
    if (!m_pEnemyManager) return;
    // Looked up again by serial because the main hit has already been dealt. If the manager no
    // longer finds the enemy, there is no splash.
    const EnemyInfo* target = m_pEnemyManager->FindEnemy(actor->m_unTarget);
    if (!target) return;
    const int row = static_cast<int>(target->GetRow()), column = static_cast<int>(target->GetColumn());
    int hits = 0;
    // The loop runs over its own copy of the list, so a hit that changes the manager's list cannot
    // disturb it.
    const std::vector<EnemyInfo*> enemies = m_pEnemyManager->GetVecEnemy();
    for (EnemyInfo* e : enemies) {
        // Only direct neighbours in the same row are splashed: for a target in column 2 these are
        // columns 1 and 3.
        if (e == target || !e->IsOnField() || static_cast<int>(e->GetRow()) != row) continue;
        if (std::abs(static_cast<int>(e->GetColumn()) - column) != 1) continue;
        DamageInfo splash = actor->m_soldierInfo;
        splash.attack *= factor;
        HitWithEffect(actor, e, splash, 0);
        if (++hits == kSplashMax) return;
    }
}

bool DispelManager::RunAttType3(DispelActor* actor) {
    return RunCharge(actor, true);
}

bool DispelManager::RunAttType4(DispelActor* actor) {
    return RunCharge(actor, false);
}

// Strikes each enemy it meets with the whole combo in a single frame. The combo is not counted
// down, so with 3 hits a charge that goes through deals 3 to every enemy on its way. Here the
// timer counts down and holds back only the walking: an attack time of 30 gives a pause of 10
// nominal frames.
bool DispelManager::RunCharge(DispelActor* actor, bool stops) {
    SoldierInfo& info = actor->m_soldierInfo;
    if (info.m_nCombo > 0) {
        actor->m_fAttTimer -= BattleManager::GetSpeedOfRateFPS(1);
        if (actor->m_fAttTimer <= 0 && !WalkUp(actor)) info.m_nCombo = 0;
    }
    if (info.m_nCombo > 0 && m_pEnemyManager) {
        const engine::Rect own = ActorRect(actor);
        EnemyInfo* enemy = nullptr;
        // Contact is tested in the pause as well, when the piece still overlaps the enemy it has
        // just struck. The set of serials keeps that enemy from being struck again every frame.
        for (EnemyInfo* e : m_pEnemyManager->GetVecEnemy())
            if (e && e->IsOnField() && !actor->m_setAttacked.count(e->GetSerial()) && e->GetNode() &&
                e->GetNode()->ContainsTouchLocation(own)) {
                enemy = e;
                break;
            }
        if (enemy) {
            actor->m_setAttacked.insert(enemy->GetSerial());
            // RunOtherEnemyAttType2 finds the middle of the splash through m_unTarget, so this
            // must be set before the hits.
            actor->m_unTarget = enemy->GetSerial();
            const int hits = info.m_nCombo;
            for (int i = 0; i < hits; ++i) {
                HitWithEffect(actor, enemy, info, 0);
                // A perfect charge splashes once per hit, with m_fFiveAdd as the factor. The
                // splash does not enter the neighbours in m_setAttacked, so the charge can still
                // strike them itself.
                if (actor->IsPerfect()) RunOtherEnemyAttType2(actor, info.m_fFiveAdd);
            }
            actor->m_fAttTimer = actor->m_fAttTime * kChargePause;
            if (stops && enemy->GetEnemyAttr() != kPassThrough) info.m_nCombo = 0;
        }
    }
    return info.m_nCombo > 0 ? false : RunGone(actor);
}

// Without a guard every targetable enemy is equally likely. With one, a row is drawn first and
// then an enemy in it, so an enemy alone in its row is hit more often than one in a full row.
// Returns null if nobody can be aimed at.
EnemyInfo* DispelManager::FindCanAttackRemote(std::vector<EnemyInfo*> enemies) {
    std::vector<EnemyInfo*> rows[kEnemyRows];
    std::vector<EnemyInfo*> all;
    int guard = -1;
    for (EnemyInfo* e : enemies) {
        if (!IsTargetable(e)) continue;
        const int row = static_cast<int>(e->GetRow());
        if (row < 0 || row >= kEnemyRows) continue;
        rows[row].push_back(e);
        all.push_back(e);
        // With several guards the highest row number counts, which leaves the fewest rows open.
        if (e->GetEnemyAttr() == kRowGuard) guard = std::max(guard, row);
    }
    if (all.empty()) return nullptr;
    BattleRandom& random = BattleRandom::Instance();
    if (guard < 0) return all[random.Below(static_cast<int>(all.size()))];
    int row = guard;
    for (int attempt = 0; attempt < kRowDrawAttempts; ++attempt) {
        // With a guard in row 2, Below(2) + 2 gives row 2 or 3. Empty rows are drawn again.
        const int drawn = random.Below(kEnemyRows - guard) + guard;
        if (!rows[drawn].empty()) {
            row = drawn;
            break;
        }
    }
    return rows[row][random.Below(static_cast<int>(rows[row].size()))];
}

// Creates a shot that starts at the upper edge of the piece. It carries its own damage values and
// the target's row and column rather than a pointer to the enemy.
void DispelManager::Shoot(DispelActor* actor, EnemyInfo* target, int effectType) {
    const engine::Point from = ActorPos(actor);
    const CCMovieEx* idle = actor->GetMovie(DispelActor::kIdle);
    const float half = (idle && idle->GetHeight() > 0 ? idle->GetHeight() : kPieceScale * ScreenWidth()) / 2;
    const float targetX = target->GetNode() ? target->GetNode()->GetPositionX() : from.x;
    auto* effect = new PlayerEffectInfo();
    effect->m_nEffectType = effectType;
    effect->m_damage = actor->m_soldierInfo;
    effect->m_nType = actor->m_grid.m_nType;
    effect->m_nRow = static_cast<int>(target->GetRow());
    effect->m_nColumn = static_cast<int>(target->GetColumn());
    effect->m_pAnime = PlayOnce(actor->m_strAttEffPlist, actor->m_vecAttEffFrames, m_pLayerEffect,
                                engine::Point(from.x, from.y + half));
    effect->m_strHitPlist = actor->m_strHitEffPlist;
    effect->m_vecHitFrames = actor->m_vecHitEffFrames;
    // The flight takes a sixth of a second: 10 frames at 60 per second, so a target 100 to the
    // right gives a step of 10 per frame.
    const int flight = CCAnimeEx::s_fps / 6;
    effect->m_nDuration = flight;
    effect->m_fTimer = static_cast<float>(flight);
    effect->m_fStepX = (targetX - from.x) / static_cast<float>(flight);
    // Aims at the enemy's resting height, not at its current one. Half the piece's height is taken
    // off because the shot starts that much above the piece's centre.
    effect->m_fStepY = (target->GetRestY() - from.y - half) / static_cast<float>(flight);
    PushBackPlayerEffect(effect);
}

// Draws a new target for each shot. An attack time of 20 gives a shot every 10 nominal frames.
// After the last shot the piece stays until the next call, which finds no combo left and finishes
// it.
bool DispelManager::RunAttType51(DispelActor* actor) {
    SoldierInfo& info = actor->m_soldierInfo;
    if (info.m_nCombo < 1) return true;
    actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (actor->m_fAttTimer < actor->m_fAttTime * kRangedShot) return false;
    actor->m_fAttTimer = 0;
    --info.m_nCombo;
    EnemyInfo* target = m_pEnemyManager ? FindCanAttackRemote(m_pEnemyManager->GetVecEnemy()) : nullptr;
    if (!target) return true;
    Shoot(actor, target, actor->m_nEffectType);
    return false;
}

bool DispelManager::RunAttType52(DispelActor* actor) {
    SoldierInfo& info = actor->m_soldierInfo;
    if (info.m_nCombo < 1) return true;
    EnemyInfo* target = m_pEnemyManager ? m_pEnemyManager->FindEnemy(actor->m_unTarget) : nullptr;
    // The piece keeps shooting at the same enemy until that one is gone or dying, then draws
    // another. This comes before the timer, so with nobody left the piece finishes without
    // waiting.
    if (!IsTargetable(target)) {
        target = m_pEnemyManager ? FindCanAttackRemote(m_pEnemyManager->GetVecEnemy()) : nullptr;
        if (!target) return true;
        actor->m_unTarget = target->GetSerial();
    }
    actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (actor->m_fAttTimer < actor->m_fAttTime * kRapidShot) return false;
    actor->m_fAttTimer = 0;
    --info.m_nCombo;
    Shoot(actor, target, PlayerEffectInfo::kProjectile);
    return false;
}

bool DispelManager::RunAttType53(DispelActor* actor) {
    // m_unTarget also marks that the effect has been created, so there is one effect placed on the
    // target however often this runs. The combo is not used here; the piece merely stays for its
    // attack time.
    if (actor->m_unTarget == 0) {
        EnemyInfo* target = m_pEnemyManager ? FindCanAttackRemote(m_pEnemyManager->GetVecEnemy()) : nullptr;
        if (!target) return true;
        actor->m_unTarget = target->GetSerial();
        auto* effect = new PlayerEffectInfo();
        effect->m_nEffectType = actor->m_nEffectType;
        effect->m_damage = actor->m_soldierInfo;
        effect->m_nType = actor->m_grid.m_nType;
        effect->m_nRow = static_cast<int>(target->GetRow());
        effect->m_nColumn = static_cast<int>(target->GetColumn());
        effect->m_nDuration = static_cast<int>(actor->m_fAttTime);
        effect->m_pAnime = PlayOnce(actor->m_strAttEffPlist, actor->m_vecAttEffFrames, m_pLayerEffect,
                                    target->GetNode() ? target->GetNode()->GetPosition() : engine::Point());
        effect->m_strHitPlist = actor->m_strHitEffPlist;
        effect->m_vecHitFrames = actor->m_vecHitEffFrames;
        PushBackPlayerEffect(effect);
    }
    actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
    return actor->m_fAttTimer >= actor->m_fAttTime;
}

bool DispelManager::RunAttType54(DispelActor* actor) {
    actor->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
    return actor->m_fAttTimer >= actor->m_fAttTime;
}

bool DispelManager::RunAttType55(DispelActor* actor) {
    // The ball is made on the call in which the wait ends, and the same call reports the piece as
    // finished, so it is made once.
    if (!RunAttType54(actor)) return false;
    PushBackDispelBall(DispelBall::kHeal, actor->m_soldierInfo.attack, ActorPos(actor));
    return true;
}

// ---- the perfect wait ----

bool DispelManager::WaitForPerfectDispelReady(DispelActor* actor) {
    const int type = actor->m_grid.m_nType;
    if (!actor->IsPerfect() || IsSpecial(type)) return true;
    ScaleDispelActorAtt(actor);
    CCMovieEx* attack = actor->GetMovie(DispelActor::kAttack);
    const float duration = actor->m_fPerfectTime;
    // The speed and attack time are changed in place, so this may happen only once; otherwise a
    // walker would get 1.5 times faster on every frame of the wait.
    if (!actor->m_bPerfectStarted) {
        actor->m_bPerfectStarted = true;
        if (attack) {
            attack->SetColor(engine::Color3B(255, 255, 255));
            attack->PauseAnime();
        }
        if (IsWalker(type)) {
            actor->m_fWalkSpeed *= 1.5f;
            // The timer starts part of the way in. With a perfect time of 60, walkers start at 54
            // and wait 6 nominal frames, archers start at 36 and wait 24, and the others wait 1.
            actor->m_fPerfectTimer = 0.9f * duration;
        } else if (IsArcher(type)) {
            actor->m_fAttTime *= 0.5f;
            actor->m_fPerfectTimer = 0.6f * duration;
        } else {
            actor->m_fPerfectTimer = duration - 1;
        }
    }
    if (actor->m_fPerfectTimer < duration) {
        FlashDispelActorAtt(actor);
        actor->m_fPerfectTimer += BattleManager::GetSpeedOfRateFPS(1);
        if (actor->m_fPerfectTimer >= duration && attack) attack->GoOnAnime();
    }
    // Both the timer and the growth must be complete. The growth is 0.01 per call, whatever the
    // frame rate, so it can outlast a short timer: from 1.0 it takes ten calls.
    return actor->m_fPerfectTimer >= duration && actor->m_fAttScale >= kMaxAttScale;
}

void DispelManager::ScaleDispelActorAtt(DispelActor* actor) {
    if (actor->m_fAttScale >= kMaxAttScale) return;
    actor->m_fAttScale += kAttScaleStep;
    if (actor->m_fAttScale >= kMaxAttScale - kScaleEpsilon) actor->m_fAttScale = kMaxAttScale;
    if (CCMovieEx* attack = actor->GetMovie(DispelActor::kAttack)) attack->SetScale(actor->m_fAttScale);
}

// The level falls to 64 or below, turns, rises above 190 and turns again. Only green and blue
// follow it, so the movie swings between strong and pale red.
void DispelManager::FlashDispelActorAtt(DispelActor* actor) {
    int level = actor->m_byFlashLevel;
    const int step = actor->m_byFlashStep;
    if (actor->m_sFlashDir == 0) {
        level -= step;
        if (level <= kFlashLow) actor->m_sFlashDir = 1;
    } else {
        level += step;
        if (level > kFlashHigh) actor->m_sFlashDir = 0;
    }
    // The level is held within 0 to 255 before the cast, since a step below 0 would wrap round to
    // a bright value.
    level = std::min(std::max(level, 0), kFlashFull);
    actor->m_byFlashLevel = static_cast<uint8_t>(level);
    const uint8_t l = actor->m_byFlashLevel;
    if (CCMovieEx* attack = actor->GetMovie(DispelActor::kAttack))
        attack->SetColor(engine::Color3B(255, l, l));
}

// ---- damage ----

DamageTarget DispelManager::TargetOf(const EnemyInfo* enemy, int) {
    DamageTarget t;
    if (!enemy) return t;
    t.m_vecDefence = enemy->GetDEF();
    // The buff is reached through a non-const pointer, but it is only read here.
    EnemyInfo* e = const_cast<EnemyInfo*>(enemy);
    t.m_fReduction = e->GetDefDownBuff().IsActive() ? e->GetDefDownBuff().GetValue() : 0;
    t.m_nRow = static_cast<int>(enemy->GetRow());
    t.m_fMaxHp = enemy->GetMaxHP();
    return t;
}

DamageResult DispelManager::CalcDamage(const DamageTarget& target, DamageInfo& info, int type, float ignore) {
    const int cls = type >= 0 ? type / kClassStep : type;
    info.m_byFirstHit = 1;
    DamageResult result;
    const PlayerInfo* player = Player();
    const BattleMainSkillManager* skills = player ? &player->GetMainSkillManager() : nullptr;

    const float attack = info.attack;
    // An attack between -1 and 1, other than 0, is a share of the enemy's maximum HP: 0.05 of 4000
    // deals 200. Defence, bonuses, critical hits and spread are all skipped, and the result is at
    // least 1.
    if (attack != 0 && std::fabs(attack) < 1) {
        const float share = attack * target.m_fMaxHp;
        result.m_fValue = std::isfinite(share) && share > 1 ? share : 1;
        return result;
    }

    float base = info.m_fAddAttack + (player ? player->GetMaxBuffAtt() : 0);
    // Cavalry loses strength with the row number: 1.25 in row 0, 1.0 in row 1, 0.75 in row 2 and
    // 0.5 from row 3 on. The added attack is not scaled.
    if (type >= kCavalryFirst && type <= kCavalryLast)
        base += attack * std::max(0.5f, 1.25f - 0.25f * static_cast<float>(target.m_nRow));
    else
        base += attack;
    const float buffDamage = player ? player->GetMaxBuffDamage() : 0;
    // The buff is a factor, and 0 means there is none; multiplying by it would wipe out the
    // damage.
    if (buffDamage > 0) base *= buffDamage;
    const int attBonus = skills ? skills->GetTargetAtt(cls) : 0;
    if (attBonus > 0) base += base * static_cast<float>(attBonus) / kRateWan;
    const float raw = base * (player ? player->GetAttackFactor() : 1.0f);

    // The defence for the class; a class the list lacks has none.
    float d = cls >= 0 && cls < static_cast<int>(target.m_vecDefence.size())
                  ? static_cast<float>(target.m_vecDefence[cls])
                  : 0;
    float r = target.m_fReduction;
    // A reduction below 1 is a share of the defence, anything else a fixed amount. With a defence
    // of 200, 0.3 takes off 60 and 50 takes off 50.
    if (r != 0 && std::fabs(r) < 1) r *= d;
    d = std::max(0.0f, d - r);
    d *= 1 - ignore;
    const int defIgnore = skills ? skills->GetTargetDef(cls) : 0;
    if (defIgnore > 0)
        d -= static_cast<float>(static_cast<int>(d * static_cast<float>(defIgnore) / kRateWan));
    // Written as a negated test so that a NaN also becomes 0, along with a defence driven below 0.
    if (!(d > 0)) d = 0;

    BattleParameter para;
    if (BattleManager::s_pBattleManager) para = BattleManager::s_pBattleManager->GetAttEnemyPara();
    const float level = static_cast<float>(player ? player->GetLevel() : 0);
    // Missing or zero parameters leave only the constant part of the reduction.
    const float denominator = d + level * para.b + para.c;
    // Each further point of defence counts for less. With d 300, level 10, b 20 and c 400 the
    // share is 300 / 900, a third. With a at 0.1 the reduction is about 0.433, so a raw 900 leaves
    // about 510.
    const float share = denominator > 0 && std::isfinite(denominator) ? d / denominator : 0;
    float reduction = para.a + (std::isfinite(share) ? share : 0);
    reduction = std::isfinite(reduction) ? std::min(std::max(reduction, 0.0f), 1.0f) : 0;
    float damage = std::max(1.0f, raw * (1 - reduction));
    if (!std::isfinite(damage)) damage = 1;

    const float criBuff = player ? static_cast<float>(static_cast<int>(player->GetMaxBuffCri())) : 0;
    const float criBonus = skills ? static_cast<float>(skills->GetTargetCri(cls)) : 0;
    const int rate = static_cast<int>((criBonus + static_cast<float>(info.m_nCriRate) + criBuff) *
                                      (player ? player->GetCriticalFactor() : 1.0f));
    BattleRandom& random = BattleRandom::Instance();
    if (rate > 0 && random.IsRateWan(rate)) {
        damage *= kCriticalBase + static_cast<float>(random.Below(kCriticalSpread)) * kPerWan;
        result.m_bCritical = true;
    }

    const int soldierAtt = skills ? skills->GetSoldierAtt(cls) : 0;
    // Taken from the damage after a critical hit: 1200 with a bonus of 1500 gives 180 extra. A
    // value above 0 also makes AttackEnemy show the banner.
    result.m_nExtra = static_cast<int>(damage * static_cast<float>(soldierAtt) / kRateWan);
    const float spread = static_cast<float>(random.Below(kSpreadRange) + kSpreadBase) * 0.01f;
    const float value = (damage + static_cast<float>(std::max(result.m_nExtra, 0))) * spread;
    result.m_fValue = std::isfinite(value) && value > 1 ? value : 1;
    return result;
}

// The damage is worked out first, and both heals use that value, not the HP the enemy really
// loses. A hit of 1000 with a suck of 500 heals 50, and a heal that takes place is at least 1.
void DispelManager::AttackEnemy(EnemyInfo* enemy, DamageInfo& info, int type, float ignore) {
    if (!enemy) return;
    const int cls = type >= 0 ? type / kClassStep : type;
    const DamageResult result = CalcDamage(TargetOf(enemy, cls), info, type, ignore);
    PlayerInfo* player = Player();
    BattleMainSkillManager* skills = player ? &player->GetMainSkillManager() : nullptr;
    const float w = ScreenWidth();
    // Read before TakeDamage, so both banners appear where the enemy stood when it was hit.
    const engine::Point at = enemy->GetNode() ? enemy->GetNode()->GetPosition() : engine::Point();

    auto banner = [&](const std::string& name, float raise) {
        if (name.empty() || !player) return;
        auto* b = new BattleMainSkillEffectScale();
        b->Init(name, player->GetMainSkillEffectManager()->GetLayer(),
                engine::Point(at.x, at.y + w * kPieceScale * raise));
        player->GetMainSkillEffectManager()->PushBack(b);
    };
    if (result.m_nExtra > 0 && skills) banner(skills->GetName(BattleMainSkillInfo::kSoldierAtt), kExtraRaise);

    const float value = result.m_fValue;
    const int suck = skills ? skills->GetHpSuck() : 0;
    if (suck > 0 && player)
        player->Heal(std::max(static_cast<int>(value * static_cast<float>(suck) / kRateWan), 1), m_pUIManager,
                     skills->GetName(BattleMainSkillInfo::kHpSuck));

    enemy->TakeDamage(static_cast<int>(value), result.m_bCritical);

    if (player) {
        const PlayerStateInfo::Max1 steal = player->GetMaxAttSuck();
        if (steal.m_fValue > 0 && Passes(steal.m_nRate))
            player->Heal(std::max(static_cast<int>(steal.m_fValue / kRateWan * value), 1), m_pUIManager, "");
    }

    if (!info.m_strSound.empty()) GameInfo::s_gameInfo.m_audio.PlaySound(info.m_strSound, false);

    if (skills && Passes(skills->GetRateFaint())) {
        const std::string name = skills->GetName(BattleMainSkillInfo::kRateFaint);
        std::vector<std::string> frames;
        std::string sheet;
        float time = 0;
        skills->GetFaintPara(frames, sheet, time);
        // Passing the roll is not enough: without a name, frames and a time above 0 there is
        // neither banner nor faint.
        if (!name.empty() && !frames.empty() && time > 0) {
            banner(name, kFaintRaise);
            enemy->SetFaint(time, sheet, frames);
        }
    }
}

void DispelManager::PushBackAttHitEffect(const engine::Point& point, const DispelActor* actor) {
    if (!actor || actor->m_vecHitEffFrames.empty()) return;
    if (CCAnimeEx* e = PlayOnce(actor->m_strHitEffPlist, actor->m_vecHitEffFrames, m_pLayerEffect, point))
        m_vecHitEffect.push_back(e);
}

CCAnimeEx* DispelManager::PlayOnce(const std::string& plist, const std::vector<std::string>& frames,
                                   CCGameLayer* layer, const engine::Point& at) {
    // Returns null without frames or a layer. PushBackAttHitEffect leaves a null out of its list,
    // while the shots store it and go on without an animation.
    if (frames.empty() || !layer) return nullptr;
    CCAnimeEx* e = CCAnimeEx::Create(plist, frames, layer, 1);
    if (e) e->SetPosition(at.x, at.y);
    return e;
}

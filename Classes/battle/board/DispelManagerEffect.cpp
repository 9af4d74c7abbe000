// The board's short-lived objects, run once per frame: group effects and perfect portraits, flying effects
// and magic bolts, finished and hit effects, power and heal balls, the player side's number pop-ups and the
// revive effect.
#include <algorithm>
#include <cmath>

#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/board/DispelBall.h"
#include "battle/board/PerfectDispelSoldier.h"
#include "battle/board/PlayerEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyNumber.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/BattleMainSkillEffectUp.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Sprite.h"
#include "model/GameInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr int kMagicBoltsMax = 10;  // more than nine bolts' worth fires ten
constexpr float kMagicFactorMax = 10;
constexpr float kMagicFactorMin = 0.2f;
// Taken off the group's summed combos before the bolts are counted, so a sum of 5 fires 3 bolts.
constexpr int kMagicComboDiscount = 2;
constexpr float kMagicDuration = 0.8f;  // of the attack effect's frame count
constexpr float kAreaSound = 0.75f;     // of the duration: an area hit's sound
constexpr int kAreaHitsMax = 9;
constexpr float kRotationPerStep = 45;
constexpr int kSpreadBase = 85, kSpreadRange = 31;
constexpr float kRateWan = 10000.0f;
constexpr int kReliveZOrder = 1000;
constexpr float kReliveScale = 2;
constexpr float kFlashRaise = 1.25f;  // of its height below the top of the window
const char kReliveSound[] = "BattleRebirth";

PlayerInfo* Player() {
    return BattleManager::s_pPlayerInfo;
}

// Runs done on the items in list order and deletes those for which it returns true; the others
// keep their order. The list must own its items. During the pass, slots already walked may still
// hold deleted pointers, so a step may append to this list but must not read it.
template <class T, class Done>
void RunAndDelete(std::vector<T*>& list, Done done) {
    // A step may add to the list, so it is walked by index and compacted afterwards.
    size_t kept = 0;
    // The size is read again on each turn, so an item appended by a step is itself run in the same
    // pass.
    for (size_t i = 0; i < list.size(); ++i) {
        T* item = list[i];
        if (done(item)) {
            delete item;
            continue;
        }
        list[kept++] = item;
    }
    // kept cannot exceed the size, so this only cuts off the tail left over from compacting.
    list.resize(kept);
}
}  // namespace

// Flying effects run before m_vecGoneEffect because a projectile that lands adds its hit animation
// to that list, which is then checked in the same frame. Elsewhere, true from a step means that
// the object has finished and is to be deleted.
void DispelManager::RunVecEffect() {
    RunAndDelete(m_vecGroupEffect, [](CCAnimeEx* e) { return e->IsAnimeDone(); });
    RunAndDelete(m_vecPerfect, [](PerfectDispelSoldier* p) { return p->Run(); });
    RunAndDelete(m_vecPlayerEffect, [this](PlayerEffectInfo* e) { return PlayerEffectLogic(e); });
    RunEffectList(m_vecGoneEffect);
    RunEffectList(m_vecHitEffect);
    RunDispelBall();
    EnemyNumber::RunList(m_vecNumber);
    RunAndDelete(m_vecShadow, [](DispelShadow* s) { return s->Run(); });
}

void DispelManager::RunEffectList(std::vector<CCAnimeEx*>& list) {
    RunAndDelete(list, [](CCAnimeEx* e) { return e->IsAnimeDone(); });
}

// ---- flying effects ----

void DispelManager::PushBackPlayerEffect(PlayerEffectInfo* effect) {
    // The list takes ownership: the effect is deleted when PlayerEffectLogic reports it done, or
    // by DeleteAllEffect.
    if (effect) m_vecPlayerEffect.push_back(effect);
}

// An enemy covers a block of cells that starts at its own row and column and grows towards higher
// numbers. One at row 2, column 1 with a horizontal span of 2 covers columns 1 and 2 but not 3. An
// enemy on the field wins over one that is not; without one, the first match is still returned, so
// callers check IsOnField themselves.
EnemyInfo* DispelManager::FindEnemyAt(int row, int column) const {
    if (!m_pEnemyManager) return nullptr;
    EnemyInfo* found = nullptr;
    for (EnemyInfo* e : m_pEnemyManager->GetVecEnemy()) {
        if (!e) continue;
        const int r = static_cast<int>(e->GetRow()), c = static_cast<int>(e->GetColumn());
        // A span of 0 counts as 1, or the enemy would cover no cell and could not be found.
        const int rows = static_cast<int>(std::max(e->GetSpanV(), 1u));
        const int columns = static_cast<int>(std::max(e->GetSpanH(), 1u));
        if (row < r || row >= r + rows || column < c || column >= c + columns) continue;
        if (e->IsOnField()) return e;
        if (!found) found = e;
    }
    return found;
}

// Advances one effect by a frame and returns true when it can be deleted. Effects remember a cell,
// not an enemy, so the target is looked up again at the moment of the strike: an enemy that has
// gone in the meantime is not touched, and whoever stands there then is hit.
bool DispelManager::PlayerEffectLogic(PlayerEffectInfo* effect) {
    const float factor = BattleManager::GetSpeedOfRateFPS(1);
    switch (effect->m_nEffectType) {
        case PlayerEffectInfo::kRepeat: {
            DamageInfo& damage = effect->m_damage;
            // For this type the combo counts the strikes still to come. With a combo of 3, a
            // duration of 8 and a timer that gains 1 per call, it strikes on calls 8, 16 and 24
            // and ends on the 24th.
            if (damage.m_nCombo < 1) return true;
            effect->m_fTimer += factor;
            if (effect->m_fTimer >= static_cast<float>(effect->m_nDuration)) {
                effect->m_fTimer = 0;
                // The strike is spent even when the cell turns out to be empty, so the effect ends
                // on time without a target.
                --damage.m_nCombo;
                EnemyInfo* enemy = FindEnemyAt(effect->m_nRow, effect->m_nColumn);
                if (enemy && enemy->IsOnField()) AttackEnemy(enemy, damage, effect->m_nType, 0);
            }
            return damage.m_nCombo < 1;
        }
        case PlayerEffectInfo::kProjectile: {
            const float dx = BattleManager::GetSpeedOfRateFPS(effect->m_fStepX);
            const float dy = BattleManager::GetSpeedOfRateFPS(effect->m_fStepY);
            if (effect->m_pAnime) {
                effect->m_pAnime->Move(dx, dy);
                // Turned along its flight; a flight without height keeps its turn.
                if (dy != 0 && effect->m_pAnime->GetSprite())
                    effect->m_pAnime->GetSprite()->setRotation(dx * kRotationPerStep / dy);
            }
            // Here the timer runs down to the impact, while the other two types count up to
            // m_nDuration.
            effect->m_fTimer -= factor;
            if (effect->m_fTimer > 0) return false;
            EnemyInfo* enemy = FindEnemyAt(effect->m_nRow, effect->m_nColumn);
            if (enemy && enemy->IsOnField()) AttackEnemy(enemy, effect->m_damage, effect->m_nType, 0);
            // The hit animation plays where the flight ended, whether or not an enemy was struck.
            // It goes to m_vecGoneEffect because this effect is deleted as soon as true is
            // returned.
            if (effect->m_pAnime)
                if (CCAnimeEx* hit = PlayOnce(effect->m_strHitPlist, effect->m_vecHitFrames, m_pLayerEffect,
                                              effect->m_pAnime->GetPosition()))
                    m_vecGoneEffect.push_back(hit);
            return true;
        }
        case PlayerEffectInfo::kArea: {
            DamageInfo& damage = effect->m_damage;
            // The combo serves as a flag here: 1 or more means that the blow is still to come. It
            // falls to 0 when the area is hit, so the blow lands once even if the animation runs
            // on.
            if (damage.m_nCombo >= 1) {
                effect->m_fTimer += factor;
                const float duration = static_cast<float>(effect->m_nDuration);
                // The sound leads the blow: with a duration of 20 it starts once the timer reaches
                // 15 and the blow falls at 20. The flag keeps it from starting again on the frames
                // between.
                if (!effect->m_bSoundPlayed && effect->m_fTimer >= kAreaSound * duration) {
                    effect->m_bSoundPlayed = true;
                    if (!damage.m_strSound.empty())
                        GameInfo::s_gameInfo.m_audio.PlaySound(damage.m_strSound, false);
                }
                if (effect->m_fTimer >= duration) {
                    // damage refers to the effect's own record, so the copies HitArea makes carry
                    // a combo of 0.
                    damage.m_nCombo = 0;
                    HitArea(effect);
                }
            }
            // The effect lasts as long as its animation, and at least until it has struck.
            return damage.m_nCombo < 1 && (!effect->m_pAnime || effect->m_pAnime->IsAnimeDone());
        }
        default:
            // An effect of a type that does nothing ends at once.
            return true;
    }
}

// Hits the enemy covering the effect's cell with full damage and those within one row and one
// column of it with a random part. Neighbours are measured by their own row and column, not by
// their span, so a large enemy that starts two cells away is left out even if it reaches closer.
void DispelManager::HitArea(PlayerEffectInfo* effect) {
    if (!m_pEnemyManager) return;
    EnemyInfo* centre = FindEnemyAt(effect->m_nRow, effect->m_nColumn);
    if (centre && !centre->IsOnField()) centre = nullptr;
    int hits = 0;
    // A copy of the list is walked, so the loop does not depend on the manager's list staying
    // unchanged while enemies are being hit. Only the pointers are copied.
    const std::vector<EnemyInfo*> enemies = m_pEnemyManager->GetVecEnemy();
    for (EnemyInfo* e : enemies) {
        if (hits >= kAreaHitsMax) return;
        if (!e || !e->IsOnField()) continue;
        if (e == centre) {
            DamageInfo full = effect->m_damage;
            AttackEnemy(e, full, effect->m_nType, 0);
            ++hits;
            continue;
        }
        if (std::abs(static_cast<int>(e->GetRow()) - effect->m_nRow) > 1 ||
            std::abs(static_cast<int>(e->GetColumn()) - effect->m_nColumn) > 1)
            continue;
        // A fresh copy per enemy; scaling the effect's own record would carry one neighbour's
        // reduction over to the next.
        DamageInfo part = effect->m_damage;
        // With draws from 0 to 134 the share lies between 0.666 and 0.8. A draw of 34 gives 0.7,
        // which turns an attack of 1000 into 700.
        part.attack *= static_cast<float>(BattleRandom::Instance().Below(135)) * 0.001f + 0.666f;
        AttackEnemy(e, part, effect->m_nType, 0);
        ++hits;
    }
}

// ---- magic attacks ----

void DispelManager::PushBackMagicAttInfo(const DispelGroup& group) {
    // Turns a group into one extra actor that stands on no cell and only fires bolts for
    // RunMagicAttLogic. Its pictures, type and damage come from the group's first actor, and the
    // group's own attacks are delayed to leave time for the bolts.
    if (group.m_vecActor.empty()) return;
    const PlayerInfo* player = Player();
    const float buff = player ? player->GetMaxBuffCombo() : 0;
    int n = 0;
    // The sum is cut to a whole number after each actor, so fractions of the buff do not add up.
    // Three actors with a combo of 1 and a buff of 0.5 give 1, 2, 3 and not 4; less the discount,
    // that is one bolt.
    for (const DispelActor* a : group.m_vecActor)
        n = static_cast<int>(static_cast<float>(n) + static_cast<float>(a->m_soldierInfo.m_nCombo) + buff);
    n -= kMagicComboDiscount;
    int bolts;
    float factor;
    if (n > kMagicBoltsMax - 1) {
        bolts = kMagicBoltsMax;
        factor = kMagicFactorMax;
    } else if (n <= 1) {
        bolts = 1;
        factor = kMagicFactorMin;
    } else {
        bolts = n;
        factor = static_cast<float>(n);
    }
    const DispelActor* first = group.m_vecActor.front();
    // Read before the loop below, which stretches the first actor's time as well; the bolts need
    // the unstretched interval.
    const float interval = first->m_fAttTime;
    for (DispelActor* a : group.m_vecActor) {
        a->m_fAttTimer = 0;
        // With an interval of 10 and 6 bolts the soldiers wait 70, just past the 60 that the bolts
        // take when none is held up. A single bolt stretches the wait only to 12.
        a->m_fAttTime *= 1 + factor;
    }
    auto* magic = new DispelActor();
    magic->m_grid.m_nType = first->m_grid.m_nType;
    magic->m_strAttEffPlist = first->m_strAttEffPlist;
    magic->m_vecAttEffFrames = first->m_vecAttEffFrames;
    magic->m_strHitEffPlist = first->m_strHitEffPlist;
    magic->m_vecHitEffFrames = first->m_vecHitEffFrames;
    magic->m_nEffectType = first->m_nEffectType;
    magic->m_nAttType = first->m_nAttType;
    magic->m_soldierInfo = first->m_soldierInfo;
    magic->m_nMagicCount = bolts;
    magic->m_fAttTime = interval;
    magic->m_fAttTimer = 0;
    m_vecMagicAtt.push_back(magic);
}

// Fires one bolt per interval from each magic actor as a new flying effect. The actor is deleted
// on the call after its last bolt.
void DispelManager::RunMagicAttLogic() {
    RunAndDelete(m_vecMagicAtt, [this](DispelActor* magic) {
        if (magic->m_nMagicCount <= 0) return true;
        magic->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
        if (magic->m_fAttTimer < magic->m_fAttTime) return false;
        magic->m_fAttTimer = 0;
        EnemyInfo* target = m_pEnemyManager ? FindCanAttackRemote(m_pEnemyManager->GetVecEnemy()) : nullptr;
        // Without a target the bolt is not spent, but the timer has already been reset, so the
        // next try comes a full interval later.
        if (!target) return false;
        auto* effect = new PlayerEffectInfo();
        effect->m_nEffectType = magic->m_nEffectType;
        // The effect has its own copy of the damage, so counting down its combo leaves the later
        // bolts at full strength.
        effect->m_damage = magic->m_soldierInfo;
        effect->m_nType = magic->m_grid.m_nType;
        effect->m_nRow = static_cast<int>(target->GetRow());
        effect->m_nColumn = static_cast<int>(target->GetColumn());
        // The fraction is dropped: 12 frames give 9.6 and so a duration of 9, which lets the blow
        // land before the animation ends.
        effect->m_nDuration =
            static_cast<int>(kMagicDuration * static_cast<float>(magic->m_vecAttEffFrames.size()));
        effect->m_fTimer = 0;
        effect->m_pAnime = PlayOnce(magic->m_strAttEffPlist, magic->m_vecAttEffFrames, m_pLayerEffect,
                                    target->GetNode() ? target->GetNode()->GetPosition() : engine::Point());
        effect->m_strHitPlist = magic->m_strHitEffPlist;
        effect->m_vecHitFrames = magic->m_vecHitEffFrames;
        PushBackPlayerEffect(effect);
        --magic->m_nMagicCount;
        return false;
    });
}

// ---- balls ----

void DispelManager::PushBackDispelBall(int16_t type, float value, const engine::Point& start) {
    // Heal balls fly on the interface's skill layer when there is one; other balls, and heal balls
    // without that layer, stay on the board's ball layer.
    CCGameLayer* layer = m_pLayerBall;
    if (type == DispelBall::kHeal && m_pUIManager && m_pUIManager->GetSkillMiddleLayer())
        layer = m_pUIManager->GetSkillMiddleLayer();
    auto* ball = new DispelBall();
    ball->Init(type, value, start, m_animeBall.m_strPlist, m_animeBall.m_vecFrames, layer, m_pUIManager);
    m_vecBall.push_back(ball);
}

// A ball takes effect once its Run reports true, and is then deleted. Without a player it is
// dropped with no effect. Whatever is not a power ball is treated as healing.
void DispelManager::RunDispelBall() {
    RunAndDelete(m_vecBall, [this](DispelBall* ball) {
        if (!ball->Run()) return false;
        PlayerInfo* player = Player();
        if (!player) return true;
        if (ball->GetType() == DispelBall::kPower) {
            player->AppendPower(-ball->GetValue());
            return true;
        }
        const BattleMainSkillManager& skills = player->GetMainSkillManager();
        const float value = ball->GetValue();
        // The skill's bonus is in ten-thousandths: a value of 500 with a bonus of 1000 gives 50
        // extra.
        const int extra =
            static_cast<int>(value * static_cast<float>(skills.GetSoldierAtt(kNurseClass)) / kRateWan);
        const std::string name = skills.GetName(BattleMainSkillInfo::kSoldierAtt);
        // The banner is only for show; the extra healing is added below even when the skill has no
        // name.
        if (extra > 0 && !name.empty()) {
            auto* banner = new BattleMainSkillEffectUp();
            banner->Init(name, player->GetMainSkillEffectManager()->GetLayer(),
                         m_pUIManager ? m_pUIManager->GetDispelNumberPos() : engine::Point());
            player->GetMainSkillEffectManager()->PushBack(banner);
        }
        // With draws from 0 to 30 the factor lies between 0.85 and 1.15. A heal of 550 at the
        // lowest draw becomes 467.
        const float spread =
            static_cast<float>(BattleRandom::Instance().Below(kSpreadRange) + kSpreadBase) * 0.01f;
        const int heal = static_cast<int>(
            static_cast<float>(static_cast<int>(value + static_cast<float>(extra))) * spread);
        // Rounding down could leave 0, so a ball that arrives heals at least 1.
        player->Heal(std::max(heal, 1), m_pUIManager, "");
        return true;
    });
}

// ---- numbers, revive, clean-up ----

void DispelManager::PushBackNumber(EnemyNumber* number) {
    if (number) m_vecNumber.push_back(number);
}

void DispelManager::PushBackReliveEffect() {
    const DispelAnimeInfo cross = AnalyseAnimes("RebirthCross");
    const DispelAnimeInfo flash = AnalyseAnimes("RebirthFlash");
    // Both animations are checked before either is created, so the effect is not shown by halves
    // when one has no frames.
    if (cross.IsEmpty() || flash.IsEmpty() || !m_pLayerRelive) return;
    const float w = ScreenWidth(), h = ScreenHeight();
    if (CCAnimeEx* c = CCAnimeEx::Create(cross.m_strPlist, cross.m_vecFrames, m_pLayerRelive, 1)) {
        c->SetPosition(w / 2, h / 2);
        c->SetScale(kReliveScale);
        c->SetZOrder(kReliveZOrder);
        m_vecGoneEffect.push_back(c);
    }
    if (CCAnimeEx* f = CCAnimeEx::Create(flash.m_strPlist, flash.m_vecFrames, m_pLayerRelive, 2)) {
        // The height is read before the scale is set. In a window 640 high, a height of 100 puts
        // the flash at 515.
        f->SetPosition(w / 2, h - kFlashRaise * f->GetHeight());
        f->SetScale(kReliveScale);
        f->SetZOrder(kReliveZOrder);
        m_vecGoneEffect.push_back(f);
    }
    GameInfo::s_gameInfo.m_audio.PlaySound(kReliveSound, false);
}

// Frees what the effect lists own and leaves them empty, so a second call finds nothing in them to
// delete twice. The trails in m_vecShadow are freed by UnInitGeneral.
void DispelManager::DeleteAllEffect() {
    for (DispelActor* a : m_vecDispeled) DeleteActor(a);
    m_vecDispeled.clear();
    DeleteGroupEffects();
    for (PlayerEffectInfo* e : m_vecPlayerEffect) delete e;
    m_vecPlayerEffect.clear();
    // Magic actors were made with a plain new in PushBackMagicAttInfo and stand on no cell, so
    // they are deleted directly.
    for (DispelActor* m : m_vecMagicAtt) delete m;
    m_vecMagicAtt.clear();
    for (DispelBall* b : m_vecBall) delete b;
    m_vecBall.clear();
    EnemyNumber::DeleteList(m_vecNumber);
    for (std::vector<CCAnimeEx*>* list : {&m_vecGoneEffect, &m_vecHitEffect}) {
        for (CCAnimeEx* e : *list) delete e;
        list->clear();
    }
}

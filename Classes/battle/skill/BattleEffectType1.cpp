/*
 * Flies a projectile by polling: Init places it and works out its speed, then Run moves it, tests
 * its box against the enemies and strikes the first one touched. The state goes from flying to
 * impact to impact playing, at most one change per Run, and Run answers true only in the last
 * state. InitShared keeps pointers into the caller's animation list, so that list must outlive the
 * projectile unchanged.
 */
#include "BattleEffectType1.h"

#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleSkillType.h"
#include "battle/skill/SkillAnimeInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kCellShare = 0.125f;
constexpr float kBodyShare = 0.121875f;
constexpr float kHitBoxShare = 0.01f;
// speed = H x fps x 0.001 x 0.1 x 1800 / effect time: the flight over the field lasts about the effect time.
constexpr float kSpeedMs = 0.001f * 0.1f * 1800.0f;
constexpr int kProjectileZ = 0;

}  // namespace

BattleEffectType1::~BattleEffectType1() {
    delete m_pAnime;
    delete m_pAnimeHit;
}

float BattleEffectType1::HitBoxSide() {
    // At a window width of 640 the side is 640 x 0.121875 x 0.01 = 0.78, nearly a point, so a
    // touch depends mostly on the size of the enemy's node.
    return BattleSkillType::WindowWidth() * kBodyShare * kHitBoxShare;
}

engine::Rect BattleEffectType1::HitRect() const {
    const float side = HitBoxSide();
    return engine::Rect(m_fX - side * 0.5f, m_fY - side * 0.5f, side, side);
}

bool BattleEffectType1::Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                             const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                             const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
                             float target) {
    const float w = BattleSkillType::WindowWidth();
    // Columns lie an eighth of the window width apart: index 3 at width 640 starts 240 to the
    // right of s_dispelInitX.
    const float x = DispelManager::s_dispelInitX + static_cast<float>(index) * w * kCellShare;
    const float y = DispelManager::s_dispelInitY + DispelManager::s_dispelLine * w * kCellShare;
    return InitInfo(manager, skill, status, animations, layer, index, damage, effectTime, rectType, rectRate,
                    target, x, y);
}

void BattleEffectType1::InitShared(BattleSkillManager* manager, GeneralSkillInfo* skill,
                                   GeneralStatusInfo* status, const std::vector<SkillAnimeInfo>& animations,
                                   CCGameLayer* layer, const DamageInfo& damage, int16_t rectType,
                                   float rectRate, float x, float y, unsigned loops) {
    m_pManager = manager;
    InitSkillPoint(skill, status);
    m_pLayer = layer;
    m_damageInfo = damage;
    m_damageInfo.m_byFirstHit = 0;
    m_sState = kFlying;
    m_sRectType = rectType;
    m_fRectRate = rectRate;
    m_pAnimeOne = animations.empty() ? nullptr : &animations[0];
    m_pAnimeTwo = animations.size() > 1 ? &animations[1] : nullptr;
    m_fX = x;
    m_fY = y;
    if (m_pAnimeOne) {
        m_pAnime = m_pAnimeOne->Play(layer, loops, x, y, kProjectileZ);
        m_pAnimeOne->PlaySound();
    }
}

bool BattleEffectType1::InitInfo(BattleSkillManager* manager, GeneralSkillInfo* skill,
                                 GeneralStatusInfo* status, const std::vector<SkillAnimeInfo>& animations,
                                 CCGameLayer* layer, int index, const DamageInfo& damage, int effectTime,
                                 int16_t rectType, float rectRate, float target, float x, float y) {
    // Tested before InitShared, so a refused effect has no picture or sound to undo, and the
    // division below cannot meet 0.
    if (effectTime <= 0) return false;
    InitShared(manager, skill, status, animations, layer, damage, rectType, rectRate, x, y, 0);
    // kSpeedMs is 0.18, so a height of 1000 at 60 fps with an effect time of 1800 gives 1000 x 60
    // x 0.18 / 1800 = 6, which Run multiplies by the frame factor.
    m_fSpeed = BattleSkillType::LayoutHeight() * static_cast<float>(CCAnimeEx::s_fps) * kSpeedMs /
               static_cast<float>(effectTime);
    m_fTarget = target;
    m_nIndex = index;
    if (m_pAnime) m_pAnime->SetOriginalSize(engine::Size(HitBoxSide(), HitBoxSide()));
    return true;
}

void BattleEffectType1::MoveTo(float x, float y) {
    m_fX = x;
    m_fY = y;
    if (m_pAnime) m_pAnime->SetPosition(x, y);
}

EnemyInfo* BattleEffectType1::TouchedEnemy(const engine::Rect& rect) const {
    EnemyManager* enemies = Enemies();
    if (!enemies) return nullptr;
    for (EnemyInfo* e : enemies->GetVecEnemy())
        if (BattleSkillType::IsOnField(e) && e->GetNode() && e->GetNode()->ContainsTouchLocation(rect))
            return e;
    return nullptr;
}

void BattleEffectType1::Strike(EnemyInfo* enemy) {
    // The cell is read before the hit, so the splash stays centred where the enemy stood, whatever
    // the hit does to it.
    const int row = static_cast<int>(enemy->GetRow()), column = static_cast<int>(enemy->GetColumn());
    AttackEnemySkill(enemy, m_damageInfo);
    DoDamageRect(row, column);
}

void BattleEffectType1::SetPtwo() {
    delete m_pAnime;
    m_pAnime = nullptr;
    if (m_pAnimeTwo) {
        m_pAnimeHit = m_pAnimeTwo->Play(m_pLayer, 1, m_fX, m_fY, kProjectileZ);
        m_pAnimeTwo->PlaySound();
    }
    m_sState = kImpactPlaying;
}

bool BattleEffectType1::RunImpact() {
    if (m_sState == kImpact) {
        SetPtwo();
        return false;
    }
    // Without a second animation there is no picture to wait for, so the effect ends on the Run
    // after SetPtwo.
    return !m_pAnimeHit || m_pAnimeHit->IsAnimeDone();
}

bool BattleEffectType1::Run() {
    if (m_sState != kFlying) return RunImpact();
    MoveTo(m_fX, m_fY + m_fSpeed * BattleSkillType::FrameFactor());
    // The touch test comes before the target test, so an enemy met on the last step is still hit.
    if (EnemyInfo* hit = TouchedEnemy(HitRect())) {
        Strike(hit);
        m_sState = kImpact;
    } else if (m_fY >= m_fTarget) {
        m_sState = kImpact;
    }
    return false;
}

std::vector<engine::Point> BattleEffectType1::SplashCells(int kind) {
    // In each point x is the column offset and y the row offset: kind 1 is the two neighbours in
    // the same row, kind 2 those in the same column.
    switch (kind) {
        case 1:
            return {{-1, 0}, {1, 0}};
        case 2:
            return {{0, -1}, {0, 1}};
        case 3:
            return {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        case 4:
            return {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        default:
            return {};
    }
}

void BattleEffectType1::DoDamageRect(int row, int column) {
    const std::vector<engine::Point> cells = SplashCells(m_sRectType);
    EnemyManager* enemies = Enemies();
    if (cells.empty() || !enemies) return;
    DamageInfo splash = m_damageInfo;
    // An attack of 300 with a ratio of 0.5 splashes for 150; one that IsFraction accepts is passed
    // on unscaled.
    if (!BattleSkillType::IsFraction(splash.attack)) splash.attack *= m_fRectRate;
    size_t hits = 0;
    // A copy of the list: a hit never changes it, but the walk must not depend on that.
    const std::vector<EnemyInfo*> list = enemies->GetVecEnemy();
    for (EnemyInfo* e : list) {
        if (hits >= cells.size()) break;
        if (!BattleSkillType::IsOnField(e)) continue;
        const int dc = static_cast<int>(e->GetColumn()) - column, dr = static_cast<int>(e->GetRow()) - row;
        for (const engine::Point& cell : cells) {
            // After a strike at column 3, row 2, an enemy at column 4, row 2 gives dc 1 and dr 0,
            // which kind 1 contains. An enemy in the struck cell gives 0 and 0, which no kind
            // contains, so it takes no splash.
            if (static_cast<int>(cell.x) == dc && static_cast<int>(cell.y) == dr) {
                AttackEnemySkill(e, splash);
                ++hits;
                break;
            }
        }
    }
}

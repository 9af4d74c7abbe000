// A projectile of an attack skill flying up one board column: the first enemy on the field it touches takes
// the hit and the splash around it, and the impact plays where it struck (or at the top when it met nobody).
// The base of the other projectiles and strikes, with the damage record, splash and the impact picture.
#pragma once
#include <cstdint>
#include <vector>

#include "battle/skill/BattleEffect.h"
#include "engine/Geometry.h"

class CCAnimeEx;
struct SkillAnimeInfo;

class BattleEffectType1 : public BattleEffect {
public:
    static constexpr int16_t kFlying = 1;
    static constexpr int16_t kImpact = 2;
    static constexpr int16_t kImpactPlaying = 3;

    BattleEffectType1() = default;
    ~BattleEffectType1() override;  // the projectile and the impact

    // False, and nothing made, when the effect time is not above 0 (no speed can be had from it): the
    // strike is dropped.
    virtual bool Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                      const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                      const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
                      float target);
    bool Run() override;

    // Splash around the cell of the enemy that was hit: the record (an absolute attack scaled by the splash
    // ratio) on each enemy on the field in the kind's cells, up to the kind's maximum.
    void DoDamageRect(int row, int column);
    // The kind's cells (row and column offsets) and their maximum of enemies.
    static std::vector<engine::Point> SplashCells(int kind);

    int16_t GetState() const { return m_sState; }
    int GetIndex() const { return m_nIndex; }
    float GetSpeed() const { return m_fSpeed; }
    float GetTarget() const { return m_fTarget; }
    engine::Point GetPoint() const { return engine::Point(m_fX, m_fY); }
    CCAnimeEx* GetAnime() const { return m_pAnime; }
    CCAnimeEx* GetAnimeHit() const { return m_pAnimeHit; }
    // The box the projectile hits with, around its point.
    engine::Rect HitRect() const;
    static float HitBoxSide();

protected:
    // The shared set-up of the projectiles: records, state, splash, speed, the impact picture and the
    // projectile (an endless loop of the first animation) at the point with its sound.
    bool InitInfo(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                  const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                  const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate, float target,
                  float x, float y);
    // Records, splash and pictures of every projectile and strike; the first animation plays at the point
    // with its sound, `loops` times (0: endless).
    void InitShared(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                    const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer,
                    const DamageInfo& damage, int16_t rectType, float rectRate, float x, float y,
                    unsigned loops);
    // The impact once at the projectile's place; the projectile goes.
    void SetPtwo();
    // The states after a strike: the impact starts, then plays out; true once it has.
    bool RunImpact();
    void MoveTo(float x, float y);
    // The hit and the splash around the enemy's cell.
    void Strike(EnemyInfo* enemy);
    // The first enemy on the field (in list order) whose node the rectangle touches.
    EnemyInfo* TouchedEnemy(const engine::Rect& rect) const;

    DamageInfo m_damageInfo;
    int16_t m_sState = kFlying;
    float m_fSpeed = 0;
    int16_t m_sRectType = 0;
    float m_fRectRate = 0;
    const SkillAnimeInfo* m_pAnimeOne = nullptr;  // the projectile's animation (the skill's, not owned)
    const SkillAnimeInfo* m_pAnimeTwo = nullptr;  // the impact's
    float m_fTarget = 0;
    CCAnimeEx* m_pAnime = nullptr;
    CCAnimeEx* m_pAnimeHit = nullptr;
    float m_fX = 0, m_fY = 0;
    int m_nIndex = -1;  // the row or column it covers
};

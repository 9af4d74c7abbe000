// The base of every running skill object (attack patterns, heal, board change, auto-play and the statuses):
// its animations, its effects, its records, the full-screen start animation that may hold it back, the
// target picking and the chained statuses. A polled object: Run answers true once it is done, and its
// manager deletes it in that frame.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/SkillAnimeInfo.h"

class BattleEffect;
class BattleUIManager;
class CAnimationTable;
class CCAnimeEx;
class CCGameLayer;
class EnemyInfo;
class EnemyManager;

class BattleSkillType {
public:
    // Start animation states.
    static constexpr int16_t kP0NotStarted = 0;
    static constexpr int16_t kP0Awaited = 1;  // playing, and the skill waits for it
    static constexpr int16_t kP0Done = 2;
    static constexpr int kGridRows = 4;  // the enemy grid
    static constexpr int kGridColumns = 7;
    static constexpr int16_t kOnField = 50;  // enemies in this state or above can be picked

    BattleSkillType() = default;
    virtual ~BattleSkillType();  // its effects, both records and the start animation
    BattleSkillType(const BattleSkillType&) = delete;
    BattleSkillType& operator=(const BattleSkillType&) = delete;

    // Takes both records (either may be null); the ids without an Animation row are skipped.
    void InitInfo(CCGameLayer* layer, const CAnimationTable* animations, const std::vector<std::string>& ids,
                  GeneralSkillInfo* skill, GeneralStatusInfo* status, BattleSkillManager* manager);
    // True when the object is done: the start animation is over and no effect is left.
    virtual bool Run();

    // The start animation; true once it no longer holds the skill back.
    bool RunP0Logic();
    // Plays [animation id, position mode, wait flag]; true when the animation was made.
    bool CreateP0(const std::vector<std::string>& list);
    // Runs the effects, deleting each one that is done; true when none is left.
    bool RunVecEffect();
    void PushBackBattleEffect(BattleEffect* effect);  // takes ownership
    // The animation of an index among those found; null past the end.
    const SkillAnimeInfo* GetSkillAnime(size_t index) const;
    CCGameLayer* GetLayer() const { return m_pLayer; }
    static std::vector<SkillAnimeInfo> AnalyseAnimes(const CAnimationTable* animations,
                                                     const std::vector<std::string>& ids);

    // Target picking among the enemies on the field. Random picks: count different indexes of the list
    // (every matching enemy when count is not below the list's size), then as many random enemies of any
    // kind as picks were missing.
    static void SetTargetEnemys(SkillTargets& set, const std::vector<int>& qualities,
                                const std::vector<int>& types, int count,
                                const std::vector<EnemyInfo*>& enemies);
    // count different rows (columns) at random, all four rows (seven columns) from that many on; every enemy
    // standing in them is added.
    static void SetTargetEnemysOfLine(std::set<int>& rows, int count, const std::vector<EnemyInfo*>& enemies,
                                      SkillTargets& set);
    static void SetTargetEnemysOfColumn(std::set<int>& columns, int count,
                                        const std::vector<EnemyInfo*>& enemies, SkillTargets& set);
    static bool IsOnField(const EnemyInfo* enemy);
    // A value strictly between -1 and 1, not 0: a share of a maximum HP (or attack), not an amount.
    static bool IsFraction(float v) { return v != 0 && v > -1 && v < 1; }
    static bool Matches(const EnemyInfo* enemy, const std::vector<int>& qualities,
                        const std::vector<int>& types);

    // Chained statuses of a skill record (at its start; at its end when done) and of a status record (at its
    // start, each interval, at its end when done).
    void SkillExtractOnInit();
    void SkillExtractOnEnd(bool done);
    void StatusExtractOnInit();
    void StatusExtractOnInterval();
    void StatusExtractOnEnd(bool done);

    GeneralSkillInfo* GetSkillInfo() const { return m_pSkillInfo; }
    GeneralStatusInfo* GetStatusInfo() const { return m_pStatusInfo; }
    BattleSkillManager* GetManager() const { return m_pManager; }
    const std::vector<SkillAnimeInfo>& GetAnimes() const { return m_vecAnimes; }
    const std::vector<BattleEffect*>& GetVecEffect() const { return m_vecEffect; }
    const SkillTargets& GetTargets() const { return m_setTargets; }
    int16_t GetP0State() const { return m_sP0State; }
    CCAnimeEx* GetP0Anime() const { return m_pP0Anime; }

    // Layout of the battle field: window width, layout height (shorter on tall screens) and the y of the
    // enemy grid's top row.
    static float WindowWidth();
    static float LayoutHeight();
    static float FieldTop();
    // Where the player's HP shows on the display.
    static engine::Point BloodBarPos(const BattleUIManager* hud);
    // The frame-rate factor, a battle random draw and a chance per 10000.
    static float FrameFactor();
    static long Rand();
    static bool IsRateWan(int rate);

protected:
    EnemyManager* Enemies() const;
    // The chained status of the skill record with the given set and cell.
    void ChainSkillStatus(const SkillTargets& set, int row, int column);

    CCGameLayer* m_pLayer = nullptr;
    const CAnimationTable* m_pAnimationTable = nullptr;
    std::vector<SkillAnimeInfo> m_vecAnimes;
    std::vector<BattleEffect*> m_vecEffect;
    GeneralSkillInfo* m_pSkillInfo = nullptr;
    GeneralStatusInfo* m_pStatusInfo = nullptr;
    BattleSkillManager* m_pManager = nullptr;
    float m_fIntervalTimer = 0;
    SkillTargets m_setTargets;
    CCAnimeEx* m_pP0Anime = nullptr;
    int16_t m_sP0State = kP0NotStarted;
};

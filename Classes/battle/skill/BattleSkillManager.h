// The skill runner of one battle general: reads the general's Skill row at its skill level when the general
// launches, reads the Status row the skill names, and creates one running skill object of the class the
// skill's type picks (an attack pattern, a heal, a board change, a timed auto-play, or a status on the player
// or on enemies). It runs its objects every frame and deletes each in the frame it reports that it is done.
// Statuses can chain further statuses through it.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class BattleSkillType;
class BattleUIManager;
class CAnimationTable;
class CCGameLayer;
class CSkillStatusTable;
class CSkillTable;
class EnemyInfo;
class EnemyManager;
struct GeneralSkillInfo;
struct GeneralStatusInfo;

// The enemies a skill or status acts on, held by serial id (EnemyManager::FindEnemy), so that an enemy gone
// in the meantime is skipped; ordered by serial, that is, by creation.
using SkillTargets = std::set<uint32_t>;

class BattleSkillManager {
public:
    // Skill types that are no statuses.
    static constexpr int kLastAttackType = 20;  // 0 .. 20: attack patterns
    static constexpr int kHealType = 40;
    static constexpr int kBoardType = 41;
    static constexpr int kAutoType = 42;
    // Target modes of the statuses that pick enemies.
    static constexpr int kTargetAround = 2;  // around a board cell
    static constexpr int kTargetRandom = 3;
    // Statuses started while other statuses start: deeper chains are refused (a row that chains itself).
    static constexpr int kMaxChainDepth = 8;

    BattleSkillManager() = default;
    virtual ~BattleSkillManager();  // deletes every running skill
    BattleSkillManager(const BattleSkillManager&) = delete;
    BattleSkillManager& operator=(const BattleSkillManager&) = delete;

    void Init(const std::string& skillId, int skillLevel, const CSkillTable* skills,
              const CSkillStatusTable* statuses, BattleUIManager* hud, CCGameLayer* layer,
              const CAnimationTable* animations);
    // One launch from the point with the general's attack; false when nothing was created.
    bool CreateSkill(const engine::Point& point, float attack);
    void Run();

    // New records of the rows at the skill level; null without such a row (logged).
    GeneralSkillInfo* CreateSkillInfo(const std::string& id) const;
    GeneralStatusInfo* CreateStatusInfo(const std::string& id) const;
    // A status object of the record's type, started on the enemies (or, for enemy statuses with none
    // handed over, on the enemies its target mode picks around the board cell or at random). Takes the
    // record; false when nothing was created.
    bool CreateStatus(GeneralStatusInfo* info, float duration, float offRatio,
                      const std::vector<int>& qualities, const std::vector<int>& types,
                      const std::vector<int>& pattern, int row, int column, const SkillTargets& enemies);
    bool CreateStatus(const std::string& id, float duration, float offRatio,
                      const std::vector<int>& qualities, const std::vector<int>& types,
                      const std::vector<int>& pattern, int row, int column, const SkillTargets& enemies);
    // Fills an empty set by a target mode: around (row, column) or at random; other modes add nothing.
    void SkillExtractTargetEnemy(SkillTargets& set, const std::vector<int>& qualities,
                                 const std::vector<int>& types, int mode, int count, int row,
                                 int column) const;

    const engine::Point& GetGeneralPos() const { return m_generalPos; }
    BattleUIManager* GetBattleUIManager() const { return m_pBattleUIManager; }
    CCGameLayer* GetLayer() const { return m_pLayer; }
    const CAnimationTable* GetAnimationTable() const { return m_pAnimationTable; }
    // The battle's enemies (through the HUD); null outside a battle.
    EnemyManager* GetEnemyManager() const;
    // The living enemy of a serial id, null once it is gone.
    EnemyInfo* FindEnemy(uint32_t serial) const;
    const std::string& GetSkillId() const { return m_strSkillId; }
    int GetSkillLevel() const { return m_nSkillLevel; }
    const std::vector<BattleSkillType*>& GetVecSkill() const { return m_vecSkill; }

private:
    // The object of a status type, initialised and appended; false (the record deleted) when the type has
    // no class or its side of the battle is missing.
    bool StartStatus(GeneralStatusInfo* info, const SkillTargets& enemies);

    BattleUIManager* m_pBattleUIManager = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    const CAnimationTable* m_pAnimationTable = nullptr;
    int32_t m_nSkillLevel = 0;
    const CSkillTable* m_pSkillTable = nullptr;
    const CSkillStatusTable* m_pStatusTable = nullptr;
    std::string m_strSkillId;
    engine::Point m_generalPos;
    std::vector<BattleSkillType*> m_vecSkill;
    int m_nChainDepth = 0;
};

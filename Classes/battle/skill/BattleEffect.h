// The base of the pictures through which skills act on enemies: projectiles and strikes that hit (and
// splash) with the skill's damage record and start the skill's per-hit chained statuses, and the short hit
// pictures of enemy debuffs. A polled object: Run answers true once it is done, and the skill object that
// owns it deletes it in that frame.
#pragma once
#include <vector>

#include "battle/board/DamageInfo.h"

class BattleSkillManager;
class CCGameLayer;
class EnemyInfo;
class EnemyManager;
struct GeneralSkillInfo;
struct GeneralStatusInfo;

class BattleEffect {
public:
    // The soldier type id of skill hits: class 6 for the main-general skill bonuses.
    static constexpr int kSkillTypeId = 600;

    BattleEffect() = default;
    virtual ~BattleEffect() = default;
    BattleEffect(const BattleEffect&) = delete;
    BattleEffect& operator=(const BattleEffect&) = delete;

    virtual bool Run() { return true; }

    void InitSkillPoint(GeneralSkillInfo* skill, GeneralStatusInfo* status);
    // One hit with the record: the off-target ratio for an enemy outside the skill's target lists, the
    // board's damage routine, then the skill's per-hit chained status on a matching enemy.
    void AttackEnemySkill(EnemyInfo* enemy, const DamageInfo& record);

    static bool IsFind(const std::vector<int>& list, int value);
    static bool IsFind(const std::vector<int>& list1, const std::vector<int>& list2, int value1, int value2);

protected:
    EnemyManager* Enemies() const;

    CCGameLayer* m_pLayer = nullptr;
    GeneralSkillInfo* m_pSkillInfo = nullptr;    // not owned
    GeneralStatusInfo* m_pStatusInfo = nullptr;  // not owned
    BattleSkillManager* m_pManager = nullptr;
};

// The main general's passive skills for one battle, built from its MainGeneralSkill row, and the questions
// the battle code asks of them. Chances are rolled afresh on every question that uses them (types 0, 100,
// 402, 403 and 404), each skill with its own roll.
#pragma once
#include <string>
#include <vector>

#include "battle/player/BattleMainSkillInfo.h"

class CAnimationTable;
class CMainGeneralSkillTable;

class BattleMainSkillManager {
public:
    // Main-general skill ids are kind x 1000 + a number.
    static constexpr int kKindDivisor = 1000;

    BattleMainSkillManager() = default;
    virtual ~BattleMainSkillManager();  // deletes every skill
    BattleMainSkillManager(const BattleMainSkillManager&) = delete;
    BattleMainSkillManager& operator=(const BattleMainSkillManager&) = delete;

    // The skills of a MainGeneralSkill row (the id is its key; a row that builds nothing adds nothing). The
    // animation table gives the faint skill's animation.
    void CreateMainSkills(const std::string& id, const CMainGeneralSkillTable& row,
                          const CAnimationTable* animations);
    void PushBackMainSkillInfo(BattleMainSkillInfo* skill);  // takes ownership
    void Clear();

    // Sum of the values of a type (types 0, 100 and 404: only the skills whose chance passes).
    int GetValueSum(int type) const;
    int GetValueMax(int type) const;  // 0 when there is none
    // Sum of the values of the skills of the type whose target list holds the target (type 402: only the
    // skills whose chance passes).
    int GetTargetSum(int type, int target) const;

    int GetHealValue() const { return GetValueSum(BattleMainSkillInfo::kHeal); }
    int GetHpMaxRateValue() const { return GetValueSum(BattleMainSkillInfo::kHpMaxRate); }
    // The largest revive value and the largest revive chance (0 and 0 without one).
    void GetHpRelive(int& value, int& rate) const;
    int GetBufDefValue() const { return GetValueSum(BattleMainSkillInfo::kBufDef); }
    int GetTargetAtt(int soldierClass) const {
        return GetTargetSum(BattleMainSkillInfo::kTargetBufAtt, soldierClass);
    }
    int GetTargetDef(int soldierClass) const {
        return GetTargetSum(BattleMainSkillInfo::kTargetBufDef, soldierClass);
    }
    int GetTargetCri(int soldierClass) const {
        return GetTargetSum(BattleMainSkillInfo::kTargetBufCri, soldierClass);
    }
    int GetRateFaint() const { return GetValueMax(BattleMainSkillInfo::kRateFaint); }
    int GetRateReflect() const { return GetValueMax(BattleMainSkillInfo::kRateReflect); }
    int GetRateDodge() const { return GetValueMax(BattleMainSkillInfo::kRateDodge); }
    int GetSoldierAtt(int soldierClass) const {
        return GetTargetSum(BattleMainSkillInfo::kSoldierAtt, soldierClass);
    }
    // The charge amounts of the charge skills whose chance passes.
    float GetPowerUp() const;
    int GetHpSuck() const { return GetValueSum(BattleMainSkillInfo::kHpSuck); }
    // The first faint skill's frames and picture sheet, and the longest faint time of them all (frames).
    void GetFaintPara(std::vector<std::string>& frames, std::string& resName, float& time) const;
    // The name of the first skill of the type; empty when there is none.
    std::string GetName(int type) const;
    const std::vector<BattleMainSkillInfo*>& GetVecMainSkill() const { return m_vecMainSkill; }

private:
    static bool Rolled(int type);      // whether the type's skills count only when their chance passes
    static bool HasTargets(int type);  // whether the type's skills carry a target list
    std::vector<BattleMainSkillInfo*> m_vecMainSkill;
};

/*
 * Turns rows of the general-skill table into passive-skill objects and answers the battle's
 * questions about them. CreateMainSkills takes the kind from the id, splits the row's texts and
 * passes the finished skills to PushBackMainSkillInfo, which keeps them in one list owned by this
 * manager until Clear. The getters walk that list by type code and add up, take the largest or
 * take the first match. Some of them roll each skill's chance on the way, so the same question can
 * get different answers.
 */
#include "BattleMainSkillManager.h"

#include <algorithm>
#include <cstdlib>

#include "battle/BattleRandom.h"
#include "battle/player/BattleMainSkillBufDef.h"
#include "battle/player/BattleMainSkillCharacterAttack.h"
#include "battle/player/BattleMainSkillCharacterHp.h"
#include "battle/player/BattleMainSkillHpMaxRate.h"
#include "battle/player/BattleMainSkillHpSuck.h"
#include "battle/player/BattleMainSkillPowerUp.h"
#include "battle/player/BattleMainSkillRateDodge.h"
#include "battle/player/BattleMainSkillRateFaint.h"
#include "battle/player/BattleMainSkillRateReflect.h"
#include "battle/player/BattleMainSkillRelive.h"
#include "battle/player/BattleMainSkillSoldierAtt.h"
#include "battle/player/BattleMainSkillTargetBufCri.h"
#include "battle/player/BattleMainSkillTargetBufDef.h"
#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CMainGeneralSkillTable.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kMsToSeconds = 0.001f;

// A decimal number truncated to a whole number (0 when the text holds none).
int Truncated(const std::string& text) {
    // Cuts towards zero: "12.9" gives 12, and "-0.5" gives 0, which the != 0 tests in
    // CreateMainSkills treat as no skill.
    return static_cast<int>(std::strtod(text.c_str(), nullptr));
}

// The skill made with its name; targets for the kinds that have them.
template <class T>
T* Named(const std::string& nameKey) {
    // The caller owns the new skill until PushBackMainSkillInfo takes it.
    T* skill = new T();
    skill->SetName(nameKey);
    return skill;
}

void AddTargets(BattleMainSkillTargetBufAtt* skill, const std::vector<int>& targets) {
    for (int t : targets) skill->PushBackTargetType(t);
}
}  // namespace

BattleMainSkillManager::~BattleMainSkillManager() {
    Clear();
}

void BattleMainSkillManager::Clear() {
    for (BattleMainSkillInfo* s : m_vecMainSkill) delete s;
    // The pointers must go too, or a later getter, or the Clear in the destructor, would touch
    // deleted skills.
    m_vecMainSkill.clear();
}

// Takes ownership; null is ignored, so the getters need no null test.
void BattleMainSkillManager::PushBackMainSkillInfo(BattleMainSkillInfo* skill) {
    if (skill) m_vecMainSkill.push_back(skill);
}

// Adds to the skills already held, so a second call stacks its skills on the first. A value text
// "2500|300" gives a = "2500" and b = "300"; by kind these are two values, or a chance followed by
// a value. A missing part is an empty text and counts as 0.
void BattleMainSkillManager::CreateMainSkills(const std::string& id, const CMainGeneralSkillTable& row,
                                              const CAnimationTable* animations) {
    // The division drops the remainder, so ids within the same block of kKindDivisor share a kind.
    const int kind = std::atoi(id.c_str()) / kKindDivisor;
    const std::vector<std::string> values = SplitString(row.m_strValue, '|', false);
    const std::string a = values.size() > 0 ? values[0] : std::string();
    const std::string b = values.size() > 1 ? values[1] : std::string();
    std::vector<int> targets;
    for (const std::string& p : SplitString(row.m_strParam, '|', true))
        targets.push_back(std::atoi(p.c_str()));
    const std::string& name = row.m_strPassivitySkillIndex;
    const int valueA = Truncated(a), valueB = Truncated(b);
    // The two readings of the first part can differ: for "1e3" Truncated gives 1000 but atoi gives
    // 1.
    const int rateA = std::atoi(a.c_str());

    switch (kind) {
        case 1:
            // One row can give two skills with the same name and targets. With "0|300" only the
            // critical one is made; negative values pass the test.
            if (valueA != 0) {
                auto* s = Named<BattleMainSkillTargetBufAtt>(name);
                s->SetValue(valueA);
                AddTargets(s, targets);
                PushBackMainSkillInfo(s);
            }
            if (valueB != 0) {
                auto* s = Named<BattleMainSkillTargetBufCri>(name);
                s->SetValue(valueB);
                AddTargets(s, targets);
                PushBackMainSkillInfo(s);
            }
            break;
        case 2:
            if (valueA != 0) {
                auto* s = Named<BattleMainSkillTargetBufDef>(name);
                s->SetValue(valueA);
                AddTargets(s, targets);
                PushBackMainSkillInfo(s);
            }
            break;
        case 3:
            if (valueA != 0) {
                auto* s = Named<BattleMainSkillHpMaxRate>(name);
                s->SetValue(valueA);
                PushBackMainSkillInfo(s);
            }
            break;
        case 4:
        case 8:
            // The first part is the chance, the second the value, which may be negative. Kind 8
            // uses the base class itself, whose default type is kHeal.
            if (valueB != 0 && rateA > 0) {
                BattleMainSkillInfo* s =
                    kind == 4 ? Named<BattleMainSkillBufDef>(name) : Named<BattleMainSkillInfo>(name);
                s->SetRate(rateA);
                s->SetValue(valueB);
                PushBackMainSkillInfo(s);
            }
            break;
        case 5:
            if (valueA != 0 && valueB != 0) {
                auto* s = Named<BattleMainSkillRateFaint>(name);
                s->SetValue(valueA);
                // Milliseconds become nominal frames: 2000 at 60 frames per second gives 2000 x 60
                // x 0.001 = 120.
                s->SetTime(static_cast<float>(valueB) * static_cast<float>(CCAnimeEx::s_fps) * kMsToSeconds);
                // For this kind the parameter text is the key of an animation row, not a target
                // list.
                const CAnimationTable* anime = animations && !row.m_strParam.empty()
                                                   ? FindRow<CAnimationTable>(*animations, row.m_strParam)
                                                   : nullptr;
                if (anime) {
                    s->SetResName(anime->m_strFileName);
                    std::vector<std::string> frames;
                    const int n = std::atoi(anime->m_strAnimation.c_str());
                    // Numbering starts at 1: a count of 3 gives the script name followed by 1.png,
                    // 2.png and 3.png.
                    for (int i = 1; i <= n; ++i) frames.push_back(anime->m_strScriptName + Itos(i) + ".png");
                    s->SetVecAnime(frames);
                } else {
                    // A missing animation is only logged; the skill is still added below with its
                    // value and time.
                    engine::log(
                        "--BattleMainSkillManager::CreateMainSkills: skill %s has no animation \"%s\"",
                        id.c_str(), row.m_strParam.c_str());
                }
                PushBackMainSkillInfo(s);
            }
            break;
        case 6:
            if (valueA != 0) {
                auto* s = Named<BattleMainSkillRateReflect>(name);
                s->SetValue(valueA);
                PushBackMainSkillInfo(s);
            }
            break;
        case 7:
            if (valueA != 0) {
                auto* s = Named<BattleMainSkillRateDodge>(name);
                s->SetValue(valueA);
                PushBackMainSkillInfo(s);
            }
            break;
        case 9:
            if (valueA != 0 && valueB != 0) {
                auto* s = Named<BattleMainSkillRelive>(name);
                // The first part is the revive rate and the second the value; GetHpRelive reads
                // both.
                s->SetReliveRate(valueA);
                s->SetValue(valueB);
                PushBackMainSkillInfo(s);
            }
            break;
        case 10:
        case 11: {
            // There is no zero test here: a skill of value 0 is added too, which changes no sum
            // but can be found by GetName. The cast gives both branches one pointer type.
            BattleMainSkillTargetBufAtt* s =
                kind == 10
                    ? static_cast<BattleMainSkillTargetBufAtt*>(Named<BattleMainSkillCharacterHp>(name))
                    : Named<BattleMainSkillCharacterAttack>(name);
            s->SetValue(rateA);
            AddTargets(s, targets);
            PushBackMainSkillInfo(s);
            break;
        }
        case 12:
            if (rateA > 0 && std::atoi(b.c_str()) > 0) {
                auto* s = Named<BattleMainSkillSoldierAtt>(name);
                s->SetRate(rateA);
                s->SetValue(std::atoi(b.c_str()));
                AddTargets(s, targets);
                PushBackMainSkillInfo(s);
            }
            break;
        case 13: {
            // The amount keeps its fraction: "3000|0.5" gives chance 3000 and amount 0.5, where
            // atoi would read 0 and the skill would be dropped.
            const float amount = static_cast<float>(std::strtod(b.c_str(), nullptr));
            if (rateA > 0 && amount > 0) {
                auto* s = Named<BattleMainSkillPowerUp>(name);
                s->SetRate(rateA);
                s->SetCD(amount);
                PushBackMainSkillInfo(s);
            }
            break;
        }
        case 14:
            if (rateA > 0 && std::atoi(b.c_str()) > 0) {
                // The row's targets are not passed on for this kind.
                auto* s = Named<BattleMainSkillHpSuck>(name);
                s->SetRate(rateA);
                s->SetValue(std::atoi(b.c_str()));
                PushBackMainSkillInfo(s);
            }
            break;
        default:
            break;
    }
}

// The types whose chance GetValueSum rolls. Soldier attack and power-up carry a rate too, but
// GetTargetSum and GetPowerUp roll those themselves.
bool BattleMainSkillManager::Rolled(int type) {
    return type == BattleMainSkillInfo::kHeal || type == BattleMainSkillInfo::kBufDef ||
           type == BattleMainSkillInfo::kHpSuck;
}

int BattleMainSkillManager::GetValueSum(int type) const {
    int sum = 0;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != type) continue;
        // Each skill rolls on its own: with heals of 300 and 500 where only the second passes, the
        // sum is 500.
        if (Rolled(type) && !BattleRandom::Instance().IsRateWan(s->GetRate())) continue;
        sum += s->GetValue();
    }
    return sum;
}

int BattleMainSkillManager::GetValueMax(int type) const {
    bool found = false;
    int max = 0;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != type) continue;
        // The found flag lets a negative maximum through: -500 and -200 give -200, not the
        // starting 0. With no skill of the type the result is 0.
        if (!found || s->GetValue() > max) max = s->GetValue();
        found = true;
    }
    return max;
}

// GetTargetSum casts on the strength of this answer, so a type may be listed only if its class
// derives from BattleMainSkillTargetBufAtt.
bool BattleMainSkillManager::HasTargets(int type) {
    switch (type) {
        case BattleMainSkillInfo::kTargetBufAtt:
        case BattleMainSkillInfo::kTargetBufDef:
        case BattleMainSkillInfo::kTargetBufCri:
        case BattleMainSkillInfo::kCharacterHp:
        case BattleMainSkillInfo::kCharacterAttack:
        case BattleMainSkillInfo::kSoldierAtt:
        case BattleMainSkillInfo::kPowerUp:
        case BattleMainSkillInfo::kHpSuck:
            return true;
        default:
            return false;
    }
}

int BattleMainSkillManager::GetTargetSum(int type, int target) const {
    if (!HasTargets(type)) return 0;
    int sum = 0;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != type) continue;
        // Every skill with a target list derives from the soldier-attack skill.
        const auto* t = static_cast<const BattleMainSkillTargetBufAtt*>(s);
        // Tested before the chance, so a skill that does not list the target uses up no roll.
        if (!t->HasTarget(target)) continue;
        if (type == BattleMainSkillInfo::kSoldierAtt && !BattleRandom::Instance().IsRateWan(s->GetRate()))
            continue;
        sum += s->GetValue();
    }
    return sum;
}

// Value and rate are maximised separately and may come from different skills: value 3000 with rate
// 5000 and value 5000 with rate 2000 give 5000 and 5000. Both are 0 without a revive skill.
void BattleMainSkillManager::GetHpRelive(int& value, int& rate) const {
    value = rate = 0;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != BattleMainSkillInfo::kRelive) continue;
        const auto* r = static_cast<const BattleMainSkillRelive*>(s);
        value = std::max(value, r->GetValue());
        rate = std::max(rate, r->GetReliveRate());
    }
}

// Adds the amounts of the skills whose own chance passes in this call; 0 when none does.
float BattleMainSkillManager::GetPowerUp() const {
    float sum = 0;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != BattleMainSkillInfo::kPowerUp) continue;
        if (!BattleRandom::Instance().IsRateWan(s->GetRate())) continue;
        sum += static_cast<const BattleMainSkillPowerUp*>(s)->GetCD();
    }
    return sum;
}

// The pictures come from the first faint skill, even if it has none, while the time is the longest
// of them all. Without a faint skill the outputs are left empty and 0.
void BattleMainSkillManager::GetFaintPara(std::vector<std::string>& frames, std::string& resName,
                                          float& time) const {
    frames.clear();
    resName.clear();
    time = 0;
    bool first = true;
    for (const BattleMainSkillInfo* s : m_vecMainSkill) {
        if (s->GetType() != BattleMainSkillInfo::kRateFaint) continue;
        const auto* f = static_cast<const BattleMainSkillRateFaint*>(s);
        if (first) {
            frames = f->GetVecAnime();
            resName = f->GetResName();
            first = false;
        }
        time = std::max(time, f->GetTime());
    }
}

// With several skills of one type, the one added first gives the name; with none the text is
// empty.
std::string BattleMainSkillManager::GetName(int type) const {
    for (const BattleMainSkillInfo* s : m_vecMainSkill)
        if (s->GetType() == type) return s->GetName();
    return std::string();
}

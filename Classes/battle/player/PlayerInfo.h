// The player's side of a battle: one pool of hit points for all of the player's generals, their summed
// defence, the battle generals with their skill charge, the timed buffs of status skills (PlayerStateInfo),
// the main general's passive skills and their banners, and the red screen-edge flash of a hit. Enemies hit
// it through Attacked; skills, balls and passives heal it through Heal. Created once per battle and kept in
// BattleManager::s_pPlayerInfo.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/DispelManager.h"
#include "battle/player/BattleMainSkillEffectManager.h"
#include "battle/player/BattleMainSkillManager.h"
#include "battle/player/PlayerStateInfo.h"
#include "engine/Geometry.h"

class BattleGeneralInfo;
class BattleUIManager;
class CCGameLayer;
class CCTransform;
class EnemyInfo;
class EnemyManager;
struct SUserGeneralInfo;

class PlayerInfo {
public:
    static constexpr int kBloodLayerPriority = 5000;
    static constexpr float kBloodFrames = 30;  // nominal frames the screen edge flashes after a hit
    static constexpr float kBloodHideOffset = 5000;
    static constexpr float kReliveSeconds = 3;  // invincibility after a revive
    // Partner-bond kinds.
    static constexpr int kBondAttack = 1;
    static constexpr int kBondMaxHp = 2;
    static constexpr int kBondCritical = 3;
    static constexpr int kBondDamageReduce = 4;

    PlayerInfo() = default;
    ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // A new battle: factors, timers and totals from scratch, HP from the player's level, the banner layer and
    // the screen-edge flash.
    void Init(EnemyManager* enemyManager);
    void UnInit();                                     // deletes the generals and the screen-edge flash
    void PushBackGeneral(BattleGeneralInfo* general);  // takes ownership

    // The two HP set-up steps of the battle start: the team's HP with the main skills' HP rate (the HUD's
    // battle generals, else the five team slots of the player record), then the bonds' maximum-HP factor.
    // Both factors go into the battle statistics.
    void InitPlayerInfo();
    void InitPlayerGeneralHpInfo(const SUserGeneralInfo* general);
    void AppendPlayerMaxHpJP();
    // A partner bond's value added to its total (attack, maximum HP, critical, damage reduction).
    void AppendBond(int kind, float value);
    void AppendDefence(float defence) { m_fDefence += defence; }
    // The passive skills that raise the attack of listed characters' troops, for the board's piece types.
    std::vector<DispelManager::CharacterAttackBonus> GetCharacterAttackBonuses() const;

    // One frame; `battleTime` says whether battle time runs.
    void Run(bool battleTime);
    // One enemy hit with its raw damage: invincibility, damage suck, reflections, dodge, damage heal, and
    // else the hit lands with its number, sound and screen-edge flash.
    void Attacked(int damage);
    // A heal (or a loss when not positive) with its number; `name` is the skill that caused it.
    void Heal(int amount, BattleUIManager* hud, const std::string& name);
    // HP changed within 0 .. GetMaxHp(); the battle statistics record what really changed. A heal never
    // lowers HP that stands above a maximum that shrank.
    void AppendHP(float amount);
    void AppendInitMaxHP(float hp) { m_fMaxHp = m_fHp = hp; }
    // Back from death: invincible for three seconds, HP from 0 to the amount (at least 1).
    void Relive(float hp);
    // The tutorial battle's refill: invincible for three seconds and HP straight to the maximum. It is no
    // heal, so the battle statistics do not count it.
    void Refill();
    // Maximum HP with the largest maximum-HP buff.
    float GetMaxHp() const;

    // Every usable general's skill charge moved by the amount (negative: nearer ready), within its range.
    void AppendPower(float amount);
    void ResetAllSkillPower();
    // The passive heal and charge skills after a swap that made a match, with the swap's board point.
    void MainSkillHealAndCD(BattleUIManager* hud, const engine::Point& point);
    // A landed hit's damage added to every reflect store whose chance passes.
    void SetDamageReflect(float damage);
    // HP factor of one general from the passive skills of listed characters; 0 without a general.
    float GetMainGeneralSpecialBuff(const SUserGeneralInfo* general) const;

    // A passive skill's name rising from the point on the main-skill effect layer; nothing without a name.
    void ShowRisingBanner(const std::string& name, const engine::Point& point);

    void DisplayBlood();
    void HideBlood();
    void HideAllSkillPanelName();

    // Buff lists read as their largest entry.
    float GetMaxBuffAtt() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffAtt); }
    float GetMaxBuffDef() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffDef); }
    float GetMaxBuffCri() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffCri); }
    float GetMaxBuffDamage() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffDamage); }
    float GetMaxBuffDefMui() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffDefMui); }
    float GetMaxBuffDamageRate() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffDamageRate); }
    float GetMaxBuffHpMax() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffHpMax); }
    float GetMaxBuffCombo() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffCombo); }
    float GetMaxBuffPower() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffPower); }
    float GetMaxBuffReliveValue() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffReliveValue); }
    float GetMaxBuffReliveRate() const { return m_stateInfo.GetMax2(PlayerStateInfo::kBuffReliveRate); }
    PlayerStateInfo::Max1 GetMaxReflect() const { return m_stateInfo.GetMax1(PlayerStateInfo::kReflect); }
    PlayerStateInfo::Max1 GetMaxReflectAttacked() const {
        return m_stateInfo.GetMax1(PlayerStateInfo::kReflectAttacked);
    }
    PlayerStateInfo::Max1 GetMaxAttSuck() const { return m_stateInfo.GetMax1(PlayerStateInfo::kAttSuck); }
    PlayerStateInfo::Max1 GetMaxDamageSuck() const {
        return m_stateInfo.GetMax1(PlayerStateInfo::kDamageSuck);
    }
    PlayerStateInfo::Max1 GetMaxDamageHeal() const {
        return m_stateInfo.GetMax1(PlayerStateInfo::kDamageHeal);
    }
    PlayerStateInfo::Max1 GetMaxDodge() const { return m_stateInfo.GetMax1(PlayerStateInfo::kDodge); }

    EnemyManager* GetEnemyManager() const { return m_pEnemyManager; }
    PlayerStateInfo& GetStateInfo() { return m_stateInfo; }
    const std::vector<BattleGeneralInfo*>& GetVecGeneralInfo() const { return m_vecGeneralInfo; }
    BattleMainSkillManager& GetMainSkillManager() { return m_mainSkillManager; }
    const BattleMainSkillManager& GetMainSkillManager() const { return m_mainSkillManager; }
    BattleMainSkillEffectManager* GetMainSkillEffectManager() { return &m_mainSkillEffectManager; }
    CCTransform* GetScreenBlood() const { return m_pScreenBlood; }
    float GetBloodTimer() const { return m_fBloodTimer; }
    float GetInvincible() const { return m_fInvincible; }
    void SetInvincible(float frames) { m_fInvincible = frames; }
    int GetLevel() const { return m_nLevel; }
    float GetHp() const { return m_fHp; }
    float GetRawMaxHp() const { return m_fMaxHp; }  // without the maximum-HP buff
    float GetDefence() const { return m_fDefence; }
    float GetBattleTime() const { return m_fBattleTime; }
    int GetDamageTaken() const { return m_nDamage; }
    float GetAttackFactor() const { return m_fAttackFactor; }
    float GetDamageReduce() const { return m_fDamageReduce; }
    float GetMaxHpFactor() const { return m_fMaxHpFactor; }
    float GetCriticalFactor() const { return m_fCriticalFactor; }

private:
    void InitScreenBlood();
    // A hit reflected to a random enemy on the field, with no soldier class.
    void ReflectDamage(float damage);
    // The reduced damage of a raw enemy hit (at least 1).
    float ReducedDamage(int damage) const;
    // A pop-up at the HUD's board-number point on the board's number layer; with a name it stands 30 points
    // right of the point with the name picture 60 points left of it.
    void ShowNumber(bool attacked, const char* atlas, int value, const std::string& name, bool sinking);
    static engine::Point BoardNumberPos();

    EnemyManager* m_pEnemyManager = nullptr;
    CCGameLayer* m_pScreenBloodLayer = nullptr;
    CCTransform* m_pScreenBlood = nullptr;
    float m_fBloodTimer = 0;
    float m_fHideY = 0;
    float m_fShowY = 0;
    std::vector<BattleGeneralInfo*> m_vecGeneralInfo;
    PlayerStateInfo m_stateInfo;
    float m_fInvincible = -1;
    int32_t m_nLevel = 0;
    float m_fMaxHp = 0;
    float m_fHp = 0;
    float m_fDefence = 0;
    float m_fBattleTime = 0;
    int32_t m_nDamage = 0;
    float m_fAttackFactor = 1.0f;
    float m_fDamageReduce = 0;
    float m_fMaxHpFactor = 1.0f;
    float m_fCriticalFactor = 1.0f;
    BattleMainSkillManager m_mainSkillManager;
    BattleMainSkillEffectManager m_mainSkillEffectManager;
};

// The statuses that run for their duration: the enemy debuffs (this class itself is attack down, status type
// 23; its kinds are defence down, damage over time, faint, confusion and frog), handed to each affected
// enemy, which carries them out, and the player buffs, which hold an entry in one of the player's lists.
// Done once the duration is used up and the hit pictures have played.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "battle/skill/BattleSkillType.h"

class BattleUIManager;
class CCAnimeEx;
class EnemyInfo;

class BattleSkillManagerType4 : public BattleSkillType {
public:
    static constexpr int kIconZ = 100;
    static constexpr float kIconFadeSeconds = 0.5f;

    ~BattleSkillManagerType4() override;  // the icon
    // The set becomes the targets; each one on the field whose roll of the status's chance passes takes the
    // debuff (with an immediate hit for the kinds that have one) and shows the hit picture.
    void Init(const SkillTargets& enemies, BattleUIManager* hud);
    bool Run() override;
    // The duration's countdown; true once it is used up.
    bool RunTypeLogic();

    float GetTimeLeft() const { return m_fTimeLeft; }
    CCAnimeEx* GetIcon() const { return m_pIcon; }

protected:
    enum ChainAt { kChainPerEnemy, kChainOnce, kChainNever };

    // The debuff handed to the enemy with the icon's sheet and frames.
    virtual void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                             const std::vector<std::string>& frames);
    virtual bool SetsTime() const { return true; }     // the status lasts its duration
    virtual bool HitsAtOnce() const { return false; }  // an immediate hit of the value
    virtual bool ShowsHitEffect() const { return true; }
    virtual ChainAt ChainsAt() const { return kChainPerEnemy; }
    // The immediate hit: the value (a fraction of the enemy's maximum HP, or an amount), scaled by the
    // off-target ratio for an enemy outside the target lists; nothing above 0 counts as 1.
    void HitAtOnce(EnemyInfo* enemy);
    // The icon of a player buff at the launch point, fading in and out, with its sound.
    void PlayBuffIcon(CCGameLayer* layer);
    // A player buff's start before its entry: false (logged; the status ends at once) without its list, else
    // the icon plays and the duration starts.
    bool BeginBuff(const void* list, CCGameLayer* layer);

    // A player buff's end: the first pointer equal to the entry leaves the list, and the entry is deleted.
    template <class List, class Entry>
    static void TakeOut(List* list, Entry*& entry) {
        if (list && entry) {
            auto it = std::find(list->begin(), list->end(), entry);
            if (it != list->end()) list->erase(it);
        }
        delete entry;
        entry = nullptr;
    }

    float m_fTimeLeft = 0;
    CCAnimeEx* m_pIcon = nullptr;
};

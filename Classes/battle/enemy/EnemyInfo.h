// One enemy above the board: its stats from the Enemy and EnemyModel rows, its node with the idle movie, up
// to four attack movies, the attack warning and the disappearing animation, its HP bar, the named-target
// mark, its numbers, the shake and red flash of a hit, its debuffs and its HP-share dialogues. Each frame a
// small state machine enters it from above, waits its attack interval, attacks the player (a chosen attack
// that may repeat as a combo) and lets it die once its HP is gone. The enemy manager creates, places, runs
// and deletes enemies; others hold them only by their serial id (EnemyManager::FindEnemy).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/enemy/EnemyBuffAtt.h"
#include "battle/enemy/EnemyBuffAttDot.h"
#include "battle/enemy/EnemyBuffComfuse.h"
#include "battle/enemy/EnemyBuffDef.h"
#include "battle/enemy/EnemyBuffDot.h"
#include "battle/enemy/EnemyBuffFaint.h"
#include "battle/enemy/EnemyBuffFrog.h"
#include "battle/enemy/EnemyBuffManager.h"
#include "battle/enemy/EnemyBuffTimeTick.h"

class CAnimationTable;
class CCAnimeEx;
class CCBloodBar;
class CCGameLayer;
class CCMovieEx;
class CCTransform;
class CEnemyModelTable;
class CEnemyTable;
class EnemyManager;
class AttInfo;

// One attack of an enemy. The movie is a child of the enemy's node, which deletes it.
struct AttAnimeInfo {
    CCMovieEx* m_pMovie = nullptr;
    int32_t m_nKind = 0;  // EffectType: 1 melee, 2 projectile, 3 spell, 4 hit, 5 self-heal
    std::string m_strEffectAtlas;
    std::vector<std::string> m_vecEffectFrames;
    std::string m_strSound;  // kept, not played
    std::string m_strHitAtlas;
    std::vector<std::string> m_vecHitFrames;
    std::string m_strHitSound;  // kept, not played
    int32_t m_nCombo = 1;       // plays in a row, at least 1
    int32_t m_nRate = 0;        // chance weight in percent
};

class EnemyInfo {
public:
    // States.
    static constexpr int16_t kStateCreated = 1;   // its wave is being built; stands still
    static constexpr int16_t kStateEntering = 2;  // moves down to its resting place
    static constexpr int16_t kStateDead = 3;      // the disappearing animation plays
    static constexpr int16_t kStateWaiting = 50;  // waits for its attack
    static constexpr int16_t kStateAttacking = 51;
    static constexpr int16_t kStateCombo = 52;  // the next strike of a combo
    // Attack kinds.
    static constexpr int kAttMelee = 1;
    static constexpr int kAttProjectile = 2;
    static constexpr int kAttSpell = 3;
    static constexpr int kAttHit = 4;
    static constexpr int kAttHeal = 5;
    static constexpr int kAttackSlots = 4;
    // Dialogue states.
    static constexpr int16_t kDialogueUnscanned = 0;
    static constexpr int16_t kDialoguePending = 1;
    static constexpr int16_t kDialogueNone = -1;

    static constexpr float kEnterSpeed = 0.0104167f;  // of the layout height per nominal frame
    static constexpr float kWarningSeconds = 2;       // the warning plays this long before a strike
    static constexpr float kFirstStrikeShare =
        0.3f;                                    // the first wait starts below this share of the interval
    static constexpr float kShakeShare = 0.08f;  // of the body unit
    static constexpr int kNumberQueue = 4;       // more queued damage numbers show at once
    static constexpr float kNumberInterval = 5;  // nominal frames between two queued numbers
    static constexpr float kBarSeconds = 1;      // the HP bar shows this long after a change
    static constexpr int kStillType1 = 3;        // EnemyTypes that never attack, faint, confuse or frog
    static constexpr int kStillType2 = 4;
    static constexpr int kLargeType = 4;  // EnemyType of the large enemies, which respawn as blocks

    static bool IsStillType(int enemyType) { return enemyType == kStillType1 || enemyType == kStillType2; }

    // Null when the Enemy row of the id, the EnemyModel row of its ModelID or an animation the enemy cannot
    // do without is missing (logged).
    static EnemyInfo* Create(CCGameLayer* layer, const std::string& id, const CEnemyTable* enemies,
                             const CEnemyModelTable* models, const CAnimationTable* animations);
    // The frames of an Animation row: ScriptName + n + ".png" for n = 1 to its Animation count; the atlas is
    // its FileName. False (both empty) without a row.
    static bool AnalyseAnimes(const CAnimationTable* animations, const std::string& id, std::string& atlas,
                              std::vector<std::string>& frames);
    // The layout measures: window width, layout height and the body unit (one cell body's width).
    static float WindowWidth();
    static float LayoutHeight();
    static float BodyUnit();

    EnemyInfo();
    virtual ~EnemyInfo();
    EnemyInfo(const EnemyInfo&) = delete;
    EnemyInfo& operator=(const EnemyInfo&) = delete;

    bool Init(CCGameLayer* layer, const CEnemyTable* row, const CEnemyModelTable* model,
              const CAnimationTable* animations);
    void Run();
    bool IsGone();  // dead and the disappearing animation is done

    // The damage of one attack, lowered by the attack-down debuff; at least 1.
    int GetAttack() const;
    // A number above the enemy: heal, other (damage over time), critical, else plain damage (queued).
    void DisplayNumbers(int value, bool critical, bool other, bool heal);
    void DisplayBloodBar();
    void HideBloodBar();
    void RunBloodBar();
    void AttackedEffect();
    // One hit taken: its number, the HP bar, the HP lost, the hit feedback. The board's damage routine ends
    // with it; damage over time comes through it with `other`.
    void TakeDamage(int value, bool critical, bool other = false);
    void Heal(int amount);

    // Debuffs, each on the manager's effect layer.
    void SetAttDownBuff(float value, float duration, const std::string& atlas,
                        const std::vector<std::string>& frames);
    void SetDefDownBuff(float value, float duration, const std::string& atlas,
                        const std::vector<std::string>& frames);
    void SetDotBuff(float damage, float duration, const std::string& atlas,
                    const std::vector<std::string>& frames);
    void SetTimeTickBuff(float extraDelay, const std::string& atlas, const std::vector<std::string>& frames);
    void SetAttDot(float damage, float duration, const std::string& atlas,
                   const std::vector<std::string>& frames);
    void SetFaint(float duration, const std::string& atlas, const std::vector<std::string>& frames);
    void SetComfuse(float duration, const std::string& atlas, const std::vector<std::string>& frames);
    void SetFrog(float duration, const std::string& atlas, const std::vector<std::string>& frames);
    void RunBuff();

    void StopAllAnime();
    void ResetIdleState();
    void SetInterrupt() { m_fAttackTimer = 0; }
    void InitEnemyBloodBar(CCGameLayer* layer);
    void InitBossBloodBar(CCGameLayer* layer);

    // Placement by the manager.
    void SetManager(EnemyManager* manager) { m_pManager = manager; }
    void SetCell(unsigned row, unsigned column, unsigned spanH, unsigned spanV);
    void SetState(int16_t state) { m_sState = state; }
    void SetRestY(float y) { m_fRestY = y; }
    void SetBoss(bool boss) { m_bBoss = boss; }
    void SetLarge(bool large) { m_bLarge = large; }  // made as a "d" block

    // Whether others may target, damage or debuff it: it stands on the field (state 50 or above).
    bool IsOnField() const { return m_sState >= kStateWaiting; }
    uint32_t GetSerial() const { return m_unSerial; }
    int16_t GetState() const { return m_sState; }
    int16_t GetEntered() const { return m_sEntered; }
    bool IsBoss() const { return m_bBoss; }
    bool IsLarge() const { return m_bLarge; }
    const std::string& GetID() const { return m_strID; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDescription() const { return m_strDescription; }
    const std::string& GetArmsID() const { return m_strArmsID; }
    int GetLevel() const { return m_nLevel; }
    int GetType() const { return m_nType; }
    int GetQuality() const { return m_nQuality; }
    int GetEnemyType() const { return m_nEnemyType; }
    int GetEnemyAttr() const { return m_nEnemyAttr; }
    int GetHP() const { return m_nHP; }
    void SetHP(int hp) { m_nHP = hp; }
    float GetMaxHP() const { return m_fMaxHP; }
    int GetATT() const { return m_nATT; }
    const std::vector<int>& GetDEF() const { return m_vecDEF; }
    int GetHealth() const { return m_nHealth; }
    int GetAttackInterval() const { return m_nAttackInterval; }
    float GetAttackTimer() const { return m_fAttackTimer; }
    float& ExtraAttackDelay() { return m_fExtraDelay; }
    float GetRefreshDelay() const { return m_fRefreshDelay; }
    float GetRestY() const { return m_fRestY; }
    float GetShownBloodY() const { return m_fShownBloodY; }
    unsigned GetRow() const { return m_unRow; }
    unsigned GetColumn() const { return m_unColumn; }
    unsigned GetSpanH() const { return m_unSpanH; }
    unsigned GetSpanV() const { return m_unSpanV; }
    EnemyManager* GetManager() const { return m_pManager; }
    CCGameLayer* GetLayer() const { return m_pLayer; }
    CCTransform* GetNode() const { return m_pNode; }
    CCMovieEx* GetIdleMovie() const { return m_pIdle; }
    CCAnimeEx* GetGoneAnime() const { return m_pGone; }
    CCAnimeEx* GetWarning() const { return m_pAttPrepareEffect; }
    CCAnimeEx* GetTargetMark() const { return m_pTargetMark; }
    CCBloodBar* GetBloodBar() const { return m_pBloodBar; }
    CCAnimeEx* GetBloodFrame() const { return m_pBloodFrame; }
    const std::vector<AttAnimeInfo*>& GetAttacks() const { return m_vecAttacks; }
    int GetAttackIndex() const { return m_nAttackIndex; }
    // The movie of the chosen attack; null before the first choice.
    CCMovieEx* GetAttackMovie() const;
    int GetComboRemaining() const { return m_nComboRemaining; }
    size_t GetQueuedNumbers() const { return m_dequeNumbers.size(); }
    int16_t GetDialogueState() const { return m_sDialogueState; }
    const std::set<float, std::greater<float>>& GetDialogueRates() const { return m_setRates; }

    EnemyBuffManager& GetBuffManager() { return m_buffManager; }
    EnemyBuffAtt& GetAttDownBuff() { return m_buffAtt; }
    EnemyBuffDef& GetDefDownBuff() { return m_buffDef; }
    EnemyBuffDot& GetDotBuff() { return m_buffDot; }
    EnemyBuffTimeTick& GetTimeTickBuff() { return m_buffTimeTick; }
    EnemyBuffAttDot& GetAttDotBuff() { return m_buffAttDot; }
    EnemyBuffFaint& GetFaintBuff() { return m_buffFaint; }
    EnemyBuffComfuse& GetComfuseBuff() { return m_buffComfuse; }
    EnemyBuffFrog& GetFrogBuff() { return m_buffFrog; }

private:
    bool InitAttInfo(const AttInfo& att, const std::string& key, const CAnimationTable* animations);
    void InitBloodBar(CCGameLayer* layer, const char* frame, const char* padding, bool boss);
    void InitTargetInfo();
    void RunTargetLogic();
    void RunState();
    void RunWaiting();
    void RunAttacking();
    void Enter();
    void Die();
    void EndClearType();
    void ChooseAttack();
    void Strike();
    // Runs the debuffs that hurt the enemy on its own attacks; true when the attack misses the player.
    bool CheckAttAbnormal();
    void CheckCombo();
    // An effect of the chosen attack on the HUD's skill back layer at the match-number point.
    CCAnimeEx* MakeHudEffect(bool hit, unsigned loops, int zOrder);
    void HurtPlayer(int damage);
    void RunEnemyNumberAttacked();
    void PushBackAttackedNumber(int value);
    void RunDouDong();
    void RunFlashColor();
    void ApplyFlashColor();
    void RunDialogue();
    CCGameLayer* EffectLayer() const;

    CCGameLayer* m_pLayer = nullptr;
    EnemyManager* m_pManager = nullptr;
    uint32_t m_unSerial;
    unsigned m_unSpanH = 1, m_unSpanV = 1, m_unRow = 0, m_unColumn = 0;
    float m_fRestY = 0;
    float m_fAttackTimer = 0;
    float m_fExtraDelay = 0;  // added to the attack interval by the slow debuff
    float m_fEnterSpeed = 0;
    int32_t m_nComboRemaining = 0;
    int16_t m_sState = kStateCreated;
    int16_t m_sEntered = 0;  // 1 once entered; 2 when entered in a tutorial battle
    bool m_bBoss = false;
    bool m_bLarge = false;
    std::string m_strID;
    int32_t m_nLevel = 0, m_nType = 0, m_nQuality = 0, m_nEnemyType = 0, m_nEnemyAttr = 0;
    int32_t m_nHP = 0, m_nATT = 0;
    std::vector<int> m_vecDEF;
    int32_t m_nHealth = 0;
    int32_t m_nAttTick = 0;         // milliseconds
    int32_t m_nAttackInterval = 0;  // nominal frames, from the moment it entered
    float m_fRefreshDelay = 0;
    std::string m_strName, m_strDescription, m_strArmsID;
    float m_fMaxHP = 1;

    CCTransform* m_pNode = nullptr;
    CCMovieEx* m_pIdle = nullptr;
    CCAnimeEx* m_pGone = nullptr;
    CCAnimeEx* m_pAttPrepareEffect = nullptr;
    CCAnimeEx* m_pTargetMark = nullptr;
    CCAnimeEx* m_pBloodFrame = nullptr;
    CCBloodBar* m_pBloodBar = nullptr;
    float m_fBloodOffset = 0;
    float m_fBloodTimer = 0;
    float m_fHiddenBloodY;
    float m_fShownBloodY = 0;

    float m_fTargetSpeed = 0, m_fTargetTop = 0, m_fTargetBottom = 0;
    int16_t m_sTargetDirect = 1;
    int16_t m_sShakeState = 0;
    float m_fShakeStep = 0;
    int16_t m_sFlashState = 0;
    uint8_t m_byFlashStep = 16;
    uint8_t m_byFlashValue = 255;

    std::vector<AttAnimeInfo*> m_vecAttacks;
    int m_nAttackIndex = -1;

    // The icon cycler shows the debuffs in the order these members are declared.
    EnemyBuffManager m_buffManager;
    EnemyBuffAtt m_buffAtt;
    EnemyBuffDef m_buffDef;
    EnemyBuffDot m_buffDot;
    EnemyBuffTimeTick m_buffTimeTick;
    EnemyBuffAttDot m_buffAttDot;
    EnemyBuffFaint m_buffFaint;
    EnemyBuffComfuse m_buffComfuse;
    EnemyBuffFrog m_buffFrog;

    std::deque<int32_t> m_dequeNumbers;
    float m_fNumberTimer = 0;

    int16_t m_sDialogueState = kDialogueUnscanned;
    std::set<float, std::greater<float>> m_setRates;
};

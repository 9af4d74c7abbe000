// One of the player's five generals inside a battle: its skill charge (what it still needs before its skill
// is ready; 0 or less means ready), the charge number and bar under its skill button, the ready flash, the
// launch sequence (the body rises from its slot, the skill name swells in the middle of the screen, then
// the skill starts) and the skill runner it owns. The player side owns the generals and runs them every
// frame; the display creates them while it builds the skill slots, and the skill buttons launch them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class BattleSkillManager;
class BattleUIManager;
class CAnimationTable;
class CCAnimeEx;
class CCBloodBar;
class CCFontShadowEx;
class CCGameLayer;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CGeneralTable;
class CSkillStatusTable;
class CSkillTable;
struct SUserGeneralInfo;

class BattleGeneralInfo {
public:
    // Body-up states.
    static constexpr int16_t kBodyIdle = 0;
    static constexpr int16_t kBodyRising = 1;
    static constexpr int16_t kBodyHolding = 2;
    static constexpr int16_t kBodyFading = 3;
    // Skill-panel states.
    static constexpr int16_t kPanelIdle = 0;
    static constexpr int16_t kPanelGrowing = 1;
    static constexpr int16_t kPanelStart = 2;  // the skill starts
    static constexpr int16_t kPanelHolding = 3;
    static constexpr int16_t kPanelShrinking = 4;
    // Number shake states: -1 before the first change, 0 at rest, 1 to 5 the steps of a shake.
    static constexpr int16_t kShakeNever = -1;
    static constexpr int16_t kShakeRest = 0;

    BattleGeneralInfo() = default;
    virtual ~BattleGeneralInfo();
    BattleGeneralInfo(const BattleGeneralInfo&) = delete;
    BattleGeneralInfo& operator=(const BattleGeneralInfo&) = delete;

    // The values of the general and its skill runner (none for skill level 0, an empty or unknown skill).
    void InitTableInfo(int skillLevel, const SUserGeneralInfo* general, const CGeneralTable* row,
                       const CSkillTable* skills, const CSkillStatusTable* statuses,
                       const CAnimationTable* animations, CCGameLayer* layer, BattleUIManager* hud);
    // The general's nodes at its slot; only for generals with a skill level above 0.
    void InitGeneral(const CAnimationTable* animations, CCGameLayer* layer, CCGameLayer* readyLayer, float x,
                     float y);
    void SetFlashReadyPos(float x, float y);
    void SetCCBattleSkill(CCAnimeEx* button);
    void SetSkillContent(const std::string& name, const std::string& text);
    // Full charge and usability without a table row (the charge fills, nothing launches).
    void InitPower(float fullCharge, bool usable);

    void Run();
    bool IsSkillReady() const { return m_fPower <= 0 && m_sSkillPanelState == kPanelIdle; }
    // Starts the launch sequence; false (and nothing changed) when the skill cannot be launched now.
    bool LaunchSkill();
    void ShowSkillContent();
    void HideSkillContent();
    void HideSkillPanelName();
    int16_t GetSkillPanelState() const { return m_sSkillPanelState; }
    void ResetPowerNumState() { m_sNumShakeState = 1; }

    bool IsSkillUsable() const { return m_bySkillUsable != 0; }
    float GetPower() const { return m_fPower; }
    void SetPower(float power) { m_fPower = power; }
    float GetMaxPower() const { return m_fPowerMax; }
    float GetAttack() const { return m_fAttack; }
    const std::string& GetGeneralID() const { return m_strGeneralID; }
    int GetCharacterIndex() const { return m_nCharacterIndex; }
    uint8_t GetStar() const { return m_byStar; }  // the general's star quality
    const std::string& GetSmallHead() const { return m_strSmallHead; }
    int GetFaceTime() const { return m_nFaceTime; }  // milliseconds a general tile may be dragged
    BattleSkillManager* GetSkillManager() const { return m_pSkillManager; }
    int16_t GetBodyUpState() const { return m_sBodyUpState; }
    int16_t GetNumShakeState() const { return m_sNumShakeState; }
    float GetPanelScale() const { return m_fPanelScale; }
    CCMenuAnime* GetSkillPanel() const { return m_pSkillPanel; }
    CCLabelAtlasNumber* GetPowerNum() const { return m_pPowerNum; }
    CCBloodBar* GetPowerBar() const { return m_pPowerBar; }
    CCAnimeEx* GetReadyFlash() const { return m_pReadyFlash; }
    CCAnimeEx* GetGetReady() const { return m_pGetReady; }
    CCAnimeEx* GetBodyAnime() const { return m_pBodyAnime; }
    CCMenuAnime* GetSkillContent() const { return m_pSkillContent; }

private:
    void RunSkillPanel();
    void RunReady();
    void RunPowerNum();
    void RunPowerBar();
    void RunBodyUp();

    std::string m_strGeneralID;
    std::string m_strSmallHead;
    std::string m_strBodyID;
    std::string m_strFaceID;
    std::string m_strFaceName;
    int32_t m_nFaceTime = 0;
    int32_t m_nDuelId = 0;
    int32_t m_nCharacterIndex = 0;
    uint8_t m_byStar = 0;
    float m_fAttack = 0;
    float m_fPower = 1.0f;     // charge left
    float m_fPowerMax = 1.0f;  // full charge
    uint8_t m_bySkillUsable = 1;
    std::string m_strGetReadyPlist;
    std::vector<std::string> m_vecGetReadyFrames;
    BattleUIManager* m_pBattleUIManager = nullptr;
    int16_t m_sBodyUpState = kBodyIdle;
    float m_fBodyUpTimer = 0;
    float m_fBodyTopY = 0;
    float m_fBodyX = 0, m_fBodyY = 0;
    CCAnimeEx* m_pBodyAnime = nullptr;
    CCMenuAnime* m_pSkillPanel = nullptr;
    CCFontShadowEx* m_pSkillPanelName = nullptr;  // a child of the panel, which deletes it
    float m_fPanelScale = 0;
    float m_fNameHoldTimer = 0;
    int16_t m_sSkillPanelState = kPanelIdle;
    int16_t m_sNumShakeState = kShakeNever;
    float m_fShakeX = 0, m_fShakeY = 0;
    CCLabelAtlasNumber* m_pPowerNum = nullptr;
    CCAnimeEx* m_pPowerFrame = nullptr;
    CCBloodBar* m_pPowerBar = nullptr;
    CCAnimeEx* m_pGetReady = nullptr;
    float m_fHideReadyX = 0, m_fReadyX = 0, m_fReadyY = 0;
    std::vector<std::string> m_vecSkillName;
    float m_fLastPower = 1.0f;
    CCGameLayer* m_pReadyLayer = nullptr;
    CCAnimeEx* m_pReadyFlash = nullptr;
    CCAnimeEx* m_pSkillButton = nullptr;
    CCAnimeEx* m_pButtonBottom = nullptr;
    BattleSkillManager* m_pSkillManager = nullptr;
    CCMenuAnime* m_pSkillContent = nullptr;
    CCFontShadowEx* m_pSkillContentLabel = nullptr;  // a child of the content panel, which deletes it
};

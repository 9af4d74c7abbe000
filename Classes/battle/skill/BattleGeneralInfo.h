// One of the player's five generals inside a battle: its skill charge (what it still needs before its skill
// is ready; 0 or less means ready) and whether it has a skill at all. The player side owns the generals and
// runs them every frame.
#pragma once
#include <cstdint>

class BattleGeneralInfo {
public:
    BattleGeneralInfo() = default;
    virtual ~BattleGeneralInfo() = default;
    BattleGeneralInfo(const BattleGeneralInfo&) = delete;
    BattleGeneralInfo& operator=(const BattleGeneralInfo&) = delete;

    // The full charge; the charge left starts full. A general without a skill takes no charge changes.
    void InitPower(float fullCharge, bool usable);
    void Run() {}
    void HideSkillPanelName() {}

    bool IsSkillUsable() const { return m_bySkillUsable != 0; }
    bool IsSkillReady() const { return m_fPower <= 0; }
    float GetPower() const { return m_fPower; }
    void SetPower(float power) { m_fPower = power; }
    float GetMaxPower() const { return m_fPowerMax; }

private:
    float m_fPower = 1.0f;     // charge left
    float m_fPowerMax = 1.0f;  // full charge
    uint8_t m_bySkillUsable = 1;
};

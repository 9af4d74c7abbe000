// One passive skill of the main general: its type (what it does in the battle), value, chance per 10000
// where the type uses one, and its name text. The type codes:
//   0 heal after a matching swap      1 maximum-HP rate              2 revive
//   100 damage taken, with its chance 101 soldier attack by class     102 defence ignored by class
//   103 critical chance by class      200 faint chance               201 reflect chance
//   202 dodge chance                  301 HP of listed characters     302 attack of listed characters
//   402 extra soldier damage by class 403 skill charge after a match  404 life steal
// The subclasses add what their type needs.
#pragma once
#include <cstdint>
#include <string>

class BattleMainSkillInfo {
public:
    static constexpr int32_t kHeal = 0;
    static constexpr int32_t kHpMaxRate = 1;
    static constexpr int32_t kRelive = 2;
    static constexpr int32_t kBufDef = 100;
    static constexpr int32_t kTargetBufAtt = 101;
    static constexpr int32_t kTargetBufDef = 102;
    static constexpr int32_t kTargetBufCri = 103;
    static constexpr int32_t kRateFaint = 200;
    static constexpr int32_t kRateReflect = 201;
    static constexpr int32_t kRateDodge = 202;
    static constexpr int32_t kCharacterHp = 301;
    static constexpr int32_t kCharacterAttack = 302;
    static constexpr int32_t kSoldierAtt = 402;
    static constexpr int32_t kPowerUp = 403;
    static constexpr int32_t kHpSuck = 404;

    BattleMainSkillInfo() : BattleMainSkillInfo(kHeal) {}
    virtual ~BattleMainSkillInfo() = default;
    BattleMainSkillInfo(const BattleMainSkillInfo&) = delete;
    BattleMainSkillInfo& operator=(const BattleMainSkillInfo&) = delete;

    int32_t GetType() const { return m_nType; }
    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t value) { m_nValue = value; }
    int32_t GetRate() const { return m_nRate; }
    void SetRate(int32_t rate) { m_nRate = rate; }
    const std::string& GetName() const { return m_strName; }
    // The name is the language text of the key.
    void SetName(const std::string& key);

protected:
    explicit BattleMainSkillInfo(int32_t type) : m_nType(type) {}

private:
    int32_t m_nType;
    int32_t m_nValue = 0;
    int32_t m_nRate = 0;
    std::string m_strName;
};

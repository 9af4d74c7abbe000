// The timed buffs that status skills put on the player side, in eighteen lists by kind. A status creates an
// entry when it starts, pushes it onto the list of its kind, holds it while it runs and erases and deletes it
// when it ends. Buffs never add up: each list is read as its largest entry.
#pragma once
#include <cstdint>
#include <vector>

// An entry with a chance per 10000 and a value (lists 1 to 7).
struct PlayerSkillState {
    int32_t m_nRate = 0;
    float m_fValue = 0;
};

// An entry with a value only (lists 8 to 18).
struct PlayerSkillState2 {
    float m_fValue = 0;
};

class PlayerStateInfo {
public:
    // List numbers, counted from 1 as the status types name them.
    static constexpr int kReflectStore = 1;      // filled by status 19; every landed hit adds to it
    static constexpr int kReflect = 2;           // 10: reflect and block the hit
    static constexpr int kReflectAttacked = 3;   // 9: reflect, the hit still lands
    static constexpr int kAttSuck = 4;           // 7: soldier damage heals the player
    static constexpr int kDamageSuck = 5;        // 8, 11: a flat amount taken off each hit
    static constexpr int kDamageHeal = 6;        // 14: the hit heals instead
    static constexpr int kDodge = 7;             // 12: the hit misses
    static constexpr int kBuffAtt = 8;           // 3
    static constexpr int kBuffDef = 9;           // 4
    static constexpr int kBuffCri = 10;          // 5
    static constexpr int kBuffDamage = 11;       // 6
    static constexpr int kBuffDefMui = 12;       // 25
    static constexpr int kBuffDamageRate = 13;   // 26
    static constexpr int kBuffHpMax = 14;        // 22
    static constexpr int kBuffCombo = 15;        // 21
    static constexpr int kBuffPower = 16;        // 20
    static constexpr int kBuffReliveValue = 17;  // 18
    static constexpr int kBuffReliveRate = 18;   // 18
    static constexpr int kFirstList2 = kBuffAtt;
    static constexpr int kLists = 18;

    using List1 = std::vector<PlayerSkillState*>;
    using List2 = std::vector<PlayerSkillState2*>;

    // The largest chance and, separately, the largest value of a list (both 0 for an empty list).
    struct Max1 {
        int32_t m_nRate = 0;
        float m_fValue = 0;
    };

    PlayerStateInfo() = default;
    ~PlayerStateInfo();  // deletes every entry still held
    PlayerStateInfo(const PlayerStateInfo&) = delete;
    PlayerStateInfo& operator=(const PlayerStateInfo&) = delete;

    // The list of a number: lists 1 to 7 hold chance-and-value entries, 8 to 18 value entries; null for a
    // number of the other kind or out of range.
    List1* GetList1(int number);
    List2* GetList2(int number);
    const List1* GetList1(int number) const { return const_cast<PlayerStateInfo*>(this)->GetList1(number); }
    const List2* GetList2(int number) const { return const_cast<PlayerStateInfo*>(this)->GetList2(number); }

    static Max1 GetMaxSkillState1(const List1& list);
    // The largest value; 0 for an empty list or one holding only values of 0 or less.
    static float GetMaxSkillState2(const List2& list);
    Max1 GetMax1(int number) const;
    float GetMax2(int number) const;

private:
    List1 m_vecList1[kFirstList2 - 1];
    List2 m_vecList2[kLists - kFirstList2 + 1];
};

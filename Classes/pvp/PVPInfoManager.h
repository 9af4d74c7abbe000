// The duel fight model: turns the server's duel record (the seize-fight section of the player record) into
// rounds of attacks, the damage of each attack, which attacks are critical, and both fighters' health after
// every attack. The replay builds it once and reads it step by step. Its random source and its general
// look-up are injected, so a duel can be replayed exactly.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/SMenuResources.h"
#include "model/SeizeRecords.h"

struct SUserGeneralInfo;

// One attack of a round.
struct PvpAttackInfo {
    static constexpr int kNormal = 1;
    static constexpr int kCritical = 2;
    int m_nDamage = 0;
    bool m_bOwn = false;  // the player's general attacks
    int m_nType = kNormal;
};

class PVPInfoManager {
public:
    static constexpr int kSlay = 3;                // attack type of a round's single winning attack
    static constexpr int kStalemateRounds = 9;     // a duel of more rounds is shown in its stalemate form
    static constexpr int kMaxDuelAttacks = 20000;  // a record asking for more attacks in all is refused

    using DrawFn = std::function<uint32_t()>;  // one uniform 32-bit draw
    using FillGeneralFn =
        std::function<bool(SUserGeneralInfo*)>;  // fills a general whose id and level are set

    static PVPInfoManager* Instance();
    static void Release();  // releaseInfo, then the singleton goes

    // Sources. Production keeps the defaults: arc4random and the general tables.
    void SetRandomSource(DrawFn draw);          // nullptr restores arc4random
    void SetSeed(uint32_t seed);                // a seeded generator: the same seed gives the same duel
    void SetGeneralFiller(FillGeneralFn fill);  // nullptr restores the general tables

    void initInfo();  // from the current seize-fight section of the player record
    void initInfo(const SUserSeizeFight& fight);
    void releaseInfo();

    // Queries. Round and attack indexes are 0-based; `own` selects the player's side. Out of range they
    // answer the neutral values noted.
    int getFightRound() const { return static_cast<int>(m_vecRound.size()); }
    int getResult(int round) const;       // 1 the player's general won, 2 the opponent's, 0 both fell; 0 out
    int getAttackCount(int round) const;  // 0 out of range
    bool isSelfAttack(int round, int attack) const;
    int getHurtValue(int round, int attack) const;
    bool isCrit(int round, int attack) const;
    int getAttackType(int round, int attack, bool own) const;  // 1 normal, 2 critical, kSlay; 1 out of range
    bool isStalemate(int round) const;
    int getGeneralIndex(int round, bool own) const;  // -1 out of range
    int getHp(int round, bool own) const;            // maximum health of that side's general in the round
    int getCurHp(int round, int attack, bool own) const;  // that side's health after the attack; 0 out
    int getGeneralCount(bool own) const;
    int getAllFight(bool own) const;  // that side's total power
    std::string getGeneralName(int index, bool own) const;
    int getGeneralStar(int index, bool own) const;                     // -1 out of range
    void getPic(SMenuResources& picture, int index, bool own) const;   // the full picture; unchanged out
    void getHead(SMenuResources& picture, int index, bool own) const;  // the head picture; unchanged out
    int getAttack(int index, bool own, bool derived) const;            // 0 becomes 1; 1 out of range
    int getIndex(int round, bool winner) const;  // the winning (or losing) general; -1 for a draw or out
    bool isEmpytSoldier() const;                 // either side has no general
    bool isDuelWon() const { return m_bWon; }    // the record's flag; false for a refused record
    int getWinRound(bool own) const { return own ? m_nOwnRounds : m_nOppRounds; }  // rounds won or drawn

private:
    struct Side {
        std::vector<std::unique_ptr<SUserGeneralInfo>> generals;
        std::vector<int> attack, maxHp, defence;
        unsigned int power = 0;
    };
    struct Round {
        SDuelFightInfo record;
        std::vector<PvpAttackInfo> attacks;
        std::vector<int> ownHp, oppHp;
        int ownAttacks = 0, oppAttacks = 0;
    };

    PVPInfoManager() = default;
    ~PVPInfoManager();
    PVPInfoManager(const PVPInfoManager&) = delete;
    PVPInfoManager& operator=(const PVPInfoManager&) = delete;

    void BuildSide(const std::vector<SDuelGeneralInfo>& records, Side& side);
    static bool CheckRecord(const SUserSeizeFight& fight, std::string& reason);
    void BuildAttacks(Round& round);
    void BuildHealth(Round& round, const Round* previous);
    float Spread();
    const Round* FindRound(int round) const;
    const PvpAttackInfo* FindAttack(int round, int attack) const;
    const Side& SideOf(bool own) const { return own ? m_own : m_opp; }
    const SUserGeneralInfo* FindGeneral(int index, bool own) const;

    static PVPInfoManager* s_pInstance;

    DrawFn m_draw;
    FillGeneralFn m_fill;
    Side m_own, m_opp;
    std::vector<Round> m_vecRound;
    int m_nOwnRounds = 0;  // rounds the player won or drew
    int m_nOppRounds = 0;  // rounds the opponent won or drew
    bool m_bWon = false;
};

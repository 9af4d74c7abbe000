// The duel's requests: the ranking with the duels left (70), the opponents (37) and the duel itself (40). The
// server decides a duel with its own rules (it has no tables): a general's attack is 10 a level plus 5 an
// attack bonus point, its health 100 a level plus 10 a health bonus point; the player's general strikes first
// in every round, the sides alternate, and the winner keeps its health into the next round.
#include <algorithm>
#include <vector>

#include "DevServer.h"
#include "model/RankRecords.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "model/SeizeRecords.h"

namespace devserver {
namespace {

constexpr uint16_t kSearch = 37;
constexpr uint16_t kDuel = 40;
constexpr uint16_t kRanking = 70;
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusFailed = 0;
constexpr uint8_t kStatusNoDuelLeft = 3;
constexpr uint8_t kStatusProtected = 4;
constexpr uint8_t kStatusNoPremium = 5;
constexpr unsigned int kBoughtDuelPrice = 50;  // premium currency for a duel beyond the day's count
constexpr unsigned int kWinPoints = 10;
constexpr unsigned int kLossPoints = 2;
constexpr int kAttackPerLevel = 10, kAttackPerBonus = 5;
constexpr int kHpPerLevel = 100, kHpPerBonus = 10;

struct Fighter {
    const char* generalId;
    uint8_t level;
};

struct Opponent {
    const char* account;
    const char* name;
    unsigned int rank;
    unsigned int power;
    bool isProtected;
    std::vector<Fighter> team;
};

// Listed in this order, which is not the rank order: the menu sorts them.
const std::vector<Opponent>& Opponents() {
    static const std::vector<Opponent> list = {
        {"rival-weak", "Weakling", 130, 800, false, {{"10002", 5}, {"10001", 3}}},
        {"rival-safe", "Guarded", 130, 900, true, {{"10001", 9}}},
        {"rival-strong", "Champion", 20, 99999, false, {{"10003", 60}}},
    };
    return list;
}

const Opponent* FindOpponent(const std::string& account) {
    for (const Opponent& o : Opponents())
        if (account == o.account) return &o;
    return nullptr;
}

SPvpRankShowInfo ShowInfo(const std::string& account, const std::string& name, unsigned int rank,
                          unsigned int power, const char* generalId, uint8_t level, bool highlight) {
    SPvpRankShowInfo r;
    r.m_strAccount = account;
    r.m_strName = name;
    r.m_unRank = rank;
    r.m_unPower = power;
    r.m_unGeneralId = static_cast<unsigned int>(std::stoul(generalId));
    r.m_byGeneralLevel = level;
    r.m_byHighlight = highlight ? 1 : 0;
    return r;
}

SPvpRankShowInfo ShowInfo(const Opponent& o) {
    return ShowInfo(o.account, o.name, o.rank, o.power, o.team.front().generalId, o.team.front().level,
                    false);
}

// The player's current team, as duel generals.
std::vector<SDuelGeneralInfo> OwnTeam(const SGameUserInfo& u) {
    std::vector<SDuelGeneralInfo> team;
    const SUserGeneralTeamInfo& t = u.m_teamInfo;
    if (t.m_byCurrent >= t.m_vecBoard.size()) return team;
    for (unsigned int bagId : t.m_vecBoard[t.m_byCurrent]) {
        for (const SUserBagGeneralInfo* e : u.m_vecBag) {
            const SUserGeneralInfo* g = e->m_pGeneral;
            if (!g || static_cast<unsigned int>(g->m_nBagId) != bagId) continue;
            SDuelGeneralInfo d;
            d.m_strGeneralId = g->m_strGeneralId;
            d.m_byLevel = static_cast<uint8_t>(g->m_nLevel);
            d.m_usAttackPlus = static_cast<uint16_t>(std::max(0.0f, g->m_fAttackPlus));
            d.m_usHpPlus = static_cast<uint16_t>(std::max(0.0f, g->m_fHpPlus));
            team.push_back(d);
        }
    }
    return team;
}

int AttackOf(const SDuelGeneralInfo& g) {
    return std::max(1, g.m_byLevel * kAttackPerLevel + g.m_usAttackPlus * kAttackPerBonus);
}
int HpOf(const SDuelGeneralInfo& g) {
    return std::max(1, g.m_byLevel * kHpPerLevel + g.m_usHpPlus * kHpPerBonus);
}
int HitsToFell(int hp, int attack) {
    return (hp + attack - 1) / attack;
}

// Fights the two teams round by round until one side has no general left.
void Decide(SUserSeizeFight& fight) {
    size_t own = 0, opp = 0;
    int ownHp = fight.m_vecOwn.empty() ? 0 : HpOf(fight.m_vecOwn[0]);
    int oppHp = fight.m_vecOpponent.empty() ? 0 : HpOf(fight.m_vecOpponent[0]);
    while (own < fight.m_vecOwn.size() && opp < fight.m_vecOpponent.size()) {
        const int ownAttack = AttackOf(fight.m_vecOwn[own]);
        const int oppAttack = AttackOf(fight.m_vecOpponent[opp]);
        const int ownHits = HitsToFell(oppHp, ownAttack);
        const int oppHits = HitsToFell(ownHp, oppAttack);
        SDuelFightInfo r;
        r.m_byFirst = 1;
        r.m_byOwnIndex = static_cast<uint8_t>(own);
        r.m_byOppIndex = static_cast<uint8_t>(opp);
        int ownMade = 0, oppMade = 0;
        if (ownHits <= oppHits) {  // the player's general strikes first, so it wins a tie
            r.m_byResult = 1;
            ownMade = ownHits;
            oppMade = ownHits - 1;
            ownHp -= oppMade * oppAttack;
            r.m_unHp = static_cast<unsigned int>(ownHp);
        } else {
            r.m_byResult = 2;
            ownMade = oppHits;
            oppMade = oppHits;
            oppHp -= ownMade * ownAttack;
            r.m_unHp = static_cast<unsigned int>(oppHp);
        }
        // The first attack of each side that makes more than one is a critical one.
        r.m_usOwnCriticals = ownMade > 1 ? 1 : 0;
        r.m_usOppCriticals = oppMade > 1 ? 1 : 0;
        r.m_usOwnAttacks = static_cast<uint16_t>(ownMade - r.m_usOwnCriticals);
        r.m_usOppAttacks = static_cast<uint16_t>(oppMade - r.m_usOppCriticals);
        fight.m_vecFight.push_back(r);
        if (r.m_byResult == 1) {
            if (++opp < fight.m_vecOpponent.size()) oppHp = HpOf(fight.m_vecOpponent[opp]);
        } else {
            if (++own < fight.m_vecOwn.size()) ownHp = HpOf(fight.m_vecOwn[own]);
        }
    }
    fight.m_byWon = opp >= fight.m_vecOpponent.size() && !fight.m_vecOpponent.empty() ? 1 : 0;
}

// 70: u8 1. Answer: u8 status; on 1 u32 the player's rank, u8 duels left, u32 n and n ranking rows (the
// opponents and the player, best rank first; the player's row highlighted).
HandlerRegistrar ranking(kRanking, [](SocketPacket&, Reply& reply) {
    DevState& state = reply.State();
    const uint8_t status = reply.Status(kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        std::vector<SPvpRankShowInfo> rows;
        for (const Opponent& o : Opponents()) rows.push_back(ShowInfo(o));
        rows.push_back(
            ShowInfo(state.current, state.user->m_strUserName, state.duelRank, 1500, "10001", 12, true));
        rows.back().m_strText = state.declarations[state.current];
        std::stable_sort(rows.begin(), rows.end(), [](const SPvpRankShowInfo& a, const SPvpRankShowInfo& b) {
            return a.m_unRank < b.m_unRank;
        });
        body << state.duelRank;
        PutByte(body, static_cast<unsigned int>(state.duelsLeft));
        body << static_cast<unsigned int>(rows.size());
        for (SPvpRankShowInfo& r : rows) r.WriteBuf(body);
    }
    reply.Send(kRanking, body);
});

// 37: u8 1. Answer: u8 status; on 1 u32 n and n opponents, in the server's own order.
HandlerRegistrar search(kSearch, [](SocketPacket&, Reply& reply) {
    const uint8_t status = reply.Status(kStatusOk);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        body << static_cast<unsigned int>(Opponents().size());
        for (const Opponent& o : Opponents()) {
            SPvpRankShowInfo r = ShowInfo(o);
            r.WriteBuf(body);
        }
    }
    reply.Send(kSearch, body);
});

// 40: string the opponent's account, u8 buy flag. Answer: u8 status; on 1 the duel record, u32 duel points
// and u32 sweep cards. A duel beyond the day's count needs the buy flag and the premium price.
HandlerRegistrar duel(kDuel, [](SocketPacket& request, Reply& reply) {
    std::string target;
    uint8_t buy = 0;
    request >> target >> buy;
    reply.Note("duel asked against '" + target + "' buy " + std::to_string(buy));
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    const Opponent* o = FindOpponent(target);
    uint8_t status = kStatusOk;
    if (!o) {
        status = kStatusFailed;
    } else if (o->isProtected) {
        status = kStatusProtected;
    } else if (state.duelsLeft <= 0 && !buy) {
        status = kStatusNoDuelLeft;
    } else if (state.duelsLeft <= 0 && u.m_dPremium < kBoughtDuelPrice) {
        status = kStatusNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        SUserSeizeFight fight;
        fight.m_vecOwn = OwnTeam(u);
        if (o) {
            for (const Fighter& f : o->team) {
                SDuelGeneralInfo g;
                g.m_strGeneralId = f.generalId;
                g.m_byLevel = f.level;
                fight.m_vecOpponent.push_back(g);
            }
            fight.m_strOppName = o->name;
            fight.m_unOppPower = o->power;
            fight.m_byOppLevel = o->team.front().level;
            Decide(fight);
            if (state.duelsLeft > 0) {
                --state.duelsLeft;
            } else {
                u.m_dPremium -= kBoughtDuelPrice;
            }
            u.m_dDuelPoints += fight.m_byWon ? kWinPoints : kLossPoints;
        }
        fight.m_unOwnPower = 1500;
        u.m_seizeFight = fight;
        fight.Write(body);
        body << static_cast<unsigned int>(u.m_dDuelPoints) << static_cast<unsigned int>(u.m_dBattleClear);
        reply.Note("duel against " + target + (fight.m_byWon ? " won" : " lost"));
    }
    reply.Send(kDuel, body);
});

}  // namespace
}  // namespace devserver

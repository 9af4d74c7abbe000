/*
 * Keeps the player's account state: the Update methods decode packet sections into members, and
 * the matching Write methods encode them again in the same field order. Bag entries, soldiers,
 * friends, missions, recipes and fragments are heap objects owned here through lists of raw
 * pointers. The team array, the board map and the soldier slots only borrow pointers from the bag
 * and soldier lists, so they are cleared before those lists are freed and rebuilt from the board
 * ids afterwards. After a bag change ResolveBag does that rebuilding: partner flags first, then
 * the team, then the soldiers.
 */
#include "model/SGameUserInfo.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "model/GeneralBuilder.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"

namespace {

// Default soldiers: these troop ids at level 1.
constexpr int kDefaultSoldiers[] = {7, 8, 9, 10};

// For lists that own their items. The list is emptied as well, so a second call finds nothing to
// delete.
template <typename T>
void DeleteAll(std::vector<T*>& items) {
    for (T* item : items) delete item;
    items.clear();
}

// Goes through unsigned int and keeps the low 8 bits, so 300 would become 44. The value must not
// be negative, as converting a negative double to an unsigned type is undefined.
unsigned char Byte(double v) {
    return static_cast<unsigned char>(static_cast<unsigned int>(v));
}

unsigned int U32(double v) {
    return static_cast<unsigned int>(v);
}

// Keeps the low 16 bits in the same way: 65537 would become 1.
unsigned short U16(double v) {
    return static_cast<unsigned short>(static_cast<unsigned int>(v));
}

}  // namespace

SGameUserInfo::SGameUserInfo() = default;

// The bag and the soldiers go through their Del methods, which also drop the borrowed pointers.
SGameUserInfo::~SGameUserInfo() {
    DelBag();
    DelSoldiers();
    DelFriend();
    DelRequest();
    DelSynthesisInfo();
    DelConstantSynthesisInfo();
    DelMissionInfo();
    DeleteAll(m_vecFragment);
}

// ---- base ----

void SGameUserInfo::UpdateBase(SocketPacket* p) {
    // The locals have the exact wire widths, because the type of each target decides how many
    // bytes are taken. Reading straight into the double and int members would not match the
    // packet.
    unsigned int premium = 0, exp = 0;
    unsigned char level = 0, step = 0, invitations = 0, revives = 0, treasure = 0, flag = 0;
    unsigned short power = 0, stage = 0, bag = 0, friends = 0, powerCD = 0, value24 = 0;
    unsigned int counters[10] = {};
    *p >> premium >> level >> exp >> power >> stage >> bag >> friends >> step >> invitations >> revives >>
        treasure;
    for (unsigned int& c : counters) *p >> c;
    *p >> flag >> powerCD >> value24;
    m_dPremium = premium;
    m_dLevel = level;
    m_nExp = static_cast<int>(exp);
    m_nPower = power;
    m_dStageProgress = stage;
    m_dBagSize = bag;
    m_dFriendLimit = friends;
    m_dGuideStep = step;
    m_nInvitations = invitations;
    m_nRevives = revives;
    m_nTreasureCount = treasure;
    // Gives the ten counters their members by position. The order must stay the same as in the
    // counters array of WriteBase.
    double* const dest[10] = {&m_dMoney,       &m_dLotteryPoints, &m_dSoldierUpgrade, &m_dRebirth,
                              &m_dPractice,    &m_dDuelPoints,    &m_dSecretShop,     &m_dBattleClear,
                              &m_dShopRefresh, &m_dMoneyKey};
    for (int i = 0; i < 10; ++i) *dest[i] = counters[i];
    m_bBaseFlag = flag != 0;
    // Goes through the setter so that the countdown starts at the moment the packet is handled.
    SetPowerCD(powerCD);
    m_nBaseValue24 = value24;
    engine::log("---UpdateBase _battleClear = %d", static_cast<int>(m_dBattleClear));
    engine::log("---UpdateBase _blackMarketRefresh = %d", static_cast<int>(m_dShopRefresh));
    engine::log("---UpdateBase CurMoneyKey = %d", static_cast<int>(m_dMoneyKey));
    engine::log("---UpdateBase CurPower = %d", m_nPower);

    // The remaining values are not in the packet but come from the table row of the level, so
    // m_dLevel has to be set before this lookup.
    const CUpgradeLevelTable* row =
        FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel, Itos(static_cast<int>(m_dLevel)));
    if (!row) {
        // Nothing of the level can be known: the level values read as 0 rather than stale ones.
        engine::log("---SGameUserInfo::UpdateBase: no UpgradeLevel row for level %d",
                    static_cast<int>(m_dLevel));
        m_nHp = m_nLevelRow = m_nNextExp = m_nPowerMax = m_nLeaderPower = 0;
        m_dRebirthMoney = 0;
        return;
    }
    m_nHp = row->m_nUserHp;
    m_nLevelRow = row->m_nLevel;
    m_nNextExp = row->m_nUserUpExp;
    m_nPowerMax = row->m_nUserPower;
    m_nLeaderPower = row->m_nLeaderPower;
    m_dRebirthMoney = row->m_nUserRebirthMoney;
}

// Mirrors UpdateBase field by field. The values taken from the level table are left out, since the
// reader looks them up again from the level. The cooldown goes out as last stored, without
// counting down the time since its stamp.
void SGameUserInfo::WriteBase(ByteBuffer& b) const {
    b << U32(m_dPremium);
    PutByte(b, Byte(m_dLevel));
    b << static_cast<unsigned int>(m_nExp) << static_cast<unsigned short>(m_nPower) << U16(m_dStageProgress)
      << U16(m_dBagSize) << U16(m_dFriendLimit);
    PutByte(b, Byte(m_dGuideStep));
    PutByte(b, static_cast<unsigned>(m_nInvitations));
    PutByte(b, static_cast<unsigned>(m_nRevives));
    PutByte(b, static_cast<unsigned>(m_nTreasureCount));
    const double counters[10] = {m_dMoney,       m_dLotteryPoints, m_dSoldierUpgrade, m_dRebirth,
                                 m_dPractice,    m_dDuelPoints,    m_dSecretShop,     m_dBattleClear,
                                 m_dShopRefresh, m_dMoneyKey};
    for (double c : counters) b << U32(c);
    PutByte(b, m_bBaseFlag ? 1 : 0);
    b << static_cast<unsigned short>(m_nPowerCD) << static_cast<unsigned short>(m_nBaseValue24);
}

// Stores the remaining seconds together with the time they were valid, the pair GetUpdatePowerCD
// counts down from.
void SGameUserInfo::SetPowerCD(int seconds) {
    m_nPowerCD = seconds;
    m_unPowerStamp = static_cast<uint32_t>(millisecondNow());
}

// Brings the cooldown up to date on demand, without a timer. With 30 seconds stored and 2500 ms
// passed, elapsed is 2 and the result is 28; it stops at 0.
int SGameUserInfo::GetUpdatePowerCD() {
    const int now = millisecondNow();
    const int elapsed = MillisecondsBetween(static_cast<int>(m_unPowerStamp), now) / 1000;
    // The stamp moves only once a whole second has passed. If it moved on each call, a caller
    // asking every frame would round to 0 seconds every time and the cooldown would never fall.
    if (elapsed >= 1) {
        m_nPowerCD = std::max(0, m_nPowerCD - elapsed);
        m_unPowerStamp = static_cast<uint32_t>(now);
    }
    return m_nPowerCD;
}

// ---- stores, obtained generals ----

void SGameUserInfo::UpdateStoreInfo(SocketPacket* p) {
    ReadStoreList(p, m_vecStore);
}

// Replaces the contents of the given list, so it can also fill a list other than m_vecStore.
void SGameUserInfo::ReadStoreList(SocketPacket* p, std::vector<SUserStoreInfo>& out) {
    unsigned int n = 0;
    *p >> n;
    out.clear();
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        SUserStoreInfo s;
        unsigned char flag = 0, a = 0, b = 0;
        *p >> s.m_strId >> flag >> a >> b;
        s.m_bFlag = flag != 0;
        // Both numbers travel raised by one, so that -1 fits an unsigned byte: 0 on the wire reads
        // as -1, and 3 reads as 2.
        s.m_nTag = a - 1;
        s.m_nWord = b - 1;
        out.push_back(s);
    }
}

void SGameUserInfo::WriteStoreInfo(ByteBuffer& b) const {
    b << static_cast<unsigned int>(m_vecStore.size());
    for (const SUserStoreInfo& s : m_vecStore) {
        b << s.m_strId;
        PutByte(b, s.m_bFlag ? 1 : 0);
        // Undoes the shift made by ReadStoreList: -1 goes out as 0.
        PutByte(b, static_cast<unsigned>(s.m_nTag + 1));
        PutByte(b, static_cast<unsigned>(s.m_nWord + 1));
    }
}

void SGameUserInfo::UpdateGotGenerals(SocketPacket* p) {
    *p >> m_vecGotGeneral;
}

void SGameUserInfo::WriteGotGenerals(ByteBuffer& b) const {
    b << m_vecGotGeneral;
}

// ---- bag ----

void SGameUserInfo::UpdateBag(SocketPacket* p, bool resolve) {
    // Everything that points into the old bag goes first.
    for (auto*& g : m_pTeamGeneral) g = nullptr;
    // The map holds pointers to generals of the old bag. The board ids in m_vecBoard are kept, so
    // the team can be found again in the new bag.
    m_teamInfo.m_mapBoard.clear();
    DelBag();
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i)
        m_vecBag.push_back(RecordCodec::RecvCreateBagGeneral(p));
    // With resolve false, the partner flags, team pointers and soldier slots are not rebuilt here;
    // the caller has to run ResolveBag before relying on them.
    if (resolve) ResolveBag();
}

// Takes over the entries: release hands each one to the bag, which deletes it in DelBag.
void SGameUserInfo::SetBag(std::vector<std::unique_ptr<SUserBagGeneralInfo>> entries) {
    DelBag();  // and everything that points into it
    for (auto& e : entries) m_vecBag.push_back(e.release());
    ResolveBag();
}

// The order matters. ResetGeneralTeamInfo may correct the current board number and the ids on the
// boards, and InitSoldierInfo then reads both to choose the soldiers.
void SGameUserInfo::ResolveBag() {
    ApplyPartnerFlags();
    ResetGeneralTeamInfo();
    InitSoldierInfo();
}

void SGameUserInfo::WriteBag(ByteBuffer& b) const {
    b << static_cast<unsigned int>(m_vecBag.size());
    for (const SUserBagGeneralInfo* e : m_vecBag) RecordCodec::WriteBagGeneral(b, *e->m_pGeneral);
}

// Clears the borrowed team pointers before deleting the entries. The boards and the partner list
// hold ids, not pointers, and stay as they are.
void SGameUserInfo::DelBag() {
    for (auto*& g : m_pTeamGeneral) g = nullptr;
    m_teamInfo.m_mapBoard.clear();
    for (SUserBagGeneralInfo* e : m_vecBag) delete e;
    m_vecBag.clear();
}

// The bag keeps ownership, so the result must not be held across DelBag, UpdateBag or SetBag.
SUserBagGeneralInfo* SGameUserInfo::GetBagGeneralInfo(int bagId) {
    return m_vecBag.Find(bagId);
}

// ---- fragments ----

void SGameUserInfo::InitFragmentInfo() {
    // Starts from an empty list, so a repeated call does not double the entries.
    DeleteAll(m_vecFragment);
    // Makes one entry per table row, whether or not the player has any of that fragment. The
    // packets later fill in amounts only and never add entries.
    for (const auto& kv : CGameTable::s_gameTable.m_FragmentInfo.GetStrData()) {
        const auto* row = static_cast<const CFragmentInfoTable*>(kv.second);
        auto* f = new SGeneralFragmentInfo();
        f->m_unGeneralId = static_cast<unsigned int>(std::strtoul(row->m_strID.c_str(), nullptr, 10));
        f->m_strName = CGameTable::s_gameTable.FindLanguage(row->m_strSurname);
        f->m_usMaxCount = static_cast<uint16_t>(row->m_nMaxCount);
        f->m_nRowGeneralId = row->m_nGeneralID;
        f->m_resPicture = row->m_resIconRes;
        m_vecFragment.push_back(f);
    }
}

// Zeroes the amounts first, because an entry missing from the packet counts as having none.
// InitFragmentInfo must have run before, otherwise no id is found and the whole list is skipped.
void SGameUserInfo::UpdateFragmentInfo(SocketPacket* p) {
    ClearFragmentInfo();
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        unsigned int id = 0, value = 0;
        unsigned short count = 0;
        unsigned char flag = 0;
        *p >> id >> count >> flag >> value;
        SGeneralFragmentInfo* f = FindFragmentInfo(id);
        // An unknown id is dropped only after its four fields were read, so the next entry still
        // starts at the right byte.
        if (!f) continue;
        f->m_usCount = count;
        f->m_byFlag = flag;
        f->m_unValue = value;
    }
}

// Writes just the entries with some non-zero amount. They are gathered first because their number
// precedes them. Leaving out the rest loses nothing, since UpdateFragmentInfo resets what is not
// listed.
void SGameUserInfo::WriteFragmentInfo(ByteBuffer& b) const {
    std::vector<const SGeneralFragmentInfo*> held;
    for (const SGeneralFragmentInfo* f : m_vecFragment)
        if (f->m_usCount || f->m_byFlag || f->m_unValue) held.push_back(f);
    b << static_cast<unsigned int>(held.size());
    for (const SGeneralFragmentInfo* f : held) {
        b << f->m_unGeneralId << f->m_usCount;
        PutByte(b, f->m_byFlag);
        b << f->m_unValue;
    }
}

SGeneralFragmentInfo* SGameUserInfo::FindFragmentInfo(unsigned int generalId) {
    for (SGeneralFragmentInfo* f : m_vecFragment)
        if (f->m_unGeneralId == generalId) return f;
    return nullptr;
}

// Adds n, which may be negative, and holds the result between 0 and the maximum of the entry: 95
// plus 10 with a maximum of 100 gives 100, and 3 minus 5 gives 0. Returns the index of the entry
// in m_vecFragment, or the size of the list when the id is unknown, so check against the size
// before indexing.
int SGameUserInfo::AddFragmentInfo(unsigned int generalId, int n) {
    for (size_t i = 0; i < m_vecFragment.size(); ++i) {
        SGeneralFragmentInfo* f = m_vecFragment[i];
        if (f->m_unGeneralId != generalId) continue;
        // The sum is made as int so that it can go below 0 or above 65535 before it is clamped.
        const int sum = static_cast<int>(f->m_usCount) + n;
        f->m_usCount = static_cast<uint16_t>(std::max(0, std::min(sum, static_cast<int>(f->m_usMaxCount))));
        return static_cast<int>(i);
    }
    return static_cast<int>(m_vecFragment.size());
}

// Clears the amounts but keeps the entry, whose name, picture and maximum come from the table and
// are needed when fragments arrive again.
void SGameUserInfo::DelFragmentInfo(unsigned int generalId) {
    if (SGeneralFragmentInfo* f = FindFragmentInfo(generalId)) {
        f->m_usCount = 0;
        f->m_byFlag = 0;
        f->m_unValue = 0;
    }
}

void SGameUserInfo::ClearFragmentInfo() {
    for (SGeneralFragmentInfo* f : m_vecFragment) {
        f->m_usCount = 0;
        f->m_byFlag = 0;
        f->m_unValue = 0;
    }
}

// Despite its name this frees nothing; the entries are deleted by InitFragmentInfo and the
// destructor.
void SGameUserInfo::DelFragmentInfo() {
    ClearFragmentInfo();
}

// ---- maps and event stages ----

void SGameUserInfo::UpdateMapInfo(SocketPacket* p) {
    m_mapInfo.ReadBuf(*p);
}

void SGameUserInfo::WriteMapInfo(ByteBuffer& b) const {
    // WriteBuf is not const, so a copy is written to keep this method const.
    SUserMapInfo copy(m_mapInfo);
    copy.WriteBuf(b);
}

// Replaces the contents of the given list with the events of the packet.
void SGameUserInfo::ReadEventList(SocketPacket* p, std::vector<SEventBigMapInfo>& out) {
    unsigned int n = 0;
    *p >> n;
    out.clear();
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        SEventBigMapInfo e;
        unsigned char kind = 0;
        *p >> e.m_strId >> e.m_strChapterId >> kind >> e.m_unSeconds;
        // Sent raised by one, like the store numbers: 0 on the wire means -1 here. WriteEventStage
        // adds the one back.
        e.m_nKind = kind - 1;
        out.push_back(e);
    }
}

void SGameUserInfo::UpdateEventStage(SocketPacket* p) {
    ReadEventList(p, m_vecEventStage);
}

void SGameUserInfo::WriteEventStage(ByteBuffer& b) const {
    b << static_cast<unsigned int>(m_vecEventStage.size());
    for (const SEventBigMapInfo& e : m_vecEventStage) {
        b << e.m_strId << e.m_strChapterId;
        PutByte(b, static_cast<unsigned>(e.m_nKind + 1));
        b << e.m_unSeconds;
    }
}

// Returns a pointer into the vector, which stops being valid when the list is read again or
// DelEventStage removes something. Null when no event has this id.
SEventBigMapInfo* SGameUserInfo::GetEventStage(const std::string& id) {
    for (auto& e : m_vecEventStage)
        if (e.m_strId == id) return &e;
    return nullptr;
}

// The running event of a chapter, read from the event list that the login answer and command 29 fill.
SEventBigMapInfo* SGameUserInfo::GetEventStageDef(const std::string& id) {
    return GetEventStage(id);
}

// Removes all events with this id, and does nothing when there are none.
void SGameUserInfo::DelEventStage(const std::string& id) {
    m_vecEventStage.erase(std::remove_if(m_vecEventStage.begin(), m_vecEventStage.end(),
                                         [&](const SEventBigMapInfo& e) { return e.m_strId == id; }),
                          m_vecEventStage.end());
}

// ---- rewards, mail, missions, secret shop ----

void SGameUserInfo::UpdateMonthRewardInfo(SocketPacket* p) {
    m_monthInfo.ReadBuf(*p);
}

void SGameUserInfo::UpdateLevelRewardInfo(SocketPacket* p) {
    m_levelInfo.ReadBuf(*p);
}

void SGameUserInfo::UpdateOtherRewardInfo(SocketPacket* p) {
    m_otherInfo.ReadBuf(*p);
}

void SGameUserInfo::UpdateMailInfo(SocketPacket* p) {
    m_mailInfo.ReadBuf(*p);
    // Set after the read, so the flag ends at 0 whatever the record held before.
    m_mailInfo.m_bNew = 0;
}

void SGameUserInfo::WriteMailInfo(ByteBuffer& b) const {
    SUserMailInfo copy(m_mailInfo);
    copy.WriteBuf(b);
}

// The missions are created by the codec and owned by the list, so the old ones are freed first.
void SGameUserInfo::UpdateMissionInfo(SocketPacket* p) {
    DelMissionInfo();
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i)
        m_vecMission.push_back(RecordCodec::RecvCreateMissionInfo(p));
}

// Stores its own heap copies; the caller's list is left alone and may go away afterwards.
void SGameUserInfo::SetMissions(const std::vector<SMissionInfo>& missions) {
    DelMissionInfo();
    for (const SMissionInfo& m : missions) m_vecMission.push_back(new SMissionInfo(m));
}

void SGameUserInfo::WriteMissionInfo(ByteBuffer& b) const {
    b << static_cast<unsigned int>(m_vecMission.size());
    for (const SMissionInfo* m : m_vecMission) {
        SMissionInfo copy(*m);
        copy.WriteBuf(b);
    }
}

void SGameUserInfo::DelMissionInfo() {
    DeleteAll(m_vecMission);
}

void SGameUserInfo::UpdateSecretShop(SocketPacket* p) {
    m_secretShop.ReadBuf(*p);
}

void SGameUserInfo::UpdateSeizeFight(SocketPacket* p) {
    m_seizeFight.Read(*p);
}

// ---- synthesis ----

void SGameUserInfo::ReadSynthesis(SocketPacket* p, std::vector<SSynthesisInfo*>& out) {
    // Frees the recipes of the given list, so pointers taken from it earlier must not be used
    // after a new packet.
    DeleteAll(out);
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        // A recipe for which the codec returns null is left out, so the list can end up shorter
        // than the count in the packet.
        if (SSynthesisInfo* s = RecordCodec::RecvCreateSynthesisInfo(p)) out.push_back(s);
    }
}

// Takes ownership of the recipes and frees the ones held before.
void SGameUserInfo::SetSynthesisInfo(std::vector<std::unique_ptr<SSynthesisInfo>> recipes) {
    DelSynthesisInfo();
    for (auto& r : recipes) m_vecSynthesis.push_back(r.release());
}

// The two lists follow each other in the packet without a marker, so the first must be read to its
// end before the second.
void SGameUserInfo::UpdateConstantSynthesis(SocketPacket* p) {
    ReadSynthesis(p, m_vecConstantA);
    ReadSynthesis(p, m_vecConstantB);
}

void SGameUserInfo::DelSynthesisInfo() {
    DeleteAll(m_vecSynthesis);
}

void SGameUserInfo::DelConstantSynthesisInfo() {
    DeleteAll(m_vecConstantA);
    DeleteAll(m_vecConstantB);
}

// ---- teams and partners ----

void SGameUserInfo::UpdateGeneralTeamInfo(SocketPacket* p) {
    // Drops the old boards but not the partner list, which this packet does not carry.
    DelGeneralTeamInfo();
    unsigned char current = 0;
    unsigned int boards = 0;
    *p >> current >> boards;
    m_teamInfo.m_byCurrent = current;
    for (unsigned int i = 0; p->moreItems(i, boards); ++i) m_teamInfo.m_vecBoard.push_back(ReadBoard(p, i));
    // Must run before InitSoldierInfo, which picks soldiers from the current board and needs its
    // number to be in range and its ids checked against the bag.
    ResetGeneralTeamInfo();
    InitSoldierInfo();
}

// Reads the same team section and then the partner ids. The flags can be set only after the whole
// partner list is in.
void SGameUserInfo::UpdateGeneralTeamInfoAndPartner(SocketPacket* p) {
    UpdateGeneralTeamInfo(p);
    unsigned int n = 0;
    *p >> n;
    m_teamInfo.m_vecPartner.clear();
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        int bagId = 0;
        *p >> bagId;
        m_teamInfo.m_vecPartner.push_back(bagId);
    }
    ApplyPartnerFlags();
    ResetGeneralTeamInfo();
}

// Writes the boards as they stand after ResetGeneralTeamInfo, that is with 0 for ids that were not
// in the bag and with a substituted leader.
void SGameUserInfo::WriteGeneralTeamInfo(ByteBuffer& b) const {
    PutByte(b, m_teamInfo.m_byCurrent);
    b << static_cast<unsigned int>(m_teamInfo.m_vecBoard.size());
    for (const auto& board : m_teamInfo.m_vecBoard) b << board;
}

void SGameUserInfo::WriteGeneralTeamInfoAndPartner(ByteBuffer& b) const {
    WriteGeneralTeamInfo(b);
    b << static_cast<unsigned int>(m_teamInfo.m_vecPartner.size());
    for (int id : m_teamInfo.m_vecPartner) b << id;
}

// Reads one board, where the place of an id in the list is its position. Ids of 0 are kept too, as
// dropping them would move the later generals forward.
std::vector<unsigned int> SGameUserInfo::ReadBoard(SocketPacket* p, unsigned int index) {
    std::vector<unsigned int> board;
    unsigned int n = 0;
    *p >> n;
    if (n > static_cast<unsigned int>(SUserGeneralTeamInfo::kBoardPositions)) {
        engine::log("---SGameUserInfo::ReadBoard: board %u lists %u positions, it holds %d", index, n,
                    SUserGeneralTeamInfo::kBoardPositions);
    }
    // Takes all n ids from the packet even when the board is full, and stores just the first
    // kBoardPositions. Stopping early would make the next board start in the middle of this one.
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        unsigned int id = 0;
        *p >> id;
        if (board.size() < static_cast<size_t>(SUserGeneralTeamInfo::kBoardPositions)) board.push_back(id);
    }
    return board;
}

// Writes 1 or 0 to each decoded general, so one that left the partner list loses its flag. The set
// avoids searching the partner list again for every bag entry.
void SGameUserInfo::ApplyPartnerFlags() {
    const std::unordered_set<int> partners(m_teamInfo.m_vecPartner.begin(), m_teamInfo.m_vecPartner.end());
    for (SUserBagGeneralInfo* e : m_vecBag) {
        if (!e->m_pGeneral) continue;
        e->m_pGeneral->m_byPartner = partners.count(e->m_pGeneral->m_nBagId) ? 1 : 0;
    }
}

void SGameUserInfo::DelGeneralTeamInfo() {
    m_teamInfo.m_byCurrent = 0;
    m_teamInfo.m_vecBoard.clear();
    m_teamInfo.m_mapBoard.clear();
    for (auto*& g : m_pTeamGeneral) g = nullptr;
}

// Rebuilds the borrowed team pointers from the board ids and repairs the boards on the way. With
// board {5, 9, 12} and a bag of 9, 12 and 20, id 5 is missing, 9 and 12 are already placed, so 20
// becomes leader and the board reads {20, 9, 12}. The bag must be loaded first, or every id counts
// as missing and is erased.
void SGameUserInfo::ResetGeneralTeamInfo() {
    SUserGeneralTeamInfo& t = m_teamInfo;
    t.m_mapBoard.clear();
    for (auto*& g : m_pTeamGeneral) g = nullptr;
    // A current board beyond the list falls back to the first one, which also covers an empty
    // list.
    if (t.m_byCurrent >= t.m_vecBoard.size()) t.m_byCurrent = 0;
    for (size_t b = 0; b < t.m_vecBoard.size(); ++b) {
        std::vector<unsigned int>& board = t.m_vecBoard[b];
        for (size_t pos = 0; pos < board.size(); ++pos) {
            SUserBagGeneralInfo* entry = m_vecBag.Find(static_cast<int>(board[pos]));
            if (!entry) {
                // An id not found in the bag becomes an empty position instead of being removed,
                // so the others keep their places. If no substitute leader is found, position 0
                // stays 0 as well.
                board[pos] = 0;
                if (pos == 0) {
                    // The leader position takes the first bag general that is not on this board yet.
                    for (SUserBagGeneralInfo* e : m_vecBag) {
                        if (!e || !e->m_pGeneral) continue;  // an entry whose general did not decode
                        const unsigned int id = static_cast<unsigned int>(e->m_pGeneral->m_nBagId);
                        if (std::find(board.begin(), board.end(), id) == board.end()) {
                            board[0] = id;
                            entry = e;
                            break;
                        }
                    }
                }
            }
            SUserGeneralInfo* general = entry ? entry->m_pGeneral : nullptr;
            // The team array shows the current board alone, while the map below collects the
            // generals of all boards.
            if (b == t.m_byCurrent) {
                if (pos < static_cast<size_t>(kTeamGenerals)) {
                    m_pTeamGeneral[pos] = general;
                } else if (general) {
                    engine::log(
                        "---SGameUserInfo::ResetGeneralTeamInfo: board %d position %d beyond the team",
                        static_cast<int>(b), static_cast<int>(pos));
                }
            }
            // A general placed on several boards gets one entry, because emplace keeps the first.
            if (general) t.m_mapBoard.emplace(general->m_nBagId, general);
        }
    }
}

// Gives the general at position 0 of the current board, or null when there is no board, the board
// is empty or its leader is not in the bag.
SUserGeneralInfo* SGameUserInfo::GetNowGeneralBoard1() {
    const auto& boards = m_teamInfo.m_vecBoard;
    if (boards.empty()) return nullptr;
    const size_t b = m_teamInfo.m_byCurrent < boards.size() ? m_teamInfo.m_byCurrent : 0;
    if (boards[b].empty()) return nullptr;
    SUserBagGeneralInfo* e = GetBagGeneralInfo(static_cast<int>(boards[b][0]));
    return e ? e->m_pGeneral : nullptr;
}

// Boards count from 1 here. Any number outside the list, such as 0, returns the map of all boards
// instead of one board.
std::map<int, SUserGeneralInfo*> SGameUserInfo::GetTeamGenerals(int board) {
    if (board < 1 || board > static_cast<int>(m_teamInfo.m_vecBoard.size())) return m_teamInfo.m_mapBoard;
    std::map<int, SUserGeneralInfo*> out;
    for (unsigned int id : m_teamInfo.m_vecBoard[board - 1])
        if (SUserBagGeneralInfo* e = GetBagGeneralInfo(static_cast<int>(id))) out.emplace(id, e->m_pGeneral);
    return out;
}

// Maps bag ids to their order on the board, skipping ids that are not in the bag: board {5, 7, 9}
// without 7 in the bag gives 5 to 0 and 9 to 1. A board number out of range means the first board
// here, unlike in GetTeamGenerals.
std::map<int, int> SGameUserInfo::GetBagId2BoardTeam(int board) {
    std::map<int, int> out;
    if (m_teamInfo.m_vecBoard.empty()) return out;
    if (board < 1 || board > static_cast<int>(m_teamInfo.m_vecBoard.size())) board = 1;
    int pos = 0;
    for (unsigned int id : m_teamInfo.m_vecBoard[board - 1])
        if (GetBagGeneralInfo(static_cast<int>(id))) out.emplace(static_cast<int>(id), pos++);
    return out;
}

// ---- soldiers ----

void SGameUserInfo::UpdateSoldiers(SocketPacket* p) {
    // The slots may point into m_vecSoldier, so they are emptied before its soldiers are deleted.
    for (auto*& s : m_pSoldierSlot) s = nullptr;
    m_vecWarnSoldier.clear();
    m_vecUpgradeSoldier.clear();
    DeleteAll(m_vecSoldier);
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i) {
        unsigned char id = 0, level = 0;
        signed char lock = 0;
        *p >> id >> level >> lock;
        auto* s = new SUserSoldierInfo();
        s->m_strSoldierId = Itos(id);
        s->m_nLevel = level;
        s->m_cServerLock = lock;
        GeneralBuilder::InitSoldierInfo(s);
        m_vecSoldier.push_back(s);
    }
    // Fills the slots again, now from the new soldiers.
    InitSoldierInfo();
}

void SGameUserInfo::WriteSoldiers(ByteBuffer& b) const {
    b << static_cast<unsigned int>(m_vecSoldier.size());
    for (const SUserSoldierInfo* s : m_vecSoldier) {
        PutByte(b, static_cast<unsigned>(std::atoi(s->m_strSoldierId.c_str())));
        PutByte(b, static_cast<unsigned>(s->m_nLevel));
        // The lock is signed, so it passes through unsigned char to keep its bits: -1 goes out as
        // 255 and is read back as -1.
        PutByte(b, static_cast<unsigned>(static_cast<unsigned char>(s->m_cServerLock)));
    }
}

// Frees the default soldiers too, which UpdateSoldiers leaves to InitSoldierInfo.
void SGameUserInfo::DelSoldiers() {
    for (auto*& s : m_pSoldierSlot) s = nullptr;
    m_vecWarnSoldier.clear();
    m_vecUpgradeSoldier.clear();
    DeleteAll(m_vecSoldier);
    DeleteAll(m_vecDefSoldier);
}

// Recreates the default soldiers and fills the slots: first with owned soldiers used by the
// generals on the current board, then with defaults. It can run again at any time, as it drops the
// old defaults and slots itself.
void SGameUserInfo::InitSoldierInfo() {
    DeleteAll(m_vecDefSoldier);
    for (auto*& s : m_pSoldierSlot) s = nullptr;
    for (int id : kDefaultSoldiers) {
        auto* s = new SUserSoldierInfo();
        s->m_strSoldierId = Itos(id);
        s->m_nLevel = 1;
        GeneralBuilder::InitSoldierInfo(s);
        m_vecDefSoldier.push_back(s);
    }
    int slot = 0;
    const auto& boards = m_teamInfo.m_vecBoard;
    if (m_teamInfo.m_byCurrent < boards.size()) {
        const auto& board = boards[m_teamInfo.m_byCurrent];
        // Starts at 1 to leave out the leader. The upper bound allows at most kSoldierSlots
        // rounds, so slot cannot run past the array.
        for (size_t pos = 1; pos < board.size() && pos <= static_cast<size_t>(kSoldierSlots); ++pos) {
            SUserBagGeneralInfo* e = GetBagGeneralInfo(static_cast<int>(board[pos]));
            if (!e || !e->m_pGeneral->m_pSoldier) continue;
            // The slot gets the player's own record from m_vecSoldier, not the one attached to the
            // general, so the two are matched by soldier id.
            SUserSoldierInfo* owned = FindSoldierInfo(e->m_pGeneral->m_pSoldier->m_strSoldierId);
            // Two generals with the same soldier take up one slot, and a soldier the player does
            // not own takes none.
            if (!owned || std::find(std::begin(m_pSoldierSlot), std::end(m_pSoldierSlot), owned) !=
                              std::end(m_pSoldierSlot))
                continue;
            m_pSoldierSlot[slot++] = owned;
        }
    }
    // The defaults are taken by sort id from 0, whatever slot is next: if owned soldiers fill
    // slots 0 and 1, slot 2 gets the default with sort id 0. A slot stays null when no default has
    // that sort id.
    for (int sort = 0; slot < kSoldierSlots; ++sort, ++slot)
        m_pSoldierSlot[slot] = GetDefSoldierInfoForSort(sort);
}

// Searches the owned soldiers only; the defaults have their own lookup below.
SUserSoldierInfo* SGameUserInfo::GetSoldierInfoForSort(int sortId) {
    for (SUserSoldierInfo* s : m_vecSoldier)
        if (s->m_nSortId == sortId) return s;
    return nullptr;
}

SUserSoldierInfo* SGameUserInfo::GetDefSoldierInfoForSort(int sortId) {
    for (SUserSoldierInfo* s : m_vecDefSoldier)
        if (s->m_nSortId == sortId) return s;
    return nullptr;
}

SUserSoldierInfo* SGameUserInfo::FindSoldierInfo(const std::string& id) {
    for (SUserSoldierInfo* s : m_vecSoldier)
        if (s->m_strSoldierId == id) return s;
    return nullptr;
}

// Searches the slots, so it can also find a default soldier. The returned text belongs to that
// soldier and is gone once the slots are rebuilt or the soldiers freed. Null means that the id is
// in no slot.
const char* SGameUserInfo::FindSoldierInfoForSolt(const std::string& id) {
    for (SUserSoldierInfo* s : m_pSoldierSlot)
        if (s && s->m_strSoldierId == id) return s->m_strSoldierId.c_str();
    return nullptr;
}

// ---- friends ----

void SGameUserInfo::ReadOtherUsers(SocketPacket* p, std::vector<SOtherUserInfo*>& out) {
    // Frees the users read before, so pointers to old friends or requests end here.
    DeleteAll(out);
    unsigned int n = 0;
    *p >> n;
    for (unsigned int i = 0; p->moreItems(i, n); ++i) out.push_back(RecordCodec::RecvCreateOtherUser(p));
}

void SGameUserInfo::WriteOtherUsers(ByteBuffer& b, const std::vector<SOtherUserInfo*>& users) {
    b << static_cast<unsigned int>(users.size());
    for (const SOtherUserInfo* u : users) RecordCodec::WriteOtherUser(b, *u);
}

void SGameUserInfo::UpdateFriend(SocketPacket* p) {
    ReadOtherUsers(p, m_vecFriend);
}

void SGameUserInfo::UpdateRequest(SocketPacket* p) {
    ReadOtherUsers(p, m_vecRequest);
}

void SGameUserInfo::WriteFriend(ByteBuffer& b) const {
    WriteOtherUsers(b, m_vecFriend);
}

void SGameUserInfo::WriteRequest(ByteBuffer& b) const {
    WriteOtherUsers(b, m_vecRequest);
}

void SGameUserInfo::DelFriend() {
    DeleteAll(m_vecFriend);
}

void SGameUserInfo::DelRequest() {
    DeleteAll(m_vecRequest);
}

// Sets the end of the period in tick milliseconds and notes which friends are marked as used. The
// friend list must already be loaded, since the marks are taken from it now. Ids are stored rather
// than pointers, so the notes outlive a reload of m_vecFriend.
void SGameUserInfo::SetUseFriendEndTime(int seconds) {
    m_vecUseFriend.clear();
    // Widened before multiplying, as 3000000 seconds times 1000 would no longer fit an int.
    m_ullUseFriendEnd = QvoTimeUtil::GetTickCount() + static_cast<uint64_t>(seconds) * 1000;
    for (const SOtherUserInfo* f : m_vecFriend)
        if (f->m_bUsed) m_vecUseFriend.push_back(f->m_unUserId);
}

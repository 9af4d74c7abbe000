/*
 * Builds, switches and serialises the player records that the request handlers read and change.
 * One record is active in `user`, under the account in `current`; the records of other accounts
 * wait in `others`. Construction fills the active record with sample data, UseAccount exchanges it
 * by moving pointers, and CreateCharacter adds a fresh one. The two writers send whichever record
 * is active at the time. State held outside the records, such as nextBagId and duelsLeft, is
 * shared by the accounts and stays as it is on a switch.
 */
#include "DevState.h"

#include <algorithm>

#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {

namespace {

// Returns a raw pointer for the caller to hand on; here it goes straight into a bag entry or
// another player's record.
SUserGeneralInfo* General(const char* id, int bagId, int level, int skill, float hpPlus, float attackPlus,
                          int exp) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = id;
    g->m_nBagId = bagId;
    g->m_nLevel = level;
    g->m_nSkillLevel = skill;
    g->m_fHpPlus = hpPlus;
    g->m_fAttackPlus = attackPlus;
    g->m_nExp = exp;
    return g;
}

SOtherUserInfo* Other(unsigned int id, const char* name, const char* account, float level, bool used,
                      const char* general) {
    auto* o = new SOtherUserInfo();
    o->m_unUserId = id;
    o->m_strName = name;
    o->m_strAccount = account;
    o->m_fLevel = level;
    o->m_bUsed = used;
    o->m_unValue = 3600;
    // Bag id 0 marks a general outside the player's own bag, whose entries are numbered from 1.
    o->m_pGeneral = General(general, 0, 12, 2, 1.5f, 0.5f, 0);
    return o;
}

// One secret-shop goods: id, currency (1 premium), kind (0 general, 10 fragment, else a reward type), unit
// price, count and item id.
SUserSecretShopItem SecretGoods(uint16_t id, uint8_t currency, uint8_t kind, uint16_t price,
                                unsigned int count, unsigned int item) {
    SUserSecretShopItem g;
    g.m_usShopId = id;
    g.m_byCurrency = currency;
    g.m_byGoodsType = kind;
    g.m_usPrice = price;
    g.m_unCount = count;
    g.m_unGoodsId = item;
    return g;
}

SRewardItemInfo Item(uint8_t type, const char* id) {
    SRewardItemInfo i;
    i.m_byType = type;
    i.m_strId = id;
    return i;
}

}  // namespace

DevState::DevState() : user(new SGameUserInfo()) {
    // The fill dereferences `user`, so the record must exist first, and the name can be reserved
    // only once the fill has set it.
    FillSampleAccount(*this);
    takenNames.insert(user->m_strUserName);
}

bool DevState::UseAccount(const std::string& account) {
    if (!HasCharacter(account)) return false;
    if (account == current) return true;
    auto it = others.find(account);
    // A character can be listed without a waiting record; the switch then fails before anything
    // has moved.
    if (it == others.end()) return false;
    // The record is taken out before the erase, which would otherwise destroy it with its map
    // entry.
    std::unique_ptr<SGameUserInfo> next = std::move(it->second);
    others.erase(it);
    // `current` must still name the old account here, or the outgoing record would be stored under
    // the wrong key. A reference taken from `*user` before the switch still points to the old
    // account's record.
    others[current] = std::move(user);
    user = std::move(next);
    current = account;
    return true;
}

void DevState::CreateCharacter(const std::string& account, const std::string& number, const std::string& name,
                               const std::string& key) {
    auto record = std::make_unique<SGameUserInfo>();
    SGameUserInfo& u = *record;
    u.m_strLoginText1 = account;
    u.m_strLoginText2 = number;
    u.m_strUserName = name;
    u.m_strLoginText4 = key;
    u.m_dLevel = 1;
    u.m_nPower = 30;
    u.m_dBagSize = 2;
    u.m_dFriendLimit = 10;
    u.m_dMoney = 1000;
    u.m_nBaseValue24 = 300;
    u.m_bLoginFlag = true;  // the tutorial battle comes first
    u.m_dGuideStep = 1;     // then the menus' tutorial, from its first big step
    auto* general = new SUserGeneralInfo();
    general->m_strGeneralId = "10001";
    general->m_nBagId = 1;
    general->m_nLevel = 1;
    general->m_nSkillLevel = 1;
    // The bag id, the general id and the team below must agree: team 0 finds this general by bag
    // id 1, and its zeros match no bag entry.
    u.m_vecBag.push_back(new SUserBagGeneralInfo(general));
    u.m_vecGotGeneral = {10001};
    u.m_teamInfo.m_byCurrent = 0;
    u.m_teamInfo.m_vecBoard = {{1, 0, 0}};
    takenNames.insert(name);
    characters.insert(account);
    if (account == current) {
        // Replacing the active record destroys the old one, so references to it must not be used
        // after this call. For another account `user` stays as it is until UseAccount switches to
        // it.
        user = std::move(record);
    } else {
        others[account] = std::move(record);
    }
}

// Expects a newly made record: plain fields are overwritten but bag, stages, friends and others
// are appended, so a second run would duplicate bag ids 1 to 5.
void FillSampleAccount(DevState& s) {
    SGameUserInfo& u = *s.user;
    u.m_strLoginText1 = "sample-login";
    u.m_strLoginText2 = "100001";
    u.m_strUserName = "Sample Player";
    u.m_strLoginText4 = "INVITE7";
    u.m_bTopUp = true;
    u.m_dPremium = 320;
    u.m_dLevel = 12;
    u.m_nExp = 250;
    u.m_nPower = 48;
    u.m_dStageProgress = 5;
    u.m_dBagSize = 10;
    u.m_dFriendLimit = 20;
    u.m_dGuideStep = 0;
    u.m_nInvitations = 2;
    u.m_nRevives = 3;
    u.m_nTreasureCount = 1;
    u.m_dMoney = 20000003;  // beyond 2^24: a float would lose the last unit
    u.m_dLotteryPoints = 150;
    u.m_dSoldierUpgrade = 30;
    u.m_dRebirth = 40;
    u.m_dPractice = 50;
    u.m_dDuelPoints = 60;
    u.m_dSecretShop = 70;
    u.m_dBattleClear = 8;
    u.m_dShopRefresh = 2;
    u.m_dMoneyKey = 4;
    u.m_bBaseFlag = true;
    u.m_nPowerCD = 120;
    u.m_nBaseValue24 = 300;  // the power regeneration interval, seconds
    // Store information of two "MenuRmbStore" products: the first with its tag 0 and word 1, the second with
    // neither; the third product has none and is not offered.
    u.m_vecStore = {{"rmb_60", true, 0, 1}, {"rmb_300", false, -1, -1}};
    u.m_secretShop.m_usRefreshPrice = 50;
    u.m_secretShop.m_unSeconds = 3600;
    // Both currencies and several kinds appear. Goods 12 is four fragments of general 10001 at 5
    // each, 20 in all; goods that are neither general nor fragment carry item id 0.
    u.m_secretShop.m_vecItem = {SecretGoods(11, 0, 0, 30, 1, 10002), SecretGoods(12, 0, 10, 5, 4, 10001),
                                SecretGoods(13, 1, 1, 1, 100, 0),    SecretGoods(14, 0, 5, 30, 4, 0),
                                SecretGoods(15, 1, 12, 20, 1, 0),    SecretGoods(16, 0, 3, 2, 10, 0)};
    u.m_vecGotGeneral = {10001, 10002, 10003, 20001};

    // The fractions test truncation in duels: 3.9 counts as 3 and 2.5 as 2, so at level 12 the
    // attack is 120 + 15 = 135 and the health 1200 + 20 = 1220.
    u.m_vecBag.push_back(new SUserBagGeneralInfo(General("10001", 1, 12, 2, 2.5f, 3.9f, 40)));
    u.m_vecBag.push_back(new SUserBagGeneralInfo(General("10002", 2, 8, 1, 0, 0, 0)));
    u.m_vecBag.push_back(new SUserBagGeneralInfo(General("10003", 3, 20, 3, 1.2f, 0.4f, 100)));
    u.m_vecBag.push_back(new SUserBagGeneralInfo(General("20001", 4, 1, 0, 0, 0, 0)));
    // The same general as bag id 1, so code must tell bag entries apart by bag id, not by general
    // id.
    u.m_vecBag.push_back(new SUserBagGeneralInfo(General("10001", 5, 1, 1, 0, 0, 0)));
    // The first number after the five used above; a finished synthesis takes its new general's bag
    // id from here.
    s.nextBagId = 6;

    auto* frag = new SGeneralFragmentInfo();
    frag->m_unGeneralId = 10001;  // the FragmentInfo row of the first sample general
    frag->m_usCount = 12;
    frag->m_byFlag = 1;
    // Seconds left of the running synthesis. At the full 600 the finish-now price is (600 + 599) /
    // 600 = 1 premium unit.
    frag->m_unValue = 600;
    u.m_vecFragment.push_back(frag);

    SUserSmallMapInfo stage;
    stage.m_usNumber = 1;
    stage.m_strId = "StageSmall1";
    stage.m_byFirst = 1;
    stage.m_byGrade = 3;
    stage.m_bySweep = 1;
    u.m_mapInfo.m_vecSmall.push_back(stage);
    // The same variable is reused after the list took its copy, so stage 2 keeps the first-clear
    // and sweep values set for stage 1.
    stage.m_usNumber = 2;
    stage.m_strId = "StageSmall2";
    stage.m_byGrade = 2;
    stage.m_byExtra = 1;
    stage.m_byUsed = 1;
    stage.m_byAllowed = 3;
    u.m_mapInfo.m_vecSmall.push_back(stage);
    SUserBigMapInfo chapter;
    chapter.m_strId = "StageBig1";
    chapter.m_byState = 5;
    chapter.m_byReward = 1;
    u.m_mapInfo.m_vecBig.push_back(chapter);
    u.m_vecEventStage.push_back(SEventBigMapInfo{"Event1", "StageEvent1", 1, 7200});
    // A running event on the first campaign chapter: its icon and countdown show on the chapter map.
    u.m_vecEventStage.push_back(SEventBigMapInfo{"StageBig1", "StageBig1", 1, 86400});

    u.m_monthInfo.m_byFirst = 1;
    u.m_monthInfo.m_byLoginCount = 3;
    SMonthRewardInfo day;
    day.m_byDay = 1;
    day.m_byState = 1;
    day.m_vecItem = {Item(1, "1000"), Item(2, "20")};
    u.m_monthInfo.m_vecMonth.push_back(day);
    SLevelRewardInfo lv;
    lv.m_strId = "Level10";
    lv.m_byLevel = 10;
    lv.m_byState = 1;
    lv.m_vecItem = {Item(1, "500")};
    u.m_levelInfo.m_vecLevel.push_back(lv);
    SOtherRewardInfo other;
    other.m_strId = "Other1";
    other.m_strTitle = "OtherRewardTitle_1";
    other.m_vecItem = {Item(6, "30")};
    u.m_otherInfo.m_vecOther.push_back(other);

    u.m_teamInfo.m_byCurrent = 0;
    // Teams list bag ids, not general ids: team 0 fights as 10001, 10002, 10003, in that order.
    u.m_teamInfo.m_vecBoard = {{1, 2, 3}, {3, 1}};
    u.m_teamInfo.m_vecPartner = {2, 5};

    SUserFontMailInfo mail;
    mail.m_strTitle = "MailTitle_1";
    mail.m_strText = "MailText_1";
    mail.m_unTime = 86400;
    mail.m_vecParam = {"Arden", "100"};
    u.m_mailInfo.m_vecMail.push_back(mail);
    auto* mission = new SMissionInfo();
    mission->m_strId = "Mission1";
    mission->m_strMissionId = "1";
    mission->m_byProgress = 3;
    mission->m_byState = 2;
    u.m_vecMission.push_back(mission);
    // Keyed by the mission's m_strMissionId text, "1" for the mission above, and not by its
    // m_strId.
    s.missionRewards = {{"1", Item(1, "500")}, {"2", Item(2, "10")}, {"3", Item(3, "200")}};
    u.m_unLoginTail1 = 1800;
    u.m_unLoginTail2 = 900;
    u.m_bLoginFlag = false;
    u.m_nLoginTailByte = 2;

    auto* soldier = new SUserSoldierInfo();
    soldier->m_strSoldierId = "7";
    soldier->m_nLevel = 2;
    soldier->m_cServerLock = 0;
    u.m_vecSoldier.push_back(soldier);
    u.m_vecFriend.push_back(Other(501, "Friend One", "friend-1", 15, true, "10002"));
    u.m_vecFriend.push_back(Other(502, "Friend Two", "friend-2", 9, false, "10003"));
    u.m_vecRequest.push_back(Other(601, "Stranger", "stranger-1", 4, false, "10001"));
    // An absolute end on the tick clock, 600,000 ticks after the fill, not a remaining time.
    u.m_ullUseFriendEnd = QvoTimeUtil::GetTickCount() + 600 * 1000;
}

// Overwrites the grade even with a lower one, so a caller that wants to keep the best must compare
// first. The grade should fit in 8 bits and the number in 16, as both are narrowed when stored.
void SetStageGrade(SGameUserInfo& u, int number, int grade) {
    std::vector<SUserSmallMapInfo>& stages = u.m_mapInfo.m_vecSmall;
    const std::string id = SUserSmallMapInfo::kIdPrefix + std::to_string(number);
    if (grade <= 0) {
        stages.erase(std::remove_if(stages.begin(), stages.end(),
                                    [&](const SUserSmallMapInfo& s) { return s.m_strId == id; }),
                     stages.end());
        return;
    }
    SUserSmallMapInfo* own = u.m_mapInfo.FindSmallMapInfo(id);
    if (!own) {
        SUserSmallMapInfo fresh;
        fresh.m_usNumber = static_cast<uint16_t>(number);
        fresh.m_strId = id;
        fresh.m_byFirst = 1;
        stages.push_back(fresh);
        // Points at the stored copy, since changes to `fresh` would no longer reach the list. The
        // append may move the list's elements, so older pointers into it must not be kept.
        own = &stages.back();
    }
    own->m_byGrade = static_cast<uint8_t>(grade);
    // Set again on each call, so going from grade 4 to 3 also withdraws the sweep.
    own->m_bySweep = grade >= 4 ? 1 : 0;
}

void WriteUserInfo(const DevState& state, uint32_t mask, ByteBuffer& out) {
    // Each set bit of the mask selects a section; kReloginMask, 0x0F, asks for the lowest four.
    GameInfo::WriteUserInfo(*state.user, mask, out);
}

void WriteLogin(const DevState& state, ByteBuffer& out) {
    GameInfo::WriteLoginInfo(*state.user, out);
}

}  // namespace devserver

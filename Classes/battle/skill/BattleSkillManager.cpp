/*
 * Turns one general's Skill row into a running object and keeps it going until it reports its end.
 * CreateSkill builds the records and chooses a class by skill type; a type outside the attack,
 * heal, board and auto-play values goes through CreateStatus, which completes the status record
 * and picks enemies, and then StartStatus, which chooses the class. Both routes append to
 * m_vecSkill, which Run steps and empties. Init has to come first, since the skill id, level and
 * tables it stores are read at each launch.
 */
#include "BattleSkillManager.h"

#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManagerType1.h"
#include "battle/skill/BattleSkillManagerType14.h"
#include "battle/skill/BattleSkillManagerType15.h"
#include "battle/skill/BattleSkillManagerType16.h"
#include "battle/skill/BattleSkillManagerType18.h"
#include "battle/skill/BattleSkillManagerType19.h"
#include "battle/skill/BattleSkillManagerType2.h"
#include "battle/skill/BattleSkillManagerType20.h"
#include "battle/skill/BattleSkillManagerType21.h"
#include "battle/skill/BattleSkillManagerType22.h"
#include "battle/skill/BattleSkillManagerType3.h"
#include "battle/skill/BattleSkillManagerType4.h"
#include "battle/skill/BattleSkillManagerType41.h"
#include "battle/skill/BattleSkillManagerType42.h"
#include "battle/skill/BattleSkillManagerType5.h"
#include "battle/skill/BattleSkillManagerType6.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "battle/skill/GeneralStatusInfo.h"
#include "engine/Log.h"
#include "foundation/tables/CSkillStatusTable.h"
#include "foundation/tables/CSkillTable.h"

namespace {
// Status types.
enum StatusType : int {
    // StartStatus matches these numbers against m_sType of the status record, so changing one
    // changes which class a record starts.
    kHealOverTime = 1,
    kDamageOverTime = 2,
    kAttackUp = 3,
    kDefenceUp = 4,
    kCriticalUp = 5,
    kDamageUp = 6,
    kAttackSuck = 7,
    kDamageSuck = 8,
    kReflectAttacked = 9,
    kReflect = 10,
    kShield = 11,
    kDodge = 12,
    kDamageHeal = 14,
    kFrog = 15,
    kFaint = 16,
    kConfusion = 17,
    kRevive = 18,
    kReflectStore = 19,
    kPowerUp = 20,
    kComboUp = 21,
    kMaxHpUp = 22,
    kAttackDown = 23,
    kDefenceDown = 24,
    kDefenceMultiple = 25,
    kDamageTakenRate = 26,
};

// Settles two things for a type: CreateStatus picks enemies only for those listed here, and
// StartStatus demands a player side for the others. A new status that acts on enemies has to be
// added, or it gets no targets of its own and is refused when there is no player.
bool IsEnemyStatus(int type) {
    switch (type) {
        case kDamageOverTime:
        case kFrog:
        case kFaint:
        case kConfusion:
        case kAttackDown:
        case kDefenceDown:
            return true;
        default:
            return false;
    }
}

// The player list of a one-value buff (PlayerStateInfo numbering); 0 for other types.
int ValueListOf(int type) {
    // StartStatus takes a non-zero result as "start a BattleSkillManagerType16 on this list", so 0
    // cannot serve as a list number here.
    switch (type) {
        case kAttackUp:
            return PlayerStateInfo::kBuffAtt;
        case kDefenceUp:
            return PlayerStateInfo::kBuffDef;
        case kCriticalUp:
            return PlayerStateInfo::kBuffCri;
        case kDamageUp:
            return PlayerStateInfo::kBuffDamage;
        case kPowerUp:
            return PlayerStateInfo::kBuffPower;
        case kComboUp:
            return PlayerStateInfo::kBuffCombo;
        case kMaxHpUp:
            return PlayerStateInfo::kBuffHpMax;
        case kDefenceMultiple:
            return PlayerStateInfo::kBuffDefMui;
        case kDamageTakenRate:
            return PlayerStateInfo::kBuffDamageRate;
        default:
            return 0;
    }
}

// The player list of a chance-and-value buff; 0 for other types.
int RateListOf(int type) {
    // kShield works on the kDamageSuck list too but is left out, because it needs a class of its
    // own and a second init step in StartStatus.
    switch (type) {
        case kAttackSuck:
            return PlayerStateInfo::kAttSuck;
        case kDamageSuck:
            return PlayerStateInfo::kDamageSuck;
        case kReflectAttacked:
            return PlayerStateInfo::kReflectAttacked;
        case kReflect:
            return PlayerStateInfo::kReflect;
        case kDodge:
            return PlayerStateInfo::kDodge;
        case kDamageHeal:
            return PlayerStateInfo::kDamageHeal;
        default:
            return 0;
    }
}
}  // namespace

BattleSkillManager::~BattleSkillManager() {
    for (BattleSkillType* skill : m_vecSkill) delete skill;
    m_vecSkill.clear();
}

// Only the id and level are copied. The tables, HUD, layer and animations stay plain pointers that
// the destructor leaves alone, so they have to outlive the launches that use them.
void BattleSkillManager::Init(const std::string& skillId, int skillLevel, const CSkillTable* skills,
                              const CSkillStatusTable* statuses, BattleUIManager* hud, CCGameLayer* layer,
                              const CAnimationTable* animations) {
    m_strSkillId = skillId;
    m_nSkillLevel = skillLevel;
    m_pSkillTable = skills;
    m_pStatusTable = statuses;
    m_pBattleUIManager = hud;
    m_pLayer = layer;
    m_pAnimationTable = animations;
}

// A null table is handled like an absent row. The caller owns the record it gets.
GeneralSkillInfo* BattleSkillManager::CreateSkillInfo(const std::string& id) const {
    const CSkillTable* row = m_pSkillTable ? FindRow<CSkillTable>(*m_pSkillTable, id) : nullptr;
    if (!row) {
        engine::log("--BattleSkillManager::CreateSkillInfo: no Skill row \"%s\"", id.c_str());
        return nullptr;
    }
    auto* info = new GeneralSkillInfo();
    info->Init(*row, m_nSkillLevel);
    return info;
}

GeneralStatusInfo* BattleSkillManager::CreateStatusInfo(const std::string& id) const {
    const CSkillStatusTable* row = m_pStatusTable ? FindRow<CSkillStatusTable>(*m_pStatusTable, id) : nullptr;
    if (!row) {
        engine::log("--BattleSkillManager::CreateStatusInfo: no Status row \"%s\"", id.c_str());
        return nullptr;
    }
    auto* info = new GeneralStatusInfo();
    info->Init(*row, m_nSkillLevel);
    return info;
}

// Builds the skill record first and gives up without one; a status record that is absent or has no
// row does not stop an attack, heal, board or auto-play skill, which then starts with a null
// status.
bool BattleSkillManager::CreateSkill(const engine::Point& point, float attack) {
    GeneralSkillInfo* skill = CreateSkillInfo(m_strSkillId);
    if (!skill) return false;
    // Set once the Skill row is known to exist and before any object is created, so an object that
    // asks GetGeneralPos while starting reads this launch's point.
    m_generalPos = point;
    GeneralStatusInfo* status =
        skill->m_strStatusIndex.empty() ? nullptr : CreateStatusInfo(skill->m_strStatusIndex);
    const int type = skill->m_sType;
    BattleSkillType* created = nullptr;
    // Type 20 is still an attack and 40, 41 and 42 have their own branches; anything else, such as
    // 21, 43 or -1, ends in the status branch.
    if (type >= 0 && type <= kLastAttackType) {
        auto* attackSkill = new BattleSkillManagerType1();
        // InitInfo has to precede Init: BattleSkillManagerType1::Init reads the skill record and
        // returns early without one.
        attackSkill->InitInfo(m_pLayer, m_pAnimationTable, skill->m_vecAnimationResource, skill, status,
                              this);
        attackSkill->Init(m_pBattleUIManager, attack);
        created = attackSkill;
    } else if (type == kHealType) {
        auto* heal = new BattleSkillManagerType2();
        heal->InitInfo(m_pLayer, m_pAnimationTable, skill->m_vecAnimationResource, skill, status, this);
        heal->Init(m_pBattleUIManager, m_pLayer);
        created = heal;
    } else if (type == kBoardType) {
        auto* board = new BattleSkillManagerType41();
        board->InitInfo(m_pLayer, m_pAnimationTable, skill->m_vecAnimationResource, skill, status, this);
        board->Init(m_pBattleUIManager);
        created = board;
    } else if (type == kAutoType) {
        auto* autoPlay = new BattleSkillManagerType42();
        autoPlay->InitInfo(m_pLayer, m_pAnimationTable, skill->m_vecAnimationResource, skill, status, this);
        autoPlay->Init(m_pBattleUIManager);
        created = autoPlay;
    } else {
        // A pure status skill: the status keeps its own record, the skill's is not needed any more.
        const bool ok =
            CreateStatus(status, skill->m_fStatusTime, skill->m_fTargetLevel, skill->m_vecTargetQuality,
                         skill->m_vecTargetType, skill->m_vecStatusTarget, -1, -1, SkillTargets());
        // Only the null test is made on status here, because CreateStatus has taken the record
        // over and may already have deleted it.
        if (!status)
            engine::log("--BattleSkillManager::CreateSkill: skill \"%s\" of type %d has no status",
                        m_strSkillId.c_str(), type);
        // Deleted only after CreateStatus returns, since the skill's quality, type and target
        // vectors were passed by reference and read there.
        delete skill;
        return ok;
    }
    m_vecSkill.push_back(created);
    return true;
}

bool BattleSkillManager::CreateStatus(const std::string& id, float duration, float offRatio,
                                      const std::vector<int>& qualities, const std::vector<int>& types,
                                      const std::vector<int>& pattern, int row, int column,
                                      const SkillTargets& enemies) {
    GeneralStatusInfo* info = CreateStatusInfo(id);
    if (!info) return false;
    return CreateStatus(info, duration, offRatio, qualities, types, pattern, row, column, enemies);
}

// Duration, level offset, filters and target pattern come from the caller, not from the Status
// row, so one row can serve skills with different reach and length. The pattern holds the target
// mode first and the count second.
bool BattleSkillManager::CreateStatus(GeneralStatusInfo* info, float duration, float offRatio,
                                      const std::vector<int>& qualities, const std::vector<int>& types,
                                      const std::vector<int>& pattern, int row, int column,
                                      const SkillTargets& enemies) {
    if (!info) return false;
    info->m_fDuration = duration;
    info->m_fTargetLevel = offRatio;
    info->m_vecTargetQuality = qualities;
    info->m_vecTargetType = types;
    info->m_vecStatusTarget = pattern;
    // The depth counts starts nested inside other starts. The outermost call sees 0 and the eighth
    // sees 7, so eight go through and a ninth is refused. A status started from an object's Run
    // begins at 0 again, because StartStatus has restored the counter by then.
    if (m_nChainDepth >= kMaxChainDepth) {
        engine::log("--BattleSkillManager::CreateStatus: statuses chained %d deep, status type %d refused",
                    m_nChainDepth, info->m_sType);
        delete info;
        return false;
    }
    // A working copy, as picking may add to it while the caller's set stays as it was.
    SkillTargets set = enemies;
    // A pattern of fewer than two entries has no mode and count to read; the status then starts on
    // the enemies handed over, possibly none.
    if (IsEnemyStatus(info->m_sType) && pattern.size() >= 2)
        SkillExtractTargetEnemy(set, qualities, types, pattern[0], pattern[1], row, column);
    return StartStatus(info, set);
}

// Owns the record from here on: it either goes to the new object through InitInfo or is deleted on
// the way to returning false.
bool BattleSkillManager::StartStatus(GeneralStatusInfo* info, const SkillTargets& enemies) {
    const int type = info->m_sType;
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    // Checked before the list branches below, which read the player's state lists through this
    // pointer. Enemy statuses never touch it and can start without a player.
    if (!IsEnemyStatus(type) && !player) {
        engine::log("--BattleSkillManager::CreateStatus: no player side for status type %d", type);
        delete info;
        return false;
    }
    BattleSkillType* status = nullptr;
    // Raised for the whole start, because the objects receive this manager and can call
    // CreateStatus from their own Init.
    ++m_nChainDepth;
    // Does the part common to the status classes: InitInfo with no skill record, then noting the
    // object as created. It returns the concrete type, so that each branch can call that class's
    // own Init, whose parameters differ.
    auto start = [&](auto* object) {
        object->InitInfo(m_pLayer, m_pAnimationTable, info->m_vecAnimationDur, nullptr, info, this);
        status = object;
        return object;
    };
    // The two list lookups come before the switch, so a type that has a list never reaches its
    // cases. Attack up, for example, yields kBuffAtt and starts a BattleSkillManagerType16 on it.
    if (const int list = ValueListOf(type)) {
        start(new BattleSkillManagerType16())->Init(player->GetStateInfo().GetList2(list), m_pLayer);
    } else if (const int rateList = RateListOf(type)) {
        // Chance-and-value lists come from GetList1, while the one-value lists above come from
        // GetList2.
        start(new BattleSkillManagerType20())->Init(player->GetStateInfo().GetList1(rateList), m_pLayer);
    } else {
        switch (type) {
            case kHealOverTime:
                start(new BattleSkillManagerType3())->Init(m_pBattleUIManager, m_pLayer);
                break;
            // Shares the kDamageSuck list with the status of that name; InitThisType follows Init
            // as the step special to shields.
            case kShield: {
                auto* shield = new BattleSkillManagerType21();
                start(shield)->Init(player->GetStateInfo().GetList1(PlayerStateInfo::kDamageSuck), m_pLayer);
                shield->InitThisType();
                break;
            }
            // Works on two player lists: the revive value goes in through Init and the revive rate
            // through InitRate.
            case kRevive: {
                auto* revive = new BattleSkillManagerType18();
                start(revive)->Init(player->GetStateInfo().GetList2(PlayerStateInfo::kBuffReliveValue),
                                    m_pLayer);
                revive->InitRate(player->GetStateInfo().GetList2(PlayerStateInfo::kBuffReliveRate));
                break;
            }
            case kReflectStore:
                start(new BattleSkillManagerType19())
                    ->Init(player->GetStateInfo().GetList1(PlayerStateInfo::kReflectStore), m_pLayer);
                break;
            // From here to kDefenceDown the statuses act on enemies and take the serial set, which
            // may be empty.
            case kDamageOverTime:
                start(new BattleSkillManagerType6())->Init(enemies, m_pBattleUIManager);
                break;
            case kFrog:
                start(new BattleSkillManagerType22())->Init(enemies, m_pBattleUIManager);
                break;
            case kFaint:
                start(new BattleSkillManagerType14())->Init(enemies, m_pBattleUIManager);
                break;
            case kConfusion:
                start(new BattleSkillManagerType15())->Init(enemies, m_pBattleUIManager);
                break;
            case kAttackDown:
                start(new BattleSkillManagerType4())->Init(enemies, m_pBattleUIManager);
                break;
            case kDefenceDown:
                start(new BattleSkillManagerType5())->Init(enemies, m_pBattleUIManager);
                break;
            // Type 13, for instance, has no case. No object has taken the record, so it is deleted
            // here, and status stays null to make the call return false.
            default:
                engine::log("--BattleSkillManager::CreateStatus: status type %d creates nothing", type);
                delete info;
                break;
        }
    }
    // The object is appended only after its start has finished, so a status it chained meanwhile
    // already stands before it in m_vecSkill and runs first.
    --m_nChainDepth;
    if (status) m_vecSkill.push_back(status);
    return status != nullptr;
}

void BattleSkillManager::Run() {
    // By index: a running object may start statuses, which are appended and run in this frame too.
    for (size_t i = 0; i < m_vecSkill.size();) {
        // A true result means done. After the erase the next object has moved to index i, so i
        // stays: with A, B, C and B done, C is now at 1 and still gets its turn this frame.
        if (m_vecSkill[i]->Run()) {
            delete m_vecSkill[i];
            m_vecSkill.erase(m_vecSkill.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Enemies handed over by the caller take precedence: a set that is not empty is left untouched.
void BattleSkillManager::SkillExtractTargetEnemy(SkillTargets& set, const std::vector<int>& qualities,
                                                 const std::vector<int>& types, int mode, int count, int row,
                                                 int column) const {
    if (!set.empty()) return;
    EnemyManager* enemies = GetEnemyManager();
    if (!enemies) return;
    if (mode == kTargetAround) {
        // A launch from CreateSkill passes -1 for both, so this mode picks nothing there; it needs
        // a caller that knows a board cell.
        if (row < 0 || column < 0) return;
        // A count of 0 or less still means one enemy. The list's order decides who is taken when
        // more stand near.
        const int wanted = count < 1 ? 1 : count;
        for (const EnemyInfo* e : enemies->GetVecEnemy()) {
            if (!BattleSkillType::IsOnField(e) || !BattleSkillType::Matches(e, qualities, types)) continue;
            // Keeps the cell and its eight neighbours: around row 2, column 3 that is rows 1 to 3
            // and columns 2 to 4.
            if (std::abs(static_cast<int>(e->GetRow()) - row) > 1 ||
                std::abs(static_cast<int>(e->GetColumn()) - column) > 1)
                continue;
            set.insert(e->GetSerial());
            if (static_cast<int>(set.size()) >= wanted) break;
        }
    } else if (mode == kTargetRandom) {
        // Unlike the mode above, the count is passed on as it is, without a minimum of one.
        BattleSkillType::SetTargetEnemys(set, qualities, types, count, enemies->GetVecEnemy());
    }
}

EnemyManager* BattleSkillManager::GetEnemyManager() const {
    return m_pBattleUIManager ? m_pBattleUIManager->GetEnemyManager() : nullptr;
}

// Null also when there is no HUD or enemy manager, so callers need just one test.
EnemyInfo* BattleSkillManager::FindEnemy(uint32_t serial) const {
    EnemyManager* enemies = GetEnemyManager();
    return enemies ? enemies->FindEnemy(serial) : nullptr;
}

/*
 * Opens a stage without waves, fills enemy, skill, status and general tables from CSV text, and
 * gives tests a skill runner that they drive by hand. Rows go through Load into the fixture's
 * tables, Runner builds a BattleSkillManager over those tables, Launch starts a skill on it, and
 * Frames steps the battle and the runner in turn. Grid and Runner reach into the running battle,
 * so both need the stage that SetUp has opened. The fixture owns the runner: a new one replaces
 * the last, which leaves pointers to the old one and its skills dangling.
 */
#include "SkillFixture.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"

namespace battletest {

const char* const SkillTest::kSkillTitle =
    "ID,TargetQuality,TargetType,TargetLevel,Count,AttCount,Value,SpecialMultiple,EffectCriRate,RectType,"
    "RectRate,Type,AnimationResource,AnimationTime,StatusIndex,StatusRate,StatusTime,ActType,StatusTarget,"
    "FullScrAniRes\n";
const char* const SkillTest::kStatusTitle =
    "ID,ActType,ActCondition,Interval,ActRate,Type,Value,AnimationDur,StatusIndex,StatusRate,StatusTime,"
    "FullScrAniRes\n";

namespace {
// Enemies that stand in place and never strike within a test: A of quality 1, B of quality 2 (both of
// EnemyType 0), and L, a large one (EnemyType 4) for blocks.
const char kEnemyRows[] =
    "ID,NameID,TextID,Type,Level,Quality,EnemyType,EnemyAttr,HP,ATT,DEF,Health,AttTick,RefreshTick,ModelID\n"
    "A,EnemyName_1,EnemyText_1,0,1,1,0,0,1000,10,,0,6000000,1000,M1\n"
    "B,EnemyName_1,EnemyText_1,0,1,2,0,0,1000,10,,0,6000000,1000,M1\n"
    "L,EnemyName_3,EnemyText_3,0,1,1,4,0,1000,10,,0,6000000,1000,M1\n";

// Encrypts a copy of the CSV, the form in which the table is given its text here. A failed
// ASSERT_TRUE leaves just this function, so the caller still runs on.
template <class Table>
void Load(Table& table, const char* file, const std::string& csv) {
    std::string text = csv;
    QvoFileUtil::Encryption(text);
    ASSERT_TRUE(table.Load(file, &text)) << file;
}
}  // namespace

void SkillTest::SetUp() {
    BattleTest::SetUp();
    // The static adds the stage row once per process, while SetUp runs for every test.
    static const bool added = BattleHarness::AddStageRows(
        std::string(kStage) + ",BattleMap1,BattleMusic,1;1000,1;1,7|7|5,,,0,1,0,2,0\n");
    ASSERT_TRUE(added);
    ASSERT_TRUE(H().AddStageWaves(kStage, std::string(kStage) + ".csv: no waves\n\n\n\n"));
    ASSERT_NE(H().Open(kStage), nullptr);
    Load(m_enemies, "Enemy.csv", kEnemyRows);
    E()->SetEnemyTable(&m_enemies);
    Load(m_skills, "Skill.csv", kSkillTitle);
    Load(m_statuses, "Status.csv", kStatusTitle);
    Load(m_generals, "General.csv",
         "ID,SmallHead,BodyID,FaceID,FaceName,SkillID,Power,MainGeneralSkillID,FaceTime\n");
}

void SkillTest::TearDown() {
    // Before the battle: the runner's statuses hold entries of the player side's lists.
    delete m_pRunner;
    m_pRunner = nullptr;
    BattleTest::TearDown();
}

EnemyManager* SkillTest::E() const {
    return BattleManager::s_pBattleManager->GetStageManager()->GetEnemyManager();
}

PlayerInfo* SkillTest::P() const {
    return BattleManager::s_pPlayerInfo;
}

void SkillTest::Grid(const std::vector<std::string>& rows) {
    std::string text = std::string(kStage) + ".csv\n";
    // The first row follows "tag,", the others a bare comma, and missing rows stay blank.
    // Grid({",,,1;A"}) gives "tag,,,,1;A" and three lines of ",", so A stands at row 0, column 3.
    for (size_t r = 0; r < 4; ++r) text += (r == 0 ? "tag," : ",") + (r < rows.size() ? rows[r] : "") + "\n";
    ASSERT_TRUE(E()->InitEnemyMatrixText(std::string(kStage) + ".csv", text));
    E()->InitEnemys();
    ASSERT_TRUE(H().StepUntil(
        [this] {
            // An empty list would pass the loop below at once, before the first enemy exists, so
            // it counts as not ready.
            if (E()->GetVecEnemy().empty() || E()->GetCreationRow() != -1) return false;
            for (EnemyInfo* e : E()->GetVecEnemy())
                if (!e->IsOnField()) return false;
            return true;
        },
        600));
}

EnemyInfo* SkillTest::At(int row, int column) const {
    for (EnemyInfo* e : E()->GetVecEnemy())
        if (static_cast<int>(e->GetRow()) == row && static_cast<int>(e->GetColumn()) == column) return e;
    return nullptr;
}

void SkillTest::AddSkills(const std::string& rows) {
    Load(m_skills, "Skill.csv", kSkillTitle + rows);
}

void SkillTest::AddStatuses(const std::string& rows) {
    Load(m_statuses, "Status.csv", kStatusTitle + rows);
}

BattleSkillManager* SkillTest::Runner(const std::string& skillId, int level) {
    // Deleting first lets the old statuses take their entries out of the player lists before a new
    // skill adds any.
    delete m_pRunner;
    m_pRunner = new BattleSkillManager();
    BattleManager* battle = BattleManager::s_pBattleManager;
    m_pRunner->Init(skillId, level, &m_skills, &m_statuses, battle->GetBattleUIManager(),
                    E()->GetEffectLayer(), &CGameTable::s_gameTable.m_Animation);
    return m_pRunner;
}

bool SkillTest::Launch(const std::string& skillId, int level) {
    return Runner(skillId, level)->CreateSkill(engine::Point(320, 300), 100);
}

void SkillTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        H().Step(1);
        if (m_pRunner) m_pRunner->Run();
    }
}

void SkillTest::RunOnly(int n) {
    for (int i = 0; i < n && m_pRunner; ++i) m_pRunner->Run();
}

bool SkillTest::UntilIdle(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before stepping, so an idle runner costs no frame; the check after the loop
        // covers the last frame.
        if (!m_pRunner || m_pRunner->GetVecSkill().empty()) return true;
        Frames(1);
    }
    return !m_pRunner || m_pRunner->GetVecSkill().empty();
}

void SkillTest::PlayerHp(float hp, float maxHp) {
    // For 500 of 1000 this adds 1000 to the maximum, then appends 500 - 1000 = -500 to the HP.
    P()->AppendInitMaxHP(maxHp);
    P()->AppendHP(hp - maxHp);
}

}  // namespace battletest

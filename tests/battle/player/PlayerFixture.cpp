/*
 * Puts a battle with harmless enemies and a bare player side in place for each test. The set-up
 * loads the enemy rows and empties the player side, after which a test fills the field, adds
 * statuses or passives, lets a hit or heal happen and reads HP and sounds back. The helpers work
 * on the one player object behind BattleManager::s_pPlayerInfo, so a test that runs several cases
 * has to reset it between them.
 */
#include "PlayerFixture.h"

#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/board/BoardTest.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/player/PlayerInfo.h"
#include "engine/AudioEngine.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMainGeneralSkillTable.h"

namespace battletest {

const char* const PlayerTest::kEnemyRows =
    "ID,NameID,TextID,Type,Level,Quality,EnemyType,EnemyAttr,HP,ATT,DEF,Health,AttTick,RefreshTick,ModelID\n"
    "PDummy,EnemyName_1,EnemyText_1,0,1,1,0,0,1000,100,0|0|0|0|0|0|0,0,600000,1000,MStill\n"
    "PGuard,EnemyName_1,EnemyText_1,0,1,1,0,3,1000,100,0|0|0|0|0|0|0,0,600000,1000,MStill\n"
    "PPass,EnemyName_1,EnemyText_1,0,1,1,0,1,1000,100,0|0|0|0|0|0|0,0,600000,1000,MStill\n"
    "PArmour,EnemyName_1,EnemyText_1,0,1,1,0,0,1000,100,100|100|100|100|100|100|100,0,600000,1000,MStill\n"
    "PFrail,EnemyName_1,EnemyText_1,0,1,1,0,0,10,100,0|0|0|0|0|0|0,0,600000,1000,MStill\n";

void PlayerTest::SetUp() {
    EnemyTest::SetUp();
    Rows(kEnemyRows, StillModel());
    engine::AudioEngine::getInstance().reset();
    ResetPlayer();
}

void PlayerTest::TearDown() {
    // A test may have left scripted draws behind; seeding keeps them from deciding chances in the
    // next one.
    boardtest::SeedDraws(1);
    EnemyTest::TearDown();
}

std::string PlayerTest::StillModel() {
    return std::string(kModelTitle) +
           "MStill,Infantry,Goblin,EnemyGoblin_idle,EnemyGoblin_gone,EnemyAttWarning,EnemyGoblin_att,1,,,"
           "EnemyHitClaw,,100,1" +
           std::string(24, ',') + "\n";
}

PlayerInfo* PlayerTest::P() const {
    return BattleManager::s_pPlayerInfo;
}

void PlayerTest::Place(const std::vector<std::string>& rows) {
    // Place({"PDummy"}) makes "tag,PDummy" followed by three lines of a lone comma: the body has
    // four lines however few rows come in, and rows past the fourth are dropped.
    std::string body = "tag";
    for (size_t r = 0; r < 4; ++r) body += (r < rows.size() ? "," + rows[r] : std::string(",")) + "\n";
    Waves(body);
    ASSERT_TRUE(UntilOnField());
}

EnemyInfo* PlayerTest::At(int row, int column) const {
    for (EnemyInfo* e : E()->GetVecEnemy())
        if (static_cast<int>(e->GetRow()) == row && static_cast<int>(e->GetColumn()) == column) return e;
    return nullptr;
}

void PlayerTest::ResetPlayer(float hp) {
    PlayerInfo* p = P();
    for (int n = 1; n <= PlayerStateInfo::kLists; ++n) {
        // A list number belongs to one kind, and the getter of the other kind gives null for it,
        // hence both checks.
        if (PlayerStateInfo::List1* l = p->GetStateInfo().GetList1(n)) {
            for (PlayerSkillState* e : *l) delete e;
            l->clear();
        }
        if (PlayerStateInfo::List2* l = p->GetStateInfo().GetList2(n)) {
            for (PlayerSkillState2* e : *l) delete e;
            l->clear();
        }
    }
    p->GetMainSkillManager().Clear();
    p->SetInvincible(-1);
    // The HP is set last, when no maximum-HP status or passive of the previous case is left.
    p->AppendInitMaxHP(hp);
}

PlayerSkillState* PlayerTest::Status1(int list, int rate, float value) {
    auto* e = new PlayerSkillState();
    e->m_nRate = rate;
    e->m_fValue = value;
    P()->GetStateInfo().GetList1(list)->push_back(e);
    return e;
}

PlayerSkillState2* PlayerTest::Status2(int list, float value) {
    auto* e = new PlayerSkillState2();
    e->m_fValue = value;
    P()->GetStateInfo().GetList2(list)->push_back(e);
    return e;
}

void PlayerTest::Passive(const std::string& id, const std::string& value, const std::string& param) {
    CMainGeneralSkillTable row;
    row.m_strID = id;
    row.m_strValue = value;
    row.m_strParam = param;
    row.m_strPassivitySkillIndex = "PassivitySkillText_1";
    P()->GetMainSkillManager().CreateMainSkills(id, row, &CGameTable::s_gameTable.m_Animation);
}

int PlayerTest::Played(const std::string& sound) {
    int n = 0;
    // Matches by prefix, so "voc002" also counts a file name that goes on with an ending.
    for (const auto& e : engine::AudioEngine::getInstance().events())
        if (e.action == "playEffect" && e.file.compare(0, sound.size(), sound) == 0) ++n;
    return n;
}

}  // namespace battletest

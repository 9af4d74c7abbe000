/*
 * Puts a test's own enemies and waves into a stage that is really running. SetUp opens the stage,
 * Rows replaces the enemy tables and Waves the wave matrix, and the two waiting helpers step the
 * battle until its enemies have arrived or are gone. All of them reach the enemy manager through
 * the global battle, so a battle must be open.
 */
#include "EnemyFixture.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "foundation/QvoFileUtil.h"

namespace battletest {

const char* const EnemyTest::kModelTitle =
    "ID,ArmsID,ModelID,IdleID,GoneID,AttPrepareEffectID,AttID,AttEffectType,AttEffectID,AttSoundID,"
    "AttHitEffectID,AttHitSoundID,AttRate,AttCombo,Ski1ID,Ski1EffectType,Ski1EffectID,Ski1SoundID,"
    "Ski1HitEffectID,Ski1HitSoundID,Ski1Rate,Ski1Combo,Ski2ID,Ski2EffectType,Ski2EffectID,Ski2SoundID,"
    "Ski2HitEffectID,Ski2HitSoundID,Ski2Rate,Ski2Combo,Ski3ID,Ski3EffectType,Ski3EffectID,Ski3SoundID,"
    "Ski3HitEffectID,Ski3HitSoundID,Ski3Rate,Ski3Combo\n";

void EnemyTest::SetUp() {
    BattleTest::SetUp();
    ASSERT_NE(H().Open(kStage), nullptr);
}

EnemyManager* EnemyTest::E() const {
    return BattleManager::s_pBattleManager->GetStageManager()->GetEnemyManager();
}

void EnemyTest::Waves(const std::string& body) {
    // The key is also the text's first line. If the text is refused, no enemies are created.
    ASSERT_TRUE(E()->InitEnemyMatrixText(kKey, std::string(kKey) + "\n" + body));
    E()->InitEnemys();
}

void EnemyTest::Rows(const std::string& enemyCsv, const std::string& modelCsv) {
    std::string enemies = enemyCsv, models = modelCsv;
    // Encrypts copies in place, because Load is given the encrypted form.
    QvoFileUtil::Encryption(enemies);
    QvoFileUtil::Encryption(models);
    ASSERT_TRUE(m_enemies.Load("Enemy.csv", &enemies));
    ASSERT_TRUE(m_models.Load("EnemyModel.csv", &models));
    // The manager gets pointers to the fixture's members, not to locals.
    E()->SetEnemyTable(&m_enemies);
    E()->SetEnemyModelTable(&m_models);
}

EnemyInfo* EnemyTest::First() const {
    return E()->GetVecEnemy().empty() ? nullptr : E()->GetVecEnemy().front();
}

bool EnemyTest::UntilOnField(int maxFrames) {
    return StepUntil(
        [this] {
            // An empty list would pass the loop below, and a creation row other than -1 means more
            // are coming.
            if (E()->GetVecEnemy().empty() || E()->GetCreationRow() != -1) return false;
            for (EnemyInfo* enemy : E()->GetVecEnemy())
                if (!enemy->IsOnField()) return false;
            return true;
        },
        maxFrames);
}

bool EnemyTest::Clear(int maxFrames) {
    return StepUntil(
        [this] {
            // Repeated each frame, so enemies created later die as well.
            for (EnemyInfo* enemy : E()->GetVecEnemy()) enemy->SetHP(0);
            return E()->GetVecEnemy().empty() && E()->GetRefreshList().empty();
        },
        maxFrames);
}

}  // namespace battletest

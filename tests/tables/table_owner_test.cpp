/*
 * Loads a CGameTable from the built sample data, or from a temporary copy that a test has damaged
 * or redirected, and checks the rows, the failure log and the text lookup. Tests that change files
 * call UseDataCopy first, so that later loads read from m_data, and then write or delete files
 * there before loading. LoadFile goes through the tables in a fixed order and gives up at the
 * first one that fails. Rows are fetched by their ID as text, even where the ID is a number. The
 * resource directory belongs to ResourceManager rather than to the fixture, so it has to be
 * cleared after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TableFixture.h"
#include "engine/FileUtils.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/ResourceManager.h"
#include "support/TestEnv.h"

namespace {
class TableOwnerTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_tables = std::make_unique<CGameTable>();
    }
    void TearDown() override {
        // LoadResourceTable fills state that outlives the fixture, so without this a redirected
        // file name would carry over into the next test's load.
        ResourceManager::ClearResourceTable();
        EngineTest::TearDown();
    }
    // A copy of the built data that a test may break, as the only resource root.
    void UseDataCopy() {
        // The trailing "/." copies the contents of the resource directory rather than the
        // directory itself, so GameArea.csv lands directly under m_data. File names are appended
        // to path() without a separator, so path() must end with one.
        ASSERT_EQ(std::system(("cp -r " + std::string(GAME_TEST_RESOURCES) + "/. " + m_data.path()).c_str()),
                  0);
        engine::FileUtils::getInstance().setResourceRoots({m_data.path()});
    }
    void WriteScrambled(const std::string& name, std::string plain) {
        // Encryption works in place, which is why the text is taken by value: the scrambled bytes
        // replace this copy and the caller's string is untouched.
        QvoFileUtil::Encryption(plain);
        ASSERT_TRUE(testenv::WriteFile(m_data.path() + name, plain));
    }

    std::unique_ptr<CGameTable> m_tables;
    testenv::TempDir m_data;
};
}  // namespace

TEST_F(TableOwnerTest, SampleDataLoadsIntoEveryTable) {
    CGameTable& t = *m_tables;
    // The local language table has its own load call, and the FindLanguage checks below need it as
    // well as LoadFile.
    ASSERT_TRUE(t.LoadLanguageLocalTable());
    ASSERT_TRUE(t.LoadFile());

    const CGameAreaTable* area = FindRow<CGameAreaTable>(t.m_GameArea, "1");
    ASSERT_NE(area, nullptr);
    // The size is asserted before element 0 is read, so an empty server list ends the test instead
    // of reading past the vector.
    ASSERT_EQ(area->m_vecServer.size(), 1u);
    EXPECT_EQ(area->m_vecServer[0].m_strHost, "127.0.0.1");
    // m_strName holds a language key, not display text; FindLanguage turns it into the words
    // shown.
    EXPECT_EQ(t.FindLanguage(area->m_strName), "Local Realm");

    EXPECT_EQ(FindRow<CNewBattleGuide>(t.m_NewBattleGuide, "2")->m_nPanel, 2);
    EXPECT_EQ(t.m_GameParameter.GetAutoBattleInterval(), 800);
    const CMapLevelTable* stage1 = FindRow<CMapLevelTable>(t.m_MenuMapLevel, "StageSmall1");
    ASSERT_NE(stage1, nullptr);
    EXPECT_EQ(stage1->m_resResources.m_strFrame, "MapSmall1.png");
    // A list cell arrives as a vector of numbers in cell order, so both the values and their order
    // are compared.
    EXPECT_EQ(stage1->m_vecSoldierType, (std::vector<int>{0, 1}));

    const CGeneralInfoTable* general = FindRow<CGeneralInfoTable>(t.m_GeneralInfo, "10002");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->m_byMaxLev, 60);
    EXPECT_EQ(general->m_vecSmeltMedicine, (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_EQ(general->m_sexInfo.m_resHead.m_strFrame, "Head10002.png");
    EXPECT_FLOAT_EQ(general->m_sexInfo.m_fHpUp, 35.5f);
    EXPECT_EQ(general->m_strInitiativeSkillExplain2, "InitiativeSkillNote_2");
    EXPECT_FLOAT_EQ(FindRow<CSoldierInfoTable>(t.m_SoldierInfo, "Cavalry0_2")->m_fAttackBase, 30.0f);
    const CTroopInfoTable* troop = FindRow<CTroopInfoTable>(t.m_TroopInfo, "7");
    ASSERT_NE(troop, nullptr);
    EXPECT_EQ(troop->m_vecSoldierIndex.front(), "Infantry1_1");
    // The row counts here and for the upgrade levels belong to the sample data, so adding or
    // removing a row there means changing the number here.
    EXPECT_EQ(t.m_TroopInfo.GetStrData().size(), 17u);

    // These five tables share one row type, so a plain non-empty check covers them, and the file
    // name in the message tells which one failed.
    for (const CMenuTable* menu :
         {&t.m_MenuLottery, &t.m_MenuFriend, &t.m_MenuOther, &t.m_MenuDuel, &t.m_MenuSynthesis})
        EXPECT_FALSE(menu->GetStrData().empty()) << menu->GetFileName();
    EXPECT_EQ(FindRow<CMenuTable>(t.m_MenuOther, "1")->m_strChangeMenuId, "SETING");
    // This field keeps both parts in one string with the bar, unlike the m_res fields, where the
    // frame name is a member of its own.
    EXPECT_EQ(FindRow<CMenuJadeTable>(t.m_MenuJade, "2")->m_strItemIconRes, "ShopUI|Jade2.png");
    EXPECT_EQ(t.m_UpgradeLevel.GetStrData().size(), 60u);
    EXPECT_EQ(FindRow<CUpgradeLevelTable>(t.m_UpgradeLevel, "60")->m_nLevel, 60);
    EXPECT_EQ(FindRow<CRmbStoreTable>(t.m_MenuRmbStore, "3")->m_resPaperRebateIcon.m_strFrame, "Rebate3.png");
    EXPECT_EQ(FindRow<CMoneyStoreTable>(t.m_MenuMoneyStore, "3")->m_nType, 2);
    EXPECT_EQ(FindRow<CPlayerGuideTable>(t.m_PlayerGuide, "3")->m_nUserLev, 10);
    EXPECT_EQ(FindRow<CEvolveInfoTable>(t.m_EvolveInfo, "10001")->m_vecMaterial.size(), 2u);
    EXPECT_TRUE(FindRow<CNewPlayerGuideTable>(t.m_NewUserGuide, "0101")->m_resPanelHead.IsEmpty());
    EXPECT_EQ(FindRow<CLevUnLockTabel>(t.m_MainUnlockInfo, "2")->m_strDetails, "MenuButtonBack;ButtonDuel");
    EXPECT_EQ(FindRow<CFragmentInfoTable>(t.m_FragmentInfo, "10001")->m_nGeneralID, 10001);
    EXPECT_EQ(FindRow<CPublicItemTable>(t.m_RewardItem, "2")->m_resIconRes.m_strFrame, "Jade.png");
    EXPECT_EQ(FindRow<CAudioTable>(t.m_Audio, "BattleRebirth")->m_strSoundFile, "sfx_rebirth");
    EXPECT_EQ(FindRow<CAnimationTable>(t.m_Animation, "BattleBossCome")->m_strAnimation, "4");
    EXPECT_EQ(FindRow<CSoidierTable>(t.m_Soldier, "Archer1")->m_strAttackID, "Archer1_Attack");

    const CStageTable* tutorial = FindRow<CStageTable>(t.m_Stage, "s20001-1");  // a file with CRLF and notes
    ASSERT_NE(tutorial, nullptr);
    // The bar-separated list is still one string at this point; the table does not split it into
    // numbers.
    EXPECT_EQ(tutorial->m_strStageArray, "6|6|5");
    EXPECT_EQ(tutorial->m_nStageGuide, 1);
    EXPECT_EQ(tutorial->m_nAutoAttackSpeed, 0);  // no auto-play: the tutorial is played by hand
    EXPECT_EQ(FindRow<CEnemyTable>(t.m_Enemy, "E1001")->m_vecDEF, (std::vector<int>{5, 8, 0}));
    const CEnemyModelTable* model = FindRow<CEnemyModelTable>(t.m_EnemyModel, "M2");
    EXPECT_EQ(model->m_attInfo[1].m_nCombo, 2);
    EXPECT_EQ(model->m_attInfo[3].m_strID, "");
    EXPECT_EQ(FindRow<CGeneralTable>(t.m_General, "10001")->m_nFaceTime, 90);
    EXPECT_EQ(FindRow<CSkillTable>(t.m_Skill, "Skill2")->m_strStatusIndex, "Status1");
    // Status and skill values stay text after loading, so the comparison is with the exact
    // characters and not with a float.
    EXPECT_EQ(FindRow<CSkillStatusTable>(t.m_Status, "Status1")->m_strValue, "-0.05");
    EXPECT_EQ(FindRow<CMainGeneralSkillTable>(t.m_MainGeneralSkill, "3001")->m_strPassivitySkillIndex,
              "PassivitySkillText_3");
    EXPECT_EQ(FindRow<CGeneralSkillExplain>(t.m_GeneralSkillExplain, "Skill1")->m_strBase, "200");
    EXPECT_EQ(t.m_FirstName.m_nCount, 5);
    EXPECT_EQ(t.m_SecondName.m_nCount, 4);
    EXPECT_EQ(FindRow<CTaskTable>(t.m_MissionTable, "2")->m_nCount, 1);
    EXPECT_EQ(FindRow<CTreasureTable>(t.m_TreasureTable, "3")->m_nKeysNum, 3);
    EXPECT_EQ(t.FindLanguage("BreakingNewsWord_01"), "Welcome to the realm!");
}

TEST_F(TableOwnerTest, AFailingTableStopsTheLoadAndNamesItself) {
    UseDataCopy();
    // The quote opened before broken is not closed by the end of the file, which makes this table
    // fail to parse while its title row is still good.
    WriteScrambled("MenuOther.csv", "ID,ChangeMenuId\n1,\"broken\n");
    testenv::LogCapture log;
    EXPECT_FALSE(m_tables->LoadFile());
    EXPECT_TRUE(log.contains("Load MenuOther.csv is failed!"));
    EXPECT_FALSE(m_tables->m_MenuFriend.GetStrData().empty());  // before it in the order
    // These tables come later in the load order. Their being empty shows that LoadFile stopped at
    // the failure instead of skipping the bad table and going on.
    const CResTable* after[] = {&m_tables->m_MenuDuel, &m_tables->m_MenuSynthesis, &m_tables->m_Stage,
                                &m_tables->m_TreasureTable, &m_tables->m_SecondName};
    for (const CResTable* table : after) EXPECT_TRUE(table->GetStrData().empty());
}

TEST_F(TableOwnerTest, MissingFilesFailForWantOfATitleRow) {
    UseDataCopy();
    // Asserting that the removal worked also proves that the file was in the copy, so the failures
    // below come from its absence.
    ASSERT_EQ(std::remove((m_data.path() + "LanguageLocal.csv").c_str()), 0);
    ASSERT_EQ(std::remove((m_data.path() + "GameArea.csv").c_str()), 0);
    testenv::LogCapture log;
    EXPECT_FALSE(m_tables->LoadLanguageLocalTable());
    EXPECT_TRUE(log.contains("Load LanguageLocal.csv is failed!"));
    // An absent file is reported with the same message as a malformed one. GameArea.csv is named
    // here, so this failure is separate from that of the language table above.
    EXPECT_FALSE(m_tables->LoadFile());
    EXPECT_TRUE(log.contains("Load GameArea.csv is failed!"));
}

TEST_F(TableOwnerTest, LanguageLookupPrefersTheLocalTableThenFallsBackToTheKey) {
    // The local table has two text columns with different values, so getting "local" for the key
    // both, rather than "x", shows that the ZH column is the one read.
    ASSERT_TRUE(LoadPlain(m_tables->m_LanguageLocal, "ID,ZH,ENG\nboth,local,x\nblank,,x\n"));
    ASSERT_TRUE(LoadPlain(m_tables->m_Language, "ID,ZH\nboth,shared\nonly,shared only\nblank,filled\n"));
    struct Case {
        const char* key;
        const char* text;
    };
    // The key both is in the two tables and the local text wins; only falls through to the shared
    // table; neither is in no table and comes back as itself. For blank, the local row has an
    // empty ZH cell and still wins over "filled", so it is the presence of a row that decides, not
    // whether it has text.
    const Case cases[] = {
        {"both", "local"}, {"only", "shared only"}, {"neither", "neither"}, {"blank", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(m_tables->FindLanguage(c.key), c.text) << c.key;
}

TEST_F(TableOwnerTest, ADirectoryRowRedirectsATableToItsFullName) {
    UseDataCopy();
    // The Name column picks the table and FullName gives the file to read for it. This file must
    // be written before LoadResourceTable, which in turn must run before LoadFile, or the stage
    // table would load under its usual name.
    WriteScrambled("Table/ResourceDir.csv", "ID,Name,FullName\nStage,Stage,Table/StageAlt.csv\n");
    WriteScrambled("Table/StageAlt.csv", "ID,StageMap\nalt1,AltMap\n");
    ResourceManager::LoadResourceTable();
    // StageAlt.csv has just two columns and the load still succeeds, so a stage file may leave out
    // the other columns.
    ASSERT_TRUE(m_tables->LoadFile());
    EXPECT_EQ(m_tables->m_Stage.GetFileName(), "Table/StageAlt.csv");
    EXPECT_EQ(FindRow<CStageTable>(m_tables->m_Stage, "alt1")->m_strStageMap, "AltMap");
    // The redirect replaces the usual file rather than adding to it, so an ID that StageAlt.csv
    // lacks is not found.
    EXPECT_EQ(m_tables->m_Stage.Find("s10001-1"), nullptr);
    EXPECT_EQ(m_tables->m_Enemy.GetFileName(), "Enemy.csv");  // rows of other names change nothing
}

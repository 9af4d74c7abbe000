/*
 * Pins down how the table classes turn CSV cells into fields, with small tables written inside the
 * tests. LoadPlain scrambles the text and passes it to Load, so the rows take the same way as a
 * data file, and FindRow then gives the typed row to compare. The cases concentrate on the edges:
 * blank cells, a wrong number of pieces, missing rows, repeated keys and numbers out of range.
 * Where a bad row is also reported, a LogCapture is created before the load so that it sees the
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "foundation/tables/CArmsTable.h"
#include "foundation/tables/CEnemyModelTable.h"
#include "foundation/tables/CEnemyTable.h"
#include "foundation/tables/CEvolveInfoTable.h"
#include "foundation/tables/CGameAreaTable.h"
#include "foundation/tables/CGameParameterTable.h"
#include "foundation/tables/CGeneralInfoTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "foundation/tables/CNewPlayerGuideTable.h"
#include "foundation/tables/CSoldierInfoTable.h"
#include "foundation/tables/CTaskTable.h"
#include "foundation/tables/CTroopInfoTable.h"
#include "foundation/tables/CUpgradeLevelTable.h"
#include "foundation/tables/FirstNameTable.h"
#include "foundation/tables/SMenuResources.h"
#include "support/TestEnv.h"

namespace {
using Texts = std::vector<std::string>;
}

// A cell is cut at "|" first and at ";" only if that does not give two pieces. The first piece is
// the sheet, the second gets ".png", and a third is ignored. A single piece names no picture, so
// both fields stay empty.
TEST(TableCells, PictureCellRule) {
    struct Case {
        const char* cell;
        const char* sheet;
        const char* frame;
    };
    const Case cases[] = {
        {"MainUI|Star", "MainUI", "Star.png"},
        {"MainUI;Star", "MainUI", "Star.png"},
        {"a|b|c", "a", "b.png"},
        {"a;b|c", "a;b", "c.png"},  // the bar split wins when it gives two pieces
        {"Alone", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Adds the cell text to a failure message, since all the cases share the same two checks.
        SCOPED_TRACE(c.cell);
        SMenuResources res;
        res = std::string(c.cell);
        EXPECT_EQ(res.m_strPlist, c.sheet);
        EXPECT_EQ(res.m_strFrame, c.frame);
    }
}

// Numbers are read leniently: a blank piece counts as 0 and a value too large for the field stops
// at its limit, so such rows are kept.
TEST(BattleTables, EnemyDefenceListsAndModelAttacks) {
    CEnemyTable enemies;
    ASSERT_TRUE(LoadPlain(enemies, "ID,HP,DEF,ModelID\nA,10,,M\nB,20,5|8|,M\nC,99999999999,7,M\n"));
    // A blank DEF cell still gives one entry, 0, not an empty list.
    EXPECT_EQ(FindRow<CEnemyTable>(enemies, "A")->m_vecDEF, std::vector<int>{0});
    // "5|8|" has three pieces; the blank one after the last bar becomes the 0.
    EXPECT_EQ(FindRow<CEnemyTable>(enemies, "B")->m_vecDEF, (std::vector<int>{5, 8, 0}));
    EXPECT_EQ(FindRow<CEnemyTable>(enemies, "C")->m_nHP, INT32_MAX);

    CEnemyModelTable models;
    ASSERT_TRUE(LoadPlain(models,
                          "ID,AttID,AttRate,AttCombo,Ski3ID,Ski3Rate,Ski3Combo,Ski3SoundID\n"
                          "M,hit,7000,2,,,,\n"));
    const CEnemyModelTable* m = FindRow<CEnemyModelTable>(models, "M");
    ASSERT_NE(m, nullptr);
    // Slot 0 comes from the Att columns and slot 3 from the Ski3 columns. The header has no
    // columns for the slots between, and the table loads all the same.
    EXPECT_EQ(m->m_attInfo[0].m_strID, "hit");
    EXPECT_EQ(m->m_attInfo[0].m_nRate, 7000);
    EXPECT_EQ(m->m_attInfo[0].m_nCombo, 2);
    // Blank cells leave the slot in place with empty texts and zeros, so a reader can index it
    // without asking whether the attack exists.
    EXPECT_EQ(m->m_attInfo[3].m_strID, "");
    EXPECT_EQ(m->m_attInfo[3].m_nRate, 0);
    EXPECT_EQ(m->m_attInfo[3].m_strSoundID, "");
}

// A table with only its title row loads successfully; each getter then falls back to its own
// default, 0 for the level and 1000 for the interval. The second table shows that a row, when
// there is one, wins over the default.
TEST(BattleTables, GameParameterDefaultsWhenRowsAreMissing) {
    CGameParameterTable empty;
    ASSERT_TRUE(LoadPlain(empty, "ID,Parameter\n"));
    EXPECT_EQ(empty.GetAutoBattleLevel(), 0);
    EXPECT_EQ(empty.GetAutoBattleInterval(), 1000);
    CGameParameterTable set;
    ASSERT_TRUE(LoadPlain(set, "ID,Parameter\nAutoBattleLevel,7\nAutoBattleInterval,650\n"));
    EXPECT_EQ(set.GetAutoBattleLevel(), 7);
    EXPECT_EQ(set.GetAutoBattleInterval(), 650);
}

TEST(BattleTables, ArmsRowsMapEveryColumn) {
    // The header runs from Infantry0 to Magician4 and each cell holds its own column number plus a
    // half, so a value stored under the wrong number shows at once: Magician4 must read 4.5.
    std::string header = "ID", row = "X";
    for (const char* arm : {"Infantry", "Archer", "Cavalry", "Magician"})
        for (int n = 0; n < 5; ++n) {
            header += std::string(",") + arm + std::to_string(n);
            row += "," + std::to_string(n) + ".5";
        }
    CArmsTable arms;
    // The text has no line break after its last row, which must be read nevertheless.
    ASSERT_TRUE(LoadPlain(arms, header + "\n" + row));
    const CArmsTable* r = FindRow<CArmsTable>(arms, "X");
    ASSERT_NE(r, nullptr);
    // Four arms with five columns each make 20 entries, keyed by the column name; the ID column is
    // not among them.
    EXPECT_EQ(r->m_mapValue.size(), 20u);
    EXPECT_FLOAT_EQ(r->m_mapValue.at("Magician4"), 4.5f);
    EXPECT_FLOAT_EQ(r->m_mapValue.at("Archer0"), 0.5f);
}

// The checks differ in weight. OnChangeScene without exactly two pieces drops the row, while a bad
// Unlock cell only leaves the unlock fields empty and the row stays.
TEST(MenuTables, MapLevelRowChecks) {
    testenv::LogCapture log;
    CMapLevelTable levels;
    ASSERT_TRUE(LoadPlain(levels,
                          "ID,BattleType,OnChangeScene,Unlock,WinReward,Condition,SoldierType,StarReward\n"
                          "Three,StageSmall,a|b|c,StageSmall1|2,1|2,,,\n"
                          "NoUnlock,StageBig,Map|1;2,,100,c1|c2,0|3,\n"
                          "Quiet,StageSmall,Map|1,x,100|200|300,,,s1\n"
                          "Good,StageSmall,Map|1,StageSmall1|4,,,,\n",
                          "MenuMapLevel.csv"));
    // "a|b|c" has three pieces, so the row is missing from the table and the log names the file,
    // row and field. The file name in the message is the one given to LoadPlain.
    EXPECT_EQ(levels.Find("Three"), nullptr);
    EXPECT_TRUE(
        log.contains("LoadCsv Error: file[MenuMapLevel.csv] ID[Three] Field[OnChangeScene] size != 2"));

    const CMapLevelTable* noUnlock = FindRow<CMapLevelTable>(levels, "NoUnlock");
    ASSERT_NE(noUnlock, nullptr);
    EXPECT_EQ(noUnlock->m_strUnlock, "");
    EXPECT_EQ(noUnlock->m_nUnlock, 0);
    // This column is split at "|" alone: "Map|1;2" gives "Map" and "1;2", with the semicolon left
    // inside the second piece.
    EXPECT_EQ(noUnlock->m_vecOnChangeScene, (Texts{"Map", "1;2"}));
    EXPECT_EQ(noUnlock->m_strWinReward, "100");
    // "100" has no second piece, so the reward is known and its number text stays empty.
    EXPECT_EQ(noUnlock->m_strWinRewardNum, "");
    EXPECT_EQ(noUnlock->m_vecCondition, (Texts{"c1", "c2"}));
    EXPECT_EQ(noUnlock->m_vecSoldierType, (std::vector<int>{0, 3}));
    EXPECT_TRUE(noUnlock->m_vecStarReward.empty());
    EXPECT_TRUE(log.contains("ID[NoUnlock] Field[Unlock] size != 2"));

    const CMapLevelTable* quiet = FindRow<CMapLevelTable>(levels, "Quiet");  // not a first stage: no log line
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(log.contains("ID[Quiet]"));
    // "100|200|300" supplies its second piece as the number; the third does not spoil the row.
    EXPECT_EQ(quiet->m_strWinRewardNum, "200");
    // A blank cell gives an empty list here, unlike the enemy DEF column, where it gives one 0.
    EXPECT_TRUE(quiet->m_vecCondition.empty());
    EXPECT_TRUE(quiet->m_vecSoldierType.empty());
    EXPECT_EQ(quiet->m_vecStarReward, Texts{"s1"});

    const CMapLevelTable* good = FindRow<CMapLevelTable>(levels, "Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->m_strUnlock, "StageSmall1");
    EXPECT_EQ(good->m_nUnlock, 4);
}

// Shows two grains of checking: a troop row with lists of unequal length is lost as a whole, while
// a bad server entry costs only that entry.
TEST(MenuTables, RowsThatBreakTheirChecksAreDropped) {
    testenv::LogCapture log;
    CTroopInfoTable troops;
    ASSERT_TRUE(LoadPlain(troops, "ID,SoldierIndex,UnlockLv,FiveAdd\nBad,a|b,1,1\nOk,a|b,1|5,1.5\n"));
    // "a|b" names two soldiers but there is one unlock level, so the lists cannot be paired.
    EXPECT_EQ(troops.Find("Bad"), nullptr);
    EXPECT_TRUE(log.contains("Error SoldierIndex.size() != UnlockLv.size()"));
    const CTroopInfoTable* ok = FindRow<CTroopInfoTable>(troops, "Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->m_vecUnlockLv, (std::vector<int>{1, 5}));

    CGameAreaTable areas;
    ASSERT_TRUE(LoadPlain(areas, "ID,Name,IpList\n1,A,10.0.0.1;80|1;2;3|bad|10.0.0.2;81\n2,B,\n"));
    const CGameAreaTable* area = FindRow<CGameAreaTable>(areas, "1");
    ASSERT_NE(area, nullptr);
    // The cell has four entries split at "|", and an entry counts only as host;port. The ones with
    // three pieces and with one piece are skipped, so the last entry moves up to index 1.
    ASSERT_EQ(area->m_vecServer.size(), 2u);
    EXPECT_EQ(area->m_vecServer[0].m_strHost, "10.0.0.1");
    EXPECT_EQ(area->m_vecServer[1].m_strPort, "81");
    // A blank list leaves the area itself in the table, with no servers.
    EXPECT_TRUE(FindRow<CGameAreaTable>(areas, "2")->m_vecServer.empty());
}

TEST(MenuTables, ColumnForms) {
    std::string header = "ID,,UserHp";
    std::string row = "12,,900";
    // The columns are numbered from 1 and the arrays from 0: StarExp10 holds 10 and lands in index
    // 9, EatExp1 holds 101 and lands in index 0.
    for (int n = 1; n <= 10; ++n) header += ",StarExp" + std::to_string(n) + ",EatExp" + std::to_string(n);
    for (int n = 1; n <= 10; ++n) row += "," + std::to_string(n) + "," + std::to_string(100 + n);
    CUpgradeLevelTable levels;
    ASSERT_TRUE(LoadPlain(levels, header + "\n" + row));
    const CUpgradeLevelTable* lv = FindRow<CUpgradeLevelTable>(levels, "12");
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->m_nLevel, 12);  // the column without a name reads column 0
    EXPECT_EQ(lv->m_nUserHp, 900);
    EXPECT_EQ(lv->m_nStarExp[9], 10);
    EXPECT_EQ(lv->m_nEatExp[0], 101);

    CEvolveInfoTable evolve;
    ASSERT_TRUE(LoadPlain(evolve, "ID,Material1,Material2,Material3,Material4\nE,m1,,m3,\n"));
    // Blank material cells are left out instead of being kept as empty texts, so m3 from the third
    // column becomes the second entry.
    EXPECT_EQ(FindRow<CEvolveInfoTable>(evolve, "E")->m_vecMaterial, (Texts{"m1", "m3"}));

    CNewPlayerGuideTable guide;
    ASSERT_TRUE(LoadPlain(guide,
                          "ID,IsPenetrate,Panel,PanelHead,PanelName,PanelWord,PanelIcon\n"
                          "1,0,2,UI|Head,Name,UI|Word,UI|Icon\n2,1,3,UI|Head,Name,UI|Word,UI|Icon\n"));
    const CNewPlayerGuideTable* shown = FindRow<CNewPlayerGuideTable>(guide, "1");
    const CNewPlayerGuideTable* through = FindRow<CNewPlayerGuideTable>(guide, "2");
    EXPECT_EQ(shown->m_resPanelHead.m_strFrame, "Head.png");
    EXPECT_EQ(shown->m_strPanelName, "Name");
    // Both guide rows carry the same panel cells. With IsPenetrate set, the panel number is still
    // read, but the pictures and the name stay empty.
    EXPECT_TRUE(through->m_bIsPenetrate);
    EXPECT_EQ(through->m_nPanel, 3);
    EXPECT_TRUE(through->m_resPanelHead.IsEmpty());
    EXPECT_EQ(through->m_strPanelName, "");
    EXPECT_TRUE(through->m_resPanelIcon.IsEmpty());

    CTaskTable tasks;
    ASSERT_TRUE(LoadPlain(tasks, "ID,Count,RewardItem\n1,3,1;500\n"));
    EXPECT_EQ(FindRow<CTaskTable>(tasks, "1")->m_vecRewardItem, (Texts{"1", "500"}));

    FirstNameTable names;
    ASSERT_TRUE(LoadPlain(names, "ID,FirstName\n1,Ash\n2,Brook\n2,Again\n,None\n"));
    // Four data rows count as two: the second row with key 2 does not replace the first, and the
    // row without a key is not stored.
    EXPECT_EQ(names.m_nCount, 2);
    EXPECT_EQ(FindRow<FirstNameTable>(names, "2")->m_strFirstName, "Brook");
}

// The fraction is dropped first and the low eight bits are kept: 300.7 becomes 300 and then 300 -
// 256 = 44, and -1 wraps to 255. The huge value and NaN both come out as 0.
TEST(MenuTables, SoldierComboIsCutToAByte) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{3.9f, 3}, {255, 255}, {300.7f, 44}, {-1, 255}, {1e30f, 0}};
    for (const auto& c : cases) EXPECT_EQ(CSoldierInfoTable::CutToByte(c.in), c.out) << c.in;
    EXPECT_EQ(CSoldierInfoTable::CutToByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MenuTables, GeneralVariantReaders) {
    // The starting values are not zero, so the sums below also show whether a failed read clears
    // its outputs (0) or leaves them alone (10).
    int a = 5, b = 5;
    EXPECT_TRUE(CGeneralInfoTable::LoadGSIInt("3|4", a, b));
    EXPECT_EQ(a + b, 7);
    EXPECT_FALSE(CGeneralInfoTable::LoadGSIInt("3", a, b));
    EXPECT_EQ(a + b, 0);
    float fa = 1, fb = 1;
    EXPECT_FALSE(CGeneralInfoTable::LoadGSIFloat("1|2|3", fa, fb));
    EXPECT_EQ(fa + fb, 0);
    std::string sa = "keep", sb = "keep";
    // The text reader differs from the number readers: on failure it leaves the outputs as they
    // were.
    EXPECT_FALSE(CGeneralInfoTable::LoadGSIStr("x", sa, sb));
    EXPECT_EQ(sa, "keep");
    EXPECT_TRUE(CGeneralInfoTable::LoadGSIStr("x|y", sa, sb));
    EXPECT_EQ(sb, "y");
    SMenuResources ra, rb;
    // An empty cell is accepted as two empty pictures, but a cell with text needs the bar between
    // its two variants, so "UI;A" fails.
    EXPECT_TRUE(CGeneralInfoTable::LoadGSIRes("", ra, rb));
    EXPECT_TRUE(ra.IsEmpty());
    EXPECT_FALSE(CGeneralInfoTable::LoadGSIRes("UI;A", ra, rb));

    STableGeneralSexInfo first, second;
    // "|" separates the two variants and ";" the items of one variant. The first gets hp with 1
    // and 0.5 and atk with 2 and 0.25. A count mismatch inside a variant empties only that
    // variant's list and the call still succeeds.
    EXPECT_TRUE(CGeneralInfoTable::LoadGSISI("hp;atk|def", "1;2|3", "0.5;0.25|x;y", first, second));
    ASSERT_EQ(first.m_vecSpecialization.size(), 2u);
    EXPECT_EQ(first.m_vecSpecialization[1].m_strName, "atk");
    EXPECT_FLOAT_EQ(first.m_vecSpecialization[1].m_fUp, 0.25f);
    EXPECT_TRUE(second.m_vecSpecialization.empty());  // one name, two per-level values
    // The names have no second variant here, which makes the whole read fail.
    EXPECT_FALSE(CGeneralInfoTable::LoadGSISI("a", "1|2", "1|2", first, second));

    STableGeneralSexInfo look;
    look.Default();
    EXPECT_EQ(look.m_resHead.m_strFrame, "DefaultHead.png");
    EXPECT_EQ(look.m_resImage.m_strPlist, "MainUI");
}

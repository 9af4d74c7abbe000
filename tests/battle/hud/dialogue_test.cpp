// Stage dialogues in a running battle: the start dialogue once the first wave stands, panel after panel by
// taps while the battle stands still, an enemy's dialogue at its HP share before a killing hit's death, and
// dialogues whose rows are missing.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleDialogueBase.h"
#include "battle/hud/BattleDialogueEnemy.h"
#include "battle/hud/BattleDialogueManager.h"
#include "battle/hud/CCBattleDialogue.h"
#include "foundation/tables/CGameTable.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/CCTransform.h"

namespace battletest {
namespace {

constexpr char kWaves[] =
    ".csv,one goblin\n"
    "wave 1,tag,,,1;E1001,,,,\n"
    "row 1,,,,,,,,\n"
    "row 2,,,,,,,,\n"
    "row 3,,,,,,,,\n";

class DialogueTest : public BattleTest {
protected:
    // A one-goblin stage with the dialogue text.
    BattleManager* Open(const std::string& id, const std::string& dialogue) {
        BattleHarness::AddStageRows(id + ",BattleMap1,BattleMusic,0,1;1|3;90,6|6|5,," + dialogue +
                                    ",0,1,0,2,0\n");
        if (!H().AddStageWaves(id, id + kWaves)) return nullptr;
        if (!H().Open(id)) return nullptr;
        return H().Manager();
    }
    BattleDialogueManager* D() { return H().Manager()->GetBattleDialogueManager(); }
    BattleDialogueBase* Running() { return D()->GetRunning(); }
    EnemyInfo* Goblin() {
        auto& enemies = H().Manager()->GetStageManager()->GetEnemyManager()->GetVecEnemy();
        return enemies.empty() ? nullptr : enemies.front();
    }
    bool WaitShown() {
        return H().StepUntil(
            [this] { return Running() && Running()->GetState() == BattleDialogueBase::kStateShown; }, 1200);
    }
    void Tap(float x, float y) {
        H().Touch(0, x, y);
        H().Touch(2, x, y);
    }
    void TapPanel() {
        const CCBattleDialogue* panel = Running()->GetShown();
        Tap(panel->GetRenderPositionX(), panel->GetRenderPositionY());
    }
    static std::string Text(const char* key) { return CGameTable::s_gameTable.FindLanguage(key); }
};

TEST_F(DialogueTest, TheStartDialogueWaitsForTheFirstWaveAndHoldsTheBattleUntilItsLastPanelIsTapped) {
    BattleManager* m = Open("dlg-start", "start;1;2|start;3");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(D()->GetMapDia().size(), 1u);  // only the first start group counts
    EXPECT_TRUE(D()->IsStartDialogue());
    ASSERT_TRUE(H().StepUntil([this] { return Goblin() != nullptr; }, 600));
    EXPECT_EQ(Running()->GetState(), BattleDialogueBase::kStateWaiting);  // the goblin is still entering

    ASSERT_TRUE(WaitShown());
    EXPECT_NE(Goblin()->GetEntered(), 0);
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseHud);
    EXPECT_TRUE(BattleManager::s_mapLayer.begin()->second->IsPaused());
    EXPECT_EQ(Running()->GetShown()->GetTextLabel()->GetString(), Text("BattleGuide_1"));
    EXPECT_TRUE(Running()->GetShown()->IsShowAll());

    // The battle stands still: no battle time, the goblin neither moves nor attacks.
    const float time = m->GetBattleCheck()->m_fBattleTime;
    const int16_t goblinState = Goblin()->GetState();
    H().Step(300);
    EXPECT_EQ(m->GetBattleCheck()->m_fBattleTime, time);
    EXPECT_EQ(Goblin()->GetState(), goblinState);

    // A touch beside the panel lands on the backdrop: nothing under it is reached, nothing changes.
    ASSERT_NE(Running()->GetBackdrop(), nullptr);
    TouchProbe under(BattleManager::create(8300, nullptr), 20, BattleHarness::kWinH - 20);
    Tap(20, BattleHarness::kWinH - 20);
    H().Step();
    EXPECT_EQ(under.log, "");
    EXPECT_EQ(Running()->GetState(), BattleDialogueBase::kStateShown);
    EXPECT_EQ(Running()->GetShown()->GetTextLabel()->GetString(), Text("BattleGuide_1"));

    TapPanel();
    H().Step();
    EXPECT_EQ(Running()->GetShown()->GetTextLabel()->GetString(), Text("BattleGuide_2"));
    TapPanel();
    H().Step();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(D()->IsStartDialogue());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
    EXPECT_FALSE(BattleManager::s_mapLayer.begin()->second->IsPaused());
    Tap(20, BattleHarness::kWinH - 20);
    EXPECT_EQ(under.log, "be");  // the backdrop went with the dialogue
    H().Step();
    EXPECT_GT(m->GetBattleCheck()->m_fBattleTime, time);
}

TEST_F(DialogueTest, AnEnemyDialogueShowsOnceAtItsShareAndBeforeAKillingHitsDeath) {
    // Two groups of the same enemy and share: only the first counts. The other enemy id is a longer one
    // that begins with the goblin's.
    ASSERT_NE(Open("dlg-enemy", "E1001;5000;3|E1001;5000;1|E10011;5000;2"), nullptr);
    ASSERT_EQ(D()->GetMapDia().size(), 2u);
    ASSERT_TRUE(H().StepUntil([this] { return Goblin() && Goblin()->IsOnField(); }, 1200));
    H().Step();
    EXPECT_EQ(Running(), nullptr);
    const auto* other = static_cast<const BattleDialogueEnemy*>(D()->GetMapDia().at("E10011*5000"));
    EXPECT_EQ(other->GetEnemy(), 0u);  // not the goblin's

    // One hit from full HP to 0: the dialogue comes first, the goblin stays.
    H().KillEnemies();
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Running()->GetType(), BattleDialogueBase::kTypeEnemy);
    EXPECT_EQ(Running()->GetShown()->GetTextLabel()->GetString(), Text("BattleGuide_3"));
    H().Step(120);
    EXPECT_NE(Goblin()->GetState(), EnemyInfo::kStateDead);

    TapPanel();
    ASSERT_TRUE(H().StepUntil(
        [this] { return Goblin() == nullptr || Goblin()->GetState() == EnemyInfo::kStateDead; }, 600));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(D()->HasDialogue("E1001*5000"));  // shown once
}

TEST_F(DialogueTest, ADialogueWhoseRowIsMissingEndsThereAndTheBattleGoesOn) {
    const struct {
        const char* stage;
        const char* text;
        int panels;  // shown before it ends
    } cases[] = {
        {"dlg-miss-1", "start;404;1", 0},
        {"dlg-miss-2", "start;1;404;2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(Open(c.stage, c.text), nullptr);
        int shown = 0;
        while (WaitShown()) {
            ++shown;
            TapPanel();
        }
        EXPECT_EQ(shown, c.panels);
        EXPECT_EQ(Running(), nullptr);
        EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
    }
}

}  // namespace
}  // namespace battletest

// The floating numbers of the battle: how long each kind lives at 60 and 30 fps, how it moves and fades, and
// the lists that run and delete them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EnemyFixture.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyNumberAttacked.h"
#include "battle/enemy/EnemyNumberCombo.h"
#include "battle/enemy/EnemyNumberCount.h"
#include "battle/enemy/EnemyNumberCritical.h"
#include "battle/enemy/EnemyNumberHeal.h"
#include "battle/enemy/PlayerNumberAttacked.h"
#include "battle/enemy/PlayerNumberHeal.h"
#include "engine/Label.h"
#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

const engine::Size kBox(EnemyNumber::kGlyphWidth, EnemyNumber::kGlyphHeight);
const engine::Point kAt(300, 600);

class NumberTest : public EnemyTest {
protected:
    CCGameLayer* Layer() const { return E()->GetEffectLayer(); }
};

// Calls of Run until the number reports it finished (0 when it never did within the bound).
int Lifetime(EnemyNumber* number, int bound = 1000) {
    // Counts the finishing call as well, so a number that ends on its 60th Run gives 60. A result
    // of 0 fails the lower limit of each case, which makes a number that never ends show up.
    for (int calls = 1; calls <= bound; ++calls)
        if (number->Run()) return calls;
    return 0;
}

TEST_F(NumberTest, EachNumberLivesItsTimeAt60And30Fps) {
    struct LifeCase {
        const char* name;
        std::function<EnemyNumber*(CCGameLayer*)> make;
        // Limits in calls of Run. For bouncing damage at 60 fps they are 10 + 1 + 15 + 12 = 38 and
        // 14 + 1 + 29 + 12 = 56. At 30 fps the timed parts halve, while the turning frame stays
        // whole.
        int at60min, at60max, at30min, at30max;
    };
    const std::vector<LifeCase> cases = {
        {"bouncing damage",
         [](CCGameLayer* l) {
             EnemyNumberAttacked* n =
                 EnemyNumberAttacked::Create("BattleNumDot", "BattleNumDot", l, kAt, kBox);
             n->SetInfo(20, 60);
             return n;
         },
         // rise 10-14, one turning frame, fall 15-29, 0.2 s of end
         38, 56, 20, 29},
        {"critical",
         [](CCGameLayer* l) {
             // Nothing here varies, so both limits agree: 8 + 1 + 5 + 10 + 24 + 60 = 108. At 30
             // fps the turning frame and the shake keep their 6 calls and the rest halves: 4 + 6 +
             // 5 + 12 + 30 = 57, not 54.
             EnemyNumberCritical* n =
                 EnemyNumberCritical::Create("BattleNumCrit", "BattleNumCrit", l, kAt, kBox);
             n->SetInfo(80, 70);
             return n;
         },
         // rise 8, one turning frame, five shake frames (not scaled), 10, 0.4 s and 1 s
         108, 108, 57, 57},
        {"enemy heal",
         [](CCGameLayer* l) { return EnemyNumberHeal::Create("BattleNumHeal", "", l, kAt, kBox); }, 60, 60,
         30, 30},
        {"player heal",
         [](CCGameLayer* l) { return PlayerNumberHeal::Create("BattleNumHeal", "", l, kAt, kBox, 1); }, 30,
         30, 15, 15},
        {"player hit",
         [](CCGameLayer* l) { return PlayerNumberAttacked::Create("BattleNumCrit", "", l, kAt, kBox, 1); },
         20, 20, 10, 10},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const float fps : {60.0f, 30.0f}) {
            SCOPED_TRACE(fps);
            // The numbers are run by hand and no battle frame is stepped, so the sampler is the
            // only thing that tells them the frame rate.
            BattleManager::ResetRateSampler(fps);
            for (uint64_t seed = 1; seed <= 8; ++seed) {
                // Seeded before the number is made, so each life can be repeated. Eight seeds try
                // different bounces; the kinds with equal limits must last the same for each of
                // them.
                BattleRandom::Instance().Seed(seed);
                // The test owns the number and puts it in no list, so nothing else runs or deletes
                // it.
                std::unique_ptr<EnemyNumber> number(c.make(Layer()));
                ASSERT_NE(number, nullptr);
                const int life = Lifetime(number.get());
                EXPECT_GE(life, fps == 60 ? c.at60min : c.at30min);
                EXPECT_LE(life, fps == 60 ? c.at60max : c.at30max);
            }
        }
    }
}

TEST_F(NumberTest, AHealNumberRisesFadesOverItsSecondHalfAndCanSink) {
    std::unique_ptr<EnemyNumberHeal> rising(EnemyNumberHeal::Create("BattleNumHeal", "", Layer(), kAt, kBox));
    std::unique_ptr<EnemyNumberHeal> sinking(
        EnemyNumberHeal::Create("BattleNumOther", "", Layer(), kAt, kBox));
    sinking->ReverseSpeedY();
    engine::LabelAtlas* label = rising->GetNumber()->GetLabel();
    ASSERT_NE(label, nullptr);
    // Of a life of 60 calls, 29 lie just before the half. The next call, the 30th, must start the
    // fade, which is seen as an action running on the label.
    for (int f = 0; f < 29; ++f) {
        rising->Run();
        sinking->Run();
    }
    EXPECT_EQ(label->numberOfRunningActions(), 0u);
    rising->Run();
    sinking->Run();
    EXPECT_EQ(label->numberOfRunningActions(), 1u);  // the fade, from half its life
    // Thirty calls of 0.6 move the number by 18: from 600 up to 618, and down to 582 for the
    // reversed one.
    EXPECT_NEAR(rising->GetTransform()->GetPositionY(), kAt.y + 30 * 0.6f, 0.01);
    EXPECT_NEAR(sinking->GetTransform()->GetPositionY(), kAt.y - 30 * 0.6f, 0.01);
}

TEST_F(NumberTest, ACriticalNumberSwellsAndItsShakeEndsWhereItStarted) {
    std::unique_ptr<EnemyNumberCritical> crit(
        EnemyNumberCritical::Create("BattleNumCrit", "", Layer(), kAt, kBox));
    crit->SetInfo(80, 70);
    EXPECT_FLOAT_EQ(crit->GetScale(), 0.8f);
    while (crit->GetState() == 0) crit->Run();
    // The start scale of 0.8 comes from the 80 given to SetInfo. Eight rising calls add 0.075 each
    // and reach 1.4, and the loop above ends as soon as the number leaves state 0.
    EXPECT_NEAR(crit->GetScale(), 0.8f + 8 * 0.075f, 1e-4);
    const engine::Point shaken = crit->GetTransform()->GetPosition();
    EXPECT_GT(shaken.y, kAt.y + 70);  // the rise and its swing
    // One call for each shake frame. State 6 shows that the shake is over, and the position must
    // equal the one taken before it, or the number would go on from a displaced place.
    for (int f = 0; f < 5; ++f) crit->Run();
    EXPECT_EQ(crit->GetState(), 6);
    EXPECT_NEAR(crit->GetTransform()->GetPositionX(), shaken.x, 0.01);
    EXPECT_NEAR(crit->GetTransform()->GetPositionY(), shaken.y, 0.01);
}

TEST_F(NumberTest, ANumberShowsAtMostFiveDigits) {
    std::unique_ptr<EnemyNumberHeal> number(EnemyNumberHeal::Create("BattleNumHeal", "", Layer(), kAt, kBox));
    number->SetValue(123456);
    // A value too large is held at the highest five-digit number; its digits are not cut off,
    // which would show 12345 or 23456.
    EXPECT_EQ(number->GetNumber()->GetValue(), 99999);
    number->SetValue(42);
    EXPECT_EQ(number->GetNumber()->GetValue(), 42);
    EXPECT_EQ(number->GetNumber()->GetInfo().itemWidth, 30u);
    EXPECT_EQ(number->GetNumber()->GetInfo().itemHeight, 32u);
}

TEST_F(NumberTest, TheSkillNameOfAPlayerNumberMovesAndFadesWithIt) {
    std::unique_ptr<PlayerNumberHeal> number(
        PlayerNumberHeal::Create("BattleNumHeal", "", Layer(), engine::Point(330, 400), kBox, 2));
    number->InitSkillEffect("Skill1", Layer(), engine::Point(270, 400));
    ASSERT_NE(number->GetSkillEffect(), nullptr);
    EXPECT_EQ(number->GetSkillEffect()->GetFrameNames(), std::vector<std::string>{"Skill1.png"});
    // Fifteen calls are half of this number's life of 30. The name has risen 15 times 0.3, from
    // 400 to 404.5, and its own sprite is running the fade.
    for (int f = 0; f < 15; ++f) number->Run();
    EXPECT_NEAR(number->GetSkillEffect()->GetPositionY(), 400 + 15 * 0.3f, 0.01);
    EXPECT_EQ(number->GetSkillEffect()->GetSprite()->numberOfRunningActions(), 1u);
}

TEST_F(NumberTest, AListDeletesFinishedNumbersAndRunsTheNextInTheSameFrame) {
    std::vector<EnemyNumber*> list;
    // Made with new and left to the list, because RunList deletes what has finished. After that
    // call the pointer must not be used.
    auto* done = new EnemyNumber();  // the base is finished at once
    ASSERT_TRUE(done->Init("BattleNumDot", "", Layer(), kAt, kBox, 1));
    EnemyNumberHeal* heal = EnemyNumberHeal::Create("BattleNumHeal", "", Layer(), kAt, kBox);
    list = {done, heal};
    EnemyNumber::RunList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], heal);
    // The finished number stands first, so removing it moves the next one into its place. An age
    // of 1 shows that this one was neither passed over nor run twice in the frame.
    EXPECT_FLOAT_EQ(heal->GetAge(), 1);
    EnemyNumber::DeleteList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(NumberTest, TheComboAndCountNumbersShowTheirValues) {
    std::unique_ptr<EnemyNumberCombo> combo(EnemyNumberCombo::Create(Layer(), kAt, engine::Size(24, 26)));
    ASSERT_NE(combo, nullptr);
    // Hiding adds 5000 to the height, here 5600 in place of 600, and keeps the number alive, so
    // Display only has to set the value and bring it back.
    EXPECT_FLOAT_EQ(combo->GetTransform()->GetPositionY(), kAt.y + 5000);  // built hidden
    combo->Display(12);
    EXPECT_FLOAT_EQ(combo->GetTransform()->GetPositionY(), kAt.y);
    EXPECT_EQ(combo->GetNumber()->GetValue(), 12);
    combo->Hide();
    EXPECT_FLOAT_EQ(combo->GetTransform()->GetPositionY(), kAt.y + 5000);

    std::unique_ptr<EnemyNumberCount> count(
        EnemyNumberCount::Create(Layer(), engine::Point(100, 100), engine::Point(160, 100), kBox));
    ASSERT_NE(count, nullptr);
    count->SetValue(2, 5);
    EXPECT_EQ(count->GetFirst()->GetValue(), 2);
    EXPECT_EQ(count->GetSecond()->GetValue(), 5);
}

}  // namespace
}  // namespace battletest

// Char-map labels and the number and time labels built on them.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Label.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/labels/CCLabelAtlasRT.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/numbers/CCLabelAtlasTM.h"
#include "ui/numbers/CCLabelAtlasTNM.h"
#include "ui/labels/CCLabelFriendLLT.h"
#include "ui/numbers/CCMainTipNum.h"
#include "ui/numbers/NumberRoll.h"

namespace {

// The fake wall clock in milliseconds. It is not reset between tests, so they may rely only on the
// time they add themselves.
int64_t g_ms = 1000000;

// Fixture with a char-map picture, a layer and a clock that moves only when a test advances it,
// which makes rolling and counting exact.
class NumberTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The picture is 200 by 30, which is ten cells of the 20 by 30 size that Info describes.
        ASSERT_TRUE(uitest::WritePng(m_data.path() + "Num.png", 200, 30));
        m_layer = CCGameLayer::create(0, m_scene);
        // The clock is handed over by address, so later changes to g_ms are seen without another
        // call.
        uitest::UseFakeWall(&g_ms);
    }
    // Returns a new description each time, so a test can change its copy without affecting another
    // label.
    SLabelAtlasInfo Info(int alignment = kAlignLeftEnd) const {
        SLabelAtlasInfo i;
        i.strMapFile = "Num";
        i.itemWidth = 20;
        i.itemHeight = 30;
        i.startChar = '0';
        i.alignment = alignment;
        return i;
    }
    static void Advance(int ms) { g_ms += ms; }
    CCGameLayer* m_layer = nullptr;
};

TEST_F(NumberTest, CharMapAlignmentPlacesThePositionOnTheLabel) {
    const struct {
        int alignment;
        float left;
    } cases[] = {{kAlignLeftEnd, 100}, {kAlignRightEnd, 40}, {kAlignCentre, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        SLabelAtlasInfo info = Info(c.alignment);
        info.text = "123";
        CCLabelAtlasEx* l = CCLabelAtlasEx::create(info, m_layer);
        l->OnShow();
        l->SetPosition(100, 50);
        ASSERT_NE(l->GetLabel(), nullptr);
        EXPECT_EQ(l->GetLabel()->getPosition(), engine::Point(c.left, 35));
        EXPECT_EQ(l->GetLabel()->getContentSize().width, 60);
        delete l;
    }
}

TEST_F(NumberTest, CharMapPrefixScaleAndRebuild) {
    CCLabelAtlasEx* l = CCLabelAtlasEx::create(Info(kAlignCentre), m_layer);
    l->SetOtherFirst("+");
    l->SetString("5");
    // The prefix is joined to the stored text and counts in the width: two cells of 20 make 40.
    EXPECT_EQ(l->GetInfo().text, "+5");
    EXPECT_EQ(l->GetWidth(), 40);
    l->SetString("123");
    l->SetPosition(100, 100);
    l->SetScale(2);
    // Four characters * 20 * 2 = 160 and 30 * 2 = 60.
    EXPECT_EQ(l->GetOrginalSize(), engine::Size(160, 60));  // "+123" at twice the cell size
    l->SetColor(engine::Color3B(9, 8, 7), true);
    l->OnShow();
    l->OnHide();
    EXPECT_EQ(l->GetLabel(), nullptr);
    // The second show builds a new label, which must get text, scale and colour again from the
    // stored settings.
    l->OnShow();
    ASSERT_NE(l->GetLabel(), nullptr);
    EXPECT_EQ(l->GetLabel()->getString(), "+123");
    EXPECT_EQ(l->GetLabel()->getScaleX(), 2);
    EXPECT_TRUE(l->GetLabel()->getColor() == engine::Color3B(9, 8, 7));
    // A global count of living objects. Showing twice must not count twice, and the exact value
    // also requires that earlier tests deleted theirs.
    EXPECT_EQ(CCAnimeEx::s_AnimeCount, 1);
    delete l;
    EXPECT_EQ(CCAnimeEx::s_AnimeCount, 0);
}

TEST(NumberRoll, TextsStepsAndMaximum) {
    const struct {
        int value, digits;
        bool zeros;
        // The digit count is the whole width with the minus sign in it, so -5 in three places is
        // "-05". A value that is too long is not cut: -123 keeps all its digits.
        const char* text;
    } texts[] = {{7, 3, true, "007"},
                 {7, 3, false, "7"},
                 {-5, 3, true, "-05"},
                 {-123, 3, true, "-123"},
                 {300, 4, true, "0300"}};
    for (const auto& t : texts) EXPECT_EQ(number_roll::Text(t.value, t.digits, t.zeros), t.text);
    const struct {
        int target, value, step;
    } steps[] = {{1000, 0, 31}, {10, 50, 1}, {100, 200, -2}, {0, 0, 1}, {336, 0, 11}, {3300, 0, 111}};
    for (const auto& s : steps) EXPECT_EQ(number_roll::StepFor(s.target, s.value), s.step) << s.target;
    EXPECT_EQ(number_roll::MaximumFor(3), 999);
    EXPECT_EQ(number_roll::MaximumFor(9), 999999999);
    // Ten nines do not fit in a 32-bit int, so from ten digits on the limit is the largest int.
    EXPECT_EQ(number_roll::MaximumFor(10), INT32_MAX);
    EXPECT_EQ(number_roll::MaximumFor(12), INT32_MAX);
}

TEST_F(NumberTest, NumberShowsLeadingZerosAndClampsToItsMaximum) {
    // Without digits there is nothing to show, and create returns null instead of an object.
    EXPECT_EQ(CCLabelAtlasNumber::create(Info(), m_layer, 0, false), nullptr);
    CCLabelAtlasNumber* n = CCLabelAtlasNumber::create(Info(), m_layer, 3, true);
    n->SetValue(7);
    EXPECT_EQ(n->GetInfo().text, "007");
    n->SetValue(1500);
    EXPECT_EQ(n->GetInfo().text, "999");
    n->SetValue(-5);
    EXPECT_EQ(n->GetInfo().text, "-05");
    n->SetUnit("/");
    // The unit is appended when a value is set, so it appears with this call: "012" and then "/".
    n->SetValue(12);
    EXPECT_EQ(n->GetInfo().text, "012/");
    delete n;
    CCLabelAtlasNumber* big = CCLabelAtlasNumber::create(Info(), m_layer, 10, false);
    // Below the largest int, 2147483647, so a ten-digit number shows it without clamping.
    big->SetValue(2000000000);
    EXPECT_EQ(big->GetInfo().text, "2000000000");
    delete big;
}

TEST_F(NumberTest, RollingLandsExactlyOnTheTarget) {
    const struct {
        int from, to, maxUpdates;
    } cases[] = {{0, 1000, 40}, {50, 10, 1}, {200, 100, 60}, {5, 6, 1}, {0, 999999, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        CCLabelAtlasNumber* n = CCLabelAtlasNumber::create(Info(), m_layer, 7, false);
        n->SetValue(c.from);
        // Set after the start value, so the roll begins at c.from.
        n->SetTargetValue(c.to);
        int updates = 0, last = c.from;
        // The limit of 200 ends the loop if a roll never arrives, so the test fails instead of
        // hanging.
        while (!n->IsDone() && updates < 200) {
            n->FixedUpdate(30);  // not yet: the step time has not passed
            // One millisecond more than the step time of 30, enough for one step in each round.
            Advance(31);
            n->FixedUpdate(30);
            ++updates;
            const bool up = c.to > c.from;
            // No update may pass the target or, as the next check adds, go back on the way there.
            EXPECT_TRUE(up ? n->GetValue() <= c.to : n->GetValue() >= c.to);
            EXPECT_TRUE(up ? n->GetValue() >= last : n->GetValue() <= last);
            last = n->GetValue();
        }
        EXPECT_EQ(n->GetValue(), c.to);
        EXPECT_LE(updates, c.maxUpdates);
        EXPECT_EQ(n->GetInfo().text, std::to_string(c.to));
        delete n;
    }
}

TEST_F(NumberTest, NumberHidesOffScreenAndComesBack) {
    CCLabelAtlasNumber* n = CCLabelAtlasNumber::create(Info(), m_layer, 3, false);
    n->OnHide();  // never shown: nothing to hide
    EXPECT_EQ(n->GetLocalPositionY(), 0);
    n->OnShow();
    n->OnHide();
    EXPECT_EQ(n->GetLocalPositionY(), 10000);
    EXPECT_EQ(n->GetLabel(), nullptr);
    n->OnShow();
    // Showing twice must not take the hide shift back twice: the local y stays 0.
    n->OnShow();
    EXPECT_EQ(n->GetLocalPositionY(), 0);
    EXPECT_NE(n->GetLabel(), nullptr);
    delete n;
}

TEST_F(NumberTest, TwoNumbersJoinedBySeparator) {
    CCLabelAtlasNDM* l = CCLabelAtlasNDM::create(Info(), "/", m_layer, 4);
    l->SetValue(12, 300);
    EXPECT_EQ(l->GetInfo().text, "12/300");
    // The switches are separate for left and right. They apply when the values are next set, so
    // only 300 is padded to four places.
    l->SetShowZero(false, true);
    l->SetValue(12, 300);
    EXPECT_EQ(l->GetInfo().text, "12/0300");
    l->SetTargetVlaueR(305);
    Advance(100);
    // A hundred milliseconds is more than three step times, yet one Run makes a single step: 300
    // becomes 301. The left number has no new target and stays.
    l->Run(30);
    EXPECT_EQ(l->GetLeftValue(), 12);
    EXPECT_EQ(l->GetRightValue(), 301);
    delete l;
    // Unlike CCLabelAtlasNumber, zero digits still give an object here, but showing it builds no
    // label.
    CCLabelAtlasNDM* none = CCLabelAtlasNDM::create(Info(), "/", m_layer, 0);
    none->OnShow();
    EXPECT_EQ(none->GetLabel(), nullptr);
    delete none;
}

TEST_F(NumberTest, MinutesSecondsCountDownAndStopAtZero) {
    CCLabelAtlasTNM* t = CCLabelAtlasTNM::create(Info(), ":", m_layer);
    // 125 = 2 * 60 + 5; the seconds always take two places.
    t->SetSecond(125);
    EXPECT_EQ(t->GetInfo().text, "2:05");
    t->Begin();
    Advance(1000);
    t->FixedUpdate();
    EXPECT_EQ(t->GetInfo().text, "2:04");
    // Far more than the 124 seconds left. The time must stop at zero, not go negative, and the
    // counting must end by itself.
    Advance(200000);
    t->FixedUpdate();
    EXPECT_EQ(t->GetInfo().text, "0:00");
    EXPECT_FALSE(t->IsCounting());
    // 9540 seconds are 159 minutes; the display is held at 99:00.
    t->SetSecond(99 * 60 + 3600);  // minutes stop at 99
    EXPECT_EQ(t->GetInfo().text, "99:00");
    delete t;

    CCLabelAtlasTM* up = CCLabelAtlasTM::create(Info(), ":", m_layer);
    up->SetSecond(0);
    up->SetTargetSecond(90);
    for (int i = 0; i < 100 && !up->IsDone(); ++i) {
        // Twice the step time, so each pass of the loop can step. The pass limit keeps a failure
        // from looping for ever.
        Advance(20);
        up->FixedUpdate(10);
    }
    EXPECT_EQ(up->GetSecond(), 90);
    EXPECT_EQ(up->GetInfo().text, "1:30");
    delete up;
}

TEST_F(NumberTest, RemainingAndElapsedTimeTexts) {
    const struct {
        long seconds;
        const char* remaining;
    } rt[] = {
        {25 * 3600, "./2>"}, {2 * 3600 + 1, "./3:;"}, {2 * 3600, "./2:;"}, {61, "./2<="}, {30, "./1<="}};
    for (const auto& c : rt) {
        SCOPED_TRACE(c.seconds);
        CCLabelAtlasRT* l = CCLabelAtlasRT::create(Info(), m_layer);
        l->SetSecond(c.seconds);
        l->OnShow();
        EXPECT_EQ(l->GetInfo().text, c.remaining);
        delete l;
    }
    CCLabelAtlasRT* ending = CCLabelAtlasRT::create(Info(), m_layer);
    ending->SetSecond(2);
    // No Begin is needed here, unlike CCLabelAtlasTNM: the label counts once it has its time and
    // is shown.
    ending->OnShow();
    Advance(900);
    ending->FixedUpdate();
    EXPECT_EQ(ending->GetInfo().text, "./1<=");
    // Together 1500 of the 2000 milliseconds have passed, and the text is already empty and the
    // counting over.
    Advance(600);
    ending->FixedUpdate();
    EXPECT_EQ(ending->GetInfo().text, "");
    EXPECT_FALSE(ending->IsCounting());
    delete ending;

    const struct {
        long seconds;
        const char* elapsed;
    } llt[] = {{30, "+,-./1<=?"}, {0, ""}, {3 * 86400, "+,-./3>?"}, {3600, "+,-./1:;?"}};
    for (const auto& c : llt) {
        CCLabelFriendLLT* l = CCLabelFriendLLT::create(Info(), m_layer);
        l->SetSecond(c.seconds);
        l->OnShow();
        EXPECT_EQ(l->GetInfo().text, c.elapsed) << c.seconds;
        delete l;
    }
}

TEST_F(NumberTest, BadgeHidesBelowOneAndShowsOnePictureFromTen) {
    AddAtlas("MainTipNum",
             {{"MainTipNum0.png", 20, 20}, {"MainTipNum3.png", 20, 20}, {"MainTipNumn.png", 20, 20}});
    CCMainTipNum* badge = CCMainTipNum::create(m_layer);
    ASSERT_NE(badge, nullptr);
    const struct {
        int count;
        const char* frame;
    } cases[] = {{3, "MainTipNum3.png"}, {0, nullptr}, {12, "MainTipNumn.png"}, {-4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        badge->SetValue(c.count);
        EXPECT_EQ(badge->IsShown(), c.frame != nullptr);
        if (c.frame) {
            EXPECT_EQ(badge->GetFrameNames(), std::vector<std::string>{c.frame});
        }
    }
    delete badge;
}

TEST_F(NumberTest, StarRow) {
    CCLabelAtlasStar* s = CCLabelAtlasStar::create(m_layer, 20, 20, "Num");
    s->SetStarCount(3);
    // One '0' for each star, and a negative count is treated as none.
    EXPECT_EQ(s->GetInfo().text, "000");
    s->SetStarCount(-2);
    EXPECT_EQ(s->GetInfo().text, "");
    delete s;
}

}  // namespace

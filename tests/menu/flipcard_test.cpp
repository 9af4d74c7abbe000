// The reward card: what each reward type shows (a general, a general's fragments, an item, the empty avatar
// for an unknown one), the turn of a card in flip mode from its back to its face, and the count and name
// following the card's scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/cards/CCFlipHeadTransfrom.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/MenuManger.h"
#include "menu/MenuTest.h"
#include "support/TestEnv.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

// Drives reward cards on one UI layer of a real menu manager, over a small set of single-frame
// atlases. A card is given its content with setShowType, then shown with OnShow and, in flip mode,
// turned with Run; the checks read back the head frame, the name and which parts are visible. The
// frames of the turn are left out of the shared setup, so a test that wants a played turn adds
// them and writes the index again. Each test holds its card in a local pointer, so the card is
// gone before TearDown drops the manager.
class FlipCardTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("FrameAvatarQun", {{"FrameAvatarQun.png", 100, 100}});
        AddAtlas("FrameAvatarPic", {{"FrameAvatarPic.png", 100, 100}});
        AddAtlas("BagIcon", {{"IconFragmentTag.png", 30, 30}});
        AddAtlas("FrameLottery", {{"LotteryResultLight.png", 120, 120}});
        AddAtlas("HeadUI", {{"Head10001.png", 100, 100}});
        AddAtlas("FragmentUI", {{"Frag10001.png", 100, 100}});
        AddAtlas("ItemUI", {{"Gold.png", 90, 90}, {"Exp.png", 90, 90}});
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_layer = m_manager->GetLayer(EPRIORITY_UI_15);
    }
    void TearDown() override {
        m_manager.reset();
        MenuTest::TearDown();
    }
    // The at() call makes a head without any frame fail the test instead of reading past the end.
    static std::string HeadFrame(const CCFlipHeadTransfrom& card) {
        return card.GetHead()->GetFrameNames().at(0);
    }
    std::unique_ptr<MenuManger> m_manager;
    CCGameLayer* m_layer = nullptr;
};

TEST_F(FlipCardTest, EachRewardTypeShowsItsHeadNameAndCount) {
    const struct {
        const char* name;
        int type;
        const char* id;
        int count;
        // Type 0 gives a general and 10 fragments; 1, 3 and even 77, which has no row, count as
        // items.
        int kind;
        const char* head;
        const char* text;
        // Does not depend on a row being found: type 77 with count 2 shows its count over the
        // empty avatar, while a general with count 2 hides it.
        bool countShown;
    } cases[] = {
        {"a general", 0, "10001", 0, CCFlipHeadTransfrom::kGeneral, "Head10001.png", "Arden", false},
        {"an unknown general", 0, "99999", 0, CCFlipHeadTransfrom::kGeneral, "FrameAvatarPic.png", "", false},
        {"fragments", 10, "10001", 3, CCFlipHeadTransfrom::kFragment, "Frag10001.png", "Arden", true},
        {"fragments without a row", 10, "424242", 3, CCFlipHeadTransfrom::kFragment, "FrameAvatarPic.png", "",
         true},
        {"a general after fragments, its count not shown", 0, "10001", 2, CCFlipHeadTransfrom::kGeneral,
         "Head10001.png", "Arden", false},
        {"an item by its reward type", 3, "3", 5, CCFlipHeadTransfrom::kItem, "Exp.png", "Experience", true},
        {"an item without a count", 1, "1", 0, CCFlipHeadTransfrom::kItem, "Gold.png", "Gold", false},
        {"a reward type without a row", 77, "77", 2, CCFlipHeadTransfrom::kItem, "FrameAvatarPic.png", "",
         true},
    };
    // One card takes every case in turn: nothing of the case before stays.
    std::unique_ptr<CCFlipHeadTransfrom> card(CCFlipHeadTransfrom::Create(m_layer, false));
    ASSERT_NE(card, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The card is not hidden between cases, so these two calls alone must replace the head,
        // name, count and tag.
        card->setShowType(c.type, c.id, c.count, 0);
        card->OnShow();
        EXPECT_EQ(card->GetKind(), c.kind);
        EXPECT_EQ(HeadFrame(*card), c.head);
        EXPECT_EQ(card->GetName(), c.text);
        EXPECT_TRUE(card->IsFaceShown());
        EXPECT_FALSE(card->IsBackShown());
        EXPECT_EQ(card->GetCountLabel()->IsShown(), c.countShown);
        // The tag follows the kind, so fragments without a row still carry it.
        EXPECT_EQ(card->GetTag()->IsShown(), c.kind == CCFlipHeadTransfrom::kFragment);
    }
}

TEST_F(FlipCardTest, AFlipCardShowsItsBackUntilItsTurnHasPlayed) {
    AddAtlas("GotCard", {{"GotCard1.png", 100, 100},
                         {"GotCard2.png", 100, 100},
                         {"GotCard3.png", 100, 100},
                         {"GotCard4.png", 100, 100},
                         {"GotCard5.png", 100, 100}});
    WriteIndex();
    std::unique_ptr<CCFlipHeadTransfrom> card(CCFlipHeadTransfrom::Create(m_layer, true));
    ASSERT_NE(card, nullptr);
    card->setShowType(1, "1", 100, 0);
    card->OnShow();
    EXPECT_TRUE(card->IsBackShown());
    EXPECT_FALSE(card->IsFaceShown());
    EXPECT_TRUE(card->AnimateEnd());  // nothing runs before the turn
    // AnimateEnd is true both before and after a turn; only this flag tells the two apart.
    EXPECT_FALSE(card->HasBeginAnimate());
    card->Run();
    EXPECT_TRUE(card->HasBeginAnimate());
    EXPECT_FALSE(card->AnimateEnd());
    EXPECT_FALSE(card->IsFaceShown());
    // The limit of 120 frames turns a stuck animation into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 120 && !card->AnimateEnd(); ++i) testenv::StepFrames(1);
    ASSERT_TRUE(card->AnimateEnd());
    EXPECT_TRUE(card->IsFaceShown());
    EXPECT_FALSE(card->IsBackShown());
    EXPECT_TRUE(card->GetCountLabel()->IsShown());
    EXPECT_TRUE(card->GetLight()->IsShown());
    // New content turns again.
    card->setShowType(0, "10001", 0, 0);
    // setShowType clears the flag by itself, before the card is hidden and shown again.
    EXPECT_FALSE(card->HasBeginAnimate());
    card->OnHide();
    card->OnShow();
    EXPECT_TRUE(card->IsBackShown());
    EXPECT_FALSE(card->GetCountLabel()->IsShown());
}

TEST_F(FlipCardTest, ATurnWithoutItsFramesShowsTheFaceAtOnce) {
    std::unique_ptr<CCFlipHeadTransfrom> card(CCFlipHeadTransfrom::Create(m_layer, true));
    ASSERT_NE(card, nullptr);
    card->setShowType(10, "10001", 2, 0);
    card->OnShow();
    // No frame is stepped after this call, so the turn has to finish inside it.
    card->Run();
    EXPECT_TRUE(card->AnimateEnd());
    EXPECT_TRUE(card->IsFaceShown());
    EXPECT_TRUE(card->GetTag()->IsShown());
}

TEST_F(FlipCardTest, TheCountAndNameFollowTheScale) {
    std::unique_ptr<CCFlipHeadTransfrom> card(CCFlipHeadTransfrom::Create(m_layer, false));
    ASSERT_NE(card, nullptr);
    const float h = card->GetHead()->GetOrginalSize().height;
    // A height of zero would make both expected offsets zero, and labels that never moved would
    // pass.
    ASSERT_GT(h, 0);
    card->SetScale(0.5f);
    EXPECT_FLOAT_EQ(card->GetCardScale(), 0.5f);
    // With a height of 100, the count belongs at -17.5 and the name at -32.5.
    EXPECT_FLOAT_EQ(card->GetCountLabel()->GetLocalPositionY(), -0.35f * h * 0.5f);
    EXPECT_FLOAT_EQ(card->GetNameLabel()->GetLocalPositionY(), -0.65f * h * 0.5f);
}

}  // namespace

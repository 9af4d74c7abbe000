// The drawn presentation of the stage rewards: the battle result's panels slide in and its marks pop before
// its reward cards turn one after another, the sweep box plays its clear animation before its panel grows
// and shows its cards, and the stage info box shows its drops as cards and the enemy's soldier types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "engine/Sprite.h"
#include "menu/cards/CCFlipHeadTransfrom.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "model/GameInfo.h"
#include "model/RecordCodec.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/ByteBuffer.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// Copies the written range out, so the bytes stay valid after a temporary buffer, such as the one
// ClearAnswer returns, is gone.
std::vector<unsigned char> Bytes(const ByteBuffer& b) {
    return {b.contents(), b.contents() + b.size()};
}

struct Drop {
    uint8_t type;
    uint32_t id, count;
};

// The count goes in front of the items, and each item is written by its own WriteBuf, so the two
// cannot disagree. An empty list still writes a zero count.
void Drops(ByteBuffer& b, const std::vector<Drop>& drops) {
    b << static_cast<unsigned int>(drops.size());
    for (const Drop& d : drops) {
        SDropRewardItem item;
        item.m_byType = d.type;
        item.m_unId = d.id;
        item.m_unCount = d.count;
        item.WriteBuf(b);
    }
}

void StageRecord(ByteBuffer& b, uint16_t stage) {
    SUserSmallMapInfo own;
    own.m_usNumber = stage;
    own.m_strId = "StageSmall" + std::to_string(stage);
    own.WriteBuf(b);
}

// A first clear of stage 1 with both multipliers at 2 and these drops.
ByteBuffer ClearAnswer(const std::vector<Drop>& drops) {
    // The fields carry no names on the wire, so the order and width of every write matter: a
    // status byte of 1, then each one-byte multiplier right before the four-byte amount it applies
    // to.
    ByteBuffer b(0);
    PutByte(b, 1);
    PutByte(b, 0);
    PutByte(b, 2);
    b << 10u;
    PutByte(b, 2);
    b << 100u;
    b << static_cast<unsigned short>(1) << static_cast<unsigned short>(30);
    b << 0u << 0u;
    PutByte(b, 1);
    b << static_cast<unsigned short>(1);
    Drops(b, drops);
    b << 0u;
    for (int i = 0; i < 4; ++i) PutByte(b, 0);
    b << 1u;
    StageRecord(b, 1);
    return b;
}

// Here 300 is the gold, 17 the power left and 6 the sweep cards left. The stage record closes the
// answer and must stay last.
ByteBuffer SweepAnswer(const std::vector<Drop>& drops) {
    ByteBuffer b(0);
    PutByte(b, 1);
    b << 20u << 300u;
    PutByte(b, 4);
    PutByte(b, 5);
    b << static_cast<unsigned short>(17);
    b << 9u << 30u << 6u;
    Drops(b, drops);
    b << 0u;
    for (int i = 0; i < 3; ++i) PutByte(b, 0);
    StageRecord(b, 1);
    return b;
}

class StageRewardsTest : public menutest::CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        // The model is one global object, so the clear info is replaced to keep a grade or a kept
        // answer of an earlier test out of this one.
        GameInfo& model = GameInfo::s_gameInfo;
        model.m_strCurMapMenu = CCBattleBigMenu::kMenuId;
        model.m_strSelChapter = "StageBig1";
        model.m_strSelStage = "StageSmall1";
        model.m_battleClearInfo = SBattleClearInfo();
    }
    // Showing the list comes last and makes it the current menu, which it must be to act on a
    // sweep answer.
    CCBattleSmallMenu* Stages() {
        AddMenu(CCBattleBigMenu::kMenuId, CCBattleBigMenu::create(Manager()));
        auto* list = CCBattleSmallMenu::create(Manager());
        AddMenu(CCBattleSmallMenu::kMenuId, list);
        Show(CCBattleSmallMenu::kMenuId);
        return list;
    }
    // A mark counts as popping while it is more than one percent wider than normal, a margin that
    // rounding does not reach. No mark or no sprite counts as not popping.
    static bool Scaled(const CCMenuAnime* mark) {
        return mark && mark->GetSprite() && mark->GetSprite()->getScaleX() > 1.01f;
    }
};

TEST_F(StageRewardsTest, TheResultsPanelsSlideInItsMarksPopAndItsCardsTurnOneAfterAnother) {
    auto* clear = CCBattleClearMenu::create(Manager());
    AddMenu(CCBattleClearMenu::kMenuId, clear);
    // The grade comes from the model and not from the answer, so it is set before the injection.
    GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade = 3;
    // Types 0, 10 and 3 must give a general, a fragment and an item card. The first two share the
    // id 10001, so the type has to decide the kind.
    const std::vector<Drop> drops = {{0, 10001, 1}, {10, 10001, 3}, {3, 3, 5}};
    Inject(CCBattleClearMenu::kCmdBattleClear, Bytes(ClearAnswer(drops)));
    ASSERT_EQ(clear->GetCardCount(), 3);
    const int kinds[] = {CCFlipHeadTransfrom::kGeneral, CCFlipHeadTransfrom::kFragment,
                         CCFlipHeadTransfrom::kItem};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(clear->GetCard(i), nullptr);
        EXPECT_TRUE(clear->GetCard(i)->IsFlip());
        EXPECT_EQ(clear->GetCard(i)->GetKind(), kinds[i]);
        EXPECT_FALSE(clear->GetCard(i)->IsBackShown());  // the cards come with their panel
    }
    // The index one past the last card gives null.
    EXPECT_EQ(clear->GetCard(3), nullptr);
    // The flags latch: a pop is over long before the wait ends, and a single frame in the wrong
    // order must still be remembered.
    bool moneyPopped = false, expPopped = false, cardsBeforePanel = false, outOfOrder = false;
    ASSERT_TRUE(Until([&] {
        moneyPopped = moneyPopped || Scaled(clear->GetMoneyDoubleMark());
        expPopped = expPopped || Scaled(clear->GetExpDoubleMark());
        for (int i = 0; i < 3; ++i) {
            CCFlipHeadTransfrom* card = clear->GetCard(i);
            if (card->HasBeginAnimate() && !clear->IsCardPanelIn()) cardsBeforePanel = true;
            // A card turns only once the one before it shows its face.
            if (i > 0 && card->HasBeginAnimate() && !clear->GetCard(i - 1)->IsFaceShown()) outOfOrder = true;
        }
        return clear->GetFlippedCards() == 3 && clear->IsContinueShown();
    }));
    EXPECT_TRUE(moneyPopped);
    EXPECT_TRUE(expPopped);
    EXPECT_FALSE(cardsBeforePanel);
    EXPECT_FALSE(outOfOrder);
    EXPECT_TRUE(clear->IsFirstBloodShown());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(clear->GetCard(i)->IsFaceShown());
    // The second drop was sent with a count of 3, which its card keeps.
    EXPECT_EQ(clear->GetCard(1)->GetCount(), 3);
    // Leaving hides the cards with the rest.
    clear->OnEnded(clear->GetContinueArea(), "");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(clear->GetCard(i)->IsFaceShown());
}

TEST_F(StageRewardsTest, TheSweepBoxPlaysItsClearBeforeItGrowsAndShowsItsCards) {
    CCBattleSmallMenu* list = Stages();
    // Two drops fill cards 0 and 1, which leaves card 2 to prove that an unused card stays hidden.
    Inject(CCBattleSmallMenu::kCmdCleanOut, Bytes(SweepAnswer({{1, 1, 50}, {3, 3, 2}})));
    CleanOutPopUp* popup = list->GetCleanOutPopUp();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->IsClearPlaying());
    EXPECT_FALSE(popup->IsGrowing());
    // The wait stops at the first frame without the clear animation, and the panel must already be
    // growing then, with no idle frame between the two phases.
    ASSERT_TRUE(Until([&] { return !popup->IsClearPlaying(); }));
    EXPECT_TRUE(popup->IsGrowing());
    EXPECT_FALSE(popup->GetCard(0)->IsFaceShown());
    // The cards wait for the full size of the panel: card 0 is hidden while it grows and shown
    // once it has grown.
    ASSERT_TRUE(Until([&] { return !popup->IsGrowing(); }));
    EXPECT_TRUE(popup->GetCard(0)->IsFaceShown());
    EXPECT_TRUE(popup->GetCard(1)->IsFaceShown());
    EXPECT_FALSE(popup->GetCard(2)->IsFaceShown());
    // Money, type 1 with id 1, has no card kind of its own: it is an item card named "Gold".
    EXPECT_EQ(popup->GetCard(0)->GetKind(), CCFlipHeadTransfrom::kItem);
    EXPECT_EQ(popup->GetCard(0)->GetName(), "Gold");
    popup->OnMoveOut();
    EXPECT_FALSE(popup->GetCard(0)->IsFaceShown());
}

TEST_F(StageRewardsTest, TheStageBoxShowsItsDropsAsCardsAndTheEnemysSoldierTypes) {
    CCBattleSmallMenu* list = Stages();
    CCLevWatchPopup* box = list->GetLevWatchPopup();
    const struct {
        const char* stage;
        int drops;
        std::vector<std::string> soldiers;
    } cases[] = {
        // "1;10001|2;1" and soldier types 0 and 1; "1;10003" on a boss stage with four soldier types.
        {"StageSmall1", 2, {"IconArcher.png", "IconCavalry.png"}},
        {"StageSmall3", 1, {"IconArcher.png", "IconCavalry.png", "IconInfantry.png", "IconMagician.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        list->OnEnded(list->FindPaperStageButton(c.stage), "");
        ASSERT_TRUE(box->IsShown());
        // Every slot is checked, not just the used ones. StageSmall1 fills slots 0 and 1, so for
        // StageSmall3 with its one drop slot 1 must be hidden again.
        for (int i = 0; i < CCLevWatchPopup::kMaxDrops; ++i) {
            ASSERT_NE(box->GetDropCard(i), nullptr);
            EXPECT_EQ(box->GetDropCard(i)->IsFaceShown(), i < c.drops) << i;
        }
        for (int i = 0; i < CCLevWatchPopup::kSoldierTypes; ++i) {
            CCMenuAnime* icon = box->GetSoldierIcon(i);
            ASSERT_NE(icon, nullptr);
            const bool used = i < static_cast<int>(c.soldiers.size());
            EXPECT_EQ(icon->IsShown(), used) << i;
            if (used) {
                // at() throws on an empty frame list, so an icon without a picture fails the test
                // instead of reading past the end.
                EXPECT_EQ(icon->GetFrameNames().at(0), c.soldiers[i]);
            }
        }
        // The box is closed within the loop, so the next stage has to fill it from the hidden
        // state.
        box->OnMoveOut();
        EXPECT_FALSE(box->GetDropCard(0)->IsFaceShown());
        EXPECT_FALSE(box->GetSoldierIcon(0)->IsShown());
    }
}

}  // namespace

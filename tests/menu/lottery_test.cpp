// The card-pull lottery: the machine sliding in, the card's return and its reveal.
#include <gtest/gtest.h>

#include <memory>

#include "MenuTest.h"
#include "engine/Director.h"
#include "foundation/CCAudioEx.h"
#include "menu/cards/CCLotteryCradButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCLotteryPopup.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

using menutest::RecordingMenu;

// Fixture for the lottery popup. The popup switches the global music off while it is open, so the
// setting is saved, forced on to give each test a known start, and restored at the end.
class LotteryTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("LotteryUI", {{"LotteryUITopUp.png", 640, 200},
                               {"LotteryUITopDown.png", 640, 200},
                               {"LotteryUIBottomUp.png", 640, 200},
                               {"LotteryUIBottomDown.png", 640, 200},
                               {"LotteryUITopTop.png", 640, 100},
                               {"LotteryUIRun.png", 40, 300},
                               {"LotteryCard.png", 200, 300},
                               {"LotteryTopRun1.png", 300, 40},
                               {"LotteryTopRun2.png", 300, 40}});
        AddAtlas("LotteryLight", {{"LotteryLight.png", 400, 400}});
        AddAtlas("LotteryFlash38", {{"LotteryFlash1.png", 300, 300}, {"LotteryFlash2.png", 300, 300}});
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_menu = new RecordingMenu("OWNER");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("OWNER", m_menu);
        m_musicWasOn = CCAudioEx::Shared().IsMusicOn();
        CCAudioEx::Shared().SetMusicOn();
        m_popup.reset(CCLotteryPopup::create(m_menu));
    }
    void TearDown() override {
        // Destroyed before the manager, since the popup was created with the manager's menu as its
        // owner.
        m_popup.reset();
        CCAudioEx::Shared().SetMusic(m_musicWasOn);
        m_manager.reset();
        MenuTest::TearDown();
    }
    // Runs frames until the condition holds; false when it never does.
    template <class F>
    bool FramesUntil(F done, int limit = 2000) {
        // The condition is checked before each frame, so one that already holds costs no frame and
        // the state is seen exactly as it was when it came true.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            // The popup's own step is called by hand, then the engine advances by one sixtieth of
            // a second, so both kinds of movement progress together.
            m_popup->FixedUpdate();
            engine::Director::getInstance().mainLoop(1.0f / 60);
        }
        // One last check, because the final frame may be the one that fulfilled the condition.
        return done();
    }
    // Opens the popup and lets the machine and the card come to rest.
    void OpenToRest() {
        m_popup->OnMoveIn();
        // Both flags are needed: the card does not start before the panels have stopped, so the
        // card flag alone would already be false on the first check.
        ASSERT_TRUE(FramesUntil([&] { return !m_popup->IsSliding() && !m_popup->IsCardIn(); }));
    }

    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_menu = nullptr;
    std::unique_ptr<CCLotteryPopup> m_popup;
    bool m_musicWasOn = true;
};

// Follows the opening in order: panels slide in, then the card moves down by a fixed step per
// frame, then the lights run. Closing from rest brings the music back.
TEST_F(LotteryTest, MachineSlidesInThenTheCardComesToRestAndTheLightsRun) {
    CCLotteryCradButton* card = m_popup->GetCard();
    ASSERT_NE(card, nullptr);
    m_popup->OnMoveIn();
    EXPECT_TRUE(m_popup->IsShow());
    EXPECT_TRUE(m_popup->WasMusicOn());
    EXPECT_FALSE(CCAudioEx::Shared().IsMusicOn());
    EXPECT_TRUE(m_popup->IsSliding());
    EXPECT_FLOAT_EQ(card->GetPositionY(), m_popup->GetCardStartY());
    EXPECT_FALSE(m_popup->IsCardIn());  // not before every panel has arrived

    ASSERT_TRUE(FramesUntil([&] { return !m_popup->IsSliding(); }));
    // The card starts in the very frame in which the last panel arrives, with no idle frame in
    // between.
    EXPECT_TRUE(m_popup->IsCardIn());
    const float y = card->GetPositionY();
    m_popup->FixedUpdate();
    EXPECT_FLOAT_EQ(card->GetPositionY(), y - CCLotteryPopup::kCardStep);
    ASSERT_TRUE(FramesUntil([&] { return !m_popup->IsCardIn(); }));
    EXPECT_FLOAT_EQ(card->GetPositionY(), m_popup->GetCardRestY());  // snapped, not overshot
    // On arrival the card's own limit must match the rest position as well.
    EXPECT_FLOAT_EQ(card->GetLimitY(), m_popup->GetCardRestY());
    EXPECT_TRUE(m_popup->IsLightsRunning());

    m_popup->OnMoveOut();
    EXPECT_FALSE(m_popup->IsShow());
    EXPECT_TRUE(CCAudioEx::Shared().IsMusicOn());
    EXPECT_FALSE(card->IsShown());
}

TEST_F(LotteryTest, MusicThatWasOffStaysOff) {
    // Switched off before opening, because that is when the popup notes the setting it will
    // restore.
    CCAudioEx::Shared().SetMusicOff();
    m_popup->OnMoveIn();
    EXPECT_FALSE(m_popup->WasMusicOn());
    m_popup->OnMoveOut();
    EXPECT_FALSE(CCAudioEx::Shared().IsMusicOn());
}

TEST_F(LotteryTest, ACardReleasedHighReturnsAndATouchStopsIt) {
    OpenToRest();
    CCLotteryCradButton* card = m_popup->GetCard();
    const float rest = m_popup->GetCardRestY();
    // Above half its height a released card goes back to rest, and below that it is revealed.
    card->SetPositionY(rest - 20);  // pulled a little, still above half its height
    m_popup->OnEnded(card);
    EXPECT_TRUE(m_popup->IsCardReturn());
    EXPECT_FALSE(m_popup->IsRevealing());
    m_popup->FixedUpdate();
    // From 20 below rest to 12 below: the card returns 8 per frame.
    EXPECT_FLOAT_EQ(card->GetPositionY(), rest - 12);
    m_popup->OnTouchBegen(card);
    EXPECT_FALSE(m_popup->IsCardReturn());
    // A frame is run after the touch to show that the card really stays where it was caught.
    m_popup->FixedUpdate();
    EXPECT_FLOAT_EQ(card->GetPositionY(), rest - 12);
    // Letting go again resumes the return from 12 below. The next step gives 4 below, and the one
    // after would pass the rest position, so it has to stop exactly there.
    m_popup->OnEnded(card);
    ASSERT_TRUE(FramesUntil([&] { return !m_popup->IsCardReturn(); }));
    EXPECT_FLOAT_EQ(card->GetPositionY(), rest);
    m_popup->OnEnded(nullptr);  // not the card: nothing
    EXPECT_FALSE(m_popup->IsCardReturn());
}

TEST_F(LotteryTest, ACardPulledLowIsRevealedAndTheOwnerHearsChange) {
    OpenToRest();
    CCLotteryCradButton* card = m_popup->GetCard();
    // At 0.4 of its height the card is under the half mark, so this release starts the reveal and
    // not the return.
    card->SetPositionY(0.4f * card->GetHeight());
    m_menu->calls.clear();
    m_popup->OnEnded(card);
    EXPECT_FALSE(m_popup->IsCardReturn());
    EXPECT_TRUE(m_menu->calls.empty());  // the card flies first
    // The call arrives only after some frames, and by then the popup has already closed itself and
    // restored the music without OnMoveOut being called here.
    ASSERT_TRUE(FramesUntil([&] { return !m_menu->calls.empty(); }));
    EXPECT_EQ(m_menu->calls.back(), "OnEnded:Change");
    // The owner gets the popup as sender, not the card that was released.
    EXPECT_EQ(m_menu->lastSender, m_popup.get());
    EXPECT_FALSE(m_popup->IsShow());
    EXPECT_FALSE(m_popup->IsRevealing());
    EXPECT_TRUE(CCAudioEx::Shared().IsMusicOn());
    // The light fades out, then is hidden.
    ASSERT_NE(m_popup->GetLight(), nullptr);
    EXPECT_TRUE(m_popup->GetLight()->IsShown());
    // The fade goes on after the popup has closed, so frames must still be run for it; the limit
    // is tighter here, at 200.
    ASSERT_TRUE(FramesUntil([&] { return !m_popup->GetLight()->IsShown(); }, 200));
    EXPECT_FALSE(m_popup->IsLightShown());
    // The owner is told once: the frames of the fade must not repeat the call.
    EXPECT_EQ(m_menu->calls.size(), 1u);
}

}  // namespace

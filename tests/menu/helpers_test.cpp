// The shared orders and colours of the menus, and the background that follows the shown menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "engine/Sprite.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/effects/CCMenuUnderlying.h"
#include "menu/GameMenuHelpers.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

namespace {

// Checks the sort orders, the general colours, the background picture and the success flash. The
// sorting test turns plain rows into user objects, sorts them in place and compares the ids. The
// background and flash tests start an animation, step the engine by a known time and read the
// sprite at each stage, so their numbers depend on the frames stepped before.
struct Player {
    unsigned id;
    int star, level, specialization, bagId;
    unsigned marker;
};

// The caller owns the users and deletes them after its checks. A row with id 0 gets no general, so
// its star, level, specialization and bag id are not used.
std::vector<SOtherUserInfo*> Players(const std::vector<Player>& rows) {
    std::vector<SOtherUserInfo*> out;
    for (const Player& p : rows) {
        auto* u = new SOtherUserInfo();
        u->m_unUserId = p.id;
        u->m_unMarker = p.marker;
        if (p.id != 0) {  // id 0: a player without a leading general
            u->m_pGeneral = new SUserGeneralInfo();
            u->m_pGeneral->m_byStar = static_cast<uint8_t>(p.star);
            u->m_pGeneral->m_nLevel = p.level;
            u->m_pGeneral->m_nSpecialization = p.specialization;
            u->m_pGeneral->m_nBagId = p.bagId;
        }
        out.push_back(u);
    }
    return out;
}

TEST(SortOtherUserInfo, EachModeIsAStableOrder) {
    const std::vector<Player> rows = {{1, 3, 10, 2, 5, 0},
                                      {2, 5, 10, 1, 9, 0},
                                      {3, 3, 20, 2, 0, 0},
                                      {0, 0, 0, 0, 0, 0},
                                      {4, 5, 5, 6, 0, 0}};
    // Ties keep the order of the rows: in mode 1, players 2 and 4 have five stars and 1 and 3 have
    // three, which gives 2, 4, 1, 3. The player without a general comes last by star and level,
    // but in mode 4 ties with bag id 0 and stays between 3 and 4.
    const struct {
        int mode;
        std::vector<unsigned> order;
    } cases[] = {
        {0, {1, 2, 3, 0, 4}},  // no marker set: the server's order
        {1, {2, 4, 1, 3, 0}},  // star, ties as they came
        {2, {3, 1, 2, 4, 0}},  // level
        {3, {0, 2, 1, 3, 4}},  // lower specialization first; no general counts as 0
        {4, {2, 1, 3, 0, 4}},  // newest general (highest bag id)
        {5, {1, 2, 3, 0, 4}},  // unknown modes keep the list
        {-1, {1, 2, 3, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Built anew for each mode, because the sort changes the list and its result would become
        // the next mode's starting order.
        std::vector<SOtherUserInfo*> users = Players(rows);
        SortOtherUserInfo(c.mode, users);
        std::vector<unsigned> ids;
        for (SOtherUserInfo* u : users) ids.push_back(u->m_unUserId);
        EXPECT_EQ(ids, c.order);
        for (SOtherUserInfo* u : users) delete u;
    }
    // Only the marker differs here, so in mode 0 the player with 7 must move ahead of the one with
    // 0.
    std::vector<SOtherUserInfo*> marked = Players({{1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 7}});
    SortOtherUserInfo(0, marked);
    EXPECT_EQ(marked[0]->m_unUserId, 2u);
    for (SOtherUserInfo* u : marked) delete u;
}

// 1 and 7 lie just outside the qualities 2 to 6 that have a colour of their own, and both give
// white.
TEST(GetGeneralColor, QualitiesAndWhiteOtherwise) {
    const struct {
        int quality;
        engine::Color3B colour;
    } cases[] = {{1, {255, 255, 255}}, {2, {230, 230, 230}}, {3, {38, 157, 77}},  {4, {116, 198, 253}},
                 {5, {255, 0, 210}},   {6, {226, 243, 55}},  {7, {255, 255, 255}}};
    for (const auto& c : cases) EXPECT_EQ(GetGeneralColor(c.quality), c.colour) << c.quality;
    EXPECT_EQ(GetGeneralStarLevelRes_GameMenu(4), "MainBagButtonS4.png");
}

class UnderlyingTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (int i = 1; i <= 4; ++i) {  // one atlas each, as the big pictures come
            AddAtlas("Under" + std::to_string(i), {{"Pic" + std::to_string(i) + ".png", 64, 64}});
        }
        m_layer = CCGameLayer::create(1000, m_scene);
        // The list holds four pictures separated by semicolons; the test below shows that a list
        // of two is refused with null.
        m_node.reset(CCMenuUnderlying::create("Under", "Pic1;Pic2;Pic3;Pic4", m_layer));
        ASSERT_NE(m_node, nullptr);
        m_node->OnShow();
    }
    void TearDown() override {
        // The background goes before the base fixture takes down the scene that its layer was
        // created on.
        m_node.reset();
        MenuTest::TearDown();
    }
    bool Shows(const char* frame) const {
        return m_node->GetSprite()->isFrameDisplayed(ResFactory::Instance()->GetSpriteFrame("", frame));
    }
    CCGameLayer* m_layer = nullptr;
    std::unique_ptr<CCMenuUnderlying> m_node;
};

TEST_F(UnderlyingTest, MenusWithAPictureChangeItWithAFade) {
    EXPECT_EQ(m_node->GetCurMenuId(), "PARTY");
    EXPECT_TRUE(Shows("Pic1.png"));
    EXPECT_EQ(CCMenuUnderlying::create("Under", "Pic1;Pic2", m_layer), nullptr);

    m_node->OnChange("PARTY");      // the current one
    m_node->OnChange("MY_FRIEND");  // no picture of its own
    // No running action means that no fade was started, for the current menu as well as for one
    // without a picture.
    EXPECT_EQ(m_node->GetSprite()->numberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->GetCurMenuId(), "PARTY");

    m_node->OnChange("STRENGTHEN");
    // The id changes at once, while the picture is exchanged only between fade-out and fade-in.
    EXPECT_EQ(m_node->GetCurMenuId(), "STRENGTHEN");
    EXPECT_EQ(m_node->GetSprite()->numberOfRunningActions(), 1u);
    EXPECT_TRUE(Shows("Pic1.png"));  // until the fade-out is over
    testenv::StepFrames(12);         // 0.2 s: past the fade-out
    EXPECT_TRUE(Shows("Pic3.png"));
    testenv::StepFrames(12);
    EXPECT_EQ(m_node->GetSprite()->numberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->GetSprite()->getOpacity(), 255);

    // Unlike OnChange, this puts the picture up at once: no frame is stepped before the check.
    m_node->OnShow("BATTLE_BIG");
    EXPECT_TRUE(Shows("Pic2.png"));
    m_node->OnShow("NOT_A_MENU");
    EXPECT_EQ(m_node->GetCurMenuId(), "BATTLE_BIG");
}

TEST_F(UnderlyingTest, SuccessFlashGrowsHoldsAndFadesRising) {
    std::unique_ptr<CCMenuAnime> flash(CCMenuAnime::create("Under1", "Pic1.png", m_layer, false));
    EXPECT_FALSE(CCMenuFlash::Run(nullptr, 0, 0));
    ASSERT_TRUE(CCMenuFlash::Run(flash.get(), 320, 568));
    engine::Sprite* sprite = flash->GetSprite();
    // Two steps of 0.015 s reach the peak of the growth, 1.3 times the normal size.
    testenv::StepFrames(2, 0.015f);  // 0.03 s
    EXPECT_NEAR(sprite->getScaleX(), 1.3f, 1e-4);
    // 28 frames of 1/60 s add about 0.47 s to the 0.03 s already run.
    testenv::StepFrames(28);  // held, back to 1 and waiting at 0.5 s
    EXPECT_NEAR(sprite->getScaleX(), 1.0f, 1e-4);
    EXPECT_EQ(sprite->getOpacity(), 255);
    // A whole duration on top of the first half second, so the flash has surely ended: faded out
    // and 100 above its start at 568.
    testenv::StepFrames(60, CCMenuFlash::Duration() / 60);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_NEAR(sprite->getPositionY(), 568 + 100, 1e-3);
    // Running it again must undo the end state, or the flash would start invisible and 100 too
    // high.
    ASSERT_TRUE(CCMenuFlash::Run(flash.get(), 320, 568));  // again from the start
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_NEAR(sprite->getPositionY(), 568, 1e-3);
    flash.reset();
}

}  // namespace

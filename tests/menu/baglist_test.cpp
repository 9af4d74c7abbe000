// The bag of generals: the team first, the six stable orders, spare buttons up to the capacity, removal, and
// generals kept by bag id so that none deleted by a refresh or a sale is reached again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

struct GeneralDef {
    int bagId, level, star, specialization;
    float exp;
    int price;
    const char* id;
};

// Bag order 1, 2, 3, 4, 5, 6; 3 equals 1 in every key; the team of board 1 is 5 then 2.
const GeneralDef kBag[] = {
    {1, 10, 3, 2, 150, 60, "10001"},    {2, 5, 5, 1, 300, 10, "10002"}, {3, 10, 3, 2, 100, 50, "10001"},
    {4, 20, 3, 6, 100.9f, 50, "10003"}, {5, 1, 1, 1, 0, 0, "10002"},    {6, 10, 4, 3, 50, 70, "10004"},
};

class BagListTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        User().DelBag();
        for (const GeneralDef& d : kBag) Add(d);
        User().m_teamInfo.m_vecBoard = {{5, 2, 0, 0, 0}, {6, 0, 0, 0, 0}};
        User().ResetGeneralTeamInfo();
        m_bag.reset(CCBagList::create(&User().m_vecBag, 2, m_manager.get()));
    }
    void TearDown() override {
        m_bag.reset();
        User().DelBag();
        User().m_teamInfo.m_vecBoard.clear();
        m_manager.reset();
        MenuTest::TearDown();
    }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }
    static SUserGeneralInfo* Add(const GeneralDef& d) {
        auto* g = new SUserGeneralInfo();
        g->m_nBagId = d.bagId;
        g->m_nLevel = d.level;
        g->m_byStar = static_cast<uint8_t>(d.star);
        g->m_nSpecialization = d.specialization;
        g->m_fFeedExp = d.exp;
        g->m_nSellPrice = d.price;
        g->m_strGeneralId = d.id;
        User().m_vecBag.push_back(new SUserBagGeneralInfo(g));
        return g;
    }
    // The bag ids the buttons show, 0 for an empty one; every button's general agrees with its id.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (size_t i = 0; i < m_bag->GetButtons().size(); ++i) {
            const CCGeneralGridButton* b = m_bag->GetButtons()[i];
            const int id = static_cast<int>(m_bag->GetBagIdOf(i));
            EXPECT_EQ(b->IsEmpty(), id == 0) << i;
            if (id) {
                EXPECT_EQ(b->GetGeneralInfo()->m_nBagId, id) << i;
            }
            ids.push_back(id);
        }
        return ids;
    }

    std::unique_ptr<MenuManger> m_manager;
    std::unique_ptr<CCBagList> m_bag;
};

struct SortCase {
    const char* name;
    int mode, team;
    std::vector<int> order;  // the first six buttons
};

TEST_F(BagListTest, TeamFirstThenTheModesStableOrder) {
    const SortCase cases[] = {
        {"0 star, then level", 0, 1, {5, 2, 6, 4, 1, 3}},
        {"1 level only", 1, 1, {5, 2, 4, 1, 3, 6}},
        {"2 specialization, then level", 2, 1, {5, 2, 4, 6, 1, 3}},
        {"3 newest first", 3, 1, {5, 2, 6, 4, 3, 1}},
        {"4 material experience, cut to whole", 4, 1, {5, 2, 1, 4, 3, 6}},
        {"5 sell price, then level", 5, 1, {5, 2, 6, 1, 4, 3}},
        {"6 and above keep the bag order", 6, 1, {5, 2, 1, 3, 4, 6}},
        {"a negative mode too", -1, 1, {5, 2, 1, 3, 4, 6}},
        {"team 0 is team 1", 3, 0, {5, 2, 6, 4, 3, 1}},
        {"team 2", 3, 2, {6, 5, 4, 3, 2, 1}},
        {"a team past the last is team 1", 1, 9, {5, 2, 4, 1, 3, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bag->OnShow(c.mode, c.team);
        std::vector<int> want = c.order;
        want.resize(10, 0);  // bag level 2: ten places, the spare four empty
        EXPECT_EQ(Shown(), want);
        const size_t teamSize = c.team == 2 ? 1 : 2;
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m_bag->GetButtons()[i]->IsUse(), i < teamSize) << i;
    }
}

TEST_F(BagListTest, ButtonsCoverTheCapacityOrEveryGeneral) {
    m_bag->OnShow(6, 1);
    EXPECT_EQ(m_bag->GetButtons().size(), 10u);
    EXPECT_FALSE(m_bag->IsFull());
    for (int id = 7; id <= 12; ++id) Add({id, 1, 1, 1, 0, 0, "10005"});
    m_bag->OnShow(6, 1);
    EXPECT_EQ(m_bag->GetButtons().size(), 12u);  // more generals than places: one button each
    EXPECT_TRUE(m_bag->IsFull());
    m_bag->DelItems({12, 11, 10, 9, 8, 7});
    m_bag->OnShow(6, 1);
    EXPECT_EQ(m_bag->GetButtons().size(), 10u);  // back to the capacity
    m_bag->SetMaxCount(5);
    m_bag->OnShow(6, 1);
    EXPECT_EQ(m_bag->GetButtons().size(), 6u);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 2, 1, 3, 4, 6}));
}

TEST_F(BagListTest, DelItemRemovesTheGeneralItsButtonAndItsTeamPlace) {
    m_bag->OnShow(3, 1);
    EXPECT_FALSE(m_bag->DelItem(99));  // absent: nothing changes
    EXPECT_EQ(User().m_vecBag.size(), 6u);
    EXPECT_EQ(m_bag->FindCount("10001"), 2);
    EXPECT_EQ(m_bag->FindCount("10002"), 2);
    ASSERT_EQ(m_bag->FindGeneralIds("10001").size(), 2u);
    EXPECT_EQ(m_bag->FindGeneralIds("10001")[0]->m_nBagId, 1);  // in bag order
    EXPECT_EQ(m_bag->FindGeneralIds("10001")[1]->m_nBagId, 3);

    CCGeneralGridButton* two = m_bag->Find(2u);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(m_bag->Find(static_cast<const void*>(two)), two);
    EXPECT_EQ(m_bag->FindInfo(two), m_bag->FindInfo(2u));
    ASSERT_NE(User().m_teamInfo.m_mapBoard.size(), 0u);

    EXPECT_TRUE(m_bag->DelItem(2));
    EXPECT_EQ(User().m_vecBag.size(), 5u);
    EXPECT_EQ(m_bag->FindInfo(2u), nullptr);
    EXPECT_EQ(m_bag->Find(2u), nullptr);
    EXPECT_TRUE(two->IsEmpty());
    EXPECT_EQ(m_bag->FindInfo(two), nullptr);
    EXPECT_EQ(m_bag->FindCount("10002"), 1);
    // The team no longer reaches the deleted general.
    for (const auto& slot : User().m_teamInfo.m_mapBoard)
        if (slot.second) {
            EXPECT_NE(slot.second->m_nBagId, 2);
        }
    m_bag->OnShow(3, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 4, 3, 1, 0, 0, 0, 0, 0}));
}

TEST_F(BagListTest, GeneralsReadAgainAreTakenByBagIdAndGoneOnesNeverReached) {
    m_bag->OnShow(6, 1);
    m_bag->AddLockChange(4);
    m_bag->AddLockChange(6);
    // A refresh reads the bag again: new records under the same bag ids, general 6 no longer there.
    User().DelBag();
    for (const GeneralDef& d : kBag)
        if (d.bagId != 6) Add(d);
    User().ResetGeneralTeamInfo();
    m_bag->Rebind();
    EXPECT_EQ(Shown(), (std::vector<int>{5, 2, 1, 3, 4, 0, 0, 0, 0, 0}));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(m_bag->GetButtons()[i]->GetGeneralInfo(),
                  m_bag->FindInfo(m_bag->GetBagIdOf(i))->m_pGeneral);
    EXPECT_TRUE(m_bag->GetButtons()[0]->IsUse());  // its marks stay
    const auto changes = m_bag->GetLockChanges();
    ASSERT_EQ(changes.size(), 1u);  // 6 has left the bag
    EXPECT_EQ(changes.begin()->first, 4u);
    EXPECT_EQ(changes.begin()->second, m_bag->FindInfo(4u)->m_pGeneral);
}

}  // namespace

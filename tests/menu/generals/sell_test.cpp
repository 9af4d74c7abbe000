// The sell bag over a hand-made bag and the local server: who is listed and choosable, the limit of 20 and
// its masks, the automatic choice by price, the sort switch, and command 16 with its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/generals/CCSellBagMenu.h"
#include "menu/generals/CCBagChoice.h"
#include "menu/lists/CCMenuButtonList.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

class SellTest : public bagtest::BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        m_sell = CCSellBagMenu::create(Manager());
        AddMenu(CCSellBagMenu::kMenuId, m_sell);
        AddMenu("PARTY", new menutest::RecordingMenu("PARTY"));
    }
    void Touch(unsigned bagId) { m_sell->OnSelect(Button(bagId)); }
    bool Masked(unsigned bagId) const { return Button(bagId)->IsSelected() && !Button(bagId)->IsChoose(); }
    static std::vector<unsigned int> Sorted(std::vector<unsigned int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    CCSellBagMenu* m_sell = nullptr;
};

TEST_F(SellTest, TeamAndPartnersAreNotListedAndLockedOnesCannotBeChosen) {
    Bag({{1}, {2}, {3}, {4, 1, 3, 100, true}, {5}, {6, 4}}, {1, 2}, {3});
    Show(CCSellBagMenu::kMenuId);
    EXPECT_EQ(Sorted(m_sell->GetList()), (std::vector<unsigned int>{4, 5, 6}));
    Touch(4);  // locked
    EXPECT_TRUE(m_sell->GetChosen().empty());
    EXPECT_TRUE(m_sell->GetSellButton()->IsGray());
    Touch(1);  // in the team: not listed, so not choosable either
    EXPECT_TRUE(m_sell->GetChosen().empty());
    Touch(6);
    Touch(5);
    EXPECT_EQ(m_sell->GetChosen(), (std::vector<unsigned int>{6, 5}));
    EXPECT_FALSE(m_sell->GetSellButton()->IsGray());
    EXPECT_EQ(m_sell->GetPrice(), 200);
    EXPECT_EQ(m_sell->GetAmountLabel()->GetLeftValue(), 2);
    Touch(6);  // chosen again: un-chosen
    EXPECT_EQ(m_sell->GetChosen(), (std::vector<unsigned int>{5}));
    EXPECT_EQ(m_sell->GetMoneyLabel()->GetValue(), 100);

    // The bag read again while the menu is open, without general 5: the choice holds ids, so the one
    // that is gone no longer counts and the others can still be chosen.
    Bag({{4, 1, 3, 100, true}, {6, 1, 3, 40}}, {}, {});
    Manager()->UpdateNumberInfo();  // the grid takes the new generals
    EXPECT_EQ(m_sell->GetPrice(), 0);
    Touch(6);
    EXPECT_EQ(m_sell->GetPrice(), 40);
}

TEST_F(SellTest, TheTwentyFirstCannotBeChosenAndTwentyMaskTheRest) {
    std::vector<bagtest::SGen> gens;
    for (int id = 1; id <= 22; ++id) gens.push_back({id});
    Bag(gens);
    Show(CCSellBagMenu::kMenuId);
    for (unsigned id = 1; id <= 20; ++id) Touch(id);
    EXPECT_EQ(m_sell->GetChosen().size(), 20u);
    EXPECT_TRUE(Masked(21));
    EXPECT_TRUE(Masked(22));
    Touch(21);
    EXPECT_EQ(m_sell->GetChosen().size(), 20u);
    EXPECT_FALSE(Button(21)->IsChoose());
    Touch(3);  // back to 19: the masks go
    EXPECT_FALSE(Masked(21));
    EXPECT_FALSE(Masked(3));
}

TEST_F(SellTest, AutomaticChoiceTakesTheDearestEligibleGenerals) {
    const struct {
        const char* name;
        std::vector<bagtest::SGen> bag;
        std::vector<unsigned int> team;
        std::vector<int> partners;
        std::vector<unsigned int> chosen;
    } cases[] = {
        {"dearest first, stable on equal prices",
         {{1, 1, 3, 50}, {2, 1, 2, 300}, {3, 1, 1, 50}, {4, 1, 3, 120}},
         {},
         {},
         {2, 4, 1, 3}},
        {"star 4 fighters never, sellable type of any star always",
         {{1, 1, 4, 900}, {2, 4, 5, 10}, {3, 1, 5, 800}, {4, 2, 1, 500}},
         {},
         {},
         {2}},
        {"locked, team and partner generals left out", {{1, 1, 3, 10, true}, {2}, {3}, {4}}, {2}, {3}, {4}},
        {"nothing eligible", {{1, 1, 4}, {2}}, {2}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bag(c.bag, c.team, c.partners);
        Show(CCSellBagMenu::kMenuId);
        m_sell->OnEnded(m_sell->GetAutoButton(), "");
        EXPECT_EQ(m_sell->GetChosen(), c.chosen);
        EXPECT_EQ(m_sell->GetAutoPopup()->IsShown(), c.chosen.empty());
        EXPECT_EQ(m_sell->GetSellButton()->IsGray(), c.chosen.empty());
        for (unsigned id : c.chosen) EXPECT_TRUE(Button(id)->IsChoose()) << id;
        m_sell->GetAutoPopup()->OnMoveOut();
        Show("PARTY");
    }

    // More than twenty candidates: the twenty dearest.
    std::vector<bagtest::SGen> many;
    for (int id = 1; id <= 25; ++id) many.push_back({id, 1, 3, id * 10});
    Bag(many);
    Show(CCSellBagMenu::kMenuId);
    m_sell->GetAutoGeneral();
    ASSERT_EQ(m_sell->GetChosen().size(), 20u);
    EXPECT_EQ(m_sell->GetChosen().front(), 25u);
    EXPECT_EQ(m_sell->GetChosen().back(), 6u);
    EXPECT_TRUE(Masked(1));
}

TEST_F(SellTest, SortSwitchTogglesTwoOrdersAndKeepsTheChoiceMarked) {
    Bag({{1, 1, 3, 10, false, 9}, {2, 1, 3, 300, false, 1}, {3, 1, 3, 20, false, 5}});
    Show(CCSellBagMenu::kMenuId);
    const std::vector<unsigned int> first = m_sell->GetList();
    Touch(3);
    m_sell->OnSortChange();
    EXPECT_EQ(m_sell->GetSort(), CCSellBagMenu::kSortSecond);
    EXPECT_EQ(m_sell->GetList(), (std::vector<unsigned int>{2, 3, 1}));  // by price
    EXPECT_TRUE(Button(3)->IsChoose());
    m_sell->OnSortChange();
    EXPECT_EQ(m_sell->GetSort(), CCSellBagMenu::kSortFirst);
    EXPECT_EQ(m_sell->GetList(), first);
    EXPECT_TRUE(Button(3)->IsChoose());
    EXPECT_EQ(m_sell->GetChosen(), (std::vector<unsigned int>{3}));
}

TEST_F(SellTest, ALongBagShowsItsBandAndEachButtonShowsItsMarksWhenItScrollsIn) {
    std::vector<bagtest::SGen> gens;
    for (int id = 1; id <= 60; ++id) gens.push_back({id, id == 60 ? CCSellBagMenu::kSellableType : 1});
    Bag(gens);
    Show(CCSellBagMenu::kMenuId);
    CCMenuButtonList* list = Manager()->GetMenuList();
    ASSERT_EQ(list->GetGridButtons().size(), 60u);
    auto* first = static_cast<CCGeneralGridButton*>(list->GetGridButtons().front());
    auto* last = static_cast<CCGeneralGridButton*>(list->GetGridButtons().back());
    ASSERT_EQ(last->GetGeneralInfo()->m_nBagId, 60);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(last->IsShown());  // beyond the band: not shown until it scrolls in
    auto part = [](const CCTransform* owner, const char* key) {
        return owner ? dynamic_cast<const CCMenuAnime*>(owner->GetChild(key)) : nullptr;
    };
    const CCMenuAnime* bottom = part(last, "BagUseBottom");
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(part(last, "AssistIcon"), nullptr);
    ASSERT_NE(part(bottom, "Choose"), nullptr);

    Touch(60);  // chosen while out of sight
    EXPECT_TRUE(last->IsChoose());
    list->UpdateRender(list->GetRenderPositionY() - last->GetRenderPositionY());
    EXPECT_FALSE(first->IsShown());
    ASSERT_TRUE(last->IsShown());
    EXPECT_TRUE(part(last, "AssistIcon")->IsShown());  // the sellable badge
    EXPECT_TRUE(bottom->IsShown());
    EXPECT_TRUE(part(bottom, "Choose")->IsShown());
}

// Every part of two heads, by key, alike: shown or not, its picture, its place beside the head, and the
// level, plus and name they show.
void ExpectLooksAlike(const CCTransform* bound, const CCTransform* eager, const CCTransform* boundHead,
                      const CCTransform* eagerHead, const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_EQ(bound->GetChildLength(), eager->GetChildLength());
    EXPECT_FLOAT_EQ(bound->GetRenderPositionX() - boundHead->GetRenderPositionX(),
                    eager->GetRenderPositionX() - eagerHead->GetRenderPositionX());
    EXPECT_FLOAT_EQ(bound->GetRenderPositionY() - boundHead->GetRenderPositionY(),
                    eager->GetRenderPositionY() - eagerHead->GetRenderPositionY());
    if (auto* a = dynamic_cast<const CCMenuAnime*>(bound)) {
        auto* b = dynamic_cast<const CCMenuAnime*>(eager);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->IsShown(), b->IsShown());
        EXPECT_EQ(a->GetRes().m_strFrame, b->GetRes().m_strFrame);
        EXPECT_EQ(a->GetSprite() != nullptr, b->GetSprite() != nullptr);
    } else if (auto* a = dynamic_cast<const CCLabelAtlasNumber*>(bound)) {
        auto* b = dynamic_cast<const CCLabelAtlasNumber*>(eager);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->IsShown(), b->IsShown());
        EXPECT_EQ(a->GetValue(), b->GetValue());
    } else if (auto* a = dynamic_cast<const CCFontShadowEx*>(bound)) {
        auto* b = dynamic_cast<const CCFontShadowEx*>(eager);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->IsShown(), b->IsShown());
        EXPECT_EQ(a->GetString(), b->GetString());
    }
    for (const auto& kv : bound->GetChildDic()) {
        const CCTransform* other = eager->GetChild(kv.first);
        ASSERT_NE(other, nullptr) << kv.first;
        ExpectLooksAlike(kv.second, other, boundHead, eagerHead, path + "/" + kv.first);
    }
}

TEST_F(SellTest, AButtonBoundOutOfSightLooksAsOneBoundInSightOnceItScrollsIn) {
    // Star and level orders differ, so the sort switch gives most buttons another general.
    std::vector<bagtest::SGen> gens;
    for (int id = 1; id <= 60; ++id)
        gens.push_back({id, 1, 1 + id % 5, 100, id % 7 == 3, 1 + (id * 37) % 60});
    Bag(gens);
    for (SUserBagGeneralInfo* e : User().m_vecBag) {
        SUserGeneralInfo* g = e->m_pGeneral;
        g->m_resHead = {"FrameAvatarQun", "Head" + std::to_string(g->m_nBagId) + ".png"};
        if (g->m_nBagId % 4 == 0)
            g->m_resUpgrade = {"", "GeneralsIconPhase" + std::to_string(g->m_nBagId % 9) + ".png"};
    }
    Show(CCSellBagMenu::kMenuId);
    CCMenuButtonList* list = Manager()->GetMenuList();
    ASSERT_EQ(list->GetGridButtons().size(), 60u);
    auto grid = [&](size_t i) { return static_cast<CCGeneralGridButton*>(list->GetGridButtons()[i]); };
    // Scrolled to the end and sorted again: the top buttons, shown before with other generals, are bound
    // out of sight and come back into the band; the bottom ones are bound out of sight and stay there.
    list->UpdateRender(list->GetRenderPositionY() - grid(59)->GetRenderPositionY());
    ASSERT_FALSE(grid(0)->IsShown());
    const unsigned before = static_cast<unsigned>(grid(0)->GetGeneralInfo()->m_nBagId);
    Touch(static_cast<unsigned>(grid(40)->GetGeneralInfo()->m_nBagId));
    m_sell->OnSortChange();
    ASSERT_NE(static_cast<unsigned>(grid(0)->GetGeneralInfo()->m_nBagId), before);

    // Out of sight, every button answers the general it holds and the list finds it by bag id.
    std::vector<SUserGeneralInfo*> order;
    for (size_t i = 0; i < 60; ++i) {
        SUserGeneralInfo* g = grid(i)->GetGeneralInfo();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(BagList()->Find(static_cast<unsigned>(g->m_nBagId)), grid(i));
        EXPECT_EQ(User().GetBagGeneralInfo(g->m_nBagId)->m_pGeneral, g);
        order.push_back(g);
    }
    const SUserGeneralInfo* chosen = CCBagChoice::Find(m_sell->GetChosen().at(0));
    for (size_t i : {size_t{0}, size_t{1}, size_t{58}, size_t{57}, size_t{59}}) {
        SCOPED_TRACE(i);
        CCGeneralGridButton* button = grid(i);
        // Scrolled in, or shown by its screen straight from its place in the list.
        if (i == 58)
            button->OnShow();
        else if (!button->IsShown())
            list->UpdateRender(list->GetRenderPositionY() - button->GetRenderPositionY());
        ASSERT_TRUE(button->IsShown());
        // The same general bound to a head in sight, at the same place, with the same marks.
        std::unique_ptr<CCGeneralGridButton> eager(CCGeneralGridButton::create(button->GetLayer()));
        ASSERT_NE(eager, nullptr);
        eager->OnShow();
        eager->SetGeneral(order[i]);
        if (order[i] == chosen) eager->OnChoose(true);
        eager->SetPosition(button->GetPositionX(), button->GetPositionY());
        EXPECT_EQ(button->IsChoose(), order[i] == chosen);
        ExpectLooksAlike(button, eager.get(), button, eager.get(), "head");
        EXPECT_EQ(button->GetRes().m_strFrame, "Head" + std::to_string(order[i]->m_nBagId) + ".png");
    }
}

TEST_F(SellTest, ASuccessRemovesExactlyTheAnsweredIdsAndAddsTheAnsweredMoney) {
    Bag({{1, 1, 3, 100}, {2, 1, 3, 100}, {3, 1, 3, 100}, {4, 1, 3, 100}});
    User().m_dMoney = 1000;
    Show(CCSellBagMenu::kMenuId);
    Touch(1);
    Touch(2);
    ByteBuffer body(0);
    PutByte(body, 1);
    body << 75u << 2u << 2u << 3u;  // money 75, not the preview of 200; sold 2 and 3, not 1
    Answer(CCSellBagMenu::kSellCommand, body);
    EXPECT_EQ(User().m_dMoney, 1075);
    EXPECT_NE(User().GetBagGeneralInfo(1), nullptr);
    EXPECT_EQ(User().GetBagGeneralInfo(2), nullptr);
    EXPECT_EQ(User().GetBagGeneralInfo(3), nullptr);
    EXPECT_NE(User().GetBagGeneralInfo(4), nullptr);
    EXPECT_EQ(Sorted(m_sell->GetList()), (std::vector<unsigned int>{1, 4}));
    EXPECT_TRUE(m_sell->GetChosen().empty());
    EXPECT_TRUE(m_sell->GetSellButton()->IsGray());
    EXPECT_EQ(m_sell->GetMoneyLabel()->GetValue(), 0);

    // A short success answer is a failure: nothing is removed.
    Touch(1);
    ByteBuffer cut(0);
    PutByte(cut, 1);
    cut << 75u << 3u << 1u;
    Answer(CCSellBagMenu::kSellCommand, cut);
    EXPECT_NE(User().GetBagGeneralInfo(1), nullptr);
    EXPECT_EQ(User().m_dMoney, 1075);
    EXPECT_TRUE(m_sell->GetFailPopup()->IsShown());
    EXPECT_EQ(m_sell->GetChosen(), (std::vector<unsigned int>{1}));
}

class SellServerTest : public SellTest {};

TEST_F(SellServerTest, SellGoesOnTheWireAndTheServerAnswers) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    const double money = User().m_dMoney;
    Show(CCSellBagMenu::kMenuId);
    ASSERT_EQ(m_sell->GetList(), (std::vector<unsigned int>{4}));  // the sample's only free general
    Touch(4);
    m_sell->OnEnded(m_sell->GetSellButton(), "");
    EXPECT_EQ(Manager()->GetRefreshMask(), CCSellBagMenu::kRefreshMask);
    EXPECT_EQ(Manager()->GetRefreshTarget(), "PARTY");
    ASSERT_TRUE(PumpUntil([&] { return User().GetBagGeneralInfo(4) == nullptr; }));
    EXPECT_TRUE(ServerSaw(CCSellBagMenu::kSellCommand, "0100000004"));
    EXPECT_EQ(User().m_dMoney, money + 100);
    EXPECT_TRUE(m_sell->GetList().empty());
}

TEST_F(SellServerTest, AFailureKeepsTheChoiceAndItsOkRefreshesBaseAndBag) {
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "16 status 0"}));
    Show(CCSellBagMenu::kMenuId);
    Touch(4);
    m_sell->SendSellGeneral();
    ASSERT_TRUE(PumpUntil([&] { return m_sell->GetFailPopup()->IsShown(); }));
    EXPECT_EQ(m_sell->GetChosen(), (std::vector<unsigned int>{4}));
    EXPECT_NE(User().GetBagGeneralInfo(4), nullptr);
    m_sell->OnEnded(m_sell->GetFailPopup()->GetOkButton(), "");
    EXPECT_FALSE(m_sell->GetFailPopup()->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(18, "000000ff"); }));
}

}  // namespace

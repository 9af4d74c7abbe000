// The training screens' pickers over the shared bag: which generals each offers and what a touch does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TrainingTest.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCGeneralStrengthenMenu.h"
#include "menu/generals/CCPracticeBagMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCRebirthGeneralChooseMenu.h"
#include "menu/generals/CCStrengthenBagMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// The sample account: 1 and 5 of general 10001, 2 of 10002, 3 of 10003 (fighting generals with skills),
// 4 of 20001 (an experience material); teams {1, 2, 3} and {3, 1}, partners 2 and 5.
class TrainingPickerTest : public menutest::TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        ASSERT_TRUE(StartServer());
        Make(m_strengthen);
        Make(m_practice);
        Make(m_rebirth);
        Make(m_target);
        Make(m_materials);
        Make(m_practiceBag);
        Make(m_rebirthBag);
    }
    template <class T>
    void Make(T*& menu) {
        menu = T::create(Manager());
        AddMenu(T::kMenuId, menu);
    }
    // The bag list over the player's bag (after any change to the bag), with the shared scrolling list.
    void BindBag() {
        Manager()->InitMenuUserInto();
        Manager()->InitMenuBack();
    }
    static std::vector<unsigned int> Sorted(std::vector<unsigned int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    CCStrengthenMenu* m_strengthen = nullptr;
    CCPracticeMenu* m_practice = nullptr;
    CCGeneralRebirthMenu* m_rebirth = nullptr;
    CCGeneralStrengthenMenu* m_target = nullptr;
    CCStrengthenBagMenu* m_materials = nullptr;
    CCPracticeBagMenu* m_practiceBag = nullptr;
    CCRebirthGeneralChooseMenu* m_rebirthBag = nullptr;
};

TEST_F(TrainingPickerTest, EachPickerOffersItsGeneralsAndHandsThePickOver) {
    Bag(3)->m_strSkillId = "0";  // no skill: not practised
    BindBag();
    Show(CCPracticeBagMenu::kMenuId);
    EXPECT_EQ(Sorted(m_practiceBag->GetList()), (std::vector<unsigned int>{1, 2, 5}));
    m_practiceBag->OnTouchGeneral(4);  // not offered: nothing
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPracticeBagMenu::kMenuId);
    m_practiceBag->OnTouchGeneral(5);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCPracticeMenu::kMenuId);
    EXPECT_EQ(m_practice->GetBagId(), 5);

    // Only generals with a rebirth recipe (10003 has none).
    Show(CCRebirthGeneralChooseMenu::kMenuId);
    EXPECT_EQ(Sorted(m_rebirthBag->GetList()), (std::vector<unsigned int>{1, 2, 5}));
    m_rebirthBag->OnTouchGeneral(2);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCGeneralRebirthMenu::kMenuId);
    EXPECT_EQ(m_rebirth->GetBagId(), 2);

    // Fighting generals only; one above the player's level (12) is refused with the warning box.
    Show(CCGeneralStrengthenMenu::kMenuId);
    EXPECT_EQ(Sorted(m_target->GetList()), (std::vector<unsigned int>{1, 2, 3, 5}));
    m_target->OnTouchGeneral(3);  // level 20
    EXPECT_TRUE(m_target->Warnings().IsOpen());
    EXPECT_EQ(m_target->Warnings().GetTextKey(), "SpecializationWarning_0124");
    EXPECT_EQ(m_strengthen->GetTargetBagId(), 0);
    m_target->OnTouchGeneral(1);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCStrengthenMenu::kMenuId);
    EXPECT_EQ(m_strengthen->GetTargetBagId(), 1);
}

TEST_F(TrainingPickerTest, PickersShowTheBagCountAndTheSortPicture) {
    BindBag();
    CCBagList* bag = Manager()->GetBagList();
    ASSERT_NE(bag, nullptr);
    for (CCTrainingPickerMenu* picker :
         std::initializer_list<CCTrainingPickerMenu*>{m_target, m_practiceBag, m_rebirthBag}) {
        SCOPED_TRACE(picker->GetMenuId());
        Show(picker->GetMenuId());
        ASSERT_NE(picker->GetPaper(), nullptr);
        EXPECT_TRUE(picker->GetPaper()->IsShown());
        EXPECT_EQ(picker->GetCountLabel()->GetLeftValue(), static_cast<int>(bag->GetCount()));
        EXPECT_EQ(picker->GetCountLabel()->GetRightValue(), static_cast<int>(bag->GetMaxCount()));
        ASSERT_NE(picker->GetSortButton(), nullptr);
        for (const char* frame : {"FrameButtonLV.png", "FrameButtonNationality.png"}) {
            picker->OnSortChange();
            EXPECT_EQ(picker->GetSortButton()->GetRes().m_strFrame, frame);
        }
        picker->ShowList(0);
        Show(CCStrengthenMenu::kMenuId);
        EXPECT_FALSE(picker->GetPaper()->IsShown());
    }
}

TEST_F(TrainingPickerTest, MaterialBagChoosesAtMostSixFreeGeneralsAndOkHandsThemOver) {
    // Seven more free copies of the material, 10 to 16; 16 locked.
    for (int id = 10; id <= 16; ++id) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = "20001";
        g->m_nBagId = id;
        g->m_nType = 2;
        g->m_fFeedExp = 10.5f;
        User().m_vecBag.push_back(new SUserBagGeneralInfo(g));
    }
    Bag(16)->m_bLock = true;
    BindBag();
    m_strengthen->SetSelectedGeneralInfo(Bag(1));
    m_strengthen->SetMaterials({10});
    Show(CCStrengthenMenu::kMenuId);
    Show(CCStrengthenBagMenu::kMenuId);
    // No team member, no partner, not the target.
    EXPECT_EQ(Sorted(m_materials->GetList()), (std::vector<unsigned int>{4, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(m_materials->GetWorking(), std::vector<int>{10});  // the confirmed choice to start from
    m_materials->OnTouchGeneral(16);                             // locked: ignored
    m_materials->OnTouchGeneral(10);                             // chosen: un-chosen
    EXPECT_TRUE(m_materials->GetWorking().empty());
    for (int id : {11, 12, 13, 14, 15, 4, 10}) m_materials->OnTouchGeneral(id);
    EXPECT_EQ(m_materials->GetWorking(),
              (std::vector<int>{11, 12, 13, 14, 15, 4}));  // the seventh is refused
    EXPECT_EQ(m_materials->GetExpSum(), 5 * 10 + static_cast<int>(Bag(4)->m_fFeedExp));
    // The labels follow the choice: its exp, six of six, the bag against its capacity.
    ASSERT_NE(m_materials->GetExpLabel(), nullptr);
    EXPECT_EQ(m_materials->GetExpLabel()->GetValue(), m_materials->GetExpSum());
    EXPECT_EQ(m_materials->GetAmountLabel()->GetLeftValue(), 6);
    EXPECT_EQ(m_materials->GetAmountLabel()->GetRightValue(), 6);
    EXPECT_EQ(m_materials->GetCapacityLabel()->GetLeftValue(),
              static_cast<int>(Manager()->GetBagList()->GetCount()));
    EXPECT_TRUE(m_materials->GetPanel()->IsShown());
    // The marks survive a change of sort: chosen ones ticked, the rest masked, materials badged.
    m_materials->OnSortChange();
    CCBagList* bag = Manager()->GetBagList();
    ASSERT_NE(bag->Find(11), nullptr);
    EXPECT_TRUE(bag->Find(11)->IsChoose());
    EXPECT_TRUE(bag->Find(11)->IsAssistShown());
    EXPECT_TRUE(bag->Find(16)->IsUse());
    // Back keeps the confirmed choice.
    Show(CCStrengthenMenu::kMenuId);
    EXPECT_EQ(m_strengthen->GetMaterials(), std::vector<int>{10});
    // OK replaces it.
    Show(CCStrengthenBagMenu::kMenuId);
    m_materials->OnClear();
    m_materials->OnTouchGeneral(12);
    m_materials->OnTouchGeneral(4);
    m_materials->OnOk();
    EXPECT_EQ(Manager()->GetCurMenuId(), CCStrengthenMenu::kMenuId);
    EXPECT_EQ(m_strengthen->GetMaterials(), (std::vector<int>{12, 4}));
}

}  // namespace

// The general card: its buttons by general type, player level and creation flags, the page swaps, the
// scaling, the soldier-upgrade watch and the training menus it hands a general to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/popups/CCGeneralCampPopup.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/CCGeneralDischargePopup.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/CCGeneralStrengthenPopup.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

using menutest::RecordingMenu;
using P = CCGeneralInfoPopup;

// Fixture for the general card. It builds a manager, a recording menu that acts as the owner, and
// two generals: one of type 1, which the tests treat as able to use the card's buttons, and one of
// another type. Player level and soldier-upgrade state live in the global GameInfo, so TearDown
// puts them back for the next test.
class InfoPopupTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        AddAtlas("MainGenerals", {{"CardBlack.png", 64, 64},
                                  {"GeneralsCardTop.png", 560, 700},
                                  {"GeneralsCardBottom.png", 560, 200},
                                  {"GeneralsIconEmpty.png", 40, 40},
                                  {"GeneralsIconPrefect.png", 40, 40},
                                  {"GeneralsCardBigest.png", 40, 40},
                                  {"GeneralsButtonChoose.png", 80, 60},
                                  {"GeneralsButtonRemoved.png", 80, 60},
                                  {"GeneralsButtonJiban.png", 80, 60},
                                  {"GeneralsButtonJibanClick.png", 80, 60},
                                  {"GeneralsButtonSolider.png", 80, 60},
                                  {"GeneralsButtonSoliderClick.png", 80, 60},
                                  {"GeneralsButtonStrengthen.png", 80, 60},
                                  {"GeneralsButtonRebirth.png", 80, 60},
                                  {"GeneralsButtonPractice.png", 80, 60},
                                  {"GeneralsCardTopBar.png", 560, 80},
                                  {"GeneralsCardTopJiban.png", 500, 500},
                                  {"GeneralsCardTopSolider.png", 500, 500},
                                  {"GeneralsSloliderStrengthen.png", 100, 50}});
        AddAtlas("ImageUI", {{"Image10001.png", 300, 400}, {"Image20001.png", 300, 400}});
        AddAtlas("ItemUI", {{"Gold.png", 90, 90}, {"Jade.png", 90, 90}, {"Wine.png", 90, 90}});
        WriteIndex();
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        // The fixture keeps a raw pointer to read the recorded calls and never deletes the menu
        // itself once it has been added to the manager.
        m_menu = new RecordingMenu("OWNER");
        m_menu->Init(m_manager.get());
        m_manager->AddGameMenu("OWNER", m_menu);
        // Saved before the assertions below, because TearDown still runs after a fatal failure in
        // SetUp and would otherwise write back the default 0.
        m_savedLevel = GameInfo::s_gameInfo.m_userInfo.m_dLevel;
        m_fighter.reset(GameInfo::TestCreateGeneralInfo("10001", true));
        m_material.reset(GameInfo::TestCreateGeneralInfo("20001", false));
        ASSERT_NE(m_fighter, nullptr);
        ASSERT_NE(m_material, nullptr);
        // The expected values in the tests rest on this split: if both generals had the same type,
        // the cases for the other type would prove nothing.
        ASSERT_EQ(m_fighter->m_nType, 1);
        ASSERT_NE(m_material->m_nType, 1);
    }
    void TearDown() override {
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = m_savedLevel;
        // A test that fails halfway can leave an upgrade pending here; 0 and -1 are the same idle
        // values the popup writes after it has handled one.
        GameInfo::s_gameInfo.m_nSoldierUpgradeState = 0;
        GameInfo::s_gameInfo.m_nSoldierUpgradeBagId = -1;
        m_fighter.reset();
        m_material.reset();
        m_manager.reset();
        MenuTest::TearDown();
    }
    // Plays the opening to its end, as the buttons stay hidden until then. The scaling takes 12
    // frames, so 20 leaves room, and the limit keeps a popup that never finishes from hanging the
    // run.
    static void Open(CCGeneralInfoPopup* popup) {
        popup->OnMoveIn();
        for (int i = 0; i < 20 && popup->IsOpening(); ++i) popup->FixedUpdate();
    }

    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_menu = nullptr;
    std::unique_ptr<SUserGeneralInfo> m_fighter, m_material;
    double m_savedLevel = 0;
};

// Table of button states. A creation flag of 0 grays its button whatever the levels are, and a
// flag of 1 still leaves the type and level rules to pass. Flags are creation arguments, so each
// row needs its own popup.
TEST_F(InfoPopupTest, ButtonsFollowTypeLevelAndFlags) {
    struct Case {
        bool fighter;
        int playerLevel, generalLevel;
        bool flags[P::kButtonCount];
        // Same index order as flags. Index 3 needs a general no higher than the player: 30 against
        // 20 grays it. Index 5 is gray at player level 14 and enabled at 15. At player level 9
        // indexes 3, 4 and 5 are gray, although the general is only level 5.
        bool enabled[P::kButtonCount];
    } cases[] = {
        {true, 50, 10, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {true, 20, 30, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 1, 1}},  // general above the player
        {true, 14, 5, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0}},
        {true, 15, 5, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {true, 9, 5, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0}},
        {true, 50, 10, {0, 1, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}},
        {true, 50, 10, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {false, 50, 10, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Player level and general level are both written before the popup is created and filled,
        // so no value from the previous row can be read.
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = c.playerLevel;
        SUserGeneralInfo* general = c.fighter ? m_fighter.get() : m_material.get();
        general->m_nLevel = c.generalLevel;
        std::unique_ptr<P> popup(
            P::create(m_menu, c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4], c.flags[5]));
        ASSERT_NE(popup, nullptr);
        popup->SetGeneralInfo(general);
        Open(popup.get());
        for (int b = 0; b < P::kButtonCount; ++b) {
            ASSERT_NE(popup->GetButton(b), nullptr);
            // A button that is not allowed stays on screen and only turns gray, so being shown is
            // expected in every row and the enabled state is read from the gray flag.
            EXPECT_TRUE(popup->GetButton(b)->IsShown());
            EXPECT_EQ(!popup->GetButton(b)->IsGray(), c.enabled[b])
                << "player " << c.playerLevel << " general " << c.generalLevel << " button " << b;
        }
    }
}

// Takes the text and visibility of four labels, runs the animation steps by hand, and compares.
// The labels are looked up by name again afterwards, so a replaced label would be checked too.
TEST_F(InfoPopupTest, TheCrossFadeOfThePlusAndFactorLabelsFindsNoPictureAndChangesNothing) {
    std::unique_ptr<P> popup(P::create(m_menu, 1, 1, 1, 1, 1, 1));
    popup->SetGeneralInfo(m_fighter.get());
    Open(popup.get());
    // Puts a real bonus on the card first, so that the comparison covers a label that has
    // something to lose.
    popup->SetAttack(3, 2);
    const char* const names[] = {"AttackNumAddFont", "AttackNumXFont", "HpNumAddFont", "HpNumXFont"};
    std::vector<std::string> texts;
    std::vector<bool> shown;
    for (const char* name : names) {
        ASSERT_NE(popup->GetLabel(name), nullptr) << name;
        texts.push_back(popup->GetLabel(name)->GetString());
        shown.push_back(popup->GetLabel(name)->IsShown());
    }
    // The three steps are called directly, one after another with no frame between them, so only
    // their own effects can show up in the comparison.
    popup->DoStartAnim();
    popup->DoEndAnim();
    popup->AnimCallFun();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(popup->GetLabel(names[i])->GetString(), texts[i]) << names[i];
        EXPECT_EQ(popup->GetLabel(names[i])->IsShown(), shown[i]) << names[i];
    }
    // Guards the comparison itself: the value 3 must really have reached the label as "+3",
    // otherwise unchanged text could just be unset text.
    EXPECT_EQ(texts[0], "+3");
}

TEST_F(InfoPopupTest, AGeneralOfAnotherTypeShowsZerosAndNoSoldierIcon) {
    std::unique_ptr<P> popup(P::create(m_menu, 1, 1, 1, 1, 1, 1));
    // A non-zero health value, so the "0" expected below has to come from the general's type and
    // not from empty stats.
    m_material->m_fLevelHp = 500;
    popup->SetGeneralInfo(m_material.get());
    Open(popup.get());
    for (const char* name : {"HpNumFont", "AttackNumFont", "DefNumFont", "GenpQui"})
        EXPECT_EQ(popup->GetLabel(name)->GetString(), "0") << name;
    EXPECT_FALSE(popup->GetSoldierIcon()->IsShown());

    // The same open popup is filled again with no frame run in between, so SetGeneralInfo itself
    // has to refresh the labels and bring the soldier icon back.
    popup->SetGeneralInfo(m_fighter.get());
    EXPECT_EQ(popup->GetLabel("HpNumFont")->GetString(), std::to_string(m_fighter->GetHp()));
    EXPECT_TRUE(popup->GetSoldierIcon()->IsShown());
}

TEST_F(InfoPopupTest, ScalesInAndOutAndTheBackdropIsIgnoredWhileClosing) {
    std::unique_ptr<P> popup(P::create(m_menu, 1, 1, 1, 0, 0, 0));
    popup->SetGeneralInfo(m_fighter.get());
    // Called directly and not through Open, because the starting scale and the hidden buttons have
    // to be seen before the first frame.
    popup->OnMoveIn();
    EXPECT_FLOAT_EQ(popup->GetScale(), 0.1f);
    // The bond button was created with its flag set, yet it stays hidden while the card is
    // scaling.
    EXPECT_FALSE(popup->GetButton(P::kBond)->IsShown());
    int frames = 0;
    while (popup->IsOpening() && frames < 50) {
        popup->FixedUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // 0.1 + 12 x 0.08 passes 1
    // Eleven steps reach 0.98 and the twelfth would give 1.06, so the last step has to be cut back
    // to exactly 1.
    EXPECT_FLOAT_EQ(popup->GetScale(), 1);
    EXPECT_TRUE(popup->GetButton(P::kBond)->IsShown());

    popup->OnEnded(popup->GetCloseBack());
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(popup->GetButton(P::kBond)->IsShown());
    // One frame into the closing, so the scale compared below is taken during the movement and not
    // at its start.
    popup->FixedUpdate();
    const float scale = popup->GetScale();
    popup->OnEnded(popup->GetCloseBack());  // nothing more
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FLOAT_EQ(popup->GetScale(), scale);
    // Ends when the popup has closed or after 50 frames; in the second case the checks below fail
    // instead of the loop running on.
    for (int i = 0; i < 50 && popup->IsClosing(); ++i) popup->FixedUpdate();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->GetCard()->IsShown());
    EXPECT_FALSE(popup->HasParticle());
}

// Each page button toggles its own page, and opening one page closes the other. The button
// pictures have to follow, so they are checked together with the page state.
TEST_F(InfoPopupTest, BondAndSoldierPagesSwap) {
    std::unique_ptr<P> popup(P::create(m_menu, 1, 1, 1, 0, 0, 0));
    popup->SetGeneralInfo(m_fighter.get());
    Open(popup.get());
    CCMenuClickButton* bond = popup->GetButton(P::kBond);
    CCMenuClickButton* soldier = popup->GetButton(P::kSoldier);
    popup->OnEnded(bond);
    EXPECT_TRUE(popup->IsJiBanOpen());
    EXPECT_TRUE(popup->GetBondPage()->IsShown());
    EXPECT_EQ(bond->GetRes().m_strFrame, "GeneralsButtonJibanClick.png");
    popup->OnEnded(bond);
    EXPECT_FALSE(popup->IsJiBanOpen());
    EXPECT_FALSE(popup->GetBondPage()->IsShown());
    EXPECT_EQ(bond->GetRes().m_strFrame, "GeneralsButtonJiban.png");

    // Leaves the bond page open on purpose, so the tap on the soldier button has to close one page
    // and open the other in a single call.
    popup->OnEnded(bond);
    popup->OnEnded(soldier);
    EXPECT_FALSE(popup->IsJiBanOpen());
    EXPECT_TRUE(popup->IsSoliderOpen());
    EXPECT_FALSE(popup->GetBondPage()->IsShown());
    EXPECT_TRUE(popup->GetSoldierPage()->IsShown());
    EXPECT_EQ(soldier->GetRes().m_strFrame, "GeneralsButtonSoliderClick.png");
    EXPECT_EQ(bond->GetRes().m_strFrame, "GeneralsButtonJiban.png");

    // No bond lines: the "none" text.
    m_fighter->m_vecBondText.clear();
    // The soldier page is open at this point, so this tap opens the bond page, and its text is
    // expected to reflect the list that was just emptied.
    popup->OnEnded(bond);
    EXPECT_EQ(popup->GetLabel("JiBanText")->GetString(), CGameTable::s_gameTable.FindLanguage("NoJibanWord"));
    m_fighter->m_vecBondText = {"a", "b"};
    // The bond page is still open from the step before: the first tap closes it and the second
    // opens it again with the new lines. Each line ends in a line break, the last one included,
    // which gives "a\nb\n".
    popup->OnEnded(bond);
    popup->OnEnded(bond);
    EXPECT_EQ(popup->GetLabel("JiBanText")->GetString(), "a\nb\n");
}

// The popup watches a finished soldier upgrade through two global fields, a state and a bag id. It
// reacts only when the id is that of the general it shows, and then clears both fields.
TEST_F(InfoPopupTest, SoldierUpgradeWatchRefreshesOnlyTheGeneralShown) {
    ASSERT_NE(m_fighter->m_pSoldier, nullptr);
    std::unique_ptr<P> popup(P::create(m_menu, 1, 1, 1, 0, 0, 0));
    m_fighter->m_nBagId = 7;
    popup->SetGeneralInfo(m_fighter.get());
    Open(popup.get());
    const std::string before = popup->GetLabel("SoliderLev")->GetString();
    // The data changes without the popup being told, so the label can change only through the
    // watch in FixedUpdate.
    m_fighter->m_pSoldier->m_nLevel += 1;
    GameInfo& game = GameInfo::s_gameInfo;
    game.m_nSoldierUpgradeState = MenuManger::kSoldierUpgradeDone;
    // Bag 8 is not the general shown, which is 7: the label must stay as it was and the finished
    // state must stay pending.
    game.m_nSoldierUpgradeBagId = 8;
    popup->FixedUpdate();
    EXPECT_EQ(popup->GetLabel("SoliderLev")->GetString(), before);
    EXPECT_EQ(game.m_nSoldierUpgradeState, MenuManger::kSoldierUpgradeDone);
    game.m_nSoldierUpgradeBagId = 7;
    popup->FixedUpdate();
    EXPECT_NE(popup->GetLabel("SoliderLev")->GetString(), before);
    // Handling the upgrade consumes it. With the state left at done, the following frames would
    // find the same upgrade again.
    EXPECT_EQ(game.m_nSoldierUpgradeState, 0);
    EXPECT_EQ(game.m_nSoldierUpgradeBagId, -1);
}

// Each training button closes the card, passes the general to its menu and makes that menu
// current. The real menus are registered under their own ids, because the switch is checked by
// menu id.
TEST_F(InfoPopupTest, TrainingButtonsHandTheGeneralOverAndSwitch) {
    auto* strengthen = CCStrengthenMenu::create(m_manager.get());
    auto* rebirth = CCGeneralRebirthMenu::create(m_manager.get());
    auto* practice = CCPracticeMenu::create(m_manager.get());
    m_manager->AddGameMenu(CCStrengthenMenu::kMenuId, strengthen);
    m_manager->AddGameMenu(CCGeneralRebirthMenu::kMenuId, rebirth);
    m_manager->AddGameMenu(CCPracticeMenu::kMenuId, practice);
    // Player level 50 against general level 5 meets the level rules, so none of the training
    // buttons is gray.
    GameInfo::s_gameInfo.m_userInfo.m_dLevel = 50;
    m_fighter->m_nLevel = 5;
    m_fighter->m_nBagId = 77;
    struct Case {
        int button;
        const char* id;
    } cases[] = {{P::kStrengthen, CCStrengthenMenu::kMenuId},
                 {P::kRebirth, CCGeneralRebirthMenu::kMenuId},
                 {P::kPractice, CCPracticeMenu::kMenuId}};
    for (const Case& c : cases) {
        // Back to the owner before each case, so the id found after the tap comes from this button
        // and not from the previous one.
        m_manager->SetCurMenuId("OWNER");
        std::unique_ptr<P> popup(P::create(m_menu, 0, 1, 1, 1, 1, 1));
        popup->SetGeneralInfo(m_fighter.get());
        Open(popup.get());
        popup->OnEnded(popup->GetButton(c.button));
        EXPECT_TRUE(popup->IsClosing()) << c.id;
        EXPECT_EQ(m_manager->GetCurMenuId(), c.id);
    }
    EXPECT_EQ(strengthen->GetTargetBagId(), 77);  // the training screens keep their general by bag id
    EXPECT_EQ(rebirth->GetBagId(), 77);
    EXPECT_EQ(practice->GetBagId(), 77);
}

// Runs through four variants of the card and checks only what sets each apart: who hears a tap,
// which picture the select button has, when it is shown, and when a general can still be
// strengthened.
TEST_F(InfoPopupTest, SubclassesDifferWhereTheyShould) {
    std::unique_ptr<CCGeneralCheckPopup> check(CCGeneralCheckPopup::create(m_menu, 0, 1, 0, 0, 0, 0));
    check->SetGeneralInfo(m_fighter.get());
    Open(check.get());
    // Drops whatever was recorded during opening, so the count below covers the tap alone.
    m_menu->calls.clear();
    check->OnEnded(check->GetButton(P::kBond));
    EXPECT_TRUE(check->IsJiBanOpen());
    // This variant opens the bond page and also passes the tap on to its owner, exactly once.
    ASSERT_EQ(m_menu->calls.size(), 1u);
    EXPECT_EQ(m_menu->calls[0], "OnEnded:");

    std::unique_ptr<CCGeneralDischargePopup> discharge(
        CCGeneralDischargePopup::create(m_menu, 1, 1, 1, 0, 0, 0));
    EXPECT_EQ(discharge->GetButton(P::kSelect)->GetRes().m_strFrame, "GeneralsButtonRemoved.png");
    discharge->SetGeneralInfo(m_fighter.get());
    Open(discharge.get());
    m_menu->calls.clear();
    discharge->OnEnded(discharge->GetButton(P::kSelect));
    ASSERT_EQ(m_menu->calls.size(), 1u);
    // The sender is the button itself, which lets the owner tell this tap apart from others.
    EXPECT_EQ(m_menu->lastSender, discharge->GetButton(P::kSelect));

    std::unique_ptr<CCGeneralStrengthenPopup> pick(
        CCGeneralStrengthenPopup::create(m_menu, 0, 0, 0, 0, 0, 0));
    ASSERT_NE(pick->GetSelectButton(), nullptr);
    EXPECT_EQ(pick->GetSelectButton()->GetTargetId(), "STRENGTHEN");
    pick->SetGeneralInfo(m_material.get());
    Open(pick.get());
    // The select button is hidden for a general that is not of type 1, even after the opening has
    // finished.
    EXPECT_FALSE(pick->GetSelectButton()->IsShown());
    pick->SetGeneralInfo(m_fighter.get());
    // Called after the general is replaced, so that the visibility of the button is decided for
    // the new one.
    pick->OnShow();
    EXPECT_TRUE(pick->GetSelectButton()->IsShown());

    std::unique_ptr<CCGeneralCampPopup> camp(CCGeneralCampPopup::create(m_menu, 0, 1, 1, 1, 1, 1));
    // No general has been set yet, and the answer is still true.
    EXPECT_TRUE(camp->IsCanStrengthen());
    camp->SetGeneralInfo(m_fighter.get());
    // The level is raised after the general was handed over, so the popup has to read the live
    // object: at its maximum level it can no longer be strengthened.
    m_fighter->m_nLevel = m_fighter->m_nMaxLevel;
    EXPECT_FALSE(camp->IsCanStrengthen());
}

}  // namespace

// The menu button family and the invisible areas: what a release calls, for each kind of button and each
// way of pressing it, with the touches going through the game layer's dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/CCGamePopupMenu.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/buttons/CCMenuTouchButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/ResFactory.h"
#include "engine/Sprite.h"

namespace {

using menutest::RecordingMenu;

// A popup that stands in for the real one. It writes its OnEnded into a list it doesn't own, so a
// popup's call and a menu's calls can be compared as one sequence. The four empty overrides leave
// no trace.
class RecordingPopup : public CCGamePopupMenu {
public:
    void FixedUpdate() override {}
    void OnMoveIn() override {}
    void OnMoveOut() override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender) override {
        calls->push_back("popup:OnEnded");
        lastSender = sender;
    }
    // Must be set before a touch can reach the popup, because OnEnded dereferences it without a
    // check. SetUp points it at the owner's list.
    std::vector<std::string>* calls = nullptr;
    void* lastSender = nullptr;
};

constexpr float kX = 320, kY = 500;

engine::SpriteFrame* ResFactoryFrame(const char* frame) {
    return ResFactory::Instance()->GetSpriteFrame("", frame);
}

// Sets up two registered menus, PARTY as the owner of the buttons and LOTTERY as the target of a
// switch, with one layer that receives the touches. Each test makes its own buttons on that layer
// and deletes them itself.
class MenuButtonTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The four pictures have the same size, so swapping to the click, gray or big one does not
        // change the area a touch can hit.
        AddAtlas(
            "Btn",
            {{"B.png", 200, 40}, {"BClick.png", 200, 40}, {"BGray.png", 200, 40}, {"BBig.png", 200, 40}});
        m_layer = CCGameLayer::create(15, m_scene);
        m_manager = std::make_unique<MenuManger>();
        m_owner = new RecordingMenu("PARTY");
        m_target = new RecordingMenu("LOTTERY");
        for (RecordingMenu* m : {m_owner, m_target}) {
            m->Init(m_manager.get());
            m_manager->AddGameMenu(m->GetMenuId(), m);
        }
        // The game info is static and outlives a single test, so the value is set here before
        // InitShow runs.
        GameInfo::s_gameInfo.m_sBattleResult = 0;
        m_manager->InitShow();  // input open, the party menu shown
        // Cleared after InitShow, so that nothing recorded while the first menu was shown counts
        // as the effect of a release.
        m_owner->calls.clear();
        m_popup.calls = &m_owner->calls;
    }
    void TearDown() override {
        m_manager.reset();
        MenuTest::TearDown();
    }

public:
    // What the release did: the owner's calls, then the menu switched to, if any.
    std::vector<std::string> Effects() const {
        // Works on a copy, so the "->" entry never gets into the owner's own record.
        std::vector<std::string> out = m_owner->calls;
        // This entry is derived from the current id afterwards and so stands last whenever the
        // switch happened. The order of telling the owner and switching shows in the owner's
        // OnMoveOut instead: "OnEnded:" before "OnMoveOut" means the owner was told first. Calls
        // on the target menu are not included.
        if (m_manager->GetCurMenuId() != "PARTY") out.push_back("->" + m_manager->GetCurMenuId());
        return out;
    }
    // Public because the factories in the table read these through a MenuButtonTest reference. A
    // TEST_F body belongs to a derived class, which cannot reach protected members that way.
    CCGameLayer* m_layer = nullptr;
    std::unique_ptr<MenuManger> m_manager;
    RecordingMenu* m_owner = nullptr;
    RecordingMenu* m_target = nullptr;
    RecordingPopup m_popup;
};

enum class Press { Inside, Outside, AfterMove, AfterLongPress, Gray, Big, Disabled };

struct Kind {
    const char* name;
    // Builds a new, initialised button for one press. The caller positions, shows and deletes it.
    std::function<CCMenuAnime*(MenuButtonTest&)> make;
    // Compared element by element, so the order of the calls is tested as well as their presence.
    std::vector<std::string> fired;  // the effects of a completed press
    // When false, the big and disabled presses are skipped and a gray button is still expected to
    // fire.
    bool clickFamily;                // gray, big and disabled apply
};

// Runs every kind of button against every press that applies to it: nine kinds of the click family
// with seven presses and the touch button with five, 68 combinations in all. SCOPED_TRACE names
// the failing pair.
TEST_F(MenuButtonTest, WhatEachReleaseCalls) {
    const Kind kinds[] = {
        {"click button with a target",
         [](MenuButtonTest& t) {
             auto* b = CCMenuClickButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY");
             return b;
         },
         {"OnMoveOut", "->LOTTERY"},
         true},
        {"click button without a target",
         [](MenuButtonTest& t) {
             auto* b = CCMenuClickButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "");
             return b;
         },
         {"OnEnded:"},
         true},
        {"top button: the owner first, then the switch",
         [](MenuButtonTest& t) {
             auto* b = CCMenuTopButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY", true);
             return b;
         },
         {"OnEnded:", "OnMoveOut", "->LOTTERY"},
         true},
        {"sort button",
         [](MenuButtonTest& t) {
             auto* b = CCMenuSortButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY");
             return b;
         },
         {"OnSortChange"},
         true},
        {"select button",
         [](MenuButtonTest& t) {
             auto* b = CCMenuOnSelectButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY");
             return b;
         },
         {"OnSelect"},
         true},
        {"ended button keeps its target for the owner",
         [](MenuButtonTest& t) {
             auto* b = CCMenuOnEndedButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY");
             return b;
         },
         {"OnEnded:LOTTERY"},
         true},
        {"main button",
         [](MenuButtonTest& t) {
             auto* b = CCMenuMainButton::create("Btn", "B.png", t.m_layer);
             // This kind is given the manager and not the owner. The owner therefore appears in
             // the effects only through OnMoveOut, as the menu being left.
             b->OnInit(t.m_manager.get(), "LOTTERY", false);
             return b;
         },
         {"OnMoveOut", "->LOTTERY"},
         true},
        {"main button changing directly",
         [](MenuButtonTest& t) {
             auto* b = CCMenuMainButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_manager.get(), "LOTTERY", true);
             return b;
         },
         {"OnMoveOut", "->LOTTERY"},
         true},
        {"popup button",
         [](MenuButtonTest& t) { return CCMenuPopupButton::create("Btn", "B.png", t.m_layer, &t.m_popup); },
         {"popup:OnEnded"},
         true},
        {"touch button ignores gray",
         [](MenuButtonTest& t) {
             auto* b = CCMenuTouchButton::create("Btn", "B.png", t.m_layer);
             b->OnInit(t.m_owner, "LOTTERY");
             return b;
         },
         {"OnEnded:LOTTERY"},
         false},
    };
    const struct {
        const char* name;
        Press press;
    } presses[] = {
        {"inside", Press::Inside},
        {"outside", Press::Outside},
        {"after a move", Press::AfterMove},
        {"after a long press", Press::AfterLongPress},
        {"gray", Press::Gray},
        {"big", Press::Big},
        {"disabled", Press::Disabled},
    };
    for (const Kind& kind : kinds) {
        for (const auto& p : presses) {
            // Also guards the click pointer below, which is used only for these two presses and is
            // null for a button that is not a CCMenuClickButton.
            if (!kind.clickFamily && (p.press == Press::Big || p.press == Press::Disabled)) continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + p.name);
            m_manager->SetCurMenuId(
                m_manager->OnChangeMenu(m_manager->GetCurMenuId(), "PARTY"));  // back from an earlier switch
            // Has to follow the switch back to PARTY, or calls made by that switch would be
            // counted as effects of the press.
            m_owner->calls.clear();
            CCMenuAnime* b = kind.make(*this);
            ASSERT_NE(b, nullptr);
            b->SetPosition(kX, kY);
            b->OnShow();
            auto* click = dynamic_cast<CCMenuClickButton*>(b);
            if (p.press == Press::Gray) b->OnButtonGray(true);
            if (p.press == Press::Big) click->SetBigState(true);
            if (p.press == Press::Disabled) click->SetEnabled(false);
            Touch(0, kX, kY);
            // The move stays on the button: 60 is less than half its width of 200, and 15 less
            // than half its height of 40.
            if (p.press == Press::AfterMove) Touch(1, kX + 60, kY + 15);
            if (p.press == Press::AfterLongPress) testenv::StepFrames(40);
            // All presses but Outside end at the starting point, even the one that moved. Outside
            // ends 200 units above the centre, well past the half height of 20.
            Touch(2, kX, p.press == Press::Outside ? kY + 200 : kY);
            // Moving within the button or holding it does not cancel the press. Gray, big and
            // disabled cancel it for the click family.
            const bool fires = p.press == Press::Inside || p.press == Press::AfterMove ||
                               p.press == Press::AfterLongPress ||
                               (p.press == Press::Gray && !kind.clickFamily);
            EXPECT_EQ(Effects(), fires ? kind.fired : std::vector<std::string>{});
            // After the release the button's resource is the normal picture, for gray and disabled
            // ones too. The big state is left out here and has its own test.
            if (kind.clickFamily && p.press != Press::Big) {
                EXPECT_EQ(b->GetRes().m_strFrame, "B.png");
            }
            // Deleted before the next round, since the next button is put at the same point and
            // must be the one that gets the touch.
            delete b;
        }
    }
}

// Covers four kinds of holder for an owner that is deleted before the press. There is no
// expectation on the calls: the test passes by getting through the loop.
TEST_F(MenuButtonTest, ButtonOfADeletedOwnerCallsNothing) {
    auto* gone = new RecordingMenu("GONE");
    auto* click = CCMenuOnEndedButton::create("Btn", "B.png", m_layer);
    click->OnInit(gone, "X");
    auto* touch = CCMenuTouchButton::create("Btn", "B.png", m_layer);
    touch->OnInit(gone, "X");
    auto* area = CCEmptyChangeMenuButton::create(m_layer, engine::Size(100, 100));
    area->OnInit(gone, "X");
    auto* cb = CCButtonClickCB::create("Btn", "B.png", m_layer);
    // The cast gives the target the class that the member pointer belongs to.
    cb->SetCallFuncO(static_cast<CCGameMenu*>(gone), &CCGameMenu::OnEndedT);
    // Released only after all four have been bound to it, so each holds an owner that was alive
    // when it was set.
    gone->release();
    for (CCTransform* b : std::vector<CCTransform*>{click, touch, area, cb}) {
        b->SetPosition(kX, kY);
        if (auto* anime = dynamic_cast<CCMenuAnime*>(b)) anime->OnShow();
        Touch(0, kX, kY);
        Touch(2, kX, kY);  // must not reach the freed menu
        // Moves the tried one out of the way, so the next touch at the same point meets the next
        // one in the list.
        b->SetPosition(kX, -5000);
    }
    delete click;
    delete touch;
    delete area;
    delete cb;
}

// Unlike the buttons above, which still fire after 40 frames of holding, the area drops a press
// held that long without moving.
TEST_F(MenuButtonTest, ChangeMenuAreaTellsTheOwnerThenSwitches) {
    const struct {
        const char* name;
        bool move, longPress, outside;
        bool fires;
    } cases[] = {
        {"inside", false, false, false, true},
        {"inside after a move", true, false, false, true},
        {"held 0.5 s without moving", false, true, false, false},
        {"outside", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager->SetCurMenuId(m_manager->OnChangeMenu(m_manager->GetCurMenuId(), "PARTY"));
        m_owner->calls.clear();
        auto* area = CCEmptyChangeMenuButton::create(m_layer, engine::Size(100, 100));
        // Two overloads, both needed for the expected effects: the menu is the one told with
        // OnEnded, and the manager carries out the switch.
        area->OnInit(m_owner, "LOTTERY");
        area->OnInit(m_manager.get(), "LOTTERY");
        area->SetPosition(kX, kY);
        Touch(0, kX, kY);
        if (c.move) Touch(1, kX + 5, kY + 5);
        if (c.longPress) testenv::StepFrames(40);
        Touch(2, kX, c.outside ? kY + 300 : kY);
        EXPECT_EQ(Effects(), c.fires ? (std::vector<std::string>{"OnEnded:LOTTERY", "OnMoveOut", "->LOTTERY"})
                                     : std::vector<std::string>{});
        delete area;
    }
}

// A top button without a target whose owner switches screens in its handler (a save-and-return): the
// screen switched to stays the current one.
TEST_F(MenuButtonTest, TopButtonWithoutATargetKeepsTheScreenItsOwnerSwitchedTo) {
    // Switches menus from inside its handler, while the button is still dealing with the release.
    // The override records nothing, so the test looks at the manager's ids.
    class SwitchingMenu : public RecordingMenu {
    public:
        using RecordingMenu::RecordingMenu;
        void OnEnded(void*, std::string) override { ChangeToMenu("LOTTERY"); }
    };
    auto* team = new SwitchingMenu("PARTY_GENERAL");
    team->Init(m_manager.get());
    m_manager->AddGameMenu("PARTY_GENERAL", team);
    m_manager->SetCurMenuId(m_manager->OnChangeMenu(m_manager->GetCurMenuId(), "PARTY_GENERAL"));
    auto* save = CCMenuTopButton::create("Btn", "B.png", m_layer);
    save->OnInit(team, "", true);
    save->OnShow();
    save->SetPosition(kX, kY);
    Touch(0, kX, kY);
    Touch(2, kX, kY);
    // The current id and the last menu moved in are checked separately, so that neither is left
    // behind by what the button does after its owner's handler returns.
    EXPECT_EQ(m_manager->GetCurMenuId(), "LOTTERY");
    EXPECT_EQ(m_manager->GetLastMoveInId(), "LOTTERY");
    delete save;
}

TEST_F(MenuButtonTest, AreasShowAndHideOnce) {
    auto* area = CCEmptyChangeMenuButton::create(m_layer, engine::Size(100, 100));
    area->SetLocalPos(0, 7);
    area->OnShow();
    EXPECT_EQ(area->GetLocalPositionY(), 7);
    area->OnHide();
    area->OnHide();
    // Hiding adds 10000 to the local y, so 7 becomes 10007. A second hide must not make it 20007,
    // nor a second show take it down to -9993.
    EXPECT_EQ(area->GetLocalPositionY(), 10007);
    area->OnShow();
    area->OnShow();
    EXPECT_EQ(area->GetLocalPositionY(), 7);
    delete area;
}

TEST_F(MenuButtonTest, BigStateShowsTheBigPictureAndSortButtonKeepsAHiddenPicture) {
    auto* tab = CCMenuClickButton::create("Btn", "B.png", m_layer);
    tab->OnShow();
    tab->SetBigState(true);
    EXPECT_TRUE(tab->GetSprite()->isFrameDisplayed(ResFactoryFrame("BBig.png")));
    tab->SetBigState(false);
    EXPECT_TRUE(tab->GetSprite()->isFrameDisplayed(ResFactoryFrame("B.png")));
    delete tab;

    auto* sort = CCMenuSortButton::create("Btn", "B.png", m_layer);
    SMenuResources gray{"Btn", "BGray.png"};
    // OnChangeRes takes effect only once OnShow has given the button a picture, so the same call
    // is repeated after OnShow below.
    sort->OnChangeRes(gray);  // no picture yet: unchanged
    EXPECT_EQ(sort->GetRes().m_strFrame, "B.png");
    sort->OnShow();
    sort->OnChangeRes(gray);
    EXPECT_EQ(sort->GetRes().m_strFrame, "BGray.png");
    EXPECT_TRUE(sort->GetSprite()->isFrameDisplayed(ResFactoryFrame("BGray.png")));
    delete sort;

    EXPECT_EQ(CCMenuTopButton::create("Btn", "", m_layer), nullptr);
    auto* title = CCMenuTopTitle::create("Btn", "B.png", m_layer);
    // Only the height is passed in; the title centres itself across the window.
    title->OnInit(900);
    EXPECT_EQ(title->GetPositionX(), kWinW / 2);
    EXPECT_EQ(title->GetPositionY(), 900);
    title->OnShow();
    // The count is for the whole layer, so the two buttons made earlier in this test have to be
    // deleted before it.
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);  // a title takes no touches
    delete title;
}

}  // namespace

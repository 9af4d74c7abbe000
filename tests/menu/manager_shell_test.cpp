// The menu manager's shell and switching: layers and overlays, the registry of every menu, the switching
// rules with the bottom bar's slide, the first menu of the scene, power regeneration and the lottery tip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ManagerTest.h"
#include "engine/Director.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/CCEmptyMenu.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/effects/CCMenuUnderlying.h"
#include "menu/guide/CGuideLayer.h"
#include "menu/guide/CLockLayer.h"
#include "menu/guide/CLockLayer_1.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuRegistry.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCHeroBattleBigMenu.h"
#include "menu/generals/CCAddBagMenu.h"
#include "menu/social/other/CCPlayerInfoPopUp.h"
#include "model/GameInfo.h"
#include "pvp/menus/CCDuelMenu.h"
#include "ui/CCGameLayer.h"
#include "battle/hud/boxes/CCConnectQuery.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasTNM.h"
#include "ui/pictures/CCMenuAnime.h"
#include "menu/generals/CCGeneralCampMenu.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "menu/social/shops/CCJadeMenu.h"
#include "menu/social/shops/CCRmbShopMenu.h"

namespace {

using menutest::ManagerTest;

// Whether a menu shows: an empty menu its id, the party hub, the item store, the camp, practice, the
// real-money shop, the duel, the stage list and the battle result their own screens.
bool IdShown(MenuManger& m, const std::string& id) {
    // Each cast yields null for another class and for an unknown id, so the search falls through
    // to the next line. A menu class with its own screen needs a line here; without one it counts
    // as hidden even while it is current.
    if (auto* hub = dynamic_cast<CCPartyMenu*>(m.GetGameMenu(id))) return hub->IsShown();
    if (auto* store = dynamic_cast<CCJadeMenu*>(m.GetGameMenu(id))) return store->IsShown();
    if (auto* camp = dynamic_cast<CCGeneralCampMenu*>(m.GetGameMenu(id))) return camp->IsShown();
    if (auto* practice = dynamic_cast<CCPracticeMenu*>(m.GetGameMenu(id))) return practice->IsShown();
    if (auto* rebirth = dynamic_cast<CCGeneralRebirthMenu*>(m.GetGameMenu(id))) return rebirth->IsShown();
    if (auto* strengthen = dynamic_cast<CCStrengthenMenu*>(m.GetGameMenu(id))) return strengthen->IsShown();
    if (auto* shop = dynamic_cast<CCRmbShopMenu*>(m.GetGameMenu(id))) return shop->IsShown();
    if (auto* duel = dynamic_cast<CCDuelMenu*>(m.GetGameMenu(id))) return duel->IsMoveIn();
    if (auto* list = dynamic_cast<CCBattleSmallMenu*>(m.GetGameMenu(id))) return list->IsShown();
    if (auto* result = dynamic_cast<CCBattleClearMenu*>(m.GetGameMenu(id))) return result->IsShown();
    if (auto* hero = dynamic_cast<CCHeroBattleBigMenu*>(m.GetGameMenu(id))) return hero->IsShown();
    auto* menu = dynamic_cast<CCEmptyMenu*>(m.GetGameMenu(id));
    // An id that nobody registered ends here as well and gives false.
    return menu && menu->IsIdShown();
}

// Follows one manager from construction to destruction: what it puts into the scene, the client
// and the tutorial, and that the same things are gone afterwards.
TEST_F(ManagerTest, ShellStandsOnSixLayersWithTheOverlaysAndEveryMenu) {
    MenuManger& m = Build();
    // A layer's z is its priority negated, so a smaller priority has the higher z: priority 1
    // stands at -1, priority 1000 at -1000.
    for (int priority : {1, 5, 10, 15, 500, 1000}) {
        SCOPED_TRACE(priority);
        ASSERT_NE(m.GetLayer(priority), nullptr);
        EXPECT_EQ(m.GetLayer(priority)->getParent(), m_scene);
        EXPECT_EQ(m.GetLayer(priority)->getZOrder(), -priority);
    }
    struct Overlay {
        int tag, z;
    };
    // The overlays stand between the layers: -3 lies between the layers at -1 and -5, and -12
    // between those at -10 and -15. A change to a layer's priority can therefore put it on the
    // wrong side of an overlay.
    for (const Overlay o : {Overlay{CGuideLayer::kSceneTag, -3}, Overlay{CLockLayer::kSceneTag, -12},
                            Overlay{CLockLayer_1::kSceneTag, -12}}) {
        SCOPED_TRACE(o.tag);
        engine::Node* layer = m_scene->getChildByTag(o.tag);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), o.z);
    }

    // Every menu under its fixed id, each bound to the manager.
    EXPECT_EQ(m.GetMenus().size(), static_cast<size_t>(menu_registry::kMenuCount));
    // Together with the count above, finding each listed id leaves no room for an extra menu under
    // another id.
    for (const char* id : menu_registry::RegistryOrder()) {
        SCOPED_TRACE(id);
        ASSERT_NE(m.GetGameMenu(id), nullptr);
        EXPECT_EQ(m.GetGameMenu(id)->GetMenuManger(), &m);
    }
    EXPECT_EQ(m.GetGameMenu("DUEL")->GetMenuId(), "");  // takes its id when it moves in
    EXPECT_EQ(m.GetGameMenu("BATTLE_BIG")->GetMenuId(), "BATTLE_BIG");
    EXPECT_EQ(m.GetBagFullPopup(), dynamic_cast<CCAddBagMenu*>(m.GetGameMenu("ADD_BAG"))->GetBagFullPopup());
    // Needed beside the comparison above, which two null pointers would pass as well.
    EXPECT_NE(m.GetBagFullPopup(), nullptr);

    // The six main buttons on the bottom bar, three with a tip number.
    const struct {
        // The menu id and the button's key on the bar are separate names: "OTHER" sits under
        // "ButtonFriend", for example. Both lookups must lead to the same button.
        const char *id, *key;
        bool tip;
    } buttons[] = {{"PARTY", "Button1", true},    {"BATTLE_BIG", "ButtonBattle", false},
                   {"DUEL", "ButtonDuel", false}, {"LOTTERY", "ButtonLottery", true},
                   {"JADE", "ButtonJade", false}, {"OTHER", "ButtonFriend", true}};
    // Far to the left of any position, so the first button passes the order check too.
    float lastX = -1e9f;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        ASSERT_NE(m.GetMainButton(b.id), nullptr);
        EXPECT_EQ(m.GetBottomBar()->GetChild(b.key), m.GetMainButton(b.id));
        // The way back, from the button to its menu id.
        EXPECT_EQ(m.FindButtonID(m.GetMainButton(b.id)), b.id);
        EXPECT_EQ(m.GetTipNum(b.id) != nullptr, b.tip);
        EXPECT_GT(m.GetMainButton(b.id)->GetRenderPositionX(), lastX);  // left to right
        lastX = m.GetMainButton(b.id)->GetRenderPositionX();
    }
    EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->GetCallBackFun(), &MenuManger::RunRecvLogic);
    EXPECT_EQ(GuideManager::Instance()->GetRootNode("MenuBack"), m.GetMenuBack());

    // Input stays closed until the first menu shows: the main buttons do nothing.
    m.OnButtonClick("LOTTERY");
    // "LOTTERY" is one of the main ids, so it is the closed input that stops the switch and not an
    // unknown id.
    EXPECT_EQ(m.GetCurMenuId(), "");
    EXPECT_FALSE(m.IsInputOpen());

    // Gone, the manager leaves nothing behind in the scene, the client or the tutorial.
    m_manager.reset();
    // The scene outlives the manager, so layers left in it would pile up with each manager built
    // on it.
    EXPECT_EQ(m_scene->getChildByTag(CGuideLayer::kSceneTag), nullptr);
    EXPECT_EQ(m_scene->getChildByTag(CLockLayer::kSceneTag), nullptr);
    EXPECT_TRUE(m_scene->getChildren().empty());
    // A callback left here would let the next packet call into a manager that has been destroyed.
    EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->GetCallBackFun(), nullptr);
    EXPECT_EQ(GuideManager::Instance()->GetRootNode("MenuBack"), nullptr);
}

// The cases run on one manager, each starting from the menu that the one before left current.
TEST_F(ManagerTest, SwitchingIgnoresTheCurrentEmptyAndUnknownIds) {
    MenuManger& m = BuildShown();
    ASSERT_EQ(m.GetCurMenuId(), "PARTY");
    ASSERT_TRUE(IdShown(m, "PARTY"));
    const struct {
        const char* name;
        const char* target;
        const char* current;  // after the switch
    } cases[] = {
        {"the current id", "PARTY", "PARTY"},
        {"an empty id", "", "PARTY"},
        {"an id nobody registered", "NOT_A_MENU", "PARTY"},
        {"a registered id", "GENERAL_CAMP", "GENERAL_CAMP"},
        {"back to the first", "PARTY", "PARTY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = m.GetCurMenuId();
        // A switch takes two calls: OnChangeMenu moves the menus and returns the id that is now
        // current, and SetCurMenuId stores it. For an ignored target the old id comes back, so
        // storing it does no harm.
        m.SetCurMenuId(m.OnChangeMenu(before, c.target));
        EXPECT_EQ(m.GetCurMenuId(), c.current);
        // The last menu to move in is still the old one after an ignored target, so no menu was
        // moved in on the way.
        EXPECT_EQ(m.GetLastMoveInId(), c.current);
        // Asks every registered menu and not just the two involved, so a third one left open would
        // show.
        for (const char* id : menu_registry::RegistryOrder())
            EXPECT_EQ(IdShown(m, id), m.GetCurMenuId() == id) << id;
    }

    // The "JADE" button while "JADE" is shown neither switches nor moves it out and in.
    m.OnButtonClick("JADE");
    ASSERT_EQ(m.GetCurMenuId(), "JADE");
    m.OnButtonClick("JADE");
    EXPECT_EQ(m.GetCurMenuId(), "JADE");
    EXPECT_TRUE(IdShown(m, "JADE"));
    // Main-button navigation takes only the six main ids.
    m.OnButtonClick("GENERAL_CAMP");
    // The same id was accepted by OnChangeMenu in the table above; it is the button's road that
    // turns it down.
    EXPECT_EQ(m.GetCurMenuId(), "JADE");
}

// Follows the bar frame by frame, first out of view and then back, and tries a main button in each
// frame on the way.
TEST_F(ManagerTest, BottomBarSlidesAwayForFullScreenMenusAndBack) {
    MenuManger& m = BuildShown();
    CCMenuAnime* bar = m.GetBottomBar();
    const float h = bar->GetHeight();
    // A height of 0 would leave no way to slide, and the loop below would check nothing.
    ASSERT_GT(h, 0);
    ASSERT_FLOAT_EQ(bar->GetPositionY(), 0.5f * h);
    CCMenuMainButton* lottery = m.GetMainButton("LOTTERY");
    // A press is two touches at the same spot, 0 and then 2, at the button's position of that
    // moment, since the button travels with the bar.
    auto press = [&](CCMenuMainButton* b) {
        Touch(0, b->GetRenderPositionX(), b->GetRenderPositionY());
        Touch(2, b->GetRenderPositionX(), b->GetRenderPositionY());
    };

    const struct {
        const char* target;
        // Where the bar comes to rest. The two places are exactly one bar height apart.
        float rest;
    } slides[] = {{"PARTY_GENERAL", -0.5f * h}, {"GENERAL_TEAM", 0.5f * h}};
    for (const auto& s : slides) {
        SCOPED_TRACE(s.target);
        m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), s.target));
        // The switch itself starts the slide; no frame has run yet.
        ASSERT_TRUE(m.IsBarMoving());
        int frames = 0;
        float y = bar->GetPositionY();
        // The limit of 1000 frames ends the loop if the bar never comes to rest; the frame count
        // below then fails.
        while (m.IsBarMoving() && frames < 1000) {
            EXPECT_FALSE(lottery->IsEnabled());
            press(lottery);  // ignored while the bar moves
            EXPECT_EQ(m.GetCurMenuId(), s.target);
            m.FixedUpdate();
            ++frames;
            const float step = bar->GetPositionY() - y;
            // The last step is left out because it may be shorter. With a height of 110 and a step
            // of 4, for example, 27 full steps cover 108 and the last one covers 2.
            if (m.IsBarMoving()) {
                // The absolute value serves both slides, as the first goes down and the second up.
                EXPECT_FLOAT_EQ(std::abs(step), MenuManger::kBarStep);
            }
            y = bar->GetPositionY();
        }
        // Rounded up for that shorter last step: 110 / 4 = 27.5 makes 28 frames.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(h / MenuManger::kBarStep)));
        EXPECT_FLOAT_EQ(bar->GetPositionY(), s.rest);
        EXPECT_TRUE(lottery->IsEnabled());
    }
    // Once the bar rests, its buttons work again.
    press(lottery);
    EXPECT_EQ(m.GetCurMenuId(), "LOTTERY");
    // A switch between two menus that both keep the bar starts no slide.
    m.OnButtonClick("JADE");
    EXPECT_FALSE(m.IsBarMoving());
}

// The add buttons lie over the area that opens the player card, so one touch could mean either.
// The button takes it while it is shown, and the area gets it once the button is hidden.
TEST_F(ManagerTest, UserBarButtonsLeadToTheirMenusAndThePlayerCardWaitsForTheFirstMenu) {
    MenuManger& m = Build();
    auto tap = [&](const CCTransform* w) {
        Touch(0, w->GetRenderPositionX(), w->GetRenderPositionY());
        Touch(2, w->GetRenderPositionX(), w->GetRenderPositionY());
    };
    // Before the first menu the user bar's area does nothing.
    tap(m.GetPlayerInfoButton());
    EXPECT_FALSE(m.GetPlayerInfoPopUp()->IsShow());
    // Opens the input and shows the first menu; the same tap that did nothing above would work
    // from here on.
    m.InitFriend();
    const struct {
        int button;
        const char* menu;
    } adds[] = {{0, "POWER_RESTORE"}, {1, "RMB_SHOP"}, {2, "JADE_TO_MONEY"}};
    for (const auto& a : adds) {
        SCOPED_TRACE(a.menu);
        tap(m.GetAddButton(a.button));  // over the user bar's area, and taken first
        EXPECT_EQ(m.GetCurMenuId(), a.menu);
        EXPECT_FALSE(m.GetPlayerInfoPopUp()->IsShow());
        // Back to the hub, which closes what the menu opened (the power purchase's confirm box; the
        // exchange's request finds no server here, so its send-failed box is closed too).
        m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), "PARTY"));
        // A box left open would stand in the way of the next round's tap.
        m.GetSendFailPopup()->OnHide();
    }
    // Hidden, the add buttons leave the touch to the user bar's area: the player card opens.
    const float x = m.GetAddButton(0)->GetRenderPositionX(), y = m.GetAddButton(0)->GetRenderPositionY();
    // The touch below goes to the very spot that led to "POWER_RESTORE" in the loop. Its position
    // was read while the button was still shown.
    m.ShowAddButton(false);
    EXPECT_FALSE(m.GetAddButton(0)->IsShown());
    Touch(0, x, y);
    Touch(2, x, y);
    EXPECT_EQ(m.GetCurMenuId(), "PARTY");
    EXPECT_TRUE(m.GetPlayerInfoPopUp()->IsShow());
    // The boxes speak the language table's texts.
    EXPECT_EQ(m.GetMaintainQuery()->GetTitle(), "Maintenance");
}

// One way into the scene. The type goes into m_sBattleResult and the two menu names into GameInfo;
// the rest is what must be seen once the first menu stands.
struct EntryCase {
    const char* name;
    int type;
    const char* mapMenu;
    const char* stageMenu;
    const char* first;
    bool playerInfo;
    const char* background;  // "" when the switch picks it
};

// Types without a rule of their own, and a return to a stage list whose name is empty, fall back
// to the party menu.
TEST_F(ManagerTest, FirstMenuFollowsTheSceneEntryType) {
    const EntryCase cases[] = {
        {"no battle", 0, "", "", "PARTY", true, "PARTY"},
        {"unknown type 8", 8, "", "", "PARTY", true, "PARTY"},
        {"unknown type -1", -1, "", "", "PARTY", true, "PARTY"},
        {"after a won battle", 1, "", "", "BATTLE_CLEAR", false, "BATTLE_CLEAR"},
        {"back to the stage list", 2, "BATTLE_BIG", "BATTLE_SMALL", "BATTLE_SMALL", true, "BATTLE_BIG"},
        {"back to the hero map", 2, "BATTLE_HERO_BIG", "BATTLE_SMALL", "BATTLE_HERO_BIG", true, "BATTLE_BIG"},
        {"back with no stage list known", 2, "", "", "PARTY", true, "PARTY"},
        {"to strengthen", 3, "", "", "STRENGTHEN", true, "STRENGTHEN"},
        {"to practice", 4, "", "", "GENERAL_PRACTICE", true, "PARTY"},
        {"to rebirth", 5, "", "", "GENERAL_REBIRTH", true, "GENERAL_REBIRTH"},
        {"to the real-money shop", 6, "", "", "RMB_SHOP", true, "RMB_SHOP"},
        {"to the duel", 7, "", "", "DUEL", true, "DUEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameInfo& g = GameInfo::s_gameInfo;
        // These fields are set before the manager is built and shown, because the choice of the
        // first menu reads them.
        g.m_sBattleResult = static_cast<int16_t>(c.type);
        g.m_strCurMapMenu = c.mapMenu;
        g.m_strCurStageMenu = c.stageMenu;
        g.m_strSelChapter = "StageBig1";
        MenuManger& m = BuildShown();
        EXPECT_EQ(m.GetCurMenuId(), c.first);
        EXPECT_TRUE(IdShown(m, c.first));
        // Of these entries, just the won battle leaves the user bar's area closed to touches.
        EXPECT_EQ(m.GetPlayerInfoButton()->IsTouchable(), c.playerInfo);
        // The background may belong to another menu than the one shown: the stage list and the
        // hero map stand on that of "BATTLE_BIG", practice on that of "PARTY".
        EXPECT_EQ(m.GetUnderlying()->GetCurMenuId(), c.background);
        // Wrapped in a std::string because comparing two char pointers would compare addresses,
        // not text. On this road the chapter map must also have the player's chapter selected,
        // though the stage list is what shows.
        if (c.type == 2 && std::string(c.mapMenu) == "BATTLE_BIG") {
            EXPECT_EQ(dynamic_cast<CCBattleBigMenu*>(m.GetGameMenu("BATTLE_BIG"))->GetSelectId(),
                      "StageBig1");
        }
        // A manager that goes takes its packet callback and its tutorial node with it. Going
        // before the next one is built, it cannot take away those of its successor.
        m_manager.reset();
    }
}

// The way back after a win depends on the stage: the last of its chapter leads to the map menu,
// any other to the stage menu. A stage that is not found counts as not the last.
TEST_F(ManagerTest, WinningAChaptersLastStageReturnsToTheChapterMap) {
    const struct {
        const char* stage;
        const char* back;
    } cases[] = {
        {"StageSmall3", "BATTLE_BIG"}, {"StageSmall2", "BATTLE_SMALL"}, {"NoSuchStage", "BATTLE_SMALL"}};
    MenuManger& m = Build();
    GameInfo& g = GameInfo::s_gameInfo;
    g.m_sBattleResult = 1;
    g.m_strCurMapMenu = "BATTLE_BIG";
    g.m_strCurStageMenu = "BATTLE_SMALL";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // The answer is worked out from GameInfo at each call, so one manager serves all the
        // cases.
        g.m_strSelStage = c.stage;
        EXPECT_EQ(m.GetBackBattleMenu(), c.back);
    }
}

// With an interval of 300 s the countdown starts at the remainder, but a positive multiple starts
// a full interval: 601 gives 1, while 600 gives 300 and not 0. A plain 0 stays 0.
TEST_F(ManagerTest, PowerCountdownStartsFromTheRemainderOfTheInterval) {
    MenuManger& m = Build();
    const struct {
        int seconds, shown;
    } cases[] = {{600, 300}, {601, 1}, {300, 300}, {299, 299}, {0, 0}, {900, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        m.SetPowerCD(c.seconds);
        EXPECT_EQ(m.GetPowerCD()->GetSecond(), c.shown);
        // Holds for 0 as well: the countdown runs and shows although nothing is left on it.
        EXPECT_TRUE(m.GetPowerCD()->IsCounting());
        EXPECT_TRUE(m.GetPowerCD()->IsShown());
    }
}

TEST_F(ManagerTest, PowerComesBackWhileTheCountdownRuns) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Set on the record before the manager is built, which starts its countdown from it.
    u.SetPowerCD(kInterval);
    MenuManger& m = Build();
    ASSERT_TRUE(m.GetPowerCD()->IsCounting());
    int64_t wall = 1700000000000;

    // Away for 1000 s: three points at once, and the countdown goes on with what is left of the fourth.
    SetWallMs(wall += 1000 * 1000);
    // One frame makes up for the whole absence, so power does not depend on how many frames ran
    // meanwhile.
    m.FixedUpdate();
    EXPECT_EQ(u.m_nPower, 13);
    EXPECT_EQ(m.GetPowerCD()->GetSecond(), 200);
    EXPECT_TRUE(m.GetPowerCD()->IsCounting());
    EXPECT_EQ(m.GetPowerNumber()->GetLeftValue(), 13);

    // Power reaching its maximum hides the countdown, and it stays there.
    u.m_nPower = 49;
    m.SetPowerCD(2);
    // 2.5 s run past the 2 s left, which brings the one point still wanting to reach 50.
    SetWallMs(wall += 2500);
    m.FixedUpdate();
    EXPECT_EQ(u.m_nPower, 50);
    EXPECT_FALSE(m.GetPowerCD()->IsShown());
    // Time enough for three more points, had the countdown gone on.
    SetWallMs(wall += 1000 * 1000);
    for (int i = 0; i < 3; ++i) m.FixedUpdate();
    EXPECT_EQ(u.m_nPower, 50);
}

TEST_F(ManagerTest, PowerIntervalOfZeroRegeneratesNothing) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The interval is taken from this field, so it has to be 0 before the manager is built and
    // looks at it.
    u.m_nBaseValue24 = 0;
    u.SetPowerCD(120);
    MenuManger& m = Build();
    EXPECT_FALSE(m.GetPowerCD()->IsShown());
    EXPECT_FALSE(m.GetPowerCD()->IsCounting());
    SetWallMs(1700000000000 + 3600 * 1000);
    for (int i = 0; i < 3; ++i) m.FixedUpdate();
    EXPECT_EQ(u.m_nPower, 10);
    // The zero interval is checked at this call too, not just on building: 600 s would otherwise
    // start a countdown.
    m.SetPowerCD(600);
    EXPECT_FALSE(m.GetPowerCD()->IsShown());
}

// The tip adds up the draws that each currency can pay for. The second case shows 99 and 279 to be
// too little for one; in the first, 250 friend points and 600 premium give two draws each and 99
// duel points none, so the tip is 4.
TEST_F(ManagerTest, LotteryTipCountsTheDrawsThePlayerCanPay) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    MenuManger& m = Build();
    const struct {
        double friendPoints, premium, duelPoints;
        const char* frame;  // "" hidden
    } cases[] = {{250, 600, 99, "MainTipNum4.png"}, {99, 279, 99, ""}, {100000, 0, 0, "MainTipNumn.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        u.m_dLotteryPoints = c.friendPoints;
        u.m_dPremium = c.premium;
        u.m_dDuelPoints = c.duelPoints;
        // The record was changed directly, so the tip has to be worked out again before it is
        // looked at.
        m.UpdateTipNum();
        CCMenuAnime* tip = m.GetTipNum("LOTTERY");
        // The first character tells whether a frame is expected: an empty text stands for a hidden
        // tip. A count too large for a single digit gets the "n" picture, as with 100000 friend
        // points.
        EXPECT_EQ(tip->IsShown(), *c.frame != '\0');
        // A hidden tip has no expected picture, so there is nothing to compare.
        if (*c.frame) {
            EXPECT_EQ(tip->GetRes().m_strFrame, c.frame);
        }
    }
}

}  // namespace

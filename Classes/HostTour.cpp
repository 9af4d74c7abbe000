#include "HostTour.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "scenes/HostBattle.h"
#include "scenes/LoginSence.h"
#include "scenes/MenuScene.h"
#include "scenes/UserCreateManager.h"
#include "scenes/UserCreateSence.h"
#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scheduler.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/CCGameMenu.h"
#include "menu/lists/CCListButton.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/buttons/CCMenuTouchButton.h"
#include "menu/panels/CCMonthRewardPanel.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCHeroBattleBigMenu.h"
#include "menu/generals/CCChipBagMenu.h"
#include "menu/generals/CCGeneralCampMenu.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCSellBagMenu.h"
#include "menu/generals/CCSmeltBagMenu.h"
#include "menu/generals/CCSmeltMenu.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "menu/social/friends/CCAddFriendCountMenu.h"
#include "menu/social/lotteries/CCLotteryGodMenu.h"
#include "pvp/replay/BattlePlayer.h"
#include "pvp/menus/CCDuelMenu.h"
#include "pvp/replay/CPVPScene.h"
#include "pvp/replay/CUILayer.h"
#include "pvp/menus/DuelSnatchMode.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/buttons/CCTransformButton.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/inputs/CCEditBoxEx.h"

namespace {

constexpr double kFindLimitMs = 8000;  // a screen's widget, once the screen takes input
constexpr int kSettleFrames = 10;      // frames a screen gets to slide in before the next press
constexpr char kTutorialStage[] = "s20001-1";

// One step of a tour: polled once a frame until it reports that it is done, then logged.
struct Step {
    std::string what;
    std::function<bool()> poll;
    double limitMs = HostTour::kStepLimitMs;
};

bool g_screens = false;
std::string g_newAccount;
std::vector<Step> g_steps;
size_t g_at = 0;
uint64_t g_stepTick = 0;
bool g_done = false;
const char g_target = 0;  // the scheduler's key for the tour

void Fail(const std::string& why) {
    engine::log("--HostTour: %s; the tour ends here", why.c_str());
    g_done = true;
    ExitProcess(HostTour::kExitTourFailed);
}

double Since(uint64_t tick) {
    return QvoTimeUtil::GetTickMinus(tick);
}

std::string SceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? scene->getName() : std::string();
}

template <class T>
T* SceneLayer() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

MenuManger* Menus() {
    auto* scene = SceneLayer<MenuScene>();
    return scene ? scene->GetMenuManger() : nullptr;
}

// The menus take input: the scene is open, no request is out and no box covers them.
bool Idle(MenuManger* m) {
    return m && m->IsInputOpen() && !m->IsConnectShown() && !m->IsChangeScene();
}

bool Current(const std::string& id) {
    MenuManger* m = Menus();
    return Idle(m) && m->GetCurMenuId() == id;
}

// Where the game stands, for the line of a step that does not come.
std::string State() {
    std::string out = "scene " + SceneName();
    if (MenuManger* m = Menus())
        out += ", menu " + m->GetCurMenuId() + (m->IsInputOpen() ? "" : ", input closed") +
               (m->IsConnectShown() ? ", a request out" : "") + (m->IsChangeScene() ? ", leaving" : "");
    return out;
}

// ---- widgets ----

engine::Point Place(const CCTransform* w) {
    return engine::Point(w->GetRenderPositionX() + w->GetOffsetPointX(),
                         w->GetRenderPositionY() + w->GetOffsetPointY());
}

bool OnScreen(const CCTransform* w) {
    const engine::Point p = Place(w);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height;
}

// The screen a widget opens, for the kinds of widget that name one.
std::string TargetOf(CCTransform* w) {
    if (auto* b = dynamic_cast<CCMenuClickButton*>(w)) return b->GetTargetId();
    if (auto* r = dynamic_cast<CCPaperStageButton*>(w)) return r->GetTargetId();
    if (auto* t = dynamic_cast<CCMenuTouchButton*>(w)) return t->GetTargetId();
    if (auto* e = dynamic_cast<CCEmptyChangeMenuButton*>(w)) return e->GetTargetId();
    return "";
}

// The first widget on the screen, in the dispatch's order, that takes touches and opens this target.
CCTransform* FindTarget(const std::string& target) {
    for (const auto& entry : CCGameLayer::GetMapGameLayer())
        for (CCTransform* w : *entry.second)
            if (OnScreen(w) && TargetOf(w) == target) return w;
    return nullptr;
}

// What the screen offers: the targets of its widgets, for the line of a step that finds nothing.
std::string Offers() {
    std::set<std::string> seen;
    for (const auto& entry : CCGameLayer::GetMapGameLayer())
        for (CCTransform* w : *entry.second) {
            const std::string t = OnScreen(w) ? TargetOf(w) : "";
            if (!t.empty()) seen.insert(t);
        }
    std::string out;
    for (const std::string& t : seen) out += (out.empty() ? "" : " ") + t;
    return out.empty() ? "nothing" : out;
}

// A finger down and up at the widget's place, through the dispatch (touches count from the top left).
void Touch(const CCTransform* w) {
    engine::Director& director = engine::Director::getInstance();
    const engine::Point p = Place(w);
    const float y = director.getWinSize().height - p.y;
    director.handleTouch(0, 0, p.x, y);
    director.handleTouch(2, 0, p.x, y);
}

// Presses the widget `find` gives once it gives one, by a touch at its place as a player would, and is done
// once `came` holds and the screen has settled. A widget off the screen, or a touch that brings nothing
// within kTouchAnswerMs, fails the tour: a player could not press it either.
Step Press(std::string what, std::function<CCTransform*()> find, std::function<bool()> came) {
    struct Progress {
        int phase = 0;  // 0 finding, 1 touched, 2 settling
        uint64_t tick = QvoTimeUtil::GetTickCount();
        int settled = 0;
        bool started = false;
    };
    auto s = std::make_shared<Progress>();
    Step step;
    step.what = what;
    step.poll = [s, what, find, came]() {
        if (!s->started) {
            s->started = true;
            s->tick = QvoTimeUtil::GetTickCount();
        }
        switch (s->phase) {
            case 0: {
                CCTransform* w = find();
                if (!w) {
                    if (Since(s->tick) > kFindLimitMs)
                        Fail("nothing to press for " + what + " on " + SceneName() + " (" +
                             (Menus() ? Menus()->GetCurMenuId() : std::string()) + "), which offers " +
                             Offers());
                    return false;
                }
                s->tick = QvoTimeUtil::GetTickCount();
                if (!OnScreen(w)) {
                    Fail(what + ": the widget stands off the screen");
                    return false;
                }
                engine::log("--HostTour: %s: a touch at (%.0f, %.0f)", what.c_str(), Place(w).x, Place(w).y);
                Touch(w);
                s->phase = 1;
                return false;
            }
            case 1:
                if (came()) {
                    s->phase = 2;
                    return false;
                }
                if (Since(s->tick) > HostTour::kTouchAnswerMs)
                    Fail(what + ": the touch brought nothing (" + State() + ")");
                return false;
            default:
                return ++s->settled >= kSettleFrames;
        }
    };
    return step;
}

// A wait for a condition, with nothing pressed.
Step Wait(std::string what, std::function<bool()> came, double limitMs = HostTour::kStepLimitMs) {
    Step step{std::move(what), std::move(came), limitMs};
    return step;
}

// The menus' finders take input only while the menus are idle.
std::function<CCTransform*()> Target(const std::string& target) {
    return [target]() -> CCTransform* { return Idle(Menus()) ? FindTarget(target) : nullptr; };
}

std::function<CCTransform*()> MainButton(const std::string& id) {
    return [id]() -> CCTransform* {
        MenuManger* m = Menus();
        // A bar still sliding has its buttons switched off: wait until it stands.
        return Idle(m) && !m->IsBarMoving() ? m->GetMainButton(id) : nullptr;
    };
}

std::function<bool()> IsCurrent(const std::string& id) {
    return [id] { return Current(id); };
}

// Opens a screen through a widget on the current one that names it.
Step Open(const std::string& what, const std::string& target, const std::string& arrives = "") {
    const std::string id = arrives.empty() ? target : arrives;
    return Press(what + " (" + id + ")", Target(target), IsCurrent(id));
}

Step Bar(const std::string& what, const std::string& id) {
    return Press(what + " (" + id + ", the main bar)", MainButton(id), IsCurrent(id));
}

Step PartyButton(const std::string& what, int which, const std::string& arrives) {
    return Press(
        what + " (" + arrives + ", the party hub)",
        [which]() -> CCTransform* {
            MenuManger* m = Menus();
            auto* party =
                Idle(m) ? dynamic_cast<CCPartyMenu*>(m->GetGameMenu(CCPartyMenu::kMenuId)) : nullptr;
            CCTransform* b = party && m->GetCurMenuId() == CCPartyMenu::kMenuId
                                 ? static_cast<CCTransform*>(party->GetButton(which))
                                 : nullptr;
            return b && OnScreen(b) ? b : nullptr;
        },
        IsCurrent(arrives));
}

// The current menu's child under this key (the keys the tutorial's paths name).
std::function<CCTransform*()> Child(const std::string& key) {
    return [key]() -> CCTransform* {
        MenuManger* m = Menus();
        CCGameMenu* menu = Idle(m) ? m->GetGameMenu(m->GetCurMenuId()) : nullptr;
        CCTransform* w = menu ? menu->GetChild(key) : nullptr;
        return w && OnScreen(w) ? w : nullptr;
    };
}

// Presses the current menu's child under this key; done once `arrives` is current, or with no `arrives`
// once another menu is.
Step Key(const std::string& what, const std::string& key, const std::string& arrives = "") {
    if (!arrives.empty()) return Press(what + " (" + arrives + ")", Child(key), IsCurrent(arrives));
    auto from = std::make_shared<std::string>();
    auto find = Child(key);
    return Press(
        what,
        [find, from]() -> CCTransform* {
            CCTransform* w = find();
            if (w) *from = Menus()->GetCurMenuId();
            return w;
        },
        [from] {
            MenuManger* m = Menus();
            return Idle(m) && !from->empty() && m->GetCurMenuId() != *from;
        });
}

// A widget of the menu registered under `id` while it is current, as `get` gives it.
template <class T>
std::function<CCTransform*()> Part(const std::string& id, std::function<CCTransform*(T*)> get) {
    return [id, get]() -> CCTransform* {
        MenuManger* m = Menus();
        T* menu = Current(id) ? dynamic_cast<T*>(m->GetGameMenu(id)) : nullptr;
        CCTransform* w = menu ? get(menu) : nullptr;
        return w && OnScreen(w) ? w : nullptr;
    };
}

// The tab strip of the current menu (the training screens, the bags and the maps).
UITable* TabsOf(CCGameMenu* menu) {
    if (auto* m = dynamic_cast<CCStrengthenMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCGeneralRebirthMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCPracticeMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCGeneralCampMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCSellBagMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCChipBagMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCBattleBigMenu*>(menu)) return m->GetTable();
    if (auto* m = dynamic_cast<CCHeroBattleBigMenu*>(menu)) return m->GetTable();
    return menu ? dynamic_cast<UITable*>(menu->GetChild("UITable")) : nullptr;
}

// Presses a tab of the current menu's strip (UITable::kLeft, kMiddle or kRight).
Step Tab(const std::string& what, int tab, const std::string& arrives) {
    return Press(
        what + " (" + arrives + ", a tab)",
        [tab]() -> CCTransform* {
            MenuManger* m = Menus();
            UITable* tabs = Idle(m) ? TabsOf(m->GetGameMenu(m->GetCurMenuId())) : nullptr;
            CCTransform* w = tabs ? tabs->GetCmd(tab) : nullptr;
            return w && OnScreen(w) ? w : nullptr;
        },
        IsCurrent(arrives));
}

// The menus are up after the login or a scene change, with the day's login reward closed.
Step MainMenu() {
    return Wait("the main menu", [] {
        MenuManger* m = Menus();
        if (!Idle(m) || m->GetCurMenuId().empty()) return false;
        if (m->IsMonthRewardShowing()) {
            engine::log("--HostTour: the day's login reward is closed");
            if (CCButtonClickCB* ok = m->GetMonthRewardPanel()->GetButton()) ok->OnEnded();
            return false;
        }
        engine::log("--HostTour: the main menu shows %s", m->GetCurMenuId().c_str());
        return true;
    });
}

CPVPScene* Replay() {
    return dynamic_cast<CPVPScene*>(engine::Director::getInstance().getRunningScene());
}

// The duel against the first opponent listed, its replay to the end and its exit back to the duel menu.
void AddDuelReplay(std::vector<Step>& steps) {
    steps.push_back(Press(
        "a duel against the first opponent",
        []() -> CCTransform* {
            MenuManger* m = Menus();
            auto* rivals =
                Idle(m) ? dynamic_cast<DuelSnatchMode*>(m->GetGameMenu(DuelSnatchMode::kMenuId)) : nullptr;
            if (!rivals || rivals->GetRows().empty()) return nullptr;
            CCTransform* duel = rivals->GetRows().front()->GetChild("SnatchMode_Duel");
            return duel && OnScreen(duel) ? duel : nullptr;
        },
        [] { return Replay() != nullptr; }));
    steps.push_back(Wait(
        "the duel replay to its end",
        [] { return Replay() && BattlePlayer::Exists() && BattlePlayer::Instance()->getCurrentStep() == -1; },
        HostTour::kBattleLimitMs));
    steps.push_back(Wait("the replay's exit", [] {
        CPVPScene* replay = Replay();
        engine::MenuItemSprite* exit =
            replay && replay->getUILayer() ? replay->getUILayer()->getItem(CUILayer::kItemExit) : nullptr;
        if (!exit || !exit->isVisible()) return false;
        exit->activate();
        return true;
    }));
    steps.push_back(Wait("back at the duel menu", IsCurrent("DUEL")));
}

// Types a text into an input box as the platform keyboard would.
bool Type(CCInputEditBox* box, const std::string& text) {
    if (!box || !box->GetEditBox()) return false;
    box->GetEditBox()->setText("");
    box->GetEditBox()->insertText(text);
    return true;
}

CCGameRankHeroBattle* RankBoard() {
    MenuManger* m = Menus();
    auto* duel = m ? dynamic_cast<CCDuelMenu*>(m->GetGameMenu(CCDuelMenu::kMenuId)) : nullptr;
    return duel ? duel->GetRankBoard() : nullptr;
}

std::vector<Step> ScreenTour() {
    std::vector<Step> s;
    s.push_back(MainMenu());
    s.push_back(Bar("the party hub", "PARTY"));
    s.push_back(PartyButton("the team", CCPartyMenu::kOpenTeam, "PARTY_GENERAL"));
    s.push_back(Key("the partners", "CCPartyGeneralsMenu_GotoMenu", "MENU_PARTNER"));
    // The partners take the whole window (the main bar slides away): their button leads back to the team.
    s.push_back(Key("back to the team", "CCPartnerMenu_GotoMenu", "PARTY_GENERAL"));
    s.push_back(
        Key("back to the party hub (the team's save and return)", "PartyGeneralsMenu_return", "PARTY"));
    s.push_back(PartyButton("strengthening", CCPartyMenu::kStrengthen, "STRENGTHEN"));
    s.push_back(Tab("rebirth", UITable::kMiddle, "GENERAL_REBIRTH"));
    s.push_back(Tab("practice", UITable::kRight, "GENERAL_PRACTICE"));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("the bag", CCPartyMenu::kBag, "GENERAL_CAMP"));
    s.push_back(Tab("selling", UITable::kMiddle, "GENERAL_SELL_BAG"));
    s.push_back(Tab("the fragments", UITable::kRight, "CHIP_BAG"));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("smelting", CCPartyMenu::kSmelt, "GENERAL_SMELT"));
    s.push_back(
        Press("the smelting bag (GENERAL_SMELT_BAG, the first slot)",
              Part<CCSmeltMenu>(CCSmeltMenu::kMenuId,
                                [](CCSmeltMenu* smelt) -> CCTransform* { return smelt->GetSlotButton(0); }),
              IsCurrent("GENERAL_SMELT_BAG")));
    // The bag takes the whole window (the main bar slides away): its own return leads back to smelting.
    s.push_back(Press(
        "back to smelting (GENERAL_SMELT, the bag's return)",
        Part<CCSmeltBagMenu>(CCSmeltBagMenu::kMenuId,
                             [](CCSmeltBagMenu* bag) -> CCTransform* { return bag->GetReturnButton(); }),
        IsCurrent("GENERAL_SMELT")));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("the level rewards", CCPartyMenu::kRewardLevel, "REWARD_LEVEL"));
    s.push_back(Open("back to the party hub (the rewards' return)", "PARTY"));
    s.push_back(PartyButton("the daily rewards", CCPartyMenu::kRewardDaily, "REWARD_DAILY"));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("the tasks", CCPartyMenu::kTask, "TASK_MENU"));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("the secret shop", CCPartyMenu::kSecretShop, "SECRET_SHOP"));
    s.push_back(Bar("back to the party hub", "PARTY"));
    s.push_back(PartyButton("the friends", CCPartyMenu::kChooseFriend, "FRIEND"));
    s.push_back(Open("the friend list", "MY_FRIEND"));
    s.push_back(Open("back to the friends", "FRIEND"));
    s.push_back(Open("the friend requests", "REQUEST_FRIEND"));
    s.push_back(Open("back to the friends", "FRIEND"));
    s.push_back(Open("the player search", "RECOMMEND_FRIEND"));
    s.push_back(Open("back to the friends", "FRIEND"));
    s.push_back(Open("more friend slots", "ADD_FRIEND_COUNT"));
    // The purchase box covers the screen: its Cancel leads to the shop.
    s.push_back(Press("the friend slots' Cancel (JADE)",
                      Part<CCAddFriendCountMenu>(CCAddFriendCountMenu::kMenuId,
                                                 [](CCAddFriendCountMenu* menu) -> CCTransform* {
                                                     CCWarnBagFullPopup* box = menu->GetPopup();
                                                     return box && box->IsShown() ? box->GetCancelButton()
                                                                                  : nullptr;
                                                 }),
                      IsCurrent("JADE")));
    s.push_back(Bar("the lotteries", "LOTTERY"));
    s.push_back(Key("a friend-point draw and its reveal", "NormalLottery_ClickButton", "LOTTERY_GOD"));
    // The drawn general's card covers the screen: a tap on it closes it and leads back to the lotteries.
    s.push_back(Press(
        "the drawn general's card closed (LOTTERY)",
        []() -> CCTransform* {
            // The lottery that drew shows the card (or, for ten draws, the results' OK) on this screen once
            // the reveal has played; nothing until then.
            MenuManger* m = Menus();
            if (!Current(CCLotteryGodMenu::kMenuId)) return nullptr;
            for (const auto& entry : m->GetMenus()) {
                auto* lottery = dynamic_cast<CCLotteryNormalMenu*>(entry.second);
                if (!lottery) continue;
                CCGeneralCheckPopup* card = lottery->GetCard();
                if (card && card->IsShown()) return card->GetCloseBack();
                CCMenuClickButton* ok = lottery->GetOkButton();
                if (ok && ok->IsShown()) return ok;
            }
            return nullptr;
        },
        IsCurrent("LOTTERY")));
    s.push_back(Key("the generals to be drawn", "Lottery_AllGenerals", "ALL_GENERALS"));
    s.push_back(Bar("the shop", "JADE"));
    s.push_back(Key("the premium shop", "m_pPurchaseJade", "RMB_SHOP"));
    s.push_back(Bar("the chapter map", "BATTLE_BIG"));
    s.push_back(Tab("the hero stages", UITable::kMiddle, "BATTLE_HERO_BIG"));
    s.push_back(Tab("the event stages", UITable::kRight, "EVENT_BATTLE_BIG"));
    s.push_back(Bar("the duel menu", "DUEL"));
    s.push_back(Press("the duel ranking (its board over the duel menu)", Target("DUEL_RANK"), [] {
        CCGameRankHeroBattle* board = RankBoard();
        return board && board->IsShow();
    }));
    s.push_back(Press(
        "the ranking's OK",
        []() -> CCTransform* {
            CCGameRankHeroBattle* board = Idle(Menus()) ? RankBoard() : nullptr;
            return board && board->IsShow() ? board->GetOkButton() : nullptr;
        },
        [] { return RankBoard() && !RankBoard()->IsShow(); }));
    s.push_back(Open("the duel opponents", "DUEL_RIVAL"));
    AddDuelReplay(s);
    s.push_back(Bar("the other menu", "OTHER"));
    s.push_back(Open("the settings", "SETING"));
    s.push_back(Bar("back to the other menu", "OTHER"));
    s.push_back(Open("the help", "HELPER"));
    s.push_back(Bar("back to the other menu", "OTHER"));
    s.push_back(Open("the mail", "REWARD_EMAIL"));
    s.push_back(Bar("back to the other menu", "OTHER"));
    s.push_back(Press("the logout", Target("CHANGE_ACCOUNT"), [] { return SceneName() == "LoginSence"; }));
    return s;
}

UserCreateManager* Creation() {
    auto* sence = SceneLayer<UserCreateSence>();
    return sence ? sence->GetManager() : nullptr;
}

std::vector<Step> NewAccountRoad() {
    std::vector<Step> s;
    s.push_back(Wait("the character creation", [] {
        UserCreateManager* c = Creation();
        if (!c || !c->GetOkButton() || !Type(c->GetNameBox(), g_newAccount)) return false;
        engine::log("--HostTour: the name \"%s\" typed", g_newAccount.c_str());
        return true;
    }));
    s.push_back(Press(
        "the creation's OK",
        []() -> CCTransform* {
            UserCreateManager* c = Creation();
            return c ? c->GetOkButton() : nullptr;
        },
        [] { return !Creation(); }));
    auto watch = std::make_shared<std::unique_ptr<HostBattleWatch>>();
    s.push_back(Wait("the tutorial battle begins", [watch] {
        if (!BattleManager::s_pBattleManager) return false;
        if (BattleManager::s_stageID != kTutorialStage)
            Fail("the first battle is " + BattleManager::s_stageID + ", not the tutorial's " +
                 kTutorialStage);
        *watch = std::make_unique<HostBattleWatch>(BattleManager::s_stageID);
        return true;
    }));
    s.push_back(Wait(
        "the tutorial battle's verdict",
        [watch] {
            const HostBattleWatch::EVerdict v = (*watch)->Update();
            if (v == HostBattleWatch::kLost) Fail("the tutorial battle was lost");
            return v == HostBattleWatch::kWon;
        },
        HostTour::kBattleLimitMs));
    s.push_back(Wait("the menus after the tutorial battle", [] {
        MenuManger* m = Menus();
        if (!Idle(m) || m->GetCurMenuId().empty()) return false;
        const GuideManager* guide = GuideManager::Instance();
        engine::log("--HostTour: the menus show %s; the tutorial at big step %d, step %d",
                    m->GetCurMenuId().c_str(), guide->GetBigStep(), guide->GetStep());
        return true;
    }));
    return s;
}

void Poll() {
    if (g_done) return;
    if (g_at >= g_steps.size()) {
        engine::log("--HostTour: the tour is done");
        g_done = true;
        ExitProcess(kExitOk);
        return;
    }
    Step& step = g_steps[g_at];
    if (Since(g_stepTick) > step.limitMs) return Fail("no " + step.what + " in time (" + State() + ")");
    if (!step.poll() || g_done) return;
    engine::log("--HostTour: %s", step.what.c_str());
    ++g_at;
    g_stepTick = QvoTimeUtil::GetTickCount();
}

}  // namespace

void HostTour::SetScreens(bool on) {
    g_screens = on;
}

void HostTour::SetNewAccount(const std::string& name) {
    g_newAccount = name;
}

void HostTour::Start() {
    if (!g_screens && g_newAccount.empty()) return;
    g_steps = g_screens ? ScreenTour() : NewAccountRoad();
    engine::log("--HostTour: the %s, %zu steps", g_screens ? "screen tour" : "new-account road",
                g_steps.size());
    g_at = 0;
    g_done = false;
    g_stepTick = QvoTimeUtil::GetTickCount();
    engine::Director::getInstance().getScheduler()->scheduleUpdate(&g_target, 1000, false,
                                                                   [](float) { Poll(); });
}

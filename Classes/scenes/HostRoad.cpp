/*
 * Walks the campaign menus by pressing their buttons, fights one battle and returns to the menus,
 * then ends the process with an exit code that tells success from failure. A scheduler callback
 * runs Step once per frame, and Step is a state machine: it returns while the expected screen is
 * not ready, otherwise presses a button and moves on with Next. Each move restarts the clock for
 * the step's time limit. The current step, its clock and the battle watch are shared by the
 * functions here, so SetStage must come before Start, which sets them up.
 */
#include "HostRoad.h"

#include <memory>

#include "HostBattle.h"
#include "MenuScene.h"
#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/panels/CCMonthRewardPanel.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/popups/CCGameSalePopUp.h"
#include "model/GameInfo.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

// The steps run in this order. Done is entered from the last step or from a failure, and presses
// nothing.
enum class EStep { MainMenu, ChapterMap, StageList, StageBox, Battle, Result, Cards, Back, Done };

std::string g_stage;
EStep g_step = EStep::MainMenu;
// The tick at which the current step began.
uint64_t g_stepTick = 0;
std::unique_ptr<HostBattleWatch> g_watch;
// Only its address is used; the value is never read.
const char g_target = 0;  // the scheduler's key for the road

// The names complete the timeout line, as in "no the stage list in time".
const char* StepName(EStep step) {
    switch (step) {
        case EStep::MainMenu:
            return "the main menu";
        case EStep::ChapterMap:
            return "the chapter map";
        case EStep::StageList:
            return "the stage list";
        case EStep::StageBox:
            return "the stage's box";
        case EStep::Battle:
            return "the battle's verdict";
        case EStep::Result:
            return "the battle result";
        case EStep::Cards:
            return "the result's cards";
        case EStep::Back:
            return "the way back";
        case EStep::Done:
            break;
    }
    return "the end";
}

// Restarts the clock, so each step gets its full time limit, not what the one before left over.
void Next(EStep step) {
    g_step = step;
    g_stepTick = QvoTimeUtil::GetTickCount();
}

// The step is set to Done before the exit is asked for, so a callback that still runs afterwards
// finds nothing to press.
void Fail(const char* why) {
    engine::log("--HostRoad: %s; the road ends here", why);
    g_step = EStep::Done;
    ExitProcess(HostRoad::kExitRoadFailed);
}

// Searched afresh on each call, because changing scenes replaces the menus and a kept pointer
// would go stale. The result is null while the battle scene runs, and the battle step relies on
// this to tell that the menus are gone.
MenuManger* Menus() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<MenuScene*>(child)) return layer->GetMenuManger();
    return nullptr;
}

// The menus take input: the scene is open, no request is out and no box covers them.
bool Idle(MenuManger* m) {
    // Null menus count as busy, so callers that pass this test may use the pointer.
    return m && m->IsInputOpen() && !m->IsConnectShown() && !m->IsChangeScene();
}

// True only when the named menu is the current one and input is open, so a press is not made
// during a change.
bool Current(MenuManger* m, const char* id) {
    return Idle(m) && m->GetCurMenuId() == id;
}

// Null without menus, and also when the menu found under the id is of another type.
template <class T>
T* Menu(MenuManger* m, const char* id) {
    return m ? dynamic_cast<T*>(m->GetGameMenu(id)) : nullptr;
}

// Does at most one step's work per frame. Returning without Next keeps the step and lets its clock
// run on, which is how waiting works here.
void Step() {
    MenuManger* m = Menus();
    // The battle has its own limit, as it covers a whole fight and not one screen. The limit is
    // tested before the step itself, so a screen that never becomes ready ends the road with its
    // name in the log.
    const double limit = g_step == EStep::Battle ? HostRoad::kBattleLimitMs : HostRoad::kStepLimitMs;
    if (QvoTimeUtil::GetTickMinus(g_stepTick) > limit) {
        const std::string why = std::string("no ") + StepName(g_step) + " in time";
        Fail(why.c_str());
        return;
    }
    switch (g_step) {
        case EStep::MainMenu: {
            // An empty id means that no menu has been opened yet.
            if (!Idle(m) || m->GetCurMenuId().empty()) return;
            // The reward panel is closed first and the step stays the same, so the battle button
            // is pressed on a later frame, once the panel no longer shows.
            if (m->IsMonthRewardShowing()) {
                engine::log("--HostRoad: the day's login reward is closed");
                if (CCButtonClickCB* ok = m->GetMonthRewardPanel()->GetButton()) ok->OnEnded();
                return;
            }
            CCMenuMainButton* battle = m->GetMainButton(CCBattleBigMenu::kMenuId);
            if (!battle) return Fail("the main bar has no battle button");
            engine::log("--HostRoad: main menu (%s); the battle button", m->GetCurMenuId().c_str());
            battle->OnEnded();
            return Next(EStep::ChapterMap);
        }
        case EStep::ChapterMap: {
            if (!Current(m, CCBattleBigMenu::kMenuId)) return;
            auto* map = Menu<CCBattleBigMenu>(m, CCBattleBigMenu::kMenuId);
            // The stage id leads to its chapter's row, and that row's id leads to the card on the
            // map.
            const CMapLevelTable* row = CCBattleBigMenu::FindMapInfoToSmallId(g_stage);
            CCPaperStageButton* card =
                map && row ? map->FindStageButton(map->FindMapInfo(row->m_strID)) : nullptr;
            // The map is already the current menu here, so a missing or hidden card is a failure
            // at once and not a reason to wait.
            if (!card || !card->IsShown()) return Fail("the chapter map does not list the stage's chapter");
            engine::log("--HostRoad: chapter map; chapter %s", row->m_strID.c_str());
            card->OnEnded();
            return Next(EStep::StageList);
        }
        case EStep::StageList: {
            if (!Current(m, CCBattleSmallMenu::kMenuId)) return;
            auto* list = Menu<CCBattleSmallMenu>(m, CCBattleSmallMenu::kMenuId);
            CCPaperStageButton* card = list ? list->FindPaperStageButton(g_stage) : nullptr;
            // A card that exists but is hidden counts as missing, since a player could not press
            // it either.
            if (!card || !card->IsShown()) return Fail("the stage list does not show the stage");
            engine::log("--HostRoad: stage list of %s; stage %s (grade %d)",
                        GameInfo::s_gameInfo.m_strSelChapter.c_str(), g_stage.c_str(),
                        GameInfo::s_gameInfo.GetEvaluate(g_stage));
            card->OnEnded();
            return Next(EStep::StageBox);
        }
        case EStep::StageBox: {
            auto* list = Menu<CCBattleSmallMenu>(m, CCBattleSmallMenu::kMenuId);
            if (!Idle(m) || !list || !list->GetLevWatchPopup()->IsShown()) return;
            // Logged before the press, so the power shown is what the player holds before the
            // battle is asked for.
            engine::log("--HostRoad: stage box; power %d of its cost %s; the battle button",
                        GameInfo::s_gameInfo.m_userInfo.m_nPower,
                        list->GetLevWatchPopup()->GetLabelText("ActionPonit").c_str());
            list->GetLevWatchPopup()->GetBattleButton()->OnEnded();
            // An earlier watch would keep its old verdict and kills, so the battle step has to
            // make a new one.
            g_watch.reset();
            return Next(EStep::Battle);
        }
        case EStep::Battle: {
            // Until the battle runs, the stage list may still answer: a refusal shows a box and stays.
            if (m) {
                // Menus that are still there mean the battle scene has not replaced them. An open
                // warning ends the road with its title key; otherwise the step waits.
                auto* list = Menu<CCBattleSmallMenu>(m, CCBattleSmallMenu::kMenuId);
                if (list && list->Warnings().IsOpen()) {
                    const std::string why = "battle begin refused (" + list->Warnings().GetTitleKey() + ")";
                    return Fail(why.c_str());
                }
                return;
            }
            // The menus are gone but the battle is not up yet, as between the two scenes.
            if (!BattleManager::s_pBattleManager) return;
            // Made on the first frame of the battle, with the stage id the game has stored by
            // then, not the one asked for at the start.
            if (!g_watch) {
                const std::string& battle = GameInfo::s_gameInfo.m_strBattleStageId;
                engine::log("--HostRoad: battle begun; the battle of %s", battle.c_str());
                g_watch = std::make_unique<HostBattleWatch>(battle);
            }
            // The watch taps, switches on auto-play and logs. A win only moves the road on to the
            // result screen, while a loss ends it as a failure.
            const HostBattleWatch::EVerdict verdict = g_watch->Update();
            if (verdict == HostBattleWatch::kLost) return Fail("the battle was lost");
            if (verdict == HostBattleWatch::kWon) Next(EStep::Result);
            return;
        }
        case EStep::Result: {
            auto* result = Menu<CCBattleClearMenu>(m, CCBattleClearMenu::kMenuId);
            if (!Current(m, CCBattleClearMenu::kMenuId) || !result) return;
            // Tested before the state below, so a refusal is reported with its title key and does
            // not run into the time limit.
            if (result->Warnings().IsOpen()) {
                const std::string why = "battle clear refused (" + result->Warnings().GetTitleKey() + ")";
                return Fail(why.c_str());
            }
            // The comparison relies on the order of the states: those before the gold state are
            // waited out, and any later one will do.
            if (result->GetState() < CCBattleClearMenu::kGold) return;
            const SBattleClearResult& r = result->GetResult();
            const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
            engine::log(
                "--HostRoad: battle result; gold %u x %g, experience %u x %g, %zu drops, %u generals%s",
                r.baseGold, static_cast<double>(r.goldMultiplier), r.baseExp,
                static_cast<double>(r.expMultiplier), r.drops.size(), static_cast<unsigned>(r.generals),
                result->IsLevelUp() ? ", level up" : "");
            // The grade is read for the stage stored as selected in the game's data.
            engine::log("--HostRoad: player level %d, experience %d, gold %.0f; stage %s grade %d",
                        static_cast<int>(user.m_dLevel), user.m_nExp, user.m_dMoney,
                        GameInfo::s_gameInfo.m_strSelStage.c_str(),
                        GameInfo::s_gameInfo.GetEvaluate(GameInfo::s_gameInfo.m_strSelStage));
            // Without a skip area the next step just waits for the continue area to appear.
            if (result->GetSkipArea()) result->GetSkipArea()->OnEnded();
            return Next(EStep::Cards);
        }
        case EStep::Cards: {
            auto* result = Menu<CCBattleClearMenu>(m, CCBattleClearMenu::kMenuId);
            if (!result || !result->IsContinueShown()) return;
            engine::log("--HostRoad: %d reward cards; continue", result->GetCardCount());
            result->GetContinueArea()->OnEnded();
            // The offer is declined only when the result carries a sale and its box exists;
            // otherwise it would stay open over the menus and hold up the last step.
            if (result->GetResult().sale && result->GetSalePopup()) {
                engine::log("--HostRoad: the sale offer is declined");
                result->GetSalePopup()->GetCancelButton()->OnEnded();
            }
            return Next(EStep::Back);
        }
        case EStep::Back: {
            // Any idle menu other than the result screen counts as being back, so the road does
            // not depend on which one the game opens.
            if (!Idle(m) || m->GetCurMenuId() == CCBattleClearMenu::kMenuId) return;
            engine::log("--HostRoad: back at %s; the road is done", m->GetCurMenuId().c_str());
            // Set without Next, since no time limit is needed after the end.
            g_step = EStep::Done;
            ExitProcess(kExitOk);
            return;
        }
        case EStep::Done:
            return;
    }
}

}  // namespace

void HostRoad::SetStage(const std::string& stageId) {
    g_stage = stageId;
}

const std::string& HostRoad::GetStage() {
    return g_stage;
}

void HostRoad::Start() {
    // Without a stage nothing is scheduled and the game runs as usual.
    if (g_stage.empty()) return;
    // A stage must belong to a campaign chapter, because the road reaches it through the chapter
    // map.
    if (!CCBattleBigMenu::FindMapInfoToSmallId(g_stage)) {
        engine::log("--HostRoad: no campaign chapter has the stage \"%s\"; ending", g_stage.c_str());
        ExitProcess(kExitUnknownHostStage);
        return;
    }
    engine::log("--HostRoad: the campaign road to stage %s", g_stage.c_str());
    // Starts the first step's clock before the callback is scheduled, so the first call measures
    // from here.
    Next(EStep::MainMenu);
    g_watch.reset();
    // The high priority number puts the step after updates with lower numbers, so it sees the
    // menus as those have left them in the same frame.
    engine::Director::getInstance().getScheduler()->scheduleUpdate(&g_target, 1000, false,
                                                                   [](float) { Step(); });
}

/*
 * Builds the lottery entries once in Init, then shows, hides and refreshes them. Init fills
 * m_vecListButton, which moving in, moving out and drawing the rects all work on, so it must run
 * first. OnMoveIn recounts the badges from the current balances before it shows the entries and
 * hands them to the shared menu list; OnMoveOut takes them off that list and hides them.
 */
#include "menu/social/lotteries/CCLotteryMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/social/SocialMenuEntries.h"
#include "model/GameInfo.h"
#include "ui/numbers/CCMainTipNum.h"

CCLotteryMenu* CCLotteryMenu::create(MenuManger* manager) {
    auto* menu = new CCLotteryMenu();
    menu->Init(manager);
    return menu;
}

CCLotteryMenu::~CCLotteryMenu() = default;

void CCLotteryMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---CCLotteryMenu::Init: no layer, the menu shows nothing");
        return;
    }
    if (CCMenuAnime* panel = manager->GetTitlePanel()) {
        m_pTopTitle = CCMenuTopTitle::create("FrameLottery", "TitleLottery.png", layer);
        // The panel owns the title only if it accepts it. On refusal the title is freed here and
        // the pointer cleared, so that ShowHub gets null and not a freed object.
        if (m_pTopTitle && !panel->AddChildTransform("LotteryMenu_Title", m_pTopTitle)) {
            delete m_pTopTitle;
            m_pTopTitle = nullptr;
        }
    }
    const CGameTable& tables = CGameTable::s_gameTable;
    for (const CMenuTable* row : social_entries::RowsInOrder(tables.m_MenuLottery)) {
        engine::log("ChangeID:%s", row->m_strChangeMenuId.c_str());
        CCPaperStageButton* entry = social_entries::Create(
            manager, kMenuId, tables.FindLanguage(row->m_strResources), row->m_strChangeMenuId, true, true);
        // A row whose button could not be made is skipped, so positions in m_vecListButton need
        // not match the table's rows.
        if (!entry) continue;
        if (CCMainTipNum* tip = CCMainTipNum::create(layer)) {
            tip->SetValue(TipCount(row->m_strChangeMenuId));
            if (!entry->AddChildTransform("TipNum", tip)) delete tip;
        }
        m_vecListButton.push_back(entry);
    }
    if (CCMenuButtonList* list = manager->GetMenuList()) m_fListX = list->GetRenderPositionX();
    OnHide();
}

int CCLotteryMenu::TipCount(const std::string& targetId) {
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // The cast drops the fraction: 250 friend points give a badge of 2, and 279 premium gives 0 in
    // the line below.
    if (targetId == "LOTTERY_NORMAL") return static_cast<int>(user.m_dLotteryPoints / kFriendPointsADraw);
    if (targetId == "LOTTERY_GOD") return static_cast<int>(user.m_dPremium / kPremiumADraw);
    return 0;
}

void CCLotteryMenu::OnSelect(void* sender) {
    auto* entry = static_cast<CCPaperStageButton*>(sender);
    if (entry && Find(entry)) entry->SetChange(true);
}

void CCLotteryMenu::OnMoveIn() {
    engine::log("---CCLotteryMenu::OnMoveIn");
    m_strMenuId = kMenuId;
    // The badges follow what the player holds now.
    for (CCListButton* entry : m_vecListButton) {
        auto* paper = static_cast<CCPaperStageButton*>(entry);
        // An entry has no "TipNum" child if its badge could not be made or attached in Init; the
        // cast then yields null and the entry is skipped.
        if (auto* tip = dynamic_cast<CCMainTipNum*>(entry->GetChild("TipNum")))
            tip->SetValue(TipCount(paper->GetTargetId()));
    }
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCLotteryMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    OnHide();
}

void CCLotteryMenu::OnShow() {
    social_entries::ShowHub(m_pMenuManger, m_pTopTitle, m_vecListButton, true);
}

void CCLotteryMenu::OnHide() {
    social_entries::ShowHub(m_pMenuManger, m_pTopTitle, m_vecListButton, false);
}

void CCLotteryMenu::OnDrawRect() {
    social_entries::DrawWordRects(m_vecListButton);
}

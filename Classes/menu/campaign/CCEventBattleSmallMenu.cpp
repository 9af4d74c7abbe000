/*
 * Reuses the campaign stage list for event chapters by replacing three steps: making the cards,
 * choosing those of the selected chapter and showing them. Cards for the stage rows are made once
 * and kept in m_mapCard; LoadMapLevel then fills m_vecListButton from the chapter's stage ids, and
 * OnShow reveals only that selection, so it needs the list loaded first.
 */
#include "menu/campaign/CCEventBattleSmallMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCMenuAnime.h"

CCEventBattleSmallMenu* CCEventBattleSmallMenu::create(MenuManger* manager) {
    auto* menu = new CCEventBattleSmallMenu();
    menu->Init(manager);
    return menu;
}

CCEventBattleSmallMenu::CCEventBattleSmallMenu() {
    m_strMenuId = kMenuId;
}

void CCEventBattleSmallMenu::InitMapPaperStage() {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kStageType) continue;
        m_vecStage.push_back(std::make_unique<SSmallMapLevInfo>(SSmallMapLevInfo::FromRow(*row)));
        // Keyed by the stage's address, which stays valid as m_vecStage grows because the vector
        // holds pointers.
        m_mapCard[m_vecStage.back().get()] = MakeCard(*m_vecStage.back(), kMenuId, false);
    }
}

void CCEventBattleSmallMenu::LoadMapLevel() {
    // Emptied before the chapter is looked up, so an unknown chapter leaves an empty list and not
    // the previous chapter's cards.
    m_vecListButton.clear();
    const CMapLevelTable* chapter = SelectedChapterRow();
    if (!chapter) {
        engine::log("---CCEventBattleSmallMenu::LoadMapLevel: no chapter \"%s\"",
                    GameInfo::s_gameInfo.m_strSelChapter.c_str());
        return;
    }
    UpdateTitle(*chapter, kEventTitleKey);
    // The list follows the order of the chapter's ids; an id without a card is logged and skipped.
    for (const std::string& id : CCBattleBigMenu::StageIdsOf(*chapter)) {
        CCPaperStageButton* card = FindPaperStageButton(id);
        if (card)
            m_vecListButton.push_back(card);
        else
            engine::log(
                "---CCEventBattleSmallMenu::LoadMapLevel: chapter %s names a "
                "stage %s without a row",
                chapter->m_strID.c_str(), id.c_str());
    }
}

void CCEventBattleSmallMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBack), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(GetTopTitle()), true);
    for (CCListButton* row : m_vecListButton)
        if (SSmallMapLevInfo* stage = FindMapInfo(row)) ShowCard(*stage, m_mapCard[stage], false);
}

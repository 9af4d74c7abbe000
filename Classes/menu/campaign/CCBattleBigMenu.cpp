#include "menu/campaign/CCBattleBigMenu.h"

#include <cstdlib>

#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const engine::Color3B kNameColour(202, 156, 102);
const engine::Color3B kWhite(255, 255, 255);
const char* const kParts[] = {"NameFont", "Star", "StageStarCount", "New", "LockPaper", "LockLev"};

void ShowPart(CCTransform* card, const char* key, bool show) {
    if (!card) return;
    if (auto* part = dynamic_cast<CCMenuAnime*>(card->GetChild(key))) popup_parts::Show(part, show);
    if (auto* label = dynamic_cast<CCFontShadowEx*>(card->GetChild(key))) popup_parts::Show(label, show);
}

void SetText(CCTransform* card, const char* key, const std::string& text) {
    if (!card) return;
    if (auto* label = dynamic_cast<CCFontShadowEx*>(card->GetChild(key))) label->SetString(text);
}
}  // namespace

CCBattleBigMenu* CCBattleBigMenu::create(MenuManger* manager) {
    auto* menu = new CCBattleBigMenu();
    menu->Init(manager);
    return menu;
}

CCBattleBigMenu::CCBattleBigMenu() {
    m_strMenuId = kMenuId;
}

CCBattleBigMenu::~CCBattleBigMenu() {
    engine::log("--------------------------CCBattleBigMenu::~CCBattleBigMenu");
    TakeRowsFromSharedList();
    for (auto& entry : m_mapCard) delete entry.second;
    m_vecListButton.clear();  // the cards, deleted above
}

void CCBattleBigMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_nStageProgress = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dStageProgress);
    InitMapPaperStage();
    CheckAddMapLevel(true);
    OnHide();
}

std::vector<std::string> CCBattleBigMenu::StageIdsOf(const CMapLevelTable& chapter) {
    std::vector<std::string> ids;
    if (chapter.m_vecOnChangeScene.size() < 2) return ids;
    for (const std::string& number : SplitString(chapter.m_vecOnChangeScene[1], ';', true))
        ids.push_back(kStagePrefix + number);
    return ids;
}

const CMapLevelTable* CCBattleBigMenu::FindMapInfoToSmallId(const std::string& stageId) {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kChapterType) continue;
        for (const std::string& id : StageIdsOf(*row))
            if (id == stageId) return row;
    }
    return nullptr;
}

bool CCBattleBigMenu::IsMapInfoToLastSmallId(const std::string& stageId) {
    const CMapLevelTable* chapter = FindMapInfoToSmallId(stageId);
    if (!chapter) return false;
    const std::vector<std::string> ids = StageIdsOf(*chapter);
    return !ids.empty() && ids.back() == stageId;
}

SBigMapLevInfo CCBattleBigMenu::MakeChapter(const CMapLevelTable& row) {
    SBigMapLevInfo info;
    info.m_strId = row.m_strID;
    info.m_strName = CGameTable::s_gameTable.FindLanguage(row.m_strSurname);
    info.m_strType = row.m_strBattleType;
    info.m_strUnlockId = row.m_strUnlock;
    info.m_nUnlockLevel = row.m_nUnlock;
    info.m_byLocked = 1;
    info.m_resPicture = row.m_resResources;
    info.m_vecStageId = StageIdsOf(row);
    info.m_nMaxStar = row.m_nMaxStar;
    for (const std::string& cell : row.m_vecStarReward) {
        const std::vector<std::string> parts = SplitString(cell, ';', false);
        if (parts.size() != 2) continue;
        SRewardItemInfo reward;
        reward.m_byType = static_cast<uint8_t>(std::atoi(parts[0].c_str()));
        reward.m_strId = parts[1];
        info.m_vecStarReward.push_back(reward);
    }
    return info;
}

void CCBattleBigMenu::InitMapPaperStage() {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kChapterType) continue;
        m_vecChapter.push_back(std::make_unique<SBigMapLevInfo>(MakeChapter(*row)));
        const SBigMapLevInfo& chapter = *m_vecChapter.back();
        CCPaperStageButton* card =
            list ? CCPaperStageButton::create(kSheet, "FrameStageBigPaper.png", list) : nullptr;
        m_mapCard[&chapter] = card;
        if (!card) continue;
        card->SetManager(m_pMenuManger);
        card->SetOwnerId(kMenuId);
        card->SetTargetId(row->m_vecOnChangeScene.empty() ? "" : row->m_vecOnChangeScene[0]);
        card->SetChange(false);
        card->SetPosition(0, CCTransform::kHideOffset);
        const float w = card->GetWidth(), h = card->GetHeight();
        if (CCFontShadowEx* name = popup_parts::MakeLabel(
                chapter.m_strName, 32, engine::Size(0.7f * w, 0.6f * h), kNameColour, list))
            popup_parts::Keep<CCTransform>(card, "NameFont", name);
        if (CCMenuAnime* fresh = CCMenuAnime::create(kSheet, "FrameStagePaperNew.png", list, false)) {
            fresh->SetLocalPos(0.35f * w, 0.2f * h);
            popup_parts::Keep<CCTransform>(card, "New", fresh);
        }
        if (CCMenuAnime* star = CCMenuAnime::create(kSheet, "FrameStagePaperStar.png", list, false)) {
            star->SetLocalPos(-0.3f * w, -0.25f * h);
            popup_parts::Keep<CCTransform>(card, "Star", star);
        }
        if (CCFontShadowEx* count = popup_parts::MakeLabel("", 30, engine::Size(150, 30), kWhite, list)) {
            count->SetLocalPos(-0.15f * w, -0.25f * h);
            popup_parts::Keep<CCTransform>(card, "StageStarCount", count);
        }
        if (CCMenuAnime* lock = CCMenuAnime::create(kSheet, "FrameStagePaperLock.png", list, false)) {
            popup_parts::Keep<CCTransform>(card, "LockPaper", lock);
            if (CCFontShadowEx* lev = popup_parts::MakeLabel(std::to_string(chapter.m_nUnlockLevel), 30,
                                                             engine::Size(100, 30), kWhite, list))
                popup_parts::Keep<CCTransform>(card, "LockLev", lev);
        }
    }
}

std::string CCBattleBigMenu::StarText(const SBigMapLevInfo& chapter) const {
    const SUserBigMapInfo* own = GameInfo::s_gameInfo.FindBigMapInfo(chapter.m_strId);
    return std::to_string(own ? own->m_byState : 0) + "/" + std::to_string(chapter.m_nMaxStar);
}

int CCBattleBigMenu::CheckBigEvaluate(const SBigMapLevInfo& chapter) {
    int lowest = kNoGrade;
    for (const std::string& id : chapter.m_vecStageId) {
        const int grade = GameInfo::s_gameInfo.GetEvaluate(id);
        if (grade >= 0 && grade < lowest) lowest = grade;
    }
    return lowest;
}

void CCBattleBigMenu::CheckAddMapLevel(bool initial) {
    GameInfo& model = GameInfo::s_gameInfo;
    for (auto& entry : m_mapCard) SetText(entry.second, "StageStarCount", StarText(*entry.first));
    if (!initial) model.m_strCurMapMenu = kMenuId;
    const double level = model.m_userInfo.m_dLevel;
    for (const SUserSmallMapInfo& stage : model.m_userInfo.m_mapInfo.m_vecSmall) {
        const CMapLevelTable* row = FindMapInfoToSmallId(stage.m_strId);
        SBigMapLevInfo* chapter = row ? FindMapInfo(row->m_strID) : nullptr;
        if (!chapter) continue;
        const int n = SSmallMapLevInfo::StageNumber(chapter->m_strUnlockId);
        chapter->m_nEvaluate = CheckBigEvaluate(*chapter);
        CCPaperStageButton* card = m_mapCard[chapter];
        if (!card) continue;
        if (chapter->m_byLocked && m_nStageProgress >= n && level >= chapter->m_nUnlockLevel) {
            chapter->m_byLocked = 0;
            card->SetChange(true);
        }
        bool listed = false;
        for (CCListButton* b : m_vecListButton) listed = listed || b == card;
        if (!listed && m_nStageProgress >= n) m_vecListButton.push_back(card);
    }
}

SBigMapLevInfo* CCBattleBigMenu::FindMapInfo(const void* card) {
    if (!card) return nullptr;
    for (auto& entry : m_mapCard)
        if (entry.second == card) return const_cast<SBigMapLevInfo*>(entry.first);
    return nullptr;
}

SBigMapLevInfo* CCBattleBigMenu::FindMapInfo(const std::string& id) {
    for (auto& chapter : m_vecChapter)
        if (chapter->m_strId == id) return chapter.get();
    return nullptr;
}

CCPaperStageButton* CCBattleBigMenu::FindStageButton(const SBigMapLevInfo* chapter) {
    auto it = m_mapCard.find(chapter);
    return it == m_mapCard.end() ? nullptr : it->second;
}

void CCBattleBigMenu::ShowCard(SBigMapLevInfo& chapter, CCPaperStageButton* card) {
    popup_parts::Show(static_cast<CCMenuAnime*>(card), true);
    for (const char* key : {"NameFont", "Star", "StageStarCount"}) ShowPart(card, key, true);
    ShowPart(card, "LockPaper", chapter.m_byLocked != 0);
    ShowPart(card, "LockLev", chapter.m_byLocked != 0);
    ShowPart(card, "New", !chapter.m_byLocked && chapter.m_nEvaluate == 0);
}

void CCBattleBigMenu::OnShow() {
    for (CCListButton* row : m_vecListButton)
        if (SBigMapLevInfo* chapter = FindMapInfo(row)) ShowCard(*chapter, m_mapCard[chapter]);
}

void CCBattleBigMenu::OnHide() {
    for (auto& entry : m_mapCard) {
        if (!entry.second) continue;
        for (const char* key : kParts) ShowPart(entry.second, key, false);
        popup_parts::Show(static_cast<CCMenuAnime*>(entry.second), false);
    }
}

void CCBattleBigMenu::ShowMapLevel() {
    CheckAddMapLevel(false);
    m_nStageProgress = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dStageProgress);
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCBattleBigMenu::OnMoveIn() {
    engine::log("---CCBattleBigMenu::OnMoveIn");
    ShowMapLevel();
}

void CCBattleBigMenu::OnMoveOut() {
    OnHide();
}

void CCBattleBigMenu::OnSelect(void* sender) {
    SBigMapLevInfo* chapter = FindMapInfo(sender);
    if (!chapter) return;
    m_strSelectId = chapter->m_strId;
    GameInfo::s_gameInfo.m_strSelChapter = chapter->m_strId;
}

/*
 * Keeps one card per player record, keyed by the record's address, and owns the cards but not the
 * records. A screen makes a card, may put its own buttons on it, hands it over with Add and then
 * calls ShowList. The owner's rows and the manager's menu list point at the same cards, so they
 * are emptied before a card is deleted. m_nBuilt counts the records handled from the front of the
 * model's list, and Matches uses it to tell whether the cards still fit.
 */
#include "menu/social/friends/CFriendCardList.h"

#include <algorithm>
#include <set>

#include "menu/lists/CCCreateMenuButtonManger.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/GameMenuHelpers.h"
#include "menu/MenuManger.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/labels/CCLabelFriendLLT.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
constexpr float kHeadX = -0.36f;         // of the card's width
constexpr float kContentHeight = 0.85f;  // of the card picture's height: the list spacing

// The kinds of part are shown through different classes, so the type is tried at run time. A null
// part, or one of another type, is skipped.
void ShowPart(CCTransform* part, bool show) {
    if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) {
        show ? anime->OnShow() : anime->OnHide();
    } else if (auto* font = dynamic_cast<CCFontShadowEx*>(part)) {
        show ? font->OnShow() : font->OnHide();
    } else if (auto* atlas = dynamic_cast<CCLabelAtlasEx*>(part)) {
        show ? atlas->OnShow() : atlas->OnHide();
    }
}
}  // namespace

CFriendCardList::~CFriendCardList() {
    // Leaves the owner's rows alone, so an owner that may still list the cards calls DropAll
    // first.
    for (auto& entry : m_mapCards) delete entry.second;
}

// Returns null without an owner, manager, layer or record. The card belongs to the caller until
// Add takes it.
CCPaperStageButton* CFriendCardList::MakeCard(const char* ownerId, SOtherUserInfo* record) const {
    MenuManger* manager = m_pOwner ? m_pOwner->GetMenuManger() : nullptr;
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer || !record) return nullptr;
    CCPaperStageButton* card = CCCreateMenuButtonManger::CreateGeneralPaper(m_pOwner, layer);
    if (!card) return nullptr;
    card->SetOwnerId(ownerId);
    card->SetTargetId("");
    card->SetChange(true);
    if (CCGeneralHeadButton* head = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait)) {
        head->OnInit(m_pOwner, "");
        head->SetLocalPos(kHeadX * card->GetWidth(), 0);
        head->SetLocalZOrder(1);
        head->SetHeadInfo(record->m_pGeneral);
        // A head that the card did not take has no owner, so it is freed here.
        if (!card->AddChildTransform("GeneralHead", head)) delete head;
    }
    if (auto* lev = dynamic_cast<CCLabelAtlasNumber*>(card->GetChild("Lev")))
        lev->SetValue(static_cast<int>(record->m_fLevel));
    if (auto* name = dynamic_cast<CCFontEx*>(card->GetChild("FontName"))) name->SetString(record->m_strName);
    if (auto* time = dynamic_cast<CCLabelFriendLLT*>(card->GetChild("LoginTime")))
        time->SetSecond(static_cast<long>(record->m_unValue));
    return card;
}

void CFriendCardList::Add(SOtherUserInfo* record, CCPaperStageButton* card) {
    auto it = m_mapCards.find(record);
    if (it != m_mapCards.end()) {
        // The old card may be among the rows on display, so these are let go before it is deleted.
        LetGoOfRows();
        delete it->second;
        it->second = card;
    } else {
        m_mapCards.emplace(record, card);
    }
    // Shrinks the height the list uses for spacing, from 200 to 170 for example. A second Add of
    // the same card would shrink it again, to 144.5.
    if (card) card->SetHeight(kContentHeight * card->GetHeight());
    // Counts a replacement too. The count then exceeds the number of cards, and Matches fails.
    ++m_nBuilt;
}

void CFriendCardList::LetGoOfRows() {
    if (!m_pOwner) return;
    m_pOwner->GetListButtons().clear();
    MenuManger* manager = m_pOwner->GetMenuManger();
    if (manager && manager->GetMenuList()) manager->GetMenuList()->RemoveOldButton();
}

void CFriendCardList::DropAll() {
    if (!m_mapCards.empty()) LetGoOfRows();
    for (auto& entry : m_mapCards) delete entry.second;
    m_mapCards.clear();
    m_nBuilt = 0;
}

// Compares addresses without reading the records, so it also works after they were freed. Cards
// for A and B match the list A, B, C, where C is merely new, but not C, A, B.
bool CFriendCardList::Matches(const std::vector<SOtherUserInfo*>& records) const {
    if (m_nBuilt > records.size() || m_nBuilt != m_mapCards.size()) return false;
    std::set<const SOtherUserInfo*> seen;
    for (size_t i = 0; i < m_nBuilt; ++i) {
        // The set catches duplicates: with cards for A and B, the list A, A would otherwise pass,
        // as A has a card both times.
        if (m_mapCards.count(records[i]) == 0 || !seen.insert(records[i]).second) return false;
    }
    return true;
}

// Does not lower m_nBuilt; the caller corrects it with SetBuilt once the model's list has changed
// as well.
bool CFriendCardList::Remove(SOtherUserInfo* record) {
    auto it = m_mapCards.find(record);
    if (it == m_mapCards.end()) return false;
    LetGoOfRows();
    delete it->second;
    m_mapCards.erase(it);
    return true;
}

std::vector<SOtherUserInfo*> CFriendCardList::Sorted(int sortIndex) const {
    std::vector<SOtherUserInfo*> records;
    // The map runs in order of address, which means nothing to the player, so the order comes from
    // the sort below.
    for (const auto& entry : m_mapCards) records.push_back(entry.first);
    SortOtherUserInfo(sortIndex, records);
    return records;
}

SOtherUserInfo* CFriendCardList::Find(const void* sender, std::initializer_list<const char*> keys) const {
    if (!sender) return nullptr;
    for (const auto& entry : m_mapCards) {
        for (const char* key : keys) {
            if (entry.second->GetChild(key) == sender) return entry.first;
        }
    }
    return nullptr;
}

void CFriendCardList::ShowCard(CCPaperStageButton* card, bool show,
                               std::initializer_list<const char*> parts) {
    if (!card) return;
    show ? card->OnShow() : card->OnHide();
    for (const char* key : parts) ShowPart(card->GetChild(key), show);
}

void CFriendCardList::ShowAll(bool show, std::initializer_list<const char*> parts) const {
    for (const auto& entry : m_mapCards) ShowCard(entry.second, show, parts);
}

void CFriendCardList::ShowList(int sortIndex, std::initializer_list<const char*> parts, float listX) const {
    if (!m_pOwner) return;
    // This is the owner's own vector, not a copy, so the rows filled here are the ones LetGoOfRows
    // clears later.
    std::vector<CCListButton*>& rows = m_pOwner->GetListButtons();
    rows.clear();
    for (SOtherUserInfo* record : Sorted(sortIndex)) {
        CCPaperStageButton* card = GetCard(record);
        ShowCard(card, true, parts);
        rows.push_back(card);
    }
    if (MenuManger* manager = m_pOwner->GetMenuManger()) manager->InitMenuList(rows, listX, false, 0);
}

CCPaperStageButton* CFriendCardList::GetCard(SOtherUserInfo* record) const {
    auto it = m_mapCards.find(record);
    return it == m_mapCards.end() ? nullptr : it->second;
}

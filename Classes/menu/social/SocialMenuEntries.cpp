/*
 * Turns menu table rows into framed entries and shows or hides whole hub screens. RowsInOrder
 * gives the order, and Create builds an entry and hangs its label on it under the name "Word".
 * Show and DrawWordRects find the label again by that name, so the spelling must stay the same in
 * all of them. Nothing is kept between calls: each menu passes in its own entries.
 */
#include "menu/social/SocialMenuEntries.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CMenuTable.h"
#include "foundation/tables/CResTable.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "ui/labels/CCFontShadowEx.h"

namespace social_entries {
namespace {
constexpr int kParkedZOrder = -1900;
constexpr float kLabelAbove = 0.06f;  // of the entry height
const engine::Size kPlainLabelBox(180, 32);
const engine::Color3B kLabelColour(202, 156, 102);
const engine::Color3B kLabelOutline(58, 18, 11);
constexpr int kOutlineEffect = 2;
constexpr float kOutlineWidth = 1.5f;
constexpr float kTitleSlide = 0.35f;
}  // namespace

// The returned pointers are the table's own rows, not copies, so they must not outlive the table.
// An id without leading digits parses as 0 and sorts before the positive ones.
std::vector<const CMenuTable*> RowsInOrder(const CResTable& table) {
    std::vector<std::pair<long, const CMenuTable*>> rows;
    for (const auto& entry : table.GetStrData()) {
        const auto* row = dynamic_cast<const CMenuTable*>(entry.second);
        // Entries of another row type are left out.
        if (row) rows.emplace_back(std::strtol(entry.first.c_str(), nullptr, 10), row);
    }
    // The stable sort keeps the table's order for ids with equal numbers, such as "1" and "01".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CMenuTable*> out;
    for (const auto& r : rows) out.push_back(r.second);
    return out;
}

CCPaperStageButton* Create(MenuManger* manager, const std::string& ownerId, const std::string& text,
                           const std::string& targetId, bool change, bool fitToButton) {
    // The empty size is a signal to the other Create to box the label to the entry's own size.
    return Create(manager, "MainOther", "FrameOtherPaper.png", fitToButton ? engine::Size() : kPlainLabelBox,
                  ownerId, text, targetId, change);
}

CCPaperStageButton* Create(MenuManger* manager, const std::string& sheet, const std::string& frame,
                           const engine::Size& labelBox, const std::string& ownerId, const std::string& text,
                           const std::string& targetId, bool change) {
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return nullptr;
    CCPaperStageButton* entry = CCPaperStageButton::create(sheet, frame, layer);
    if (!entry) return nullptr;
    entry->SetZOrder(kParkedZOrder);
    entry->SetManager(manager);
    entry->SetOwnerId(ownerId);
    entry->SetTargetId(targetId);
    entry->SetChange(change);
    // An empty box means the entry's own size.
    const engine::Size box = labelBox.width > 0 ? labelBox : entry->GetOrginalSize();
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, kLabelSize, box, layer);
    // A failed label does not fail the entry: it is returned without text, which is why the
    // functions below test the child.
    if (label) {
        label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        label->SetColor(kLabelColour);
        label->SetShadow(kLabelOutline, kOutlineEffect, kOutlineWidth);
        // An entry 100 high places its label at local y 6.
        label->SetLocalPos(0, kLabelAbove * entry->GetHeight());
        // A label the entry does not take has no owner, so it is deleted here or it would leak.
        if (!entry->AddChildTransform("Word", label)) delete label;
    }
    return entry;
}

// The label is switched separately from its entry. Entries are used without a null test, so a
// caller must leave out the null that Create can return.
void Show(const std::vector<CCListButton*>& entries, bool show) {
    for (CCListButton* entry : entries) {
        show ? entry->OnShow() : entry->OnHide();
        if (auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word")))
            show ? word->OnShow() : word->OnHide();
    }
}

// The title and the entries are switched even without a manager; only the title panel needs one.
void ShowHub(MenuManger* manager, CCMenuTopTitle* title, const std::vector<CCListButton*>& entries,
             bool show) {
    if (title) show ? title->OnShow() : title->OnHide();
    Show(entries, show);
    CCMenuAnime* panel = manager ? manager->GetTitlePanel() : nullptr;
    if (!panel) return;
    if (show) {
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, manager->GetTitlePanelX(), 1);
    } else {
        // A hub closed during the 0.35 slide must stop it first, or the action would go on moving
        // a hidden panel.
        panel->StopMoveInAction();
        panel->OnHide();
    }
}

void DrawWordRects(const std::vector<CCListButton*>& entries) {
    for (CCListButton* entry : entries) {
        // DisplayRect is called on the plain transform, so this works for any kind of child named
        // "Word".
        if (CCTransform* word = entry->GetChild("Word")) word->DisplayRect();
    }
}

}  // namespace social_entries

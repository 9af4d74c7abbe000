/*
 * Lets the player edit a copy of the strengthen screen's material list and hands it back on OK.
 * OnMoveIn copies the screen's list into m_vecWorking, OnPick adds or removes ids in it, and
 * UpdateMarks redraws the grid marks and the panel's numbers after each change. The screen's own
 * list stays as it was until OnOk calls SetMaterials, so leaving any other way loses the edits
 * when OnMoveOut clears the copy. The choice is kept as bag ids, and generals are looked up again
 * whenever their data is needed.
 */
#include "menu/generals/CCStrengthenBagMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// Places: the panel as a fraction of the window, its words and numbers of the panel.
constexpr float kPanelY = -0.8f;
constexpr int kMaterialType = 2;  // an experience material: its grid shows the experience mark
constexpr float kWordX = -0.3f, kNumberX = 0.05f;
constexpr float kRowY[3] = {0.25f, 0, -0.25f};

}  // namespace

CCStrengthenBagMenu::CCStrengthenBagMenu()
    : CCTrainingPickerMenu(kMenuId, CCStrengthenMenu::kMenuId, "StrengthenBagMenu") {}

CCStrengthenBagMenu* CCStrengthenBagMenu::create(MenuManger* manager) {
    auto* menu = new CCStrengthenBagMenu();
    menu->InitPicker(manager, "MainBag", "TitleChooseMaterial.png");
    menu->InitButtons();
    return menu;
}

// The three number labels are not deleted here because they are children of m_pPanel and go with
// it.
CCStrengthenBagMenu::~CCStrengthenBagMenu() {
    delete m_pOk;
    delete m_pRechoose;
    delete m_pPanel;
}

void CCStrengthenBagMenu::InitButtons() {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Each slot is a reference to a member pointer, so the loop below stores the created button
    // directly in m_pRechoose or m_pOk.
    struct {
        CCMenuClickButton*& slot;
        const char* frame;
        const char* key;
        float x;
    } buttons[] = {{m_pRechoose, "MainBagButtonRechoose.png", "RechooseButton", 0.3f},
                   {m_pOk, "MainBagButtonOK.png", "OkButton", 0.7f}};
    for (auto& b : buttons) {
        b.slot = CCMenuClickButton::create("MainUI", b.frame, layer);
        if (!b.slot) continue;
        b.slot->OnInit(this, "");
        b.slot->SetPosition(win.width * b.x, win.height * 0.1f);
        b.slot->OnHide();
        AddChild(b.key, b.slot);
    }
    using Kit = CCTrainingKit;
    m_pPanel = Kit::CreatePanel(m_pMenuManger, "MainUI", "MainBagPanel.png", 0, kPanelY);
    // Without a panel the three label pointers stay null, which is why UpdateLabels tests each one
    // before use.
    if (!m_pPanel) return;
    AddChild("BagPanel", m_pPanel);
    const struct {
        const char *key, *frame;
        float x, y;
    } pictures[] = {{"NumberBack", "MainBagPanelEmpty.png", 0, 0},
                    {"ExpWord", "MainBagPanelExp.png", kWordX, kRowY[0]},
                    {"AmountWord", "MainBagPanelAmount.png", kWordX, kRowY[1]},
                    {"CapacityWord", "MainBagPanelCapacity.png", kWordX, kRowY[2]}};
    for (const auto& p : pictures)
        Kit::CreatePicture(m_pPanel, m_pMenuManger, p.key, "MainBag", p.frame, p.x, p.y);
    m_pExp = Kit::Put(m_pPanel, "ExpNum",
                      CCLabelAtlasNumber::create(popup_parts::TrainingNumberFont(), layer, 8, false),
                      kNumberX, kRowY[0]);
    m_pAmount = Kit::Put(m_pPanel, "AmountNum",
                         CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 2), kNumberX,
                         kRowY[1]);
    m_pCapacity = Kit::Put(m_pPanel, "CapacityNum",
                           CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 3),
                           kNumberX, kRowY[2]);
    if (m_pAmount) m_pAmount->SetValue(0, static_cast<int>(CCStrengthenMenu::kMaxMaterials));
}

void CCStrengthenBagMenu::UpdateLabels() {
    if (m_pExp) m_pExp->SetValue(GetExpSum());
    if (m_pAmount)
        m_pAmount->SetValue(static_cast<int>(m_vecWorking.size()),
                            static_cast<int>(CCStrengthenMenu::kMaxMaterials));
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (m_pCapacity && bag)
        m_pCapacity->SetValue(static_cast<int>(bag->GetCount()), static_cast<int>(bag->GetMaxCount()));
}

// The working copy must be filled before the base class moves in and UpdateMarks runs, since the
// marks and totals are drawn from it. If the strengthen screen is not found, the choice starts
// empty.
void CCStrengthenBagMenu::OnMoveIn() {
    const CCStrengthenMenu* screen = MenuOf<CCStrengthenMenu>(CCStrengthenMenu::kMenuId);
    m_vecWorking = screen ? screen->GetMaterials() : std::vector<int>();
    if (m_pOk) m_pOk->OnShow();
    if (m_pRechoose) m_pRechoose->OnShow();
    CCTrainingKit::Show(m_pPanel, true);
    CCTrainingKit::Show(m_pExp, true);
    CCTrainingKit::Show(m_pAmount, true);
    CCTrainingKit::Show(m_pCapacity, true);
    if (m_pPanel)
        for (const char* key : {"NumberBack", "ExpWord", "AmountWord", "CapacityWord"})
            CCTrainingKit::Show(dynamic_cast<CCMenuAnime*>(m_pPanel->GetChild(key)), true);
    CCTrainingPickerMenu::OnMoveIn();
    // The marks go on after the base call, because showing the list leaves the grid buttons
    // without them.
    UpdateMarks();
}

void CCStrengthenBagMenu::OnMoveOut() {
    m_vecWorking.clear();
    if (m_pOk) m_pOk->OnHide();
    if (m_pRechoose) m_pRechoose->OnHide();
    CCTrainingKit::Show(m_pPanel, false);
    CCTrainingPickerMenu::OnMoveOut();
}

// With no target on the strengthen screen nothing is offered at all. A partner is recognised
// either by its own flag or by its id in the team's partner list, and one of the two is enough to
// exclude it.
bool CCStrengthenBagMenu::IsOffered(const SUserGeneralInfo& general) const {
    const CCStrengthenMenu* screen = MenuOf<CCStrengthenMenu>(CCStrengthenMenu::kMenuId);
    const SUserGeneralInfo* target = screen ? screen->GetTarget() : nullptr;
    if (!target || general.m_nBagId == target->m_nBagId) return false;
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const auto& partners = user.m_teamInfo.m_vecPartner;
    if (general.m_byPartner ||
        std::find(partners.begin(), partners.end(), general.m_nBagId) != partners.end())
        return false;
    return user.GetUseGenerals().count(general.m_nBagId) == 0;
}

// Works as a toggle. A second touch on a chosen general removes it and keeps the order of the
// others; a new one is appended while there is room, and with a full choice the touch changes
// nothing. The guide moves on when a general is added, not when one is removed. The general must
// not be null.
void CCStrengthenBagMenu::OnPick(SUserGeneralInfo* general) {
    if (general->m_bLock) return;
    auto it = std::find(m_vecWorking.begin(), m_vecWorking.end(), general->m_nBagId);
    if (it != m_vecWorking.end()) {
        m_vecWorking.erase(it);
    } else if (m_vecWorking.size() < CCStrengthenMenu::kMaxMaterials) {
        m_vecWorking.push_back(general->m_nBagId);
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
    }
    UpdateMarks();
}

// Each value is cut to an integer before it is added, so feeds of 10.6 and 10.6 give 20, not 21.
// An id whose general can no longer be found adds nothing.
int CCStrengthenBagMenu::GetExpSum() const {
    int sum = 0;
    for (int id : m_vecWorking)
        if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) sum += static_cast<int>(g->m_fFeedExp);
    return sum;
}

void CCStrengthenBagMenu::OnClear() {
    m_vecWorking.clear();
    UpdateMarks();
}

// SetMaterials checks every id again and may drop some, so the screen can end up with fewer
// materials than were chosen here. The list must be handed over before it is cleared.
void CCStrengthenBagMenu::OnOk() {
    if (auto* screen = MenuOf<CCStrengthenMenu>(CCStrengthenMenu::kMenuId))
        screen->SetMaterials(m_vecWorking);
    m_vecWorking.clear();
    ChangeToMenu(CCStrengthenMenu::kMenuId);
}

// Chosen generals carry the chosen mark; locked generals, and with six chosen every other one, are masked.
void CCStrengthenBagMenu::UpdateMarks() {
    UpdateLabels();
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return;
    const bool full = m_vecWorking.size() >= CCStrengthenMenu::kMaxMaterials;
    for (unsigned int id : m_vecList) {
        CCGeneralGridButton* button = bag->Find(id);
        const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id);
        if (!button || !g) continue;
        const bool chosen =
            std::find(m_vecWorking.begin(), m_vecWorking.end(), g->m_nBagId) != m_vecWorking.end();
        button->OnChoose(chosen);
        // A chosen general is left unmasked even when the choice is full, so that the player can
        // see it is still open to being un-chosen. OnNonuse on the other path lifts a mask left
        // from an earlier, fuller choice.
        if (!chosen && (full || g->m_bLock))
            button->OnUse();
        else
            button->OnNonuse();
        if (g->m_nType == kMaterialType) button->OnAssist(kMaterialType);
    }
}

void CCStrengthenBagMenu::OnSortChange() {
    CCTrainingPickerMenu::OnSortChange();
    UpdateMarks();  // the list was shown again without them
}

void CCStrengthenBagMenu::OnEnded(void* sender, std::string targetId) {
    if (sender && sender == m_pOk) {
        OnOk();
    } else if (sender && sender == m_pRechoose) {
        OnClear();
    } else {
        CCTrainingPickerMenu::OnEnded(sender, targetId);
    }
}

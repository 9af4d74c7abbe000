/*
 * Runs a picker of generals from the shared bag grid: it builds the widgets, shows and sorts the
 * list, and passes a touched general to the subclass. IsOffered decides which generals qualify and
 * OnPick what a choice does. Moving in shows the widgets and fills the grid through ShowList,
 * which a sort change calls again with the next index. InitPaper reads the stored manager, so it
 * belongs after InitPicker, which calls Init.
 */
#include "menu/generals/CCTrainingPickerMenu.h"

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
constexpr float kTitleRise = 0.1f;               // of the title panel's height
constexpr float kPaperX = 0.2f, kPaperY = 0.8f;  // of the window
constexpr int kPaperZ = 10;
}  // namespace

CCTrainingPickerMenu::CCTrainingPickerMenu(const char* menuId, const char* screenId, const char* keyPrefix)
    : m_strScreenId(screenId), m_strKeyPrefix(keyPrefix) {
    // m_strMenuId comes from the base class, so the initializer list cannot name it.
    m_strMenuId = menuId;
}

// The count label is not deleted here because it is the paper's child and goes with it; a second
// delete would free it twice.
CCTrainingPickerMenu::~CCTrainingPickerMenu() {
    delete m_pTitlePicture;
    delete m_pReturn;
    delete m_pSort;
    delete m_pCard;
    delete m_pPaper;
}

void CCTrainingPickerMenu::InitPicker(MenuManger* manager, const std::string& titleSheet,
                                      const std::string& titleFrame) {
    Init(manager);
    m_pTitlePicture = CCTeamRules::MakeTitle(manager, titleSheet, titleFrame, kTitleRise);
    // With the prefix "X" the children are keyed "X_Title", "X_Ret" and "X_Sort". A widget that
    // could not be made stays null and is skipped here and later.
    if (m_pTitlePicture) AddChild(m_strKeyPrefix + "_Title", m_pTitlePicture);
    m_pReturn = CCTeamRules::MakeReturn(manager, this, "MainUI", "MainButtonBack.png", m_strScreenId);
    if (m_pReturn) AddChild(m_strKeyPrefix + "_Ret", m_pReturn);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (auto* sort = layer ? CCMenuSortButton::create("MainBag", m_resSort[0].m_strFrame, layer) : nullptr) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        sort->OnInit(this, "");
        // On a 1000 by 500 window the button stands at (825, 400).
        sort->SetPosition(win.width * 0.825f, win.height * 0.8f);
        sort->OnHide();
        m_pSort = sort;
        AddChild(m_strKeyPrefix + "_Sort", m_pSort);
    }
    // The card is not added as a child, so FixedUpdate and OnMoveOut have to drive it by hand.
    m_pCard = CCGeneralInfoPopup::create(this, false, true, true, false, false, false);
}

// A picker that doesn't call this, or has no layer, keeps a null paper and label, which is why the
// other methods test both.
void CCTrainingPickerMenu::InitPaper(const std::string& key) {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer || !(m_pPaper = CCMenuAnime::create("MainBag", "MainBagPaper.png", layer, false))) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPaper->SetPosition(win.width * kPaperX, win.height * kPaperY);
    m_pPaper->SetZOrder(kPaperZ);
    SLabelAtlasInfo font;
    font.strMapFile = "BagTagNum";
    font.itemWidth = 20;
    font.itemHeight = 30;
    // '/' is ASCII 47 and the digits follow at 48 to 57, so counting from '/' the slash is cell 0
    // and the digit 7 is cell 8.
    font.startChar = '/';
    m_pCount = CCLabelAtlasNDM::create(font, "/", layer, 3);
    // A label the paper refuses would have no owner, so it is freed and nulled before a later
    // method can use it.
    if (m_pCount && !m_pPaper->AddChildTransform("BagTagNum", m_pCount)) {
        delete m_pCount;
        m_pCount = nullptr;
    }
    m_pPaper->OnHide();
    if (m_pCount) m_pCount->OnHide();
    AddChild(key, m_pPaper);
}

CCGameMenu* CCTrainingPickerMenu::MenuById(const char* id) const {
    return m_pMenuManger ? m_pMenuManger->GetGameMenu(id) : nullptr;
}

void CCTrainingPickerMenu::FixedUpdate() {
    if (m_pCard) m_pCard->FixedUpdate();
}

void CCTrainingPickerMenu::OnMoveIn() {
    for (CCMenuAnime* w :
         {m_pTitlePicture, static_cast<CCMenuAnime*>(m_pReturn), static_cast<CCMenuAnime*>(m_pSort)})
        if (w) w->OnShow();
    if (m_pPaper) m_pPaper->OnShow();
    // The count is read on moving in and not in ShowList, so changing the sort leaves it alone.
    // With 12 generals and room for 50 the label gets 12 and 50; without a bag list it stays
    // hidden.
    if (CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr; bag && m_pCount) {
        m_pCount->SetValue(static_cast<int>(bag->GetCount()), static_cast<int>(bag->GetMaxCount()));
        m_pCount->OnShow();
    }
    ShowList(m_nSortIndex);
    CCTeamRules::SlideTitlePanelIn(m_pMenuManger);
}

void CCTrainingPickerMenu::OnMoveOut() {
    m_vecList.clear();
    CCTeamRules::HidePickerGrid(m_pMenuManger);
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    for (CCMenuAnime* w :
         {m_pTitlePicture, static_cast<CCMenuAnime*>(m_pReturn), static_cast<CCMenuAnime*>(m_pSort)})
        if (w) w->OnHide();
    if (m_pPaper) m_pPaper->OnHide();
    if (m_pCount) m_pCount->OnHide();
    CCTeamRules::HideTitlePanel(m_pMenuManger);
}

void CCTrainingPickerMenu::ShowList(int sort) {
    // Adding kSortCount before the second remainder keeps a negative index in range: 6 gives 0,
    // and -1 gives -1, then 5.
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    if (m_pSort) m_pSort->OnChangeRes(m_resSort[m_nSortIndex]);
    m_vecList = CCTeamRules::ShowPickerGrid(m_pMenuManger, this, m_nSortIndex, 1, 0,
                                            [this](const SUserGeneralInfo& g) { return IsOffered(g); });
}

void CCTrainingPickerMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

// The general is looked up and tested again at the touch, since it may have left the bag or
// stopped qualifying after the grid was filled.
void CCTrainingPickerMenu::OnTouchGeneral(unsigned int bagId) {
    SUserGeneralInfo* general = CCTeamRules::FindGeneral(bagId);
    if (general && IsOffered(*general)) OnPick(general);
}

void CCTrainingPickerMenu::OnEnded(void* sender, std::string targetId) {
    // Bag id 0 means the sender is not a grid button, and the base class then handles the release.
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) {
        OnTouchGeneral(bagId);
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCTrainingPickerMenu::OnLongEnded(void* sender, std::string) {
    SUserGeneralInfo* general = CCTeamRules::FindGeneral(CCTeamRules::GridBagId(m_pMenuManger, sender));
    // A sender that leads to no general opens nothing. IsOffered is not asked, as the card only
    // displays.
    if (!general || !m_pCard) return;
    m_pCard->SetGeneralInfo(general);
    m_pCard->OnMoveIn();
}

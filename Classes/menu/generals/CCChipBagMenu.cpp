/*
 * Lists the player's fragments as rows built from the player record and leads from a row to the
 * synthesis menu. Each OnShow throws the old rows away, builds new ones with CreateList, sets
 * their state from the record and hands them to the manager's scrolling list, or opens a popup
 * when there are none. A touch on a synthesis button stores the fragment id in m_unChosen and
 * changes to the synthesis menu, which reads it from here. The rows and the maps that point into
 * them live and die together in DelList.
 */
#include "menu/generals/CCChipBagMenu.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/cards/CCGeneralFregment.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCBagTabs.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {
const char kSheet[] = "MainFragment";
constexpr float kHeadX = -0.375f;  // of the row's width
constexpr float kNameWidth = 224;
constexpr float kNameSize = 22;
constexpr float kListShift = 10;

SLabelAtlasInfo CountFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "FragmentHaveNumber";
    info.itemWidth = 20;
    info.itemHeight = 30;
    // In ASCII the slash comes directly before the digit 0, so counting glyphs from it puts the
    // separator first and the digits right after it.
    info.startChar = '/';
    return info;
}
}  // namespace

CCChipBagMenu* CCChipBagMenu::create(MenuManger* manager) {
    auto* menu = new CCChipBagMenu();
    menu->InitMenu(manager);
    return menu;
}

CCChipBagMenu::~CCChipBagMenu() {
    // The rows go first, while the manager's list can still be told to let go of them.
    DelList();
    delete m_pTable;
    delete m_pReturn;
    delete m_pNoFragment;
}

void CCChipBagMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (layer) {
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, "PARTY");
            back->SetPosition(win.width * 0.075f, win.height * 0.9f);
            m_pReturn = back;
        }
        m_pTable = CCBagTabs::Create(this, layer);
        if (m_pTable) m_pTable->SetPosition(win.width * 0.45f, win.height * 0.9f);
    }
    m_pNoFragment = CCWarnInfoPopup::create(this, false);
    m_pNoFragment->SetTitle("MainPanelTitleNoFragment");
    m_pNoFragment->SetInfo("SpecializationWarning_0087");
    AddChild("UITable", m_pTable);
    // The menu starts hidden; its parts appear on OnMoveIn.
    OnHide();
}

void CCChipBagMenu::FixedUpdate() {
    if (m_pNoFragment) m_pNoFragment->FixedUpdate();
}

bool CCChipBagMenu::SortByCount(const SGeneralFragmentInfo* a, const SGeneralFragmentInfo* b) {
    // The comparison is strict, as the standard sort functions require: two equal counts must not
    // each claim to come first.
    return a->m_usCount > b->m_usCount;
}

bool CCChipBagMenu::SortByState(const SGeneralFragmentInfo* a, const SGeneralFragmentInfo* b) {
    return a->m_byFlag > b->m_byFlag;
}

// The map is keyed by row, so finding a row by fragment id means walking it. Null when that
// fragment has no row.
CCPaperStageButton* CCChipBagMenu::GetRow(unsigned int fragmentId) const {
    for (const auto& row : m_mapRowId)
        if (row.second == fragmentId) return row.first;
    return nullptr;
}

CCMenuOnSelectButton* CCChipBagMenu::GetSynthButton(unsigned int fragmentId) const {
    auto it = m_mapSynth.find(fragmentId);
    return it == m_mapSynth.end() ? nullptr : it->second;
}

void CCChipBagMenu::DelList() {
    // The shared list must release the buttons before they are deleted, or it would be left with
    // pointers to freed rows. The maps are emptied with them, since they hold raw pointers to the
    // same rows and to their child buttons.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    for (CCListButton* row : m_vecListButton) delete row;  // with its keyed children
    m_vecListButton.clear();
    m_mapRowId.clear();
    m_mapSynth.clear();
    m_vecRowId.clear();
}

void CCChipBagMenu::HideList() {
    for (CCListButton* row : m_vecListButton) row->OnHide();
}

void CCChipBagMenu::CreateList() {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    std::vector<SGeneralFragmentInfo*> sorted;
    for (SGeneralFragmentInfo* f : GameInfo::s_gameInfo.m_userInfo.m_vecFragment)
        if (f) sorted.push_back(f);
    // The sort is stable, so fragments with equal counts keep the order of the player record and
    // do not swap places between two openings. A copy of the pointers is sorted, which leaves the
    // record's own order alone.
    std::stable_sort(sorted.begin(), sorted.end(), SortByCount);
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    for (const SGeneralFragmentInfo* f : sorted) {
        // The counts fall from here on, so the first zero means that no later fragment has any
        // either. Counts of 5, 2, 0, 0 give two rows.
        if (f->m_usCount == 0) break;
        CCPaperStageButton* row =
            layer ? CCPaperStageButton::create(kSheet, "FragmentPaperFragment.png", layer) : nullptr;
        if (!row) {
            engine::log("---CCChipBagMenu::CreateList: no row for fragment %u", f->m_unGeneralId);
            continue;
        }
        row->SetManager(m_pMenuManger);
        row->SetOwnerId(kMenuId);
        // Both sizes are read before SetHeight below, so the children are placed by the picture's
        // full size and not by the reduced row height.
        const float w = row->GetWidth();
        const float h = row->GetHeight();
        if (CCGeneralFregment* head = CCGeneralFregment::create(layer)) {
            head->SetId(std::to_string(f->m_unGeneralId));
            head->SetLocalPos(w * kHeadX, 0);
            row->AddChildTransform("Head", head);
        }
        if (CCFontShadowEx* name = CCFontShadowEx::create(
                f->m_strName, font, kNameSize, engine::Size(kNameWidth, kNameSize * 1.5f), layer)) {
            name->SetLocalPos(0, h * 0.15f);
            row->AddChildTransform("Name", name);
        }
        if (CCLabelAtlasNDM* count = CCLabelAtlasNDM::create(CountFont(), "/", layer, 3)) {
            count->SetValue(f->m_usCount, f->m_usMaxCount);
            count->SetLocalPos(0, -h * 0.15f);
            row->AddChildTransform("StageCount", count);
        }
        if (CCMenuAnime* mixing = CCMenuAnime::create(kSheet, "FragmentPaperWordMixing.png", layer, false)) {
            mixing->SetLocalPos(0, -h * 0.15f);
            row->AddChildTransform("SynthIng", mixing);
        }
        // The row deletes this button along with its other children; m_mapSynth only points at it
        // so that OnSelect can tell which fragment was touched.
        if (CCMenuOnSelectButton* synth =
                CCMenuOnSelectButton::create(kSheet, "FragmentButtonMix.png", layer)) {
            synth->OnInit(this, "");
            synth->SetLocalPos(w * 0.35f, 0);
            row->AddChildTransform("Synth", synth);
            m_mapSynth[f->m_unGeneralId] = synth;
        }
        // A picture 100 high takes up 85 in the list.
        row->SetHeight(h * kRowHeight);  // the rows stand a little closer than their pictures
        m_vecListButton.push_back(row);
        m_mapRowId[row] = f->m_unGeneralId;
        m_vecRowId.push_back(f->m_unGeneralId);
    }
}

void CCChipBagMenu::OnShow() {
    if (m_pReturn) m_pReturn->OnShow();
    CCBagTabs::Show(m_pTable, kMenuId);
    // The rows are rebuilt on every show because counts and flags may have changed since, for
    // example through an answer received by the synthesis menu.
    DelList();
    CreateList();
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    for (CCListButton* base : m_vecListButton) {
        // The cast holds because CreateList puts nothing but CCPaperStageButton rows into this
        // vector.
        auto* row = static_cast<CCPaperStageButton*>(base);
        const SGeneralFragmentInfo* f = nullptr;
        auto it = m_mapRowId.find(row);
        if (it != m_mapRowId.end())
            for (const SGeneralFragmentInfo* each : user.m_vecFragment)
                if (each && each->m_unGeneralId == it->second) f = each;
        // The row is shown before its children are set, so the choice between the count and the
        // synthesis word below is made last and stands.
        row->OnShow();
        if (!f) continue;
        // The count and the synthesis word share one place on the row, so exactly one of them is
        // shown.
        const bool synthesising = f->m_byFlag == kSynthesising;
        if (auto* count = dynamic_cast<CCLabelAtlasNDM*>(row->GetChild("StageCount"))) {
            if (synthesising)
                count->OnHide();
            else
                count->OnShow();
        }
        if (auto* mixing = dynamic_cast<CCMenuAnime*>(row->GetChild("SynthIng"))) {
            if (synthesising)
                mixing->OnShow();
            else
                mixing->OnHide();
        }
        // Having 7 of 10 grays the button, while 10 of 10 or more leaves it active.
        if (CCMenuOnSelectButton* synth = GetSynthButton(f->m_unGeneralId))
            synth->OnButtonGray(f->m_usCount < f->m_usMaxCount);
    }
    if (!m_pMenuManger) return;
    if (m_vecListButton.empty()) {
        if (m_pNoFragment) m_pNoFragment->OnMoveIn();
        // An empty bag never reaches InitMenuList; the popup's button is then the way on to the
        // general camp.
        return;
    }
    m_pMenuManger->InitMenuList(m_vecListButton, m_fListX + kListShift, false, 0);
}

void CCChipBagMenu::OnHide() {
    if (m_pTable) m_pTable->OnHide();
    if (m_pReturn) m_pReturn->OnHide();
    HideList();
}

void CCChipBagMenu::OnMoveIn() {
    // The choice is dropped on the way in and not on the way out, because the synthesis menu reads
    // GetChosen after this menu has been asked to change.
    m_unChosen = 0;
    OnShow();
}

void CCChipBagMenu::OnMoveOut() {
    // Only the list lets go of the rows here. The rows themselves stay hidden in memory until the
    // next OnShow or the destructor deletes them.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pNoFragment && m_pNoFragment->IsShown()) m_pNoFragment->OnMoveOut();
    OnHide();
}

void CCChipBagMenu::OnSelect(void* sender) {
    if (!sender) return;
    for (const auto& synth : m_mapSynth) {
        if (synth.second != sender) continue;
        // This has to be set before the change of menu, as the synthesis menu picks its fragment
        // from it in OnMoveIn.
        m_unChosen = synth.first;
        GotoMenu("CHIP_SYNTH");
        return;
    }
}

void CCChipBagMenu::GotoMenu(const char* id) {
    ChangeToMenu(id);
}

void CCChipBagMenu::OnEnded(void* sender, std::string targetId) {
    // The popup's button is tested first, then the tabs; whatever neither of them claims, such as
    // the back button, goes to the base menu.
    if (m_pNoFragment && m_pNoFragment->IsOkButton(sender)) {
        m_pNoFragment->OnMoveOut();
        GotoMenu("GENERAL_CAMP");
    } else if (!CCBagTabs::OnTab(this, m_pTable, sender)) {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCChipBagMenu::SendGetPvPInfo() {
    auto* p = new SocketPacket();
    p->SetCommand(kPvPInfoCommand);
    PutByte(*p, 1);
    SendPacket(p, true);
}

void CCChipBagMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kPvPInfoCommand) RecvGetPvPInfo(packet);
}

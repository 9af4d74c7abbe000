/*
 * Drives the practice screen from one stored bag id. Update() looks the general up, derives cost,
 * flags and texts, and writes them to the widgets; it runs on each show and after each successful
 * answer. The practice button sends the request, and RecvPracticeGeneral() stores the answered
 * level and totals, starts the flash and calls Update() again. When the flash ends, the rising
 * texts collected in m_vecRisingText are played, so that list must hold only what was gained since
 * move-in.
 */
#include "menu/generals/CCPracticeMenu.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CItemIcon.h"

namespace {

constexpr uint8_t kStatusOk = 1;
const char kPlaceholder[] = "%s";
const char kSheet[] = "MainPractice";
const char kMedicineItem[] = "5";
// Places: the background and the panel as fractions of the window, the rest of the panel.
constexpr float kBackY = 0.05f;
constexpr float kPanelY = -0.1f;
constexpr float kHeadX = -0.3f, kHeadY = 0.3f;
constexpr float kLevelY = 0.2f, kNextLevelX = 0.35f;
// The pictures shown only with a general.
const char* const kGeneralPictures[] = {"Medicine", "SkillWord"};

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

// An index outside the list reads as 0, so a cost list shorter than the level range makes the
// missing steps free of that cost.
int Element(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

}  // namespace

CCPracticeMenu* CCPracticeMenu::create(MenuManger* manager) {
    auto* menu = new CCPracticeMenu();
    menu->Init(manager);
    menu->InitWidgets();
    return menu;
}

CCPracticeMenu::~CCPracticeMenu() {
    delete m_pTable;
    delete m_pFlash;
    delete m_pReturn;
    delete m_pBack;
    delete m_pPanel;  // and its children
}

void CCPracticeMenu::InitWidgets() {
    using Kit = CCTrainingKit;
    m_pTable = Kit::CreateTable(this, m_pMenuManger);
    m_pFlash = Kit::CreateFlash(m_pMenuManger, kSheet, "MainPracticeSuccess.png");
    m_pReturn = Kit::CreateReturn(this);
    if (m_pReturn) AddChild("CCPracticeMenu_return", m_pReturn);
    if (CCGameLayer* layer = Kit::Layer(m_pMenuManger, EPRIORITY_UI_15)) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        m_pBack = CCMenuAnime::create(kSheet, "MainPracticePic.png", layer, false);
        m_pBack->SetPosition(win.width * 0.5f, win.height * (0.5f + kBackY));
        m_pBack->OnHide();
        AddChild("CCPracticeMenu_back", m_pBack);
    }
    m_pPanel = Kit::CreatePanel(m_pMenuManger, kSheet, "MainPracticePanel.png", 0, kPanelY);
    // Without a panel the widget pointers set below stay null, which is why the other methods test
    // them before use.
    if (!m_pPanel) return;
    AddChild("Panel", m_pPanel);
    CCMenuAnime* panel = m_pPanel;
    m_pPracticeButton =
        Kit::CreateButton(panel, this, "CCPracticeMenu_Button", kSheet, "MainPracticeButton.png", 0, -0.38f);
    m_pGold = Kit::CreateNumber(panel, m_pMenuManger, "Gold", Kit::MoneyFont(), 8, 0.25f, -0.2f);
    // Face, head, touch area and the Add picture share kHeadX and kHeadY, so they have to move
    // together.
    Kit::CreatePicture(panel, m_pMenuManger, "Face", kSheet, "MainPracticeFace.png", kHeadX, kHeadY);
    m_pHead = Kit::CreateHead(panel, this, "GeneralHead", kHeadX, kHeadY, 1);
    m_pGeneralButton =
        Kit::CreateArea(panel, this, "GeneralButton", engine::Size(101, 101), kHeadX, kHeadY, 2);
    Kit::CreatePicture(panel, m_pMenuManger, "Add", kSheet, "MainPracticeAdd.png", kHeadX, kHeadY, 2);
    Kit::CreatePicture(panel, m_pMenuManger, "Medicine", kSheet, "MainPracticeMedicine.png", -0.3f, -0.2f);
    m_pMedicine = Kit::CreateItemIcon(panel, m_pMenuManger, "ItemIcon", kMedicineItem, -0.1f, -0.2f);
    Kit::CreatePicture(panel, m_pMenuManger, "SkillWord", kSheet, "MainPracticeSkillWord.png", 0.05f, 0.38f);
    m_pSkillName = Kit::CreateText(panel, m_pMenuManger, "SkillName", 28, engine::Size(161, 28), 0.3f, 0.38f);
    // Max sits exactly where the next level's label goes; Update() shows at most one of the two.
    Kit::CreatePicture(panel, m_pMenuManger, "Max", kSheet, "MainPracticeBigest.png", kNextLevelX, kLevelY);
    Kit::CreatePicture(panel, m_pMenuManger, "Arrow", kSheet, "MainPracticeArrow.png", 0.175f, kLevelY);
    m_pSkillInfo = Kit::CreateText(panel, m_pMenuManger, "SkillInfo", 23, engine::Size(420, 92), 0.1f, 0.02f);
    for (int i = 0; i < 2; ++i)
        m_pLevel[i] = Kit::CreateText(panel, m_pMenuManger, "LevelNum" + Itos(i), 23, engine::Size(161, 23),
                                      i == 0 ? 0.0f : kNextLevelX, kLevelY);
}

// Null without a panel, and also when the child under this key is not a CCMenuAnime.
CCMenuAnime* CCPracticeMenu::GetPicture(const std::string& key) const {
    return m_pPanel ? dynamic_cast<CCMenuAnime*>(m_pPanel->GetChild(key)) : nullptr;
}

// The current level is the index of the next step: at level 4 the entry at index 4, the fifth, is
// the price of reaching level 5.
CCPracticeMenu::SCost CCPracticeMenu::StepCost(const SUserGeneralInfo& general) {
    SCost cost;
    cost.medicine = Element(general.m_vecSkillUpItem, general.m_nSkillLevel);
    cost.money = Element(general.m_vecSkillUpRateMoney, general.m_nSkillLevel);
    return cost;
}

bool CCPracticeMenu::IsAtMax(const SUserGeneralInfo& general) {
    return general.m_nSkillLevel >= kMaxSkillLevel;
}

// The maximum has to be tested apart from the cost, since a level past the end of the cost list
// needs 0 medicine and would pass with any amount. Owning exactly the needed medicine is enough.
bool CCPracticeMenu::CanPractise(const SUserGeneralInfo& general, double medicine) {
    return !IsAtMax(general) && medicine >= static_cast<double>(StepCost(general).medicine);
}

// Subtracts two truncated values instead of truncating the step, so the gain is the difference
// between whole numbers. With base "100" and step "2.5", level 3 gives 107 - 105 = 2 and level 4
// gives 110 - 107 = 3.
std::string CCPracticeMenu::GainsText(const std::string& explainTemplate, const std::string& bases,
                                      const std::string& steps, int level) {
    const std::vector<std::string> base = SplitString(bases, '|', false);
    const std::vector<std::string> up = SplitString(steps, '|', false);
    std::string out;
    size_t k = 0;
    for (size_t at = explainTemplate.find(kPlaceholder); at != std::string::npos;
         at = explainTemplate.find(kPlaceholder, at + 2), ++k) {
        // A placeholder without both a base and a step is logged and skipped; the loop header
        // still advances k, so later placeholders keep their own values.
        if (k >= base.size() || k >= up.size()) {
            engine::log("---CCPracticeMenu::GainsText: no value %d for the text", static_cast<int>(k));
            continue;
        }
        // The base is read as an integer, so "12.9" counts as 12, while the step keeps its
        // fraction.
        const float b = static_cast<float>(std::atoi(base[k].c_str()));
        const float u = static_cast<float>(std::atof(up[k].c_str()));
        const auto value = [b, u](int n) { return static_cast<int>(b + static_cast<float>(n) * u); };
        const int gain = value(level) - value(level - 1);
        // A step too small to change the whole number adds no text: base 10 with step 0.4 at level
        // 1 gives 10 - 10 = 0.
        if (gain > 0) out += Itos(gain);
    }
    return out;
}

// Changes only the stored id; the widgets follow at the next Update().
void CCPracticeMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    m_nBagId = general ? general->m_nBagId : 0;
}

SUserGeneralInfo* CCPracticeMenu::GetSelectedGeneralInfo() const {
    return CCTeamRules::FindGeneral(m_nBagId);
}

// Works in two stages: the state members are always recomputed, while most widgets are filled only
// when the screen is shown. Everything is reset first, so that the early return without a general
// leaves no values of the previous one.
void CCPracticeMenu::Update() {
    using Kit = CCTrainingKit;
    const SUserGeneralInfo* general = GetSelectedGeneralInfo();
    m_cost = SCost();
    m_bCanPractise = false;
    m_bMaxShown = false;
    m_bMedicineShort = false;
    m_strSkillInfo.clear();
    m_strLevel[0].clear();
    m_strLevel[1].clear();
    if (m_pHead) m_pHead->SetHeadInfo(const_cast<SUserGeneralInfo*>(general));
    // Gray is the starting state, which the return without a general leaves in place; the button
    // is set again below once the step has been judged.
    if (m_pPracticeButton) m_pPracticeButton->OnButtonGray(true);
    // With no general the detail widgets are hidden and Add blinks, though only while the screen
    // is shown, so a hidden screen does not start it.
    if (!general) {
        for (const char* key : kGeneralPictures) Kit::Show(GetPicture(key), false);
        Kit::Blink(GetPicture("Max"), false);
        Kit::Blink(GetPicture("Arrow"), false);
        Kit::Blink(GetPicture("Add"), m_bShown);
        if (m_pGold) m_pGold->SetValue(0);
        for (CCFontShadowEx* text : {m_pSkillName, m_pSkillInfo, m_pLevel[0], m_pLevel[1]})
            Kit::Show(text, false);
        Kit::Show(m_pGold, false);
        Kit::Show(m_pHead, false);
        if (m_pMedicine) m_pMedicine->SetNumVisible(false);
        return;
    }
    const int level = general->m_nSkillLevel;
    m_cost = StepCost(*general);
    m_bCanPractise = CanPractise(*general, User().m_dPractice);
    m_bMedicineShort = User().m_dPractice < static_cast<double>(m_cost.medicine);
    m_strLevel[0] = Itos(level);
    // At the maximum there is no next step: the general's own skill text is used, the next level
    // stays empty and no rising text is added.
    if (IsAtMax(*general)) {
        m_bMaxShown = true;
        m_strSkillInfo = general->m_strSkillText;
    } else {
        GameInfo::GetGenralSkillExplainPractice(m_strSkillInfo, general->m_strSkillId.c_str(), level);
        m_strLevel[1] = Itos(level + 1);
        // The gain is that of the level already reached, not of the next one. After an answer that
        // raised 4 to 5, level is 5 here and the text tells value(5) - value(4). Without a table
        // row it stays empty.
        std::string gains;
        if (const CGeneralSkillExplain* row = FindRow<CGeneralSkillExplain>(
                CGameTable::s_gameTable.m_GeneralSkillExplain, general->m_strSkillId))
            gains = GainsText(Lang(row->m_strExplain), row->m_strBase, row->m_strUp, level);
        m_vecRisingText.insert(m_vecRisingText.end(),
                               {"B", Lang("CardUpTipWord_01") + "1", "B", Lang("CardUpTipWord_06") + gains});
    }
    if (m_pPracticeButton) m_pPracticeButton->OnButtonGray(!m_bCanPractise);
    // A hidden screen stops here with its state up to date; OnShow() calls Update() again to fill
    // the widgets.
    if (!m_bShown) return;
    for (const char* key : kGeneralPictures) Kit::Show(GetPicture(key), true);
    Kit::Blink(GetPicture("Add"), false);
    Kit::Blink(GetPicture("Max"), m_bMaxShown);
    Kit::Blink(GetPicture("Arrow"), !m_bMaxShown);
    Kit::Show(m_pHead, true);
    if (m_pSkillName)
        m_pSkillName->SetString(general->m_strSkillId.empty() ? "" : Lang(general->m_strSkillId));
    if (m_pSkillInfo) m_pSkillInfo->SetString(m_strSkillInfo);
    for (int i = 0; i < 2; ++i)
        if (m_pLevel[i]) m_pLevel[i]->SetString(m_strLevel[i]);
    for (CCFontShadowEx* text : {m_pSkillName, m_pSkillInfo, m_pLevel[0]}) Kit::Show(text, true);
    Kit::Show(m_pLevel[1], !m_bMaxShown);
    if (m_pGold) {
        m_pGold->SetValue(m_cost.money);
        m_pGold->OnShow();
    }
    if (m_pMedicine) {
        m_pMedicine->SetCount(static_cast<int>(User().m_dPractice), m_cost.medicine);
        m_pMedicine->SetNumVisible(true);
    }
}

void CCPracticeMenu::FixedUpdate() {
    if (m_pGold) m_pGold->FixedUpdate(0);
    m_warnings.FixedUpdate();
}

void CCPracticeMenu::OnShow() {
    // Must be set before Update() runs below, which otherwise returns before filling the labels
    // and pictures.
    m_bShown = true;
    // Only widgets that do not depend on a general are switched on here; the head, texts, gold and
    // remaining pictures are left to Update().
    for (CCMenuAnime* w : {m_pBack, m_pPanel, GetPicture("Face")}) CCTrainingKit::Show(w, true);
    CCTrainingKit::Show(m_pReturn, true);
    CCTrainingKit::Show(m_pMedicine, true);
    CCTrainingKit::Show(m_pGeneralButton, true);
    CCTrainingKit::Show(m_pPracticeButton, true);
    CCTrainingKit::ShowTable(m_pTable, kTab);
    Update();
}

void CCPracticeMenu::OnHide() {
    m_bShown = false;
    if (m_pTable) m_pTable->OnHide();
    for (const char* key : {"Add", "Max", "Arrow"}) CCTrainingKit::Blink(GetPicture(key), false);
    for (CCMenuAnime* w : {m_pBack, m_pPanel}) CCTrainingKit::Show(w, false);
    CCTrainingKit::Show(m_pReturn, false);
    if (m_pHead) m_pHead->OnEmpty();  // a bag refresh may delete its general before the next show
}

void CCPracticeMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
    // Has to follow OnShow(), whose Update() appends texts for the level the general already has.
    // Left in the list, they would be played after the first success as if just gained.
    m_vecRisingText.clear();
}

void CCPracticeMenu::OnMoveOut() {
    m_warnings.Close();
    OnHide();
}

void CCPracticeMenu::OnSelect(void*) {
    GameInfo::s_gameInfo.m_audio.PlaySound("but002");
    ChangeToMenu(kBagMenuId);
}

// Judges the step afresh instead of reading m_bCanPractise, which is only as recent as the last
// Update().
void CCPracticeMenu::OnPracticeButton() {
    const SUserGeneralInfo* general = GetSelectedGeneralInfo();
    if (general && CanPractise(*general, User().m_dPractice)) SendPracticeGeneral();
}

// Checks only that the general is still in the bag; the level and medicine test is made in
// OnPracticeButton(), so a direct call sends without it.
void CCPracticeMenu::SendPracticeGeneral() {
    if (!GetSelectedGeneralInfo()) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommand);
    *packet << static_cast<uint32_t>(m_nBagId);
    SendWithRefresh(packet, kTimeOutMask, kReturnMenu);
}

void CCPracticeMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kCommand) RecvPracticeGeneral(packet);
}

void CCPracticeMenu::RecvPracticeGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCPracticeMenu::RecvPracticeGeneral");
    const uint8_t status = in.Status();
    uint32_t bagId = 0, money = 0, medicine = 0;
    uint8_t skillLevel = 0;
    // The body is read only after an OK status, in this fixed order: 32-bit bag id, 8-bit level,
    // then 32-bit money and medicine.
    if (in && status == kStatusOk) in >> bagId >> skillLevel >> money >> medicine;
    // The reader is tested again because the body may fail after an OK status; the fields could
    // then still be 0 and would wipe the level and both totals.
    if (!in || status != kStatusOk) {
        // An unreadable answer is reported as status 0. The last row repeats the very status being
        // shown, so a status without a row of its own still has the network text to match.
        m_warnings.ShowStatus(in ? status : 0,
                              {{2, "MainPanelNeedRebirth", "SpecializationWarning_0100"},
                               {3, "MainPanelPracticeNotEnoughMedicine", "SpecializationWarning_0078"},
                               {4, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
                               CCMenuWarnings::kLocked,
                               {in ? status : 0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"}});
        return;
    }
    // Uses the answered bag id, not m_nBagId, because another general may have been chosen since
    // the request was sent.
    if (SUserGeneralInfo* general = CCTeamRules::FindGeneral(bagId)) {
        general->m_nSkillLevel = skillLevel;
        GameInfo::GeneralSkill(general);  // the skill text and value follow the new level
    } else {
        engine::log("---CCPracticeMenu::RecvPracticeGeneral: bag id %u is not in the bag", bagId);
    }
    // The totals belong to the user, so they are stored even when the general has left the bag.
    User().m_dMoney = money;
    User().m_dPractice = medicine;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    ShowFlash();
    // Runs after the new level is stored, so cost, button and rising text are worked out from the
    // level just reached.
    Update();
}

// The callback holds this and reads m_vecRisingText when it runs, not when the flash starts, so
// texts appended in between are included.
void CCPracticeMenu::ShowFlash() {
    CCTrainingKit::RunFlash(m_pFlash, true, [this] { callFunc_AnimeOver(); });
}

void CCPracticeMenu::callFunc_AnimeOver() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText,
                                  engine::Point(win.width * 0.5f, win.height * 0.5f));
}

void CCPracticeMenu::OnEnded(void* sender, std::string targetId) {
    // The warning box gets the first look at a touch; once it has handled one, nothing below may
    // act on the same sender.
    if (m_warnings.OnEnded(sender)) {
        // The status box's OK builds the screen again.
        OnMoveOut();
        MoveIn();
        return;
    }
    if (CCTrainingKit::OnTab(this, m_pTable, sender)) return;
    if (sender && sender == m_pPracticeButton) {
        OnPracticeButton();
        return;
    }
    if (sender && sender == m_pGeneralButton) {
        OnSelect(sender);
        return;
    }
    if (sender && sender == m_pHead) return;  // its OnSelect opened the bag
    CCGameMenu::OnEnded(sender, targetId);
}

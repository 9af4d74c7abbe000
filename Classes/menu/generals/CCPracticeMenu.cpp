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
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

constexpr uint8_t kStatusOk = 1;
const char kPlaceholder[] = "%s";

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

int Element(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

}  // namespace

CCPracticeMenu* CCPracticeMenu::create(MenuManger* manager) {
    auto* menu = new CCPracticeMenu();
    menu->InitEmpty(manager);
    menu->InitWidgets();
    return menu;
}

CCPracticeMenu::~CCPracticeMenu() {
    delete m_pTable;
    delete m_pFlash;
    for (CCMenuClickButton* button : {m_pReturn, m_pPracticeButton, m_pGeneralButton}) delete button;
}

void CCPracticeMenu::InitWidgets() {
    m_pTable = CCTrainingKit::CreateTable(this, m_pMenuManger);
    m_pFlash = CCTrainingKit::CreateFlash(m_pMenuManger, "MainPractice", "MainPracticeSuccess.png");
    m_pReturn = CCTrainingKit::CreateReturn(this);
    m_pPracticeButton = CCTrainingKit::CreateButton(this, "MainPractice", "MainPracticeButton.png", 0, -0.8f);
    m_pGeneralButton =
        CCTrainingKit::CreateButton(this, "MainPractice", "MainPracticeFace.png", -0.25f, 0.3f);
    const std::pair<const char*, CCMenuClickButton*> keyed[] = {{"CCPracticeMenu_return", m_pReturn},
                                                                {"CCPracticeMenu_Button", m_pPracticeButton},
                                                                {"GeneralButton", m_pGeneralButton}};
    for (const auto& k : keyed)
        if (k.second) AddChild(k.first, k.second);
}

CCPracticeMenu::SCost CCPracticeMenu::StepCost(const SUserGeneralInfo& general) {
    SCost cost;
    cost.medicine = Element(general.m_vecSkillUpItem, general.m_nSkillLevel);
    cost.money = Element(general.m_vecSkillUpRateMoney, general.m_nSkillLevel);
    return cost;
}

bool CCPracticeMenu::IsAtMax(const SUserGeneralInfo& general) {
    return general.m_nSkillLevel >= kMaxSkillLevel;
}

bool CCPracticeMenu::CanPractise(const SUserGeneralInfo& general, double medicine) {
    return !IsAtMax(general) && medicine >= static_cast<double>(StepCost(general).medicine);
}

std::string CCPracticeMenu::GainsText(const std::string& explainTemplate, const std::string& bases,
                                      const std::string& steps, int level) {
    const std::vector<std::string> base = SplitString(bases, '|', false);
    const std::vector<std::string> up = SplitString(steps, '|', false);
    std::string out;
    size_t k = 0;
    for (size_t at = explainTemplate.find(kPlaceholder); at != std::string::npos;
         at = explainTemplate.find(kPlaceholder, at + 2), ++k) {
        if (k >= base.size() || k >= up.size()) {
            engine::log("---CCPracticeMenu::GainsText: no value %d for the text", static_cast<int>(k));
            continue;
        }
        const float b = static_cast<float>(std::atoi(base[k].c_str()));
        const float u = static_cast<float>(std::atof(up[k].c_str()));
        const auto value = [b, u](int n) { return static_cast<int>(b + static_cast<float>(n) * u); };
        const int gain = value(level) - value(level - 1);
        if (gain > 0) out += Itos(gain);
    }
    return out;
}

void CCPracticeMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    m_nBagId = general ? general->m_nBagId : 0;
}

SUserGeneralInfo* CCPracticeMenu::GetSelectedGeneralInfo() const {
    return CCTeamRules::FindGeneral(m_nBagId);
}

void CCPracticeMenu::Update() {
    const SUserGeneralInfo* general = GetSelectedGeneralInfo();
    m_cost = SCost();
    m_bCanPractise = false;
    m_bMaxShown = false;
    m_bMedicineShort = false;
    m_strSkillInfo.clear();
    m_strLevel[0].clear();
    m_strLevel[1].clear();
    if (m_pPracticeButton) m_pPracticeButton->OnButtonGray(true);
    if (!general) return;
    const int level = general->m_nSkillLevel;
    m_cost = StepCost(*general);
    m_bCanPractise = CanPractise(*general, User().m_dPractice);
    m_bMedicineShort = User().m_dPractice < static_cast<double>(m_cost.medicine);
    m_strLevel[0] = Itos(level);
    if (IsAtMax(*general)) {
        m_bMaxShown = true;
        m_strSkillInfo = general->m_strSkillText;
        return;
    }
    GameInfo::GetGenralSkillExplainPractice(m_strSkillInfo, general->m_strSkillId.c_str(), level);
    m_strLevel[1] = Itos(level + 1);
    if (m_pPracticeButton) m_pPracticeButton->OnButtonGray(!m_bCanPractise);
    std::string gains;
    if (const CGeneralSkillExplain* row = FindRow<CGeneralSkillExplain>(
            CGameTable::s_gameTable.m_GeneralSkillExplain, general->m_strSkillId))
        gains = GainsText(Lang(row->m_strExplain), row->m_strBase, row->m_strUp, level);
    m_vecRisingText.insert(m_vecRisingText.end(),
                           {"B", Lang("CardUpTipWord_01") + "1", "B", Lang("CardUpTipWord_06") + gains});
}

void CCPracticeMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCPracticeMenu::OnMoveIn() {
    CCEmptyMenu::OnMoveIn();
    Update();
    m_vecRisingText.clear();
    for (CCMenuClickButton* button : {m_pReturn, m_pPracticeButton, m_pGeneralButton})
        if (button) button->OnShow();
    CCTrainingKit::ShowTable(m_pTable, kTab);
}

void CCPracticeMenu::OnMoveOut() {
    m_warnings.Close();
    if (m_pTable) m_pTable->OnHide();
    for (CCMenuClickButton* button : {m_pReturn, m_pPracticeButton, m_pGeneralButton})
        if (button) button->OnHide();
    CCEmptyMenu::OnMoveOut();
}

void CCPracticeMenu::OnSelect(void*) {
    GameInfo::s_gameInfo.m_audio.PlaySound("but002");
    ChangeToMenu(kBagMenuId);
}

void CCPracticeMenu::OnPracticeButton() {
    const SUserGeneralInfo* general = GetSelectedGeneralInfo();
    if (general && CanPractise(*general, User().m_dPractice)) SendPracticeGeneral();
}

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
    if (in && status == kStatusOk) in >> bagId >> skillLevel >> money >> medicine;
    if (!in || status != kStatusOk) {
        m_warnings.ShowStatus(in ? status : 0,
                              {{2, "MainPanelNeedRebirth", "SpecializationWarning_0100"},
                               {3, "MainPanelPracticeNotEnoughMedicine", "SpecializationWarning_0078"},
                               {4, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
                               CCMenuWarnings::kLocked,
                               {in ? status : 0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"}});
        return;
    }
    if (SUserGeneralInfo* general = CCTeamRules::FindGeneral(bagId)) {
        general->m_nSkillLevel = skillLevel;
        GameInfo::GeneralSkill(general);  // the skill text and value follow the new level
    } else {
        engine::log("---CCPracticeMenu::RecvPracticeGeneral: bag id %u is not in the bag", bagId);
    }
    User().m_dMoney = money;
    User().m_dPractice = medicine;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    ShowFlash();
    Update();
}

void CCPracticeMenu::ShowFlash() {
    CCTrainingKit::RunFlash(m_pFlash, true, [this] { callFunc_AnimeOver(); });
}

void CCPracticeMenu::callFunc_AnimeOver() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText,
                                  engine::Point(win.width * 0.5f, win.height * 0.5f));
}

void CCPracticeMenu::OnEnded(void* sender, std::string targetId) {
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
    CCGameMenu::OnEnded(sender, targetId);
}

#include "menu/generals/CCGeneralRebirthMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/LanguageFormat.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCWarnInfoPopup.h"
#include "menu/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoMaterial = 2;
constexpr uint8_t kStatusNoMoney = 4;
constexpr uint8_t kStatusLevel = 5;
const SStatusWarning kLevelWarning = {kStatusLevel, "MainPanelNeedStrengthen", "SpecializationWarning_0099"};

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

bool IsPartner(const SGameUserInfo& user, const SUserGeneralInfo& g) {
    const auto& partners = user.m_teamInfo.m_vecPartner;
    return g.m_byPartner != 0 || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end();
}

// A bag general record: general id, bag id, level, skill level, HP plus, attack plus, lock, exp, soldier
// level.
bool BagGeneralFits(AnswerReader& in) {
    uint32_t id = 0, bagId = 0, exp = 0;
    uint8_t level = 0, skill = 0, lock = 0, soldier = 0;
    uint16_t hp = 0, attack = 0;
    in >> id >> bagId >> level >> skill >> hp >> attack >> lock >> exp >> soldier;
    return in.Ok();
}

// A team record as the player record reads it: u8 current, u32 n, per team u32 count and its bag ids.
bool TeamRecordFits(AnswerReader& in) {
    uint8_t current = 0;
    in >> current;
    const uint32_t teams = in.Count(4);
    for (uint32_t t = 0; in && t < teams; ++t) {
        const uint32_t n = in.Count(4);
        for (uint32_t i = 0; in && i < n; ++i) {
            uint32_t id = 0;
            in >> id;
        }
    }
    return in.Ok();
}

}  // namespace

CCGeneralRebirthMenu* CCGeneralRebirthMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralRebirthMenu();
    menu->InitEmpty(manager);
    menu->InitWidgets();
    return menu;
}

CCGeneralRebirthMenu::~CCGeneralRebirthMenu() {
    delete m_pTable;
    delete m_pFlash;
    for (CCMenuClickButton* button : {m_pReturn, m_pRebirthButton, m_pChooseButton}) delete button;
}

void CCGeneralRebirthMenu::InitWidgets() {
    m_pTable = CCTrainingKit::CreateTable(this, m_pMenuManger);
    m_pFlash = CCTrainingKit::CreateFlash(m_pMenuManger, "MainRebirth", "RebirthButtonSuccess.png");
    m_pReturn = CCTrainingKit::CreateReturn(this);
    m_pRebirthButton = CCTrainingKit::CreateButton(this, "MainRebirth", "RebirthButton.png", 0, -0.8f);
    m_pChooseButton = CCTrainingKit::CreateButton(this, "MainRebirth", "RebirthPanelChoose.png", -0.25f, 0.3f,
                                                  kChooseMenuId);
    const std::pair<const char*, CCMenuClickButton*> keyed[] = {
        {"GeneralRebirth_return", m_pReturn},
        {"GeneralRebirth_StartCmd", m_pRebirthButton},
        {"GeneralRebirth_ChooseButton", m_pChooseButton}};
    for (const auto& k : keyed)
        if (k.second) AddChild(k.first, k.second);
}

bool CCGeneralRebirthMenu::GeneralAtTeam(int bagId, std::map<int, SUserGeneralInfo*>& map) {
    bool found = false;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second && it->second->m_nBagId == bagId) {
            it = map.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

std::vector<unsigned> CCGeneralRebirthMenu::ChooseMaterials(const SGameUserInfo& user,
                                                            const SUserGeneralInfo& general,
                                                            std::vector<SPlace>* places) {
    std::vector<unsigned> chosen;
    if (places) places->clear();
    if (!general.m_pEvolve) return chosen;
    bool shortKind = false;
    for (const SEvolveMaterial& kind : general.m_pEvolve->m_vecMaterial) {
        SPlace place;
        place.generalId = kind.m_pGeneral ? kind.m_pGeneral->m_strGeneralId : "";
        place.needed = kind.m_nCount;
        std::map<int, SUserGeneralInfo*> teams = user.GetUseGenerals();
        for (const SUserBagGeneralInfo* e : user.m_vecBag) {
            if (place.found >= place.needed) break;
            const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
            if (!g || g->m_strGeneralId != place.generalId || g->m_nBagId == general.m_nBagId) continue;
            if (g->m_bLock || IsPartner(user, *g) || GeneralAtTeam(g->m_nBagId, teams)) continue;
            const unsigned id = static_cast<unsigned>(g->m_nBagId);
            if (std::find(chosen.begin(), chosen.end(), id) != chosen.end())
                continue;  // taken by a kind before
            chosen.push_back(id);
            ++place.found;
        }
        if (place.found < place.needed) shortKind = true;
        if (places) places->push_back(place);
    }
    if (shortKind) chosen.clear();  // never a partial list
    return chosen;
}

CCGeneralRebirthMenu::SValues CCGeneralRebirthMenu::ValuesOf(const SUserGeneralInfo& general) {
    SValues v;
    v.skillCap = general.m_nSkillMaxLevel;
    v.hp = static_cast<int>(general.m_fLevelHp);
    v.attack = general.GetAttack();
    v.defence = general.m_nDefence;
    return v;
}

void CCGeneralRebirthMenu::setEvoGeneralInfo(SUserGeneralInfo* general) {
    m_nBagId = general ? general->m_nBagId : 0;
    if (!general) m_bResultShown = false;
}

SUserGeneralInfo* CCGeneralRebirthMenu::GetGeneral() const {
    return CCTeamRules::FindGeneral(m_nBagId);
}

void CCGeneralRebirthMenu::ClearPreview() {
    m_vecMaterial.clear();
    m_vecPlace.clear();
    m_left = SValues();
    if (!m_bResultShown) {
        m_right = SValues();
        m_pRightGeneral.reset();
    }
    m_bCanRebirth = false;
    m_bMoneyShort = false;
    m_bSoulShort = false;
}

void CCGeneralRebirthMenu::resetEvoGeneral() {
    ClearPreview();
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(true);
    const SUserGeneralInfo* general = GetGeneral();
    if (!general) return;
    const SGeneralEvolveInfo* recipe = general->m_pEvolve;
    if (!recipe || !recipe->m_pTarget) {
        engine::log("---CCGeneralRebirthMenu::resetEvoGeneral: general %s has no rebirth recipe",
                    general->m_strGeneralId.c_str());
        return;
    }
    m_bResultShown = false;
    m_pRightGeneral = std::make_unique<SUserGeneralInfo>();
    m_pRightGeneral->m_strGeneralId = recipe->m_pTarget->m_strGeneralId;
    m_pRightGeneral->m_nLevel = general->m_nLevel;
    GameInfo::CreateGeneralInfo(m_pRightGeneral.get(), false);
    m_left = ValuesOf(*general);
    m_right = ValuesOf(*m_pRightGeneral);
    m_vecMaterial = ChooseMaterials(User(), *general, &m_vecPlace);
    const bool covered = !m_vecMaterial.empty() || m_vecPlace.empty();
    m_bMoneyShort = User().m_dMoney < static_cast<double>(recipe->m_nMoney);
    m_bSoulShort = static_cast<int>(User().m_dRebirth) < recipe->m_nSoul;
    m_bCanRebirth = covered && !m_vecPlace.empty() && !m_bMoneyShort && !m_bSoulShort;
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(!m_bCanRebirth);
}

void CCGeneralRebirthMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCGeneralRebirthMenu::OnMoveIn() {
    CCEmptyMenu::OnMoveIn();
    resetEvoGeneral();
    m_vecRisingText.clear();
    for (CCMenuClickButton* button : {m_pReturn, m_pRebirthButton, m_pChooseButton})
        if (button) button->OnShow();
    CCTrainingKit::ShowTable(m_pTable, kTab);
}

void CCGeneralRebirthMenu::OnMoveOut() {
    m_warnings.Close();
    if (m_pTable) m_pTable->OnHide();
    for (CCMenuClickButton* button : {m_pReturn, m_pRebirthButton, m_pChooseButton})
        if (button) button->OnHide();
    if (!m_bResultShown) m_pRightGeneral.reset();
    CCEmptyMenu::OnMoveOut();
}

void CCGeneralRebirthMenu::OnRebirthButton() {
    if (m_bCanRebirth) SendRebirthGeneral();
}

void CCGeneralRebirthMenu::SendRebirthGeneral() {
    const SUserGeneralInfo* general = GetGeneral();
    if (!general || !general->m_pEvolve) return;
    const SGeneralEvolveInfo& recipe = *general->m_pEvolve;
    m_strLevelText = LanguageFormat::FormatKey(
        kLevelWarning.text, {Itos(general->m_nGrade), Itos(general->m_nGrade + 1), Itos(recipe.m_nLevel)});
    if (general->m_nLevel < recipe.m_nLevel) {
        CCWarnInfoPopup* box = m_warnings.Show(kLevelWarning);
        if (box && box->GetMessageLabel()) box->GetMessageLabel()->SetString(m_strLevelText);
        return;
    }
    if (m_vecMaterial.empty()) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommand);
    *packet << static_cast<uint32_t>(m_nBagId) << static_cast<uint32_t>(m_vecMaterial.size());
    for (unsigned id : m_vecMaterial) *packet << static_cast<uint32_t>(id);
    SendWithRefresh(packet, kTimeOutMask, kReturnMenu);
}

void CCGeneralRebirthMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kCommand) RecvRebirthGeneral(packet);
}

void CCGeneralRebirthMenu::RecvRebirthGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCGeneralRebirthMenu::RecvRebirthGeneral");
    const uint8_t status = in.Status();
    if (in && status != kStatusOk) {
        CCWarnInfoPopup* box = m_warnings.ShowStatus(
            status, {{kStatusNoMaterial, "MainPanelTitleNotEnoughMaterial", "SpecializationWarning_0046"},
                     {kStatusNoMoney, "MainPanelTitleNotEnoughMoney", "SpecializationWarning_0045"},
                     kLevelWarning,
                     CCMenuWarnings::kLocked,
                     {status, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"}});
        if (status == kStatusLevel && box && box->GetMessageLabel())
            box->GetMessageLabel()->SetString(m_strLevelText);
        return;
    }
    // The whole answer is checked before anything is applied.
    uint32_t money = 0, soul = 0;
    in >> money >> soul;
    const uint32_t generalAt = packet->rpos();
    BagGeneralFits(in);
    std::vector<unsigned> removed(in.Count(4));
    for (unsigned& id : removed) {
        uint32_t v = 0;
        in >> v;
        id = v;
    }
    uint8_t teamsChanged = 0;
    in >> teamsChanged;
    const uint32_t teamsAt = packet->rpos();
    if (in && teamsChanged != 0) TeamRecordFits(in);
    if (!in) {
        m_warnings.Show("MainPanelTitleNetworkWeak", "SpecializationWarning_0017");
        return;
    }

    const SUserGeneralInfo* old = GetGeneral();
    const SValues before = old ? ValuesOf(*old) : SValues();
    packet->rpos(generalAt);
    SUserBagGeneralInfo* reborn = GameInfo::RecvCreateBagGeneral(packet);
    CCTrainingKit::RemoveFromBag(m_pMenuManger, removed);
    const int newBagId = reborn && reborn->m_pGeneral ? reborn->m_pGeneral->m_nBagId : 0;
    if (CCTeamRules::FindGeneral(newBagId)) {
        engine::log("---CCGeneralRebirthMenu::RecvRebirthGeneral: bag id %d is in the bag already", newBagId);
        delete reborn;
        reborn = nullptr;
    }
    std::string rebornId;
    int rebornLevel = 1;
    if (reborn && reborn->m_pGeneral) {
        rebornId = reborn->m_pGeneral->m_strGeneralId;
        rebornLevel = reborn->m_pGeneral->m_nLevel;
    }
    GameInfo::s_gameInfo.AddGeneralToBag(reborn);
    if (teamsChanged != 0) {
        packet->rpos(teamsAt);
        User().UpdateGeneralTeamInfo(packet);
    }

    m_nBagId = 0;
    m_vecMaterial.clear();
    m_vecPlace.clear();
    m_bCanRebirth = false;
    m_pRightGeneral = std::make_unique<SUserGeneralInfo>();
    m_pRightGeneral->m_strGeneralId = rebornId;
    m_pRightGeneral->m_nLevel = rebornLevel;
    GameInfo::CreateGeneralInfo(m_pRightGeneral.get(), false);
    RebirthSuccessed(before, ValuesOf(*m_pRightGeneral));

    User().m_dMoney = money;
    User().m_dRebirth = soul;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCGeneralRebirthMenu::RebirthSuccessed(const SValues& before, const SValues& after) {
    ExpUpFlash();
    m_left = SValues();
    m_right = after;
    m_vecRisingText = {"C", Lang("CardUpTipWord_05") + Itos(after.skillCap - before.skillCap),
                       "A", Lang("CardUpTipWord_04") + Itos(after.hp - before.hp),
                       "A", Lang("CardUpTipWord_03") + Itos(after.defence - before.defence),
                       "A", Lang("CardUpTipWord_02") + Itos(after.attack - before.attack)};
    m_bResultShown = true;
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(true);
}

void CCGeneralRebirthMenu::ExpUpFlash() {
    CCTrainingKit::RunFlash(m_pFlash, true, [this] { callFunc_AnimeOver(); });
}

void CCGeneralRebirthMenu::callFunc_AnimeOver() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText,
                                  engine::Point(win.width * 0.5f, win.height * 0.5f));
}

void CCGeneralRebirthMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    if (CCTrainingKit::OnTab(this, m_pTable, sender)) return;
    if (sender && sender == m_pRebirthButton) {
        OnRebirthButton();
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

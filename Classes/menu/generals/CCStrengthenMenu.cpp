#include "menu/generals/CCStrengthenMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCEmptyChangeMenuButton.h"
#include "menu/CCStrengthenEmptyButton.h"
#include "menu/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoMoney = 2;
constexpr uint8_t kStatusCannot = 3;
constexpr int kGradeCount = 3;
const char kSheet[] = "FrameStrengthen";
// Places: the panel as a fraction of the window, the rest of the panel; the slots three a side, rows from
// the top.
constexpr float kPanelY = -0.05f;
constexpr float kHeadY = 0.338f;
constexpr float kSlotX[2] = {-0.39f, 0.381f};
constexpr float kSlotY[3] = {0.354f, 0.115f, -0.142f};

// "StarExp" of the star in the UpgradeLevel row of the level; 0 when either is missing.
int LevelExp(int level, int star) {
    const auto* row =
        FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel, std::to_string(level));
    if (!row || star < 1 || star > CUpgradeLevelTable::kStarCount) return 0;
    return row->m_nStarExp[star - 1];
}

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

void PlaySound(const char* name) {
    GameInfo::s_gameInfo.m_audio.PlaySound(name);
}

engine::Point WindowCentre() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return engine::Point(win.width * 0.5f, win.height * 0.5f);
}

SUserGeneralInfo* FindBagGeneral(const SGameUserInfo& user, int bagId) {
    if (bagId == 0) return nullptr;
    for (SUserBagGeneralInfo* e : user.m_vecBag)
        if (e && e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return e->m_pGeneral;
    return nullptr;
}

bool IsPartner(const SGameUserInfo& user, const SUserGeneralInfo& g) {
    const auto& partners = user.m_teamInfo.m_vecPartner;
    return g.m_byPartner != 0 || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end();
}

}  // namespace

CCStrengthenMenu* CCStrengthenMenu::create(MenuManger* manager) {
    auto* menu = new CCStrengthenMenu();
    menu->Init(manager);
    menu->InitWidgets();
    return menu;
}

CCStrengthenMenu::~CCStrengthenMenu() {
    delete m_pTable;
    delete m_pExpUp;
    delete m_pReturn;
    delete m_pPanel;  // and its children
}

void CCStrengthenMenu::InitWidgets() {
    using Kit = CCTrainingKit;
    m_pTable = Kit::CreateTable(this, m_pMenuManger);
    m_pExpUp = Kit::CreateFlash(m_pMenuManger, kSheet, kGradePictures[0]);
    if (m_pExpUp) AddChild("StrengthenMenu_ExpUp", m_pExpUp);
    m_pReturn = Kit::CreateReturn(this);
    if (m_pReturn) AddChild("StrengthenMenu_return", m_pReturn);
    m_pPanel = Kit::CreatePanel(m_pMenuManger, kSheet, "FrameStrengthenPanel.png", 0, kPanelY);
    if (!m_pPanel) return;
    AddChild("StrengthenMenu_Panel", m_pPanel);
    CCMenuAnime* panel = m_pPanel;
    m_pStrengthenButton = Kit::CreateButton(panel, this, "StrengthenMenu_StrengthenButton", kSheet,
                                            "FrameButtonStrengthen.png", 0.199f, -0.4f);
    m_pAutoButton = Kit::CreateButton(panel, this, "StrengthenAutoChoose_button", kSheet,
                                      "StrengthenAutoChoose.png", -0.199f, -0.4f);
    if (m_pAutoButton) m_pAutoButton->SetLocalZOrder(-1);
    m_pChooseButton =
        Kit::CreateArea(panel, this, "StrengthenMenu_ChooseButton", engine::Size(101, 101), 0, kHeadY, 3);
    CCGameLayer* layer = Kit::Layer(m_pMenuManger, EPRIORITY_UI_15);
    for (size_t i = 0; i < kMaxMaterials && layer; ++i) {
        CCStrengthenEmptyButton* slot = CCStrengthenEmptyButton::create(layer);
        if (slot) slot->OnInit(this, "");
        m_pSlot[i] = Kit::Put(panel, "StrengthenMenu_StrengthenGrid" + Itos(static_cast<int>(i)), slot,
                              kSlotX[i / 3], kSlotY[i % 3]);
    }
}

// Back and strengthen buttons always, the auto choice with a target, the choose button without one; the
// strengthen button is gray exactly when strengthening is not possible.
void CCStrengthenMenu::ShowButtons() {
    const bool target = GetTarget() != nullptr;
    if (m_pReturn) m_pReturn->OnShow();
    if (m_pStrengthenButton) {
        m_pStrengthenButton->OnShow();
        m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
    }
    if (m_pAutoButton) target ? m_pAutoButton->OnShow() : m_pAutoButton->OnHide();
    CCTrainingKit::Show(m_pChooseButton, !target);
}

void CCStrengthenMenu::ShowSlots() {
    const std::vector<const SUserGeneralInfo*> materials = MaterialGenerals();
    for (size_t i = 0; i < kMaxMaterials; ++i) {
        CCStrengthenEmptyButton* slot = m_pSlot[i];
        if (!slot) continue;
        slot->OnShow();
        if (i < materials.size())
            slot->SetGeneralInfo(const_cast<SUserGeneralInfo*>(materials[i]));
        else
            slot->OnEmpty();
    }
}

int CCStrengthenMenu::Cost(int expSum, int allPlus, float hpPlusSum, float attackPlusSum) {
    const float p = static_cast<float>(allPlus);
    const float pluses = static_cast<float>(static_cast<int>(hpPlusSum) + static_cast<int>(attackPlusSum));
    const float cost = ceilf(static_cast<float>(expSum) / 3.0f) + p * p * pluses * 100.0f;
    return static_cast<int>(cost);
}

CCStrengthenMenu::SPreview CCStrengthenMenu::ComputePreview(
    const SUserGeneralInfo& target, const std::vector<const SUserGeneralInfo*>& materials) {
    SPreview p;
    p.level = target.m_nLevel;
    p.expNeeded = target.m_nNextExp - target.m_nExp;
    float hp = 0, attack = 0;
    for (const SUserGeneralInfo* m : materials) {
        p.expSum = static_cast<int>(static_cast<float>(p.expSum) + m->m_fFeedExp);
        if (m->m_fHpPlus > 0) hp += m->m_fHpPlus;
        if (m->m_fAttackPlus > 0) attack += m->m_fAttackPlus;
    }
    p.cost = Cost(p.expSum, target.GetAllPlus(), hp, attack);
    p.remainder = target.m_nExp + p.expSum;
    if (target.m_nNextExp > 0 && p.remainder >= target.m_nNextExp) {
        ++p.level;
        p.remainder -= target.m_nNextExp;
        for (int level = target.m_nLevel + 1; level <= target.m_nMaxLevel - 1; ++level) {
            const int need = LevelExp(level, target.m_byStar);
            if (need > 0 && p.remainder >= need) {
                p.remainder -= need;
                ++p.level;
            }
        }
    }
    p.level = std::min(p.level, std::max(target.m_nMaxLevel, target.m_nLevel));
    return p;
}

bool CCStrengthenMenu::IsMaterialAllowed(const SGameUserInfo& user, const SUserGeneralInfo& target,
                                         const SUserGeneralInfo& general) {
    if (&general == &target || general.m_nBagId == target.m_nBagId) return false;
    if (general.m_bLock || IsPartner(user, general)) return false;
    return user.GetUseGenerals().count(general.m_nBagId) == 0;
}

std::vector<int> CCStrengthenMenu::GetAutoGeneral(const SGameUserInfo& user, const SUserGeneralInfo& target) {
    std::vector<const SUserGeneralInfo*> candidates;
    for (const SUserBagGeneralInfo* e : user.m_vecBag) {
        const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
        if (!g || !IsMaterialAllowed(user, target, *g)) continue;
        if ((g->m_nType == 1 && g->m_byStar <= kAutoStarLimit) || g->m_nType == 2) candidates.push_back(g);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const SUserGeneralInfo* a, const SUserGeneralInfo* b) { return a->m_fFeedExp > b->m_fFeedExp; });
    std::vector<int> out;
    const float toMax = static_cast<float>(target.GetToMaxExp());
    float sum = 0;
    for (const SUserGeneralInfo* g : candidates) {
        if (out.size() >= kMaxMaterials) break;
        out.push_back(g->m_nBagId);
        sum += g->m_fFeedExp;
        if (sum >= toMax) break;
    }
    return out;
}

SUserGeneralInfo* CCStrengthenMenu::GetTarget() const {
    return FindBagGeneral(User(), m_nTargetBagId);
}

void CCStrengthenMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    m_nTargetBagId = general ? general->m_nBagId : 0;
    m_vecMaterial.clear();
    m_preview = SPreview();
    if (general) m_preview = ComputePreview(*general, {});
}

void CCStrengthenMenu::SetMaterials(const std::vector<int>& bagIds) {
    m_vecMaterial.clear();
    const SUserGeneralInfo* target = GetTarget();
    if (!target) return;
    for (int id : bagIds) {
        if (m_vecMaterial.size() >= kMaxMaterials) {
            engine::log("---CCStrengthenMenu::SetMaterials: more than %d materials",
                        static_cast<int>(kMaxMaterials));
            break;
        }
        const SUserGeneralInfo* g = FindBagGeneral(User(), id);
        if (!g || !IsMaterialAllowed(User(), *target, *g) ||
            std::find(m_vecMaterial.begin(), m_vecMaterial.end(), id) != m_vecMaterial.end()) {
            engine::log("---CCStrengthenMenu::SetMaterials: bag id %d may not be fed", id);
            continue;
        }
        m_vecMaterial.push_back(id);
    }
}

std::vector<const SUserGeneralInfo*> CCStrengthenMenu::MaterialGenerals() const {
    std::vector<const SUserGeneralInfo*> out;
    for (int id : m_vecMaterial)
        if (const SUserGeneralInfo* g = FindBagGeneral(User(), id)) out.push_back(g);
    return out;
}

void CCStrengthenMenu::GetGeneralInfo(bool automatic) {
    const SUserGeneralInfo* target = GetTarget();
    if (!target) {
        m_vecMaterial.clear();
        m_preview = SPreview();
        return;
    }
    if (automatic) {
        SetMaterials(GetAutoGeneral(User(), *target));
        if (m_vecMaterial.empty()) m_warnings.Show("MainPanelAutoChoose", "SpecializationWarning_0086");
    } else {
        SetMaterials(
            std::vector<int>(m_vecMaterial));  // drops materials that left the bag or may no longer be fed
    }
    m_preview = ComputePreview(*target, MaterialGenerals());
    if (!m_pPreview) m_pPreview = std::make_unique<SUserGeneralInfo>();
    m_pPreview->m_strGeneralId = target->m_strGeneralId;
    m_pPreview->m_bLock = false;
    m_pPreview->m_nLevel = std::min(target->m_nMaxLevel, m_preview.level);
    GameInfo::CreateGeneralInfo(m_pPreview.get(), true);
    const bool playing = m_bBusy || m_ePhase != EPhase::kIdle || m_bFlashPending;
    if (!playing) UpdataInfoLR(*target, *m_pPreview);  // else a result's gains are still to rise
    if (!m_bBusy && m_ePhase == EPhase::kIdle) ShowSlots();
    if (m_pStrengthenButton) m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
}

void CCStrengthenMenu::UpdataInfoLR(const SUserGeneralInfo& now, const SUserGeneralInfo& after) {
    m_vecRisingText.clear();
    const int levels = after.m_nLevel - now.m_nLevel;
    if (levels <= 0 || static_cast<double>(after.m_nLevel) > User().m_dLevel) return;
    const int attack = static_cast<int>(after.m_fLevelAttack) - static_cast<int>(now.m_fLevelAttack);
    const int hp = static_cast<int>(after.m_fLevelHp) - static_cast<int>(now.m_fLevelHp);
    m_vecRisingText = {"B", Lang("CardUpTipWord_01") + Itos(levels),
                       "A", Lang("CardUpTipWord_02") + Itos(attack),
                       "A", Lang("CardUpTipWord_04") + Itos(hp),
                       "A", Lang("CardUpTipWord_03") + Itos(after.m_nDefence - now.m_nDefence)};
}

bool CCStrengthenMenu::IsCanStrengthen() const {
    const SUserGeneralInfo* target = GetTarget();
    if (!target || target->m_nLevel >= target->m_nMaxLevel) return false;
    return User().m_dMoney >= static_cast<double>(m_preview.cost) && !m_vecMaterial.empty();
}

void CCStrengthenMenu::OnStrengthenButton() {
    if (m_bBusy || m_ePhase != EPhase::kIdle || !IsCanStrengthen()) return;
    const SUserGeneralInfo* target = GetTarget();
    const int previewLevel = std::min(m_preview.level, target->m_nMaxLevel);
    if (static_cast<double>(previewLevel) > User().m_dLevel) {
        m_warnings.Show("MainPanelTitleWarning", "SpecializationWarning_0097", true);
        m_bLevelQuery = true;
        return;
    }
    SendStrengthenGeneral();
}

void CCStrengthenMenu::SendStrengthenGeneral() {
    if (!GetTarget() || m_vecMaterial.empty()) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommand);
    *packet << static_cast<uint32_t>(m_nTargetBagId);
    PutByte(*packet, static_cast<unsigned int>(m_vecMaterial.size()));
    for (int id : m_vecMaterial) *packet << static_cast<uint32_t>(id);
    SendWithRefresh(packet, kTimeOutMask, kReturnMenu);
}

void CCStrengthenMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kCommand) RecvStrengthenGeneral(packet);
}

void CCStrengthenMenu::RecvStrengthenGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCStrengthenMenu::RecvStrengthenGeneral");
    const uint8_t status = in.Status();
    if (!in) {
        m_warnings.ShowError();
        return;
    }
    if (status != kStatusOk) {
        m_warnings.ShowStatus(
            status, {{kStatusNoMoney, "MainPanelTitleMoneyUnenough", "SpecializationWarning_0020"},
                     {kStatusCannot, "MainPanelTitleCantFrameStrengthen", "SpecializationWarning_0124"}});
        return;
    }
    uint8_t level = 0, raised = 0, skillLevel = 0, grade = 0;
    uint32_t exp = 0, ignored = 0;
    uint16_t hp = 0, attack = 0;
    in >> level >> exp >> ignored >> hp >> attack >> raised;
    if (raised != 0) in >> skillLevel;
    in >> grade;
    SUserGeneralInfo* target = GetTarget();
    if (!in || !target) {
        if (in) engine::log("---CCStrengthenMenu::RecvStrengthenGeneral: the target left the bag");
        m_warnings.ShowError();
        return;
    }
    m_result = SResult();
    m_result.level = level;
    m_result.exp = static_cast<int>(exp);
    m_result.hpPlus = static_cast<float>(hp) / 10.0f;
    m_result.attackPlus = static_cast<float>(attack) / 10.0f;
    m_result.skillRaised = raised != 0;
    m_result.skillLevel = skillLevel;
    m_result.grade = grade < kGradeCount ? grade : -1;

    // The answer is the truth for the target; its level and exp arrive through the bar's roll, and the
    // money spent and the materials eaten come back with the refresh that follows the roll.
    target->m_fHpPlus = m_result.hpPlus;
    target->m_fAttackPlus = m_result.attackPlus;
    if (m_result.skillRaised) {
        target->m_nSkillLevel = m_result.skillLevel;
        GameInfo::GeneralSkill(target);
    }
    if (m_result.grade >= 0 && m_pExpUp)
        m_pExpUp->ChangeSpriteFrame("FrameStrengthen", kGradePictures[m_result.grade]);
    for (CCStrengthenEmptyButton* slot : m_pSlot)
        if (slot && !slot->IsEmpty()) slot->PlayAnime(true);
    m_bBusy = true;
    m_ePhase = EPhase::kAbsorbing;
    PlaySound("but010");
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCStrengthenMenu::OnStrengthenEnd() {
    if (m_ePhase == EPhase::kAbsorbing) {
        for (CCStrengthenEmptyButton* slot : m_pSlot)
            if (slot && !slot->IsEmpty() && slot->GetAnime() && !slot->GetAnime()->IsAnimeDone()) return;
        const engine::Point head = WindowCentre();
        for (CCStrengthenEmptyButton* slot : m_pSlot) {
            if (!slot || slot->IsEmpty()) continue;
            slot->PlayAnime(false);
            slot->CreateParticle(head);
            slot->OnEmpty();
        }
        const std::vector<unsigned> eaten(m_vecMaterial.begin(), m_vecMaterial.end());
        m_vecMaterial.clear();
        CCTrainingKit::RemoveFromBag(m_pMenuManger, eaten);
        m_ePhase = EPhase::kFlying;
        PlaySound("but011");
        return;
    }
    if (m_ePhase == EPhase::kFlying) {
        for (CCStrengthenEmptyButton* slot : m_pSlot)
            if (slot && slot->IsParticleRunning()) return;
        m_bBusy = false;
        const SUserGeneralInfo* target = GetTarget();
        const float next = static_cast<float>(target ? target->m_nNextExp : 0);
        m_nBarStep = std::max(1, static_cast<int>(next * kBarStep));
        m_ePhase = EPhase::kRolling;
        ExpUpFlash();
        PlaySound("but012");
    }
}

void CCStrengthenMenu::ChangeBar() {
    SUserGeneralInfo* target = GetTarget();
    if (!target || target->m_nNextExp <= 0) {
        FinishRoll();
        return;
    }
    const int candidate = target->m_nExp + m_nBarStep;
    if (target->m_nLevel >= m_result.level) {
        if (candidate < m_result.exp && candidate < target->m_nNextExp)
            target->m_nExp = candidate;
        else
            FinishRoll();
        return;
    }
    if (candidate < target->m_nNextExp) {
        target->m_nExp = candidate;
        return;
    }
    const int oldNext = target->m_nNextExp;
    ++target->m_nLevel;
    target->m_nExp = candidate - oldNext;
    GameInfo::GeneralAttribute(target);
    if (target->m_nLevel >= target->m_nMaxLevel ||
        (target->m_nLevel == m_result.level && target->m_nExp >= m_result.exp)) {
        FinishRoll();
        return;
    }
    m_nBarStep = std::max(1, static_cast<int>(static_cast<float>(target->m_nNextExp) * kBarStep));
}

void CCStrengthenMenu::FinishRoll() {
    m_ePhase = EPhase::kIdle;
    if (SUserGeneralInfo* target = GetTarget()) {
        target->m_nLevel = std::max(1, std::min(m_result.level, std::max(target->m_nMaxLevel, 1)));
        GameInfo::GeneralAttribute(target);
        target->m_nExp = m_result.exp;
        m_preview = ComputePreview(*target, {});
    }
    if (m_pStrengthenButton) m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
    if (m_pMenuManger) m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskBase | GameInfo::kMaskBag, kMenuId);
}

void CCStrengthenMenu::ExpUpFlash() {
    if (m_result.grade < 0) {
        callFunc_AnimateOver();  // no grade picture: the gains rise at once
        return;
    }
    m_bFlashPending = true;
    CCTrainingKit::RunFlash(m_pExpUp, true, [this] { callFunc_AnimateOver(); });
}

void CCStrengthenMenu::callFunc_AnimateOver() {
    m_bFlashPending = false;
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText, WindowCentre());
}

void CCStrengthenMenu::FixedUpdate() {
    if (m_bBusy) OnStrengthenEnd();
    if (m_ePhase == EPhase::kRolling) ChangeBar();
    m_warnings.FixedUpdate();
}

void CCStrengthenMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    if (m_pPanel) m_pPanel->OnShow();
    m_bShown = true;
    if (!m_bBusy && m_ePhase == EPhase::kIdle && !m_bFlashPending) m_vecRisingText.clear();
    GetGeneralInfo(false);
    ShowSlots();
    ShowButtons();
    CCTrainingKit::ShowTable(m_pTable, kTab);
}

void CCStrengthenMenu::OnMoveOut() {
    m_warnings.Close();
    m_bLevelQuery = false;
    if (m_pTable) m_pTable->OnHide();
    for (CCMenuClickButton* button : {m_pReturn, m_pStrengthenButton, m_pAutoButton})
        if (button) button->OnHide();
    CCTrainingKit::Show(m_pChooseButton, false);
    for (CCStrengthenEmptyButton* slot : m_pSlot)
        if (slot) slot->OnHide();
    CCTrainingKit::Show(m_pPanel, false);
    m_bShown = false;
}

void CCStrengthenMenu::OnSelect(void*) {
    PlaySound("but002");
    ChangeToMenu(kTargetMenuId);
}

void CCStrengthenMenu::OnEnded(void* sender, std::string targetId) {
    const bool ok = m_warnings.IsOk(sender);
    const bool wasLevelQuery = m_bLevelQuery && m_warnings.GetBox(true) && m_warnings.IsOpen();
    const bool moneyBox = m_warnings.GetTextKey() == "SpecializationWarning_0020";
    if (m_warnings.OnEnded(sender)) {
        if (wasLevelQuery) {
            m_bLevelQuery = false;
            if (ok) SendStrengthenGeneral();
        } else if (ok && moneyBox && m_pMenuManger) {
            m_pMenuManger->SendUpdateUserInfo(kMoneyRefreshMask, kReturnMenu);
        }
        return;
    }
    if (CCTrainingKit::OnTab(this, m_pTable, sender)) return;
    if (sender && sender == m_pStrengthenButton) {
        OnStrengthenButton();
        return;
    }
    if (sender && sender == m_pChooseButton) {
        OnSelect(sender);
        return;
    }
    if (sender && sender == m_pAutoButton) {
        if (GetTarget() && !m_bBusy && m_ePhase == EPhase::kIdle) {
            GetGeneralInfo(true);
            ShowButtons();
            GuideManager::Instance()->DoCurGuide();
            GuideManager::Instance()->TriggerGuide();
        }
        return;
    }
    for (CCStrengthenEmptyButton* slot : m_pSlot) {
        if (!slot || sender != slot) continue;
        if (GetTarget()) {
            PlaySound("but002");
            ChangeToMenu(kBagMenuId);
        }
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

/*
 * Runs the strengthening of one general: it previews what the chosen materials would give, sends
 * the request and plays the result back. The target and the materials are held as bag ids and
 * looked up on each use, since a bag refresh may delete the generals behind them. GetGeneralInfo
 * turns the ids into m_preview, which the numbers, bars and button state are drawn from. An
 * accepted answer fills m_result and starts m_ePhase on its way through absorbing, flying and
 * rolling, driven by FixedUpdate. FinishRoll then sets the final values and asks for fresh user
 * data.
 */
#include "menu/generals/CCStrengthenMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "menu/effects/CCBloodBarEx.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/guide/GuideManager.h"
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
#include "ui/CCSpriteManager.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"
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
constexpr float kHeadY = 0.338f, kBigHeadY = 0.375f;
constexpr float kBarX = 0.051f, kBarY = -0.232f;
constexpr float kValueX = 0.12f, kFirstValueY = 0.3f, kValueStep = 0.09f;
const char kHeadFlash[] = "StrengthenFlash";
constexpr int kGreenBlinkTag = 0x7132;
constexpr float kSlotX[2] = {-0.39f, 0.381f};
constexpr float kSlotY[3] = {0.354f, 0.115f, -0.142f};

// "StarExp" of the star in the UpgradeLevel row of the level; 0 when either is missing.
int LevelExp(int level, int star) {
    const auto* row =
        FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel, std::to_string(level));
    // Stars count from 1 while the array counts from 0, so star 1 reads entry 0.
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

// Walks the whole bag and skips empty entries. Id 0 means no general and is answered with null at
// once. The pointer belongs to the bag, so keep the id and not the pointer across anything that
// may refresh the bag.
SUserGeneralInfo* FindBagGeneral(const SGameUserInfo& user, int bagId) {
    if (bagId == 0) return nullptr;
    for (SUserBagGeneralInfo* e : user.m_vecBag)
        if (e && e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return e->m_pGeneral;
    return nullptr;
}

// The general's own flag and the team's partner list are both consulted, and either one is enough.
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

// Labels, pictures, slots and buttons created on the panel are not deleted singly, as they go with
// it. The table, the grade picture, the return button, the two bars and the blocker stand outside
// the panel and are deleted here.
CCStrengthenMenu::~CCStrengthenMenu() {
    delete m_pTable;
    delete m_pExpUp;
    delete m_pReturn;
    delete m_pYellowBar;
    delete m_pGreenBar;
    delete m_pBlocker;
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
    // Everything below hangs on the panel or is placed by it. When it could not be created, those
    // pointers stay null, and the getters and update methods test for that.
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
    MenuManger* manager = m_pMenuManger;
    Kit::CreatePicture(panel, manager, "StrengthenMenu_m_pChooseFrame", kSheet, "StrengthenPanelChoose.png",
                       0, kHeadY);
    Kit::CreatePicture(panel, manager, "StrengthenMenu_AnimeChoose", kSheet, "FrameStrengthenAdd.png", 0,
                       kHeadY, 2);
    m_pHead = Kit::CreateHead(panel, this, "StrengthenMenu_BigHead", 0, kBigHeadY, 3);
    CCGameLayer* layer = Kit::Layer(manager, EPRIORITY_UI_15);
    if (layer) m_pHeadFlash = CCAnimeEx::Create(kHeadFlash, layer);
    // If the flash could not be attached, the panel does not own it, so it is deleted here and the
    // pointer cleared for the later null tests.
    if (m_pHeadFlash && !Kit::Attach(panel, "StrengthenMenu_PlayFlash", m_pHeadFlash, 0, kBigHeadY, 4)) {
        delete m_pHeadFlash;
        m_pHeadFlash = nullptr;
    }
    Kit::CreatePicture(panel, manager, "StrengthenMenu_MaxLevWord", kSheet, "FrameStrengthenBigest.png",
                       0.05f, -0.19f);
    const char* const numbers[kNumbers] = {"StrengthenMenu_UpExpNum", "StrengthenMenu_UpMaxExpNum",
                                           "Strengthen_MaxLevExpNum", "StrengthenMenu_StrengthenMoneyNum"};
    // The rows follow the order of the keys above, which is also the order of the kNumber indices
    // used by SetNumber and by the roll-down in RecvStrengthenGeneral.
    const float numberPlace[kNumbers][2] = {
        {-0.174f, -0.29f}, {0.2f, -0.29f}, {0.2f, -0.34f}, {-0.174f, -0.41f}};
    for (int i = 0; i < kNumbers; ++i)
        m_pNumber[i] = Kit::CreateNumber(panel, manager, numbers[i], Kit::MoneyFont(), 8, numberPlace[i][0],
                                         numberPlace[i][1]);
    const char* const values[kValues] = {"Lv", "Hp", "Attack", "Def"};
    for (int v = 0; v < kValues; ++v) {
        const float y = kFirstValueY - kValueStep * static_cast<float>(v);
        const std::string key = std::string("StrengthenMenu_") + values[v];
        m_pValue[v][0] = Kit::CreateNumber(panel, manager, key + "Num", Kit::PowerFont(), 6, -kValueX, y);
        m_pValue[v][1] = Kit::CreateNumber(panel, manager, key + "NumRight", Kit::PowerFont(), 6, kValueX, y);
        m_pArrow[v] =
            Kit::CreatePicture(panel, manager, key + "Anime", kSheet, "FrameStrengthenArrow.png", 0, y);
    }
    m_pMoneyTip = Kit::CreatePicture(panel, manager, "StrengthenMenu_MoneyTips", "MainTipNum",
                                     "TipMoneyUnenough.png", -0.274f, -0.43f, 0, EPRIORITY_UI_10);
    // The touch area takes its size from the tip picture and shares its place, so touching the tip
    // reaches OnEnded; without the picture the size is empty.
    m_pMoneyTipButton = Kit::CreateArea(panel, this, "StrengthenMenu_NotEnTips_button",
                                        m_pMoneyTip ? m_pMoneyTip->GetOrginalSize() : engine::Size(), -0.274f,
                                        -0.43f, 1, EPRIORITY_UI_10);
    // The bars are not children of the panel, so their place is worked out here from the panel's
    // position and size. Moving the panel later would not carry them along.
    const float barX = panel->GetPositionX() + kBarX * panel->GetWidth();
    const float barY = panel->GetPositionY() + kBarY * panel->GetHeight();
    // Yellow is drawn one step above green. Yellow shows the exp already owned and green the exp
    // after feeding, so just the part to be gained sticks out past the yellow.
    for (CCBloodBarEx** bar : {&m_pYellowBar, &m_pGreenBar}) {
        const bool yellow = bar == &m_pYellowBar;
        *bar = CCBloodBarEx::create(
            kSheet, yellow ? "FrameStrengthenPaddingYellow.png" : "FrameStrengthenPaddingGreen.png", layer);
        if (!*bar) continue;
        (*bar)->SetDirect(CCBloodBar::kFixLeft);
        (*bar)->SetSrcPos(barX, barY);
        (*bar)->SetZOrder(panel->GetRenderZOrder() + (yellow ? 2 : 1));
        (*bar)->OnHide();
    }
    m_pBlocker = Kit::CreateBlocker(manager);
    // Slots fill the left column from the top and then the right one. Slot 4 has column 4 / 3 = 1
    // and row 4 % 3 = 1, which puts it at x 0.381, y 0.115.
    for (size_t i = 0; i < kMaxMaterials && layer; ++i) {
        CCStrengthenEmptyButton* slot = CCStrengthenEmptyButton::create(layer);
        if (slot) slot->OnInit(this, "");
        m_pSlot[i] = Kit::Put(panel, "StrengthenMenu_StrengthenGrid" + Itos(static_cast<int>(i)), slot,
                              kSlotX[i / 3], kSlotY[i % 3]);
    }
}

CCMenuAnime* CCStrengthenMenu::GetPicture(const std::string& key) const {
    return m_pPanel ? dynamic_cast<CCMenuAnime*>(m_pPanel->GetChild(key)) : nullptr;
}

CCLabelAtlasNumber* CCStrengthenMenu::GetNumber(int which) const {
    return which >= 0 && which < kNumbers ? m_pNumber[which] : nullptr;
}

CCLabelAtlasNumber* CCStrengthenMenu::GetValue(int value, bool right) const {
    return value >= 0 && value < kValues ? m_pValue[value][right ? 1 : 0] : nullptr;
}

CCMenuAnime* CCStrengthenMenu::GetArrow(int value) const {
    return value >= 0 && value < kValues ? m_pArrow[value] : nullptr;
}

// Negative values are shown as 0, which matters for differences such as exp still needed.
void CCStrengthenMenu::SetNumber(int which, int value) {
    if (CCLabelAtlasNumber* number = GetNumber(which)) number->SetValue(std::max(0, value));
}

// Back and strengthen buttons always, the auto choice with a target, the choose button without one; the
// strengthen button is gray exactly when strengthening is not possible.
void CCStrengthenMenu::ShowButtons() {
    const bool target = GetTarget() != nullptr;
    CCTrainingKit::Show(m_pReturn, true);
    if (m_pStrengthenButton) {
        m_pStrengthenButton->OnShow();
        m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
    }
    CCTrainingKit::Show(m_pAutoButton, target);
    CCTrainingKit::Show(m_pChooseButton, !target);
}

// The materials in their slots, the rest empty; the empty slots' add marks blink with a target and are
// hidden without one.
void CCStrengthenMenu::ShowSlots() {
    // Ids that have left the bag are missing from this list, so it may be shorter than
    // m_vecMaterial and later materials move up into the free slots.
    const std::vector<const SUserGeneralInfo*> materials = MaterialGenerals();
    const bool target = GetTarget() != nullptr;
    for (size_t i = 0; i < kMaxMaterials; ++i) {
        CCStrengthenEmptyButton* slot = m_pSlot[i];
        if (!slot) continue;
        // The content first: a hidden slot may still point at a general that a bag refresh deleted.
        if (i < materials.size())
            slot->SetGeneralInfo(const_cast<SUserGeneralInfo*>(materials[i]));
        else
            slot->OnEmpty();
        slot->OnShow();
        // The old fade is stopped before a new one starts, so repeated calls do not pile up blinks
        // on the same mark.
        if (CCMenuAnime* add = slot->GetEmptyAdd(); add && slot->IsEmpty()) {
            add->StopFadeAction();
            if (target)
                add->OnButtonFade(CCTrainingKit::kBlinkSeconds, 0);
            else
                add->OnHide();
        }
    }
}

// A third of the exp rounded up, plus a share that grows with the square of the target's pluses.
// The two material sums are cut to integers separately. For expSum 100, allPlus 2, hp 1.9 and
// attack 1.2: ceil(33.3) = 34, then 2 * 2 * (1 + 1) * 100 = 800, so the cost is 834.
int CCStrengthenMenu::Cost(int expSum, int allPlus, float hpPlusSum, float attackPlusSum) {
    const float p = static_cast<float>(allPlus);
    const float pluses = static_cast<float>(static_cast<int>(hpPlusSum) + static_cast<int>(attackPlusSum));
    const float cost = ceilf(static_cast<float>(expSum) / 3.0f) + p * p * pluses * 100.0f;
    return static_cast<int>(cost);
}

// Computes the outcome of feeding the materials without changing the target. With an empty list it
// describes the target as it stands, with expSum and cost 0, and the callers use it that way to
// reset the preview. The materials must not contain null.
CCStrengthenMenu::SPreview CCStrengthenMenu::ComputePreview(
    const SUserGeneralInfo& target, const std::vector<const SUserGeneralInfo*>& materials) {
    SPreview p;
    p.level = target.m_nLevel;
    p.expNeeded = target.m_nNextExp - target.m_nExp;
    float hp = 0, attack = 0;
    for (const SUserGeneralInfo* m : materials) {
        // The running sum is cut to an integer after each material, so fractions never add up to
        // an extra point.
        p.expSum = static_cast<int>(static_cast<float>(p.expSum) + m->m_fFeedExp);
        if (m->m_fHpPlus > 0) hp += m->m_fHpPlus;
        if (m->m_fAttackPlus > 0) attack += m->m_fAttackPlus;
    }
    p.cost = Cost(p.expSum, target.GetAllPlus(), hp, attack);
    p.remainder = target.m_nExp + p.expSum;
    // The first level is paid from the target's own next-level exp, later ones from the table.
    // Take level 5 with exp 30 of 100, fed 200: 230 passes 100, giving level 6 with 130 left. If
    // level 6 needs 120, level 7 follows with 10 left. A next-level exp of 0 or less gives no
    // level.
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
    // Caps the result at the maximum level, but never below the level the target already has.
    p.level = std::min(p.level, std::max(target.m_nMaxLevel, target.m_nLevel));
    return p;
}

// The one rule for what may be fed, used by both the automatic choice and SetMaterials. It turns
// down the target itself, locked generals, partners and generals in use.
bool CCStrengthenMenu::IsMaterialAllowed(const SGameUserInfo& user, const SUserGeneralInfo& target,
                                         const SUserGeneralInfo& general) {
    if (&general == &target || general.m_nBagId == target.m_nBagId) return false;
    if (general.m_bLock || IsPartner(user, general)) return false;
    return user.GetUseGenerals().count(general.m_nBagId) == 0;
}

// Picks the strongest feeders first and stops once their exp would bring the target to its
// maximum, or when the slots are full. Type 1 qualifies up to the star limit, type 2 with any star
// count. The result holds bag ids and is empty when nothing qualifies.
std::vector<int> CCStrengthenMenu::GetAutoGeneral(const SGameUserInfo& user, const SUserGeneralInfo& target) {
    std::vector<const SUserGeneralInfo*> candidates;
    for (const SUserBagGeneralInfo* e : user.m_vecBag) {
        const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
        if (!g || !IsMaterialAllowed(user, target, *g)) continue;
        if ((g->m_nType == 1 && g->m_byStar <= kAutoStarLimit) || g->m_nType == 2) candidates.push_back(g);
    }
    // A stable sort keeps bag order among equal feeders, so the same bag gives the same choice
    // each time.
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
        // Tested after adding, so the general that crosses the line is included. With 250 exp to
        // go and feeders of 120, 100 and 80, the sums are 120, 220 and 300, and all three are
        // taken.
        if (sum >= toMax) break;
    }
    return out;
}

SUserGeneralInfo* CCStrengthenMenu::GetTarget() const {
    return FindBagGeneral(User(), m_nTargetBagId);
}

// Choosing a target drops the materials, since they were checked against the previous one. Null
// clears the target by storing id 0.
void CCStrengthenMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    m_nTargetBagId = general ? general->m_nBagId : 0;
    m_vecMaterial.clear();
    m_preview = SPreview();
    if (general) m_preview = ComputePreview(*general, {});
}

// Replaces the list with those ids that pass the checks. Unknown, disallowed and repeated ids are
// logged and skipped, and without a target the list ends up empty. m_preview is not touched, so
// GetGeneralInfo has to run afterwards before cost or levels are read.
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

// Resolves the ids in the order chosen and leaves out those no longer in the bag. The pointers are
// good for immediate use, not for keeping.
std::vector<const SUserGeneralInfo*> CCStrengthenMenu::MaterialGenerals() const {
    std::vector<const SUserGeneralInfo*> out;
    for (int id : m_vecMaterial)
        if (const SUserGeneralInfo* g = FindBagGeneral(User(), id)) out.push_back(g);
    return out;
}

// Brings the materials, the preview and the widgets into step. The data is renewed on every call,
// but the widgets are held back while a result is playing, so that a refresh arriving in between
// does not overwrite the animation.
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
        // The copy is needed: SetMaterials clears m_vecMaterial before it reads its argument, so
        // passing the member itself would leave nothing to read.
        SetMaterials(
            std::vector<int>(m_vecMaterial));  // drops materials that left the bag or may no longer be fed
    }
    m_preview = ComputePreview(*target, MaterialGenerals());
    // A scratch general stands for the target after feeding. It gets the target's id and the
    // previewed level, and UpdataInfoR reads its values for the right-hand column; the real target
    // stays unchanged.
    if (!m_pPreview) m_pPreview = std::make_unique<SUserGeneralInfo>();
    m_pPreview->m_strGeneralId = target->m_strGeneralId;
    m_pPreview->m_bLock = false;
    m_pPreview->m_nLevel = std::min(target->m_nMaxLevel, m_preview.level);
    GameInfo::CreateGeneralInfo(m_pPreview.get(), true);
    // m_bBusy covers absorbing and flying, the phase also covers rolling, and m_bFlashPending
    // covers the grade picture, which may outlast the roll. UpdataInfoLR clears m_vecRisingText,
    // so running it during any of these would lose the gains.
    const bool playing = m_bBusy || m_ePhase != EPhase::kIdle || m_bFlashPending;
    if (!playing) UpdataInfoLR(*target, *m_pPreview);  // else a result's gains are still to rise
    if (!m_bBusy && m_ePhase == EPhase::kIdle) ShowSlots();
    if (m_pStrengthenButton) m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
    // Off screen the data above is already up to date, and OnMoveIn comes through here again when
    // the screen returns.
    if (!m_bShown || m_bBusy || m_ePhase != EPhase::kIdle) return;
    ShowRight(!m_vecMaterial.empty());
    SetNumber(kNumberExpNeeded, m_preview.expNeeded);
    SetNumber(kNumberExpSum, m_preview.expSum);
    SetNumber(kNumberMoney, m_preview.cost);
    ShowMoneyTip(static_cast<double>(m_preview.cost) > User().m_dMoney);
    ShowBars();
}

// The right column and its arrows show the state after feeding, so they appear just when there are
// materials. m_bShown keeps a late call from bringing them up on a hidden screen.
void CCStrengthenMenu::ShowRight(bool shown) {
    for (int v = 0; v < kValues; ++v) {
        CCTrainingKit::Show(m_pValue[v][1], shown && m_bShown);
        CCTrainingKit::Blink(m_pArrow[v], shown && m_bShown);
    }
}

void CCStrengthenMenu::ShowMoneyTip(bool shown) {
    CCTrainingKit::Blink(m_pMoneyTip, shown && m_bShown);
    CCTrainingKit::Show(m_pMoneyTipButton, shown && m_bShown);
}

// Draws the exp bars from the target and m_preview. With exp 30 of 120 and 60 to be fed, yellow is
// 30 / 120 = 0.25 and green 90 / 120 = 0.75. Green is capped at 1 when the feed is enough for a
// level.
void CCStrengthenMenu::ShowBars() {
    const SUserGeneralInfo* target = GetTarget();
    if (!target) return;
    // At least 1, so a target without a next-level exp does not cause a division by zero.
    const float next = static_cast<float>(std::max(1, target->m_nNextExp));
    float yellow = 1, green = 0;
    if (target->m_nLevel < target->m_nMaxLevel) {
        yellow = static_cast<float>(target->m_nExp) / next;
        green = std::min(1.0f, static_cast<float>(target->m_nExp + m_preview.expSum) / next);
    } else {
        SetNumber(kNumberExpNeeded, 0);  // at the maximum: full, empty and nothing more to gain
    }
    SetNumber(kNumberToMax, target->GetToMaxExp());
    for (CCBloodBarEx* bar : {m_pYellowBar, m_pGreenBar}) {
        if (!bar) continue;
        bar->SetScale(bar == m_pYellowBar ? yellow : green);
        bar->Run();
        if (m_bShown) bar->OnShow();
    }
}

void CCStrengthenMenu::TintMoneyNum() {
    CCTrainingKit::TintRed(GetNumber(kNumberMoney), User().m_dMoney < static_cast<double>(m_preview.cost));
}

// Makes the green bar blink while there is something to gain. The old blink is stopped by its tag
// and full opacity restored first; otherwise blinks would stack, or the bar could stay half faded
// after the materials are taken away.
void CCStrengthenMenu::FadeLevNum() {
    const SUserGeneralInfo* target = GetTarget();
    CCAnimeEx* green = m_pGreenBar ? m_pGreenBar->GetAnime() : nullptr;
    engine::Sprite* sprite = green ? green->GetSprite() : nullptr;
    if (!sprite) return;
    sprite->stopActionByTag(kGreenBlinkTag);
    sprite->setOpacity(255);
    if (!target || m_vecMaterial.empty() || target->m_nLevel >= target->m_nMaxLevel) return;
    engine::Action* blink = CCSpriteManager::CreateRepeatFade(kGreenBlink, 0);
    blink->setTag(kGreenBlinkTag);
    sprite->runAction(blink);
}

void CCStrengthenMenu::ShowLev() {
    const SUserGeneralInfo* target = GetTarget();
    CCTrainingKit::Blink(GetPicture("StrengthenMenu_MaxLevWord"),
                         m_bShown && target && target->m_nLevel >= target->m_nMaxLevel);
}

void CCStrengthenMenu::UpdataInfoL(const SUserGeneralInfo& now) {
    const int numbers[kValues] = {now.m_nLevel, static_cast<int>(now.m_fLevelHp),
                                  static_cast<int>(now.m_fLevelAttack), now.m_nDefence};
    for (int v = 0; v < kValues; ++v)
        if (m_pValue[v][0]) m_pValue[v][0]->SetValue(numbers[v]);
}

void CCStrengthenMenu::UpdataInfoR(const SUserGeneralInfo& after) {
    const int numbers[kValues] = {after.m_nLevel, static_cast<int>(after.m_fLevelHp),
                                  static_cast<int>(after.m_fLevelAttack), after.m_nDefence};
    for (int v = 0; v < kValues; ++v)
        if (m_pValue[v][1]) m_pValue[v][1]->SetValue(numbers[v]);
}

// Fills both columns and prepares the texts that rise after a successful strengthening. They are
// built now, while the old and the new values are both known; callFunc_AnimateOver shows them
// later.
void CCStrengthenMenu::UpdataInfoLR(const SUserGeneralInfo& now, const SUserGeneralInfo& after) {
    m_vecRisingText.clear();
    UpdataInfoL(now);
    UpdataInfoR(after);
    const int levels = after.m_nLevel - now.m_nLevel;
    // Without a level gained, or with a level above the user's own, no texts are prepared and the
    // list stays empty.
    if (levels <= 0 || static_cast<double>(after.m_nLevel) > User().m_dLevel) return;
    // The values are cut before they are subtracted, so the gain matches the two labels: from 10.9
    // to 12.1 the labels read 10 and 12, and the text says 2.
    const int attack = static_cast<int>(after.m_fLevelAttack) - static_cast<int>(now.m_fLevelAttack);
    const int hp = static_cast<int>(after.m_fLevelHp) - static_cast<int>(now.m_fLevelHp);
    // The list is made of pairs, a one-letter tag followed by its text, and has to keep that
    // alternation.
    m_vecRisingText = {"B", Lang("CardUpTipWord_01") + Itos(levels),
                       "A", Lang("CardUpTipWord_02") + Itos(attack),
                       "A", Lang("CardUpTipWord_04") + Itos(hp),
                       "A", Lang("CardUpTipWord_03") + Itos(after.m_nDefence - now.m_nDefence)};
}

// Relies on m_preview.cost being current for the materials in m_vecMaterial. A level above the
// user's own does not make this false; OnStrengthenButton asks about that separately.
bool CCStrengthenMenu::IsCanStrengthen() const {
    const SUserGeneralInfo* target = GetTarget();
    if (!target || target->m_nLevel >= target->m_nMaxLevel) return false;
    return User().m_dMoney >= static_cast<double>(m_preview.cost) && !m_vecMaterial.empty();
}

void CCStrengthenMenu::OnStrengthenButton() {
    if (m_bBusy || m_ePhase != EPhase::kIdle || !IsCanStrengthen()) return;
    const SUserGeneralInfo* target = GetTarget();
    const int previewLevel = std::min(m_preview.level, target->m_nMaxLevel);
    // When the previewed level exceeds the user's level, the player is asked first. m_bLevelQuery
    // remembers that the open box is this question, and OnEnded sends the request if OK is
    // pressed.
    if (static_cast<double>(previewLevel) > User().m_dLevel) {
        m_warnings.Show("MainPanelTitleWarning", "SpecializationWarning_0097", true);
        m_bLevelQuery = true;
        return;
    }
    SendStrengthenGeneral();
}

// The request is the target's bag id as 32 bits, the number of materials as one byte, then a
// 32-bit bag id for each. The count must match the ids that follow. Without a target or materials
// nothing is sent.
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
    // An answer whose status cannot be read ends here with the error box, before anything in the
    // model has changed.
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
    // The skill level is in the answer just when raised is not 0. Reading it in every case would
    // take the grade byte for it and shift the rest.
    if (raised != 0) in >> skillLevel;
    in >> grade;
    SUserGeneralInfo* target = GetTarget();
    // The whole answer is read and the target found before the first write, so a short answer
    // leaves the target as it was.
    if (!in || !target) {
        if (in) engine::log("---CCStrengthenMenu::RecvStrengthenGeneral: the target left the bag");
        m_warnings.ShowError();
        return;
    }
    m_result = SResult();
    m_result.level = level;
    m_result.exp = static_cast<int>(exp);
    // The pluses arrive in tenths: 125 becomes 12.5.
    m_result.hpPlus = static_cast<float>(hp) / 10.0f;
    m_result.attackPlus = static_cast<float>(attack) / 10.0f;
    m_result.skillRaised = raised != 0;
    m_result.skillLevel = skillLevel;
    // Grades 0 to 2 index the pictures; a larger one becomes -1, which ExpUpFlash takes to mean no
    // picture.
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
    // Filled slots start their absorb animation, which OnStrengthenEnd waits for. Empty ones stop
    // blinking until the materials have been taken.
    for (CCStrengthenEmptyButton* slot : m_pSlot) {
        if (!slot) continue;
        if (!slot->IsEmpty())
            slot->PlayAnime(true);
        else if (slot->GetEmptyAdd())
            slot->GetEmptyAdd()->StopFadeAction();
    }
    // From here FixedUpdate carries the result on, frame by frame. The blocker stays up until
    // FinishRoll, so each path through the phases has to end there.
    m_bBusy = true;
    m_ePhase = EPhase::kAbsorbing;
    CCTrainingKit::Show(m_pBlocker, true);
    CCTrainingKit::Show(m_pGreenBar, false);
    // The labels roll down to what is left once the materials are eaten.
    const int left[kNumbers] = {0, m_preview.expNeeded - m_preview.expSum,
                                target->GetToMaxExp() - m_preview.expSum, 0};
    // The labels run down to these values over the coming frames. With 70 exp needed and 100 fed
    // the difference is -30, so the label stops at 0; FinishRoll later sets the exact numbers.
    for (int i = 0; i < kNumbers; ++i)
        if (m_pNumber[i]) m_pNumber[i]->SetTargetValue(std::max(0, left[i]));
    PlaySound("but010");
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

// Called on every tick while m_bBusy is set. It returns at once as long as an animation of the
// current phase is running, then does that phase's closing work once and moves to the next.
void CCStrengthenMenu::OnStrengthenEnd() {
    if (m_ePhase == EPhase::kAbsorbing) {
        for (CCStrengthenEmptyButton* slot : m_pSlot)
            if (slot && !slot->IsEmpty() && slot->GetAnime() && !slot->GetAnime()->IsAnimeDone()) return;
        // The particles fly to the target's head, or to the middle of the window when there is no
        // head widget.
        const engine::Point head = m_pHead ? m_pHead->GetRenderPosition() : WindowCentre();
        for (CCStrengthenEmptyButton* slot : m_pSlot) {
            if (!slot) continue;
            if (!slot->IsEmpty()) {
                slot->PlayAnime(false);
                slot->CreateParticle(head);
                slot->OnEmpty();
            }
            if (slot->GetEmptyAdd()) slot->GetEmptyAdd()->OnButtonFade(CCTrainingKit::kBlinkSeconds, 0);
        }
        // The ids are copied before the list is cleared, because the bag still has to be told what
        // was eaten. By now the slots are empty, so none points at a general that leaves the bag.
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
        // Ends the polling of this method; the roll that follows is driven by the phase alone.
        m_bBusy = false;
        const SUserGeneralInfo* target = GetTarget();
        const float next = static_cast<float>(target ? target->m_nNextExp : 0);
        // The step is a fixed share of the level's exp, cut to an integer. A small level could
        // give 0 and the bar would never move, hence at least 1.
        m_nBarStep = std::max(1, static_cast<int>(next * kBarStep));
        m_ePhase = EPhase::kRolling;
        if (m_pHeadFlash) m_pHeadFlash->RunAnime();
        ExpUpFlash();
        for (int v = 0; v < kValues; ++v) {
            CCTrainingKit::Show(m_pValue[v][1], false);
            CCTrainingKit::Blink(m_pArrow[v], false);
        }
        PlaySound("but012");
    }
}

// Moves the target's exp one step per tick towards m_result, raising levels on the way. The model
// is changed directly, so labels and bar follow real values. A missing target or a next-level exp
// of 0 or less goes straight to FinishRoll, which also frees the screen.
void CCStrengthenMenu::ChangeBar() {
    SUserGeneralInfo* target = GetTarget();
    if (!target || target->m_nNextExp <= 0) {
        FinishRoll();
        return;
    }
    const int candidate = target->m_nExp + m_nBarStep;
    // At the final level the roll stops before it would reach the answered exp. With exp 40, step
    // 10 and a result of 55, it shows 50; the next candidate, 60, is too far, and FinishRoll sets
    // 55.
    if (target->m_nLevel >= m_result.level) {
        if (candidate < m_result.exp && candidate < target->m_nNextExp) {
            target->m_nExp = candidate;
            ShowYellow(*target);
        } else {
            FinishRoll();
        }
        return;
    }
    if (candidate < target->m_nNextExp) {
        target->m_nExp = candidate;
        ShowYellow(*target);
        return;
    }
    const int oldNext = target->m_nNextExp;
    ++target->m_nLevel;
    // What goes beyond the level is carried over. With exp 95 of 100 and a step of 8 the candidate
    // is 103, so the next level starts at 3.
    target->m_nExp = candidate - oldNext;
    GameInfo::GeneralAttribute(target);
    UpdataInfoL(*target);
    if (target->m_nLevel >= target->m_nMaxLevel ||
        (target->m_nLevel == m_result.level && target->m_nExp >= m_result.exp)) {
        FinishRoll();
        return;
    }
    // The step is taken anew from the new level's exp, so that each level fills in about the same
    // time.
    m_nBarStep = std::max(1, static_cast<int>(static_cast<float>(target->m_nNextExp) * kBarStep));
    ShowYellow(*target);
}

void CCStrengthenMenu::ShowYellow(const SUserGeneralInfo& target) {
    if (!m_pYellowBar) return;
    m_pYellowBar->SetScale(static_cast<float>(target.m_nExp) /
                           static_cast<float>(std::max(1, target.m_nNextExp)));
    m_pYellowBar->Run();
}

// Ends the roll by writing the answered level and exp whatever the steps reached, so rounding in
// the animation leaves no trace. It also covers a target that has vanished: the blocker is still
// removed and the refresh still requested.
void CCStrengthenMenu::FinishRoll() {
    m_ePhase = EPhase::kIdle;
    if (SUserGeneralInfo* target = GetTarget()) {
        // The level is kept between 1 and the target's maximum, and the maximum itself counts as
        // at least 1.
        target->m_nLevel = std::max(1, std::min(m_result.level, std::max(target->m_nMaxLevel, 1)));
        GameInfo::GeneralAttribute(target);
        // Written after GeneralAttribute, so the answered exp is what stands in the end.
        target->m_nExp = m_result.exp;
        // The materials are gone, so the preview is reset to the plain target. ShowBars below
        // would otherwise still add the old feed to the green bar.
        m_preview = ComputePreview(*target, {});
    }
    if (m_pStrengthenButton) m_pStrengthenButton->OnButtonGray(!IsCanStrengthen());
    CCTrainingKit::Show(m_pBlocker, false);
    if (m_pHeadFlash) m_pHeadFlash->StopAnime();
    if (SUserGeneralInfo* target = GetTarget()) {
        SetNumber(kNumberExpNeeded, target->m_nNextExp - target->m_nExp);
        SetNumber(kNumberToMax, target->GetToMaxExp());
        SetNumber(kNumberExpSum, 0);
        SetNumber(kNumberMoney, 0);
        UpdataInfoL(*target);
        ShowBars();
        if (m_pHead) m_pHead->SetHeadInfo(target);
    }
    ShowLev();
    // Requested after the phase is idle again, so that the refreshed money and bag can be drawn
    // and are not held back as during playback.
    if (m_pMenuManger) m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskBase | GameInfo::kMaskBag, kMenuId);
}

// Shows the grade picture and lets the gains rise when it is over. m_bFlashPending is set first
// and protects m_vecRisingText until callFunc_AnimateOver has used it, even if the roll ends
// sooner.
void CCStrengthenMenu::ExpUpFlash() {
    if (m_result.grade < 0) {
        callFunc_AnimateOver();  // no grade picture: the gains rise at once
        return;
    }
    m_bFlashPending = true;
    CCTrainingKit::RunFlash(
        m_pExpUp, true, [this] { callFunc_AnimateOver(); }, [this] { SkillUpFlash(); });
}

// Part-way through the grade picture's fade the skill rise of this result has been shown.
void CCStrengthenMenu::SkillUpFlash() {
    m_result.skillRaised = false;
}

void CCStrengthenMenu::callFunc_AnimateOver() {
    m_bFlashPending = false;
    // The texts start in the middle of the window, at the height of the left hp number when that
    // label exists.
    engine::Point at = WindowCentre();
    if (const CCLabelAtlasNumber* hp = GetValue(kValueHp, false))
        at.y = CCTrainingKit::ShownY(*hp, hp->IsShown());
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText, at);
}

void CCStrengthenMenu::OnDrawRect() {
    if (const CCLabelAtlasNumber* toMax = GetNumber(kNumberToMax)) toMax->DisplayRect();
}

void CCStrengthenMenu::FixedUpdate() {
    // Runs before ChangeBar, so the tick that sees the last particle finish also makes the first
    // step of the roll.
    if (m_bBusy) OnStrengthenEnd();
    if (m_ePhase == EPhase::kRolling) ChangeBar();
    m_warnings.FixedUpdate();
    for (CCLabelAtlasNumber* number : m_pNumber)
        if (number) number->FixedUpdate(0);
    for (CCBloodBarEx* bar : {m_pYellowBar, m_pGreenBar})
        if (bar) bar->Run();
}

// Puts up the widgets that depend just on whether there is a target. Preview numbers, bars and the
// right column are left to GetGeneralInfo, which OnMoveIn calls next.
void CCStrengthenMenu::OnShow() {
    using Kit = CCTrainingKit;
    m_bShown = true;
    // Old texts are dropped, except while a result is playing and its gains have yet to rise.
    if (!m_bBusy && m_ePhase == EPhase::kIdle && !m_bFlashPending) m_vecRisingText.clear();
    Kit::Show(m_pPanel, true);
    Kit::ShowTable(m_pTable, kTab);
    ShowSlots();
    ShowButtons();
    Kit::Show(GetNumber(kNumberMoney), true);
    SUserGeneralInfo* target = GetTarget();
    Kit::Blink(GetPicture("StrengthenMenu_AnimeChoose"), !target);
    Kit::Show(GetPicture("StrengthenMenu_m_pChooseFrame"), !target);
    Kit::Show(m_pHead, target != nullptr);
    for (int i : {kNumberExpSum, kNumberExpNeeded, kNumberToMax}) Kit::Show(GetNumber(i), target != nullptr);
    for (int v = 0; v < kValues; ++v) Kit::Show(m_pValue[v][0], target != nullptr);
    if (!target) {
        if (m_pHead) m_pHead->OnEmpty();
        SetNumber(kNumberMoney, 0);
        ShowRight(false);
        ShowMoneyTip(false);
        ShowLev();
        return;
    }
    if (m_pHead) m_pHead->SetHeadInfo(target);
    UpdataInfoL(*target);
    ShowLev();
}

void CCStrengthenMenu::OnHide() {
    using Kit = CCTrainingKit;
    // Cleared first, because ShowRight, ShowMoneyTip and ShowBars test it and must not show
    // anything on a screen that is closing. m_bBusy and m_ePhase are left alone, so hiding does
    // not abandon a result in progress.
    m_bShown = false;
    m_bLevelQuery = false;
    if (m_pTable) m_pTable->OnHide();
    Kit::Show(m_pReturn, false);
    Kit::Blink(GetPicture("StrengthenMenu_AnimeChoose"), false);
    Kit::Blink(GetPicture("StrengthenMenu_MaxLevWord"), false);
    ShowRight(false);
    ShowMoneyTip(false);
    Kit::TintRed(GetNumber(kNumberMoney), false);
    for (CCStrengthenEmptyButton* slot : m_pSlot) {
        if (!slot) continue;
        slot->OnEmpty();
        slot->OnHide();
    }
    Kit::Show(m_pYellowBar, false);
    Kit::Show(m_pGreenBar, false);
    Kit::Show(m_pBlocker, false);
    if (m_pHead) m_pHead->OnEmpty();
    Kit::Show(m_pPanel, false);
}

void CCStrengthenMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
    CCTrainingKit::ShowTable(m_pTable, kTab);
    // Without a target the empty state drawn by OnShow stands and there is nothing to preview.
    if (!GetTarget()) return;
    GetGeneralInfo(false);
    // Repeated after GetGeneralInfo, because the strengthen button's gray depends on the cost and
    // materials just renewed. The tint and the blink below read the same data.
    ShowButtons();
    TintMoneyNum();
    FadeLevNum();
}

void CCStrengthenMenu::OnMoveOut() {
    m_warnings.Close();
    OnHide();
}

void CCStrengthenMenu::OnSelect(void* sender) {
    if (!sender || sender != m_pChooseButton) return;  // a head's release comes to OnEnded as well
    PlaySound("but002");
    ChangeToMenu(kTargetMenuId);
}

void CCStrengthenMenu::OnEnded(void* sender, std::string targetId) {
    // These three are read before m_warnings.OnEnded, which may close the box, after which it
    // could no longer be told which question was answered.
    const bool ok = m_warnings.IsOk(sender);
    const bool wasLevelQuery = m_bLevelQuery && m_warnings.GetBox(true) && m_warnings.IsOpen();
    const bool moneyBox = m_warnings.GetTextKey() == "SpecializationWarning_0020";
    if (m_warnings.OnEnded(sender)) {
        // Any answer to the level question ends it, but just OK sends the request. OK on the money
        // warning asks for fresh user data instead.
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
        // Refused while a result plays, since a new choice would replace the ids that
        // OnStrengthenEnd still has to take out of the bag.
        if (GetTarget() && !m_bBusy && m_ePhase == EPhase::kIdle) {
            GetGeneralInfo(true);
            ShowButtons();
            GuideManager::Instance()->DoCurGuide();
            GuideManager::Instance()->TriggerGuide();
        }
        return;
    }
    if (sender && sender == m_pHead) {
        PlaySound("but002");
        ChangeToMenu(kTargetMenuId);
        return;
    }
    if (sender && sender == m_pMoneyTipButton) {
        ShowMoneyTip(false);
        return;
    }
    for (CCStrengthenEmptyButton* slot : m_pSlot) {
        if (!slot || (sender != slot && sender != slot->GetHead()))
            continue;  // the slot or its material's head
        // With no target a slot swallows the touch without opening the bag, as the bag would have
        // nothing to offer.
        if (GetTarget()) {
            PlaySound("but002");
            ChangeToMenu(kBagMenuId);
        }
        return;
    }
    if (targetId.empty()) return;
    CCGameMenu::OnEnded(sender, targetId);
}

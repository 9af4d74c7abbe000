/*
 * Keeps the player's single pool of HP through a battle and works out what each enemy hit does to
 * it. Init sets the base values, InitPlayerInfo then adds the generals' HP and the passive HP
 * rate, and AppendPlayerMaxHpJP multiplies in the bond factor, so these steps depend on their
 * order. Attacked takes a hit through defence, suck, reflection, dodge and conversion to healing,
 * and what is left goes to AppendHP, which clips the change and feeds the statistics. Run counts
 * the timers down frame by frame. Reflected damage, numbers and banners go out through the board
 * and the effect manager.
 */
#include "PlayerInfo.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/board/DamageInfo.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/PlayerNumberAttacked.h"
#include "battle/enemy/PlayerNumberHeal.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/BattleMainSkillCharacterAttack.h"
#include "battle/player/BattleMainSkillCharacterHp.h"
#include "battle/player/BattleMainSkillEffectUp.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Director.h"
#include "foundation/ResourceManager.h"
#include "model/GameInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
// Skill values and chances are per 10000: 2500 is a quarter.
constexpr float kRateWan = 10000.0f;
constexpr float kTallScreen = 0.84507f;
constexpr float kBloodX = 0.1875f;      // of the window width: the corners' distance from the centre
constexpr float kBloodY = 0.1458333f;   // of the layout height
constexpr float kNumberShift = 30;      // a named number stands this far right of the point
constexpr float kNameShift = 60;        // and its name this far left of the number
const engine::Size kNumberBox(30, 32);  // one digit
constexpr int kAlignCentre = 1, kAlignLeft = 2;
const char kSheetBattleUI[] = "BattleUI";
const char kScreenBloodFrames[] = "BattleScreenBlood.png";
const char kAtlasHit[] = "BattleNumCrit";
const char kAtlasHeal[] = "BattleNumHeal";
const char kAtlasLoss[] = "BattleNumOther";
const char kSoundHit[] = "voc002";
const char kSoundHeal[] = "voc012";

bool Passes(int rate) {
    return BattleRandom::Instance().IsRateWan(rate);
}

// Null outside a battle, so callers test the result before recording anything.
BattleCheck* Statistics() {
    return BattleManager::s_pBattleManager ? BattleManager::s_pBattleManager->GetBattleCheck() : nullptr;
}

BattleUIManager* Hud() {
    return BattleManager::s_pBattleManager ? BattleManager::s_pBattleManager->GetBattleUIManager() : nullptr;
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
}  // namespace

PlayerInfo::~PlayerInfo() {
    UnInit();
}

// Has to run before InitPlayerInfo, which adds to the HP set here, and before any banner, which
// needs the layer made by InitLayer. The factors start at 1 because bonds add fractions to them,
// while the damage reduction starts at 0.
void PlayerInfo::Init(EnemyManager* enemyManager) {
    m_pEnemyManager = enemyManager;
    m_mainSkillEffectManager.InitLayer();
    m_fAttackFactor = m_fMaxHpFactor = m_fCriticalFactor = 1.0f;
    m_fDamageReduce = 0;
    m_fInvincible = -1;
    m_nDamage = 0;
    m_fBattleTime = 0;
    m_fDefence = 0;
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    m_fMaxHp = m_fHp = static_cast<float>(user.m_nHp);
    m_nLevel = static_cast<int32_t>(user.m_dLevel);
    InitScreenBlood();
}

// Builds the flash from one picture mirrored into four corners under a common parent, so that
// moving the parent shows or hides them all. A flash left from an earlier call is deleted first.
void PlayerInfo::InitScreenBlood() {
    delete m_pScreenBlood;
    m_pScreenBlood = nullptr;
    m_pScreenBloodLayer = BattleManager::create(kBloodLayerPriority, nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float layoutH = IsIphone5(win.width, win.height) ? win.height * kTallScreen : win.height;
    m_pScreenBlood = new CCTransform();
    m_pScreenBlood->SetPosition(win.width / 2, win.height / 2);
    m_fShowY = win.height / 2;
    m_fHideY = m_fShowY + kBloodHideOffset;
    const float x = win.width * kBloodX;
    // The corners keep their distance to the window's edge, not the layout's: half of the height
    // outside the layout is added. With a 1136 high window that IsIphone5 accepts, the layout is
    // about 960 high and y is about 140 + 88 = 228.
    const float y = layoutH * kBloodY + (win.height - layoutH) * 0.5f;
    struct Corner {
        const char* key;
        float dx, dy;
        bool flipX, flipY;
    };
    const Corner corners[] = {{"pLeftUp", -x, y, false, false},
                              {"pLeftDown", -x, -y, false, true},
                              {"pRightUp", x, y, true, false},
                              {"pRightDown", x, -y, true, true}};
    const std::vector<std::string> frames = CCAnimeEx::SplitStr(kScreenBloodFrames, "|");
    for (const Corner& c : corners) {
        CCAnimeEx* corner = CCAnimeEx::Create(kSheetBattleUI, frames, m_pScreenBloodLayer, 0);
        if (!corner) continue;
        corner->SetFlipX(c.flipX);
        corner->SetFlipY(c.flipY);
        corner->SetLocalPos(c.dx, c.dy);
        // A corner the parent did not take still belongs to this method and has to be deleted
        // here.
        if (!m_pScreenBlood->AddChildTransform(c.key, corner)) delete corner;
    }
    // Starts the flash hidden; m_fHideY must already be set, as HideBlood moves the parent there.
    HideBlood();
}

// Emptying the list and nulling the pointer lets the destructor call this again after an explicit
// call without deleting anything twice.
void PlayerInfo::UnInit() {
    for (BattleGeneralInfo* g : m_vecGeneralInfo) delete g;
    m_vecGeneralInfo.clear();
    delete m_pScreenBlood;
    m_pScreenBlood = nullptr;
}

// A null is dropped here, which is why the loops over m_vecGeneralInfo use their entries without a
// check.
void PlayerInfo::PushBackGeneral(BattleGeneralInfo* general) {
    if (general) m_vecGeneralInfo.push_back(general);
}

// The main skills must have been created before this, since both the rate and the generals' own HP
// factors are read from them.
void PlayerInfo::InitPlayerInfo() {
    std::vector<const SUserGeneralInfo*> generals;
    if (BattleUIManager* hud = Hud())
        for (const SUserGeneralInfo* g : hud->GetGeneralInfo()) generals.push_back(g);
    // Also the way taken when there is no battle manager or HUD. Empty team slots come through as
    // null and are skipped below.
    if (generals.empty()) {
        const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        for (const SUserGeneralInfo* g : user.m_pTeamGeneral) generals.push_back(g);
    }
    for (const SUserGeneralInfo* g : generals)
        if (g) InitPlayerGeneralHpInfo(g);
    // A summed skill value of 1500 gives (1500 + 10000) / 10000 = 1.15. It multiplies the whole
    // pool, the player's own HP as well as the generals'.
    const float rate = (static_cast<float>(m_mainSkillManager.GetHpMaxRateValue()) + kRateWan) / kRateWan;
    if (BattleCheck* check = Statistics()) check->m_fHpRate = rate;
    m_fHp *= rate;
    m_fMaxHp = m_fHp = m_fHp + GetMaxBuffHpMax();
}

void PlayerInfo::InitPlayerGeneralHpInfo(const SUserGeneralInfo* general) {
    if (!general) return;
    const float special = GetMainGeneralSpecialBuff(general);
    const float hp = static_cast<float>(general->GetHp());
    if (BattleCheck* check = Statistics()) {
        CheckGeneralInfo entry;
        entry.m_strGeneralKey = general->m_strGeneralId;
        entry.m_nBagId = general->m_nBagId;
        entry.m_nLevel = general->m_nLevel;
        entry.m_nSkillLevel = general->m_nSkillLevel;
        entry.m_fHp = hp;
        entry.m_fSpecial = special;
        check->m_vecGeneral.push_back(entry);
    }
    // The passive HP bonus of listed characters counts in the battle as it counts in the statistics.
    m_fHp += hp * special;
}

// Scales the maximum set by InitPlayerInfo, so it comes after that step and after the maximum-HP
// bonds have been appended. Each further call would multiply again.
void PlayerInfo::AppendPlayerMaxHpJP() {
    if (BattleCheck* check = Statistics()) check->m_fHpBonus = m_fMaxHpFactor;
    m_fMaxHp = m_fHp = m_fMaxHp * m_fMaxHpFactor;
}

// Values are fractions that add up: two maximum-HP bonds of 0.1 make a factor of 1.2, not 1.21.
// Unknown kinds change nothing.
void PlayerInfo::AppendBond(int kind, float value) {
    switch (kind) {
        case kBondAttack:
            m_fAttackFactor += value;
            break;
        case kBondMaxHp:
            m_fMaxHpFactor += value;
            break;
        case kBondCritical:
            m_fCriticalFactor += value;
            break;
        case kBondDamageReduce:
            m_fDamageReduce += value;
            break;
        default:
            break;
    }
}

void PlayerInfo::Run(bool battleTime) {
    // The timers are counted in nominal frames, so each call takes off the step for the current
    // frame rate instead of a fixed 1.
    const float factor = BattleManager::GetSpeedOfRateFPS(1);
    if (m_fInvincible > 0) m_fInvincible -= factor;
    if (battleTime) m_fBattleTime += factor;
    if (m_fBloodTimer > 0) {
        m_fBloodTimer -= factor;
        if (m_fBloodTimer <= 0) HideBlood();
    }
    for (BattleGeneralInfo* g : m_vecGeneralInfo) g->Run();
}

float PlayerInfo::GetMaxHp() const {
    return m_fMaxHp + GetMaxBuffHpMax();
}

// A non-finite amount is dropped, as it would spoil the HP and the totals for good. With 950 of
// 1000 HP, a heal of 100 adds and records 50; with 30 HP left, a loss of 50 takes and records 30.
void PlayerInfo::AppendHP(float amount) {
    if (!std::isfinite(amount)) return;
    BattleCheck* check = Statistics();
    if (amount >= 0) {
        const float missing = GetMaxHp() - m_fHp;
        amount = missing > 0 ? std::min(amount, missing) : 0;
        if (check) check->m_fHealTotal += amount;
    } else {
        amount = std::max(amount, -std::max(m_fHp, 0.0f));
        if (check) check->m_fDamageTotal += -amount;
    }
    m_fHp += amount;
}

void PlayerInfo::Relive(float hp) {
    m_fInvincible = static_cast<float>(CCAnimeEx::s_fps) * kReliveSeconds;
    m_fHp = 0;
    // Starting from 0 and going through AppendHP caps the revived HP at the maximum and counts it
    // as healing. A non-finite amount, or one not above 1, becomes 1.
    AppendHP(std::isfinite(hp) && hp > 1 ? hp : 1);
}

void PlayerInfo::Refill() {
    m_fInvincible = static_cast<float>(CCAnimeEx::s_fps) * kReliveSeconds;
    m_fHp = GetMaxHp();
}

// The reduction is para.a + def / (def + para.b x level + para.c), held within 0 and 1. With a =
// 0, b = 10, c = 300, level 20 and defence 500, the share is 500 / 1000, so a raw hit of 200
// becomes 100.
float PlayerInfo::ReducedDamage(int damage) const {
    BattleParameter para;
    if (BattleManager::s_pBattleManager) para = BattleManager::s_pBattleManager->GetAttPlayerPara();
    float def = m_fDefence + GetMaxBuffDef();
    const float mui = GetMaxBuffDefMui();
    // Without such a buff the value is not positive, and multiplying by it would wipe out the
    // defence.
    if (mui > 0) def *= mui;
    // Missing or zero parameters leave only the constant part of the reduction.
    const float denominator = def + para.b * static_cast<float>(m_nLevel) + para.c;
    const float share = denominator > 0 && std::isfinite(denominator) ? def / denominator : 0;
    const float r = Clamp01(para.a + (std::isfinite(share) ? share : 0));
    const float d = static_cast<float>(damage) * (1 - r);
    return d < 1 ? 1 : d;
}

void PlayerInfo::Attacked(int damage) {
    if (m_fInvincible > 0) return;
    const float d = ReducedDamage(damage);
    int n = static_cast<int>(d);

    // The suck takes a fixed amount off, not a share: 120 less 50 leaves 70. A hit used up here
    // ends at once, with no reflection, number or sound.
    const PlayerStateInfo::Max1 suck = GetMaxDamageSuck();
    if (suck.m_fValue > 0 && Passes(suck.m_nRate)) {
        n = static_cast<int>(static_cast<float>(n) - suck.m_fValue);
        if (n <= 0) return;
    }

    bool blocked = false;
    // The passive skill sends back the hit as it was before the suck, while the two buffs below
    // work with what the suck left.
    if (Passes(m_mainSkillManager.GetRateReflect())) {
        ReflectDamage(d);
        blocked = true;
    }
    // Rolled even when the passive skill has already reflected, so one hit can be sent back more
    // than once. A value of 5000 returns half: 100 of 200.
    const PlayerStateInfo::Max1 reflect = GetMaxReflect();
    if (Passes(reflect.m_nRate)) {
        ReflectDamage(static_cast<float>(n) * reflect.m_fValue / kRateWan);
        blocked = true;
    }
    // This kind does not block: the hit goes on to the dodge and may still land.
    const PlayerStateInfo::Max1 reflectAttacked = GetMaxReflectAttacked();
    if (Passes(reflectAttacked.m_nRate))
        ReflectDamage(static_cast<float>(n) * reflectAttacked.m_fValue / kRateWan);
    if (blocked) return;

    bool dodged = false;
    if (Passes(m_mainSkillManager.GetRateDodge())) {
        dodged = true;
        ShowRisingBanner(m_mainSkillManager.GetName(BattleMainSkillInfo::kRateDodge), BoardNumberPos());
    }
    // A dodge from a buff shows no banner; only the passive skill has a name to raise.
    if (Passes(GetMaxDodge().m_nRate)) dodged = true;
    if (dodged) return;

    // Turns the hit into healing instead of damage: 200 with a value of 3000 heals 60, and at
    // least 1. The empty name keeps the number centred.
    const PlayerStateInfo::Max1 heal = GetMaxDamageHeal();
    if (heal.m_fValue > 0 && Passes(heal.m_nRate)) {
        Heal(std::max(1, static_cast<int>(static_cast<float>(n) * heal.m_fValue / kRateWan)), Hud(), "");
        return;
    }

    // A negative passive value lowers the damage. With -2500, b is 0.75 and k gets 0.25, so a hit
    // of 200 lands as 150 if nothing else reduces it. The skill's name is shown only in that case.
    const float b = static_cast<float>(m_mainSkillManager.GetBufDefValue()) / kRateWan + 1;
    const std::string name = b < 1 ? m_mainSkillManager.GetName(BattleMainSkillInfo::kBufDef) : std::string();
    const float rr = Clamp01(GetMaxBuffDamageRate() / kRateWan);
    const float k = (1 - b) + rr + m_fDamageReduce;
    const float nf = static_cast<float>(n);
    // The three reductions are added and their sum may pass 1, so the lower bound of 1 keeps a
    // landed hit from turning into a heal.
    const int final = std::max(1, static_cast<int>(nf - nf * k));

    AppendHP(static_cast<float>(-final));
    DisplayBlood();
    GameInfo::s_gameInfo.m_audio.PlaySound(kSoundHit, false);
    // Adds the full hit, even the part beyond the remaining HP, whereas the statistics count only
    // what AppendHP took.
    m_nDamage += final;
    ShowNumber(true, kAtlasHit, final, name, false);
    SetDamageReflect(static_cast<float>(final));
}

void PlayerInfo::ReflectDamage(float damage) {
    DispelManager* board = DispelManager::s_pDispelManager;
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // damage.
    if (!board || !m_pEnemyManager || !(damage > 0)) return;
    std::vector<EnemyInfo*> targets;
    for (EnemyInfo* e : m_pEnemyManager->GetVecEnemy())
        if (e && e->IsOnField()) targets.push_back(e);
    // The random index below needs at least one entry to choose from.
    if (targets.empty()) return;
    EnemyInfo* target = targets[BattleRandom::Instance().Below(static_cast<int>(targets.size()))];
    DamageInfo info;
    // A reflected amount is HP, never a share of the enemy's maximum HP.
    info.attack = damage < 1 ? 1 : damage;
    info.m_nCombo = info.m_nInitCombo = 1;
    board->AttackEnemy(target, info, DispelManager::kNoClass, 0);
}

void PlayerInfo::Heal(int amount, BattleUIManager* hud, const std::string& name) {
    GameInfo::s_gameInfo.m_audio.PlaySound(kSoundHeal, false);
    AppendHP(static_cast<float>(amount));
    // The number shows the requested amount, even if AppendHP clipped it at the maximum. Zero
    // takes the loss branch, whose number sinks and bears no name.
    if (amount > 0)
        ShowNumber(false, kAtlasHeal, amount, name, false);
    else
        ShowNumber(false, kAtlasLoss, amount, std::string(), true);
    if (hud) hud->ResetPlayerBloodPadding();
}

engine::Point PlayerInfo::BoardNumberPos() {
    BattleUIManager* hud = Hud();
    return hud ? hud->GetDispelNumberPos() : engine::Point();
}

// Shows nothing without a board. With a name and a board point at x = 100, the number starts at
// 130, aligned left, and the name stands at 70.
void PlayerInfo::ShowNumber(bool attacked, const char* atlas, int value, const std::string& name,
                            bool sinking) {
    DispelManager* board = DispelManager::s_pDispelManager;
    if (!board) return;
    CCGameLayer* layer = board->GetNumberLayer();
    engine::Point at = BoardNumberPos();
    const bool named = !name.empty();
    if (named) at.x += kNumberShift;
    const int alignment = named ? kAlignLeft : kAlignCentre;
    PlayerNumberHeal* number =
        attacked ? PlayerNumberAttacked::Create(atlas, atlas, layer, at, kNumberBox, alignment)
                 : PlayerNumberHeal::Create(atlas, atlas, layer, at, kNumberBox, alignment);
    if (!number) return;
    number->SetValue(value);
    if (sinking) number->ReverseSpeedY();
    if (named) number->InitSkillEffect(name, layer, engine::Point(at.x - kNameShift, at.y));
    board->PushBackNumber(number);
}

void PlayerInfo::ShowRisingBanner(const std::string& name, const engine::Point& point) {
    if (name.empty()) return;
    auto* banner = new BattleMainSkillEffectUp();
    banner->Init(name, m_mainSkillEffectManager.GetLayer(), point);
    m_mainSkillEffectManager.PushBack(banner);
}

void PlayerInfo::AppendPower(float amount) {
    for (BattleGeneralInfo* g : m_vecGeneralInfo) {
        // Charge counts down to 0. A general at 30 given -40 stops at 0, and a positive amount
        // stops at the general's maximum.
        if (!g->IsSkillUsable()) continue;
        g->SetPower(std::min(std::max(g->GetPower() + amount, 0.0f), g->GetMaxPower()));
    }
}

// The maximum is the state furthest from ready. Unlike AppendPower, this also resets generals
// whose skill is not usable.
void PlayerInfo::ResetAllSkillPower() {
    for (BattleGeneralInfo* g : m_vecGeneralInfo) g->SetPower(g->GetMaxPower());
}

void PlayerInfo::MainSkillHealAndCD(BattleUIManager* hud, const engine::Point& point) {
    // The value is a share of the buffed maximum: 500 with 2000 HP heals 100, and at least 1.
    const int heal = m_mainSkillManager.GetHealValue();
    if (heal > 0)
        Heal(static_cast<int>(std::max(1.0f, static_cast<float>(heal) * GetMaxHp() / kRateWan)), hud,
             m_mainSkillManager.GetName(BattleMainSkillInfo::kHeal));
    // Asked once and kept, because every call rolls the chances again and a second answer could
    // differ from the first.
    const float power = m_mainSkillManager.GetPowerUp();
    if (power > 0) {
        AppendPower(-power);
        ShowRisingBanner(m_mainSkillManager.GetName(BattleMainSkillInfo::kPowerUp), point);
    }
}

// Attacked calls this last, so the stores gather only damage that landed, after all reductions.
// Each entry rolls its own chance.
void PlayerInfo::SetDamageReflect(float damage) {
    PlayerStateInfo::List1* store = m_stateInfo.GetList1(PlayerStateInfo::kReflectStore);
    for (PlayerSkillState* e : *store)
        if (e && Passes(e->m_nRate)) e->m_fValue += damage;
}

// Factors multiply: skills of 1000 and 2000 that both list the character give 1.1 x 1.2 = 1.32. No
// matching skill gives 1, which leaves the HP as it is.
float PlayerInfo::GetMainGeneralSpecialBuff(const SUserGeneralInfo* general) const {
    if (!general) return 0;
    float product = 1;
    for (const BattleMainSkillInfo* s : m_mainSkillManager.GetVecMainSkill()) {
        if (s->GetType() != BattleMainSkillInfo::kCharacterHp) continue;
        const auto* hp = static_cast<const BattleMainSkillCharacterHp*>(s);
        if (hp->HasTarget(general->m_nCharacterIndex))
            product *= 1 + static_cast<float>(hp->GetValue()) / kRateWan;
    }
    return product;
}

std::vector<DispelManager::CharacterAttackBonus> PlayerInfo::GetCharacterAttackBonuses() const {
    std::vector<DispelManager::CharacterAttackBonus> bonuses;
    for (const BattleMainSkillInfo* s : m_mainSkillManager.GetVecMainSkill()) {
        // The static_cast below relies on this type check. Each skill gets its own entry, so a
        // character listed by two skills appears in two of them.
        if (s->GetType() != BattleMainSkillInfo::kCharacterAttack) continue;
        DispelManager::CharacterAttackBonus b;
        b.m_nValue = s->GetValue();
        b.m_vecTarget = static_cast<const BattleMainSkillCharacterAttack*>(s)->GetTargetVec();
        bonuses.push_back(b);
    }
    return bonuses;
}

void PlayerInfo::DisplayBlood() {
    // A hit during a running flash does not lengthen it.
    if (m_fBloodTimer > 0) return;
    m_fBloodTimer = kBloodFrames;
    if (m_pScreenBlood) m_pScreenBlood->SetPositionY(m_fShowY);
}

void PlayerInfo::HideBlood() {
    // Clearing the timer lets the next DisplayBlood start a new flash, since it does nothing while
    // the timer is above 0.
    m_fBloodTimer = 0;
    if (m_pScreenBlood) m_pScreenBlood->SetPositionY(m_fHideY);
}

void PlayerInfo::HideAllSkillPanelName() {
    for (BattleGeneralInfo* g : m_vecGeneralInfo) g->HideSkillPanelName();
}

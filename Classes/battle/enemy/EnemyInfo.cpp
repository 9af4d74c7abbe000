/*
 * Builds one enemy from its table rows and runs it frame by frame: it comes down into its place,
 * waits, attacks, takes hits and debuffs, and dies. Create looks up the rows and Init hangs the
 * movies under one node, which moves and frees them together. After that Run drives everything in
 * a fixed order, with m_sState choosing the step. A hit merely lowers m_nHP; RunState turns that
 * into death later. Effects and damage numbers are handed to the EnemyManager, and without one the
 * enemy still fights but shows none of them.
 */
#include "EnemyInfo.h"

#include <cmath>
#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/enemy/EnemyEffectInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyNumberAttacked.h"
#include "battle/enemy/EnemyNumberCritical.h"
#include "battle/enemy/EnemyNumberHeal.h"
#include "battle/hud/BattleDialogueManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ResourceManager.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CEnemyModelTable.h"
#include "foundation/tables/CEnemyTable.h"
#include "foundation/tables/CGameTable.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/views/CCBloodBar.h"

namespace {
uint32_t g_serial = 0;

constexpr float kTallScreen = 0.84507f;
constexpr float kBodyUnitShare = 0.121875f;
constexpr int kMaxAnimationFrames = 1000;  // more than any animation of the game holds
// Bars are hidden by parking them this far above their shown height, so they need not be rebuilt
// for each hit.
constexpr float kHideOffset = 10000;
constexpr int kPercent = 100;

constexpr char kIdleKey[] = "m_pIdle";
constexpr char kGoneKey[] = "m_pGone";
constexpr char kWarningKey[] = "m_pAttPrepareEffect";
// Child names of the attack movies by slot of the model. A slot without an animation is left out
// of m_vecAttacks, so an index there need not match the slot here.
const char* const kAttackKeys[EnemyInfo::kAttackSlots] = {"m_attInfo", "m_ski1Info", "m_ski2Info",
                                                          "m_ski3Info"};

constexpr char kBarAtlas[] = "BattleHPFrame";
constexpr char kMobFrame[] = "BattleEnemyMobFrame.png";
constexpr char kMobPadding[] = "BattleEnemyMobPadding.png";
constexpr char kBossFrame[] = "BattleEnemyBossFrame.png";
constexpr char kBossPadding[] = "BattleEnemyBossPadding.png";
constexpr int kFrameZOrder = 1;
constexpr int kBarAboveNode = 2;
constexpr float kBossBarOffsetShare = 1.0f / 6;

constexpr char kMarkAtlas[] = "BattleUI";
constexpr char kMarkFrame[] = "BattleKillTag.png";
constexpr int kMarkZOrder = -10;
constexpr float kMarkSpeed = 0.2f;  // px per rendered frame
constexpr float kMarkSwing = 0.1f;  // of the mark's height

constexpr char kNumberHeal[] = "BattleNumHeal";
constexpr char kNumberOther[] = "BattleNumOther";
constexpr char kNumberCrit[] = "BattleNumCrit";
constexpr char kNumberDot[] = "BattleNumDot";
constexpr char kHealSound[] = "voc013";

constexpr int kProjectileZOrder = -100;
constexpr int kHudEffectZOrder = -50;

constexpr uint8_t kFlashLow = 32;
constexpr uint8_t kFlashHigh = 222;
constexpr uint8_t kFlashFull = 255;
constexpr int16_t kFlashIdle = 0, kFlashFalling = 1, kFlashRising = 2;
// Shake states 1 to 5 pick a step of the table in RunDouDong; 0 means the enemy stands still.
constexpr int16_t kShakeIdle = 0, kShakeLast = 5;

// A random value in [0, range).
float RandomBelow(float range) {
    // Dividing by 2^31 turns a draw of 1073741824 into 0.5, so a range of 40 gives 20.
    return static_cast<float>(BattleRandom::Instance().Draw()) / 2147483648.0f * range;
}

// A frame count of an Animation row: its decimal digits, 0 for anything else.
int FrameCount(const std::string& text) {
    // The end pointer tells a real 0 from text without a number: "12x" gives 12, "x12" gives 0 and
    // "5000" is cut to 1000.
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || n < 0) return 0;
    return n > kMaxAnimationFrames ? kMaxAnimationFrames : static_cast<int>(n);
}

const CAnimationTable* FindAnimation(const CAnimationTable* animations, const std::string& id) {
    if (!animations || id.empty()) return nullptr;
    return FindRow<CAnimationTable>(*animations, id);
}

// The caller owns the result until AddChild takes it. The idle movie gets 0 loops, an attack movie
// 1, because RunAttacking waits for its end.
CCMovieEx* MakeMovie(const CAnimationTable* row, CCGameLayer* layer, unsigned loops) {
    auto* movie = new CCMovieEx();
    movie->Init(row->m_strScriptName, row->m_strFileName, layer, loops);
    return movie;
}

// A frame animation of an Animation row, not started; null without the row or frames.
CCAnimeEx* MakeAnime(const CAnimationTable* animations, const std::string& id, CCGameLayer* layer,
                     unsigned loops) {
    std::string atlas;
    std::vector<std::string> frames;
    if (!EnemyInfo::AnalyseAnimes(animations, id, atlas, frames) || frames.empty()) return nullptr;
    auto* anime = new CCAnimeEx();
    anime->Init(atlas, frames, layer, loops);
    return anime;
}

// Takes the child over in either case: on failure it is deleted here, so the caller must not use
// its pointer again.
bool AddChild(CCTransform* node, const std::string& key, CCTransform* child) {
    node->DelChildTransform(key);
    if (node->AddChildTransform(key, child)) return true;
    delete child;
    return false;
}
}  // namespace

float EnemyInfo::WindowWidth() {
    return engine::Director::getInstance().getWinSize().width;
}

float EnemyInfo::LayoutHeight() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    return IsIphone5(size.width, size.height) ? size.height * kTallScreen : size.height;
}

// The length unit for shaking, number offsets and icon places, so that they scale with the window:
// a width of 640 gives 78.
float EnemyInfo::BodyUnit() {
    return WindowWidth() * kBodyUnitShare;
}

// A row with script name "Walk" and animation "3" gives Walk1.png, Walk2.png and Walk3.png. A row
// with no usable count still returns true with an empty list, so callers check the frames as well.
// Both outputs are cleared even when no row is found.
bool EnemyInfo::AnalyseAnimes(const CAnimationTable* animations, const std::string& id, std::string& atlas,
                              std::vector<std::string>& frames) {
    atlas.clear();
    frames.clear();
    const CAnimationTable* row = FindAnimation(animations, id);
    if (!row) return false;
    atlas = row->m_strFileName;
    const int count = FrameCount(row->m_strAnimation);
    frames.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) frames.push_back(row->m_strScriptName + Itos(n) + ".png");
    return true;
}

// Returns null when a row is missing or Init fails, and otherwise an enemy that the caller owns.
EnemyInfo* EnemyInfo::Create(CCGameLayer* layer, const std::string& id, const CEnemyTable* enemies,
                             const CEnemyModelTable* models, const CAnimationTable* animations) {
    const CEnemyTable* row = enemies ? FindRow<CEnemyTable>(*enemies, id) : nullptr;
    if (!row) {
        engine::log("--EnemyInfo::Create: no Enemy row \"%s\"", id.c_str());
        return nullptr;
    }
    const CEnemyModelTable* model = models ? FindRow<CEnemyModelTable>(*models, row->m_strModelID) : nullptr;
    if (!model) {
        engine::log("--EnemyInfo::Create: enemy \"%s\" has no EnemyModel row \"%s\"", id.c_str(),
                    row->m_strModelID.c_str());
        return nullptr;
    }
    auto* enemy = new EnemyInfo();
    if (!enemy->Init(layer, row, model, animations)) {
        delete enemy;
        return nullptr;
    }
    return enemy;
}

EnemyInfo::EnemyInfo() : m_fHiddenBloodY(kHideOffset) {
    m_unSerial = ++g_serial;
    if (m_unSerial == 0) m_unSerial = ++g_serial;  // 0 stays "no enemy"
}

EnemyInfo::~EnemyInfo() {
    for (AttAnimeInfo* att : m_vecAttacks) delete att;
    m_vecAttacks.clear();
    delete m_pBloodBar;
    delete m_pBloodFrame;
    delete m_pTargetMark;
    // The debuffs' paused movies are children of the node: none of them is touched again.
    delete m_pNode;
}

// Idle, warning and disappearing animations are required and their absence fails the whole enemy;
// attacks are optional. After a false return the object is only half built, and Create deletes it.
bool EnemyInfo::Init(CCGameLayer* layer, const CEnemyTable* row, const CEnemyModelTable* model,
                     const CAnimationTable* animations) {
    m_pLayer = layer;
    m_strID = row->m_strID;
    m_nLevel = row->m_nLevel;
    m_nType = row->m_nType;
    m_nQuality = row->m_nQuality;
    m_nEnemyType = row->m_nEnemyType;
    m_nEnemyAttr = row->m_nEnemyAttr;
    m_nHP = row->m_nHP;
    m_nATT = row->m_nATT;
    m_vecDEF = row->m_vecDEF;
    m_nHealth = row->m_nHealth;
    m_nAttTick = row->m_nAttTick;
    // Turns milliseconds into nominal frames: 500 ms at 60 frames per second become 30.
    m_fRefreshDelay = static_cast<float>(row->m_nRefreshTick) * 0.001f * static_cast<float>(CCAnimeEx::s_fps);
    m_strName = CGameTable::s_gameTable.FindLanguage(row->m_strNameID);
    m_strDescription = CGameTable::s_gameTable.FindLanguage(row->m_strTextID);
    m_strArmsID = model->m_strArmsID;
    m_fEnterSpeed = LayoutHeight() * kEnterSpeed;

    delete m_pNode;
    m_pNode = new CCTransform();

    const CAnimationTable* idle = FindAnimation(animations, model->m_strIdleID);
    if (!idle) {
        engine::log("--EnemyInfo::Init: enemy \"%s\" has no idle animation \"%s\"", m_strID.c_str(),
                    model->m_strIdleID.c_str());
        return false;
    }
    m_pIdle = MakeMovie(idle, layer, 0);
    if (!AddChild(m_pNode, kIdleKey, m_pIdle)) return false;

    m_pAttPrepareEffect = MakeAnime(animations, model->m_strAttPrepareEffectID, layer, 0);
    if (!m_pAttPrepareEffect || !AddChild(m_pNode, kWarningKey, m_pAttPrepareEffect)) {
        engine::log("--EnemyInfo::Init: enemy \"%s\" has no warning animation \"%s\"", m_strID.c_str(),
                    model->m_strAttPrepareEffectID.c_str());
        // AddChild may already have deleted the animation, so the pointer must not survive.
        m_pAttPrepareEffect = nullptr;
        return false;
    }
    m_pGone = MakeAnime(animations, model->m_strGoneID, layer, 1);
    if (!m_pGone || !AddChild(m_pNode, kGoneKey, m_pGone)) {
        engine::log("--EnemyInfo::Init: enemy \"%s\" has no disappearing animation \"%s\"", m_strID.c_str(),
                    model->m_strGoneID.c_str());
        m_pGone = nullptr;
        return false;
    }

    for (AttAnimeInfo* att : m_vecAttacks) delete att;
    m_vecAttacks.clear();
    for (int i = 0; i < kAttackSlots; ++i) InitAttInfo(model->m_attInfo[i], kAttackKeys[i], animations);
    if (m_vecAttacks.empty())
        engine::log("--EnemyInfo::Init: enemy \"%s\" has no attack with an animation, it never attacks",
                    m_strID.c_str());

    m_fAttackTimer = m_fExtraDelay = 0;
    m_nComboRemaining = 0;
    // The HP share and the bar divide by it.
    m_fMaxHP = m_nHP >= 1 ? static_cast<float>(m_nHP) : 1.0f;
    m_sShakeState = kShakeIdle;
    m_fShakeStep = BodyUnit() * kShakeShare;
    m_sFlashState = kFlashIdle;
    // Full value means an untinted movie; RunFlashColor lowers it from here and comes back to it.
    m_byFlashValue = kFlashFull;
    m_byFlashStep = 16;
    EnemyBuffInfo* buffs[] = {&m_buffAtt,    &m_buffDef,   &m_buffDot,     &m_buffTimeTick,
                              &m_buffAttDot, &m_buffFaint, &m_buffComfuse, &m_buffFrog};
    // Each debuff needs its owner before the first hit, or CheckHit turns the hit down.
    for (EnemyBuffInfo* buff : buffs) buff->Init(0, this);
    // The slow debuff writes into this field directly, and RunWaiting adds it to the attack
    // interval.
    m_buffTimeTick.SetDelay(&m_fExtraDelay);

    m_pIdle->RunAnime();
    // The clip is measured after RunAnime has started the movie; without a clip the size stays as
    // it was. Enter later places the HP bar by the height of this movie.
    if (korvath::QzMovieClip* clip = m_pIdle->GetSprite()) {
        const engine::Rect box = clip->boundingBox();
        m_pIdle->SetOriginalSize(box.size);
    }
    return true;
}

// Only the attack's own movie is required. Effect and hit frames may stay empty, and the attack
// then works without that picture.
bool EnemyInfo::InitAttInfo(const AttInfo& att, const std::string& key, const CAnimationTable* animations) {
    const CAnimationTable* row = FindAnimation(animations, att.m_strID);
    if (!row) {
        if (!att.m_strID.empty())
            engine::log("--EnemyInfo::InitAttInfo: enemy \"%s\" attack \"%s\" has no animation, left out",
                        m_strID.c_str(), att.m_strID.c_str());
        return false;
    }
    auto* info = new AttAnimeInfo();
    info->m_nKind = att.m_nEffectType;
    AnalyseAnimes(animations, att.m_strEffectID, info->m_strEffectAtlas, info->m_vecEffectFrames);
    info->m_strSound = att.m_strSoundID;
    AnalyseAnimes(animations, att.m_strHitEffectID, info->m_strHitAtlas, info->m_vecHitFrames);
    info->m_strHitSound = att.m_strHitSoundID;
    // At least one, since the count says how often the movie is played.
    info->m_nCombo = att.m_nCombo >= 1 ? att.m_nCombo : 1;
    info->m_nRate = att.m_nRate;
    info->m_pMovie = MakeMovie(row, m_pLayer, 1);
    if (!AddChild(m_pNode, key, info->m_pMovie)) {
        delete info;
        return false;
    }
    m_vecAttacks.push_back(info);
    return true;
}

void EnemyInfo::SetCell(unsigned row, unsigned column, unsigned spanH, unsigned spanV) {
    m_unRow = row;
    m_unColumn = column;
    m_unSpanH = spanH;
    m_unSpanV = spanV;
}

CCGameLayer* EnemyInfo::EffectLayer() const {
    return m_pManager ? m_pManager->GetEffectLayer() : m_pLayer;
}

// Gives null for an index outside the list, which the faint debuff accepts as nothing to freeze.
CCMovieEx* EnemyInfo::GetAttackMovie() const {
    if (m_nAttackIndex < 0 || static_cast<size_t>(m_nAttackIndex) >= m_vecAttacks.size()) return nullptr;
    return m_vecAttacks[static_cast<size_t>(m_nAttackIndex)]->m_pMovie;
}

// ---- per frame ----

void EnemyInfo::Run() {
    // Dialogues come before the state so that one due at the current HP can hold back death.
    // Debuffs come before it too, so a damage tick that uses up the HP counts in the same frame.
    // Shake and flash run last and go on while the enemy is fainted.
    RunDialogue();
    RunEnemyNumberAttacked();
    RunBuff();
    RunState();
    RunDouDong();
    RunFlashColor();
}

bool EnemyInfo::IsGone() {
    return m_sState == kStateDead && (!m_pGone || m_pGone->IsAnimeDone());
}

// Death is decided here and not where damage is dealt, so a hit in the middle of an attack leaves
// the enemy's movies and state intact until the next call.
void EnemyInfo::RunState() {
    if (m_sState == kStateCreated || m_sState == kStateDead) return;
    if (m_nHP <= 0) {
        // While a dialogue is pending the enemy stays at 0 HP or below without moving or
        // attacking.
        if (m_sDialogueState != kDialogueNone) return;  // its dialogues come first
        Die();
        return;
    }
    RunTargetLogic();
    // The attack timer is not advanced here, so a faint during the wait delays the attack by its
    // own length. The HP bar must still run, or it would stay visible until the debuff ends.
    if (m_buffFaint.IsActive() || m_buffFrog.IsActive()) {
        RunBloodBar();
        return;
    }
    switch (m_sState) {
        case kStateEntering:
            m_pNode->MoveY(-BattleManager::GetSpeedOfRateFPS(m_fEnterSpeed));
            // A step can overshoot the resting height; Enter then sets the exact one.
            if (m_pNode->GetPositionY() <= m_fRestY) Enter();
            break;
        case kStateWaiting:
            RunWaiting();
            break;
        case kStateAttacking:
            RunAttacking();
            break;
        case kStateCombo:
            // This state lasts one frame between two plays of the movie. A melee attack strikes at
            // the start of each play, the other kinds act at its end in RunAttacking.
            if (const AttAnimeInfo* att = m_vecAttacks[static_cast<size_t>(m_nAttackIndex)])
                if (att->m_nKind == kAttMelee) Strike();
            m_sState = kStateAttacking;
            break;
        default:
            break;
    }
}

// Runs once, on arrival. The heights for bar and target mark are fixed here because they depend on
// the resting place, so InitTargetInfo must follow them.
void EnemyInfo::Enter() {
    m_sState = kStateWaiting;
    m_sEntered = BattleManager::s_newPlayerState != 0 ? 2 : 1;
    m_pNode->SetPositionY(m_fRestY);
    m_fShownBloodY = m_pNode->GetPositionY() + (m_pIdle ? m_pIdle->GetHeight() : 0);
    m_fHiddenBloodY = m_fShownBloodY + kHideOffset;
    HideBloodBar();
    InitTargetInfo();
    // An attack tick of 3000 ms at 60 frames per second gives an interval of 180.
    m_nAttackInterval =
        static_cast<int>(static_cast<float>(m_nAttTick) * 0.001f * static_cast<float>(CCAnimeEx::s_fps));
    const int window = static_cast<int>(static_cast<float>(m_nAttackInterval) * kFirstStrikeShare);
    // The first wait gets a random head start, so enemies arriving together do not strike
    // together: a draw of 40 with an interval of 180 leaves 140 frames. An empty window skips the
    // draw.
    m_fAttackTimer = window > 0 ? static_cast<float>(BattleRandom::Instance().Below(window)) : 0;
}

// Counts up to the attack, shows the warning shortly before it, then picks an attack and starts
// its movie. The early return for an empty list is what lets ChooseAttack and the indexing below
// go without a check.
void EnemyInfo::RunWaiting() {
    RunBloodBar();
    if (IsStillType(m_nEnemyType) || m_vecAttacks.empty()) return;
    m_fAttackTimer += BattleManager::GetSpeedOfRateFPS(1);
    const float due = static_cast<float>(m_nAttackInterval) + m_fExtraDelay;
    if (m_fAttackTimer >= due - kWarningSeconds * static_cast<float>(CCAnimeEx::s_fps)) {
        // A missing sprite serves as the sign that the warning is not running yet, so it is
        // started once and not in every frame of the warning time.
        if (m_pAttPrepareEffect && !m_pAttPrepareEffect->GetSprite()) {
            m_pAttPrepareEffect->RunAnime();
            BattleUIManager* hud = m_pManager ? m_pManager->GetBattleUIManager() : nullptr;
            if (hud && BattleManager::s_newPlayerState == 1) hud->SetPicTwo();
        }
    } else if (m_pAttPrepareEffect) {
        // A slow debuff that begins during the warning moves the due time back, and the warning
        // stops until the time is near again.
        m_pAttPrepareEffect->StopAnime();
    }
    if (m_fAttackTimer < due) return;
    m_fAttackTimer = 0;
    m_sState = kStateAttacking;
    m_pIdle->StopAnime();
    if (m_pAttPrepareEffect) m_pAttPrepareEffect->StopAnime();
    ChooseAttack();
    AttAnimeInfo* att = m_vecAttacks[static_cast<size_t>(m_nAttackIndex)];
    att->m_pMovie->RunAnime();
    m_nComboRemaining = att->m_nCombo;
    // A melee hit lands with the start of the movie. The combo count is already set, so CheckCombo
    // can take over when the movie ends.
    if (att->m_nKind == kAttMelee) Strike();
}

// Walks through the rates as shares of 100. With rates 30 and 50 a draw of 20 takes the first
// attack, 60 becomes 30 and takes the second, and 90 ends at 10 and falls to the even draw below.
void EnemyInfo::ChooseAttack() {
    BattleRandom& random = BattleRandom::Instance();
    int r = random.Below(kPercent);
    for (size_t i = 0; i < m_vecAttacks.size(); ++i) {
        if (m_vecAttacks[i]->m_nRate > r) {
            m_nAttackIndex = static_cast<int>(i);
            return;
        }
        r -= m_vecAttacks[i]->m_nRate;
    }
    // The rates left the rest (all of it when they add up to 0) to a uniform draw.
    m_nAttackIndex = random.Below(static_cast<int>(m_vecAttacks.size()));
}

// Waits for the movie to end, lets the attack take effect according to its kind, then leaves the
// next play or the return to waiting to CheckCombo.
void EnemyInfo::RunAttacking() {
    RunBloodBar();
    AttAnimeInfo* att = m_vecAttacks[static_cast<size_t>(m_nAttackIndex)];
    if (!att->m_pMovie->IsAnimeDone()) return;
    CCGameLayer* effects = EffectLayer();
    switch (att->m_nKind) {
        case kAttMelee:
            break;  // it struck when the movie started
        case kAttProjectile:
            if (!CheckAttAbnormal()) {
                auto* effect = new EnemyEffectInfo();
                effect->m_nKind = kAttProjectile;
                // The damage is fixed at launch, so an attack-down debuff that starts or ends
                // during the flight does not change it.
                effect->m_nDamage = GetAttack();
                if (!att->m_vecEffectFrames.empty()) {
                    effect->m_pEffect =
                        CCAnimeEx::Create(att->m_strEffectAtlas, att->m_vecEffectFrames, effects, 0);
                    if (effect->m_pEffect) {
                        effect->m_pEffect->SetPosition(m_pNode->GetPositionX(), m_pNode->GetPositionY());
                        effect->m_pEffect->SetFlipY(true);
                        effect->m_pEffect->SetZOrder(kProjectileZOrder);
                    }
                }
                if (!att->m_vecHitFrames.empty()) {
                    effect->m_pHit = new CCAnimeEx();
                    effect->m_pHit->Init(att->m_strHitAtlas, att->m_vecHitFrames, effects, 1);
                }
                if (m_pManager) {
                    // The manager takes the effect over with both animations; with no manager it
                    // is deleted at once and the projectile deals no damage.
                    m_pManager->PushBackEnemyEffect(effect);
                } else {
                    delete effect;
                }
            }
            break;
        case kAttSpell:
        case kAttHit:
            if (!CheckAttAbnormal()) {
                auto* effect = new EnemyEffectInfo();
                effect->m_nKind = att->m_nKind;
                effect->m_nDamage = GetAttack();
                CCAnimeEx* anime = MakeHudEffect(att->m_nKind == kAttHit, 1, kHudEffectZOrder);
                if (att->m_nKind == kAttHit) {
                    effect->m_pHit = anime;
                } else {
                    effect->m_pEffect = anime;
                }
                // Copied first, because the effect belongs to the manager or is already deleted by
                // the time the player is hurt.
                const int damage = effect->m_nDamage;
                if (m_pManager) {
                    m_pManager->PushBackEnemyEffect(effect);
                } else {
                    delete effect;
                }
                HurtPlayer(damage);
            }
            break;
        case kAttHeal: {
            // A heal does not go through CheckAttAbnormal, so neither confusion nor damage on
            // attack touches it.
            auto* effect = new EnemyEffectInfo();
            effect->m_nKind = kAttHeal;
            effect->m_pEffect = MakeHudEffect(false, 1, kHudEffectZOrder);
            if (m_pManager) {
                m_pManager->PushBackEnemyEffect(effect);
            } else {
                delete effect;
            }
            Heal(m_nHealth);
            break;
        }
        default:
            return;  // an attack of no known kind keeps the enemy where it is
    }
    CheckCombo();
}

// A combo of 3 counts down 2, 1, 0, so the movie plays three times in all. It is stopped before
// being run again so that each play starts afresh.
void EnemyInfo::CheckCombo() {
    AttAnimeInfo* att = m_vecAttacks[static_cast<size_t>(m_nAttackIndex)];
    att->m_pMovie->StopAnime();
    if (--m_nComboRemaining <= 0) {
        m_nComboRemaining = 0;
        m_pIdle->RunAnime();
        m_sState = kStateWaiting;
        return;
    }
    att->m_pMovie->RunAnime();
    m_sState = kStateCombo;
}

// One melee hit: the player loses the damage at once and the effect is only the picture of it. A
// confused enemy returns early and shows no hit on the player.
void EnemyInfo::Strike() {
    if (CheckAttAbnormal()) return;
    auto* effect = new EnemyEffectInfo();
    effect->m_nKind = kAttMelee;
    effect->m_nDamage = GetAttack();
    effect->m_pHit = MakeHudEffect(true, 1, kHudEffectZOrder);
    const int damage = effect->m_nDamage;
    if (m_pManager) {
        m_pManager->PushBackEnemyEffect(effect);
    } else {
        delete effect;
    }
    HurtPlayer(damage);
}

// Uses the attack chosen last, so ChooseAttack must have run. Null is a normal result, for an
// attack without frames or without a HUD, and the effect then simply has no picture.
CCAnimeEx* EnemyInfo::MakeHudEffect(bool hit, unsigned loops, int zOrder) {
    const AttAnimeInfo* att = m_vecAttacks[static_cast<size_t>(m_nAttackIndex)];
    const std::string& atlas = hit ? att->m_strHitAtlas : att->m_strEffectAtlas;
    const std::vector<std::string>& frames = hit ? att->m_vecHitFrames : att->m_vecEffectFrames;
    BattleUIManager* hud = m_pManager ? m_pManager->GetBattleUIManager() : nullptr;
    if (frames.empty() || !hud) return nullptr;
    CCAnimeEx* anime = CCAnimeEx::Create(atlas, frames, hud->GetSkillBackLayer(), loops);
    if (!anime) return nullptr;
    const engine::Point at = hud->GetDispelNumberPos();
    anime->SetPosition(at.x, at.y);
    anime->SetZOrder(zOrder);
    return anime;
}

void EnemyInfo::HurtPlayer(int damage) {
    if (BattleManager::s_pPlayerInfo) BattleManager::s_pPlayerInfo->Attacked(damage);
}

// Has side effects, so it is called once per damaging attack; true means confusion has used the
// attack up. Both debuffs can bite together: a value of 20 and an attack of 50 cost the enemy 70
// HP.
bool EnemyInfo::CheckAttAbnormal() {
    if (m_buffAttDot.IsActive()) TakeDamage(static_cast<int>(m_buffAttDot.GetValue()), false);
    if (!m_buffComfuse.IsActive()) return false;
    TakeDamage(GetAttack(), false);
    return true;
}

// With an attack of 200 a value of 0.25 gives 150 and a value of 30 gives 170. A value of exactly
// 1 counts as an amount. The result is at least 1, so a value of 250 gives 1.
int EnemyInfo::GetAttack() const {
    float v = m_buffAtt.IsActive() ? m_buffAtt.GetValue() : 0;
    if ((v > 0 && v < 1) || (v > -1 && v < 0)) v *= static_cast<float>(m_nATT);
    const float damage = static_cast<float>(m_nATT) - v;
    return damage < 1 ? 1 : static_cast<int>(damage);
}

// Reports the death to the clear conditions, drops the bar and starts the disappearing animation.
// RunState no longer gets here once the state is dead, so a death is counted once.
void EnemyInfo::Die() {
    EndClearType();
    delete m_pBloodBar;
    m_pBloodBar = nullptr;
    delete m_pBloodFrame;
    m_pBloodFrame = nullptr;
    // This also stops m_pGone, so it has to come before m_pGone is run.
    StopAllAnime();
    if (m_pGone) m_pGone->RunAnime();
    m_sState = kStateDead;
}

// The conditions are independent: each one present is told. The two counters go up by one, the
// third strikes this enemy's id off its list.
void EnemyInfo::EndClearType() {
    if (!m_pManager) return;
    if (StateClearType* all = m_pManager->GetClearType()) all->SetTargetNum(all->GetTargetNum() + 1);
    if (StateClearType1* count = m_pManager->GetClearType1()) count->SetTargetNum(count->GetTargetNum() + 1);
    if (StateClearType2* named = m_pManager->GetClearType2()) named->EraseTarget(m_strID);
}

void EnemyInfo::StopAllAnime() {
    if (m_pIdle) m_pIdle->StopAnime();
    if (m_pAttPrepareEffect) m_pAttPrepareEffect->StopAnime();
    for (AttAnimeInfo* att : m_vecAttacks) att->m_pMovie->StopAnime();
    if (m_pGone) m_pGone->StopAnime();
}

// Puts the enemy back to the start of a full attack interval. It starts no movie; the frog debuff
// does that itself when it ends.
void EnemyInfo::ResetIdleState() {
    m_sState = kStateWaiting;
    m_fAttackTimer = 0;
    m_fExtraDelay = 0;
    m_nComboRemaining = 0;
}

// ---- HP bar and target mark ----

void EnemyInfo::InitEnemyBloodBar(CCGameLayer* layer) {
    InitBloodBar(layer, kMobFrame, kMobPadding, false);
}

void EnemyInfo::InitBossBloodBar(CCGameLayer* layer) {
    InitBloodBar(layer, kBossFrame, kBossPadding, true);
}

// Builds frame and bar at the hidden height; the first hit or heal brings them into view. Their x
// is read from the node here, so the node must already stand in its column.
void EnemyInfo::InitBloodBar(CCGameLayer* layer, const char* frame, const char* padding, bool boss) {
    delete m_pBloodFrame;
    delete m_pBloodBar;
    const float x = m_pNode->GetPositionX();
    m_pBloodFrame = CCAnimeEx::Create(kBarAtlas, frame, layer);
    if (m_pBloodFrame) {
        m_pBloodFrame->SetPosition(x, m_fHiddenBloodY);
        m_pBloodFrame->SetZOrder(kFrameZOrder);
    }
    m_pBloodBar = CCBloodBar::Create(kBarAtlas, {padding}, layer, x, m_fHiddenBloodY, 1);
    if (m_pBloodBar) {
        m_pBloodBar->SetDirect(CCBloodBar::kFixLeft);
        m_pBloodBar->SetZOrder(m_pNode->GetZOrder() + kBarAboveNode);
    }
    m_fBloodOffset = 0;
    // A boss bar is lifted by a sixth of the height difference: a frame of 60 and a bar of 36 give
    // 4.
    if (boss && m_pBloodFrame && m_pBloodBar && m_pBloodBar->GetAnime())
        m_fBloodOffset =
            (m_pBloodFrame->GetHeight() - m_pBloodBar->GetAnime()->GetHeight()) * kBossBarOffsetShare;
}

void EnemyInfo::DisplayBloodBar() {
    // TakeDamage calls this before it subtracts, so the check sees the HP from before the hit.
    if (m_nHP < 1) return;
    m_fBloodTimer = kBarSeconds * static_cast<float>(CCAnimeEx::s_fps);
    if (m_pBloodFrame) m_pBloodFrame->SetPositionY(m_fShownBloodY);
    // MoveY takes a distance, so the wanted height is given as the difference from GetSrcY.
    if (m_pBloodBar) m_pBloodBar->MoveY(m_fShownBloodY + m_fBloodOffset - m_pBloodBar->GetSrcY());
}

void EnemyInfo::HideBloodBar() {
    if (m_pBloodFrame) m_pBloodFrame->SetPositionY(m_fHiddenBloodY);
    if (m_pBloodBar) m_pBloodBar->MoveY(m_fHiddenBloodY - m_pBloodBar->GetSrcY());
}

// Counts down the time since the last hit or heal and hides the bar at the end. The scale is
// refreshed here and not at the hit, so several hits in one frame show as one change.
void EnemyInfo::RunBloodBar() {
    if (m_fBloodTimer <= 0) return;
    m_fBloodTimer -= BattleManager::GetSpeedOfRateFPS(1);
    if (m_pBloodBar) {
        // 150 HP of 600 scale the bar to 0.25. RunState gets here only with HP above 0, and Heal
        // stops at the maximum, so the share stays above 0 and does not pass 1.
        m_pBloodBar->SetScale(static_cast<float>(m_nHP) / m_fMaxHP);
        m_pBloodBar->Run();
    }
    if (m_fBloodTimer <= 0) HideBloodBar();
}

// Gives a mark only to an enemy whose id the clear condition lists. It relies on m_fShownBloodY,
// which Enter has just set.
void EnemyInfo::InitTargetInfo() {
    StateClearType2* named = m_pManager ? m_pManager->GetClearType2() : nullptr;
    if (!named || !named->IsFind(m_strID)) return;
    delete m_pTargetMark;
    m_pTargetMark = CCAnimeEx::Create(kMarkAtlas, kMarkFrame, m_pLayer);
    if (!m_pTargetMark) return;
    m_pTargetMark->SetPosition(m_pNode->GetPositionX(), m_fShownBloodY);
    m_pTargetMark->SetZOrder(kMarkZOrder);
    m_fTargetSpeed = kMarkSpeed;
    // A mark 50 high swings 5 up and 5 down around the shown bar height.
    m_fTargetTop = m_fShownBloodY + m_pTargetMark->GetHeight() * kMarkSwing;
    m_fTargetBottom = m_fShownBloodY - m_pTargetMark->GetHeight() * kMarkSwing;
    m_sTargetDirect = 1;
}

// Moves first and turns afterwards, so the mark can pass a limit by up to one step. Each test also
// looks at the direction, so a mark beyond a limit is not turned back outwards.
void EnemyInfo::RunTargetLogic() {
    if (!m_pTargetMark) return;
    m_pTargetMark->MoveY(m_fTargetSpeed * static_cast<float>(m_sTargetDirect));
    const float y = m_pTargetMark->GetPositionY();
    if (m_sTargetDirect > 0 && y >= m_fTargetTop) m_sTargetDirect = -1;
    if (m_sTargetDirect < 0 && y <= m_fTargetBottom) m_sTargetDirect = 1;
}

// ---- hits, numbers, heals ----

void EnemyInfo::TakeDamage(int value, bool critical, bool other) {
    // Number and bar come before the subtraction, because DisplayBloodBar ignores an enemy without
    // HP and the last hit would not show the bar.
    DisplayNumbers(value, critical, other, false);
    DisplayBloodBar();
    // HP may fall below 0; RunState treats 0 and less alike.
    m_nHP -= value;
    AttackedEffect();
}

void EnemyInfo::Heal(int amount) {
    GameInfo::s_gameInfo.m_audio.PlaySound(kHealSound);
    DisplayNumbers(amount, false, false, true);
    DisplayBloodBar();
    // Added as floats and then cut to the maximum: 90 of 100 HP healed by 30 show the number 30
    // but end at 100.
    const float hp = static_cast<float>(m_nHP) + static_cast<float>(amount);
    m_nHP = hp > m_fMaxHP ? static_cast<int>(m_fMaxHP) : static_cast<int>(hp);
}

// Starts a shake in one of three hits and a flash in one of four, on average. An effect already
// running is not restarted, and no random number is drawn for it then.
void EnemyInfo::AttackedEffect() {
    BattleRandom& random = BattleRandom::Instance();
    if (m_sShakeState == kShakeIdle && random.Draw() % 3 == 0) m_sShakeState = 1;
    if (m_sFlashState == kFlashIdle && (random.Draw() & 3) == 0) m_sFlashState = kFlashFalling;
}

void EnemyInfo::DisplayNumbers(int value, bool critical, bool other, bool heal) {
    if (!heal && !other && !critical) {
        // Plain hits wait in a queue so that their numbers do not cover each other. Up to
        // kNumberQueue + 1 values wait; when that many are there, a further one is shown at once,
        // ahead of them.
        if (m_dequeNumbers.size() > static_cast<size_t>(kNumberQueue)) {
            PushBackAttackedNumber(value);
        } else {
            m_dequeNumbers.push_back(value);
        }
        return;
    }
    if (!m_pManager) return;
    const float u = BodyUnit();
    const engine::Point at(m_pNode->GetPositionX(), m_pNode->GetPositionY());
    const engine::Size box(EnemyNumber::kGlyphWidth, EnemyNumber::kGlyphHeight);
    CCGameLayer* layer = EffectLayer();
    EnemyNumber* number = nullptr;
    // Heal wins over other, and other over critical, when several flags are set.
    if (heal) {
        number = EnemyNumberHeal::Create(kNumberHeal, kNumberHeal, layer, at, box);
    } else if (other) {
        EnemyNumberAttacked* attacked =
            EnemyNumberAttacked::Create(kNumberOther, kNumberOther, layer, at, box);
        // With a body unit of 78 the first value lies from -39 to below 39 and the second from
        // 62.4 to below 101.4, which scatters numbers that appear at the same spot.
        if (attacked) attacked->SetInfo(RandomBelow(u) - u * 0.5f, RandomBelow(u * 0.5f) + u * 0.8f);
        number = attacked;
    } else {
        // With a body unit of 78 a critical number starts 23.4 to the left of the enemy and 15.6
        // above it.
        const engine::Point crit(at.x - u * 0.3f, at.y + u * 0.2f);
        EnemyNumberCritical* critNumber =
            EnemyNumberCritical::Create(kNumberCrit, kNumberCrit, layer, crit, box);
        if (critNumber) critNumber->SetInfo(RandomBelow(u * 0.2f) + u, RandomBelow(u * 0.3f) + u * 0.85f);
        number = critNumber;
    }
    if (!number) return;
    number->SetValue(value);
    m_pManager->PushBackEnemyNumber(number);
}

// Shows a plain hit at once, for the queue as well as for its overflow. Without a manager the
// value is dropped, since nothing else would own the number.
void EnemyInfo::PushBackAttackedNumber(int value) {
    if (!m_pManager) return;
    const float u = BodyUnit();
    const engine::Point at(m_pNode->GetPositionX() + u * 0.2f, m_pNode->GetPositionY() + u * 0.7f);
    EnemyNumberAttacked* number =
        EnemyNumberAttacked::Create(kNumberDot, kNumberDot, EffectLayer(), at,
                                    engine::Size(EnemyNumber::kGlyphWidth, EnemyNumber::kGlyphHeight));
    if (!number) return;
    number->SetInfo(RandomBelow(u) - u * 0.5f, RandomBelow(u * 0.5f) + u * 0.8f);
    number->SetValue(value);
    m_pManager->PushBackEnemyNumber(number);
}

// The timer keeps falling while nothing waits, so the first hit after a pause is shown without
// delay and the following ones are spaced by kNumberInterval.
void EnemyInfo::RunEnemyNumberAttacked() {
    m_fNumberTimer -= BattleManager::GetSpeedOfRateFPS(1);
    if (m_fNumberTimer > 0 || m_dequeNumbers.empty()) return;
    const int value = m_dequeNumbers.front();
    m_dequeNumbers.pop_front();
    PushBackAttackedNumber(value);
    m_fNumberTimer = kNumberInterval;
}

void EnemyInfo::RunDouDong() {
    if (m_sShakeState == kShakeIdle) return;
    static const float kSteps[kShakeLast] = {-1, 2, -2, 2, -1};
    // The steps add up to 0: the node stands at -1, 1, -1, 1 and then 0 units from where it began.
    // A changed table must keep that sum, or each shake would shift the enemy.
    m_pNode->MoveX(kSteps[m_sShakeState - 1] * m_fShakeStep);
    m_sShakeState = m_sShakeState >= kShakeLast ? kShakeIdle : static_cast<int16_t>(m_sShakeState + 1);
}

// From 255 in steps of 16 the value reaches 31 after fourteen frames and turns, then climbs to 223
// after twelve more and is set to 255. The limits leave room for one step on either side, so the
// byte does not wrap; a larger step needs other limits.
void EnemyInfo::RunFlashColor() {
    if (m_sFlashState == kFlashIdle) return;
    if (m_sFlashState == kFlashFalling) {
        m_byFlashValue = static_cast<uint8_t>(m_byFlashValue - m_byFlashStep);
        if (m_byFlashValue <= kFlashLow) m_sFlashState = kFlashRising;
    } else {
        m_byFlashValue = static_cast<uint8_t>(m_byFlashValue + m_byFlashStep);
        if (m_byFlashValue > kFlashHigh) {
            m_byFlashValue = kFlashFull;
            m_sFlashState = kFlashIdle;
        }
    }
    ApplyFlashColor();
}

// Red stays full while green and blue fall, so the enemy turns red. The attack movies are tinted
// along with the idle one, so a change of movie during the flash keeps the colour.
void EnemyInfo::ApplyFlashColor() {
    const engine::Color3B colour(kFlashFull, m_byFlashValue, m_byFlashValue);
    if (m_pIdle) m_pIdle->SetColor(colour);
    for (AttAnimeInfo* att : m_vecAttacks) att->m_pMovie->SetColor(colour);
}

// ---- debuffs ----

void EnemyInfo::SetAttDownBuff(float value, float duration, const std::string& atlas,
                               const std::vector<std::string>& frames) {
    // This and the following setters only pass the call on. The debuff itself decides whether it
    // takes, and its icon goes on the effect layer.
    m_buffAtt.InitInfo(value, duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetDefDownBuff(float value, float duration, const std::string& atlas,
                               const std::vector<std::string>& frames) {
    m_buffDef.InitInfo(value, duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetDotBuff(float damage, float duration, const std::string& atlas,
                           const std::vector<std::string>& frames) {
    m_buffDot.InitInfo(damage, duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetTimeTickBuff(float extraDelay, const std::string& atlas,
                                const std::vector<std::string>& frames) {
    // Takes no duration, because the slow debuff brings its own fixed one.
    m_buffTimeTick.InitInfo(extraDelay, atlas, frames, EffectLayer());
}

void EnemyInfo::SetAttDot(float damage, float duration, const std::string& atlas,
                          const std::vector<std::string>& frames) {
    m_buffAttDot.InitInfo(damage, duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetFaint(float duration, const std::string& atlas, const std::vector<std::string>& frames) {
    m_buffFaint.InitInfo(duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetComfuse(float duration, const std::string& atlas, const std::vector<std::string>& frames) {
    m_buffComfuse.InitInfo(duration, atlas, frames, EffectLayer());
}

void EnemyInfo::SetFrog(float duration, const std::string& atlas, const std::vector<std::string>& frames) {
    m_buffFrog.InitInfo(duration, atlas, frames, EffectLayer());
}

// Debuffs that are not active return at once, so all can be called blindly. The icon cycler comes
// last, so one that has just ended can be dropped in the same frame.
void EnemyInfo::RunBuff() {
    m_buffAtt.Run();
    m_buffDef.Run();
    m_buffDot.Run();
    m_buffTimeTick.Run();
    m_buffAttDot.Run();
    m_buffFaint.Run();
    m_buffComfuse.Run();
    m_buffFrog.Run();
    m_buffManager.Run();
}

// ---- dialogues ----

void EnemyInfo::RunDialogue() {
    // Goes from unscanned to pending to none. The HP shares at which this enemy speaks are claimed
    // once and then worked off one at a time; with none left the state stays at none and RunState
    // may let the enemy die.
    BattleDialogueManager* dialogues = BattleDialogueManager::s_pBattleDialogueManager;
    if (m_sDialogueState == kDialogueUnscanned) {
        if (dialogues) {
            for (float rate : dialogues->ClaimEnemyDialogues(m_strID, m_unSerial)) m_setRates.insert(rate);
        }
        m_sDialogueState = kDialoguePending;
    }
    if (m_sDialogueState != kDialoguePending) return;
    if (m_setRates.empty()) {
        m_sDialogueState = kDialogueNone;
        return;
    }
    // Nothing is said before the enemy has reached its place.
    if (!m_sEntered) return;
    const float rate = *m_setRates.begin();
    // A rate of 0.5 with a maximum of 1000 waits until the HP is 500 or less.
    if (rate < static_cast<float>(m_nHP) / m_fMaxHP) return;
    if (!dialogues) {
        m_setRates.erase(m_setRates.begin());
        return;
    }
    // A rate of 0.5 gives the id followed by "*5000". Rounding instead of cutting keeps a float
    // just below a whole number from giving a wrong key.
    const std::string key = m_strID + "*" + Itos(static_cast<int>(std::lround(rate * 10000)));
    if (!dialogues->HasDialogue(key)) {
        m_setRates.erase(m_setRates.begin());  // a dialogue that is not there never holds the enemy back
        return;
    }
    // The rate is removed only when the dialogue was accepted; otherwise the next frame tries
    // again, and an enemy without HP waits that long.
    if (dialogues->SetMapIterUsed(key)) m_setRates.erase(m_setRates.begin());
}

/*
 * Holds what skills and statuses share: their data, start animation, effects, target choice and
 * the chaining of further statuses. InitInfo comes first, since the later steps read what it
 * stores. Each frame, a run waits for RunP0Logic and then moves the effects on with RunVecEffect.
 * The extract hooks pass the serials in m_setTargets to the manager when the act type fits and the
 * roll passes.
 */
#include "BattleSkillType.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/skill/BattleEffect.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "battle/skill/GeneralStatusInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ResourceManager.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMaskAnime.h"

namespace {
constexpr float kTallScreen = 0.84507f;  // share of the window height the layout uses on tall screens
constexpr float kFieldTop = 0.8541667f;  // the enemy grid's top row, share of the layout height
constexpr float kCellShare = 0.125f;     // a cell is an eighth of the window width
constexpr float kP0Scale = 2.0f;
constexpr size_t kP0Entries = 3;  // [animation id, position mode, wait flag]
constexpr int kP0OverBoard = 1;   // position mode: the middle of the board
}  // namespace

// The effects, both infos and the start animation are owned here, while the layer, table and
// manager are borrowed. The effects go first because they may have been given the status info.
BattleSkillType::~BattleSkillType() {
    for (BattleEffect* effect : m_vecEffect) delete effect;
    m_vecEffect.clear();
    delete m_pSkillInfo;
    delete m_pStatusInfo;
    delete m_pP0Anime;
}

// Takes over skill and status, which must be heap objects that nobody else deletes. Call it once
// per object, since it overwrites earlier infos without deleting them.
void BattleSkillType::InitInfo(CCGameLayer* layer, const CAnimationTable* animations,
                               const std::vector<std::string>& ids, GeneralSkillInfo* skill,
                               GeneralStatusInfo* status, BattleSkillManager* manager) {
    m_pLayer = layer;
    m_pAnimationTable = animations;
    m_vecAnimes = AnalyseAnimes(animations, ids);
    m_pSkillInfo = skill;
    m_pStatusInfo = status;
    m_pManager = manager;
}

std::vector<SkillAnimeInfo> BattleSkillType::AnalyseAnimes(const CAnimationTable* animations,
                                                           const std::vector<std::string>& ids) {
    std::vector<SkillAnimeInfo> out;
    if (!animations) return out;
    for (const std::string& id : ids) {
        SkillAnimeInfo info;
        // An id whose Init fails leaves no gap: if the second of three fails, the third gets index
        // 1, which is the index GetSkillAnime uses.
        if (info.Init(*animations, id)) out.push_back(std::move(info));
    }
    return out;
}

bool BattleSkillType::Run() {
    if (!RunP0Logic()) return false;
    return RunVecEffect();
}

// The first call starts the animation, taking the skill's list before the status's. Without the
// wait flag it returns true in that same call; with it, the callers stay blocked until the
// animation is done.
bool BattleSkillType::RunP0Logic() {
    if (m_sP0State == kP0NotStarted) {
        const std::vector<std::string>* list = nullptr;
        if (m_pSkillInfo && m_pSkillInfo->m_vecFullScrAniRes.size() == kP0Entries) {
            list = &m_pSkillInfo->m_vecFullScrAniRes;
        } else if (m_pStatusInfo && m_pStatusInfo->m_vecFullScrAniRes.size() == kP0Entries) {
            list = &m_pStatusInfo->m_vecFullScrAniRes;
        }
        // Set before the attempt, so a missing list or a failed animation never holds the skill
        // up.
        m_sP0State = kP0Done;
        if (list && CreateP0(*list) && (*list)[2] == "1") m_sP0State = kP0Awaited;
    } else if (m_sP0State == kP0Awaited && (!m_pP0Anime || m_pP0Anime->IsAnimeDone())) {
        if (m_pP0Anime) m_pP0Anime->StopAnime();
        m_sP0State = kP0Done;
    }
    return m_sP0State == kP0Done;
}

bool BattleSkillType::CreateP0(const std::vector<std::string>& list) {
    if (list.size() != kP0Entries || !m_pAnimationTable) return false;
    SkillAnimeInfo anime;
    if (!anime.Init(*m_pAnimationTable, list[0])) {
        engine::log("--BattleSkillType::CreateP0: no Animation row \"%s\"", list[0].c_str());
        return false;
    }
    const float w = WindowWidth();
    // Over the board, y is half the board's lines in cells above its start: 6 lines at a width of
    // 640 give 3 x 80 = 240 plus the start. Otherwise it lies one cell below the grid's top row: a
    // layout height of 960 gives 820 - 80 = 740.
    const float y = std::atoi(list[1].c_str()) == kP0OverBoard
                        ? DispelManager::s_dispelLine * 0.5f * w * kCellShare + DispelManager::s_dispelInitY
                        : LayoutHeight() * kFieldTop - w * kCellShare;
    delete m_pP0Anime;
    m_pP0Anime = anime.Play(m_pLayer, 1, w * 0.5f, y, 0);
    if (!m_pP0Anime) return false;
    m_pP0Anime->SetScale(kP0Scale);
    anime.PlaySound();
    return true;
}

// Moves each effect on by one frame and deletes the finished ones. After an erase the index stays,
// because the next effect has moved into that place. An empty list returns true, so a skill
// without effects is not held up.
bool BattleSkillType::RunVecEffect() {
    // By index: an effect's hit may start statuses, never effects of this object, but stay safe.
    for (size_t i = 0; i < m_vecEffect.size();) {
        if (m_vecEffect[i]->Run()) {
            delete m_vecEffect[i];
            m_vecEffect.erase(m_vecEffect.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return m_vecEffect.empty();
}

// Takes ownership: the effect is deleted when its Run returns true, or with this object.
void BattleSkillType::PushBackBattleEffect(BattleEffect* effect) {
    if (effect) m_vecEffect.push_back(effect);
}

// The pointer leads into m_vecAnimes, so it must not be kept across another InitInfo. Callers must
// handle null for an index out of range.
const SkillAnimeInfo* BattleSkillType::GetSkillAnime(size_t index) const {
    return index < m_vecAnimes.size() ? &m_vecAnimes[index] : nullptr;
}

// A null enemy counts as off the field, so lookup results can be passed in directly.
bool BattleSkillType::IsOnField(const EnemyInfo* enemy) {
    return enemy && enemy->GetState() >= kOnField;
}

bool BattleSkillType::Matches(const EnemyInfo* enemy, const std::vector<int>& qualities,
                              const std::vector<int>& types) {
    return enemy && BattleEffect::IsFind(qualities, types, enemy->GetQuality(), enemy->GetEnemyType());
}

// Adds up to count enemies to the set. Fitting ones come from the first pass, and random ones of
// any kind fill the gaps. With 5 enemies, a count of 3 and one drawn enemy that doesn't fit, two
// are added and one extra pick follows.
void BattleSkillType::SetTargetEnemys(SkillTargets& set, const std::vector<int>& qualities,
                                      const std::vector<int>& types, int count,
                                      const std::vector<EnemyInfo*>& enemies) {
    const int n = static_cast<int>(enemies.size());
    // Without this, the remainders below would divide by zero.
    if (n == 0) return;
    int added = 0;
    auto add = [&](const EnemyInfo* e) {
        // Only new serials count, so an enemy already in the set leaves a pick missing.
        if (set.insert(e->GetSerial()).second) ++added;
    };
    if (count < n) {
        std::set<int> drawn;
        // The loop ends because count is below n, so enough different indexes exist. An enemy that
        // doesn't fit still uses up its draw.
        while (static_cast<int>(drawn.size()) < count) {
            const int index = static_cast<int>(Rand() % n);
            if (!drawn.insert(index).second) continue;
            const EnemyInfo* e = enemies[static_cast<size_t>(index)];
            if (IsOnField(e) && Matches(e, qualities, types)) add(e);
        }
    } else {
        for (const EnemyInfo* e : enemies)
            if (IsOnField(e) && Matches(e, qualities, types)) add(e);
    }
    // Missing picks: random enemies of any kind, possibly ones chosen already.
    for (int missing = count - added; missing > 0; --missing) {
        // Repeats and enemies off the field are not drawn again, so the set can end up with fewer
        // than count.
        const EnemyInfo* e = enemies[static_cast<size_t>(Rand() % n)];
        if (IsOnField(e)) set.insert(e->GetSerial());
    }
}

namespace {
// count different lines of `lines` at random (all of them from that many on); every enemy on the field in
// one of them is added.
template <class LineOf>
void PickLines(std::set<int>& chosen, int count, int lines, const std::vector<EnemyInfo*>& enemies,
               SkillTargets& set, LineOf lineOf) {
    // Lines already in chosen count towards the number, so the caller should pass an empty set for
    // a fresh pick. Drawing ends only because count is below lines here.
    if (count >= lines) {
        for (int i = 0; i < lines; ++i) chosen.insert(i);
    } else {
        while (static_cast<int>(chosen.size()) < count)
            chosen.insert(static_cast<int>(BattleSkillType::Rand() % lines));
    }
    // A chosen line without enemies stays in chosen but adds no targets.
    for (const EnemyInfo* e : enemies)
        if (BattleSkillType::IsOnField(e) && chosen.count(lineOf(e))) set.insert(e->GetSerial());
}
}  // namespace

void BattleSkillType::SetTargetEnemysOfLine(std::set<int>& rows, int count,
                                            const std::vector<EnemyInfo*>& enemies, SkillTargets& set) {
    PickLines(rows, count, kGridRows, enemies, set,
              [](const EnemyInfo* e) { return static_cast<int>(e->GetRow()); });
}

void BattleSkillType::SetTargetEnemysOfColumn(std::set<int>& columns, int count,
                                              const std::vector<EnemyInfo*>& enemies, SkillTargets& set) {
    PickLines(columns, count, kGridColumns, enemies, set,
              [](const EnemyInfo* e) { return static_cast<int>(e->GetColumn()); });
}

void BattleSkillType::ChainSkillStatus(const SkillTargets& set, int row, int column) {
    const GeneralSkillInfo* s = m_pSkillInfo;
    // The roll comes last, so no chance is tested when there is nothing to chain.
    if (!s || !m_pManager || s->m_strStatusIndex.empty() || !IsRateWan(s->m_nStatusRate)) return;
    m_pManager->CreateStatus(s->m_strStatusIndex, s->m_fStatusTime, s->m_fTargetLevel, s->m_vecTargetQuality,
                             s->m_vecTargetType, s->m_vecStatusTarget, row, column, set);
}

// m_setTargets must be filled before this call, or the chained status gets an empty set.
void BattleSkillType::SkillExtractOnInit() {
    if (!m_pSkillInfo) return;
    const int kind = m_pSkillInfo->m_nActType;
    if (kind == GeneralSkillInfo::kActStart || kind == GeneralSkillInfo::kActStart2)
        ChainSkillStatus(m_setTargets, -1, -1);
}

// Chains on every call with done true, so a run must not be called again after it has returned
// true.
void BattleSkillType::SkillExtractOnEnd(bool done) {
    if (!done || !m_pSkillInfo) return;
    const int kind = m_pSkillInfo->m_nActType;
    if (kind == GeneralSkillInfo::kActEnd || kind == GeneralSkillInfo::kActKill)
        ChainSkillStatus(m_setTargets, -1, -1);
}

namespace {
// The status counterpart of ChainSkillStatus: the follow-up's time, lists and ratio come from the
// status's own row, and no row or column is passed on.
void ChainStatus(BattleSkillManager* manager, const GeneralStatusInfo* s, const SkillTargets& set) {
    if (!manager || s->m_strStatusIndex.empty() || !BattleSkillType::IsRateWan(s->m_nStatusRate)) return;
    manager->CreateStatus(s->m_strStatusIndex, s->m_fStatusTime, s->m_fTargetLevel, s->m_vecTargetQuality,
                          s->m_vecTargetType, s->m_vecStatusTarget, -1, -1, set);
}
}  // namespace

void BattleSkillType::StatusExtractOnInit() {
    if (!m_pStatusInfo) return;
    const int kind = m_pStatusInfo->m_sActType;
    if (kind == GeneralStatusInfo::kActStart || kind == GeneralStatusInfo::kActStart2)
        ChainStatus(m_pManager, m_pStatusInfo, m_setTargets);
}

void BattleSkillType::StatusExtractOnInterval() {
    if (!m_pStatusInfo || m_pStatusInfo->m_sActType != GeneralStatusInfo::kActInterval) return;
    // Without an interval nothing chains: a status every frame is never what a row means.
    if (m_pStatusInfo->m_fInterval <= 0) return;
    // With an interval of 30 and a frame factor of 1, every 30th call chains. The timer restarts
    // from 0, so any excess is dropped, and a failed roll waits for the next full interval.
    m_fIntervalTimer += FrameFactor();
    if (m_fIntervalTimer < m_pStatusInfo->m_fInterval) return;
    m_fIntervalTimer = 0;
    ChainStatus(m_pManager, m_pStatusInfo, m_setTargets);
}

void BattleSkillType::StatusExtractOnEnd(bool done) {
    if (!done || !m_pStatusInfo || m_pStatusInfo->m_sActType != GeneralStatusInfo::kActEnd) return;
    ChainStatus(m_pManager, m_pStatusInfo, m_setTargets);
}

// Callers must test for null, which is the answer without a manager.
EnemyManager* BattleSkillType::Enemies() const {
    return m_pManager ? m_pManager->GetEnemyManager() : nullptr;
}

float BattleSkillType::WindowWidth() {
    return engine::Director::getInstance().getWinSize().width;
}

// On tall screens only part of the height counts: 1136 becomes about 960, and positions taken from
// the layout height follow that.
float BattleSkillType::LayoutHeight() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    return IsIphone5(size.width, size.height) ? size.height * kTallScreen : size.height;
}

float BattleSkillType::FieldTop() {
    return LayoutHeight() * kFieldTop;
}

// Falls back step by step: the HP bar, then the dispel number's position, and the origin without a
// HUD.
engine::Point BattleSkillType::BloodBarPos(const BattleUIManager* hud) {
    if (!hud) return engine::Point();
    if (const CCMaskAnime* bar = hud->GetBloodBar()) return bar->GetRenderPosition();
    return hud->GetDispelNumberPos();
}

// The amount the timers move per frame, so durations and intervals compared with them must be in
// the same unit.
float BattleSkillType::FrameFactor() {
    return BattleManager::GetSpeedOfRateFPS(1);
}

// Target picks and chance rolls both go through the one shared BattleRandom instance.
long BattleSkillType::Rand() {
    return BattleRandom::Instance().Draw();
}

bool BattleSkillType::IsRateWan(int rate) {
    return BattleRandom::Instance().IsRateWan(rate);
}

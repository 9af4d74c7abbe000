/*
 * Drives the enemy side of a battle stage, from the wave file to the verdict. The file becomes a
 * list of wave grids plus a map of respawn counts; cells are turned into enemies half a row at a
 * time, and a dead enemy with count left goes into a timed queue to come back. Run steps that
 * queue, then enemies, effects and numbers, and last the wave progress and the win test, so the
 * test sees the state left by the same frame. A wave ends when its remaining count, live list,
 * queue and row creation are all used up. Anything that makes or drops an enemy must therefore
 * keep the wave's m_nCount and m_mapRefresh in step.
 */
#include "EnemyManager.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/StageManager.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/StateClearType3.h"
#include "battle/StateClearType4.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearTypeMax.h"
#include "battle/enemy/EnemyEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyNumber.h"
#include "battle/enemy/EnemyWaveFile.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/CCBattleWinCondition.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CAudioTable.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kCellShare = 0.125f;        // cell step and the x of column 0, of the window width
constexpr float kRestTop = 0.8541667f;      // resting y of row 0, of the layout height
constexpr float kStartTop = 1.2708330f;     // where entering enemies of row 0 start, above the window
constexpr float kHitOffsetShare = 0.0375f;  // of the layout height
constexpr float kBossHitRows = 2.5f;        // a boss's hit height in body units
constexpr float kBannerX = 0.5f;            // of the window width
constexpr float kBannerY = 0.8f;            // of the window height
constexpr float kBannerScale = 2;
constexpr float kWaveBannerY = 0.6f;       // of the layout height
constexpr float kWaveBannerSpeed = 0.08f;  // of the window width per nominal frame
constexpr float kWaveBannerStop = 0.55f;   // of the window width
constexpr float kWaveBannerGone = 2;       // of the window width
constexpr float kWaveBannerHoldSeconds = 1.2f;
constexpr float kProjectileSpeed = 10;    // per nominal frame
constexpr float kProjectileFloor = 0.2f;  // of the layout height
constexpr float kHitScale = 2;
// Lower bound of the combo window, in nominal frames.
constexpr int kComboMinFrames = 120;
constexpr float kComboSeconds = 5;
// Seconds taken off the combo window for each hit counted so far.
constexpr float kComboShrink = 0.015f;
constexpr int kEnteringTypeA = 1;  // EnemyTypes that slide in from above the window
constexpr int kEnteringTypeB = 2;

constexpr char kBossBannerRow[] = "BattleBossCome";
constexpr char kWaveBannerAtlas[] = "BattleCome";
constexpr char kWaveBannerFrame[] = "BattleEnemyCome.png";
constexpr char kBossMusicRow[] = "Bgmboss";

template <typename T>
void Replace(T*& slot, T* c) {
    if (slot != c) delete slot;
    slot = c;
}
}  // namespace

// The manager owns its enemies, effects, numbers, clear conditions and banners. The HUD, the
// stage, the tables and the two layers are only borrowed, so they are left alone here.
EnemyManager::~EnemyManager() {
    for (EnemyInfo* enemy : m_vecEnemy) delete enemy;
    m_vecEnemy.clear();
    for (EnemyEffectInfo* effect : m_vecEffect) delete effect;
    m_vecEffect.clear();
    EnemyNumber::DeleteList(m_vecNumber);
    delete m_pClearType;
    delete m_pClearType1;
    delete m_pClearType2;
    delete m_pClearType3;
    delete m_pClearType3Max;
    delete m_pClearType4;
    delete m_pClearType5;
    delete m_pClearType5Max;
    delete m_pBossBanner;
    delete m_pWaveBanner;
}

// The tables and the clear conditions have to be set beforehand: the banners look up the animation
// table, reading the waves feeds m_pClearType2 its targets, and the first enemies are made before
// this returns. Returns 1 on success and 0 when the waves could not be read.
int EnemyManager::Init(const std::string& key, const std::string& path, BattleUIManager* hud,
                       StageManager* stage) {
    m_pBattleUIManager = hud;
    m_pStageManager = stage;
    m_bWon = false;
    const float w = EnemyInfo::WindowWidth(), h = EnemyInfo::LayoutHeight();
    m_fEnemyOffsetY = h * kHitOffsetShare;
    // Both steps come from the window width, which makes the grid cells square whatever the height
    // is.
    m_fStepV = m_fStepH = w * kCellShare;
    m_pEnemyLayer = BattleManager::create(kEnemyLayerPriority, nullptr);
    m_pEffectLayer = BattleManager::create(kEffectLayerPriority, nullptr);
    InitBanners();

    if (!InitEnemyMatrix(key, path)) {
        engine::log("!InitEnemyMatrix\n");
        engine::log("--EnemyManager::Init: the waves of stage \"%s\" (file \"%s\") cannot be read, exiting",
                    key.c_str(), path.c_str());
        ExitProcess(kExitStageDataFailed);
        return 0;  // only when a test kept the process
    }
    // Has to follow InitEnemyMatrix, which works out the m_nTotalCount shown on the panel.
    if (m_pClearType) {
        m_pClearType->SetTargetNum(0);
        CCBattleWinCondition* panel = hud ? hud->GetBattleWinCondition() : nullptr;
        if (CCLabelAtlasNDM* label = panel ? panel->GetT0Num() : nullptr) label->SetValue(0, m_nTotalCount);
    }
    InitEnemys();
    return 1;
}

void EnemyManager::InitBanners() {
    // Dropping the old banners first lets this run again without leaking them.
    delete m_pBossBanner;
    delete m_pWaveBanner;
    m_pBossBanner = m_pWaveBanner = nullptr;
    CCGameLayer* layer = BattleManager::create(kBannerLayerPriority, nullptr);
    const float x = EnemyInfo::WindowWidth() * kBannerX;
    const float y = engine::Director::getInstance().getWinSize().height * kBannerY;
    std::string atlas;
    std::vector<std::string> frames;
    // The boss banner may stay null, so code that uses it checks the pointer and treats a missing
    // banner as one that has already finished.
    if (EnemyInfo::AnalyseAnimes(m_pAnimationTable, kBossBannerRow, atlas, frames) && !frames.empty()) {
        m_pBossBanner = new CCAnimeEx();
        m_pBossBanner->Init(atlas, frames, layer, 1);
        m_pBossBanner->SetPosition(x, y);
        m_pBossBanner->SetScale(kBannerScale);
    } else {
        engine::log("--EnemyManager::Init: no Animation row \"%s\", boss waves come without their banner",
                    kBossBannerRow);
    }
    m_pWaveBanner = new CCAnimeEx();
    m_pWaveBanner->Init(kWaveBannerAtlas, {kWaveBannerFrame}, layer, 1);
    m_pWaveBanner->SetPosition(x, y);
    m_pWaveBanner->SetScale(kBannerScale);
}

// ---- the wave file ----

bool EnemyManager::InitEnemyMatrix(const std::string& key, const std::string& path) {
    m_unWaveIndex = 0;
    std::string index, contents, text;
    ResourceManager::LoadResPack(kPackIndex, kPackContents, index, contents);
    if (!ResourceManager::LoadFile(path, text, index, contents) || text.empty()) {
        engine::log(
            "--EnemyManager::InitEnemyMatrix: the wave file \"%s\" of stage \"%s\" is missing or empty",
            path.c_str(), key.c_str());
        return false;
    }
    QvoFileUtil::Decryption(text);
    return InitEnemyMatrixText(key, text);
}

// Takes text that is already decoded. The old waves and counts are cleared before parsing, so a
// failed read leaves no waves and a total of 0 rather than a mix of two stages.
bool EnemyManager::InitEnemyMatrixText(const std::string& key, const std::string& text) {
    m_unWaveIndex = 0;
    m_vecEnemyMatrix.clear();
    m_mapRefresh.clear();
    m_nTotalCount = 0;
    EnemyWaveFile file;
    if (!file.Read(text, key)) return false;
    m_vecEnemyMatrix = std::move(file.GetWaves());
    m_mapRefresh = std::move(file.GetRefreshCounts());
    for (const EnemyMatrix& wave : m_vecEnemyMatrix) m_nTotalCount += wave.m_nCount;
    // m_pClearType2 learns here how many enemies of its wanted ids the stage holds; a condition
    // set after this point would get no targets from the file.
    for (const EnemyWaveFile::CountedCode& cell : file.GetCountedCodes())
        PushBackTargetOfStateClearType2(cell.code, cell.count);
    return true;
}

// Adds one target per appearance: a cell of a wanted id with count 3 pushes that id three times.
// Random cells are left out because their id is not known until the enemy is drawn.
void EnemyManager::PushBackTargetOfStateClearType2(const std::string& code, int count) {
    if (!m_pClearType2 || count <= 0) return;
    const EnemyCellCode parsed = EnemyWaveFile::ParseCode(code);
    const bool named = parsed.kind == EnemyCellCode::kSingle || parsed.kind == EnemyCellCode::kBoss ||
                       parsed.kind == EnemyCellCode::kLarge;
    if (!named || !m_pClearType2->IsFind(parsed.ids[0])) return;
    for (int i = 0; i < count; ++i) m_pClearType2->PushTarget(parsed.ids[0]);
}

// ---- creating a wave ----

void EnemyManager::InitEnemys() {
    // The battle's random source was seeded once when the battle started: a wave does not reseed it, so a
    // battle replays from its seed.
    m_nCreationRow = 0;
    m_unHalfRow = 0;
    InitEnemys(m_unWaveIndex);
}

// Makes half a row per call, which spreads the cost of a wave over several frames: a whole wave
// takes twice kRows calls. m_unHalfRow is 0 when the left half is due and otherwise holds the
// column where the right half begins. m_nCreationRow is -1 while nothing is being created, and the
// call then does nothing.
void EnemyManager::InitEnemys(unsigned wave) {
    if (m_nCreationRow < 0) return;
    if (wave >= m_vecEnemyMatrix.size()) {
        m_nCreationRow = -1;
        return;
    }
    const unsigned row = static_cast<unsigned>(m_nCreationRow);
    const unsigned half = EnemyMatrix::kColumns / 2;
    if (m_unHalfRow == 0) {
        for (unsigned column = 0; column < half; ++column)
            PushBackEnemyInfo(wave, EnemyInfo::kStateCreated, row, column);
        m_unHalfRow = half;
    } else {
        for (unsigned column = m_unHalfRow; column < EnemyMatrix::kColumns; ++column)
            PushBackEnemyInfo(wave, EnemyInfo::kStateCreated, row, column);
        m_unHalfRow = 0;
        ++m_nCreationRow;
    }
    if (m_nCreationRow < static_cast<int>(EnemyMatrix::kRows)) return;
    // Setting -1 tells RefreshEnemy that creation is over. Until now the new enemies waited in
    // kStateCreated; they are released together, so the top rows do not set off before the lower
    // ones exist.
    m_nCreationRow = -1;
    for (EnemyInfo* enemy : m_vecEnemy)
        if (enemy->GetState() == EnemyInfo::kStateCreated) enemy->SetState(EnemyInfo::kStateEntering);
}

// Turns one grid cell into at most one enemy. An empty cell returns without touching the counts.
void EnemyManager::PushBackEnemyInfo(unsigned wave, int16_t state, unsigned row, unsigned column) {
    if (wave >= m_vecEnemyMatrix.size()) return;
    EnemyMatrix& matrix = m_vecEnemyMatrix[wave];
    const std::string code = matrix.Cell(row, column);
    const EnemyCellCode parsed = EnemyWaveFile::ParseCode(code);
    switch (parsed.kind) {
        case EnemyCellCode::kNone:
            return;
        case EnemyCellCode::kSingle:
            InitEnemy(wave, state, parsed.ids[0], row, column, 1, 1, std::string());
            return;
        case EnemyCellCode::kRandom: {
            // The draw happens once per cell. A respawn reuses the id stored from the dead enemy
            // and so takes no further number from the random source.
            const int drawn = BattleRandom::Instance().Below(static_cast<int>(parsed.ids.size()));
            InitEnemy(wave, state, parsed.ids[static_cast<size_t>(drawn)], row, column, 1, 1, std::string());
            return;
        }
        case EnemyCellCode::kBoss:
        case EnemyCellCode::kLarge: {
            unsigned spanH = 1, spanV = 1;
            // Measures the block and also clears its cells, so the later columns and rows of this
            // creation pass do not make further enemies out of the cells it covers.
            GetCountIJ(wave, row, column, spanH, spanV);
            const char* marker = parsed.kind == EnemyCellCode::kBoss ? EnemyWaveFile::kBossMarker
                                                                     : EnemyWaveFile::kLargeMarker;
            InitEnemy(wave, state, parsed.ids[0], row, column, spanH, spanV, marker);
            return;
        }
        case EnemyCellCode::kUnknown:
            engine::log(
                "--EnemyManager::PushBackEnemyInfo: wave %u cell (%u, %u) has the unknown code \"%s\", "
                "no enemy",
                wave, row, column, code.c_str());
            // The cell's whole count has to go, otherwise the wave's m_nCount would stay above 0
            // and the wave would never end.
            DropCellCount(wave, row, column);
            matrix.ClearCell(row, column);
            return;
    }
}

// Takes everything a cell still has to give out of its wave: a cell with count 3 lowers m_nCount
// by 3. Zeroing the map entry makes a second call harmless and stops RunEnemy from queueing a
// respawn for that cell.
void EnemyManager::DropCellCount(unsigned wave, unsigned row, unsigned column) {
    const auto it = m_mapRefresh.find(EnemyMatrix::RespawnKey(wave, row, column));
    if (it == m_mapRefresh.end() || wave >= m_vecEnemyMatrix.size()) return;
    m_vecEnemyMatrix[wave].m_nCount -= it->second;
    it->second = 0;
}

// The block reaches right and down from the given cell. It must be measured before clearing
// starts, as the measurement reads the same cells. The first cell keeps its count, because the
// respawns of the large enemy are booked under that cell.
void EnemyManager::GetCountIJ(unsigned wave, unsigned row, unsigned column, unsigned& spanH,
                              unsigned& spanV) {
    EnemyMatrix& matrix = m_vecEnemyMatrix[wave];
    matrix.MeasureBlock(row, column, spanH, spanV);
    for (unsigned r = row; r < row + spanV; ++r) {
        for (unsigned c = column; c < column + spanH; ++c) {
            // A covered cell that carries a count makes no enemy of its own: its count leaves the wave.
            if (r != row || c != column) DropCellCount(wave, r, c);
            matrix.ClearCell(r, c);
        }
    }
}

// Makes one enemy for a cell, both for a new wave and for a respawn, and adds it to m_vecEnemy.
// Returns false when the wave does not exist or the enemy cannot be made.
bool EnemyManager::InitEnemy(unsigned wave, int16_t state, const std::string& id, unsigned row,
                             unsigned column, unsigned spanH, unsigned spanV, const std::string& marker) {
    if (wave >= m_vecEnemyMatrix.size()) return false;
    // Each attempt uses up one of the wave's count, even one that fails. A cell with count 3
    // lowers it once at creation and once for each of its two respawns, reaching 0 with the third
    // enemy.
    --m_vecEnemyMatrix[wave].m_nCount;
    EnemyInfo* enemy =
        EnemyInfo::Create(m_pEnemyLayer, id, m_pEnemyTable, m_pEnemyModelTable, m_pAnimationTable);
    if (!enemy) {
        // Nothing of this cell will ever appear: the rest of its count leaves the wave, so the wave can end.
        const auto it = m_mapRefresh.find(EnemyMatrix::RespawnKey(wave, row, column));
        if (it != m_mapRefresh.end()) {
            // One was already taken off above, so only the rest is removed. With count 3 that is 1
            // + 2 = 3; if the first respawn fails, the entry is down to 2 and 1 + 1 leaves as
            // well.
            if (it->second > 1) m_vecEnemyMatrix[wave].m_nCount -= it->second - 1;
            it->second = 0;
        }
        engine::log(
            "--EnemyManager::InitEnemy: wave %u cell (%u, %u): enemy \"%s\" cannot be made, its count "
            "leaves the wave",
            wave, row, column, id.c_str());
        return false;
    }
    const bool boss = marker == EnemyWaveFile::kBossMarker;
    const float w = EnemyInfo::WindowWidth(), h = EnemyInfo::LayoutHeight(), unit = EnemyInfo::BodyUnit();
    const float fRow = static_cast<float>(row), fColumn = static_cast<float>(column);
    // A wide or tall enemy is centred on its block by adding half a step for each extra cell. With
    // a window width of 640 and a layout height of 960 the step is 80: column 2 with spanH 3 gives
    // x = 80 + 160 + 80 = 320, and row 1 with spanV 2 gives rowTerms = 80 + 40 = 120, so restY is
    // about 820 - 120 = 700.
    const float x = w * kCellShare + fColumn * m_fStepH + static_cast<float>(spanH - 1) * m_fStepH * 0.5f;
    const float rowTerms = fRow * m_fStepV + static_cast<float>(spanV - 1) * m_fStepV * 0.5f;
    const float restY = h * kRestTop - rowTerms;
    enemy->SetManager(this);
    enemy->SetCell(row, column, spanH, spanV);
    enemy->SetState(state);
    enemy->SetRestY(restY);
    CCTransform* node = enemy->GetNode();
    // The hit box is half a body unit wide per column. A boss has a fixed height of kBossHitRows
    // units whatever its spanV, while others grow by one unit per row.
    node->SetOriginalSize(engine::Size(unit * 0.5f * static_cast<float>(spanH),
                                       boss ? unit * kBossHitRows : unit * static_cast<float>(spanV)));
    node->SetOffsetPointY(m_fEnemyOffsetY);
    // Rows further down the window get a higher z order.
    node->SetZOrder(static_cast<int>(row));
    const int type = enemy->GetEnemyType();
    const bool slides = type == kEnteringTypeA || type == kEnteringTypeB;
    // Sliding types start higher by the same amount in each row, so they keep their formation on
    // the way in; the others are placed at their resting height straight away.
    node->SetPosition(x, slides ? h * kStartTop - rowTerms : restY);
    if (boss) {
        enemy->InitBossBloodBar(m_pEnemyLayer);
    } else {
        enemy->InitEnemyBloodBar(m_pEnemyLayer);
    }
    enemy->SetBoss(boss);
    enemy->SetLarge(marker == EnemyWaveFile::kLargeMarker);
    m_vecEnemy.push_back(enemy);
    return true;
}

// ---- per frame ----

int EnemyManager::Run() {
    RunRefreshEnemy();
    RunEnemy();
    RunEnemyEffect();
    RunEnemyNumber();
    return RunStageType1();
}

// Counts the queued respawns in nominal frames and creates those that are due. The current wave
// index is the right one for each entry, because RefreshEnemy does not leave a wave while the
// queue holds anything.
void EnemyManager::RunRefreshEnemy() {
    if (m_unWaveIndex >= m_vecEnemyMatrix.size()) return;
    const float step = BattleManager::GetSpeedOfRateFPS(1);
    for (size_t i = 0; i < m_vecRefresh.size();) {
        EnemyRefreshInfo& info = m_vecRefresh[i];
        info.m_fTimer += step;
        if (info.m_fTimer < info.m_fDelay) {
            ++i;
            continue;
        }
        // Copied because info refers into the vector, and the erase below shifts or ends the
        // element it refers to. The index stays put afterwards, since the next entry has moved
        // into this place.
        const EnemyRefreshInfo due = info;
        m_vecRefresh.erase(m_vecRefresh.begin() + static_cast<std::ptrdiff_t>(i));
        // Id and spans come from the queue entry, not the grid, whose cells were cleared when a
        // block was first made. Respawns begin in kStateEntering: the release from kStateCreated
        // happens only at the end of a wave's creation.
        if (due.m_bBoss) {
            InitEnemy(m_unWaveIndex, EnemyInfo::kStateEntering, due.m_strID, due.m_unRow, due.m_unColumn,
                      due.m_unSpanH, due.m_unSpanV, EnemyWaveFile::kBossMarker);
        } else if (due.m_bLarge || due.m_nEnemyType == EnemyInfo::kLargeType) {
            InitEnemy(m_unWaveIndex, EnemyInfo::kStateEntering, due.m_strID, due.m_unRow, due.m_unColumn,
                      due.m_unSpanH, due.m_unSpanV, EnemyWaveFile::kLargeMarker);
        } else {
            InitEnemy(m_unWaveIndex, EnemyInfo::kStateEntering, due.m_strID, due.m_unRow, due.m_unColumn, 1,
                      1, std::string());
        }
    }
}

// Runs the living enemies and removes the gone ones, queueing a respawn where the cell has count
// left.
void EnemyManager::RunEnemy() {
    for (size_t i = 0; i < m_vecEnemy.size();) {
        EnemyInfo* enemy = m_vecEnemy[i];
        if (!enemy->IsGone()) {
            enemy->Run();
            ++i;
            continue;
        }
        if (enemy->GetGoneAnime()) enemy->GetGoneAnime()->StopAnime();
        const auto it =
            m_mapRefresh.find(EnemyMatrix::RespawnKey(m_unWaveIndex, enemy->GetRow(), enemy->GetColumn()));
        // The entry counts the enemy that has just gone, so only a value above 1 means another one
        // follows. Starting at 3, the first death leaves 2 and queues, the second leaves 1 and
        // queues, and the third queues nothing.
        if (it != m_mapRefresh.end() && it->second > 1) {
            --it->second;
            EnemyRefreshInfo info;
            info.m_strID = enemy->GetID();
            info.m_unRow = enemy->GetRow();
            info.m_unColumn = enemy->GetColumn();
            info.m_unSpanH = enemy->GetSpanH();
            info.m_unSpanV = enemy->GetSpanV();
            info.m_fDelay = enemy->GetRefreshDelay();
            info.m_nEnemyType = enemy->GetEnemyType();
            info.m_bBoss = enemy->IsBoss();
            info.m_bLarge = enemy->IsLarge();
            m_vecRefresh.push_back(info);
        }
        m_vecEnemy.erase(m_vecEnemy.begin() + static_cast<std::ptrdiff_t>(i));
        // The enemy is deleted only after its data was copied into the queue entry and its pointer
        // left the list.
        delete enemy;
    }
}

void EnemyManager::RunEnemyEffect() {
    for (size_t i = 0; i < m_vecEffect.size();) {
        EnemyEffectInfo* effect = m_vecEffect[i];
        if (!EnemyEffectLogic(effect)) {
            ++i;
            continue;
        }
        m_vecEffect.erase(m_vecEffect.begin() + static_cast<std::ptrdiff_t>(i));
        delete effect;
    }
}

// Advances one effect and returns true once it can be deleted. Projectiles carry their damage and
// deal it on landing; the other kinds only wait for their animation, and an effect without one
// ends at once.
bool EnemyManager::EnemyEffectLogic(EnemyEffectInfo* effect) {
    switch (effect->m_nKind) {
        case EnemyInfo::kAttProjectile:
            if (!effect->m_bLanded) {
                const float floor = EnemyInfo::LayoutHeight() * kProjectileFloor;
                if (effect->m_pEffect) {
                    effect->m_pEffect->MoveY(-BattleManager::GetSpeedOfRateFPS(kProjectileSpeed));
                    // Still above the floor: keep flying. On reaching it the projectile is put
                    // exactly on the line, as a long frame may have carried it past.
                    if (effect->m_pEffect->GetPositionY() > floor) return false;
                    effect->m_pEffect->SetPositionY(floor);
                    if (effect->m_pHit) {
                        effect->m_pHit->SetPosition(effect->m_pEffect->GetPositionX(), floor);
                        effect->m_pHit->SetZOrder(effect->m_pEffect->GetZOrder());
                        effect->m_pHit->SetScale(kHitScale);
                        effect->m_pHit->RunAnime();
                    }
                    effect->m_pEffect->StopAnime();
                } else if (effect->m_pHit) {
                    // Nothing flies: the blow lands at once, where the projectile would have.
                    effect->m_pHit->SetPositionY(floor);
                    effect->m_pHit->SetScale(kHitScale);
                    effect->m_pHit->RunAnime();
                }
                // Set together with the damage so the player is hit once, although the effect
                // stays in the list until its hit animation is done.
                effect->m_bLanded = true;
                if (BattleManager::s_pPlayerInfo) BattleManager::s_pPlayerInfo->Attacked(effect->m_nDamage);
            }
            return !effect->m_pHit || effect->m_pHit->IsAnimeDone();
        case EnemyInfo::kAttMelee:
        case EnemyInfo::kAttHit:
            return !effect->m_pHit || effect->m_pHit->IsAnimeDone();
        case EnemyInfo::kAttSpell:
        case EnemyInfo::kAttHeal:
            return !effect->m_pEffect || effect->m_pEffect->IsAnimeDone();
        default:
            return true;
    }
}

void EnemyManager::RunEnemyNumber() {
    EnemyNumber::RunList(m_vecNumber);
}

// Moves the waves on first and then judges the conditions with that answer. Without a stage the
// rule is 0, under which the limit conditions do not end the battle.
int EnemyManager::RunStageType1() {
    const int waves = RefreshEnemy();
    return JudgeClearTypes(waves, m_pStageManager ? m_pStageManager->GetRule() : 0);
}

// Advances the wave, its banner and its row creation by one frame. It answers kLastWaveEnded on
// the frame the last wave runs out and kWavesOver on later calls.
int EnemyManager::RefreshEnemy() {
    const unsigned waves = static_cast<unsigned>(m_vecEnemyMatrix.size());
    if (m_unWaveIndex >= waves) return kWavesOver;
    const EnemyMatrix& wave = m_vecEnemyMatrix[m_unWaveIndex];
    // An empty field alone does not end a wave: enemies may still be waiting in the queue, be left
    // in the count or belong to rows not yet created.
    const bool goesOn =
        !m_vecEnemy.empty() || !m_vecRefresh.empty() || wave.m_nCount > 0 || m_nCreationRow != -1;
    if (!goesOn) {
        if (m_unWaveIndex + 1 >= waves) {
            m_unWaveIndex = waves;
            return kLastWaveEnded;
        }
        const unsigned next = m_unWaveIndex + 1;
        const float w = EnemyInfo::WindowWidth();
        // One step per frame between two waves. A boss wave goes Idle, Boss, BossDone and back to
        // Idle; a normal one goes Idle, SlideIn, Hold, NextWave, SlideOut and back to Idle. If a
        // wave is over while its banner still slides out, the default case waits, so the next
        // banner starts only after the old one has left.
        switch (m_sBannerState) {
            case kBannerIdle:
                if (m_vecEnemyMatrix[next].m_bBoss) {
                    if (m_pBossBanner) m_pBossBanner->RunAnime();
                    m_sBannerState = kBannerBoss;
                    const CAudioTable* music =
                        FindRow<CAudioTable>(CGameTable::s_gameTable.m_Audio, kBossMusicRow);
                    if (music) GameInfo::s_gameInfo.m_audio.PlayMusic(music->m_strSoundFile, true);
                } else {
                    if (m_pWaveBanner) {
                        // The banner starts half a window left of the edge and moves 0.08 of the
                        // width per nominal frame, so it covers the 1.05 widths to its stop in 14
                        // nominal frames.
                        m_pWaveBanner->SetPosition(-w * kBannerX, EnemyInfo::LayoutHeight() * kWaveBannerY);
                        m_pWaveBanner->RunAnime();
                    }
                    m_sBannerState = kBannerSlideIn;
                }
                break;
            case kBannerBoss:
                if (!m_pBossBanner || m_pBossBanner->IsAnimeDone()) {
                    m_fBannerTimer = 0;
                    m_sBannerState = kBannerBossDone;
                    if (m_pBossBanner) m_pBossBanner->StopAnime();
                }
                break;
            case kBannerBossDone:
                m_unWaveIndex = next;
                InitEnemys();
                m_sBannerState = kBannerIdle;
                break;
            case kBannerSlideIn:
                if (m_pWaveBanner)
                    m_pWaveBanner->MoveX(BattleManager::GetSpeedOfRateFPS(w * kWaveBannerSpeed));
                if (!m_pWaveBanner || m_pWaveBanner->GetPositionX() >= w * kWaveBannerStop) {
                    if (m_pWaveBanner) m_pWaveBanner->SetPositionX(w * kWaveBannerStop);
                    m_sBannerState = kBannerHold;
                }
                break;
            case kBannerHold:
                m_fBannerTimer += BattleManager::GetSpeedOfRateFPS(1);
                // The timer counts nominal frames, so the seconds are multiplied by the frame
                // rate: at an s_fps of 60 the banner holds for 72.
                if (m_fBannerTimer >= static_cast<float>(CCAnimeEx::s_fps) * kWaveBannerHoldSeconds) {
                    m_fBannerTimer = 0;
                    m_sBannerState = kBannerNextWave;
                }
                break;
            case kBannerNextWave:
                // The index must move before InitEnemys, which creates the wave that m_unWaveIndex
                // names.
                m_unWaveIndex = next;
                InitEnemys();
                m_sBannerState = kBannerSlideOut;
                break;
            default:
                break;
        }
    }
    // Carries on the creation begun by InitEnemys(), half a row per frame; once the wave is
    // complete this returns at once.
    InitEnemys(m_unWaveIndex);
    // Kept outside the switch because the new wave is already under way, and the switch is reached
    // only when a wave has nothing left.
    if (m_sBannerState == kBannerSlideOut) {
        const float w = EnemyInfo::WindowWidth();
        if (m_pWaveBanner) m_pWaveBanner->MoveX(BattleManager::GetSpeedOfRateFPS(w * kWaveBannerSpeed));
        if (!m_pWaveBanner || m_pWaveBanner->GetPositionX() >= kWaveBannerGone * w) {
            if (m_pWaveBanner) m_pWaveBanner->StopAnime();
            m_sBannerState = kBannerIdle;
        }
    }
    return kWavesGoOn;
}

void EnemyManager::DisplayFailed() {
    if (!m_pBattleUIManager) return;
    if (CCBattleFailedNoReliveFrame* frame = m_pBattleUIManager->GetBattleFailedNoReliveFrame())
        frame->Display();
}

// Combines the conditions into one verdict. Type 4 decides alone when it is set. Otherwise types 3
// and 5 are limits that can fail the battle, while the plain type, 1 and 2 are goals that must be
// met together.
int EnemyManager::JudgeClearTypes(int waveAnswer, int finishRule) {
    if (m_pClearType4) {
        // Read before Run, so a change that Run makes shows in the verdict of the next frame.
        const int verdict = m_pClearType4->IsClear() ? kVerdictWon : kVerdictNotYet;
        m_pClearType4->Run();
        if (verdict == kVerdictWon) m_bWon = true;
        return verdict;
    }
    // A win is final: the limits below are no longer looked at and cannot fail the battle
    // afterwards.
    if (m_bWon) return kVerdictWon;
    // For the limits, IsClear means the limit was reached. It fails the battle only under finish
    // rules 1 and 2; under other rules it has no effect here.
    const bool limitsEnd = finishRule == 1 || finishRule == 2;
    bool alive = true;
    if (m_pClearType3) {
        if (m_pClearType3->IsClear() && limitsEnd) {
            DisplayFailed();
            alive = false;
        }
        m_pClearType3->Run();
    }
    if (m_pClearType5 && alive && m_pClearType5->IsClear() && limitsEnd) {
        DisplayFailed();
        alive = false;
    }
    // A failed battle reports not yet rather than a verdict of its own; the failure shows through
    // the HUD frame, and the goals are skipped so it cannot turn into a win on the same frame.
    if (!alive) return kVerdictNotYet;
    int present = 0, met = 0;
    if (m_pClearType) {
        ++present;
        // Only kWavesOver counts, so the win comes on the call after the one that ended the last
        // wave.
        if (waveAnswer == kWavesOver) ++met;
    }
    if (m_pClearType1) {
        ++present;
        if (m_pClearType1->IsClear()) ++met;
    }
    if (m_pClearType2) {
        ++present;
        if (m_pClearType2->IsClear()) ++met;
    }
    // With the waves and type 2 both set, present is 2 and both must hold in the same frame. The
    // test for present > 0 keeps a stage without goals from being won at once.
    if (present > 0 && met == present) {
        m_bWon = true;
        return kVerdictWon;
    }
    return kVerdictNotYet;
}

// ---- lookups, hand-overs, conditions ----

EnemyInfo* EnemyManager::FindEnemy(uint32_t serial) const {
    // Serial 0 stands for no enemy. A null result means the enemy is no longer in the list, so a
    // kept serial can be checked before use.
    if (serial == 0) return nullptr;
    for (EnemyInfo* enemy : m_vecEnemy)
        if (enemy->GetSerial() == serial) return enemy;
    return nullptr;
}

// Compares addresses without dereferencing the argument. An enemy waiting in the respawn queue is
// not live, as its object has been deleted.
bool EnemyManager::IsLive(const EnemyInfo* enemy) const {
    return enemy && std::find(m_vecEnemy.begin(), m_vecEnemy.end(), enemy) != m_vecEnemy.end();
}

// Ownership passes to the manager, which deletes the effect when EnemyEffectLogic reports it
// finished, or in the destructor. Null is ignored.
void EnemyManager::PushBackEnemyEffect(EnemyEffectInfo* effect) {
    if (effect) m_vecEffect.push_back(effect);
}

void EnemyManager::PushBackEnemyNumber(EnemyNumber* number) {
    if (number) m_vecNumber.push_back(number);
}

void EnemyManager::Draw() {
    for (const EnemyInfo* enemy : m_vecEnemy)
        if (enemy->GetNode()) enemy->GetNode()->DisplayRect();
}

// Counts one more hit and restarts the window in which the next one must follow.
void EnemyManager::DisplayEnemyNumberCombo() {
    ++m_nComboCount;
    m_fComboTimer = 0;
}

// Ends the combo when no hit came within its window. Run does not call this, so it needs its own
// call per frame.
void EnemyManager::RunEnemyNumberCombo() {
    if (m_nComboCount <= 0) return;
    m_fComboTimer += BattleManager::GetSpeedOfRateFPS(1);
    // The window shrinks as the combo grows, down to kComboMinFrames. At an s_fps of 60, 100 hits
    // give (5 - 1.5) * 60 = 210 nominal frames, and from 200 hits on it stays at 120.
    const float limit = std::max(static_cast<float>(kComboMinFrames),
                                 (kComboSeconds - static_cast<float>(m_nComboCount) * kComboShrink) *
                                     static_cast<float>(CCAnimeEx::s_fps));
    if (m_fComboTimer < limit) return;
    // The best combo is updated only when a combo ends, so one still running is not part of
    // m_nComboMax yet.
    m_nComboMax = std::max(m_nComboMax, m_nComboCount);
    m_nComboCount = 0;
    m_fComboTimer = 0;
}

// The setters from here on take ownership and delete the condition they replace. Null removes a
// condition, and JudgeClearTypes then leaves it out of its count.
void EnemyManager::SetClearType(StateClearType* c) {
    Replace(m_pClearType, c);
}
void EnemyManager::SetClearType1(StateClearType1* c) {
    Replace(m_pClearType1, c);
}
void EnemyManager::SetClearType2(StateClearType2* c) {
    Replace(m_pClearType2, c);
}
void EnemyManager::SetClearType3(StateClearType3* c) {
    Replace(m_pClearType3, c);
}
void EnemyManager::SetClearType3Max(StateClearTypeMax* c) {
    Replace(m_pClearType3Max, c);
}
void EnemyManager::SetClearType4(StateClearType4* c) {
    Replace(m_pClearType4, c);
}
void EnemyManager::SetClearType5(StateClearType5* c) {
    Replace(m_pClearType5, c);
}
void EnemyManager::SetClearType5Max(StateClearTypeMax* c) {
    Replace(m_pClearType5Max, c);
}

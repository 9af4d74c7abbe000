// General tiles (a general of the team as a piece the player drags across the board before it launches the
// general's skill), their time bar and trails, and summoned soldiers.
#include <algorithm>
#include <cmath>

#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

// The shadow owns its picture. It may be null, as when MoveGeneralTile has no face to copy, and
// deleting null does nothing.
DispelShadow::~DispelShadow() {
    delete m_pPicture;
}

// True once kSeconds have passed, counted in frames; RunVecEffect then deletes the shadow. The
// picture plays no part in the timing, so a shadow without one expires just the same.
bool DispelShadow::Run() {
    m_fTimer += BattleManager::GetSpeedOfRateFPS(1);
    return m_fTimer >= kSeconds * static_cast<float>(CCAnimeEx::s_fps);
}

// ---- general tiles ----

void DispelManager::PushGeneralTile(BattleGeneralInfo* general) {
    // The queue only borrows the general: UnInitGeneral clears it without deleting anything.
    if (general) m_vecGeneralWait.push_back(general);
}

// Gives waiting generals, first come first served, a random settled piece to turn into their tile.
// The free pieces are gathered anew for each general, since the one just taken no longer
// qualifies. Generals left over stay queued for a later call.
void DispelManager::RunGeneral() {
    while (!m_vecGeneralWait.empty()) {
        std::vector<DispelActor*> free;
        for (int r = 0; r < m_nLine; ++r)
            for (int c = 0; c < m_nColumn; ++c) {
                DispelActor* a = m_vecGrid[r][c];
                // A piece without a root is passed over because the general's face has to be hung
                // on it.
                if (a && a->IsFree() && a->m_grid.m_nType != kGeneralTile && a->m_pRoot) free.push_back(a);
            }
        if (free.empty()) return;  // the general waits for a settled piece
        DispelActor* tile =
            free[static_cast<size_t>(BattleRandom::Instance().Below(static_cast<int>(free.size())))];
        BattleGeneralInfo* general = m_vecGeneralWait.front();
        m_vecGeneralWait.erase(m_vecGeneralWait.begin());
        tile->m_grid.m_nType = kGeneralTile;
        // This state holds the tile back until DoGeneral sees that its face has finished its
        // animation.
        tile->m_grid.m_sState = GridActor::kStateGeneral;
        tile->m_pGeneral = general;
        tile->m_byPowerBall = 0;
        const std::string& head = general->GetSmallHead();
        auto* face = CCAnimeEx::Create(head, std::vector<std::string>{head + ".png"}, m_pLayerPiece, 1);
        // A face the root did not accept has no owner and is deleted here. The tile still works
        // without it: DoGeneral then frees it at once, and its trail has no picture.
        if (face && !tile->m_pRoot->AddChildTransform(kGeneralFace, face)) {
            delete face;
            face = nullptr;
        }
        tile->m_pGeneralAnime = face;
        if (face) face->RunAnime();
        engine::log("--DispelManager::RunGeneral: general %s takes the tile at %d, %d",
                    general->GetGeneralID().c_str(), tile->m_grid.m_nRow, tile->m_grid.m_nColumn);
    }
}

// Returns a new general tile to the idle state once its face has played, which is what lets the
// player pick it up. Called for the occupied cells from DoSoldierState.
void DispelManager::DoGeneral(int row, int column) {
    DispelActor* a = GetActor(row, column);
    if (!a || a->m_grid.m_sState != GridActor::kStateGeneral) return;
    if (a->m_pGeneralAnime && !a->m_pGeneralAnime->IsAnimeDone()) return;
    a->m_grid.m_sState = GridActor::kStateIdle;
}

// Points the hint at a random general tile that is free to be dragged. False means that there is
// none and no hint was set here.
bool DispelManager::CheckGeneralSuggest() {
    std::vector<DispelActor*> tiles;
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) {
            DispelActor* a = m_vecGrid[r][c];
            if (a && a->IsFree() && a->m_grid.m_nType == kGeneralTile) tiles.push_back(a);
        }
    if (tiles.empty()) return false;
    DisplaySuggest(
        tiles[static_cast<size_t>(BattleRandom::Instance().Below(static_cast<int>(tiles.size())))]);
    return true;
}

// Picks up a tile, one at a time. The tile keeps its grid cell while held; only its picture is
// lifted and brought forward. The clock does not start yet, but with the first step in
// MoveGeneralTile.
bool DispelManager::BeginGeneralDrag(DispelActor* tile, engine::Touch* touch) {
    if (m_pDragTile || !tile->m_pRoot) return false;
    m_pDragTile = tile;
    m_bGeneralDragged = true;
    const int r = tile->m_grid.m_nRow, c = tile->m_grid.m_nColumn;
    // Where on the tile the finger took hold. With the cell at (100, 200) and the finger at (105,
    // 208) the grip is (5, 8), and it is subtracted later so that a finger at rest counts as no
    // movement.
    m_generalGrip = touch->getLocation() - GetCellPos(r, c);
    tile->m_pRoot->SetPosition(GetCellX(c), GetCellY(r) + kGeneralLift * kPieceScale * ScreenWidth());
    tile->m_pRoot->SetZOrder(tile->m_pRoot->GetZOrder() + kGeneralLiftZ);
    return true;
}

// Moves the held tile by at most one cell per touch event, diagonals included, trading places with
// the piece there. Matches are not looked for on the way; that waits for ReleaseGeneralTile.
void DispelManager::MoveGeneralTile(engine::Touch* touch) {
    DispelActor* tile = m_pDragTile;
    if (!tile) return;
    const int r = tile->m_grid.m_nRow, c = tile->m_grid.m_nColumn;
    const engine::Point off = touch->getLocation() - GetCellPos(r, c) - m_generalGrip;
    const float cell = m_fGridSize > 0 ? m_fGridSize : kCellScale * ScreenWidth();
    const float ax = std::fabs(off.x) / cell, ay = std::fabs(off.y) / cell;
    int dr = 0, dc = 0;
    // Distances are in cells: an offset of (60, -8) with cells of 80 is 0.75 across and 0.1 down.
    // The diagonal is tried first, since a straight step tested before it could take the move.
    // Rows count upwards, so a positive y means a higher row.
    if (ax >= kGeneralDiagonalStep && ay >= kGeneralDiagonalStep) {
        dr = off.y > 0 ? 1 : -1;
        dc = off.x > 0 ? 1 : -1;
    } else if (ax >= kGeneralStep) {
        dc = off.x > 0 ? 1 : -1;
    } else if (ay >= kGeneralStep) {
        dr = off.y > 0 ? 1 : -1;
    } else {
        return;
    }
    DispelActor* other = GetActor(r + dr, c + dc);
    // A busy or empty cell blocks the step. Nothing has changed yet, so the next touch event
    // simply tries again from the same cell.
    if (!other || !other->IsFree()) return;
    // The trail: a fading copy of the tile's face in the cell it leaves.
    if (tile->m_pGeneralAnime) {
        const std::string& head = tile->m_pGeneral->GetSmallHead();
        if (CCAnimeEx* copy = CCAnimeEx::Create(head, head + ".png", m_pLayerEffect)) {
            copy->SetPosition(GetCellX(c), GetCellY(r));
            m_vecShadow.push_back(new DispelShadow(copy));
        }
    } else {
        m_vecShadow.push_back(new DispelShadow(nullptr));
    }
    // Swap changes only the grid and the cell numbers, so both pictures are placed by hand below.
    // r and c still name the cell that was left.
    Swap(r, c, r + dr, c + dc);
    SetIdleXYZ(other, r, c);
    if (tile->m_pRoot)
        tile->m_pRoot->SetPosition(GetCellX(c + dc),
                                   GetCellY(r + dr) + kGeneralLift * kPieceScale * ScreenWidth());
    GameInfo::s_gameInfo.m_audio.PlaySound(kGeneralStepSound, false);
    // Only the first step starts the clock; later steps find a total above 0 and leave it running.
    // A face time of 5000 ms at 30 frames a second gives 150 frames.
    if (m_fTimeBarTotal <= 0) {
        const int ms = tile->m_pGeneral ? tile->m_pGeneral->GetFaceTime() : 0;
        m_fTimeBarTotal = static_cast<float>(ms) * 0.001f * static_cast<float>(CCAnimeEx::s_fps);
        m_fTimeBarLeft = m_fTimeBarTotal;
        if (m_fTimeBarTotal <= 0) {
            ReleaseGeneralTile();  // a general without drag time has no time to move
            return;
        }
        ShowTimeBar(true);
    }
}

// Ends the drag, whether the finger was lifted, the time ran out or the general has no drag time.
// The tile goes into the dispel state, from which DoDispel launches the general's skill, and the
// board is searched for matches that the moves have made.
void DispelManager::ReleaseGeneralTile() {
    DispelActor* tile = m_pDragTile;
    // The members are cleared first, so the drag is over and the bar hidden even when no tile was
    // held.
    m_pDragTile = nullptr;
    m_bGeneralDragged = false;
    m_fTimeBarLeft = m_fTimeBarTotal = 0;
    ShowTimeBar(false);
    if (!tile) return;
    const int r = tile->m_grid.m_nRow, c = tile->m_grid.m_nColumn;
    if (tile->m_pRoot) {
        tile->m_pRoot->SetPosition(GetCellX(c), GetCellY(r));
        // Undoes the lift with the order that belongs to the row: row 0 gets 10 and row 3 gets 7,
        // so lower rows are drawn in front.
        tile->m_pRoot->SetZOrder(10 - r);
    }
    tile->m_grid.m_sState = GridActor::kStateDispel;
    // The pieces the tile's moves lined up go without power balls.
    for (int row = 0; row < m_nLine; ++row)
        for (int column = 0; column < m_nColumn; ++column) ModifyDispelState(row, column);
    // A second pass over the board, because checking one cell may mark others; the marks have to
    // be complete before the power balls are taken away.
    for (int row = 0; row < m_nLine; ++row)
        for (int column = 0; column < m_nColumn; ++column)
            if (DispelActor* a = m_vecGrid[row][column])
                if (a->m_grid.IsMarked()) a->m_byPowerBall = 0;
}

// Does nothing until the first step has set a total, which also keeps the division below from
// dividing by 0.
void DispelManager::RunTimeBar() {
    if (!m_pDragTile || m_fTimeBarTotal <= 0) return;
    m_fTimeBarLeft -= BattleManager::GetSpeedOfRateFPS(1);
    // With 75 of 150 frames left the bar is half as wide. The lower bound stops the last frame
    // from giving a negative width.
    if (m_pTimePadding) m_pTimePadding->SetScaleW(std::max(m_fTimeBarLeft, 0.0f) / m_fTimeBarTotal);
    if (m_fTimeBarLeft <= 0) ReleaseGeneralTile();
}

// Hides the bar by scaling it to 0 instead of deleting it, so the next drag can show the same two
// pictures again.
void DispelManager::ShowTimeBar(bool shown) {
    for (CCAnimeEx* n : {m_pTimeFrame, m_pTimePadding}) {
        if (!n) continue;
        n->SetScale(shown ? 1.0f : 0.0f);
        if (shown)
            n->RunAnime();
        else
            n->StopAnime();
    }
}

// ---- summons ----

void DispelManager::CreateSummonSoldier(const std::string& soldier, const SoldierInfo& info, int count) {
    // Prepares summoned soldiers in distinct random columns, so there are at most as many as the
    // board has columns: asking for 8 on a board of 6 gives 6. They wait in m_vecSummon until
    // RunSummon sends them off.
    std::vector<int> columns;
    for (int c = 0; c < m_nColumn; ++c) columns.push_back(c);
    for (int i = 0; i < count && !columns.empty(); ++i) {
        const size_t pick =
            static_cast<size_t>(BattleRandom::Instance().Below(static_cast<int>(columns.size())));
        const int column = columns[pick];
        // Taken out before the actor is made, so no column is used twice; if the actor cannot be
        // made, the column is given up with it.
        columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(pick));
        DispelActor* a = ProductActor(soldier, GridActor::kStateDispel, engine::Color3B(255, 255, 255));
        if (!a) continue;  // logged
        SetSoldierInfo(a, info);
        // One row above the top one, which is m_nLine - 1. The soldier is not entered in the grid,
        // so no piece is displaced.
        a->m_grid.m_nRow = m_nLine;
        a->m_grid.m_nColumn = column;
        a->m_byPowerBall = 0;
        a->StopAll();
        if (a->m_pRoot)
            a->m_pRoot->SetPosition(GetCellX(column), GetCellY(m_nLine) + CCTransform::kHideOffset);
        m_vecSummon.push_back(a);
    }
}

// DoSummon passes the actors on to m_vecDispeled, which owns them from then on; clearing the list
// here therefore loses nothing.
void DispelManager::RunSummon() {
    for (DispelActor* a : m_vecSummon) DoSummon(a);
    m_vecSummon.clear();
}

void DispelManager::DoSummon(DispelActor* actor) {
    // Out of sight above the board until now: it shows at its column and goes off to attack.
    const int column = actor->m_grid.m_nColumn;
    if (actor->m_pRoot) actor->m_pRoot->SetPosition(GetCellX(column), GetCellY(m_nLine));
    actor->PlayOnly(DispelActor::kAttack);
    // Joins the soldier to the matched pieces that have left the board, skipping the dispel steps
    // a piece on the grid goes through.
    actor->m_grid.m_sState = GridActor::kStateLeave;
    m_vecDispeled.push_back(actor);
}

// Keeps the largest value per type and does not add them up: 0.2 followed by 0.1 stays 0.2.
void DispelManager::InsertGeneralSpecialValue(int summonType, float value) {
    auto it = m_mapGeneralSpecial.find(summonType);
    if (it == m_mapGeneralSpecial.end())
        m_mapGeneralSpecial[summonType] = value;
    else
        it->second = std::max(it->second, value);
}

float DispelManager::GetGeneralSpecialValue(int summonType) const {
    auto it = m_mapGeneralSpecial.find(summonType);
    return it == m_mapGeneralSpecial.end() ? 0 : it->second;
}

// Deletes the trails and the summoned soldiers not yet sent off. The waiting generals and the held
// tile are only forgotten, since the queue borrows its generals and the tile is still in the grid.
void DispelManager::UnInitGeneral() {
    m_vecGeneralWait.clear();
    m_pDragTile = nullptr;
    m_bGeneralDragged = false;
    m_fTimeBarLeft = m_fTimeBarTotal = 0;
    for (DispelShadow* s : m_vecShadow) delete s;
    m_vecShadow.clear();
    for (DispelActor* a : m_vecSummon) delete a;
    m_vecSummon.clear();
    m_mapGeneralSpecial.clear();
}

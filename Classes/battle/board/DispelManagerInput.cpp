// The player's touches, swapping and the movement of swapped pieces, and the steps of a matched piece until
// it has left the board.
#include <cmath>

#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/pictures/CCMovieTouch.h"

namespace {
constexpr float kDispelPause = 0.1f;  // seconds after the dispel movie
constexpr int kRemoteKinds = 50;      // attack kinds above it shoot from their cell
const char kDispelSound[] = "voc001";

// The way back for a refused swap, and the direction in which the other piece of a pair moves.
int16_t Opposite(int16_t direction) {
    switch (direction) {
        case DispelManager::kUp:
            return DispelManager::kDown;
        case DispelManager::kDown:
            return DispelManager::kUp;
        case DispelManager::kRight:
            return DispelManager::kLeft;
        default:
            return DispelManager::kRight;
    }
}

bool Vertical(int16_t direction) {
    return direction == DispelManager::kUp || direction == DispelManager::kDown;
}

// The neighbour of a cell in a direction.
void Step(int16_t direction, int& row, int& column) {
    // Rows count upwards and columns to the right, in keeping with the screen's axes.
    switch (direction) {
        case DispelManager::kUp:
            ++row;
            break;
        case DispelManager::kDown:
            --row;
            break;
        case DispelManager::kRight:
            ++column;
            break;
        default:
            --column;
            break;
    }
}

// The touch in a node's own space, measured from its anchor, as the touch dispatch reads it.
engine::Point TouchIn(const CCTransform* node, const engine::Touch* touch) {
    return node->convertToNodeSpace(touch->getLocation()) - node->getAnchorPointInPoints();
}
}  // namespace

// ---- touches ----

void DispelManager::BeganCallBackRect(engine::Touch* touch, void*) {
    if (s_pDispelManager && s_pDispelManager->AcceptsTouches()) s_pDispelManager->SetBeginIJ(touch);
}

void DispelManager::MovedCallBackRect(engine::Touch* touch, void*) {
    if (s_pDispelManager && s_pDispelManager->AcceptsTouches()) s_pDispelManager->CheckAllMoveIJ(touch);
}

void DispelManager::EndedCallBackRect(engine::Touch* touch, void*) {
    if (!s_pDispelManager || !s_pDispelManager->AcceptsTouches()) return;
    // The order matters: CheckAllEndIJ still needs the starting cell that ResetBeginIJ clears.
    s_pDispelManager->CheckAllEndIJ(touch);
    s_pDispelManager->ResetBeginIJ();
}

// Looks the piece up again for each event, because the one first touched may have been matched or
// set moving since. Null then ends the gesture without a swap.
DispelActor* DispelManager::BeginActor() const {
    DispelActor* a = GetActor(m_nBeginRow, m_nBeginColumn);
    return a && a->IsFree() ? a : nullptr;
}

// Starts a gesture. On a general tile it becomes a drag; on other pieces the cell, the point and
// the time are kept, from which the later events tell whether to swap by dragging into a neighbour
// or by a quick swipe.
void DispelManager::SetBeginIJ(engine::Touch* touch) {
    ResetBeginIJ();
    if (IsAutoDispel() || !touch) return;
    const CCTransform* touched = CCGameLayer::GetTouchedTransform();
    DispelActor* a = touched ? FindActor(touched->GetParent()) : nullptr;
    if (!a || !a->IsFree()) return;
    const int r = a->m_grid.m_nRow, c = a->m_grid.m_nColumn;
    // The touched node leads to an actor, but the gesture works by cell; an actor that is no
    // longer the one in its cell must not start it.
    if (GetActor(r, c) != a) return;
    if (a->m_grid.m_nType == kGeneralTile) {
        BeginGeneralDrag(a, touch);
        return;
    }
    const CCMovieEx* idle = a->GetMovie(DispelActor::kIdle);
    if (!idle) return;
    m_nBeginRow = r;
    m_nBeginColumn = c;
    m_beginPoint = TouchIn(idle, touch);
    m_ullBeginTime = QvoTimeUtil::GetTickCount();
}

// A held general tile takes the touch before anything else is considered. Otherwise the first
// neighbour the finger has entered is swapped with the starting piece.
void DispelManager::CheckAllMoveIJ(engine::Touch* touch) {
    if (touch && m_pDragTile) {
        MoveGeneralTile(touch);
        return;
    }
    if (IsAutoDispel() || !touch || !BeginActor()) return;
    const int r = m_nBeginRow, c = m_nBeginColumn;
    // The start is cleared even when the swap is refused, since CheckMoveIJ reports the attempt
    // and not its result. One touch thus makes one attempt.
    if (CheckMoveIJ(touch, r - 1, c, kDown) || CheckMoveIJ(touch, r + 1, c, kUp) ||
        CheckMoveIJ(touch, r, c - 1, kLeft) || CheckMoveIJ(touch, r, c + 1, kRight))
        ResetBeginIJ();
}

// True when the finger is far enough inside the neighbour and a swap was tried; false leaves the
// gesture open for the next neighbour or event.
bool DispelManager::CheckMoveIJ(engine::Touch* touch, int row, int column, int16_t direction) {
    DispelActor* b = GetActor(row, column);
    if (!b || !BeginActor() || !b->IsFree()) return false;
    const CCMovieEx* idle = b->GetMovie(DispelActor::kIdle);
    if (!idle) return false;
    // The finger must have entered the neighbour by a third of a piece.
    const float shift = kDragEnter * kPieceScale * ScreenWidth();
    // The point is pushed back towards the starting piece before the test. For a neighbour below
    // that reaches from -30 to 30 and a shift of 20, a finger at 25 becomes 45 and misses, while
    // one at 5 becomes 25 and counts.
    engine::Point p = TouchIn(idle, touch);
    switch (direction) {
        case kDown:
            p.y += shift;
            break;
        case kUp:
            p.y -= shift;
            break;
        case kLeft:
            p.x += shift;
            break;
        default:
            p.x -= shift;
            break;
    }
    if (!idle->ContainsTouchLocation(p)) return false;
    TrySwap(m_nBeginRow, m_nBeginColumn, direction);
    return true;
}

// Lifting the finger drops a held general tile. For other pieces it counts as a swipe if it came
// within kSwipeMs and covered at least half a piece, even if the finger did not get into the
// neighbour. After a swap during the drag there is no starting piece left, so no second swap
// follows.
void DispelManager::CheckAllEndIJ(engine::Touch* touch) {
    if (m_pDragTile) {
        ReleaseGeneralTile();
        return;
    }
    if (IsAutoDispel() || !touch) return;
    DispelActor* a = BeginActor();
    if (!a || QvoTimeUtil::GetTickMinus(m_ullBeginTime) >= static_cast<double>(kSwipeMs)) return;
    const CCMovieEx* idle = a->GetMovie(DispelActor::kIdle);
    if (!idle) return;
    const engine::Point p = TouchIn(idle, touch);
    const float dx = p.x - m_beginPoint.x, dy = p.y - m_beginPoint.y;
    const float halfW = idle->GetWidth() / 2, halfH = idle->GetHeight() / 2;
    const int r = m_nBeginRow, c = m_nBeginColumn;
    // The longer axis decides, and a tie goes sideways. With a piece 60 wide, a movement of 35
    // across and 10 up swaps to the right; one of 25 across does nothing.
    if (std::fabs(dx) >= std::fabs(dy)) {
        if (dx >= halfW)
            CheckEndIJ(r, c + 1, kRight);
        else if (dx <= -halfW)
            CheckEndIJ(r, c - 1, kLeft);
    } else {
        if (dy >= halfH)
            CheckEndIJ(r + 1, c, kUp);
        else if (dy <= -halfH)
            CheckEndIJ(r - 1, c, kDown);
    }
}

bool DispelManager::CheckEndIJ(int row, int column, int16_t direction) {
    const DispelActor* b = GetActor(row, column);
    if (!b || !b->IsFree() || !BeginActor()) return false;
    TrySwap(m_nBeginRow, m_nBeginColumn, direction);
    return true;
}

// ---- swapping ----

void DispelManager::Swap(int row1, int column1, int row2, int column2) {
    // Exchanges two cells and corrects the cell numbers in the pieces, either of which may be
    // missing. The pictures stay where they are, which lets TrySwap test a swap and take it back
    // unseen.
    if (!CheckInGrid(row1, column1) || !CheckInGrid(row2, column2)) return;
    std::swap(m_vecGrid[row1][column1], m_vecGrid[row2][column2]);
    if (DispelActor* a = m_vecGrid[row1][column1]) a->m_grid.m_nRow = row1, a->m_grid.m_nColumn = column1;
    if (DispelActor* b = m_vecGrid[row2][column2]) b->m_grid.m_nRow = row2, b->m_grid.m_nColumn = column2;
}

float DispelManager::AxisPos(const DispelActor* actor, int16_t direction) const {
    const engine::Point p = ActorPos(actor);
    return Vertical(direction) ? p.y : p.x;
}

// Sets the piece's goal to the other's place along the axis of movement. The starting point is
// kept as well, because a refused piece has to return to it.
void DispelManager::StartMove(DispelActor* moving, DispelActor* other, int16_t direction) {
    moving->m_sDirection = direction;
    moving->m_grid.m_fOrigin = AxisPos(moving, direction);
    moving->m_grid.m_fTarget = AxisPos(other, direction);
}

// Swaps the two pieces in the grid as a trial and keeps the swap if either of them now completes a
// match. Both pictures move in either case; a refused pair goes across and comes back. Returns
// whether the swap was kept, or false when one of the cells has no piece.
bool DispelManager::TrySwap(int row, int column, int16_t direction) {
    int r2 = row, c2 = column;
    Step(direction, r2, c2);
    DispelActor* a = GetActor(row, column);
    DispelActor* b = GetActor(r2, c2);
    if (!a || !b) return false;
    StartMove(b, a, Opposite(direction));
    StartMove(a, b, direction);
    Swap(row, column, r2, c2);
    if (CanDispel(r2, c2) || CanDispel(row, column)) {
        KeepSwap(a, b);
        return true;
    }
    // The grid is put right at once, while the pictures are yet to go there and back. Both pieces
    // therefore belong to their old cells for the whole movement.
    Swap(row, column, r2, c2);
    a->m_grid.m_sState = GridActor::kStateRefuseGo;
    b->m_grid.m_sState = GridActor::kStateRefusedGo;
    return false;
}

// Only a kept swap reaches this point, so refused ones do not add to the dispel count. The pieces
// are matched later, when DoSwaping has brought them to their places.
void DispelManager::KeepSwap(DispelActor* moved, DispelActor* other) {
    moved->m_grid.m_sState = GridActor::kStateSwapTo;
    other->m_grid.m_sState = GridActor::kStateSwapFrom;
    OnKeptSwap(ActorPos(moved));
    AppendDispelCount();
}

// Moves a piece one frame's step along its axis and returns true on arrival. From 100 to 160 with
// a step of 25 it stands at 125, 150 and then 160, as the overshoot to 175 is cut back.
bool DispelManager::DoMove(int row, int column) {
    DispelActor* a = GetActor(row, column);
    if (!a) return false;
    const float target = a->m_grid.m_fTarget;
    const float step = BattleManager::GetSpeedOfRateFPS(m_fSwapSpeed);
    const bool vertical = Vertical(a->m_sDirection);
    // Without a root the piece counts as being at its goal, so it arrives at once and does not
    // hang in a moving state.
    float v = a->m_pRoot ? (vertical ? a->m_pRoot->GetPositionY() : a->m_pRoot->GetPositionX()) : target;
    bool arrived;
    if (a->m_sDirection == kUp || a->m_sDirection == kRight) {
        v += step;
        arrived = v >= target;
    } else {
        v -= step;
        arrived = v <= target;
    }
    if (arrived) v = target;
    if (a->m_pRoot) {
        if (vertical)
            a->m_pRoot->SetPositionY(v);
        else
            a->m_pRoot->SetPositionX(v);
    }
    return arrived;
}

void DispelManager::DoSwaping(int row, int column) {
    DispelActor* a = GetActor(row, column);
    if (!a) return;
    const int16_t s = a->m_grid.m_sState;
    if (s != GridActor::kStateSwapTo && s != GridActor::kStateSwapFrom) return;
    if (!DoMove(row, column)) return;
    a->m_grid.m_sState = GridActor::kStateIdle;
    // The cell is handed over for checking only now that the piece has arrived, so a match does
    // not start under a moving picture.
    PushBackCheck(row, column);
}

// Takes a refused piece to its neighbour's place and back by way of two states. The return starts
// on the next call, using the origin that StartMove stored as the new goal.
void DispelManager::MoveForthAndBack(int row, int column, int16_t go, int16_t back) {
    DispelActor* a = GetActor(row, column);
    if (!a) return;
    if (a->m_grid.m_sState == go) {
        if (!DoMove(row, column)) return;
        a->m_grid.m_sState = back;
        a->m_grid.m_fTarget = a->m_grid.m_fOrigin;
        a->m_sDirection = Opposite(a->m_sDirection);
    } else if (a->m_grid.m_sState == back) {
        if (!DoMove(row, column)) return;
        a->m_grid.m_sState = GridActor::kStateIdle;
        // Checked again although the grid is as it was before the swap: the piece was not idle
        // while it moved.
        PushBackCheck(row, column);
    }
}

void DispelManager::DoSwapErr(int row, int column) {
    MoveForthAndBack(row, column, GridActor::kStateRefuseGo, GridActor::kStateRefuseBack);
}

void DispelManager::DoSwapUse(int row, int column) {
    MoveForthAndBack(row, column, GridActor::kStateRefusedGo, GridActor::kStateRefusedBack);
}

// Gives each piece one turn per call. The steps act on different states, so most of them return at
// once. DoDispel comes last; it can empty the cell and delete the piece.
void DispelManager::DoSoldierState() {
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) {
            if (!m_vecGrid[r][c]) continue;
            DoSwaping(r, c);
            DoSwapErr(r, c);
            DoSwapUse(r, c);
            DoGeneral(r, c);
            DoDispel(r, c);
        }
}

// ---- a matched piece ----

void DispelManager::DoDispel(int row, int column) {
    DispelActor* a = GetActor(row, column);
    if (!a) return;
    // One change of state per call. A matched piece plays its dispel movie, then either shoots
    // from its cell and goes, or leaves the cell to attack, with a ready movie in between if it
    // has one. A general tile goes straight to its end.
    switch (a->m_grid.m_sState) {
        case GridActor::kStateDispel: {
            HideSuggest();
            if (a->m_grid.m_nType == kGeneralTile) {
                a->m_grid.m_sState = GridActor::kStateGone;
                return;
            }
            OnDispelStart(a);
            // A matched piece must not take touches any more. The cast relies on the idle movie
            // having been created as a CCMovieTouch.
            if (CCMovieTouch* idle = static_cast<CCMovieTouch*>(a->GetMovie(DispelActor::kIdle)))
                idle->DelTouchTransform();
            a->PlayOnly(DispelActor::kDispel);
            if (CCMovieEx* m = a->GetMovie(DispelActor::kDispel)) m->SetZOrder(10 - row);
            GameInfo::s_gameInfo.m_audio.PlaySound(kDispelSound, false);
            a->m_fAttTimer = 0;
            a->m_grid.m_sState = GridActor::kStateDispelPlay;
            return;
        }
        case GridActor::kStateDispelPlay: {
            const CCMovieEx* m = a->GetMovie(DispelActor::kDispel);
            if (m && !const_cast<CCMovieEx*>(m)->IsAnimeDone()) return;
            // Counts only once the movie is over, because of the return above. At 30 frames a
            // second the pause is 3 frames.
            a->m_fAttTimer += BattleManager::GetSpeedOfRateFPS(1);
            if (a->m_fAttTimer < static_cast<float>(CCAnimeEx::s_fps) * kDispelPause) return;
            // The timer is shared with the attack that follows, which has to start from 0.
            a->m_fAttTimer = 0;
            a->StopAll();
            RemoveFromMap(a);
            // The test is strict: kind 50 still leaves its cell, kind 51 shoots from it.
            if (a->m_nAttType > kRemoteKinds) {
                a->PlayOnly(DispelActor::kAttack);
                a->m_grid.m_sState = GridActor::kStateRemote;
            } else if (a->GetMovie(DispelActor::kAttReady)) {
                a->PlayOnly(DispelActor::kAttReady);
                a->m_grid.m_sState = GridActor::kStateAttReady;
            } else {
                a->PlayOnly(DispelActor::kAttack);
                a->m_grid.m_sState = GridActor::kStateLeave;
            }
            return;
        }
        case GridActor::kStateAttReady: {
            CCMovieEx* m = a->GetMovie(DispelActor::kAttReady);
            if (m && !m->IsAnimeDone()) return;
            a->PlayOnly(DispelActor::kAttack);
            a->m_grid.m_sState = GridActor::kStateLeave;
            return;
        }
        case GridActor::kStateLeave:
            if (!WaitForPerfectDispelReady(a)) return;
            // The piece passes from the grid to m_vecDispeled without being deleted. It must not
            // stay in both, or it would be run and freed twice.
            m_vecGrid[row][column] = nullptr;
            m_vecDispeled.push_back(a);
            return;
        case GridActor::kStateRemote:
            if (!RunRemoteAttack(a)) return;
            a->PlayOnly(DispelActor::kGone);
            a->m_grid.m_sState = GridActor::kStateGone;
            return;
        case GridActor::kStateGone: {
            CCAnimeEx* gone = a->GetGone();
            if (a->m_grid.m_nType == kGeneralTile) {
                // Launched once, since the tile is deleted in the same call. A skill that cannot
                // be launched is only logged, and the tile goes all the same.
                if (a->m_pGeneral && !a->m_pGeneral->LaunchSkill())
                    engine::log(
                        "--DispelManager::DoDispel: the tile's general %s cannot launch its skill now",
                        a->m_pGeneral->GetGeneralID().c_str());
            } else if (gone && !gone->IsAnimeDone()) {
                return;
            }
            // The cell is emptied before the piece is deleted, so the grid holds no pointer to a
            // deleted piece.
            m_vecGrid[row][column] = nullptr;
            DeleteActor(a);
            return;
        }
        default:
            return;
    }
}

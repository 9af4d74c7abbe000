// Matches, groups and their rewards, rising and refill, the idle hint and the replacement of a board without
// moves, and the flash banner.
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "battle/board/PerfectDispelSoldier.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/CCSpriteManager.h"

namespace {
constexpr float kEffectRaise = 0.5f;  // of the piece width: group effects above the anchor
constexpr float kHintLow = 1.1f;      // of the piece width above the row: the hint's two heights
constexpr float kHintHigh = 1.2f;
constexpr float kHintSpeed = 0.2f;  // per nominal frame
constexpr int kHintZ = 1000;
// Far outside the window, so a replaced piece is out of sight while it waits in m_vecDelete.
constexpr float kOffBoard = 10000;  // where the pieces of a replaced board are put
constexpr int kOffRow = -10;
constexpr int kPerfectSize = 5;
constexpr int kGreatSize = 4;
const char kDrumSound[] = "voc014";

// The flash banner.
constexpr float kFlashStart = -0.3f;  // of the window width
constexpr float kFlashSoldierStop = 0.48f;
constexpr float kFlashSoldierSpeed = 40;
constexpr float kFlashSoldierDrift = 0.5f;
constexpr float kFlashBackSpeed = 39;
constexpr float kFlashHold = 0.8f;    // seconds
constexpr float kFlashWordX = -0.2f;  // of the window width, from the soldier picture
constexpr float kFlashWordY = 0.2f;   // of the effective height
constexpr int16_t kFlashOff = 0, kFlashStartPhase = 1, kFlashMoving = 2, kFlashSettled = 3;

// Indexed by type / kClassStep, so the order of the entries must follow the class numbers. The %d
// in each portrait name is filled in by PortraitPicture.
const DispelManager::PerfectLook kLooks[] = {
    {"VoiceInfantry", "BattleSoldierFlashInfantry.png", "BattleSoldierFlashInfantryWord.png",
     "Infantry%dPerfect.png"},
    {"VoiceCavalry", "BattleSoldierFlashCavalry.png", "BattleSoldierFlashCavalryWord.png",
     "Cavalry%dPerfect.png"},
    {"VoiceArcher", "BattleSoldierFlashArcher.png", "BattleSoldierFlashArcherWord.png",
     "Archer%dPerfect.png"},
    {"VoiceMagician", "BattleSoldierFlashMagician.png", "BattleSoldierFlashMagicianWord.png",
     "Magician%dPerfect.png"},
    {"VoiceNurse", "BattleSoldierFlashNurse.png", "BattleSoldierFlashNurseWord.png", "Nurse%dPerfect.png"},
    {"VoiceSiege", "BattleSoldierFlashSiege.png", "BattleSoldierFlashSiegeWord.png", "Siege%dPerfect.png"},
};

void PlaySound(const std::string& name) {
    if (!name.empty()) GameInfo::s_gameInfo.m_audio.PlaySound(name, false);
}
}  // namespace

// A class beyond the table gets an empty look. ShowPerfect takes the empty portrait name as a sign
// to show no portrait, no banner and to play no voice.
DispelManager::PerfectLook DispelManager::GetPerfectLook(int type) {
    const int cls = type / kClassStep;
    if (cls >= 0 && cls < static_cast<int>(std::size(kLooks))) return kLooks[cls];
    return PerfectLook{};
}

std::string DispelManager::PortraitPicture(const PerfectLook& look, int type) {
    if (look.m_strPortrait.empty()) return std::string();
    char text[64];
    // Only the last decimal digit of the number within the class is used: remainders 3 and 13 both
    // give "Infantry3Perfect.png" for the first class.
    std::snprintf(text, sizeof text, look.m_strPortrait.c_str(), (type % kClassStep) % 10);
    return text;
}

// ---- line tests ----

int DispelManager::MatchType(int row, int column) const {
    // Every line test reads the board through here, so empty cells, moving or dispelling pieces
    // and general tiles all break a line in the same way.
    const DispelActor* a = GetActor(row, column);
    if (!a || a->m_grid.m_sState != GridActor::kStateIdle || a->m_grid.m_nType == kGeneralTile)
        return kNoType;
    return a->m_grid.m_nType;
}

// Tests the cell as the middle of three in its row, which is why the first and last columns are
// refused. Longer lines are found by testing each of their inner cells in turn.
bool DispelManager::AnalyseLine(int row, int column, bool mark) {
    if (row < 0 || row >= m_nLine || column < 1 || column > m_nColumn - 2) return false;
    const int t = MatchType(row, column);
    // kNoType has to be ruled out first, since three empty cells would otherwise compare as equal.
    if (t == kNoType || MatchType(row, column - 1) != t || MatchType(row, column + 1) != t) return false;
    if (mark) MarkLine(row, column, true);
    return true;
}

bool DispelManager::AnalyseColumn(int row, int column, bool mark) {
    if (column < 0 || column >= m_nColumn || row < 1 || row > m_nLine - 2) return false;
    const int t = MatchType(row, column);
    if (t == kNoType || MatchType(row - 1, column) != t || MatchType(row + 1, column) != t) return false;
    if (mark) MarkLine(row, column, false);
    return true;
}

// Dereferences all three cells unchecked, so it may only be called after the matching line test
// has succeeded.
void DispelManager::MarkLine(int row, int column, bool horizontal) {
    DispelActor* ends[2] = {horizontal ? m_vecGrid[row][column - 1] : m_vecGrid[row - 1][column],
                            horizontal ? m_vecGrid[row][column + 1] : m_vecGrid[row + 1][column]};
    for (DispelActor* e : ends) {
        int16_t& m = horizontal ? e->m_grid.m_sLineMark : e->m_grid.m_sColumnMark;
        // An end mark is written only over no mark, so a middle is never turned back into an end.
        // In a row of four, the test at the second cell gives end, middle, end; the test at the
        // third then gives end, middle, middle, end.
        if (m == GridActor::kMarkNone) m = GridActor::kMarkEnd;
    }
    DispelActor* centre = m_vecGrid[row][column];
    (horizontal ? centre->m_grid.m_sLineMark : centre->m_grid.m_sColumnMark) = GridActor::kMarkMiddle;
}

bool DispelManager::CanDispel(int row, int column) {
    // A line of three through the cell has its middle on the cell itself or on one of its four
    // neighbours. For column 3 the middles are columns 2, 3 and 4. Neighbours off the board are
    // refused by the range tests.
    const int cells[5][2] = {
        {row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& c : cells)
        if (AnalyseLine(c[0], c[1], false) || AnalyseColumn(c[0], c[1], false)) return true;
    return false;
}

bool DispelManager::ModifyDispelState(int row, int column) {
    const int cells[5][2] = {
        {row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    bool any = false;
    for (const auto& c : cells) {
        // The call stands left of the || on purpose: the other way round, the first line found
        // would short-circuit the rest and leave crossing lines unmarked.
        any = AnalyseLine(c[0], c[1], true) || any;
        any = AnalyseColumn(c[0], c[1], true) || any;
    }
    return any;
}

// Handles the cells queued since the last call, such as those where FillUpMove has just landed a
// piece. It only sets marks; CheckDispel changes the states afterwards.
void DispelManager::CheckVecDispel0() {
    // Marking never adds to the queue, so it can be walked in place.
    for (const DispelIndex& i : m_vecCheck) ModifyDispelState(i.m_nRow, i.m_nColumn);
    m_vecCheck.clear();
}

// Kept apart from the marking because MatchType accepts idle pieces only. If a piece changed state
// as soon as it was marked, a second line crossing it would no longer be recognised. Pieces
// already at kStateDispel or beyond keep their state.
void DispelManager::CheckDispel() {
    for (auto& row : m_vecGrid)
        for (DispelActor* a : row)
            if (a && a->m_grid.m_sState < GridActor::kStateDispel && a->m_grid.IsMarked())
                a->m_grid.m_sState = GridActor::kStateDispel;
}

// ---- groups ----

void DispelManager::RunPerfectDispel() {
    // Collects what CheckDispel has just switched, so it must run after it. Each call rewards all
    // pieces found in this state, so calling it again while they are still in it would reward them
    // twice.
    std::set<DispelActor*> fresh;
    for (auto& row : m_vecGrid)
        for (DispelActor* a : row)
            if (a && a->m_grid.m_sState == GridActor::kStateDispel) fresh.insert(a);
    GroupPieces(fresh);
}

// Splits the candidates into connected groups of one type. Each cell not yet gathered starts a
// flood fill that takes in its whole group, so a group is found once, from its lowest row and,
// within that row, its leftmost column.
void DispelManager::GroupPieces(const std::set<DispelActor*>& candidates) {
    m_vecLastGroup.clear();
    if (candidates.empty()) return;
    m_pGroupCandidates = &candidates;
    m_setGathered.clear();
    std::map<int, DispelGroup> groups;  // by key, so bottom rows first
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) {
            DispelActor* a = m_vecGrid[r][c];
            if (!a || !candidates.count(a) || m_setGathered.count(a)) continue;
            // The key is the starting cell: row 2, column 3 gives 300003. Rows stay in order as
            // long as there are fewer than 100000 columns.
            DispelGroup& g = groups[(r + 1) * 100000 + c];
            CheckPerfectDispel(r, c, a->m_grid.m_nType, g);
        }
    // The pointer refers to the caller's set and must not outlive this call. Null also tells
    // IsGroupMember to apply no restriction.
    m_pGroupCandidates = nullptr;
    for (auto& kv : groups) {
        DispelGroup& g = kv.second;
        // The anchor has to be chosen before the reward, which reads the group's type from it and
        // places the effect there.
        g.m_pAnchor = EraseMinGrid(g);
        RewardGroup(g);
        m_vecLastGroup.push_back(g);
    }
}

bool DispelManager::IsGroupMember(int row, int column, int type) const {
    const DispelActor* a = GetActor(row, column);
    return a && a->m_grid.m_sState == GridActor::kStateDispel && a->m_grid.m_nType == type &&
           (!m_pGroupCandidates || m_pGroupCandidates->count(const_cast<DispelActor*>(a)));
}

// A recursive flood fill over the four neighbours. A piece is appended after its neighbours have
// been followed, so the list starts at the far end: a row in columns 2 to 4 is entered at 2 and
// stored as 4, 3, 2. EraseMinGrid settles ties by this order.
void DispelManager::CheckPerfectDispel(int row, int column, int type, DispelGroup& group) {
    if (!IsGroupMember(row, column, type)) return;
    DispelActor* a = m_vecGrid[row][column];
    if (m_setGathered.count(a)) return;
    const int16_t n =
        static_cast<int16_t>(IsGroupMember(row - 1, column, type) + IsGroupMember(row + 1, column, type) +
                             IsGroupMember(row, column - 1, type) + IsGroupMember(row, column + 1, type));
    a->m_sNeighbour = n;
    // Must come before the recursion, otherwise two neighbours would call each other without end.
    m_setGathered.insert(a);
    CheckPerfectDispel(row - 1, column, type, group);
    CheckPerfectDispel(row, column - 1, type, group);
    CheckPerfectDispel(row + 1, column, type, group);
    CheckPerfectDispel(row, column + 1, type, group);
    group.m_vecActor.push_back(a);
    if (n > 0 && n < group.m_sMinNeighbour) group.m_sMinNeighbour = n;
}

// Finds the piece nearest the middle by peeling off the least connected pieces round by round. A
// row of five has the counts 1, 2, 2, 2, 1; without the ends three remain, recounted as 1, 2, 1,
// and the next round leaves the centre. A row of four leaves two, and the first in the list is
// taken.
DispelActor* DispelManager::EraseMinGrid(const DispelGroup& group) const {
    if (group.m_vecActor.empty()) return nullptr;
    struct Peeled {
        DispelActor* actor;
        int count;
    };
    std::vector<Peeled> list;
    for (DispelActor* a : group.m_vecActor) list.push_back(Peeled{a, a->m_sNeighbour});
    int min = group.m_sMinNeighbour;
    for (;;) {
        std::vector<Peeled> rest;
        for (const Peeled& p : list)
            if (p.count != min) rest.push_back(p);
        // All remaining pieces have the same count, as in a square of four, so peeling can't
        // choose and the first one is taken.
        if (rest.empty()) return list.front().actor;
        if (rest.size() < 3) return rest.front().actor;
        // No piece can have more than four neighbours, so this is a safe upper bound. The recount
        // lowers it to the smallest count present, so the next round removes at least one piece
        // and the loop ends.
        min = 4;
        for (Peeled& p : rest) {
            const GridActor& g = p.actor->m_grid;
            p.count = 0;
            for (const Peeled& q : rest) {
                const GridActor& h = q.actor->m_grid;
                if (std::abs(g.m_nRow - h.m_nRow) + std::abs(g.m_nColumn - h.m_nColumn) == 1) ++p.count;
            }
            if (p.count < min) min = p.count;
        }
        list.swap(rest);
    }
}

void DispelManager::RewardGroup(DispelGroup& group) {
    DispelActor* anchor = group.m_pAnchor;
    if (!anchor) return;
    const int type = anchor->m_grid.m_nType;
    const int cls = type / kClassStep;
    const size_t size = group.m_vecActor.size();
    if (size >= static_cast<size_t>(kPerfectSize)) {
        // The bonus is written into every piece of the group, each with its own factor. The cast
        // drops the fraction: a combo of 5 with a factor of 1.5 becomes 7.
        if (cls == kArcherClass)
            for (DispelActor* a : group.m_vecActor)
                a->m_soldierInfo.m_nCombo = static_cast<int>(static_cast<float>(a->m_soldierInfo.m_nCombo) *
                                                             a->m_soldierInfo.m_fFiveAdd);
        if (cls == kNurseClass)
            for (DispelActor* a : group.m_vecActor) a->m_soldierInfo.m_fPower *= a->m_soldierInfo.m_fFiveAdd;
        if (cls == kMagicianClass) PushBackMagicAttInfo(group);
        if (cls == kDrummerClass) PlaySound(kDrumSound);
        ShowGroupEffect(m_animePerfect, anchor);
        // Special types still get the effect at the anchor, but no portrait, banner or voice.
        if (!IsSpecial(type)) ShowPerfect(group);
        return;
    }
    // Smaller groups lose their neighbour counts, while groups of five or more keep them. The
    // anchor has been picked by now, so clearing them can't affect it.
    for (DispelActor* a : group.m_vecActor) a->m_sNeighbour = 0;
    if (cls == kMagicianClass) PushBackMagicAttInfo(group);
    if (cls == kDrummerClass) PlaySound(kDrumSound);
    ShowGroupEffect(size == static_cast<size_t>(kGreatSize) ? m_animeGreat : m_animeNormal, anchor);
}

// Prefers the real position of the picture, which can differ from its cell while it moves.
engine::Point DispelManager::ActorPos(const DispelActor* actor) const {
    if (actor->m_pRoot) return actor->m_pRoot->GetPosition();
    return GetCellPos(actor->m_grid.m_nRow, actor->m_grid.m_nColumn);
}

void DispelManager::ShowGroupEffect(const DispelAnimeInfo& anime, DispelActor* anchor) {
    if (anime.IsEmpty() || !anchor || !m_pLayerEffect) return;
    CCAnimeEx* e = CCAnimeEx::Create(anime.m_strPlist, anime.m_vecFrames, m_pLayerEffect, 1);
    if (!e) return;
    const engine::Point p = ActorPos(anchor);
    e->SetPosition(p.x, p.y + kEffectRaise * kPieceScale * ScreenWidth());
    // The list owns the effect; DeleteGroupEffects frees it.
    m_vecGroupEffect.push_back(e);
}

void DispelManager::ShowPerfect(const DispelGroup& group) {
    const int type = group.m_pAnchor->m_grid.m_nType;
    const PerfectLook look = GetPerfectLook(type);
    if (look.m_strPortrait.empty()) return;
    if (m_pLayerEffect) {
        // Runs before the new portrait joins the list, so only the earlier ones that aren't
        // leaving yet are reset.
        for (PerfectDispelSoldier* p : m_vecPerfect)
            if (p->GetState() != PerfectDispelSoldier::kLeave) p->ResetPos();
        auto* portrait = new PerfectDispelSoldier();
        portrait->Init(kPortraitSheet, PortraitPicture(look, type), m_animeFire.m_strPlist,
                       m_animeFire.m_vecFrames, m_pLayerEffect);
        m_vecPerfect.push_back(portrait);
    }
    if (!look.m_strFlash.empty()) ShowBattleSoldierFlash(look.m_strFlash, look.m_strFlashWord);
    PlaySound(look.m_strVoice);
}

void DispelManager::DeleteGroupEffects() {
    for (CCAnimeEx* e : m_vecGroupEffect) delete e;
    // Clearing after the deletes keeps a second call from freeing the same effects again.
    m_vecGroupEffect.clear();
    for (PerfectDispelSoldier* p : m_vecPerfect) delete p;
    m_vecPerfect.clear();
}

// ---- rising and refill ----

void DispelManager::DoFillUp() {
    // Goes from the top row down. A piece moved to row r + 1 is already behind the scan, so it
    // climbs at most one row per call, and the cell it leaves can be taken by the piece below in
    // the same pass.
    for (int r = m_nLine - 1; r >= 0; --r)
        for (int c = 0; c < m_nColumn; ++c) {
            DispelActor* a = m_vecGrid[r][c];
            if (!a || a->m_grid.m_sState != GridActor::kStateRising) continue;
            if (r + 1 < m_nLine && !m_vecGrid[r + 1][c]) {
                m_vecGrid[r + 1][c] = a;
                m_vecGrid[r][c] = nullptr;
                a->m_grid.m_nRow = r + 1;
                // Only the cell and the target change here. The picture stays where it is and
                // covers the distance through FillUpMove in later calls.
                a->m_grid.m_fTarget = GetCellY(r + 1);
                continue;
            }
            FillUpMove(a);
        }
}

void DispelManager::FillUpMove(DispelActor* actor) {
    const float target = actor->m_grid.m_fTarget;
    float y = actor->m_pRoot ? actor->m_pRoot->GetPositionY() : target;
    // The step is scaled to the frame rate and may overshoot, so the piece is set exactly on its
    // target on arrival: from 97 with a step of 5 and a target of 100 it stops at 100, not 102.
    y += BattleManager::GetSpeedOfRateFPS(m_fFillSpeed);
    if (y < target) {
        if (actor->m_pRoot) actor->m_pRoot->SetPositionY(y);
        return;
    }
    if (actor->m_pRoot) actor->m_pRoot->SetPositionY(target);
    actor->m_grid.m_sState = GridActor::kStateIdle;
    actor->PlayOnly(DispelActor::kIdle);
    // A landed piece may complete a line, so its cell is queued for CheckVecDispel0. It is already
    // idle at this point, as MatchType requires.
    PushBackCheck(actor->m_grid.m_nRow, actor->m_grid.m_nColumn);
}

DispelActor* DispelManager::CreateRisingActor(int column, int type) {
    const GridTypeInfo* t = GetGridTypeInfo(type);
    // New pieces enter through row 0 only, and only if that cell is empty, so no piece on the
    // board is overwritten.
    if (!t || !CheckInGrid(0, column) || m_vecGrid[0][column]) return nullptr;
    DispelActor* a = ProductTypeActor(*t, GridActor::kStateRising);
    if (!a) return nullptr;
    float y = GetCellY(0) - m_fGridSize;
    const DispelActor* above = GetActor(1, column);
    // If the piece above hasn't risen past row 0 yet, the new one starts a full cell below it so
    // that they don't overlap. With row 0 at 50 and a cell of 40, the normal start is 10; with the
    // piece above at 30 it is -10.
    if (above && above->m_pRoot && above->m_pRoot->GetPositionY() <= GetCellY(0))
        y = above->m_pRoot->GetPositionY() - m_fGridSize;
    m_vecGrid[0][column] = a;
    a->m_grid.m_nRow = 0;
    a->m_grid.m_nColumn = column;
    a->m_grid.m_fTarget = GetCellY(0);
    a->m_pRoot->SetPosition(GetCellX(column), y);
    a->m_pRoot->SetZOrder(10);
    AddToMap(a);
    return a;
}

void DispelManager::FillUpDispeled() {
    for (int c = 0; c < m_nColumn; ++c)
        if (!m_vecGrid[0][c]) {
            const int type = RandType();
            // Without a type to create, the whole pass ends, and the columns still empty wait for
            // another call.
            if (type == kNoType) return;
            CreateRisingActor(c, type);
        }
}

void DispelManager::SetIdleXYZ(DispelActor* actor, int row, int column) {
    CCTransform* root = actor->m_pRoot;
    if (!root) return;
    // Every idle piece is placed each frame; a piece already in place is left alone (its children too).
    const float x = GetCellX(column), y = GetCellY(row);
    if (root->GetPositionX() != x || root->GetPositionY() != y) root->SetPosition(x, y);
    // Lower rows get the higher order: row 0 has 10, as in CreateRisingActor, and row 3 has 7.
    if (root->GetZOrder() != 10 - row) root->SetZOrder(10 - row);
    CCMovieEx* idle = actor->GetMovie(DispelActor::kIdle);
    // Starts the idle movie only when it has no sprite, so a running one isn't restarted on each
    // frame.
    if (idle && !idle->GetSprite()) idle->RunAnime();
}

void DispelManager::DoIdle() {
    for (int r = m_nLine - 1; r >= 0; --r)
        for (int c = 0; c < m_nColumn; ++c) {
            DispelActor* a = m_vecGrid[r][c];
            if (!a || a->m_grid.m_sState != GridActor::kStateIdle) continue;
            if (r + 1 < m_nLine && !m_vecGrid[r + 1][c]) {
                // The cell above is empty, so the piece claims it at once and becomes rising.
                // DoFillUp takes over from here, and while it rises it can't be part of a line.
                a->m_grid.m_sState = GridActor::kStateRising;
                m_vecGrid[r + 1][c] = a;
                m_vecGrid[r][c] = nullptr;
                a->m_grid.m_nRow = r + 1;
                a->m_grid.m_fTarget = GetCellY(r + 1);
                a->PlayOnly(DispelActor::kMove);
                // Skips SetIdleXYZ, which is meant for resting pieces; the picture has to keep its
                // place as the start of the climb.
                continue;
            }
            SetIdleXYZ(a, r, c);
        }
}

// ---- idle check, hint and replacement ----

bool DispelManager::IsAllUnswaped() const {
    // On a board without cells the loops below would find nothing wrong and report it as resting,
    // so this case is answered first.
    if (m_nLine <= 0 || m_nColumn <= 0) return false;
    for (const auto& row : m_vecGrid)
        for (const DispelActor* a : row)
            if (!a || a->m_grid.m_sState != GridActor::kStateIdle) return false;
    return true;
}

// Runs the idle clock, which counts nominal frames and starts again whenever a cell is empty or a
// piece is busy. Once kHintDelay is reached, a possible swap is hinted; the board is replaced only
// if neither that search nor CheckGeneralSuggest finds anything.
void DispelManager::RunAllUnswaped() {
    if (!IsAllUnswaped()) {
        m_fIdleTimer = 0;
        return;
    }
    // Checks the whole board, not just the queue, and marks every line before deciding. With a
    // line present, neither the clock nor the search for a move goes on.
    bool marked = false;
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) marked = ModifyDispelState(r, c) || marked;
    if (marked) return;
    m_fIdleTimer += BattleManager::GetSpeedOfRateFPS(1);
    // While a hint is showing, its state isn't 0, so the costly search isn't repeated on each
    // frame.
    if (m_fIdleTimer < kHintDelay || m_sSuggestState != 0) return;
    if (DispelActor* a = CheckAllSuggestIJ())
        DisplaySuggest(a);
    else if (!CheckGeneralSuggest())
        ReplaceAll();
}

// Unlike AnalyseLine, this accepts the cell at any place in the line. It counts up to two equal
// pieces each way and needs two in total: with the cell in column 3, equal pieces in 1 and 2, in 2
// and 4, or in 4 and 5 all qualify.
bool DispelManager::LineThrough(int row, int column) const {
    const int t = MatchType(row, column);
    if (t == kNoType) return false;
    int across = 0, up = 0;
    for (int d = 1; d <= 2 && MatchType(row, column - d) == t; ++d) ++across;
    for (int d = 1; d <= 2 && MatchType(row, column + d) == t; ++d) ++across;
    if (across >= 2) return true;
    for (int d = 1; d <= 2 && MatchType(row - d, column) == t; ++d) ++up;
    for (int d = 1; d <= 2 && MatchType(row + d, column) == t; ++d) ++up;
    return up >= 2;
}

// Tries each swap on the real grid and looks for a line, so the grid is changed for a moment even
// though this is only a question.
bool DispelManager::HasMoveAt(int row, int column) {
    const DispelActor* a = GetActor(row, column);
    if (!a || !a->IsFree()) return false;
    const int next[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& n : next) {
        const DispelActor* b = GetActor(n[0], n[1]);
        // Swapping two pieces of the same type would leave the pattern as it was, so it can't be a
        // move.
        if (!b || !b->IsFree() || b->m_grid.m_nType == a->m_grid.m_nType) continue;
        // The search runs on boards without lines, where a swap can only make a line through one of the two
        // cells.
        Swap(row, column, n[0], n[1]);
        const bool line = LineThrough(row, column) || LineThrough(n[0], n[1]);
        // The swap must be undone before the result is returned, or the search itself would alter
        // the board.
        Swap(row, column, n[0], n[1]);
        if (line) return true;
    }
    return false;
}

DispelActor* DispelManager::CheckAllSuggestIJ() {
    // A random scan order varies which of several possible moves is hinted.
    return CheckAllSuggestIJ(static_cast<int>(Rand() % 4));
}

DispelActor* DispelManager::CheckAllSuggestIJ(int order) {
    DispelActor* found = nullptr;
    ScanCells(order, [&](int r, int c) {
        if (!HasMoveAt(r, c)) return false;
        // HasMoveAt has just confirmed a piece in this cell, so the pointer isn't null. If no cell
        // qualifies, the result stays null and RunAllUnswaped turns to its next choice.
        found = m_vecGrid[r][c];
        return true;
    });
    return found;
}

// Empties every cell, after which FillUpDispeled can bring in new pieces from row 0. The old
// pieces aren't freed here but handed to m_vecDelete.
void DispelManager::ReplaceAll() {
    for (int r = 0; r < m_nLine; ++r)
        for (int c = 0; c < m_nColumn; ++c) {
            DispelActor* a = m_vecGrid[r][c];
            if (!a) continue;
            if (a->m_pRoot) a->m_pRoot->SetPosition(kOffBoard, kOffBoard);
            a->m_grid.m_nRow = kOffRow;
            a->StopAll();
            RemoveFromMap(a);
            m_vecGrid[r][c] = nullptr;
            m_vecDelete.push_back(a);
        }
    ResetBeginIJ();
    m_fIdleTimer = 0;
    engine::log("--DispelManager::RunAllUnswaped: no move left, the board is replaced");
}

void DispelManager::InitSuggest(CCGameLayer* layer) {
    if (!layer) return;
    m_pSuggest = CCAnimeEx::Create("BattleUI", "BattleSoldierTag.png", layer);
    if (!m_pSuggest) return;
    m_pSuggest->SetZOrder(kHintZ);
    // Stopped straight away, so it waits for DisplaySuggest to run it.
    m_pSuggest->StopAnime();
}

void DispelManager::DisplaySuggest(DispelActor* actor) {
    if (!actor) return;
    const float w = ScreenWidth();
    const float rowY = GetCellY(actor->m_grid.m_nRow);
    // The picture swings between 1.1 and 1.2 piece widths above the row, a travel of a tenth of a
    // piece width.
    m_fSuggestLow = rowY + kHintLow * kPieceScale * w;
    m_fSuggestHigh = rowY + kHintHigh * kPieceScale * w;
    // Set even if there is no picture, so RunAllUnswaped treats the hint as given and stops
    // searching.
    m_sSuggestState = 1;
    if (!m_pSuggest) return;
    m_pSuggest->StopAnime();
    m_pSuggest->SetPosition(GetCellX(actor->m_grid.m_nColumn), m_fSuggestLow);
    m_pSuggest->RunAnime();
}

void DispelManager::HideSuggest() {
    if (m_pSuggest) m_pSuggest->StopAnime();
    // State 0 permits a new hint. The idle clock isn't reset here, so on a board still at rest
    // past the delay the next check can show one again.
    m_sSuggestState = 0;
}

void DispelManager::RunSuggest() {
    if (m_sSuggestState == 0 || !m_pSuggest) return;
    float y = m_pSuggest->GetPositionY();
    // State 1 moves up and -1 moves down. At each end the height is clamped before turning, so
    // overshoot never adds up.
    if (m_sSuggestState == 1) {
        y += BattleManager::GetSpeedOfRateFPS(kHintSpeed);
        if (y >= m_fSuggestHigh) y = m_fSuggestHigh, m_sSuggestState = -1;
    } else {
        y -= BattleManager::GetSpeedOfRateFPS(kHintSpeed);
        if (y <= m_fSuggestLow) y = m_fSuggestLow, m_sSuggestState = 1;
    }
    m_pSuggest->SetPositionY(y);
}

// ---- flash banner ----

void DispelManager::InitBattleSoldierFlash() {
    if (!m_pLayerFlash) return;
    const float w = ScreenWidth(), h = ScreenHeight();
    m_pFlashGray = CCAnimeEx::Create("BattlePanelGray", "BattlePanelGray.png", m_pLayerFlash);
    m_pFlashBack = CCAnimeEx::Create("BattleSoldierFlashBack", m_pLayerFlash);
    m_pFlashFront = CCAnimeEx::Create("BattleSoldierFlash", "BattleSoldierFlashFront.png", m_pLayerFlash);
    m_pFlashSoldier = CCAnimeEx::Create(kFlashSheet, "BattleSoldierFlashInfantry.png", m_pLayerFlash);
    m_pFlashWord = CCAnimeEx::Create(kFlashSheet, "BattleSoldierFlashInfantryWord.png", m_pLayerFlash);
    // Runs parallel to the nodes list below, so both must be changed together. From lowest to
    // highest the order is gray, back, soldier, word, front.
    const int z[] = {-3000, -2000, -1800, -1900, -1850};
    CCAnimeEx* nodes[] = {m_pFlashGray, m_pFlashBack, m_pFlashFront, m_pFlashSoldier, m_pFlashWord};
    for (int i = 0; i < 5; ++i) {
        if (!nodes[i]) continue;
        nodes[i]->SetZOrder(z[i]);
        nodes[i]->SetPosition(w / 2, h / 2);
        nodes[i]->StopAnime();
    }
}

void DispelManager::ShowBattleSoldierFlash(const std::string& picture, const std::string& word) {
    // A banner already under way is never restarted or given another picture. A second perfect
    // group during that time still gets its portrait and voice.
    if (IsFlashShowing()) return;
    // The hold is kept in frames: at 60 frames per second it is 60 * 0.8 = 48.
    m_fFlashTimer = static_cast<float>(CCAnimeEx::s_fps) * kFlashHold;
    if (m_pFlashSoldier) CCSpriteManager::SetSpriteFramePtr(m_pFlashSoldier, kFlashSheet, picture);
    if (m_pFlashWord) CCSpriteManager::SetSpriteFramePtr(m_pFlashWord, kFlashSheet, word);
    m_sFlashSoldier = m_sFlashBack = kFlashStartPhase;
}

// Advances two separate tracks, one for the soldier and one for the back and front pair. Only the
// second one ends the banner, so it finishes even without a soldier picture.
void DispelManager::RunBattleSoldierFlash() {
    if (!IsFlashShowing()) return;
    const float w = ScreenWidth(), h = ScreenHeight();
    if (m_pFlashSoldier) {
        if (m_sFlashSoldier == kFlashStartPhase) {
            // In a window 1000 wide, the soldier starts at -300, rushes to 480 or slightly past
            // it, and then drifts on slowly until the banner ends.
            m_pFlashSoldier->SetPosition(kFlashStart * w, h / 2);
            for (CCAnimeEx* n : {m_pFlashSoldier, m_pFlashGray, m_pFlashWord})
                if (n) n->RunAnime();
            m_sFlashSoldier = kFlashMoving;
        } else if (m_sFlashSoldier == kFlashMoving) {
            m_pFlashSoldier->MoveX(BattleManager::GetSpeedOfRateFPS(kFlashSoldierSpeed));
            if (m_pFlashSoldier->GetPositionX() >= kFlashSoldierStop * w) m_sFlashSoldier = kFlashSettled;
        } else if (m_sFlashSoldier == kFlashSettled) {
            m_pFlashSoldier->MoveX(BattleManager::GetSpeedOfRateFPS(kFlashSoldierDrift));
        }
    }
    if (m_sFlashBack == kFlashStartPhase) {
        for (CCAnimeEx* n : {m_pFlashBack, m_pFlashFront})
            if (n) {
                n->SetPosition(kFlashStart * w, h / 2);
                n->RunAnime();
            }
        m_sFlashBack = kFlashMoving;
    } else if (m_sFlashBack == kFlashMoving) {
        // Without a back picture the position counts as the centre, so the track settles at once
        // and the timer still gets to run.
        float x = (m_pFlashBack ? m_pFlashBack->GetPositionX() : w / 2) +
                  BattleManager::GetSpeedOfRateFPS(kFlashBackSpeed);
        if (x >= w / 2) x = w / 2, m_sFlashBack = kFlashSettled;
        for (CCAnimeEx* n : {m_pFlashBack, m_pFlashFront})
            if (n) n->SetPositionX(x);
    } else if (m_sFlashBack == kFlashSettled) {
        // The hold starts counting only once the back has reached the centre; the slide in isn't
        // part of it.
        m_fFlashTimer -= BattleManager::GetSpeedOfRateFPS(1);
        if (m_fFlashTimer <= 0) {
            for (CCAnimeEx* n : {m_pFlashGray, m_pFlashBack, m_pFlashFront, m_pFlashSoldier, m_pFlashWord})
                if (n) n->StopAnime();
            // Both tracks go off together, which lets ShowBattleSoldierFlash accept the next
            // request.
            m_sFlashSoldier = m_sFlashBack = kFlashOff;
            return;
        }
    }
    // Done last, after the soldier has moved, so the word keeps its distance without lagging a
    // frame behind: in a window 1000 wide it stands 200 to the left.
    if (m_pFlashWord && m_pFlashSoldier)
        m_pFlashWord->SetPosition(m_pFlashSoldier->GetPositionX() + kFlashWordX * w,
                                  m_pFlashSoldier->GetPositionY() + kFlashWordY * EffectiveHeight());
}

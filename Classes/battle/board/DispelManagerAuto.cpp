// Auto-play (the battle's auto mode and the timed auto-play skill) and the board-changing skill.
#include "DispelManager.h"
#include "battle/BattleManager.h"
#include "engine/Log.h"

// ---- auto-play ----

void DispelManager::InitSkillType42(float budget, float interval, float timer) {
    // A refused call leaves the running settings untouched. A budget of 0 is accepted with any
    // interval, and RunSkillType42 then does nothing unless the battle's auto mode refills it.
    if (budget > 0 && interval <= 0) {
        engine::log("--DispelManager::InitSkillType42: interval %f is not above 0, auto-play refused",
                    interval);
        return;
    }
    m_fAutoBudget = budget;
    m_fAutoInterval = interval;
    m_fAutoTimer = timer;
    m_bAutoRefused = false;
}

void DispelManager::RunSkillType42() {
    const float battleAuto = BattleAutoInterval();
    // While the auto mode returns a value above 0, the budget is refilled on every call and so
    // does not run out.
    if (battleAuto != 0) m_fAutoBudget = battleAuto;
    if (m_fAutoBudget <= 0) return;
    if (m_fAutoInterval <= 0) {
        // Never a swap every frame: without an interval there is no auto-play.
        if (!m_bAutoRefused) engine::log("--DispelManager::RunSkillType42: no interval, no auto-play");
        // The auto mode can refill the budget on the next call and lead here again, so the flag
        // limits the log to one line until InitSkillType42 clears it.
        m_bAutoRefused = true;
        m_fAutoBudget = 0;
        return;
    }
    m_fAutoTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fAutoTimer < m_fAutoInterval) return;
    // Each attempt costs one interval, whether or not a swap is found. A budget of 10 with an
    // interval of 3 allows four attempts, the last taking it from 1 to -2.
    m_fAutoBudget -= m_fAutoInterval;
    m_fAutoTimer = 0;
    AutoDispelLogic();
}

bool DispelManager::AutoDispelLogic() {
    bool swapped = false;
    // The assignment inside the callback both records the result and hands it back to the scan.
    ScanCells(static_cast<int>(Rand() % 4), [&](int r, int c) { return swapped = AutoDispelCheck(r, c); });
    return swapped;
}

bool DispelManager::AutoDispelCheck(int row, int column) {
    const DispelActor* a = GetActor(row, column);
    if (!a || !a->IsFree()) return false;
    // The first direction that leads to a swap ends the check, so at most one swap is made per
    // piece.
    return AutoDispel(row, column, kDown) || AutoDispel(row, column, kUp) || AutoDispel(row, column, kLeft) ||
           AutoDispel(row, column, kRight);
}

bool DispelManager::AutoDispel(int row, int column, int16_t direction) {
    int r2 = row, c2 = column;
    switch (direction) {
        case kUp:
            ++r2;
            break;
        case kDown:
            --r2;
            break;
        case kRight:
            ++c2;
            break;
        default:
            --c2;
            break;
    }
    const DispelActor* b = GetActor(r2, c2);
    if (!b || !b->IsFree()) return false;
    // Swaps on trial, looks for a line at both cells and swaps back before deciding. TrySwap makes
    // the real move and needs the board in its old order.
    Swap(row, column, r2, c2);
    const bool line = CanDispel(row, column) || CanDispel(r2, c2);
    Swap(row, column, r2, c2);
    if (!line) return false;
    return TrySwap(row, column, direction);
}

// ---- the board-changing skill ----

bool DispelManager::ForceDispel(DispelActor* actor, std::set<DispelActor*>& forced) {
    // Only idle pieces are forced. Clearing m_byPowerBall means OnDispelStart makes no power ball
    // for them.
    if (!actor || !actor->IsIdle()) return false;
    actor->m_byPowerBall = 0;
    actor->m_grid.m_sState = GridActor::kStateDispel;
    forced.insert(actor);
    return true;
}

bool DispelManager::LogicSkillType41(int row, int column) {
    std::set<DispelActor*> forced;
    const bool ok = ForceDispel(GetActor(row, column), forced);
    GroupPieces(forced);
    return ok;
}

void DispelManager::LogicSkillType41(int type) {
    std::set<DispelActor*> forced;
    for (auto& row : m_vecGrid)
        for (DispelActor* a : row)
            if (a && a->m_grid.m_nType == type) ForceDispel(a, forced);
    GroupPieces(forced);
}

void DispelManager::LogicSkillType41(const std::vector<int>& values, bool rows) {
    std::set<DispelActor*> forced;
    for (auto& row : m_vecGrid)
        for (DispelActor* a : row) {
            if (!a) continue;
            // The skill's values count rows and columns from 1, the grid from 0: a value of 1
            // means index 0.
            const int n = (rows ? a->m_grid.m_nRow : a->m_grid.m_nColumn) + 1;
            for (int v : values)
                if (v == n) {
                    ForceDispel(a, forced);
                    break;
                }
        }
    GroupPieces(forced);
}

void DispelManager::InitSkillType41(int kind, int count, const std::vector<int>& values) {
    std::set<DispelActor*> forced;
    switch (kind) {
        case 11:
            if (m_nLine <= 0 || m_nColumn <= 0) break;
            if (count < m_nLine * m_nColumn) {
                // Cells are drawn with repetition, and a repeated or busy cell is not replaced by
                // another draw, so a count of 5 can change fewer than 5 pieces. A count that
                // covers the whole board skips drawing and takes every piece.
                for (int i = 0; i < count; ++i) {
                    const int r = static_cast<int>(Rand() % m_nLine);
                    const int c = static_cast<int>(Rand() % m_nColumn);
                    ForceDispel(GetActor(r, c), forced);
                }
            } else {
                for (auto& row : m_vecGrid)
                    for (DispelActor* a : row) ForceDispel(a, forced);
            }
            break;
        case 12: {
            // Every piece of one piece type drawn from the board's types.
            const int type = RandType();
            if (type != kNoType) {
                // This call groups its own pieces, so the function returns instead of going on to
                // the GroupPieces at the end. Kinds 13 and 14 do the same.
                LogicSkillType41(type);
                return;
            }
            break;
        }
        case 13:
            LogicSkillType41(values, true);
            return;
        case 14:
            LogicSkillType41(values, false);
            return;
        case 15:
            for (auto& row : m_vecGrid)
                for (DispelActor* a : row) {
                    if (!a) continue;
                    for (int v : values)
                        if (v == a->m_grid.m_nType / kClassStep) {
                            ForceDispel(a, forced);
                            break;
                        }
                }
            break;
        default:
            engine::log("--DispelManager::InitSkillType41: kind %d changes nothing", kind);
            break;
    }
    GroupPieces(forced);
}

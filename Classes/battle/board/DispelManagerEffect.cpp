// The board's short-lived objects: group effects and perfect portraits, run once per frame.
#include "DispelManager.h"
#include "battle/board/PerfectDispelSoldier.h"
#include "ui/pictures/CCAnimeEx.h"

void DispelManager::RunVecEffect() {
    size_t kept = 0;
    for (CCAnimeEx* e : m_vecGroupEffect) {
        if (e->IsAnimeDone()) {
            delete e;
            continue;
        }
        m_vecGroupEffect[kept++] = e;
    }
    m_vecGroupEffect.resize(kept);
    kept = 0;
    for (PerfectDispelSoldier* p : m_vecPerfect) {
        if (p->Run()) {
            delete p;
            continue;
        }
        m_vecPerfect[kept++] = p;
    }
    m_vecPerfect.resize(kept);
}

void DispelManager::RunMagicAttLogic() {}

void DispelManager::PushBackMagicAttInfo(const DispelGroup&) {}

void DispelManager::DeleteAllEffect() {
    for (DispelActor* a : m_vecDispeled) DeleteActor(a);
    m_vecDispeled.clear();
    DeleteGroupEffects();
}

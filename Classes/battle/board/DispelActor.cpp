/*
 * Finds a piece's animations by key under its root node and switches between them by stopping them
 * all before one starts. Without a root the lookups give null and nothing plays.
 */
#include "DispelActor.h"

#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/CCTransform.h"

namespace {
const char* const kMovies[] = {DispelActor::kMove, DispelActor::kIdle, DispelActor::kAttack,
                               DispelActor::kDispel, DispelActor::kAttReady};
}

DispelActor::~DispelActor() {
    delete m_pRoot;  // its destructor deletes the children
}

CCMovieEx* DispelActor::GetMovie(const char* key) const {
    // The cast is unchecked, so the key must name a movie; kGone has its own getter.
    return m_pRoot ? static_cast<CCMovieEx*>(m_pRoot->GetChild(key)) : nullptr;
}

CCAnimeEx* DispelActor::GetGone() const {
    return m_pRoot ? static_cast<CCAnimeEx*>(m_pRoot->GetChild(kGone)) : nullptr;
}

void DispelActor::StopAll() {
    for (const char* key : kMovies)
        if (CCMovieEx* m = GetMovie(key)) m->StopAnime();
    if (CCAnimeEx* g = GetGone()) g->StopAnime();
}

void DispelActor::PlayOnly(const char* key) {
    StopAll();
    if (!m_pRoot) return;
    // A missing child leaves the piece with everything stopped.
    if (CCTransform* child = m_pRoot->GetChild(key)) child->RunAnime();
}

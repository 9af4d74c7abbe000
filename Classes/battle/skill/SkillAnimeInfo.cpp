/*
 * Resolves an animation id into a sheet, frame names and a sound, then builds running nodes from
 * them. Init does the table lookups; Play and PlaySound use only the stored strings, so one record
 * can serve many plays, and Play itself starts no sound.
 */
#include "SkillAnimeInfo.h"

#include <cstdlib>

#include "foundation/CCAudioEx.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CAudioTable.h"
#include "foundation/tables/CGameTable.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/pictures/CCAnimeEx.h"

bool SkillAnimeInfo::Init(const CAnimationTable& animations, const std::string& id) {
    const auto* row = FindRow<CAnimationTable>(animations, id);
    // Returns before any field is written, so a reused record keeps its earlier contents on
    // failure.
    if (!row) return false;
    m_strSheet = row->m_strFileName;
    m_vecFrames =
        CCSpriteManager::MakeFrameNames(row->m_strScriptName, std::atoi(row->m_strAnimation.c_str()));
    // A missing audio row is no error: the sound stays empty and PlaySound does nothing.
    const auto* sound = FindRow<CAudioTable>(CGameTable::s_gameTable.m_Audio, row->m_strScriptName);
    m_strSound = sound ? sound->m_strSoundFile.str() : std::string();
    return true;
}

CCAnimeEx* SkillAnimeInfo::Play(CCGameLayer* layer, unsigned loops, float x, float y, int zOrder) const {
    if (!CCGameLayer::IsLive(layer) || m_vecFrames.empty()) return nullptr;
    auto* node = new CCAnimeEx();
    if (!node->Init(m_strSheet, m_vecFrames, layer, loops)) {
        // The caller gets ownership only on success, so a node that fails to initialise is deleted
        // here.
        delete node;
        return nullptr;
    }
    node->SetPosition(x, y);
    node->SetZOrder(zOrder);
    node->RunAnime();
    return node;
}

void SkillAnimeInfo::PlaySound() const {
    if (!m_strSound.empty()) CCAudioEx::Shared().PlaySound(m_strSound, false);
}

/*
 * Keeps the locks that the player's level has not opened and gets them drawn over their controls.
 * InitInfo fills the lock map from the table, UpdateLock drops the locks a level reaches and lists
 * those whose control is found, and DoLock draws the listed ones as they become ready. InitInfo
 * has to come first, since UpdateLock only notes the level while the map is empty.
 */
#include "menu/guide/LockManager.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CLevUnLockTabel.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/guide/CCGuideHost.h"
#include "menu/guide/CLockLayer.h"
#include "menu/guide/GuideManager.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// The control's hit rectangle centred on its render position.
engine::Rect HitRect(const CCTransform* node) {
    const float w = node->GetWidth(), h = node->GetHeight();
    return engine::Rect(node->GetRenderPositionX() - w / 2, node->GetRenderPositionY() - h / 2, w, h);
}
}  // namespace

LockManager* LockManager::Instance() {
    static LockManager* instance = new LockManager();
    return instance;
}

void LockManager::Reset() {
    ClearRootNode();
    m_mapLock.clear();
    m_mapWaiting.clear();
    m_nLevel = 0;
}

CLockLayer* LockManager::GetLockLayer() {
    // The menu manager's own layer (the one the tutorial follows), else the running scene's.
    CCGuideHost* manager = GuideManager::Instance()->GetMenuManger();
    if (manager && manager->GetLockLayer()) return manager->GetLockLayer();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<CLockLayer*>(scene->getChildByTag(CLockLayer::kSceneTag)) : nullptr;
}

void LockManager::InitInfo() {
    m_mapLock.clear();
    m_mapWaiting.clear();
    for (const auto& entry : CGameTable::s_gameTable.m_MainUnlockInfo.GetStrData()) {
        const auto* row = static_cast<const CLevUnLockTabel*>(entry.second);
        sLockInfo lock;
        lock.m_nLevel = row->m_nUnlockLv;
        lock.m_strPlistPic = row->m_strPlistPic;
        lock.m_strUnitPic = row->m_strUnitPic;
        lock.m_nTargetType = row->m_nTargetType;
        // The node path is the key, so of two rows naming the same path the one read last counts.
        m_mapLock[row->m_strDetails] = lock;
    }
}

void LockManager::RemoveLock(int level) {
    for (auto it = m_mapLock.begin(); it != m_mapLock.end();) {
        // Level 10 opens locks of 10 and below, while 11 stays closed. An opened lock returns only
        // through InitInfo, not when a lower level is passed later.
        if (it->second.m_nLevel <= level) {
            it = m_mapLock.erase(it);
        } else {
            ++it;
        }
    }
}

CCTransform* LockManager::FindControl(const std::string& path, const sLockInfo& lock) const {
    CCTransform* node = GetNode(path);
    if (!node) return nullptr;
    if (lock.m_nTargetType == kTargetButton) {
        const auto* button = dynamic_cast<const CCMenuAnime*>(node);
        // A node that is no CCMenuAnime is accepted as it is, having no shown state to ask. A
        // material slot, in contrast, must be of its own class.
        return !button || button->IsShown() ? node : nullptr;
    }
    if (lock.m_nTargetType == kTargetMaterialSlot) {
        const auto* slot = dynamic_cast<const CCStrengthenEmptyButton*>(node);
        return slot && slot->IsShown() ? node : nullptr;
    }
    return nullptr;
}

void LockManager::UpdateLock(int level) {
    m_nLevel = level;
    // The call that opens the last lock has already passed this test, so it still cleans the layer
    // and turns it off if there is one.
    if (m_mapLock.empty()) return;
    m_mapWaiting.clear();
    RemoveLock(level);
    CLockLayer* layer = GetLockLayer();
    if (!layer) return;
    for (const auto& entry : m_mapLock)
        if (FindControl(entry.first, entry.second)) m_mapWaiting[entry.first] = entry.second.m_nTargetType;
    // The old drawings go first because DoLock adds every waiting lock anew.
    layer->CleanLock();
    layer->SetEnable(!m_mapWaiting.empty());
}

void LockManager::DoLock() {
    if (m_mapWaiting.empty()) return;
    CLockLayer* layer = GetLockLayer();
    if (!layer) return;
    for (auto it = m_mapWaiting.begin(); it != m_mapWaiting.end();) {
        CCTransform* node = GetNode(it->first);
        bool ready = false;
        if (it->second == kTargetButton) {
            const auto* button = dynamic_cast<const CCMenuAnime*>(node);
            ready = node && !(button && button->IsMoving());
        } else if (it->second == kTargetMaterialSlot) {
            const auto* slot = dynamic_cast<const CCStrengthenEmptyButton*>(node);
            ready = slot && slot->IsShown();
        }
        // A lock that is not ready stays listed and is tried again on the next call, so a control
        // that is missing for now only delays its lock.
        if (!ready) {
            ++it;
            continue;
        }
        layer->AddLock(it->first, HitRect(node), GetLelInfo(it->first), kLockPicture);
        // Dropping the entry makes sure the lock is added once per UpdateLock. The layer stays on
        // after the last one.
        it = m_mapWaiting.erase(it);
    }
}

std::string LockManager::GetLelInfo(const std::string& path) const {
    auto it = m_mapLock.find(path);
    return it == m_mapLock.end() ? "" : it->second.m_strUnitPic;
}

/*
 * Holds a stage's dialogues in a map and runs at most one at a time, the one m_itRun points to.
 * Init parses the text and selects the start dialogue if there is one. Enemies claim theirs by id
 * and get the HP shares back, and SetMapIterUsed later starts one by its key. Run deletes a
 * finished dialogue and sets m_itRun to end, which frees the place for the next. An m_itRun at end
 * means that nothing is on.
 */
#include "BattleDialogueManager.h"

#include <cstdlib>

#include "BattleDialogueEnemy.h"
#include "BattleDialogueStart.h"
#include "battle/BattleManager.h"
#include "engine/Log.h"
#include "ui/pictures/CCAnimeEx.h"

BattleDialogueManager* BattleDialogueManager::s_pBattleDialogueManager = nullptr;

namespace {
constexpr float kShareUnit = 0.0001f;  // the share is written per 10000
}

BattleDialogueManager::~BattleDialogueManager() {
    Clear();
    // Cleared only while it still points here, so destroying an old manager leaves a newer one
    // registered.
    if (s_pBattleDialogueManager == this) s_pBattleDialogueManager = nullptr;
}

void BattleDialogueManager::Clear() {
    for (auto& kv : m_mapDia) delete kv.second;
    m_mapDia.clear();
    // The old iterator died with the clear, and the other methods compare m_itRun with end before
    // they use it.
    m_itRun = m_mapDia.end();
}

void BattleDialogueManager::Init(const std::string& dialogue) {
    Clear();
    m_strDialogue = dialogue;
    const auto found = BattleManager::s_mapLayer.find(kLayerPriority);
    m_pLayer = found == BattleManager::s_mapLayer.end() ? nullptr : found->second;
    if (dialogue.empty()) return;
    for (const std::string& group : CCAnimeEx::SplitStr(dialogue, "|")) {
        const std::vector<std::string> items = CCAnimeEx::SplitStr(group, ";");
        if (items.size() < 2 || m_mapDia.count(items[0])) continue;
        BattleDialogueBase* entry = nullptr;
        std::string key = items[0];
        if (items[0] == kStartKey) {
            entry = new BattleDialogueStart();
            entry->SetVecDia(std::vector<std::string>(items.begin() + 1, items.end()));
        } else {
            if (items.size() < 3) {
                engine::log("--BattleDialogueManager::Init: enemy dialogue \"%s\" without panels, ignored",
                            group.c_str());
                continue;
            }
            // The share is part of the key, so one enemy can have several dialogues: "E1;5000;D1"
            // is kept as "E1*5000". Of two groups with the same key the first wins.
            key = items[0] + "*" + items[1];
            if (m_mapDia.count(key)) continue;
            auto* enemy = new BattleDialogueEnemy();
            enemy->SetEnemyID(items[0]);
            // 5000 in the text becomes a share of 0.5.
            enemy->SetHpRate(static_cast<float>(std::atof(items[1].c_str())) * kShareUnit);
            enemy->SetVecDia(std::vector<std::string>(items.begin() + 2, items.end()));
            entry = enemy;
        }
        entry->SetLayer(m_pLayer);
        m_mapDia[key] = entry;
    }
    m_itRun = m_mapDia.find(kStartKey);
}

void BattleDialogueManager::Run() {
    if (m_itRun == m_mapDia.end()) return;
    if (!m_itRun->second->Run()) return;
    delete m_itRun->second;
    m_mapDia.erase(m_itRun);
    m_itRun = m_mapDia.end();
}

bool BattleDialogueManager::IsStartDialogue() const {
    return m_itRun != m_mapDia.end() && m_itRun->second->GetType() == BattleDialogueBase::kTypeStart;
}

std::vector<float> BattleDialogueManager::ClaimEnemyDialogues(const std::string& enemyId,
                                                              uint32_t enemySerial) {
    std::vector<float> rates;
    for (auto& kv : m_mapDia) {
        if (kv.second->GetType() != BattleDialogueBase::kTypeEnemy) continue;
        auto* dialogue = static_cast<BattleDialogueEnemy*>(kv.second);
        // The id itself, not a part of it: enemy "E1" does not take the dialogues of "E10".
        if (dialogue->GetEnemy() != 0 || dialogue->GetEnemyID() != enemyId) continue;
        // A serial of 0 means unclaimed, so the caller's serial must not be 0 or the dialogue
        // could be claimed again.
        dialogue->SetEnemy(enemySerial);
        rates.push_back(dialogue->GetRate());
    }
    return rates;
}

bool BattleDialogueManager::SetMapIterUsed(const std::string& key) {
    if (m_itRun != m_mapDia.end()) return false;
    const auto it = m_mapDia.find(key);
    if (it == m_mapDia.end()) return false;
    m_itRun = it;
    // Needed because the base Run never leaves the waiting state by itself.
    it->second->SetCreateState();
    return true;
}

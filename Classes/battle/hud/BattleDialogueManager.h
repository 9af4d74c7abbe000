// The story panels of a stage, read from the stage row's dialogue text: groups split by "|", items by ";".
// "start;id;id..." is the start dialogue; "enemy;share;id;id..." an enemy dialogue (share per 10000 of the
// enemy's maximum HP). It runs the one dialogue that is on.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BattleDialogueBase;
class CCGameLayer;

class BattleDialogueManager {
public:
    static BattleDialogueManager* s_pBattleDialogueManager;  // the battle's dialogue manager
    static constexpr int kLayerPriority = 3000;
    static constexpr const char* kStartKey = "start";

    using DialogueMap = std::map<std::string, BattleDialogueBase*>;

    BattleDialogueManager() = default;
    virtual ~BattleDialogueManager();
    BattleDialogueManager(const BattleDialogueManager&) = delete;
    BattleDialogueManager& operator=(const BattleDialogueManager&) = delete;

    // Reads the text (an earlier battle's dialogues are dropped); the start dialogue, if any, is on.
    void Init(const std::string& dialogue);
    void Run();
    // Whether the start dialogue is the one on (it waits for the first wave, then shows).
    bool IsStartDialogue() const;
    const DialogueMap& GetMapDia() const { return m_mapDia; }
    // The dialogue on, or null.
    BattleDialogueBase* GetRunning() const { return m_itRun == m_mapDia.end() ? nullptr : m_itRun->second; }

    // What an enemy asks of its HP-share dialogues: the enemy dialogues of its id that no enemy has claimed
    // become its own (held by its serial id), answered as their HP shares; whether a dialogue of a key is
    // held; and the start of one (false while another is on or when there is none).
    std::vector<float> ClaimEnemyDialogues(const std::string& enemyId, uint32_t enemySerial);
    bool HasDialogue(const std::string& key) const { return m_mapDia.count(key) != 0; }
    bool SetMapIterUsed(const std::string& key);
    const std::string& GetDialogueText() const { return m_strDialogue; }

private:
    void Clear();

    DialogueMap m_mapDia;  // owned
    DialogueMap::iterator m_itRun = m_mapDia.end();
    CCGameLayer* m_pLayer = nullptr;
    std::string m_strDialogue;
};

// The story panels of a stage, read from the stage row's dialogue text; runs the one dialogue that is on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class BattleDialogueManager {
public:
    static BattleDialogueManager* s_pBattleDialogueManager;  // the battle's dialogue manager

    BattleDialogueManager() = default;
    virtual ~BattleDialogueManager();
    BattleDialogueManager(const BattleDialogueManager&) = delete;
    BattleDialogueManager& operator=(const BattleDialogueManager&) = delete;

    void Init(const std::string& dialogue) { m_strDialogue = dialogue; }
    void Run() {}
    bool IsStartDialogue() const { return false; }

    // The enemy dialogues of the enemy id that no enemy has claimed yet become the enemy's (held by its
    // serial id); answers their HP shares.
    std::vector<float> ClaimEnemyDialogues(const std::string& enemyId, uint32_t enemySerial) { return {}; }
    bool HasDialogue(const std::string& key) const { return false; }
    // Starts the dialogue of the key; false while another one runs or when there is none.
    bool SetMapIterUsed(const std::string& key) { return false; }
    const std::string& GetDialogueText() const { return m_strDialogue; }

private:
    std::string m_strDialogue;
};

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

    // What an enemy asks of its HP-share dialogues: the enemy dialogues of its id that no enemy has claimed
    // become its own (held by its serial id), answered as their HP shares; whether a dialogue of a key is
    // held; and the start of one (false while another runs or when there is none). No dialogue text is read
    // into dialogues yet, so there are none.
    std::vector<float> ClaimEnemyDialogues(const std::string& enemyId, uint32_t enemySerial) { return {}; }
    bool HasDialogue(const std::string& key) const { return false; }
    bool SetMapIterUsed(const std::string& key) { return false; }
    const std::string& GetDialogueText() const { return m_strDialogue; }

private:
    std::string m_strDialogue;
};

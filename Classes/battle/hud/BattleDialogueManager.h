// The story panels of a stage, read from the stage row's dialogue text; runs the one dialogue that is on.
#pragma once
#include <string>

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
    const std::string& GetDialogueText() const { return m_strDialogue; }

private:
    std::string m_strDialogue;
};

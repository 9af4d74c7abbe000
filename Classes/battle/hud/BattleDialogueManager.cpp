#include "BattleDialogueManager.h"

BattleDialogueManager* BattleDialogueManager::s_pBattleDialogueManager = nullptr;

BattleDialogueManager::~BattleDialogueManager() {
    if (s_pBattleDialogueManager == this) s_pBattleDialogueManager = nullptr;
}

// Confuse: while it runs, each attack of the enemy hits the enemy itself instead of the player. Enemies that
// never attack (EnemyType 3 and 4) ignore it.
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class EnemyBuffComfuse : public EnemyBuffInfo {
public:
    void InitInfo(float duration, const std::string& atlas, const std::vector<std::string>& frames,
                  CCGameLayer* layer);
    void Run() override;
};

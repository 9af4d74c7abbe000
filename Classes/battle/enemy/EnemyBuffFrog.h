// Frog: the enemy stops every animation and stands as a frog, doing nothing but run its HP bar, until the
// duration has passed; then the frog goes and the idle movie plays again. Its animation is no cycler icon.
// Enemies that never attack (EnemyType 3 and 4) ignore it.
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class EnemyBuffFrog : public EnemyBuffInfo {
public:
    void InitInfo(float duration, const std::string& atlas, const std::vector<std::string>& frames,
                  CCGameLayer* layer);
    void Run() override;
};

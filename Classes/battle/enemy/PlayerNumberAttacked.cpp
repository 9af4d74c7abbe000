/*
 * Creates the player side's hit numbers through the shared CreateEnemyNumber template; the
 * inherited Run moves and fades them.
 */
#include "PlayerNumberAttacked.h"

PlayerNumberAttacked* PlayerNumberAttacked::Create(const std::string& atlas, const std::string& atlas2,
                                                   CCGameLayer* layer, const engine::Point& p,
                                                   const engine::Size& box, int alignment) {
    return CreateEnemyNumber<PlayerNumberAttacked>(atlas, atlas2, layer, p, box, alignment);
}

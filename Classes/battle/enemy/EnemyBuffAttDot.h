// Damage on attack: the same life as attack down; while it runs, each of the enemy's own attacks first deals
// the value to the enemy itself.
#pragma once
#include "battle/enemy/EnemyBuffAtt.h"

class EnemyBuffAttDot : public EnemyBuffAtt {};

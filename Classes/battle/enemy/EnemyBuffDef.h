// Defence down: the same life as attack down; the board's damage routine lowers the enemy's defence by it.
#pragma once
#include "battle/enemy/EnemyBuffAtt.h"

class EnemyBuffDef : public EnemyBuffAtt {};

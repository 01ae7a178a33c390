#include "game/small_enemies.h"

std::array<SmallEnemy, SmallEnemyCount> SmallEnemies{};

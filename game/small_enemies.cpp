#include "game/small_enemies.h"

std::array<SmallEnemy, SmallEnemyCount> SmallEnemies{};

// Not built yet: the small enemies come with their own change.
void FlagSmallEnemyDestroyed(int) {}

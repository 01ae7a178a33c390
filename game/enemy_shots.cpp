#include "game/enemy_shots.h"

std::array<AimedShot, EnemyShotCount> EnemyShots{};
std::array<AimedShot, EnemyBurstCount> EnemyBursts{};
int ShotClearFlag = 0;

// The small enemies' single shots and bursts.
#pragma once

#include <array>

#include "stages/shot_records.h"

constexpr int EnemyShotCount = 21;
constexpr int EnemyBurstCount = 105;

extern std::array<AimedShot, EnemyShotCount> EnemyShots;
extern std::array<AimedShot, EnemyBurstCount> EnemyBursts;
// Tested by the enemy shot movers to retire every shot at once; only ever 0.
extern int ShotClearFlag;

// The small enemies' slots.
#pragma once

#include <array>

struct SmallEnemy {
  int explosionLoop;   // 0 or 1
  int explosionFrame;  // 0..9
  int kind;            // 0..3, picks the explosion pictures
  float x, y;
  float vx, vy;  // px/s
  float patternTimer;
  float angle;  // heading of the circling patterns
  int hitGuard;
  int active;
  int destroyed;  // from the hit until the explosion ends
};

constexpr int SmallEnemyCount = 21;
extern std::array<SmallEnemy, SmallEnemyCount> SmallEnemies;

void FlagSmallEnemyDestroyed(int i);

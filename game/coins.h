// The coins dropped by exploding small enemies; coin i belongs to slot i.
#pragma once

#include <array>

struct Coin {
  float x, y;
  float fallSpeed;  // px/s
  int pickupGuard;
  int active;
  int collected;   // from the pick-up until the burst ends
  int burstLoop;   // 0 or 1
  int burstFrame;  // 0..9
};

constexpr int EnemyCoinCount = 21;
extern std::array<Coin, EnemyCoinCount> EnemyCoins;

// Drops slot i's coin at its enemy, unless the coin is already out.
void SpawnEnemyCoin(int i);
// Falls while out; below the screen the coin is given up, collected or not.
void MoveEnemyCoin(int i);
// Draws the coin, or one frame of its pick-up burst once collected.
void DrawEnemyCoin(int i);

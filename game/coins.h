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

/*
 * Moves and draws the coin of each small-enemy slot. SpawnEnemyCoin puts it 20 px right of and
 * below its enemy with a random fall speed, MoveEnemyCoin drops it, and DrawEnemyCoin shows the
 * coin or, once collected, its burst. The coin is reset and parked when the burst ends.
 */
#include "game/coins.h"

#include <cstdlib>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "game/image_handles.h"
#include "game/parking.h"
#include "game/small_enemies.h"

std::array<Coin, EnemyCoinCount> EnemyCoins{};

namespace {

void Park(Coin& c) {
  c.x = FloatParkX;
  c.y = FloatParkY;
}

}  // namespace

void SpawnEnemyCoin(int i) {
  Coin& c = EnemyCoins[i];
  if (c.active) return;
  const SmallEnemy& e = SmallEnemies[i];
  c.x = e.x + 20;
  c.y = e.y + 20;
  c.active = 1;
  c.collected = 0;
  c.burstFrame = 0;
  // The fall speed is 110 to 269 px/s.
  c.fallSpeed = static_cast<float>(110 + std::rand() % 160);
  // The burst loop stays, as the enemy's explosion loop does.
}

void MoveEnemyCoin(int i) {
  Coin& c = EnemyCoins[i];
  if (c.active) c.y += c.fallSpeed * FrameSeconds;
  // A collected coin that falls off finishes its burst off the view.
  if (c.y > cfg::H) {
    c.active = 0;
    Park(c);
  }
}

void DrawEnemyCoin(int i) {
  Coin& c = EnemyCoins[i];
  const int X = static_cast<int>(c.x);
  const int Y = static_cast<int>(c.y);
  if (!c.collected) {
    DrawObject(X, Y, ImageHandles.COIN1, 0, 0, 30, 30);
    return;
  }
  const int f = c.burstFrame;
  // Burst frame f takes the 80-px cell at x = 80f, drawn 25 px up and left of the coin.
  DrawObject(X - 25, Y - 25, ImageHandles.COINBK1, 80 * f, 0, 80 * f + 80, 80);
  if (StepTwoRuns(c.burstFrame, c.burstLoop)) {
    c.active = 0;
    c.collected = 0;
    c.pickupGuard = 0;
    c.burstFrame = 0;
    c.burstLoop = 0;
    Park(c);
  }
}

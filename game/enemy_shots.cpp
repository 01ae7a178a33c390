#include "game/enemy_shots.h"

#include <cstdlib>

#include "engine/objects.h"
#include "game/image_handles.h"
#include "game/small_enemies.h"
#include "stages/shot_pool.h"

std::array<AimedShot, EnemyShotCount> EnemyShots{};
std::array<AimedShot, EnemyBurstCount> EnemyBursts{};
int ShotClearFlag = 0;

namespace {

constexpr float AimOffset = 15;  // the ship's middle, seen from its corner
constexpr float RetireMargin = 30;
constexpr HitBox ShotBox{10, 30, 20, 30};
constexpr HitBox BurstBox{10, 30, 10, 30};
constexpr int BurstSize = 5;
constexpr float BurstSpeeds[BurstSize] = {260, 280, 300, 320, 340};
constexpr int CellCount = 24;  // VAL16241: 24 cells of 16 x 16

AimedShot* Burst(int i) { return &EnemyBursts[BurstSize * i]; }

void DrawCell(AimedShot& s, int X, int Y) {
  DrawObject(X, Y, ImageHandles.VAL16241, 16 * s.frame, 0, 16 * s.frame + 16, 16);
  if (++s.frame >= CellCount) s.frame = 0;
}

}  // namespace

void FireEnemyShot(int i) {
  AimedShot& s = EnemyShots[i];
  // The random speed is drawn only for a shot that is armed.
  if (s.active != 0) return;
  const SmallEnemy& e = SmallEnemies[i];
  LaunchAimedShot(s, e.x + 25, e.y + 50, static_cast<float>(130 + std::rand() % 50), AimOffset,
                  0);
}

// A free shot is always parked, so skipping it changes nothing. The shot
// flies on after a hit.
void MoveEnemyShot(int i) { MoveFlyingShots(&EnemyShots[i], 1, RetireMargin, ShotBox); }

void DrawEnemyShot(int i, int look) {
  AimedShot& s = EnemyShots[i];
  if (!s.active) return;
  const int X = static_cast<int>(s.x);
  const int Y = static_cast<int>(s.y);
  if (look == 0) DrawCell(s, X, Y);
  else if (look == 1) DrawObject(X - 5, Y - 5, ImageHandles.VALL3019, 0, 0, 30, 30);
}

void FireEnemyBurst(int i) {
  const SmallEnemy& e = SmallEnemies[i];
  FireShotLine(Burst(i), BurstSize, e.x + 25, e.y + 25, AimOffset, 0, BurstSpeeds);
}

// Unlike the boss lines, a burst also ends while the clear flag is up.
void MoveEnemyBurst(int i) { MoveShotLine(Burst(i), BurstSize, RetireMargin, BurstBox, true); }

void DrawEnemyBurst(int i, int look) {
  AimedShot* burst = Burst(i);
  for (int k = 0; k < BurstSize; ++k) {
    AimedShot& s = burst[k];
    if (!s.active) continue;
    const int X = static_cast<int>(s.x);
    const int Y = static_cast<int>(s.y);
    if (look == 0) DrawCell(s, X + 2, Y + 2);
    else if (look == 1) DrawObject(X - 5, Y - 5, ImageHandles.VALL301, 0, 0, 30, 30);
  }
}

void MoveAndDrawEnemyShots(const int (&shotLooks)[9], const BurstLook* bursts, int burstCount) {
  for (int i = 0; i < 9; ++i) {
    MoveEnemyShot(i);
    DrawEnemyShot(i, shotLooks[i]);
  }
  for (int k = 0; k < burstCount; ++k) {
    MoveEnemyBurst(bursts[k].slot);
    DrawEnemyBurst(bursts[k].slot, bursts[k].look);
  }
}

#include "game/enemy_shots.h"

#include <cmath>
#include <cstdlib>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/small_enemies.h"

std::array<AimedShot, EnemyShotCount> EnemyShots{};
std::array<AimedShot, EnemyBurstCount> EnemyBursts{};
int ShotClearFlag = 0;

namespace {

constexpr float ParkX = -500, ParkY = 2550;
constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;
constexpr float AimOffset = 15;  // the ship's middle, seen from its corner
constexpr float RetireMargin = 30;
constexpr int BurstSize = 5;
constexpr float BurstSpeeds[BurstSize] = {260, 280, 300, 320, 340};
constexpr int CellCount = 24;  // VAL16241: 24 cells of 16 x 16

// Heads from the shot's start at the ship's aim point; straight up, or
// exactly on the start, counts as up.
float AimAtShip(float x, float y) {
  const float dx = (PlayerX + AimOffset) - x;
  const float dy = (PlayerY + AimOffset) - y;
  float angle = dx == 0 ? HalfPi : std::atan(dy / dx);
  if (dx < 0 || (dx == 0 && dy <= 0)) angle += Pi;
  return angle;
}

void Fly(AimedShot& s) {
  s.x += std::cos(s.angle) * s.speed * FrameSeconds;
  s.y += std::sin(s.angle) * s.speed * FrameSeconds;
}

bool OffScreen(const AimedShot& s) {
  return s.x + RetireMargin < 0 || s.x > cfg::W || s.y + RetireMargin < 0 || s.y > cfg::H;
}

// Float corners against the ship's corner, bounds inclusive.
bool HitsShip(const AimedShot& s, float dy0) {
  const float dx = s.x - PlayerX;
  const float dy = s.y - PlayerY;
  return 10 <= dx && dx <= 30 && dy0 <= dy && dy <= 30;
}

void DrawCell(AimedShot& s, int X, int Y) {
  DrawObject(X, Y, ImageHandles.VAL16241, 16 * s.frame, 0, 16 * s.frame + 16, 16);
  if (++s.frame >= CellCount) s.frame = 0;
}

}  // namespace

void FireEnemyShot(int i) {
  AimedShot& s = EnemyShots[i];
  if (s.active) return;
  const SmallEnemy& e = SmallEnemies[i];
  s.active = 1;
  s.x = e.x + 25;
  s.y = e.y + 50;
  s.speed = static_cast<float>(130 + std::rand() % 50);
  s.angle = AimAtShip(s.x, s.y);
}

void MoveEnemyShot(int i) {
  AimedShot& s = EnemyShots[i];
  if (s.active) Fly(s);
  if (OffScreen(s) || ShotClearFlag == 1) {
    s.active = 0;
    s.x = ParkX;
    s.y = ParkY;
  }
  // The shot flies on after a hit.
  if (PlayerAlive != 0 && HitsShip(s, 20)) PlayerAlive = 0;
}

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
  for (int k = 0; k < BurstSize; ++k) {
    AimedShot& s = EnemyBursts[BurstSize * i + k];
    if (!s.active) {
      s.active = 1;
      s.x = e.x + 25;
      s.y = e.y + 25;
      s.angle = AimAtShip(s.x, s.y);
    }
    s.speed = BurstSpeeds[k];
  }
}

void MoveEnemyBurst(int i) {
  AimedShot* burst = &EnemyBursts[BurstSize * i];
  const AimedShot& lead = burst[0];
  for (int k = 0; k < BurstSize; ++k) {
    AimedShot& s = burst[k];
    if (s.active) Fly(s);
    // Freed records stay where they are.
    if (OffScreen(lead) || ShotClearFlag == 1) s.active = 0;
    // A freed record is never tested, wherever it was left. After the first
    // hit PlayerAlive is 0 and the rest of the burst goes untested.
    if (s.active && PlayerAlive != 0 && HitsShip(s, 10)) PlayerAlive = 0;
  }
}

void DrawEnemyBurst(int i, int look) {
  for (int k = 0; k < BurstSize; ++k) {
    AimedShot& s = EnemyBursts[BurstSize * i + k];
    if (!s.active) continue;
    const int X = static_cast<int>(s.x);
    const int Y = static_cast<int>(s.y);
    if (look == 0) DrawCell(s, X + 2, Y + 2);
    else if (look == 1) DrawObject(X - 5, Y - 5, ImageHandles.VALL301, 0, 0, 30, 30);
  }
}

/*
 * Runs the player's extra weapons over global pools. Homing missiles launch in groups of five,
 * driven by a shared call counter. A two-column laser beam is stepped by its own frame counter and
 * hits small enemies on four fixed frames. A falling power-up item raises the weapon levels when
 * picked up. Update functions move records and test them against small enemies and bosses, draw
 * functions read the same pools, and retired records go to parking coordinates.
 */
#include "game/weapons.h"

#include <cmath>
#include <cstdlib>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "game/collisions.h"
#include "game/image_handles.h"
#include "game/parking.h"
#include "game/player.h"
#include "game/small_enemies.h"
#include "game/title.h"

std::array<HomingMissile, HomingMissileCount> HomingMissiles{};
std::array<LaserSegment, LaserSegmentCount> LaserSegments{};
PowerUpRecord PowerUpItem{};
int MissileCounter = 0;
int LaserFrame = 0;

namespace {

// Missiles that hit a boss move here, not to the parking position used when they leave the screen.
constexpr int RetiredAt = 5000;

constexpr int MissileGroupSize = 5;
constexpr int MissileCycle = 48;
constexpr int MissileSpeed = -30;
constexpr int DrawnMissiles = 40;

// Angles in single precision, every partial sum rounded as the launch does it.
constexpr float TenDegrees = 0.17453292f;
constexpr float NinetyDegrees = 1.5707964f;
constexpr float TwentyDegrees = 0.34906584f;
constexpr float HalfTurn = 3.1415927f;

constexpr int LaserColumnSegments = 16;
constexpr int LaserCycle = 81;
constexpr int LaserLeftFirstFrame = 1;
constexpr int LaserRightFirstFrame = 41;
constexpr int LaserHalfWidth = 120;
constexpr int LaserHeight = 280;

// The beam pictures by their own handles, so a failed load blanks one frame
// instead of shifting every following one.
const int* const LaserPictures[LaserColumnSegments] = {
    &ImageHandles.MYRCL51G, &ImageHandles.MYRCL52G, &ImageHandles.MYRCL53G,
    &ImageHandles.MYRCL54G, &ImageHandles.MYRCL55G, &ImageHandles.MYRCL56G,
    &ImageHandles.MYRCL57G, &ImageHandles.MYRCL58G, &ImageHandles.MYRCL59G,
    &ImageHandles.MYRCL60G, &ImageHandles.MYRCL61G, &ImageHandles.MYRCL62G,
    &ImageHandles.MYRCL63G, &ImageHandles.MYRCL64G, &ImageHandles.MYRCL65G,
    &ImageHandles.MYRCL66G,
};

// Group g covers slots 5g to 5g + 4, so group 7 ends at slot 39, the last slot drawn.
void LaunchMissileGroup(int g) {
  for (int i = MissileGroupSize * g; i < MissileGroupSize * (g + 1); ++i) LaunchHomingMissile(i);
}

void RetireMissile(HomingMissile& m) {
  m.active = 0;
  m.x = RetiredAt;
  m.y = RetiredAt;
}

// Frames 15 and 16 show the left column's last two cells; 55 and 56 show the right column's.
bool IsLaserHitFrame(int f) { return f == 15 || f == 16 || f == 55 || f == 56; }

// Each column's segments share one hit point, so an enemy on it is hit once
// per segment.
void ApplyLaser() {
  for (const LaserSegment& s : LaserSegments) {
    // The hit point lies 120 px right of the segment and 4 px down. It hits an enemy when it falls
    // inside the enemy's 80 x 80 box measured from its top-left corner. Enemies above y = -10 or
    // with a nonzero hitGuard are passed over.
    const int hx = s.x + 120;
    const int hy = s.y + 4;
    for (int i = 0; i < SmallEnemyCount; ++i) {
      const SmallEnemy& e = SmallEnemies[i];
      if (e.hitGuard != 0 || !(e.y >= -10)) continue;
      const int ex = static_cast<int>(e.x);
      const int ey = static_cast<int>(e.y);
      if (ex <= hx && hx <= ex + 80 && ey <= hy && hy <= ey + 80) {
        FlagSmallEnemyDestroyed(i);
        AddScore(500);
      }
    }
  }
}

void ParkPowerUp() {
  PowerUpItem.active = 0;
  PowerUpItem.x = FloatParkX;
  PowerUpItem.y = FloatParkY;
}

}  // namespace

// Trace of one 48-call cycle: groups 1 to 7 launch at calls 3, 6, ..., 21 and again at 27, 30,
// ..., 45, and group 0 launches only at 24. At call 48 the counter returns to 0. A repeat launch
// fills only slots whose missile has retired.
void FireHomingMissiles() {
  const int c = ++MissileCounter;
  if (c == 24) LaunchMissileGroup(0);
  for (int g = 1; g <= 7; ++g) {
    if (c == 3 * g || c == 24 + 3 * g) LaunchMissileGroup(g);
  }
  if (c >= MissileCycle) MissileCounter = 0;
}

void LaunchHomingMissile(int i) {
  HomingMissile& m = HomingMissiles[i];
  if (m.active != 0) return;
  m.active = 1;
  m.x = static_cast<int>(PlayerX) - 10;
  m.y = static_cast<int>(PlayerY) - 10;
  m.speed = MissileSpeed;
  // The heading fans out in 10-degree steps, so slot 5 gets 250 degrees. Because speed -30 moves
  // the missile against its angle, that slot moves about x +10 and y +28 px per frame.
  float angle = static_cast<float>(i - 5) * TenDegrees;
  angle = angle + NinetyDegrees;
  angle = angle - TwentyDegrees;
  angle = angle + HalfTurn;
  m.angle = angle;
}

void UpdateHomingMissiles() {
  for (HomingMissile& m : HomingMissiles) {
    if (m.active == 0) continue;
    const float sine = static_cast<float>(std::sin(static_cast<double>(m.angle)));
    const float cosine = static_cast<float>(std::cos(static_cast<double>(m.angle)));
    m.y += static_cast<int>(sine * static_cast<float>(m.speed));
    m.x += static_cast<int>(cosine * static_cast<float>(m.speed));
    if (m.x > cfg::W || m.x < -80 || m.y > cfg::H || m.y < -80) {
      m.active = 0;
      m.x = IntParkX;
      m.y = IntParkY;
      continue;
    }
    // Hitting small enemies leaves the missile flying; only a boss hit retires it. Both boss
    // checks use this saved point, even after a retirement.
    const int sx = m.x, sy = m.y;
    HitSmallEnemiesAt(sx, sy);
    if (HitBossWithWeapon(false, sx, sy, 100)) RetireMissile(m);
    if (HitBossWithWeapon(true, sx, sy, 250)) RetireMissile(m);
  }
}

void DrawHomingMissiles() {
  for (int i = 0; i < DrawnMissiles; ++i)
    DrawObject(HomingMissiles[i].x, HomingMissiles[i].y, ImageHandles.FBOM1, 0, 0, 80, 80);
}

// Example: f = 45 gives segment 20, the fifth picture and left edge 120, which is that picture's
// right half. Frames 17 to 40 and 57 to 81 give no cell.
LaserBeamCell LaserBeamCellOf(int f) {
  const int left = f - LaserLeftFirstFrame;
  if (left >= 0 && left < LaserColumnSegments) return {left, *LaserPictures[left], 0};
  const int right = f - LaserRightFirstFrame;
  if (right >= 0 && right < LaserColumnSegments)
    return {LaserColumnSegments + right, *LaserPictures[right], LaserHalfWidth};
  return {-1, 0, 0};
}

void UpdateLaserBeam() {
  if (PlayMode != 1 || WeaponLevelWide != 1) return;
  const int px = static_cast<int>(PlayerX);
  const int py = static_cast<int>(PlayerY);
  DrawObject(px, py - 160, ImageHandles.RPANEL3R, 0, 0, 60, 50);
  // LaserFrame runs from 1 to 81 and then wraps to 0, so the beam repeats every 81 frames. The hit
  // test below still uses this frame's f after the wrap.
  const int f = ++LaserFrame;

  for (int s = 0; s < LaserSegmentCount; ++s) {
    LaserSegment& seg = LaserSegments[s];
    if (seg.enabled == 0) continue;
    // Only enabled segments follow the ship. The left column sits 90 px left of it and the right
    // column 30 px right, both 170 px above.
    seg.x = s < LaserColumnSegments ? px - 90 : px + 30;
    seg.y = py - 170;
  }

  const LaserBeamCell cell = LaserBeamCellOf(f);
  if (cell.segment >= 0) {
    const LaserSegment& seg = LaserSegments[cell.segment];
    DrawObject(seg.x, seg.y, cell.picture, cell.left, 0, cell.left + LaserHalfWidth, LaserHeight);
  }

  if (f >= LaserCycle) LaserFrame = 0;
  if (IsLaserHitFrame(f)) ApplyLaser();
}

void SpawnPowerUp() {
  if (PowerUpItem.active != 0) return;
  const int xRoll = std::rand();
  // Two rand draws in this order give x in X0 - 10 .. X0 + 309 and speed in 100 .. 229 px/s.
  PowerUpItem.x = static_cast<float>(xRoll % 320 + cfg::X0 - 10);
  PowerUpItem.y = -60;
  PowerUpItem.active = 1;
  PowerUpItem.collected = 0;
  const int speedRoll = std::rand();
  PowerUpItem.speed = static_cast<float>(speedRoll % 130 + 100);
}

void MovePowerUp() {
  if (PowerUpItem.active != 0) PowerUpItem.y += PowerUpItem.speed * FrameSeconds;
  // Crossing the bottom edge parks the item and clears active, which lets SpawnPowerUp start it
  // again.
  if (PowerUpItem.y > cfg::H) ParkPowerUp();
}

// A collection flagged by CheckCollisions powers the weapons up a frame later.
void UpdatePowerUpPickup() {
  if (PowerUpItem.collected != 0) {
    WeaponLevelWide = 1;
    WeaponLevelFast = 1;
    ParkPowerUp();
    PowerUpItem.collected = 0;
    return;
  }
  DrawObject(static_cast<int>(PowerUpItem.x), static_cast<int>(PowerUpItem.y),
             ImageHandles.SPOWER1, 0, 0, 60, 60);
}

// Homing missiles, the laser beam and the power-up item.
#pragma once

#include <array>

struct HomingMissile {
  int x, y;
  int speed;  // px per frame against the angle
  int active;
  float angle;
};

// Segments 0-15 form the left column of the beam, 16-31 the right.
struct LaserSegment {
  int x, y;
  int enabled;
};

struct PowerUpRecord {
  float x, y;
  float speed;  // px/s
  int active;
  int collected;
};

constexpr int HomingMissileCount = 80;
constexpr int LaserSegmentCount = 32;

extern std::array<HomingMissile, HomingMissileCount> HomingMissiles;
extern std::array<LaserSegment, LaserSegmentCount> LaserSegments;
extern PowerUpRecord PowerUpItem;
extern int MissileCounter;
extern int LaserFrame;

// Homing missiles: launched by 'M' in groups of five, flying straight out
// along a fan of directions.
void FireHomingMissiles();
void LaunchHomingMissile(int i);
void UpdateHomingMissiles();
void DrawHomingMissiles();

// The laser beam above the ship, shown while powered up.
void UpdateLaserBeam();
// The beam cell drawn on laser frame f: a segment, the picture handle and the
// left edge of its half; segment -1 on the frames without a beam.
struct LaserBeamCell {
  int segment;
  int picture;
  int left;
};
LaserBeamCell LaserBeamCellOf(int f);

// The power-up item.
void SpawnPowerUp();
void MovePowerUp();
void UpdatePowerUpPickup();

// What every enemy shot pool shares: the aim, the flight, the two ways a
// shot leaves the screen, the test against the ship and the draw. The
// families drive these with their own tables; all arithmetic is in floats.
#pragma once

#include <cmath>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "game/enemy_shots.h"
#include "game/parking.h"
#include "stages/shot_records.h"

constexpr float Pi = 3.1415927f;

// Bounds on the shot's corner minus the ship's corner, all inclusive.
struct HitBox {
  float dx0, dx1, dy0, dy1;
};

// Source rectangle of one picture cell.
struct CellRect {
  int left, top, right, bottom;
};

// Direction of the step (dx, dy), turned by turn. Uses atan of the slope, so
// the half turn is added by hand; the angle is left unnormalised.
float AngleToward(float dx, float dy, float turn);

// Direction from (x, y) towards the ship's corner plus aimOffset, turned by
// turn.
float AimAngle(float x, float y, float aimOffset, float turn);

// Beyond the screen by more than margin on the left or top, or beyond its
// right or bottom edge; a point exactly on an edge is inside.
bool OffScreen(float x, float y, float margin);

// Clears PlayerAlive when a live shot's corner lies in the box; once the ship
// is hit nothing more is tested. A free record never hits: a line freed by
// its lead record stays where it was, and that can be on the screen.
bool HitPlayer(int active, float x, float y, const HitBox& box);

void DrawShotAt(float x, float y, int picture, const CellRect& cell);

template <class Shot>
void ParkShot(Shot& s) {
  s.active = 0;
  s.x = FloatParkX;
  s.y = FloatParkY;
}

// One flight step along the shot's angle; direction -1 flies it backwards.
template <class Shot>
void FlyShot(Shot& s, float direction = 1) {
  s.x += direction * (std::cos(s.angle) * s.speed * FrameSeconds);
  s.y += direction * (std::sin(s.angle) * s.speed * FrameSeconds);
}

template <class Shot>
bool HitPlayer(const Shot& s, const HitBox& box) {
  return HitPlayer(s.active, s.x, s.y, box);
}

// All timers advance first, then each group launches the records whose timer
// meets its trigger, so a whole group leaves together and a trigger at or past
// the wrap is never met. launch(i, base) arms one record.
template <class Shot, class Launch>
void TickShotGroups(Shot* shots, int count, int groupSize, const int* triggers, int wrap,
                    int wrapTo, Launch launch) {
  for (int i = 0; i < count; ++i) {
    if (++shots[i].timer >= wrap) shots[i].timer = wrapTo;
  }
  for (int base = 0; base < count; base += groupSize) {
    for (int i = base; i < base + groupSize; ++i) {
      if (shots[i].timer == triggers[base / groupSize]) launch(i, base);
    }
  }
}

// Arms record s at (x, y) along the aim turned by turn, unless it is live.
template <class Shot>
void LaunchAimedShot(Shot& s, float x, float y, float speed, float aimOffset, float turn) {
  if (s.active != 0) return;
  s.active = 1;
  s.x = x;
  s.y = y;
  s.speed = speed;
  s.angle = AimAngle(s.x, s.y, aimOffset, turn);
}

// Turn of record i of a fan whose group starts at base: the group spreads
// step apart from -spread0.
inline float FanTurn(int i, int base, float step, float spread0) {
  return static_cast<float>(i - base) * step - spread0;
}

// Arms every free record at (x, y), gives record k the k-th speed and lets
// arm(record) set its heading, so a whole line leaves fastest first. Does
// nothing on a live line.
template <class Shot, class Arm>
void ArmShotLine(Shot* shots, int count, float x, float y, const float* speeds, Arm arm) {
  for (int k = 0; k < count; ++k) {
    Shot& s = shots[k];
    if (s.active != 0) continue;
    s.active = 1;
    s.x = x;
    s.y = y;
    for (int j = 0; j < count; ++j) shots[j].speed = speeds[j];
    arm(s);
  }
}

// A line along the aim turned by turn.
template <class Shot>
void FireShotLine(Shot* shots, int count, float x, float y, float aimOffset, float turn,
                  const float* speeds) {
  ArmShotLine(shots, count, x, y, speeds,
              [&](Shot& s) { s.angle = AimAngle(s.x, s.y, aimOffset, turn); });
}

// Flying shots that retire by their own position, parked as they leave.
template <class Shot>
void MoveFlyingShots(Shot* shots, int count, float margin, const HitBox& box,
                     float direction = 1) {
  for (int i = 0; i < count; ++i) {
    Shot& s = shots[i];
    if (s.active == 0) continue;
    FlyShot(s, direction);
    if (OffScreen(s.x, s.y, margin) || ShotClearFlag != 0) ParkShot(s);
    HitPlayer(s, box);
  }
}

// A line ends as one when record 0, its slowest, has left the screen; its
// records are freed where they are. fly(record, k) moves a live record.
template <class Shot, class Fly>
void MoveShotLine(Shot* shots, int count, float margin, const HitBox& box,
                  bool clearFlagRetires, Fly fly) {
  for (int k = 0; k < count; ++k) {
    Shot& s = shots[k];
    if (s.active != 0) fly(s, k);
    if (OffScreen(shots[0].x, shots[0].y, margin) || (clearFlagRetires && ShotClearFlag != 0))
      s.active = 0;
    HitPlayer(s, box);
  }
}

template <class Shot>
void MoveShotLine(Shot* shots, int count, float margin, const HitBox& box,
                  bool clearFlagRetires) {
  MoveShotLine(shots, count, margin, box, clearFlagRetires, [](Shot& s, int) { FlyShot(s); });
}

// Falling shots: every record drifts sideways by its member's drift, parked
// ones too; then the live ones fall and retire below the screen only. With
// sliceDrift the drift is dealt in count equal slices, one before each
// record's fall, so record k meets the ship with k + 1 slices of it.
template <class Shot>
void MoveFallingShots(Shot* shots, int count, int groupSize, const float* drifts, float fall,
                      const HitBox& box, bool sliceDrift = false) {
  const int slices = sliceDrift ? count : 1;
  for (int k = 0; k < count; ++k) {
    if (k == 0 || sliceDrift) {
      for (int i = 0; i < count; ++i) shots[i].x += drifts[i % groupSize] / slices * FrameSeconds;
    }
    Shot& s = shots[k];
    if (s.active == 0) continue;
    s.y += fall * FrameSeconds;
    if (s.y > cfg::H || ShotClearFlag != 0) ParkShot(s);
    HitPlayer(s, box);
  }
}

// Record i shows cells[i % cellCount]; every record is drawn, live or free.
template <class Shot>
void DrawShotCells(const Shot* shots, int count, int picture, const CellRect* cells,
                   int cellCount) {
  for (int i = 0; i < count; ++i) DrawShotAt(shots[i].x, shots[i].y, picture, cells[i % cellCount]);
}

// A strip of cellCount cells of w x h; each record shows its own cell and
// moves on to the next after drawing, parked records too.
template <class Shot>
void DrawAnimatedShots(Shot* shots, int count, int picture, int w, int h, int cellCount) {
  for (int i = 0; i < count; ++i) {
    Shot& s = shots[i];
    DrawShotAt(s.x, s.y, picture, CellRect{s.frame * w, 0, s.frame * w + w, h});
    if (++s.frame >= cellCount) s.frame = 0;
  }
}

// Stage one's spirals: one shot every 10 ticks, each turned 10 degrees on.
// The counter-clockwise spirals mirror the clockwise ones by flying backwards
// at the negated angles.
#include "game/image_handles.h"
#include "stages/bosses.h"
#include "stages/shot_pool.h"
#include "stages/stage_one_patterns.h"
#include "stages/stage_one_pools.h"

namespace {

// Ties a pool to its counter slot, muzzle x and turning sense. The muzzle y, speed, hit box and
// picture are shared by all six spirals.
struct Spiral {
  SpiralPool& shots;
  int counter;  // slot in SpiralCounters
  float ox;
  float sense;  // +1 clockwise, -1 counter-clockwise
};

constexpr float SpiralOriginY = 130;
constexpr float SpiralSpeed = 110;
constexpr float SpiralMargin = 20;
constexpr HitBox SpiralBox{10, 30, 20, 30};

// The clockwise and counter-clockwise pools start from the same three muzzles, 120, 210 and 300,
// each 90 apart.
const Spiral CentreCcw{SpiralCentreCcwPool, 0, 210, -1};
const Spiral CentreCw{SpiralCentreCwPool, 1, 210, 1};
const Spiral LeftCcw{SpiralLeftCcwPool, 2, 120, -1};
const Spiral RightCw{SpiralRightCwPool, 3, 300, 1};
const Spiral LeftCw{SpiralLeftCwPool, 4, 120, 1};
const Spiral RightCcw{SpiralRightCcwPool, 5, 300, -1};

// k picks the record and n the angle: n = 9 gives pi/2, or -pi/2 when sense is -1. A record that
// is still active is skipped, so it relaunches only after it has gone inactive.
void LaunchSpiral(const Spiral& p, int k, int n) {
  AngleShot& s = p.shots[k];
  if (s.active != 0) return;
  s.active = 1;
  s.x = StageOneBoss.x + p.ox;
  s.y = StageOneBoss.y + SpiralOriginY;
  s.speed = SpiralSpeed;
  s.angle = p.sense * (static_cast<float>(n) * Pi / 18);
}

// The counter wraps to 10, not 0, so the shots stay 10 ticks apart across
// the wrap and the last record's trigger, 360, is never met.
void TickSpiral(const Spiral& p) {
  // Trace: counter 350 launches record 34. Nine ticks later the counter reaches 359, and the next
  // tick wraps it to 10 and launches record 0 on that same frame.
  int& counter = SpiralCounters[p.counter];
  if (++counter >= 360) counter = 10;
  for (int k = 0; k < SpiralPoolSize; ++k) {
    // The record index doubles as the angle step, so record k always leaves at k times 10 degrees.
    if (counter == 10 * (k + 1)) LaunchSpiral(p, k, k);
  }
}

// sense is passed as the last argument, the same sign that turned the launch angle.
void MoveSpiral(const Spiral& p) {
  MoveFlyingShots(p.shots.data(), SpiralPoolSize, SpiralMargin, SpiralBox, p.sense);
}

// All six spirals share one 24-cell animation of 20 x 20 cells.
void DrawSpiral(const Spiral& p) {
  DrawAnimatedShots(p.shots.data(), SpiralPoolSize, ImageHandles.VAL20241, 20, 20, 24);
}

}  // namespace

void LaunchSpiralCentreCcwShot(int k, int n) { LaunchSpiral(CentreCcw, k, n); }
void LaunchSpiralCentreCwShot(int k, int n) { LaunchSpiral(CentreCw, k, n); }
void LaunchSpiralLeftCcwShot(int k, int n) { LaunchSpiral(LeftCcw, k, n); }
void LaunchSpiralRightCwShot(int k, int n) { LaunchSpiral(RightCw, k, n); }
void LaunchSpiralLeftCwShot(int k, int n) { LaunchSpiral(LeftCw, k, n); }
void LaunchSpiralRightCcwShot(int k, int n) { LaunchSpiral(RightCcw, k, n); }
void TickSpiralCentreCcw() { TickSpiral(CentreCcw); }
void TickSpiralCentreCw() { TickSpiral(CentreCw); }
void TickSpiralLeftCcw() { TickSpiral(LeftCcw); }
void TickSpiralRightCw() { TickSpiral(RightCw); }
void TickSpiralLeftCw() { TickSpiral(LeftCw); }
void TickSpiralRightCcw() { TickSpiral(RightCcw); }
void MoveSpiralCentreCcw() { MoveSpiral(CentreCcw); }
void MoveSpiralCentreCw() { MoveSpiral(CentreCw); }
void MoveSpiralLeftCcw() { MoveSpiral(LeftCcw); }
void MoveSpiralRightCw() { MoveSpiral(RightCw); }
void MoveSpiralLeftCw() { MoveSpiral(LeftCw); }
void MoveSpiralRightCcw() { MoveSpiral(RightCcw); }
void DrawSpiralCentreCcw() { DrawSpiral(CentreCcw); }
void DrawSpiralCentreCw() { DrawSpiral(CentreCw); }
void DrawSpiralLeftCcw() { DrawSpiral(LeftCcw); }
void DrawSpiralRightCw() { DrawSpiral(RightCw); }
void DrawSpiralLeftCw() { DrawSpiral(LeftCw); }
void DrawSpiralRightCcw() { DrawSpiral(RightCcw); }

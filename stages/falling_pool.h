// Falling shot groups of both bosses: one table row per pool, walked by the
// same launch, tick, fire, move and draw.
#pragma once

#include "stages/bosses.h"
#include "stages/shot_pool.h"

constexpr int MaxFallingGroupSize = 7;

// Offsets by member from the owner boss's corner. A launch writes the x (or
// y) of its whole group when groupX (groupY) is set, else only its own
// record's; a group launch thereby also pulls back members still in flight.
struct FallingPool {
  DropShot* shots;
  int count;
  int groupSize;
  int wrap;
  int triggers[10];
  bool groupX, groupY;
  float xs[MaxFallingGroupSize];
  float ys[MaxFallingGroupSize];
  float drifts[MaxFallingGroupSize];  // px/s sideways by member
  float fall;                         // px/s
  HitBox box;
  const int* picture;
  CellRect cells[MaxFallingGroupSize];  // by member; one cell when the pool shows one
  int cellCount;
  const BossState* owner;
  int animatedCells = 0;    // when set, a strip of this many cells the size of cells[0]
  bool sliceDrift = false;  // the drift comes in slices between the records' falls
};

void LaunchFalling(const FallingPool& p, int i, int b);
void TickFalling(const FallingPool& p);
// Arms every free record, as one group starting at record 0.
void FireFalling(const FallingPool& p);
void MoveFalling(const FallingPool& p);
void DrawFalling(const FallingPool& p);

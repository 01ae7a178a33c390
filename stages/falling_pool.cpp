/*
 * Walks one falling pool's table row through the shared shot helpers: tick and fire both arm
 * records through LaunchFalling, which sets each at the owner boss's corner plus its member's
 * offsets, and move and draw hand the row's fields to the common mover and drawer.
 */
#include "stages/falling_pool.h"

namespace {

// Writes one axis of the formation: the whole group's, or record i's alone.
void Place(const FallingPool& p, int i, int b, bool wholeGroup, float DropShot::*axis, float origin,
           const float* offsets) {
  // With groupSize 3, b = 3 and i = 4, a group write covers records 3..5 with offsets 0..2,
  // otherwise record 4 alone with offset 1.
  const int first = wholeGroup ? b : i, last = wholeGroup ? b + p.groupSize - 1 : i;
  for (int j = first; j <= last; ++j) p.shots[j].*axis = origin + offsets[j - b];
}

}  // namespace

void LaunchFalling(const FallingPool& p, int i, int b) {
  if (p.shots[i].active != 0) return;
  p.shots[i].active = 1;
  Place(p, i, b, p.groupX, &DropShot::x, p.owner->x, p.xs);
  Place(p, i, b, p.groupY, &DropShot::y, p.owner->y, p.ys);
}

void TickFalling(const FallingPool& p) {
  TickShotGroups(p.shots, p.count, p.groupSize, p.triggers, p.wrap, 0,
                 [&p](int i, int b) { LaunchFalling(p, i, b); });
}

void FireFalling(const FallingPool& p) {
  for (int i = 0; i < p.count; ++i) LaunchFalling(p, i, 0);
}

void MoveFalling(const FallingPool& p) {
  MoveFallingShots(p.shots, p.count, p.groupSize, p.drifts, p.fall, p.box, p.sliceDrift);
}

void DrawFalling(const FallingPool& p) {
  // cells[0].right and cells[0].bottom serve as the cell width and height here.
  if (p.animatedCells != 0)
    DrawAnimatedShots(p.shots, p.count, *p.picture, p.cells[0].right, p.cells[0].bottom,
                      p.animatedCells);
  else
    DrawShotCells(p.shots, p.count, *p.picture, p.cells, p.cellCount);
}

// The small enemies' slots.
#pragma once

#include <array>

struct SmallEnemy {
  int explosionLoop;   // 0 or 1
  int explosionFrame;  // 0..9
  int kind;            // 0..3, picks the explosion pictures
  float x, y;
  float vx, vy;  // px/s
  float patternTimer;
  float angle;  // heading of the circling patterns
  int hitGuard;
  int active;
  int destroyed;  // from the hit until the explosion ends
};

// One frame of a two-run cell animation (an explosion, a coin's pick-up
// burst): the next of ten cells, counting finished runs; true once the second
// run has ended.
inline bool StepTwoRuns(int& cell, int& runs) {
  if (++cell > 9) {
    ++runs;
    cell = 0;
  }
  return runs > 1;
}

constexpr int SmallEnemyCount = 21;
extern std::array<SmallEnemy, SmallEnemyCount> SmallEnemies;

// Starts idle slot i just above the screen (h is the enemy's height; w is
// not used).
void SpawnSmallEnemy(int i, int w, int h);
// One step of pattern 0..10 (any other value does not move), then retires the
// slot once its w x h box has left the screen.
void MoveSmallEnemy(int i, int pattern, int w, int h);
void FlagSmallEnemyDestroyed(int i);
// Draws slot i by its look, or runs one frame of its explosion.
void DrawSmallEnemy(int i, int look);

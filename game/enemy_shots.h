// The small enemies' single shots and bursts.
#pragma once

#include <array>

#include "stages/shot_records.h"

constexpr int EnemyShotCount = 21;
constexpr int EnemyBurstCount = 105;

extern std::array<AimedShot, EnemyShotCount> EnemyShots;
extern std::array<AimedShot, EnemyBurstCount> EnemyBursts;
// Tested by the enemy shot movers to retire every shot at once; only ever 0.
extern int ShotClearFlag;

// Slot i's single shot: armed at its enemy when free, aimed at the ship.
void FireEnemyShot(int i);
void MoveEnemyShot(int i);
void DrawEnemyShot(int i, int look);
// Slot i's burst, records 5i..5i+4: the free ones are armed together and fly
// as a line, fastest ahead; the burst ends when its slowest record leaves.
void FireEnemyBurst(int i);
void MoveEnemyBurst(int i);
void DrawEnemyBurst(int i, int look);

// A stage's pass over them: the single shots of slots 0 to 8, each moved then
// drawn with its look, then the bursts of the listed slots. A shot armed for
// any other slot stays where it was armed.
struct BurstLook {
  int slot, look;
};
void MoveAndDrawEnemyShots(const int (&shotLooks)[9], const BurstLook* bursts, int burstCount);

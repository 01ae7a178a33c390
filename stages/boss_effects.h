// What both bosses share: the picture that flies up before one comes in,
// the damage blasts while hurt, and the blasts, sparks and clock of a death
// sequence.
#pragma once

#include "stages/bosses.h"

using BlitFunction = void (*)(int x, int y, int id, int left, int top, int right, int bottom);

// The intro picture (w x h) is drawn where it stands, then waits at x just
// below the screen at speed px/s...
void HoldIntroPicture(IntroPicture& intro, int picture, int w, int h, float x, float speed);
// ...and flies up, parked for good once above -480.
void FlyIntroPicture(IntroPicture& intro, int picture, int w, int h, float x);

// Hit points at which a boss shows its damage blasts.
bool InBossDamageBand(float hp);
// One frame of damage: each of the eight blasts drawn where it stands, then
// moved to a fresh place around the boss, with its sound.
void DrawBossDamageBlasts(const BossState& boss, BlitFunction draw);

// Smoke while nearly dead: puffs at the first two places (from the boss's
// truncated corner) while 0 < hp <= 90, at all four from 70, sliding 28 px
// down with each of the ten cells; the cell advances on every call.
using SmokePlaces = int[4][2];
void DrawBossSmoke(const BossState& boss, BossSmoke& smoke, const SmokePlaces& places,
                   BlitFunction draw);

// Where a death sequence throws its explosions: boss x + rand() % width -
// left, then boss y + rand() % height.
struct ScatterArea {
  int width, left, height;
};

// One boss's death sequence: its blasts (four cells of 160 px) and sparks
// (ten of 60 px), each drawn, its cell advanced, then thrown somewhere in
// its area; one sound a call; past 70 on the end timer the world is reset
// and the game moves on to the next state behind a transition.
struct BossDeath {
  BossState& boss;
  Explosion* blasts;
  int blastCount;
  ScatterArea blastArea;
  Explosion* sparks;
  int sparkCount;
  ScatterArea sparkArea;
  int nextState, steps;
};
// Nothing while the boss has hit points left.
void RunBossDeath(const BossDeath& death);

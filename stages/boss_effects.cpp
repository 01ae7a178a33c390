/*
 * Draws the boss fight's effects each frame from shared image handles, the blast pool, std::rand
 * and FrameSeconds. Each routine draws at the position it holds, then moves or advances it, so
 * changes show next frame. HoldIntroPicture sets an intro picture's start and speed, then
 * FlyIntroPicture lifts it until it is parked. RunBossDeath, once hit points reach 0, scatters
 * blasts and sparks until the end timer passes 70, then resets objects and changes state.
 */
#include "stages/boss_effects.h"

#include <cstdlib>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game_state.h"
#include "game/parking.h"
#include "game/resources.h"
#include "game/world_reset.h"

namespace {

// Cells are 160 pixels square, side by side in one row: frame 2 reads x 320 to 480.
void DrawBlastCell(BlitFunction draw, const Explosion& e) {
  draw(static_cast<int>(e.x), static_cast<int>(e.y), ImageHandles.BBAK1B, 160 * e.frame, 0,
       160 * e.frame + 160, 160);
}

// With last 3 the frame runs 0, 1, 2, 3, 0.
void AdvanceCell(Explosion& e, int last) { e.frame = e.frame >= last ? 0 : e.frame + 1; }

// The x number is drawn first.
void Scatter(Explosion& e, const BossState& boss, ScatterArea area) {
  // With width 440 and left 100 the x offset lies in -100 to 339, while y offsets start at 0.
  const int rx = std::rand() % area.width - area.left;
  e.x = boss.x + rx;
  const int ry = std::rand() % area.height;
  e.y = boss.y + ry;
}

}  // namespace

void HoldIntroPicture(IntroPicture& intro, int picture, int w, int h, float x, float speed) {
  DrawObject(static_cast<int>(intro.x), static_cast<int>(intro.y), picture, 0, 0, w, h);
  intro.x = x;
  intro.y = cfg::H;
  intro.speed = speed;
}

void FlyIntroPicture(IntroPicture& intro, int picture, int w, int h, float x) {
  DrawObject(static_cast<int>(intro.x), static_cast<int>(intro.y), picture, 0, 0, w, h);
  intro.x = x;
  intro.y -= intro.speed * FrameSeconds;
  if (intro.y < -480) {
    intro.speed = 0;
    intro.x = FloatParkX;
    intro.y = FloatParkY;
  }
}

bool InBossDamageBand(float hp) {
  return (hp > 470 && hp <= 530) || (hp > 270 && hp <= 330) || (hp > 120 && hp <= 180);
}

void DrawBossDamageBlasts(const BossState& boss, BlitFunction draw) {
  for (Explosion& e : BossBlastPool) {
    DrawBlastCell(draw, e);
    AdvanceCell(e, 3);
    const int rx = std::rand() % 440 - 100;
    e.x = boss.x + rx;
    const int ry = std::rand() % 360 - 100;
    e.y = boss.y + ry;
    PlaySoundObject(ExplosionSoundId, -1);
  }
}

void DrawBossSmoke(const BossState& boss, BossSmoke& smoke, const SmokePlaces& places,
                   BlitFunction draw) {
  const float hp = boss.hitPoints;
  const int f = smoke.frame;
  const int X = static_cast<int>(boss.x), Y = static_cast<int>(boss.y);
  // Hit points 60 give 4 puffs, 80 give 2, and above 90 or at most 0 give none; each puff sinks 28
  // pixels per cell, so 252 at cell 9.
  const int puffs = hp > 0 && hp <= 70 ? 4 : hp > 0 && hp <= 90 ? 2 : 0;
  for (int k = 0; k < puffs; ++k)
    draw(X + places[k][0], Y + places[k][1] + 28 * f, ImageHandles.ZBAK3B, 80 * f, 0, 80 * f + 80,
         80);
  smoke.frame = f >= 9 ? 0 : f + 1;
}

void RunBossDeath(const BossDeath& d) {
  BossState& boss = d.boss;
  if (boss.hitPoints > 0) return;
  for (int i = 0; i < d.blastCount; ++i) {
    Explosion& e = d.blasts[i];
    DrawBlastCell(DrawObject, e);
    AdvanceCell(e, 3);
    Scatter(e, boss, d.blastArea);
  }
  for (int i = 0; i < d.sparkCount; ++i) {
    Explosion& e = d.sparks[i];
    DrawObject(static_cast<int>(e.x), static_cast<int>(e.y), ImageHandles.ZBAK1B, 60 * e.frame, 0,
               60 * e.frame + 60, 60);
    AdvanceCell(e, 9);
    Scatter(e, boss, d.sparkArea);
  }
  PlaySoundObject(ExplosionSoundId, -1);
  // Adds ten times the frame time on each call, so the state changes once the summed FrameSeconds
  // pass 7.
  boss.endTimer += FrameSeconds * 10;
  if (boss.endTimer > 70) {
    ResetSharedObjects();
    ResetStageObjects();
    // Captured mid-frame: the transition shows on this present.
    ChangeGameState(d.nextState, d.steps);
  }
}

/*
 * Handles the player's hits once per frame. CheckCollisions first pays for the power-up and the
 * coins under the ship, then steps every active spread, side, front and main shot and tests it
 * against the small enemies and both bosses. Every point goes through AddScore. A weapon shot
 * retires on a boss hit and deals 100 damage per second, while a main shot flies on and deals 3.
 */
#include "game/collisions.h"

#include "engine/frame_timer.h"
#include "engine/sound.h"
#include "game/coins.h"
#include "game/debris.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/resources.h"
#include "game/small_enemies.h"
#include "game/title.h"
#include "game/weapons.h"
#include "stages/bosses.h"

namespace {

constexpr int ScoreCap = 999999999;
constexpr int RetiredAt = 5000;

// Points a weapon shot earns on each boss; the front shot earns less.
struct BossPoints {
  int one, two;
};
constexpr BossPoints SpreadAndSidePoints{100, 250};
constexpr BossPoints FrontPoints{50, 60};

void Retire(WeaponShot& s) {
  s.active = 0;
  s.x = RetiredAt;
  s.y = RetiredAt;
}

// The hits of a weapon shot that has just made its move; both bosses
// are tested at the moved point, even after the first retires the shot.
void ApplyWeaponShot(WeaponShot& s, BossPoints points) {
  const int sx = s.x, sy = s.y;
  // Small enemies are tested first and never stop the shot.
  HitSmallEnemiesAt(sx, sy);
  if (HitBossWithWeapon(false, sx, sy, points.one)) Retire(s);
  if (HitBossWithWeapon(true, sx, sy, points.two)) Retire(s);
}

// Main shots fly on through a boss, scoring on every frame of overlap.
void ApplyMainShot(const MainShot& s) {
  HitSmallEnemiesAt(s.x, s.y);
  if (BossBoxHolds(StageOneBoss, StageOneMainShotBox, s.x, s.y)) {
    SpawnBoss1Debris();
    FlagBoss1Hit();
    AddScore(50);
    // With FrameSeconds at 1/60, a main shot takes 0.05 hit points per frame, against about 1.67
    // for a weapon shot.
    StageOneBoss.hitPoints -= 3 * FrameSeconds;
  }
  if (BossBoxHolds(StageTwoBoss, StageTwoMainShotBox, s.x, s.y)) {
    SpawnBoss5Debris();
    FlagBoss5Hit();
    AddScore(60);
    StageTwoBoss.hitPoints -= 3 * FrameSeconds;
  }
}

void CollectPowerUp(int px, int py) {
  // Only an active item below y 50 can be collected; it pays while the ship is within 60 px of it
  // on both axes.
  if (PowerUpItem.active == 0 || !(PowerUpItem.y > 50)) return;
  const int ux = static_cast<int>(PowerUpItem.x);
  const int uy = static_cast<int>(PowerUpItem.y);
  if (ux - 60 <= px && px <= ux + 60 && uy - 60 <= py && py <= uy + 60) {
    FlagPowerUpCollected();
    AddScore(2555);
  }
}

// Active and collected are not looked at: a coin under the ship pays on
// every frame until it is parked.
void CollectCoins(int px, int py) {
  for (int i = 0; i < EnemyCoinCount; ++i) {
    const Coin& c = EnemyCoins[i];
    if (c.pickupGuard != 0 || !(c.y >= -10)) continue;
    const int cx = static_cast<int>(c.x);
    const int cy = static_cast<int>(c.y);
    // The box reaches 60 px above the coin but only 40 px below it.
    if (cx - 60 <= px && px <= cx + 60 && cy - 60 <= py && py <= cy + 40) {
      FlagEnemyCoinCollected(i);
      AddScore(558);
    }
  }
}

}  // namespace

bool SmallEnemyBoxHolds(int i, int sx, int sy) {
  const SmallEnemy& e = SmallEnemies[i];
  // An enemy above y 10, or with hitGuard set, cannot be hit. For an enemy at (200, 100) the box
  // is x 160..250 and y 40..150.
  if (!(e.y >= 10) || e.hitGuard != 0) return false;
  const int ex = static_cast<int>(e.x);
  const int ey = static_cast<int>(e.y);
  return ex - 40 <= sx && sx <= ex + 50 && ey - 60 <= sy && sy <= ey + 50;
}

bool BossBoxHolds(const BossState& boss, BossBox box, int sx, int sy) {
  if (!(boss.y >= 0) || boss.defeated != 0) return false;
  const int bx = static_cast<int>(boss.x);
  const int by = static_cast<int>(boss.y);
  // With the stage-one weapon box and a boss at (100, 50), this is x 180..400 and y 60..250.
  return bx + box.left <= sx && sx <= bx + box.right && by + 10 <= sy && sy <= by + 200;
}

void HitSmallEnemiesAt(int sx, int sy) {
  for (int i = 0; i < SmallEnemyCount; ++i) {
    if (SmallEnemyBoxHolds(i, sx, sy)) {
      FlagSmallEnemyDestroyed(i);
      AddScore(100);
    }
  }
}

bool HitBossWithWeapon(bool stageTwo, int sx, int sy, int points) {
  BossState& boss = stageTwo ? StageTwoBoss : StageOneBoss;
  if (!BossBoxHolds(boss, stageTwo ? StageTwoWeaponBox : StageOneWeaponBox, sx, sy)) return false;
  if (stageTwo)
    FlagBoss5Hit();
  else
    FlagBoss1Hit();
  AddScore(points);
  // Damage is per second, scaled by the frame time, so it adds up the same at any frame rate.
  boss.hitPoints -= 100 * FrameSeconds;
  return true;
}

void AddScore(int points) {
  // Points count only in the listed mode pairs, but the cap and the hi-score update run on every
  // call: a Score of 999999950 plus 100 ends at 999999999.
  if ((ScoreModeA == 1 || ScoreModeA == 2) && (ScoreModeB == 0 || ScoreModeB == 1))
    Score += points;
  if (Score > ScoreCap) Score = ScoreCap;
  if (Score > HiScore) HiScore = Score;
}

void FlagPowerUpCollected() {
  PowerUpItem.collected = 1;
  PlaySoundObject(ExplosionSoundId, -1);
}

void FlagEnemyCoinCollected(int i) {
  EnemyCoins[i].collected = 1;
  PlaySoundObject(ExplosionSoundId, -1);
}

void FlagBoss1Hit() { StageOneBoss.hitFlag = 1; }
void FlagBoss5Hit() { StageTwoBoss.hitFlag = 1; }

void CheckCollisions() {
  const int px = static_cast<int>(PlayerX);
  const int py = static_cast<int>(PlayerY);
  CollectPowerUp(px, py);
  CollectCoins(px, py);

  // Each shot is stepped before it is tested, so its hits use the position it moves to this frame;
  // the loops run spread, side, front, then main.
  for (int i = 0; i < SpreadShotCount; ++i) {
    if (SpreadShots[i].active == 0) continue;
    StepSpreadShot(i);
    ApplyWeaponShot(SpreadShots[i], SpreadAndSidePoints);
  }
  for (int i = 0; i < SideShotCount; ++i) {
    if (SideShots[i].active == 0) continue;
    StepSideShot(i);
    ApplyWeaponShot(SideShots[i], SpreadAndSidePoints);
  }
  for (int i = 0; i < FrontShotCount; ++i) {
    if (FrontShots[i].active == 0) continue;
    StepFrontShot(i);
    ApplyWeaponShot(FrontShots[i], FrontPoints);
  }
  for (int i = 0; i < MainShotCount; ++i) {
    if (MainShots[i].active == 0) continue;
    StepMainShot(i);
    ApplyMainShot(MainShots[i]);
  }
}

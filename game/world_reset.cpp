/*
 * Returns the game world to its starting state by parking every object record. A Park overload per
 * record type moves the record to parking coordinates and clears its flags, and ParkAll applies it
 * across a pool. Three public resets split the work: backgrounds and player, the pools shared by
 * both stages, and each stage's own pools. StartGame calls them in that order. Several overloads
 * draw from std::rand, so the cells and kinds records get depend on the seed and on the order in
 * which pools are parked.
 */
#include "game/world_reset.h"

#include <cstdlib>

#include "config/build_config.h"
#include "game/backgrounds.h"
#include "game/coins.h"
#include "game/debris.h"
#include "game/enemy_shots.h"
#include "game/game_state.h"
#include "game/parking.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/small_enemies.h"
#include "game/title.h"
#include "game/weapons.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/stage_one_pools.h"
#include "stages/stage_two_pools.h"

namespace {

constexpr float ParkAngle = -0.05235988f;  // -3 degrees; every arming overwrites it

// Each record draws its own random values, in pool order.
template <class Shot>
void ParkFlyingShot(Shot& s, int cells) {
  // The starting animation cell is random in 0 .. cells - 1, which is 0 to 6 for angle shots and 0
  // to 9 for the others.
  s.frame = std::rand() % cells;
  s.x = FloatParkX;
  s.y = FloatParkY;
  s.angle = ParkAngle;
  s.speed = 0;
  s.active = 0;
}

void Park(AimedShot& s) { ParkFlyingShot(s, 10); }

void Park(AngleShot& s) {
  ParkFlyingShot(s, 7);
  s.timer = 0;
}

void Park(RingShot& s) {
  ParkFlyingShot(s, 10);
  s.timer = 0;
}

void Park(CurlShot& s) {
  ParkFlyingShot(s, 10);
  s.driftX = 0;
  s.driftY = 0;
  s.curlTimer = 0;
}

void Park(DropShot& s) {
  s.frame = std::rand() % 10;
  s.timer = 0;
  s.x = FloatParkX;
  s.y = FloatParkY;
  s.vx = 0;
  s.active = 0;
}

void Park(Explosion& e) {
  e.frame = 0;
  e.x = FloatParkX;
  e.y = FloatParkY;
}

void Park(Coin& c) {
  c.x = FloatParkX;
  c.y = FloatParkY;
  c.fallSpeed = 0;
  c.pickupGuard = 0;
  c.active = 0;
  c.collected = 0;
  c.burstLoop = 0;
  c.burstFrame = 0;
}

// The heading angle is left alone: every spawn of a circling pattern sets it.
void Park(SmallEnemy& e) {
  // kind 0 .. 3 picks the explosion pictures this slot will use.
  e.kind = std::rand() % 4;
  e.x = FloatParkX;
  e.y = FloatParkY;
  e.vx = 0;
  e.vy = 0;
  e.patternTimer = 0;
  e.explosionLoop = 0;
  e.explosionFrame = 0;
  e.hitGuard = 0;
  e.active = 0;
  e.destroyed = 0;
}

void Park(MainShot& s) {
  s.x = IntParkX;
  s.y = IntParkY;
  s.age = 0;
  s.active = 0;
}

// Drift and speed stay: every spawn writes them.
void Park(WeaponShot& s) {
  s.x = IntParkX;
  s.y = IntParkY;
  s.active = 0;
}

// The angle goes back to ParkAngle; LaunchHomingMissile overwrites it on the next launch.
void Park(HomingMissile& m) {
  m.x = IntParkX;
  m.y = IntParkY;
  m.speed = 0;
  m.active = 0;
  m.angle = ParkAngle;
}

void Park(LaserSegment& s) {
  s.x = IntParkX;
  s.y = IntParkY;
  s.enabled = 0;
}

void Park(PlayerBlastParticle& p) {
  // Value-initialising first zeroes every field the lines below do not set.
  p = PlayerBlastParticle{};
  p.x = FloatParkX;
  p.y = FloatParkY;
  p.angle = ParkAngle;
}

void Park(DebrisParticle& d) {
  d.x = DebrisParkX;
  d.y = DebrisParkY;
  d.active = 0;
}

void Park(Star& s) {
  s.kind = std::rand() % 7;
  // Stars are scattered rather than parked: x in -400 .. 839, y in 0 .. 479 and speed in 100 ..
  // 199, drawn after kind in that order.
  s.x = static_cast<float>(std::rand() % 1240 - 400);
  s.y = static_cast<float>(std::rand() % 480);
  s.drift = 0;
  s.speed = static_cast<float>(std::rand() % 100 + 100);
}

template <class Pool>
void ParkAll(Pool& pool) {
  for (auto& record : pool) Park(record);
}

// Unlike ParkPowerUp in the weapons code, this also zeroes speed and the collected flag.
void ParkPowerUpItem() {
  PowerUpItem.x = FloatParkX;
  PowerUpItem.y = FloatParkY;
  PowerUpItem.speed = 0;
  PowerUpItem.active = 0;
  PowerUpItem.collected = 0;
}

// hitPoints restores the boss's full health. hitFlag is not touched here, so callers clear it
// where needed.
void ParkBoss(BossState& boss, float hitPoints) {
  boss.x = FloatParkX;
  boss.y = FloatParkY;
  boss.clock = 0;
  boss.hitPoints = hitPoints;
  boss.endTimer = 0;
  boss.defeated = 0;
}

void ParkIntro(IntroPicture& intro) {
  intro.x = FloatParkX;
  intro.y = FloatParkY;
  intro.speed = 0;
}

void ResetStrip(BackgroundStrip& strip, float x) {
  for (int i = 0; i < StripTileCount; ++i) {
    strip[i].x = x;
    // Each tile sits 480 px above the one before: tile 0 at DY, tile 1 at DY - 480, tile 2 at DY -
    // 960.
    strip[i].y = static_cast<float>(-480 * i + cfg::DY);
    strip[i].drift = 0;
  }
}

}  // namespace

void ParkPlayerBlastParticles() { ParkAll(PlayerBlastParticles); }

void ParkWeaponShot(WeaponShot& s) { Park(s); }

void ResetBackgroundsAndPlayer() {
  // The stage strips start 40 px left of the playfield and the main strip off
  // the view; their first scroll puts them at the playfield's left.
  constexpr float StageStripX = cfg::X0 - 40;
  ResetStrip(StageOneFrontStrip, StageStripX);
  ResetStrip(StageOneBackStrip, StageStripX);
  ResetStrip(StageTwoFrontStrip, StageStripX);
  ResetStrip(StageTwoBackStrip, StageStripX);
  ResetStrip(MainBackgroundStrip, -500);
  StartBase.x = StageStripX;
  StartBase.y = 120 + cfg::DY;

  PlayerX = cfg::X0 + 150;
  PlayerY = 400 + cfg::DY;
  Lives = cfg::Revision == 1 ? 1 : 999;
  Score = 0;
  // With both weapon levels at 0, the laser stays off until a power-up is collected.
  WeaponLevelWide = 0;
  WeaponLevelFast = 0;
  ParkPowerUpItem();
  // StartGame sets this to 1 after the resets.
  LevelValue = 0;
}

void ResetSharedObjects() {
  // Reseeding here ties every random draw in the parking below, and in ResetStageObjects after it,
  // to the current calendar time.
  std::srand(static_cast<unsigned>(plat::CalendarTime()));

  ParkAll(MainShots);
  ParkAll(FrontShots);
  ParkAll(SideShots);
  ParkAll(SpreadShots);
  ParkAll(HomingMissiles);
  ParkAll(LaserSegments);
  ParkAll(PlayerBlastParticles);
  ParkAll(SmallEnemies);
  ParkAll(EnemyShots);
  ParkAll(EnemyBursts);
  ParkAll(EnemyCoins);
  ParkAll(Stars);
  ParkAll(DebrisPoolC);
  ParkAll(DebrisPoolF);
  ParkPowerUpItem();

  PlayerVX = 0;
  PlayerVY = 0;
  PlayerAlive = 1;
  RespawnFlag = 0;
  RespawnCounter = 0;
  PauseFlag = 0;
  ContinuePrompt = 0;
  FlameFrame = 0;
  GameOverTimerFlag = 0;
  MainShotCounter = 0;
  FrontShotCounter = 0;
  SideShotCounter = 0;
  SpreadShotCounter = 0;
  FrontFlashFlag = 0;
  SideFlashFlag = 0;
  SpreadFlashFlag = 0;
  // Zeroed counters restart the missile launch cycle and the laser animation from their first
  // frame.
  MissileCounter = 0;
  LaserFrame = 0;
  StageClock = 0;
  StageFrameCounter = 0;
  ShotClearFlag = 0;
}

// Parks the pools of both stages on every call, whichever stage comes next. It also resets their
// wave counters and smoke, and returns both bosses to full hit points.
void ResetStageObjects() {
  // Stage one.
  ParkAll(LineShotLeftPlusPool);
  ParkAll(LineShotLeftCentrePool);
  ParkAll(LineShotLeftMinusPool);
  ParkAll(LineShotRightPlusPool);
  ParkAll(LineShotRightCentrePool);
  ParkAll(LineShotRightMinusPool);
  ParkAll(LineShotInnerLeftPool);
  ParkAll(LineShotInnerRightPool);
  ParkAll(FanFiveBigPool);
  ParkAll(FanFiveSpinPool);
  ParkAll(FanSevenPlainPool);
  ParkAll(FanSevenSpinPool);
  ParkAll(SpiralCentreCcwPool);
  ParkAll(SpiralCentreCwPool);
  ParkAll(SpiralLeftCcwPool);
  ParkAll(SpiralLeftCwPool);
  ParkAll(SpiralRightCwPool);
  ParkAll(SpiralRightCcwPool);
  ParkAll(DropPairsPool);
  ParkAll(SpreadDropPairsPool);
  ParkAll(TwinDropsInnerPool);
  ParkAll(TwinDropsOuterPool);
  ParkAll(TrioDropsLeftPool);
  ParkAll(TrioDropsRightPool);
  ParkAll(ArcGroupsPool);
  SpiralCounters.fill(0);
  StageOneWaveCounter = 0;
  StageOneBossSmoke = BossSmoke{};
  ParkBoss(StageOneBoss, StageOneBossHitPoints);
  StageOneBoss.hitFlag = 0;
  ParkIntro(StageOneIntro);
  ParkAll(BossBlastPool);
  ParkAll(StageOneEndSparkPool);

  // Stage two. Its boss's hit flag is left as it is.
  for (ColumnPool* pool : {&ColumnPool0, &ColumnPool1, &ColumnPool2, &ColumnPool3, &ColumnPool4,
                           &ColumnPool5, &ColumnPool6, &ColumnPool7, &ColumnPool8, &ColumnPool9,
                           &ColumnPool10, &ColumnPool11})
    ParkAll(*pool);
  ParkAll(AimedFanPool0);
  ParkAll(AimedFanPool1);
  ParkAll(AimedFanPool2);
  ParkAll(AimedFanPool3);
  ParkAll(AimedFanPool4);
  ParkAll(AimedFanPool5);
  ParkAll(AimedFanPool6);
  ParkAll(RingPool0);
  ParkAll(RingPool1);
  ParkAll(CurlPoolLeft);
  ParkAll(CurlPoolRight);
  for (ArcPool* pool : {&ArcPool0, &ArcPool1, &ArcPool2, &ArcPool3, &ArcPool4}) ParkAll(*pool);
  ParkAll(VRowPool0);
  ParkAll(VRowPool1);
  ParkAll(TwinPool0);
  ParkAll(TwinPool1);
  ParkAll(VolleyPool0);
  ParkAll(VolleyPool1);
  ParkAll(VolleyPool2);
  ParkAll(VolleyPool3);
  ParkAll(VolleyPool4);
  ParkAll(VolleyPool5);
  ParkAll(VolleyPool6);
  ParkAll(VolleyPool7);
  ParkAll(VolleyPool8);
  StageTwoWaveCounter = 0;
  StageTwoBossSmoke = BossSmoke{};
  ParkBoss(StageTwoBoss, StageTwoBossHitPoints);
  ParkIntro(StageTwoIntro);
  ParkAll(StageTwoEndBlastPool);
  ParkAll(StageTwoEndSparkPool);
}

// The small enemies' single shots and bursts: aim, flight, retire edges and
// hit edges in float, the burst ending with its slowest record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/frame_timer.h"
#include "game/enemy_shots.h"
#include "game/player.h"
#include "game/small_enemies.h"
#include "game/world_reset.h"
#include "platform/platform.h"

namespace {

constexpr float ParkX = -500, ParkY = 2550;
constexpr int Slot = 6;
constexpr int Lead = 5 * Slot;  // the slot's first burst record

class EnemyShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadless({1800000000});
    ResetSharedObjects();
    FrameSeconds = 0.5f;
    PlayerX = 290;
    PlayerY = 400;
    PlayerAlive = 1;
    SmallEnemies[Slot].x = 200;
    SmallEnemies[Slot].y = 100;
    SmallEnemies[Slot].active = 1;
  }
  void TearDown() override { ShotClearFlag = 0; }
};

AimedShot& PlaceShot(AimedShot& s, float x, float y, float speed = 0, float angle = 0) {
  s.x = x;
  s.y = y;
  s.speed = speed;
  s.angle = angle;
  s.active = 1;
  return s;
}

// ---- aim ---------------------------------------------------------------------------

struct AimCase {
  std::string name;
  float aimDx, aimDy;  // the ship's aim point (corner + 15) from the shot's start
  float dirX, dirY;    // expected direction of flight
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class EnemyShotAim : public EnemyShotTest, public ::testing::WithParamInterface<AimCase> {};

// Checked by the direction of the first step, for the single shot (muzzle at
// enemy + (25, 50)) and the burst (enemy + (25, 25)).
TEST_P(EnemyShotAim, FliesTowardTheShipsMiddle) {
  const AimCase& c = GetParam();
  struct Muzzle {
    float x, y;
  };
  for (Muzzle m : {Muzzle{225, 150}, Muzzle{225, 125}}) {
    const bool single = m.y == 150;
    SCOPED_TRACE(single ? "single shot" : "burst");
    EnemyShots[Slot].active = 0;
    for (int k = 0; k < 5; ++k) EnemyBursts[Lead + k].active = 0;
    PlayerAlive = 0;
    PlayerX = m.x + c.aimDx - 15;
    PlayerY = m.y + c.aimDy - 15;
    AimedShot& s = single ? EnemyShots[Slot] : EnemyBursts[Lead];
    if (single) {
      FireEnemyShot(Slot);
    } else {
      FireEnemyBurst(Slot);
    }
    EXPECT_FLOAT_EQ(s.x, m.x);
    EXPECT_FLOAT_EQ(s.y, m.y);
    if (single) {
      MoveEnemyShot(Slot);
    } else {
      MoveEnemyBurst(Slot);
    }
    const float sx = s.x - m.x, sy = s.y - m.y;
    const float length = std::hypot(sx, sy);
    EXPECT_NEAR(length, s.speed * 0.5f, 1e-3);
    EXPECT_NEAR(sx / length, c.dirX, 1e-4);
    EXPECT_NEAR(sy / length, c.dirY, 1e-4);
  }
}

constexpr float D = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(Table, EnemyShotAim,
                         ::testing::Values(AimCase{"straight_below", 0, 165, 0, 1},
                                           AimCase{"level_left", -210, 0, -1, 0},
                                           AimCase{"level_right", 175, 0, 1, 0},
                                           AimCase{"straight_above", 0, -135, 0, -1},
                                           AimCase{"on_the_muzzle", 0, 0, 0, -1},
                                           AimCase{"down_right", 100, 100, D, D},
                                           AimCase{"down_left", -100, 100, -D, D},
                                           AimCase{"up_left", -100, -100, -D, -D},
                                           AimCase{"up_right", 100, -100, D, -D}),
                         [](const auto& info) { return info.param.name; });

// ---- fire --------------------------------------------------------------------------

TEST_F(EnemyShotTest, SingleShotTakesOneRandomSpeedAndOnlyWhenFree) {
  std::srand(41);
  const int r = std::rand();
  const int next = std::rand();
  std::srand(41);
  FireEnemyShot(Slot);
  const AimedShot& s = EnemyShots[Slot];
  EXPECT_EQ(s.active, 1);
  EXPECT_FLOAT_EQ(s.speed, 130 + r % 50);
  EXPECT_GE(s.speed, 130);
  EXPECT_LE(s.speed, 179);
  SmallEnemies[Slot].x = 300;
  FireEnemyShot(Slot);  // live: nothing changes, no random number taken
  EXPECT_FLOAT_EQ(s.x, 225);
  EXPECT_FLOAT_EQ(s.speed, 130 + r % 50);
  EXPECT_EQ(std::rand(), next);
}

// All five leave together along one line, fastest ahead.
TEST_F(EnemyShotTest, BurstLeavesAsALineFastestAhead) {
  PlayerAlive = 0;
  FireEnemyBurst(Slot);
  const float speeds[5] = {260, 280, 300, 320, 340};
  for (int k = 0; k < 5; ++k) {
    const AimedShot& s = EnemyBursts[Lead + k];
    EXPECT_EQ(s.active, 1);
    EXPECT_FLOAT_EQ(s.x, 225);
    EXPECT_FLOAT_EQ(s.y, 125);
    EXPECT_FLOAT_EQ(s.speed, speeds[k]);
    EXPECT_FLOAT_EQ(s.angle, EnemyBursts[Lead].angle);
  }
  MoveEnemyBurst(Slot);
  for (int k = 1; k < 5; ++k) EXPECT_GT(EnemyBursts[Lead + k].y, EnemyBursts[Lead + k - 1].y);
  EXPECT_EQ(EnemyBursts[Lead - 1].active, 0);  // the slot before is not touched
  EXPECT_EQ(EnemyBursts[Lead + 5].active, 0);  // nor the slot after
}

// Straight down at a quarter second a frame: record k moves 65 + 5k px. The
// fastest is past the bottom from frame 5 yet stays live until the lead
// (slowest) passes it in frame 6; then all five stop where they are, a freed
// record is never tested against the ship, and the next fire re-arms all
// five at the enemy.
TEST_F(EnemyShotTest, BurstEndsWithItsLeadRecord) {
  PlayerX = 210;
  PlayerY = 400;
  FrameSeconds = 0.25f;
  FireEnemyBurst(Slot);
  PlayerAlive = 0;
  for (int frame = 1; frame <= 5; ++frame) MoveEnemyBurst(Slot);
  EXPECT_GT(EnemyBursts[Lead + 4].y, 480);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(EnemyBursts[Lead + k].active, 1) << k;
  MoveEnemyBurst(Slot);
  for (int k = 0; k < 5; ++k) {
    const AimedShot& s = EnemyBursts[Lead + k];
    EXPECT_EQ(s.active, 0) << k;
    EXPECT_NEAR(s.x, 225, 1e-3) << k;
    EXPECT_NEAR(s.y, 125 + (65 + 5 * k) * 6, 1e-3) << k;
  }

  // The ship's box around the fastest freed record.
  PlayerAlive = 1;
  PlayerX = EnemyBursts[Lead + 4].x - 20;
  PlayerY = EnemyBursts[Lead + 4].y - 20;
  MoveEnemyBurst(Slot);
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_NEAR(EnemyBursts[Lead + 4].y, 125 + 85 * 6, 1e-3);

  SmallEnemies[Slot].x = 300;
  SmallEnemies[Slot].y = 50;
  FireEnemyBurst(Slot);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(EnemyBursts[Lead + k].active, 1) << k;
    EXPECT_FLOAT_EQ(EnemyBursts[Lead + k].x, 325) << k;
    EXPECT_FLOAT_EQ(EnemyBursts[Lead + k].y, 75) << k;
  }
}

// ---- retire edges ------------------------------------------------------------------

struct EdgeCase {
  std::string name;
  float x, y;
  bool retired;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EnemyShotRetire : public EnemyShotTest, public ::testing::WithParamInterface<EdgeCase> {};

// The single shot is parked by its own position; a burst is freed in place by
// its lead record's.
TEST_P(EnemyShotRetire, MarginThirtyStrictBounds) {
  const EdgeCase& c = GetParam();
  PlayerX = 100;
  PlayerY = 100;
  AimedShot& shot = PlaceShot(EnemyShots[Slot], c.x, c.y);
  MoveEnemyShot(Slot);
  EXPECT_EQ(shot.active, c.retired ? 0 : 1);
  EXPECT_FLOAT_EQ(shot.x, c.retired ? ParkX : c.x);
  EXPECT_FLOAT_EQ(shot.y, c.retired ? ParkY : c.y);

  AimedShot& lead = PlaceShot(EnemyBursts[Lead], c.x, c.y);
  AimedShot& other = PlaceShot(EnemyBursts[Lead + 3], 300, 200);
  MoveEnemyBurst(Slot);
  EXPECT_EQ(lead.active, c.retired ? 0 : 1);
  EXPECT_EQ(other.active, c.retired ? 0 : 1);
  EXPECT_FLOAT_EQ(lead.x, c.x);
  EXPECT_FLOAT_EQ(lead.y, c.y);
  EXPECT_FLOAT_EQ(other.x, 300);
  EXPECT_FLOAT_EQ(other.y, 200);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyShotRetire,
                         ::testing::Values(EdgeCase{"left_edge", -30, 200, false},
                                           EdgeCase{"past_left", -30.01f, 200, true},
                                           EdgeCase{"right_edge", 640, 200, false},
                                           EdgeCase{"past_right", 640.01f, 200, true},
                                           EdgeCase{"top_edge", 300, -30, false},
                                           EdgeCase{"past_top", 300, -30.01f, true},
                                           EdgeCase{"bottom_edge", 300, 480, false},
                                           EdgeCase{"past_bottom", 300, 480.01f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyShotTest, ShotClearFlagRetiresBoth) {
  ShotClearFlag = 1;
  AimedShot& shot = PlaceShot(EnemyShots[Slot], 300, 200);
  AimedShot& lead = PlaceShot(EnemyBursts[Lead], 320, 210);
  MoveEnemyShot(Slot);
  MoveEnemyBurst(Slot);
  EXPECT_EQ(shot.active, 0);
  EXPECT_FLOAT_EQ(shot.y, ParkY);
  EXPECT_EQ(lead.active, 0);
  EXPECT_FLOAT_EQ(lead.y, 210);
}

// ---- hit edges ---------------------------------------------------------------------

struct HitCase {
  std::string name;
  bool burst;
  float dx, dy;  // shot corner from the ship's corner
  bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class EnemyShotHit : public EnemyShotTest, public ::testing::WithParamInterface<HitCase> {};

// Inclusive float bounds: 10..30 across, 20..30 (single) or 10..30 (burst) down.
TEST_P(EnemyShotHit, FloatBoxEdges) {
  const HitCase& c = GetParam();
  PlayerX = 300;
  PlayerY = 250;
  if (c.burst) {
    PlaceShot(EnemyBursts[Lead], 400, 100);  // keeps the burst on the screen
    PlaceShot(EnemyBursts[Lead + 2], 300 + c.dx, 250 + c.dy);
    MoveEnemyBurst(Slot);
    EXPECT_EQ(EnemyBursts[Lead + 2].active, 1);
  } else {
    PlaceShot(EnemyShots[Slot], 300 + c.dx, 250 + c.dy);
    MoveEnemyShot(Slot);
    EXPECT_EQ(EnemyShots[Slot].active, 1);
  }
  EXPECT_EQ(PlayerAlive, c.hit ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyShotHit,
    ::testing::Values(HitCase{"single_top_left", false, 10, 20, true},
                      HitCase{"single_bottom_right", false, 30, 30, true},
                      HitCase{"single_bottom_left", false, 10, 30, true},
                      HitCase{"single_top_right", false, 30, 20, true},
                      HitCase{"single_left_miss", false, 9.99f, 25, false},
                      HitCase{"single_right_miss", false, 30.01f, 25, false},
                      HitCase{"single_top_miss", false, 20, 19.99f, false},
                      HitCase{"single_burst_row_misses", false, 20, 10, false},
                      HitCase{"single_bottom_miss", false, 20, 30.01f, false},
                      HitCase{"burst_top_left", true, 10, 10, true},
                      HitCase{"burst_bottom_right", true, 30, 30, true},
                      HitCase{"burst_top_miss", true, 20, 9.99f, false},
                      HitCase{"burst_left_miss", true, 9.99f, 20, false},
                      HitCase{"burst_right_miss", true, 30.01f, 20, false},
                      HitCase{"burst_bottom_miss", true, 20, 30.01f, false}),
    [](const auto& info) { return info.param.name; });

// The hit is tested after the step, and the shot flies on.
TEST_F(EnemyShotTest, HitAfterTheStepAndTheShotFliesOn) {
  PlayerX = 300;
  PlayerY = 250;
  FrameSeconds = 0.25f;
  AimedShot& s = PlaceShot(EnemyShots[Slot], 295, 275, 100, 0);  // 25 px right per frame
  MoveEnemyShot(Slot);
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_FLOAT_EQ(s.x, 320);
  MoveEnemyShot(Slot);
  EXPECT_EQ(s.active, 1);
  EXPECT_FLOAT_EQ(s.x, 345);
}

// The screen test comes before the ship test: a shot that steps past the
// bottom while inside the ship's box is parked and does not hit; the same step
// ending on the bottom edge does.
TEST_F(EnemyShotTest, ShotLeavingTheScreenInsideTheShipsBoxDoesNotHit) {
  PlayerX = 300;
  PlayerY = 455;  // the box takes corners 475..485 down
  FrameSeconds = 0.25f;
  for (float startY : {475.0f, 476.0f}) {
    SCOPED_TRACE(startY);
    PlayerAlive = 1;
    AimedShot& s = PlaceShot(EnemyShots[Slot], 320, startY, 20, 1.5707964f);  // 5 px down
    MoveEnemyShot(Slot);
    const bool left = startY + 5 > 480;
    EXPECT_EQ(s.active, left ? 0 : 1);
    EXPECT_EQ(PlayerAlive, left ? 1 : 0);
  }
}

// ---- animation ---------------------------------------------------------------------

struct CellCase {
  std::string name;
  int look;
  bool live;
  int frame, next;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class EnemyShotCell : public EnemyShotTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(EnemyShotCell, AdvancesOnlyLiveLookZero) {
  const CellCase& c = GetParam();
  AimedShot& shot = PlaceShot(EnemyShots[Slot], 300, 200);
  AimedShot& rec = PlaceShot(EnemyBursts[Lead + 1], 300, 200);
  shot.active = rec.active = c.live ? 1 : 0;
  shot.frame = rec.frame = c.frame;
  DrawEnemyShot(Slot, c.look);
  DrawEnemyBurst(Slot, c.look);
  EXPECT_EQ(shot.frame, c.next);
  EXPECT_EQ(rec.frame, c.next);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyShotCell,
                         ::testing::Values(CellCase{"look0_live", 0, true, 5, 6},
                                           CellCase{"look0_wraps_at_24", 0, true, 23, 0},
                                           CellCase{"look1_live", 1, true, 5, 5},
                                           CellCase{"look0_free", 0, false, 5, 5}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
